#!/bin/bash
# The two scenes the menu does not create, shown by tests/programs/scenehost:
# - the DVD edition's introduction: its background (Backgrounds\UvodDvd: a dark band under the
#   upper pages, light paper under the lower ones), the upper pages Uvod\Akce{1,2}{a,b} (light
#   text on the dark band, no titles), the lower pages Uvod\Soft{1,2}{a..d} each on its plate
#   (Uvod\DownBackLeft, Uvod\DownBackRight) beside its category picture (Uvod\<category>; the
#   third, Uvod\Komunikace, is the introduction's box title, made by intro.sh);
# - the hardware columns Hardware\Soft{1,2}{a..c}: reviews and news with links to the drivers
#   list, the makers' web sites and the editors' mail.
. "$(dirname "$0")/lib.sh"
data=$root/System/Data

page() { cp1250 "$data/${1//\\//}.def"; }

# --- DVD introduction: pictures -----------------------------------------------------------------
# The background, 800 x 534: the upper pages (y 9-215) lie on the dark band, the lower ones on
# the paper below its orange edge (y 218-219); a footer like the sections' (y 512-533).
im -size 800x534 gradient:"#e4ebf5-$PAPER" \
  \( -size 800x220 gradient:"$NAVY-$NAVY_DEEP" \) -gravity northwest -compose over -composite \
  -fill none -stroke '#ffffff14' -strokewidth 2 \
  -draw 'circle 690,110 790,110' -draw 'circle 690,110 750,110' -draw 'circle 690,110 712,110' \
  -stroke none -fill '#ffffff0c' -draw 'circle 690,110 704,110' \
  -font "$SANS_BOLD" -pointsize 84 -fill '#ffffff0a' -gravity northeast -annotate +24+60 'DVD' \
  -gravity northwest -fill "$ACCENT" -draw 'rectangle 0,218 799,219' \
  -fill '#00000018' -draw 'rectangle 0,220 799,221' \
  -fill "$NAVY" -draw 'rectangle 0,512 799,533' -fill '#ffffff30' -draw 'rectangle 0,512 799,512' \
  -font "$SANS_BOLD" -pointsize 10 -fill white -annotate +24+516 'VANTORA DVD 3/2007   ·   Úvod' \
  "$t/dvd.png"
tga24 "$t/dvd.png" 'Backgrounds\UvodDvd'

# The lower pages' plates: a white card with a soft shadow, its top 54 pixels above the page's
# bottom; the left one under the category picture at x 15, the right one starting just after it.
plate() { # plate NAME WIDTH ACCENT-X
  im -size "$2x66" xc:none -fill '#00000026' -draw "roundrectangle 2,4 $(($2 - 1)),65 8,8" -blur 0x2 \
    -fill white -stroke '#d3dbe8' -draw "roundrectangle 0.5,0.5 $(($2 - 3)).5,61.5 7,7" \
    -stroke none -fill "$ACCENT" -draw "rectangle $3,58 $(($3 + 39)),59" "$t/$1.png"
  tga32 "$t/$1.png" "Uvod\\$1"
}
spawn plate DownBackLeft 392 15
spawn plate DownBackRight 340 8

# The category pictures, 36 x 36: a rounded tile in the category's colour with a white sign.
category() { # category NAME COLOUR SIGN
  im -size 36x36 xc:none -fill '#00000030' -draw 'roundrectangle 1,2 35,35 7,7' \
    -fill "$2" -draw 'roundrectangle 0,0 33,33 7,7' -fill '#ffffff26' -draw 'roundrectangle 0,0 33,15 7,7' \
    -font "$SANS_BOLD" -pointsize 20 -fill white -gravity center -annotate -1-1 "$3" "$t/$1.png"
  tga32 "$t/$1.png" "Uvod\\$1"
}
spawn category Komercni '#7a4fb0' '★'
spawn category System '#56677c' '⚙'
spawn category Domacnost '#2e9a5b' '⌂'
spawn category Audio '#d9700e' '♫'
spawn category Video '#c9342f' '▶'
spawn category Multimedia '#1f7fa0' '◉'
spawn category Zabava "$ACCENT_DARK" '☺'
await

# --- DVD introduction: pages --------------------------------------------------------------------
# Upper pages: light text and white links on the dark band; column 1 is 385 wide, column 2 350.
page 'Uvod\Akce1a' <<'DEF'
<text><b>Plné verze jen na DVD<b></text>
<text>Tři plné verze programů, které se na CD nevešly: TextMaster 2007, FotoStudio Pro 5 a ZálohaPlus 3, každá s licencí pro domácí použití.</text>
<link type="goto" scene="kominfo1" mark>TextMaster 2007</link><space size="15"><link type="goto" scene="kominfo2" mark>FotoStudio Pro 5</link>
DEF
page 'Uvod\Akce1b' <<'DEF'
<text><b>Sleva pro čtenáře<b></text>
<text>S kódem ze zadní strany obalu koupíte TextMaster 2007 za 890 Kč místo 1 490 Kč.</text>
<link type="goto" scene="akce1" mark>Podmínky slevy</link>
DEF
page 'Uvod\Akce2a' <<'DEF'
<text><b>Videonávody<b></text>
<text>Dvacet minut videa: zálohování disku krok za krokem a novinky ve FotoStudiu Pro 5.</text>
<link type="www" url="http://www.vantora.example/" mark>www.vantora.example</link>
DEF
page 'Uvod\Akce2b' <<'DEF'
<text><b>Předplatné DVD vydání<b></text>
<text>Dvanáct čísel s DVD za cenu deseti, doručení zdarma.</text>
<link type="email" address="redakce@vantora.example" mark>Objednat předplatné</link>
DEF

# Lower pages, 310 wide, in the category order (column 1: Komercni, System, Komunikace,
# Domacnost; column 2: Audio, Video, Multimedia, Zabava). Soft1c starts with an empty line,
# under which the introduction's title "Komunikace a Internet" stands as its heading.
lower() { # lower NAME TITLE TEXT SCENE LINK
  page "Uvod\\$1" <<DEF
<title small>$2</title>
<text>$3</text>
<link type="goto" scene="$4" mark>$5</link>
DEF
}
lower Soft1a 'Komerční software' 'Plné verze a dema kancelářských programů.' komerce 'Komerční software'
lower Soft1b 'Systém a servis' 'Defragmentace disku a zálohy ovladačů.' servis 'Servisní nástroje'
page 'Uvod\Soft1c' <<'DEF'
<newline>
<text>Prohlížeče, pošta, chat a připojení k Internetu.</text>
<link type="goto" scene="komunikace" mark>Komunikační programy</link>
DEF
lower Soft1d 'Domácnost' 'Rodinný rozpočet, recepty a plánování zahrady.' vyzkousejte 'Vyzkoušejte'
lower Soft2a 'Audio' 'Přehrávače, střih zvuku a převod do MP3.' topware 'Topware'
lower Soft2b 'Video' 'Střih videa, převod formátů a vypalování DVD.' temacd 'Téma čísla'
lower Soft2c 'Multimedia' 'Prohlížeče obrázků, alba fotografií a tapety.' software 'Ostatní software'
lower Soft2d 'Zábava' 'Hry pro celou rodinu: logické, karetní i závodní.' novinky 'Novinky na CD'

# --- Hardware columns: reviews and news, 350 wide, column 1 at (40, 48), column 2 at (410, 48) ---
page 'Hardware\Soft1a' <<'DEF'
<title mark>Test: grafické karty do 3 000 Kč</title>
<text><b>Radix 9600<b> vyhrál srovnání pěti karet střední třídy: ve hrách je o pětinu rychlejší než loňský model a přehraje video ve vysokém rozlišení bez zaškobrtnutí.</text>
<link type="goto" scene="hardware" mark>Ovladače grafických karet na CD</link>
DEF
page 'Hardware\Soft1b' <<'DEF'
<title mark>Prostorový zvuk pro každého</title>
<text>Zvuková karta Tónka 5.1 stojí necelých osm set korun a s novým ovladačem umí prostorový zvuk i ve Windows 98.</text>
<link type="www" url="http://www.tonka.example.com/" mark>www.tonka.example.com</link>
DEF
page 'Hardware\Soft1c' <<'DEF'
<title mark>Poradna: než nainstalujete ovladač</title>
<text>Starý ovladač nejdřív odinstalujte a počítač restartujte; nový instalujte s odpojeným zařízením.</text>
<text light>Nepomohlo to? Napište nám, poradíme.</text>
<link type="email" address="redakce@vantora.example" mark>redakce@vantora.example</link>
DEF
page 'Hardware\Soft2a' <<'DEF'
<title mark>Laserka L-200: barva do kanceláře</title>
<text>Barevná laserová tiskárna tiskne dvacet stran za minutu a stránka vyjde na necelou korunu. Ovladač na CD přidává tisk brožur.</text>
<link type="www" url="http://www.laserka.example.com/" mark>Stránky výrobce</link>
DEF
page 'Hardware\Soft2b' <<'DEF'
<title mark>Nové ovladače v tomto čísle</title>
<text>Šestnáct ovladačů grafických a zvukových karet, tiskáren a skenerů pro Windows 98, 2000 i XP.</text>
<link type="goto" scene="hardware" mark>Seznam ovladačů</link><space size="15"><link type="www" url="http://www.radix.example.com/" mark>Radix na webu</link>
DEF
page 'Hardware\Soft2c' <<'DEF'
<title mark>Příště</title>
<text>Velký test monitorů LCD s úhlopříčkou 19 palců a rady, jak vybrat tichý zdroj.</text>
DEF
