#!/bin/bash
# The splash picture (System/Image/Splash/Splash.tga, 400 x 250, 24-bit), shown while the menu
# starts. The menu draws its white progress bar over y 201-206 from x 7; the picture keeps a dark
# track there (x 5-392, y 199-208) so the bar stands out.
. "$(dirname "$0")/lib.sh"
im -size 400x250 gradient:'#1d3f78-#0a1733' \
  \( -size 600x600 radial-gradient:'#3f78c8-none' -alpha set -channel A -evaluate multiply 0.6 +channel \) \
  -gravity northwest -geometry -100-380 -compose over -composite \
  -fill '#ffffff0e' -draw 'polygon 250,0 330,0 170,250 90,250' -draw 'polygon 345,0 375,0 215,250 185,250' \
  -font "$SANS_BOLD_OBLIQUE" -pointsize 64 -fill '#00000070' -annotate +43+43 'V' -annotate +87+43 'antora' \
  -fill '#f39a1e' -annotate +40+40 'V' -fill white -annotate +84+40 'antora' \
  -font "$SANS" -pointsize 13 -fill '#b8cbea' -annotate +46+122 'počítačový magazín · CD-ROM 3/2007' \
  -font "$SANS_BOLD" -pointsize 11 -fill '#f39a1e' -annotate +46+146 'SOFTWARE · HARDWARE · INTERNET · ZÁBAVA' \
  -font "$SANS" -pointsize 10 -fill '#8fa8d0' -annotate +7+182 'Načítám obsah CD…' \
  -fill '#f39a1e' -draw 'rectangle 0,246 399,249' \
  -fill '#06102a' -draw 'rectangle 5,199 392,208' -fill '#3c5f98' -draw 'rectangle 5,199 392,199' \
  -draw 'rectangle 5,208 392,208' "$t/splash.png"
tga24 "$t/splash.png" 'Splash\Splash'
