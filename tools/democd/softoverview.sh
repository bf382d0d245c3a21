#!/bin/bash
# The software overview: one page for each category box (System/Data/Software/Soft1a-e.def,
# Windows-1250) and its heading picture (SoftOverview\L1-L5, 360 x 30, 32-bit). The pages are
# short enough for all five boxes to fit above the frame's footer; each holds a link, which the
# box's button covers.
. "$(dirname "$0")/lib.sh"
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
data=$root/System/Data

# heading NUMBER COLOUR TEXT: a rounded bar in the category's colour with the title in white.
heading() {
  im -size 360x30 xc:none -fill "$2" -draw 'roundrectangle 0,2 359,27 8,8' -font "$SANS_BOLD" \
    -pointsize 16 -fill white -annotate +12+21 "$3" "$t/L$1.png"
  tga32 "$t/L$1.png" "SoftOverview\\L$1"
}
spawn heading 1 '#6fb24c' 'Antivirové programy'
spawn heading 2 '#2e5fd1' 'Topware'
spawn heading 3 '#d12e34' 'Vyzkoušejte'
spawn heading 4 '#a06b38' 'Téma CD: zálohování'
spawn heading 5 '#7d8778' 'Systémové knihovny a servis'
await

page() { cp1250 "$data/Software/$1.def"; }

page Soft1a <<'DEF'
<text>Antiviry, firewally a kontrola pošty: sedm programů, které ochrání váš počítač před viry a červy.</text>
<link type="goto" scene="softlist1">Antivirové programy</link>
DEF

page Soft1b <<'DEF'
<text>To nejlepší z <b>freewaru<b> a sharewaru za poslední měsíc: grafika, kancelář, hudba i hry.</text>
<link type="goto" scene="softlist3">Topware</link>
DEF

page Soft1c <<'DEF'
<text>Méně známé programy, co stojí za vyzkoušení: malé, rychlé a často zdarma.</text>
<link type="goto" scene="softlist5">Vyzkoušejte</link>
DEF

page Soft1d <<'DEF'
<text>Téma čísla: zálohování dat. Programy pro zálohy disků, složek i celých oddílů.</text>
<link type="goto" scene="softlist4">Téma CD</link>
DEF

page Soft1e <<'DEF'
<text>Knihovny a servisní nástroje, bez kterých se mnohé programy neobejdou: <i>runtime<i>, ovladače, údržba systému.</text>
<link type="goto" scene="softlist2">Servis</link>
DEF
