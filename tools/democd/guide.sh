#!/bin/bash
# The CD guide, a compiled scene driven by frames (System/Data/Skripty/Pruvodce.kvc, scene
# "Pruvodce"): its source below (written Windows-1250 with CR LF) is compiled by the build's
# script compiler (KV_KVCOMPILE, run under Wine) and its pictures lie in Skripty\Pruvodce\.
# Frame 1 shows the welcome card with "Další", frame 2 the how-to card with "Zpět"; the
# background and "Zavřít průvodce" (Exit) show in every frame. Probes (page coordinates; the
# page starts at stage y 66): background 10,10 0x1D3F78; the cards' title bar at 130,100 is
# 0xF39A1E (frame 1) or 0x0A1733 (frame 2); "Další" 524,338 and "Zpět" 144,338 are 0x1D3F78
# where shown and the card's white otherwise; "Zavřít průvodce" 614,478 is 0xC8650A.
. "$(dirname "$0")/lib.sh"
compile=${KV_KVCOMPILE:?the build (CMakeLists.txt) sets KV_KVCOMPILE}
pictures='Skripty\Pruvodce'
mkdir -p "$root/System/Data/Skripty"

im -size 800x534 gradient:"$PAPER"-'#dde5f1' \
  -fill "$NAVY" -draw 'rectangle 0,0 799,59' -fill "$ACCENT" -draw 'rectangle 0,60 799,63' \
  -font "$SANS_BOLD" -pointsize 26 -fill white -annotate +24+40 'Průvodce CD' \
  -font "$SANS" -pointsize 16 -fill "$ACCENT_LIGHT" -annotate +220+38 'Vantora 3/2007' \
  -font "$SANS_OBLIQUE" -pointsize 13 -fill "$MUTED" \
  -annotate +24+500 'Tlačítky na kartě listujete průvodcem, tlačítkem vpravo jej zavřete.' \
  "$t/back.png"
tga24 "$t/back.png" "$pictures\\Podklad"

# card NAME BAR-COLOUR TITLE STEP LINE...: a white 560 x 300 card with its title bar.
card() {
  local name=$1 bar=$2 title=$3 step=$4 y=86 args=()
  shift 4
  for line; do
    args+=(-annotate +24+$y "$line")
    y=$((y + 30))
  done
  im -size 560x300 xc:white -fill none -stroke '#c9d3e3' -draw 'rectangle 0,0 559,299' -stroke none \
    -fill "$bar" -draw 'rectangle 0,0 559,43' \
    -font "$SANS_BOLD" -pointsize 18 -fill white -annotate +24+29 "$title" \
    -font "$SANS" -pointsize 12 -fill white -gravity NorthEast -annotate +16+15 "$step" -gravity NorthWest \
    -font "$SANS" -pointsize 15 -fill "$INK" "${args[@]}" "$t/$name.png"
  tga24 "$t/$name.png" "$pictures\\$name"
}
card Strana1 "$ACCENT" 'Vítejte na CD Vantora' 'Krok 1 ze 2' 'Na tomto CD najdete:' \
  '• antiviry a utility pro každý den,' '• ovladače, komunikační programy a hry,' \
  '• galerii obrázků a zvýhodněné nabídky.'
card Strana2 "$NAVY_DEEP" 'Jak CD používat' 'Krok 2 ze 2' 'Sekce vybíráte v horní liště okna.' \
  'Programy spustíte nebo nainstalujete tlačítky' 'u jejich popisu. Hudbu a zvuky zapnete' \
  'a vypnete v Nastavení.'

# button NAME WIDTH COLOUR LABEL: 40 pixels high, a darker line at its foot.
button() {
  im -size "$2x40" xc:"$3" -fill '#00000040' -draw "rectangle 0,37 $(($2 - 1)),39" \
    -font "$SANS_BOLD" -pointsize 15 -fill white -gravity center -annotate +0-1 "$4" "$t/$1.png"
  tga24 "$t/$1.png" "$pictures\\$1"
}
button Dalsi 140 "$NAVY" 'Další ›'
button Zpet 140 "$NAVY" '‹ Zpět'
button Zavrit 170 "$ACCENT_DARK" 'Zavřít průvodce'

sed 's/$/\r/' <<'KVS' | cp1250 "$t/Pruvodce.txt"
// Průvodce CD Vantora 3/2007: scéna řízená snímky.
Begin Scene "Pruvodce"
  // Podklad a tlačítko Zavřít jsou vidět ve všech snímcích.
  Begin Sprite "Podklad"
    image = "Skripty\\Pruvodce\\Podklad"
  End
  Begin Sprite 1 "Uvitani"
    x = 120
    y = 90
    image = "Skripty\\Pruvodce\\Strana1"
    Begin Sprite "Dalsi"
      x = 400
      y = 244
      image = "Skripty\\Pruvodce\\Dalsi"
      Begin Event OnClick()
        GoToFrame(2);
      End
    End
  End
  Begin Sprite 2 "Navod"
    x = 120
    y = 90
    image = "Skripty\\Pruvodce\\Strana2"
    Begin Sprite "Zpet"
      x = 20
      y = 244
      image = "Skripty\\Pruvodce\\Zpet"
      Begin Event OnClick()
        GoToFrame(1);
      End
    End
  End
  Begin Sprite "Zavrit"
    x = 610
    y = 474
    image = "Skripty\\Pruvodce\\Zavrit"
    Begin Event OnClick()
      Exit();
    End
  End
End
KVS
# The compiler writes OutputStream.kvc into the current folder; a console program, it needs no display.
(cd "$t" && KV_WINE_CONSOLE=1 "$tools/../tests/tools/wine-run" "$compile" Pruvodce.txt)
cp "$t/OutputStream.kvc" "$root/System/Data/Skripty/Pruvodce.kvc"
