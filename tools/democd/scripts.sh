#!/bin/bash
# The scripted scene's page (System/Data/Skripty/Ukazka.scn, Windows-1250, CR LF) with its text
# file (ukazka.txt beside it), its pictures (Skripty\Hlavicka, the buttons Skripty\*Hi/Lo and the
# links' mark Global\Mark) and what its actions reach: the document Skripty/ctime.txt, the folder
# Skripty/Ukazka with the program ukazka.exe (softprog.c, which leaves a marker when run).
# Between them the page uses every element (SOLID, IMAGE, BUTTON, TEXT inline and from a file,
# SOFT) and every action letter (A, B, C of a file and a folder, D, E, M, P, R, S and one that
# does nothing). Probes (page coordinates; the page starts at stage y 66): SOLID 20,96 360x4 is
# exactly 0xFFF39A1E; the folder link starts the text at 420,300; the buttons lie at y 470,
# x 20 + 130 k, 120 x 32 each, in the order of the BUTTON lines.
. "$(dirname "$0")/lib.sh"
data=$root/System/Data/Skripty
mkdir -p "$data" "$root/Skripty/Ukazka"

# CR LF and Windows-1250.
crlf1250() { sed 's/$/\r/' | cp1250 "$1"; }

im -size 360x36 xc:"$NAVY" -font "$SANS_BOLD" -pointsize 20 -fill white -annotate +10+26 'Skriptovaná stránka' \
  -fill "$ACCENT" -draw 'rectangle 0,33 359,35' "$t/head.png"
tga24 "$t/head.png" 'Skripty\Hlavicka'
im -size 9x9 xc:none -fill "$ACCENT" -draw 'polygon 0,0 8,4 0,8' "$t/mark.png"
tga32 "$t/mark.png" 'Global\Mark'

# button NAME LABEL: 120 x 32, navy (Hi, normal) and orange (Lo, lit).
button() {
  im -size 120x32 xc:"$NAVY" -font "$SANS_BOLD" -pointsize 12 -fill white -gravity center \
    -annotate +0+0 "$2" "$t/$1-hi.png"
  tga24 "$t/$1-hi.png" "Skripty\\$1Hi"
  im -size 120x32 xc:"$ACCENT" -font "$SANS_BOLD" -pointsize 12 -fill "$NAVY_DEEP" -gravity center \
    -annotate +0+0 "$2" "$t/$1-lo.png"
  tga24 "$t/$1-lo.png" "Skripty\\$1Lo"
}
button Spustit 'Spustit program'
button Zpet 'Zpět'
button Napoveda 'Nápověda'
button Nic 'Bez akce'
button Web 'Web časopisu'
button Akce 'Akce čísla'

softprog "$root/Skripty/Ukazka/ukazka.exe"
crlf1250 "$root/Skripty/ctime.txt" <<'TXT'
Skriptované stránky CD Vantora
Stránku popisuje soubor System\Data\Skripty\Ukazka.scn.
TXT
crlf1250 "$root/Skripty/Ukazka/ctime.txt" <<'TXT'
Složka s ukázkovým programem ukazka.exe.
TXT

crlf1250 "$data/ukazka.txt" <<'TXT'
<s=12><b>Soubory a složky na CD<b><s=10>
<c=#1b2b48>Soubor <c=#c8282d><h>ctime.txt<h><c=#1b2b48> si můžete zkopírovat na disk,
složku <c=#c8282d><h>Ukázka<h><c=#1b2b48> také.
Nejlepší nabídky čísla jsou na stránce <c=#c8282d><h>Akce<h><c=#1b2b48>.
TXT

crlf1250 "$data/Ukazka.scn" <<'SCN'
// Ukázková skriptovaná stránka CD Vantora 3/2007.
SOLID 0, 0, 800, 534, 4294441468     // podklad
SOLID 20, 96, 360, 4, 4294154782     /* oranžová linka */
IMAGE 420, 250, "Skripty\Hlavicka"
SOFT 0, 0, "Software"

TEXT 20, 110, 360, "<s=12><b>Vítejte na skriptované stránce<b><s=10>
<c=#1b2b48>Přečtěte si <c=#c8282d><h>poznámky k číslu<h><c=#1b2b48>, navštivte <c=#c8282d><h>web časopisu<h><c=#1b2b48> nebo nám <c=#c8282d><h>napište<h><c=#1b2b48>.",
  "A8 Skripty\ctime.txt",
  "E http://www.vantora.example/",
  znacka 8, 165, "M redakce@vantora.example"

TEXT 420, 110, 360, #"ukazka.txt",
  znacka 408, 126, "CF Skripty\ctime.txt",
  "CD Skripty\Ukazka#Ukazka",
  "P akce1"

TEXT 420, 300, 360, "<c=#c8282d><h>Otevřít složku s ukázkou<h>", "D Skripty\Ukazka"

BUTTON 20, 470, "Skripty\Spustit", "R Skripty\Ukazka\ukazka.exe"
BUTTON 150, 470, "Skripty\Zpet", "B"
BUTTON 280, 470, "Skripty\Napoveda", "A7 System\pomoc.hlp"
BUTTON 410, 470, "Skripty\Nic", "S1 Skripty"
BUTTON 540, 470, "Skripty\Web", "E http://www.vantora.example/"
BUTTON 670, 470, "Skripty\Akce", "X nic"
SCN
