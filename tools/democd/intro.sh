#!/bin/bash
# Pictures of the introduction, the column pages, the commercial programs and the offers, below
# System/Image: the title and the offer's header bar (Uvod\Title, Uvod\AkcePicto), the section
# boxes' titles (Uvod\Novinky, Hardware, Software, Komunikace, TemaCD), the plate under the back
# button (Uvod\BackC), the dotted separators (Other\HPoints, Other\VPoints), the detail boxes'
# headings (KomSoft\Info, KomSoft\TechInfo) and the programs' photos (KomSoftImg\NN_PhotoK).
. "$(dirname "$0")/lib.sh"

# --- Introduction -------------------------------------------------------------------------------
# Title, 400 x 28 at (7, 4); the frame's submenu hangs over the page's right half above y 68.
im -size 400x28 xc:none -gravity northwest -font "$SANS_BOLD" -pointsize 19 \
  -fill '#ffffffa0' -annotate +11+3 'Vítejte na CD Vantora 3/2007' -fill "$NAVY" -annotate +10+2 'Vítejte na CD Vantora 3/2007' \
  -fill "$ACCENT" -draw 'rectangle 10,26 330,27' "$t/title.png"
tga32 "$t/title.png" 'Uvod\Title'
# The offer's header bar, 390 x 26 at (18, 34), under the heading page that starts at (15, 39).
im -size 390x26 gradient:'#ffe6bf-#ffd28f' \( -size 390x26 xc:none -fill white -draw 'roundrectangle 0,0 389,25 6,6' \) \
  -alpha off -compose copy_opacity -composite -compose over -gravity northwest \
  -fill "$ACCENT" -draw 'polygon 330,0 390,0 390,26 318,26' -draw 'rectangle 0,24 389,25' \
  -font "$SANS_BOLD" -pointsize 11 -fill white -annotate +343+6 'AKCE' "$t/akce.png"
tga32 "$t/akce.png" 'Uvod\AkcePicto'

# Section boxes' titles, 18 high, drawn on their white title bars: a coloured square, the name.
box_title() { # box_title NAME WIDTH COLOUR TEXT
  im -size "$2x18" xc:white -gravity northwest -fill "$3" -draw 'roundrectangle 0,3 11,14 2,2' \
    -font "$SANS_BOLD" -pointsize 12 -fill "$INK" -annotate +17+1 "$4" \
    -font "$SANS_BOLD" -pointsize 12 -fill "$3" -gravity east -annotate +2+0 '›' "$t/box.png"
  tga24 "$t/box.png" "Uvod\\$1"
}
box_title Novinky 255 '#d9700e' 'Novinky'
box_title Hardware 242 '#56677c' 'Hardware a ovladače'
box_title Software 192 '#138a8a' 'Software'
box_title Komunikace 529 '#2e9a5b' 'Komunikace a Internet'
# The theme box's title, 205 x 22 at (581, 489 - H).
im -size 205x22 gradient:"$ACCENT_LIGHT-$ACCENT_DARK" -gravity northwest -font "$SANS_BOLD" -pointsize 11 -fill '#7a3a00' \
  -annotate +9+5 'TÉMA ČÍSLA' -fill white -annotate +8+4 'TÉMA ČÍSLA' -gravity east -annotate +6+0 '›' "$t/tema.png"
tga24 "$t/tema.png" 'Uvod\TemaCD'
# The plate under the frame's back button, 84 x 34 at (713, 494).
im -size 84x34 xc:none -fill '#00000030' -draw 'roundrectangle 1,2 83,33 8,8' -blur 0x1 \
  -fill '#ececec' -stroke '#c4c4c4' -draw 'roundrectangle 0.5,0.5 82.5,31.5 7,7' "$t/backc.png"
tga32 "$t/backc.png" 'Uvod\BackC'

# Dotted separators in the boxes' frame grey: 790 x 3 and 3 x 600.
im -size 790x3 xc:none -fill '#8d8d8d' -draw 'rectangle 0,1 789,1' \
  \( -size 4x3 xc:none -fill white -draw 'rectangle 0,0 1,2' -write mpr:dot +delete -size 790x3 tile:mpr:dot \) \
  -compose dst_in -composite "$t/h.png"
tga32 "$t/h.png" 'Other\HPoints'
im "$t/h.png" -rotate 90 -gravity north -background none -extent 3x600 "$t/v.png"
tga32 "$t/v.png" 'Other\VPoints'

# --- Program detail and offer pages -------------------------------------------------------------
# Box headings, 345 x 18 at (x + 4, y0 + 5) on the boxes' pale fill.
heading() { # heading NAME TEXT
  im -size 345x18 xc:none -gravity northwest -fill "$NAVY" -draw 'roundrectangle 0,0 344,17 3,3' -fill "$ACCENT" -draw 'rectangle 0,0 3,17' \
    -font "$SANS_BOLD" -pointsize 11 -fill white -annotate +10+2 "$2" "$t/hd.png"
  tga32 "$t/hd.png" "KomSoft\\$1"
}
heading Info 'Informace o programu'
heading TechInfo 'Technické údaje'

# Photos at (619, 85 + ...), at most 130 wide: boxes of the programs and screenshots.
box_shot() { # box_shot NAME TITLE SUBTITLE FRONT-TOP FRONT-BOTTOM GLYPH
  im -size 96x124 gradient:"$4-$5" \
    -fill '#ffffff30' -draw 'polygon 0,0 96,0 0,70' \
    -font "$SANS_BOLD" -pointsize 13 -fill white -gravity north -annotate +0+12 "$2" \
    -font "$SANS" -pointsize 8 -fill '#ffffffd0' -annotate +0+30 "$3" \
    -font "$SANS_BOLD" -pointsize 40 -fill '#ffffffe0' -gravity center -annotate +0+12 "$6" \
    -fill '#00000040' -draw 'rectangle 0,110 95,123' -font "$SANS_BOLD" -pointsize 8 -fill white \
    -gravity south -annotate +0+2 'VANTORA SOFT' "$t/front.png"
  im -size 16x124 gradient:"$5-$4" -alpha set -channel A -evaluate set 100% +channel "$t/side.png"
  im -size 130x140 xc:'#f4f6fa' \( "$t/side.png" -virtual-pixel transparent \
      -distort Perspective '0,0 0,0 16,0 16,8 0,124 0,124 16,124 16,132' \) -geometry +14+2 -composite \
    "$t/front.png" -geometry +30+10 -composite \
    \( -size 130x6 radial-gradient:'#00000050-#00000000' \) -geometry +0+134 -composite "$t/shot.png"
  jpeg "$t/shot.png" "KomSoftImg\\$1"
}
screenshot() { # screenshot NAME TITLE ACCENT CONTENT-DRAW...
  local name=$1 title=$2 colour=$3
  shift 3
  im -size 130x98 xc:'#d4d8e0' -gravity northwest -fill "$colour" -draw 'rectangle 0,0 129,11' \
    -font "$SANS_BOLD" -pointsize 8 -fill white -annotate +4+1 "$title" \
    -fill '#e6e9ef' -draw 'rectangle 0,12 129,21' -fill '#9aa3b3' \
    -draw 'rectangle 3,14 9,19' -draw 'rectangle 12,14 18,19' -draw 'rectangle 21,14 27,19' -draw 'rectangle 33,14 39,19' \
    -fill white -draw 'rectangle 3,24 126,94' "$@" -fill none -stroke '#6a7383' -draw 'rectangle 0,0 129,97' "$t/scr.png"
  jpeg "$t/scr.png" "KomSoftImg\\$name"
}
lines() { # lines X Y COUNT WIDTH: grey text lines for a screenshot
  local i
  for ((i = 0; i < $3; i++)); do
    printf -- "-draw\nrectangle %d,%d %d,%d\n" "$1" $(($2 + 6 * i)) $(($1 + $4 - (i * 7 % 23))) $(($2 + 6 * i + 2))
  done
}
mapfile -t text_lines < <(lines 8 30 10 110)
box_shot 01_Photo1 'TextMaster' 'kancelář 2007' '#2f6fb5' '#163a66' 'T'
screenshot 01_Photo2 'TextMaster 2007 - Dopis.txm' '#2f6fb5' -fill '#b8c0cc' "${text_lines[@]}"
box_shot 02_Photo1 'FotoStudio' 'Pro 5 · fotografie' '#c9342f' '#6a1412' 'F'
screenshot 02_Photo2 'FotoStudio Pro 5' '#c9342f' \
  -fill '#3d6fb4' -draw 'rectangle 8,28 90,90' -fill '#2e6b3a' -draw 'polygon 8,90 30,60 50,75 70,50 90,90' \
  -fill '#ffd27a' -draw 'circle 70,40 70,34' -fill '#c4cad4' -draw 'rectangle 96,28 122,90'
box_shot 03_Photo1 'AntiVir Štít' 'ochrana 2007' '#2e9a5b' '#0f4426' '✓'
box_shot 04_Photo1 'ZálohaPlus' 'zálohování 3' '#7a4fb0' '#38215a' '↺'
screenshot 04_Photo2 'ZálohaPlus 3 - Průvodce' '#7a4fb0' \
  -fill "$INK" -font "$SANS_BOLD" -pointsize 8 -annotate +8+28 'Záloha probíhá…' \
  -fill '#e0e4ea' -draw 'rectangle 8,44 122,52' -fill '#7a4fb0' -draw 'rectangle 8,44 84,52' \
  -fill '#b8c0cc' -draw 'rectangle 8,60 100,62' -draw 'rectangle 8,66 86,68' -draw 'rectangle 8,72 94,74'
# Offer 00, the gallery's: three of its thumbnails fanned out (made here again from scratch).
im -size 130x100 xc:'#f4f6fa' \
  \( -size 70x52 gradient:'#3d6fb4-#f6c88a' -bordercolor white -border 3 -background none -rotate -12 \) -geometry +2+14 -composite \
  \( -size 70x52 gradient:'#0b1f33-#20c070' -bordercolor white -border 3 -background none -rotate 9 \) -geometry +52+10 -composite \
  \( -size 70x52 gradient:'#ff6a00-#2040ff' -bordercolor white -border 3 -background none -rotate -2 \) -geometry +28+38 -composite \
  "$t/fan.png"
jpeg "$t/fan.png" 'KomSoftImg\00_Photo1'
