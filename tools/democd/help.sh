#!/bin/bash
# The menu's help file (System/pomoc.hlp, with its contents file pomoc.cnt), a Windows Help file
# made by Debian's halibut from the Czech text below. Halibut writes Windows-1252 text, so the
# text is handed to it as the 1252 characters whose bytes are the Windows-1250 bytes of the Czech
# letters (the help viewer shows them in the system's code page). Its date is fixed to the
# issue's (15 March 2007), so the bytes never change.
. "$(dirname "$0")/lib.sh"
mkdir -p "$root/System"
iconv -f UTF-8 -t CP1250 <<'BUT' | iconv -f CP1252 -t UTF-8 >"$t/pomoc.but"
\cfg{input-charset}{UTF-8}
\cfg{chapter}{Kapitola}
\cfg{section}{Oddíl}
\cfg{contents}{Obsah}
\cfg{index}{Rejstřík}
\cfg{winhelp-contents-titlepage}{Úvod}
\cfg{winhelp-section-suffix}{: }
\cfg{winhelp-topic}{obsah}

\title Nápověda k CD Vantora 3/2007

Vítejte na CD časopisu Vantora. Tato nápověda popisuje, jak se v menu CD pohybovat, jak
spouštět a instalovat programy a jak menu nastavit.

\C{menu} Ovládání menu

Menu CD se ovládá myší. V horní liště najdete rubriky CD: \e{Úvod}, \e{Novinky},
\e{Komunikace}, \e{Hardware}, \e{Komerční software}, \e{Software} a \e{Nastavení}. Klepnutím
na rubriku se zobrazí její obsah; najedete-li myší na odkaz nebo tlačítko, ukáže se krátká
nápověda v bublině.

\b Tlačítkem \e{Zpět} v pravém dolním rohu se vrátíte na předchozí obrazovku.

\b Logo časopisu vlevo nahoře otevře stránku s informacemi o redakci.

\b Tlačítka vpravo nahoře otevřou tuto nápovědu, minimalizují okno nebo menu ukončí.

\H{klavesy} Klávesy

\b \c{F1} nebo \c{?} otevře tuto nápovědu.

\b \c{H} zapne nebo vypne hudbu.

\b \c{Z} zapne nebo vypne zvuky při klepnutí.

\C{programy} Programy na CD

U každého programu najdete jeho popis, verzi, velikost, licenci a podporované systémy.
Tlačítky pod popisem program spustíte, nainstalujete, zkopírujete na disk, otevřete jeho
webovou stránku nebo vytisknete přehled programů rubriky.

Programy kopírované na disk se ukládají do složky, kterou si vyberete. Některé programy
vyžadují připojení k Internetu nebo registraci u výrobce.

\C{nastaveni} Nastavení

V rubrice \e{Nastavení} zapnete nebo vypnete hudbu, zvuky a zobrazení přes celou obrazovku.
Zaškrtnete-li \e{Pamatovat si}, menu si nastavení uloží a použije je i při dalším spuštění.
Tlačítko \e{Zrušit} vrátí nastavení, jaké bylo před otevřením stránky.

\C{galerie} Galerie obrázků

Galerie ukazuje obrázky z CD jako náhledy. Klepnutím na náhled se obrázek otevře; klávesou
\c{Enter} jej zvětšíte na skutečnou velikost a šipkami přejdete na další obrázek. Obrázek lze
uložit na disk, zkopírovat do schránky, nastavit jako tapetu nebo vytisknout.

\C{kontakt} Kontakt na redakci

Máte-li s CD potíže, napište nám na adresu redakce@vantora.example nebo navštivte
www.vantora.example. Poškozené CD vám redakce vymění zdarma.
BUT
SOURCE_DATE_EPOCH=1173916800 halibut --winhelp="$root/System/pomoc.hlp" "$t/pomoc.but"
# The file's character set (the record of type 11 in its |SYSTEM part) becomes Central European
# (238), so the viewer picks fonts with the Czech letters.
perl -e '
  local $/; open my $f, "+<", $ARGV[0] or die; binmode $f; my $d = <$f>;
  my $dir = index($d, "|SYSTEM\0"); $dir >= 0 or die "no |SYSTEM\n";
  my $at = unpack("V", substr($d, $dir + 8, 4)); my $used = unpack("V", substr($d, $at + 4, 4));
  my ($p, $end) = ($at + 9 + 12, $at + 9 + $used);
  while ($p + 4 <= $end) {
    my ($type, $size) = unpack("vv", substr($d, $p, 4));
    if ($type == 11) { seek $f, $p + 4, 0; print $f chr(238); close $f; exit 0 }
    $p += 4 + $size;
  }
  die "no character set record\n";' "$root/System/pomoc.hlp"
