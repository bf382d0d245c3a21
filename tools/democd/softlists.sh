#!/bin/bash
# The software sections: the six program lists (System/Data/SoftList/*.ini), the export
# template (System/Data/Print.tmp) and the gallery's captions (System/Data/Viewer/Set_01.ini),
# written by softlists.py; a screenshot for most programs (System/Image/SoftList/Shots/*.jpg);
# each program's folder below Software/ with its readme (softlists.py) and its installer and
# program, copies of softprog.c built for Windows, which leave a marker file in the temporary
# folder when run; and the software list's section tabs, detail labels, action buttons and hints.
. "$(dirname "$0")/lib.sh"
here=$tools/democd
plan=$work/softlists.plan
/usr/bin/python3 "$here/softlists.py" "$root" "$plan"

softprog "$t/softprog.exe"

accents=("#d9534f" "#5cb85c" "#428bca" "#f0ad4e" "#9b59b6" "#1abc9c")
shot=0
while IFS='|' read -r kind path a; do
  case $kind in
    shot)
      # A program window: title bar with the name, a page, a picture and two buttons.
      accent=${accents[$((shot % ${#accents[@]}))]}
      shot=$((shot + 1))
      jpeg -size 320x240 gradient:"#e4e9ef"-"#a9b6c6" \
        -fill "#1f4e8c" -draw "rectangle 0,0 319,23" \
        -font "$SANS_BOLD" -pointsize 12 -fill white -annotate +8+16 "$a" \
        -fill white -stroke "#7d8a99" -draw "rectangle 10,34 206,228" \
        -fill "$accent" -draw "rectangle 216,34 310,122" -stroke none \
        -fill "#c9d1db" -draw "rectangle 216,134 310,156" -draw "rectangle 216,166 310,188" \
        -font "$SANS" -pointsize 10 -fill "#2b2b2b" \
        -annotate +18+54 "Soubor   Úpravy   Nástroje" -annotate +18+80 "$a" \
        -fill "#8a96a5" -draw "rectangle 18,92 190,96" -draw "rectangle 18,104 170,108" \
        -draw "rectangle 18,116 184,120" -draw "rectangle 18,128 150,132" \
        -fill "#2b2b2b" -annotate +236+149 "Spustit" -annotate +230+181 "Nastavení" \
        "$path"
      ;;
    exe) cp "$t/softprog.exe" "$root/$path/$a" ;;
  esac
done <"$plan"

# The section tabs (SoftList/Sections/Sect1..5: Hi the normal look, Lo lit), the labels of the
# detail rows (SoftList/Info/<row>) and the five actions with their hints (SoftList/Actions/),
# all opaque 24-bit pictures.
sections=("Antiviry" "Servis" "Topware" "Téma CD" "Vyzkoušejte")
widths=(60 60 78 78 92)
for i in 0 1 2 3 4; do
  for look in Hi Lo; do
    if [ $look = Hi ]; then fill=$NAVY ink=white; else fill=$ACCENT ink=$NAVY_DEEP; fi
    tga24 -size "${widths[$i]}x26" xc:"$fill" -fill none -stroke "$NAVY_DEEP" \
      -draw "rectangle 0,0 $((widths[$i] - 1)),25" -stroke none \
      -font "$SANS_BOLD" -pointsize 11 -fill "$ink" -gravity center -annotate +0+0 "${sections[$i]}" \
      "SoftList/Sections/Sect$((i + 1))$look"
  done
done
rows=("Verze:Verze" "Typ:Typ" "System:Systém" "Velikost:Velikost" "Licence:Licence" "Cena:Cena" "Doba:Doba")
for row in "${rows[@]}"; do
  tga24 -size 60x18 xc:"$PAPER" -font "$SANS_BOLD" -pointsize 10 -fill "$INK" -gravity west \
    -annotate +3+0 "${row#*:}:" "SoftList/Info/${row%%:*}"
done
actions=("Run:▶:Spustit program" "Install:⚙:Spustit instalaci" "Save:⇩:Uložit program na disk"
  "WWW:@:Otevřít stránku programu" "Export:≡:Vypsat údaje do textu")
for action in "${actions[@]}"; do
  IFS=: read -r name glyph hint <<<"$action"
  for look in Hi Lo; do
    if [ $look = Hi ]; then fill=$NAVY ink=white; else fill=$ACCENT ink=$NAVY_DEEP; fi
    tga24 -size 34x34 xc:"$fill" -fill none -stroke white -strokewidth 2 -draw "rectangle 1,1 32,32" \
      -stroke none -font "$SANS_BOLD" -pointsize 16 -fill "$ink" -gravity center -annotate +0+0 "$glyph" \
      "SoftList/Actions/$name$look"
  done
  tga24 -size 220x18 xc:"$PAPER" -font "$SANS" -pointsize 10 -fill "$INK" -gravity west -annotate +6+0 "$hint" \
    "SoftList/Actions/${name}Hint"
done
