#!/bin/bash
# The gallery's own art below System/Image/Viewer: the thumbnail page's heading and caption panel
# (Text), the viewer's previous, zoom and next buttons (Prev, Zoom, Next: Hi normal, Lo hover),
# the panel of its four actions (ButtonBack) and their hover highlight (OverLink).
. "$(dirname "$0")/lib.sh"

# Text, 551 x 232 at (239, 53) of the thumbnail page: the heading, and a dark panel (its inside
# from (337, 21), 210 x 200) under the white captions at (576, 74).
im -size 551x232 xc:none \
  -font "$SANS_BOLD" -pointsize 26 -fill '#ffffffb0' -annotate +1+29 'Galerie' -fill "$INK" -annotate +0+28 'Galerie' \
  -font "$SANS" -pointsize 11 -fill '#4a5a75' -annotate +128+26 'obrázky z CD · sada 1' \
  -fill '#0e1e3aeb' -stroke '#f39a1e' -strokewidth 1 -draw 'roundrectangle 327.5,0.5 550.5,231.5 8,8' -stroke none \
  -font "$SANS_BOLD" -pointsize 8 -fill '#8fa8d0' -annotate +338+13 'POPIS OBRÁZKU' \
  -font "$SANS_OBLIQUE" -pointsize 9 -fill '#6f84a8' -annotate +338+222 'Ukažte myší na obrázek.' \
  "$t/text.png"
tga32 "$t/text.png" 'Viewer\Text'

# Round buttons: normal 30 x 30 drawn at (3, 3), hover 36 x 36 at (0, 0).
round_button() { # round_button NAME GLYPH-ARGS...
  local name=$1
  shift
  im -size 30x30 xc:none -fill '#1d3f78' -stroke '#8fb0e0' -strokewidth 1.5 -draw 'circle 15,15 15,1.5' \
    -stroke none -fill white "$@" "$t/n.png"
  tga32 "$t/n.png" "Viewer\\${name}Hi"
  im -size 36x36 xc:none -fill '#f39a1e60' -draw 'circle 18,18 18,0.5' \
    \( -size 30x30 radial-gradient:"$ACCENT_LIGHT-#d9730d" \( -size 30x30 xc:black -fill white -draw 'circle 15,15 15,1' \) \
       -alpha off -compose copy_opacity -composite -fill white "$@" \) -geometry +3+3 -compose over -composite "$t/h.png"
  tga32 "$t/h.png" "Viewer\\${name}Lo"
}
round_button Prev -draw 'polygon 18,8 18,22 9,15'
round_button Next -draw 'polygon 12,8 12,22 21,15'
round_button Zoom -fill none -stroke white -strokewidth 2.2 -draw 'circle 13,13 13,7' -draw 'line 17,17 22,22' \
  -strokewidth 1.6 -draw 'line 10,13 16,13' -draw 'line 13,10 13,16'

# ButtonBack, 215 x 160 at (577, 294): four actions whose link buttons (124 x 32, OverLink) lie
# at (668, 290 + 41 k); labels from x 97, rows centred on y 11 + 41 k.
# Pictograms, 28 x 26: disk, clipboard, screen, printer.
icon() { im -size 28x26 xc:none -fill '#dbe6f5' "$@"; }
DARK='#0e1e3a'
icon -draw 'roundrectangle 4,2 24,22 2,2' -fill "$DARK" -draw 'rectangle 8,2 20,9' -draw 'rectangle 8,14 20,22' "$t/i0.png"
icon -draw 'roundrectangle 5,4 23,23 2,2' -fill "$DARK" -draw 'rectangle 8,8 20,20' -fill '#dbe6f5' \
  -draw 'roundrectangle 9,1 19,6 1,1' "$t/i1.png"
icon -draw 'roundrectangle 2,3 26,19 2,2' -fill "$DARK" -draw 'rectangle 4,5 24,17' -fill '#dbe6f5' \
  -draw 'polygon 5,16 11,9 15,13 18,10 23,16' -draw 'rectangle 11,20 17,22' -draw 'rectangle 8,23 20,24' "$t/i2.png"
icon -draw 'rectangle 8,2 20,8' -draw 'roundrectangle 2,8 26,19 3,3' -fill "$DARK" -draw 'rectangle 7,15 21,19' \
  -fill '#dbe6f5' -draw 'rectangle 8,16 20,24' "$t/i3.png"
labels=('Uložit na disk' 'Do schránky' 'Jako tapetu' 'Vytisknout')
args=()
for k in 0 1 2 3; do
  y=$((11 + 41 * k))
  args+=("$t/i$k.png" -geometry "+44+$((y - 8))" -composite
    -font "$SANS_BOLD" -pointsize 11 -fill '#e8f0ff' -annotate "+97+$((y - 7))" "${labels[$k]}")
done
im -size 215x160 xc:none -fill '#0e1e3ad8' -stroke '#2b5597' -draw 'roundrectangle 0.5,0.5 214.5,159.5 8,8' \
  -stroke none -fill '#2b5597' -draw 'rectangle 84,8 84,152' -gravity northwest "${args[@]}" "$t/back.png"
tga32 "$t/back.png" 'Viewer\ButtonBack'
im -size 124x32 xc:none -fill '#f39a1e50' -draw 'roundrectangle 0,0 123,31 6,6' -fill "$ACCENT" -draw 'rectangle 0,6 2,25' \
  "$t/over.png"
tga32 "$t/over.png" 'Viewer\OverLink'
