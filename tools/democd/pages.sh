#!/bin/bash
# The hypertext pages (System/Data/**/*.def, Windows-1250) with the picture they place, the
# title and link marks (Other\TitleMark, Other\LinkMark) and the scroll bar's pictures
# (SoftList\UpHi, UpLo, DownHi, DownLo, Thumb). Between them the pages use every tag and every
# link kind. In a quoted value a backslash escapes the next byte, so paths write "\\".
. "$(dirname "$0")/lib.sh"
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
data=$root/System/Data

# Marks: a 9 x 9 orange arrow for titles, a 7 x 7 red dot for links (32-bit, alpha).
im -size 9x9 xc:none -fill '#f39a1e' -draw 'polygon 0,0 8,4 0,8' "$t/title.png"
tga32 "$t/title.png" 'Other\TitleMark'
im -size 7x7 xc:none -fill '#c8282d' -draw 'circle 3,3 3,0' "$t/link.png"
tga32 "$t/link.png" 'Other\LinkMark'

# Scroll bar: 10 x 12 arrow buttons (Hi normal, Lo lit) and a 9 x 30 thumb, drawn at x 1 of an
# 11-pixel bar. The arrow buttons' centre pixel (5, 6) is (255, 255, 255) in the lit pictures.
for dir in Up Down; do
  if [ $dir = Up ]; then arrow='polygon 5,3 8,8 2,8'; else arrow='polygon 2,3 8,3 5,8'; fi
  im -size 10x12 gradient:'#5a6f8c-#2e3d52' -fill '#dfe7f2' -draw "$arrow" "$t/$dir.png"
  tga24 "$t/$dir.png" "SoftList\\${dir}Hi"
  im -size 10x12 gradient:'#f7b452-#d9820f' -fill white -draw "$arrow" -draw 'point 5,6' "$t/${dir}l.png"
  tga24 "$t/${dir}l.png" "SoftList\\${dir}Lo"
done
im -size 9x30 gradient:'#b9c6d8-#7d8fa8' -fill '#4b5d78' -draw 'rectangle 2,13 6,13' \
  -draw 'rectangle 2,15 6,15' -draw 'rectangle 2,17 6,17' "$t/thumb.png"
tga24 "$t/thumb.png" 'SoftList\Thumb'

# The picture the pages place: the issue's cover.
im -size 120x90 gradient:'#1d3f78-#0a1733' -font "$SANS_BOLD_OBLIQUE" -pointsize 21 -fill '#f39a1e' \
  -annotate +8+34 'V' -fill white -annotate +23+34 'antora' -font "$SANS" -pointsize 11 \
  -fill '#b8cbea' -annotate +9+60 'CD 3/2007' -fill '#f39a1e' -draw 'rectangle 0,84 119,89' "$t/cover.png"
jpeg "$t/cover.png" 'Stranky\Obalka'

page() { cp1250 "$data/${1//\\//}.def"; }

page 'Uvod\Novinky' <<'DEF'
<title mark>Novinky na CD</title>
<text>Nové verze programů, které vyšly od minulého čísla.</text>
<link type="goto" scene="novinky" mark>Přehled novinek</link><newline>
<link type="goto" scene="softlist1">Antivirové programy</link>
DEF

page 'Uvod\Hardware' <<'DEF'
<title mark>Ovladače</title>
<text>Ovladače grafických karet, tiskáren a zvukových karet pro Windows 98, 2000 i XP.</text>
<link type="goto" scene="hardware" mark>Ovladače na CD</link>
DEF

page 'Uvod\Komunikace' <<'DEF'
<title mark>Komunikace</title>
<text>Prohlížeče, poštovní programy a nástroje pro připojení k Internetu.
Na stránkách časopisu najdete <b>návody<b> ke všem programům.</text>
<link type="www" url="http://www.vantora.example/" mark>www.vantora.example</link><space size="20"><link type="email" address="redakce@vantora.example" mark>Napište nám</link>
DEF

page 'Uvod\Software' <<'DEF'
<title mark>Software</title>
<text><i>Kancelář<i>, grafika, hry.</text>
<link type="goto" scene="software" mark>Ostatní software</link><space size="10"><link type="goto" scene="Servis" mark>Servis</link>
DEF

page 'Uvod\TemaCD' <<'DEF'
<title small>Téma CD: zálohování</title>
<text>Jak nepřijít o data: programy pro zálohy a obnovu disků.</text>
<link type="goto" scene="temacd" mark>Programy k tématu</link>
DEF

page 'Uvod\AkceHdr' <<'DEF'
<title noBeginSpace>Speciální nabídka pro čtenáře</title>
DEF

page 'Uvod\Akce' <<'DEF'
<image path="Stranky\\Obalka" x="650" y="0" width="100" height="75">
<text color="3d3d3d">Předplatitelé získají plné verze programů se slevou až 40 %.</text><newline>
<text light>Nabídka platí do konce dubna. Podmínky najdete v příloze <bracket type="left">PDF<bracket type="right"> na tomto CD.</text>
<link type="assoc" path="Software\\Servis\\DefTurbo\\ctime.txt" mark>Podmínky nabídky</link><space size="15"><link type="goto" scene="akce1">Nabídka 1</link><space size="15"><link type="pview" set="1">Galerie obrázků</link><newline>
<text>Programy z nabídky:</text>
<space size="20" absolute><link type="exec" path="Software\\Servis\\DefTurbo\\setup.exe" param="/lang=cs">Instalovat DefTurbo</link><newline>
<space size="20" absolute><link type="assoc_run" path="Software\\Servis\\DefTurbo\\ctime.txt">Čti mě</link><newline>
<space size="20" absolute><link type="fcopy" path="Software\\Servis\\DefTurbo\\setup.exe">Zkopírovat instalaci</link><newline>
<space size="20" absolute><link type="dcopy" path="Software\\Servis\\DefTurbo" name="DefTurbo">Zkopírovat celý adresář</link><newline>
<space size="20" absolute><link type="explore" path="Software\\Servis">Otevřít adresář na CD</link><newline>
<space size="8" line><text>Ceny jsou uvedeny včetně DPH. Nabídku nelze kombinovat s jinými slevami; znaky \<a\> se ukazují doslova.</text>
<text>Další odstavec, aby byla nabídka delší než panel a bylo co posouvat.</text>
<text>Nabídka se vztahuje na programy z rubrik Servis, Topware a Téma CD.</text>
<text>Slevu uplatníte kódem uvedeným na zadní straně obalu CD.</text>
<text>Každý program lze před koupí třicet dní zdarma vyzkoušet.</text>
<text>Objednávky vyřizuje redakce do pěti pracovních dnů.</text>
<text>Dotazy směřujte na adresu redakce uvedenou v tiráži.</text>
<text>Přejeme příjemné čtení a mnoho užitečných programů.</text>
DEF
