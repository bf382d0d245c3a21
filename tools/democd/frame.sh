#!/bin/bash
# The frame's art below System/Image: the top bar and the section backgrounds (Backgrounds), the
# logo, issue number and back button (Frame), the window buttons (AppMenu), the section menu and
# the software submenu (CatMenu), the About and settings pages (About, Config) and the hint
# bubbles (Hints).
. "$(dirname "$0")/lib.sh"
ISSUE='3/2007'
WEB='www.vantora.example'
MAIL='redakce@vantora.example'

# pill W H RADIUS FILL STROKE OUT: a rounded rectangle on a transparent ground.
pill() {
  im -size "$1x$2" xc:none -fill "$4" -stroke "$5" -strokewidth 1 \
    -draw "roundrectangle 0.5,0.5 $(($1 - 1)).5,$(($2 - 1)).5 $3,$3" "$6"
}
# gpill W H RADIUS TOP BOTTOM STROKE OUT: a rounded rectangle filled with a vertical gradient.
gpill() {
  im -size "$1x$2" gradient:"$4-$5" \
    \( -size "$1x$2" xc:none -fill white -draw "roundrectangle 0,0 $(($1 - 1)),$(($2 - 1)) $3,$3" \) \
    -alpha off -compose copy_opacity -composite \
    -fill none -stroke "$6" -strokewidth 1 -draw "roundrectangle 0.5,0.5 $(($1 - 1)).5,$(($2 - 1)).5 $3,$3" "$7"
}
# crop IMAGE X Y W H OUT
crop() { im "$1" -crop "$4x$5+$2+$3" +repage "$6"; }

# --- Top bar: 800 x 66, behind the logo, number, window buttons and section menu ---------------
# A deep blue title band (y 0-33), the menu strip (34-63) and an orange rule (64-65).
im -size 800x34 gradient:"$NAVY_DEEP-$NAVY" \
  \( -size 800x30 gradient:"$STRIP_TOP-$STRIP_BOTTOM" \) -append \
  \( -size 800x2 xc:"$ACCENT" \) -append \
  \( -size 520x66 radial-gradient:'#4d86d6-none' -alpha set -channel A -evaluate multiply 0.45 +channel \
     -background none -gravity west -extent 800x66 \) -gravity northwest -compose over -composite \
  -fill '#ffffff10' -draw 'polygon 520,0 600,0 560,34 480,34' -draw 'polygon 610,0 640,0 600,34 570,34' \
  -fill "$STRIP_BOTTOM" -draw 'rectangle 0,34 799,34' -fill '#2b5597' -draw 'rectangle 0,35 799,35' \
  -fill "$ACCENT" -draw 'rectangle 0,64 799,65' "$t/top.png"
tga24 "$t/top.png" 'Backgrounds\Top'

# --- Logo (button 1004 at (0, 0)): normal 140 x 28 drawn at (10, 3), hover 160 x 34 -------------
logo() { # logo W H X Y FILL SHADOW OUT: "Vantora" with an orange V
  im -size "$1x$2" xc:none -font "$SANS_BOLD_OBLIQUE" -pointsize 24 -gravity northwest \
    -fill "$6" -annotate "+$(($3 + 18))+$(($4 + 1))" 'antora' -annotate "+$(($3 + 1))+$(($4 + 1))" 'V' \
    -fill "$5" -annotate "+$(($3 + 17))+$4" 'antora' -fill "$ACCENT" -annotate "+$3+$4" 'V' "$7"
}
logo 140 28 4 0 white '#00000090' "$t/logo-normal.png"
tga32 "$t/logo-normal.png" 'Frame\VantoraHi'
logo 160 34 14 3 "$ACCENT_LIGHT" '#7a3a00' "$t/logo-lit.png"
im "$t/logo-lit.png" \( +clone -channel A -morphology dilate disk:2 -blur 0x3 +channel -fill "$ACCENT" -colorize 100 \
  -channel A -evaluate multiply 0.55 +channel \) +swap -compose over -composite "$t/logo-hover.png"
tga32 "$t/logo-hover.png" 'Frame\VantoraLo'

# --- Issue number at (350, 7): 110 x 22 over the title band -------------------------------------
crop "$t/top.png" 350 7 110 22 "$t/numbg.png"
im "$t/numbg.png" -fill '#ffffff14' -stroke '#ffffff40' -draw 'roundrectangle 0.5,0.5 109.5,21.5 5,5' -stroke none \
  -font "$SANS_BOLD" -pointsize 8 -fill '#9fb8e0' -gravity west -annotate +8+0 'ČÍSLO' \
  -font "$SANS_BOLD" -pointsize 14 -fill white -annotate +44+0 "$ISSUE" "$t/number.png"
tga24 "$t/number.png" 'Frame\Number'

# --- Window buttons, 20 x 20 at (727, 6), (750, 6), (772, 6): help, minimise, close ------------
winbtn() { # winbtn X NAME HOVER-FILL GLYPH-ARGS...: normal and hover over the bar's own pixels
  local x=$1 name=$2 fill=$3
  shift 3
  crop "$t/top.png" "$x" 6 20 20 "$t/wbg.png"
  im "$t/wbg.png" -fill '#ffffff18' -stroke '#8fb0e0' -draw 'roundrectangle 0.5,0.5 19.5,19.5 4,4' \
    -stroke none -fill white "$@" "$t/w.png"
  tga24 "$t/w.png" "AppMenu\\${name}Hi"
  im "$t/wbg.png" -fill "$fill" -stroke '#ffffff' -draw 'roundrectangle 0.5,0.5 19.5,19.5 4,4' \
    -stroke none -fill white "$@" "$t/w.png"
  tga24 "$t/w.png" "AppMenu\\${name}Lo"
}
winbtn 727 Help "$ACCENT" -font "$SANS_BOLD" -pointsize 14 -gravity center -annotate +0+0 '?'
winbtn 750 Minim "$ACCENT" -draw 'rectangle 5,13 14,15'
winbtn 772 Close '#d8383a' -stroke white -strokewidth 2 -draw 'line 6,6 13,13' -draw 'line 13,6 6,13'

# --- Section menu: buttons at (x + 4, 36), 26 high, one width each ------------------------------
section_button() { # section_button NAME X WIDTH LABEL [FONT]
  local font=${5:-$SANS_BOLD} w=$3
  pill "$w" 26 6 '#ffffff12' '#ffffff30' "$t/s.png"
  im "$t/s.png" -font "$font" -pointsize 12 -gravity center -fill '#0b1b38a0' -annotate +1+1 "$4" \
    -fill '#e8f0ff' -annotate +0+0 "$4" "$t/s-normal.png"
  tga32 "$t/s-normal.png" "CatMenu\\$1Hi"
  gpill "$w" 26 6 "$ACCENT_LIGHT" "$ACCENT_DARK" '#ffe2a8' "$t/s.png"
  im "$t/s.png" -font "$font" -pointsize 12 -gravity center -fill '#7a3a00' -annotate +1+1 "$4" \
    -fill white -annotate +0+0 "$4" "$t/s-hover.png"
  tga32 "$t/s-hover.png" "CatMenu\\$1Lo"
}
section_button Uvod 0 52 'Úvod'
section_button Novinky 56 69 'Novinky'
section_button Komunikace 129 97 'Komunikace'
section_button Hardware 230 76 'Hardware'
section_button Komerce 310 130 'Komerční software' "$SANS_COND_BOLD"
section_button Ostatni 444 123 'Software ▾'
section_button Nastaveni 571 96 'Nastavení'

# --- Software submenu at (415, 62): 385 x 70; buttons 117 x 22 at (12 + 121 col, 11 + 25 row) ---
# The panel is drawn twice, plain and lit; each button's hover picture is its place in the lit one.
submenu_panel() { # submenu_panel FILL-TOP FILL-BOTTOM TEXT LIT OUT
  local args=() k x y labels=('Antiviry' 'Top programy' 'Vyzkoušejte' 'Téma čísla' 'Utility')
  for k in 0 1 2 3 4; do
    x=$((12 + 121 * (k % 3))) y=$((11 + 25 * (k / 3)))
    if [ "$4" = lit ]; then
      args+=(-fill "$ACCENT" -stroke '#ffd08a' -draw "roundrectangle $x.5,$y.5 $((x + 116)).5,$((y + 21)).5 5,5"
        -stroke none -fill "$NAVY_DEEP")
    else
      args+=(-fill '#ffffff10' -stroke '#ffffff28' -draw "roundrectangle $x.5,$y.5 $((x + 116)).5,$((y + 21)).5 5,5"
        -stroke none -fill "$3")
    fi
    args+=(-draw "circle $((x + 11)),$((y + 11)) $((x + 13)),$((y + 11))"
      -annotate "+$((x + 20))+$((y + 4))" "${labels[$k]}")
  done
  im -size 385x64 gradient:"$1-$2" -font "$SANS_BOLD" -pointsize 11 -gravity northwest "${args[@]}" \
    -fill '#7f9cc8' -font "$SANS_OBLIQUE" -pointsize 10 -annotate +262+40 'software na CD' \
    -fill "$STRIP_BOTTOM" -draw 'rectangle 0,0 384,1' -fill "$ACCENT" -draw 'rectangle 0,2 384,3' "$5"
}
submenu_panel '#17325f' '#0e2247' '#e8f0ff' plain "$t/sub.png"
submenu_panel '#17325f' '#0e2247' '#e8f0ff' lit "$t/sub-lit.png"
# Rounded lower corners over a soft shadow; rows 0-3 continue the bar's strip and rule.
im -size 385x70 xc:none -fill '#00000090' -draw 'roundrectangle 3,0 381,66 8,8' -blur 0x2.5 \
  \( "$t/sub.png" \( -size 385x64 xc:none -fill white -draw 'roundrectangle 0,-10 384,63 8,8' \) \
     -alpha off -compose copy_opacity -composite \) -compose over -composite "$t/submenu.png"
tga32 "$t/submenu.png" 'CatMenu\Submenu\Submenu'
for k in 0 1 2 3 4; do
  crop "$t/sub-lit.png" $((12 + 121 * (k % 3))) $((11 + 25 * (k / 3))) 117 22 "$t/b.png"
  tga24 "$t/b.png" "CatMenu\\Submenu\\Btn$((k + 1))Lo"
done

# --- Back button at (717, 564): 76 x 26 ---------------------------------------------------------
gpill 76 26 7 '#2b5597' "$NAVY_DEEP" '#6f93cc' "$t/back.png"
im "$t/back.png" -font "$SANS_BOLD" -pointsize 12 -gravity center -fill white -annotate +0+0 '◄ Zpět' "$t/back-normal.png"
tga32 "$t/back-normal.png" 'Frame\BackHi'
gpill 76 26 7 "$ACCENT_LIGHT" "$ACCENT_DARK" '#ffe2a8' "$t/back.png"
im "$t/back.png" -font "$SANS_BOLD" -pointsize 12 -gravity center -fill white -annotate +0+0 '◄ Zpět' "$t/back-hover.png"
tga32 "$t/back-hover.png" 'Frame\BackLo'

# --- Section backgrounds, 800 x 534 at (0, 66) ---------------------------------------------------
# Light paper toned in the section's colour, broad diagonal bands, the section's name as a large
# watermark and a footer band (y 512-533) of the section's colour; the footer's left end is flat.
# extra: more drawing over a background (kept empty but for the viewer's).
extra=()
background() { # background NAME KIND TITLE COLOUR [dark]
  local tint paper ink band size
  # The watermark at most 560 wide.
  size=$(im -font "$SANS_BOLD" -pointsize 92 label:"$3" -format '%[fx:min(92,int(92*560/w))]' info:)
  if [ "${5:-}" = dark ]; then
    tint='#222833' paper='#0e1117' ink='#ffffff0c' band='#ffffff08'
  else
    tint=$(im xc:"$4" xc:white -compose blend -define compose:args=86 -composite -format '#%[hex:p{0,0}]' info:)
    paper=$PAPER ink="${4}14" band="${4}0c"
  fi
  im -size 800x534 gradient:"$tint-$paper" \
    \( -size 800x10 gradient:'#00000040-#00000000' \) -gravity north -compose over -composite \
    -fill "$band" -draw 'polygon 430,0 640,0 330,511 120,511' -draw 'polygon 680,0 760,0 450,511 370,511' \
    -draw 'polygon 800,60 800,230 560,511 420,511' \
    \( -size 500x500 radial-gradient:"${4}30-${4}00" \) -gravity northwest -geometry -160-200 -compose over -composite \
    \( -size 300x300 radial-gradient:"${4}18-${4}00" \) -geometry +560+300 -compose over -composite \
    -font "$SANS_BOLD" -pointsize "$size" -fill "$ink" -gravity southeast -annotate +18+20 "$3" \
    -gravity northwest -fill "$4" -draw 'rectangle 0,512 799,533' -fill '#ffffff30' -draw 'rectangle 0,512 799,512' \
    -font "$SANS_BOLD" -pointsize 10 -fill white -annotate +24+516 "VANTORA $ISSUE   ·   $3" \
    "${extra[@]}" "$t/bg-$1.png"
  "$2" "$t/bg-$1.png" "Backgrounds\\$1"
}
# Each section's motif, faint in its colour on the right: a disc, columns of print, a network,
# circuit traces, stacked boxes, program windows, a star.
motif() { # motif KIND COLOUR: sets extra
  local c=$2 i
  extra=(-fill none -stroke "${c}1c" -strokewidth 2)
  case $1 in
    disc) for i in 60 110 170 200; do extra+=(-draw "circle 660,250 $((660 + i)),250"); done
      extra+=(-fill "${c}10" -stroke none -draw 'circle 660,250 690,250') ;;
    print) for i in 0 1 2 3 4 5 6 7 8 9 10 11; do
        extra+=(-stroke none -fill "${c}12" -draw "rectangle 540,$((70 + 30 * i)) $((640 + (i * 37) % 60)),$((80 + 30 * i))"
          -draw "rectangle 660,$((70 + 30 * i)) $((760 - (i * 23) % 50)),$((80 + 30 * i))")
      done ;;
    network) extra+=(-draw 'line 560,120 680,90' -draw 'line 680,90 740,210' -draw 'line 560,120 620,260'
        -draw 'line 620,260 740,210' -draw 'line 620,260 700,380' -draw 'line 740,210 700,380' -draw 'line 560,120 520,300'
        -draw 'line 520,300 620,260' -fill "${c}14" -stroke none)
      for i in '560,120 578,120' '680,90 694,90' '740,210 760,210' '620,260 644,260' '700,380 716,380' '520,300 532,300'; do
        extra+=(-draw "circle $i")
      done ;;
    circuit) for i in 0 1 2 3 4 5; do
        extra+=(-draw "polyline $((520 + 40 * i)),60 $((520 + 40 * i)),$((160 + 30 * i)) $((580 + 40 * i)),$((220 + 30 * i)) $((580 + 40 * i)),460"
          -draw "circle $((580 + 40 * i)),460 $((586 + 40 * i)),460")
      done ;;
    boxes) for i in 0 1 2; do
        extra+=(-draw "rectangle $((540 + 70 * i)),$((300 - 90 * i)) $((660 + 70 * i)),$((420 - 90 * i))"
          -draw "polyline $((540 + 70 * i)),$((300 - 90 * i)) $((570 + 70 * i)),$((270 - 90 * i)) $((690 + 70 * i)),$((270 - 90 * i)) $((690 + 70 * i)),$((390 - 90 * i)) $((660 + 70 * i)),$((420 - 90 * i))"
          -draw "line $((660 + 70 * i)),$((300 - 90 * i)) $((690 + 70 * i)),$((270 - 90 * i))")
      done ;;
    windows) for i in 0 1 2; do
        extra+=(-draw "roundrectangle $((530 + 60 * i)),$((90 + 80 * i)) $((690 + 60 * i)),$((210 + 80 * i)) 6,6"
          -fill "${c}10" -draw "rectangle $((530 + 60 * i)),$((90 + 80 * i)) $((690 + 60 * i)),$((106 + 80 * i))" -fill none)
      done ;;
    star) local pts=() a r
      for ((i = 0; i < 24; i++)); do
        r=$((i % 2 ? 90 : 190))
        a=$(awk "BEGIN { printf \"%d,%d\", 650 + $r * cos($i * 3.14159265 / 12), 240 + $r * sin($i * 3.14159265 / 12) }")
        pts+=("$a")
      done
      extra+=(-fill "${c}0c" -draw "polygon ${pts[*]}") ;;
  esac
}
motif disc '#2f6fb5'; spawn background Uvod tga24 'Úvod' '#2f6fb5'
motif print '#d9700e'; spawn background Novinky jpeg 'Novinky' '#d9700e'
motif network '#2e9a5b'; spawn background Komunikace jpeg 'Komunikace' '#2e9a5b'
motif circuit '#56677c'; spawn background Hardware jpeg 'Hardware' '#56677c'
motif boxes '#7a4fb0'; spawn background SoftKomerce jpeg 'Komerční software' '#7a4fb0'
motif windows '#138a8a'; spawn background Software tga24 'Software' '#138a8a'
motif windows '#1f7fa0'; spawn background SoftInfo jpeg 'Program' '#1f7fa0'
motif windows '#2a8f7a'; spawn background SoftList tga24 'Software' '#2a8f7a'
# The viewer's: a mount around the picture area (85, 141, 400, 350) and a panel under the caption
# at (576, 74).
extra=(-fill '#00000060' -draw 'roundrectangle 73,129 497,503 6,6' -fill '#1a1f28' -stroke '#3a4150'
  -draw 'roundrectangle 75.5,131.5 494.5,500.5 5,5' -fill '#12161d' -stroke '#2a3040'
  -draw 'roundrectangle 566.5,64.5 789.5,283.5 8,8' -stroke none
  -font "$SANS_BOLD" -pointsize 8 -fill '#7f8da3' -annotate +577+66 'POPIS OBRÁZKU'
  -font "$SANS_BOLD" -pointsize 18 -fill '#dfe6f0' -annotate +85+84 'Prohlížeč'
  -font "$SANS" -pointsize 10 -fill '#8f9bb0' -annotate +85+106 'obrázky z CD · sada 1')
spawn background Viewer tga24 'Galerie' '#3a3f4a' dark
motif star '#c9342f'; spawn background Akce jpeg 'Akce' '#c9342f'

# --- About page at (5, 34): 500 x 256; link buttons 61 (256, 30), 51 (57, 210), 62 (53, 222) ----
# Drawn plain and with lit links; each link's hover picture is its place in the lit page.
link_w() { im -font "$1" -pointsize "$2" label:"$3" -format '%w' info:; }
W1=$(($(link_w "$SANS_BOLD" 11 "$WEB") + 4))
WM=$(($(link_w "$SANS" 10 "$MAIL") + 4))
W2=$(($(link_w "$SANS" 10 "$WEB") + 4))
about_page() { # about_page LINK-COLOUR LIT OUT
  local under=()
  [ "$2" = lit ] && under=(-fill "$1" -draw "rectangle 258,43 $((256 + W1 - 3)),43"
    -draw "rectangle 59,220 $((57 + WM - 3)),220" -draw "rectangle 55,232 $((53 + W2 - 3)),232")
  im -size 500x58 gradient:"$NAVY-$NAVY_DEEP" \( -size 500x198 gradient:"#ffffff-$PAPER" \) -append \
    -fill "$ACCENT" -draw 'rectangle 0,58 499,60' -gravity northwest \
    -font "$SANS_BOLD_OBLIQUE" -pointsize 30 -fill "$ACCENT" -annotate +18+8 'V' -fill white -annotate +39+8 'antora' \
    -font "$SANS" -pointsize 10 -fill '#9fb8e0' -annotate +20+43 'počítačový magazín · CD 3/2007' \
    -annotate +258+15 'Navštivte nás na internetu:' \
    -font "$SANS_BOLD" -pointsize 11 -fill "$( [ "$2" = lit ] && echo "$ACCENT_LIGHT" || echo white)" -annotate +258+30 "$WEB" \
    -font "$SANS_BOLD" -pointsize 12 -fill "$INK" -annotate +16+70 'Vantora – měsíčník o počítačích, internetu a zábavě' \
    -font "$SANS" -pointsize 10 -fill "$MUTED" -annotate +16+88 'Číslo 3/2007 · XII. ročník · vychází 15. března 2007' \
    -fill "$MUTED" \
    -annotate +16+108 'Šéfredaktor:' -annotate +16+121 'Zástupce šéfredaktora:' -annotate +16+134 'Redakce:' \
    -annotate +16+147 'Grafika a sazba:' -annotate +16+160 'CD-ROM připravil:' -annotate +16+173 'Vydavatel:' \
    -fill "$INK" \
    -annotate +150+108 'Jan Novák' -annotate +150+121 'Petra Dvořáková' \
    -annotate +150+134 'Martin Svoboda, Lukáš Černý, Tereza Veselá' -annotate +150+147 'Eva Malá' \
    -annotate +150+160 'Tomáš Procházka' -annotate +150+173 'Vantora Media s.r.o., Na Poříčí 12, 110 00 Praha 1' \
    -fill '#d5dbe5' -draw 'rectangle 16,192 483,192' \
    -font "$SANS_BOLD" -pointsize 10 -fill "$INK" -annotate +16+196 'Kontakt' \
    -font "$SANS" -fill "$MUTED" -annotate +16+210 'E-mail:' -annotate +16+222 'Web:' \
    -fill "$1" -annotate +59+210 "$MAIL" -annotate +55+222 "$WEB" "${under[@]}" \
    -font "$SANS" -pointsize 9 -fill '#8a96a8' -annotate +16+240 '© 2007 Vantora Media s.r.o. Všechna práva vyhrazena.' \
    -fill none -stroke '#0b1b38' -draw 'rectangle 0,0 499,255' "$3"
}
about_page '#1d5fb8' plain "$t/about.png"
about_page "$ACCENT_DARK" lit "$t/about-lit.png"
tga24 "$t/about.png" 'About\QEL'
crop "$t/about-lit.png" 256 30 "$W1" 15 "$t/l.png" && tga24 "$t/l.png" 'About\QELW1'
crop "$t/about-lit.png" 57 210 "$WM" 12 "$t/l.png" && tga24 "$t/l.png" 'About\QELM'
crop "$t/about-lit.png" 53 222 "$W2" 12 "$t/l.png" && tga24 "$t/l.png" 'About\QELW2'

# --- Settings page at (800 - 236, 66): 236 x 140 ------------------------------------------------
# Checks (15 x 15) at (132, 7) sound, (132, 24) music, (132, 42) full screen, (132, 60) store;
# Cancel at (108, 110) and OK at (168, 110), 56 x 22, lit in their hover pictures.
config_page() { # config_page LIT OUT
  local fill='#e9eef6' stroke='#9aa9c2' text="$INK"
  [ "$1" = lit ] && fill=$ACCENT stroke='#ffd08a' text=white
  im -size 236x140 gradient:"#ffffff-#e4eaf3" -gravity northwest \
    -font "$SANS" -pointsize 11 -fill "$INK" \
    -gravity northeast -annotate +110+7 'Zvukové efekty' -annotate +110+24 'Hudba' \
    -annotate +110+42 'Celá obrazovka' -annotate +110+60 'Pamatovat si' -gravity northwest \
    -font "$SANS" -pointsize 9 -fill "$MUTED" -annotate +14+80 'Volby se uplatní ihned; zapamatované' \
    -annotate +14+91 'nastavení se uloží do registru.' \
    -font "$SANS" -pointsize 40 -fill '#1d3f7818' -annotate +168+10 '⚙' \
    -font "$SANS_BOLD" -pointsize 10 -fill "$ACCENT_DARK" -annotate +14+115 'NASTAVENÍ' \
    -fill "$fill" -stroke "$stroke" -draw 'roundrectangle 108.5,110.5 163.5,131.5 5,5' \
    -draw 'roundrectangle 168.5,110.5 223.5,131.5 5,5' -stroke none \
    -font "$SANS_BOLD" -pointsize 11 -fill "$text" -annotate +117+114 'Zrušit' -annotate +187+114 'OK' \
    -fill "$ACCENT" -draw 'rectangle 0,0 235,1' -fill none -stroke '#0b1b38' -draw 'rectangle 0,0 235,139' "$2"
}
config_page plain "$t/config.png"
config_page lit "$t/config-lit.png"
tga24 "$t/config.png" 'Config\Config'
crop "$t/config-lit.png" 108 110 56 22 "$t/c.png" && tga24 "$t/c.png" 'Config\CancelLo'
crop "$t/config-lit.png" 168 110 56 22 "$t/c.png" && tga24 "$t/c.png" 'Config\OKLo'
im -size 15x15 gradient:'#ffffff-#dfe6f0' -fill none -stroke '#7a8aa6' -draw 'roundrectangle 0.5,0.5 14.5,14.5 2,2' "$t/c.png"
tga24 "$t/c.png" 'Config\CheckHi'
im -size 15x15 gradient:'#fff6e6-#ffe2b0' -fill none -stroke "$ACCENT_DARK" -draw 'roundrectangle 0.5,0.5 14.5,14.5 2,2' "$t/c.png"
tga24 "$t/c.png" 'Config\CheckLo'
im -size 13x10 xc:none -fill none -stroke '#1f8a3c' -strokewidth 2.4 -draw 'polyline 1.5,4.5 5,8 11.5,1' "$t/c.png"
tga32 "$t/c.png" 'Config\CheckMark'

# --- Hint bubbles, 180 x 102: the tail's tip at (10, 0), (169, 0), (10, 101) or (169, 101) -----
# The bodies sit where the frame centres the hint's text: y 13-88 below an upper tail, y 0-76
# above a lower one.
bubble() { # bubble NAME BODY-TOP BODY-BOTTOM TAIL-POLYGON
  im -size 180x102 xc:black -fill white -draw "roundrectangle 0,$2 179,$3 9,9" -draw "polygon $4" "$t/hmask.png"
  im -size 180x102 gradient:'#fffdf4-#fff0c4' "$t/hmask.png" -alpha off -compose copy_opacity -composite \
    \( -size 180x102 xc:'#a89a70' \( "$t/hmask.png" -morphology EdgeIn Diamond \) -alpha off \
       -compose copy_opacity -composite \) -compose over -composite "$t/h.png"
  tga32 "$t/h.png" "Hints\\$1"
}
bubble HintUL 13 88 '10,0 16,14 34,14'
bubble HintUR 13 88 '169,0 146,14 164,14'
bubble HintDL 0 76 '10,101 16,75 34,75'
bubble HintDR 0 76 '169,101 146,75 164,75'

# The backgrounds, drawn meanwhile.
await
