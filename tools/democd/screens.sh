#!/bin/bash
# The pages of the section screens (System/Data, Windows-1250): the news and communication
# columns (Novinky\Soft1a..., Komunikace\Soft1a...), the commercial programs' list items
# (KomSoft\NN_small), their titles (KomSoft\NN.hdr) and detail pages (KomSoft\NN_info, _data,
# _text), the special offers 00 and 01 (Akce\NN.hdr, _info, _data, _text) and the drivers list's
# two pages above its list and description (Hardware\Linky, Hardware\Topy).
. "$(dirname "$0")/lib.sh"
data=$root/System/Data

page() { cp1250 "$data/${1//\\//}.def"; }
# A title file holds the bare title, no line break.
title() { printf '%s' "$2" | cp1250 "$data/${1//\\//}.hdr"; }

# --- News: column 1 a-d, column 2 a-c -----------------------------------------------------------
page 'Novinky\Soft1a' <<'DEF'
<title mark>TextMaster 2007</title>
<text>Nová verze kancelářského balíku umí ukládat do formátu PDF a má přepracovanou kontrolu pravopisu.</text>
<link type="goto" scene="kominfo1" mark>Podrobnosti o programu</link>
DEF
page 'Novinky\Soft1b' <<'DEF'
<title mark>AntiVir Štít 2007</title>
<text>Rychlejší kontrola archivů a nová ochrana poštovních příloh. Zkušební verze na 30 dní.</text>
<link type="goto" scene="kominfo3" mark>Podrobnosti o programu</link>
DEF
page 'Novinky\Soft1c' <<'DEF'
<title mark>Servisní nástroje</title>
<text>Defragmentace, čištění registru a zálohy ovladačů: <b>pět nových programů<b> v rubrice Servis.</text>
<link type="goto" scene="servis" mark>Do rubriky Servis</link>
DEF
page 'Novinky\Soft1d' <<'DEF'
<title mark>Galerie</title>
<text>Deset nových tapet s krajinami a oblohou v rozlišení až 1600 × 1200 bodů.</text>
<link type="pview" set="1" mark>Prohlédnout galerii</link>
DEF
page 'Novinky\Soft2a' <<'DEF'
<title mark>FotoStudio Pro 5</title>
<text>Úpravy fotografií po vrstvách, automatické vyrovnání horizontu a nové filtry. Čtenáři mají slevu.</text>
<link type="goto" scene="kominfo2" mark>Podrobnosti o programu</link><space size="15"><link type="goto" scene="akce1">Sleva pro čtenáře</link>
DEF
page 'Novinky\Soft2b' <<'DEF'
<title mark>Téma čísla: zálohování</title>
<text>Jak zálohovat disk, poštu i fotografie, aby o ně nepřišla ani nešťastná náhoda.</text>
<link type="goto" scene="temacd" mark>Programy k tématu</link>
DEF
page 'Novinky\Soft2c' <<'DEF'
<title mark>Na webu</title>
<text>Aktualizace programů z tohoto CD a diskusi s redakcí najdete na našich stránkách.</text>
<link type="www" url="http://www.vantora.example/" mark>www.vantora.example</link>
DEF

# --- Communication: column 1 a-c, column 2 a-i (taller than its 450 pixels) ---------------------
page 'Komunikace\Soft1a' <<'DEF'
<title mark>Prohlížeče</title>
<text>Tři prohlížeče webu v českých verzích, s blokováním vyskakovacích oken a záložkami.</text>
<link type="goto" scene="vyzkousejte" mark>Programy ke stažení</link>
DEF
page 'Komunikace\Soft1b' <<'DEF'
<title mark>Pošta a diskuse</title>
<text>Poštovní programy s filtrem nevyžádané pošty a čtečka diskusních skupin.</text>
<link type="email" address="redakce@vantora.example" mark>Napište redakci</link>
DEF
page 'Komunikace\Soft1c' <<'DEF'
<title mark>Připojení</title>
<text>Nastavení vytáčeného i širokopásmového připojení krok za krokem.</text>
DEF
komunikace2() { # komunikace2 LETTER TITLE TEXT
  page "Komunikace\\Soft2$1" <<DEF
<title mark>$2</title>
<text>$3</text>
DEF
}
komunikace2 a 'Chat a telefonování' 'Programy pro rychlé zprávy a hovory přes Internet, které spolu umí mluvit.'
komunikace2 b 'FTP klienti' 'Přenos souborů na server s obnovením přerušeného přenosu a frontou úloh.'
komunikace2 c 'Stahování' 'Správci stahování, kteří velké soubory rozdělí na části a stáhnou je rychleji.'
komunikace2 d 'Zabezpečení' 'Osobní firewall a kontrola odkazů v poště chrání před podvodnými stránkami.'
komunikace2 e 'Tvorba stránek' 'Editory HTML s náhledem stránky a nahráním na server jedním tlačítkem.'
komunikace2 f 'Síť doma' 'Sdílení tiskárny a souborů mezi počítači v domácnosti bez složitého nastavování.'
komunikace2 g 'Bezdrátová síť' 'Průvodce nastavením šifrování WPA a hledáním nejlepšího kanálu pro domácí Wi-Fi.'
komunikace2 h 'Internetové rádio' 'Přehrávače rozhlasových stanic z celého světa s nahráváním pořadů na disk.'
komunikace2 i 'Čtečky zpráv' 'Odběr novinek z oblíbených webů na jednom místě, bez otevírání prohlížeče.'

# --- Commercial programs: list items, titles and detail pages -----------------------------------
# program NN TITLE SUMMARY CATEGORY VERSION PRICE SIZE: the list item, title, info and data pages.
program() {
  page "KomSoft\\$1_small" <<DEF
<title mark>$2</title>
<text>$3</text>
DEF
  title "KomSoft\\$1" "$2"
  page "KomSoft\\$1_info" <<DEF
<text><b>Kategorie:<b> $4</text>
<text><b>Výrobce:<b> Vantora Soft s.r.o.</text>
<text>$3</text>
<link type="www" url="http://www.vantora.example/" mark>Stránky výrobce</link>
DEF
  page "KomSoft\\$1_data" <<DEF
<text><b>Verze:<b> $5</text>
<text><b>Cena:<b> $6</text>
<text><b>Velikost instalace:<b> $7</text>
<text><b>Systém:<b> Windows 98, 2000, XP</text>
DEF
}
program 01 'TextMaster 2007' 'Kancelářský balík: textový editor, tabulkový kalkulátor a prezentace v jednom.' \
  'kancelář' '2007.1' '1 490 Kč' '48 MB'
program 02 'FotoStudio Pro 5' 'Editor fotografií s vrstvami, maskami a dávkovými úpravami.' \
  'grafika' '5.0' '2 190 Kč' '36 MB'
program 03 'AntiVir Štít 2007' 'Antivirová ochrana s kontrolou pošty a automatickými aktualizacemi.' \
  'bezpečnost' '2007' '690 Kč za rok' '12 MB'
program 04 'ZálohaPlus 3' 'Zálohy disků, složek a pošty podle plánu, i na DVD a síťový disk.' \
  'zálohování' '3.2' '990 Kč' '18 MB'

page 'KomSoft\01_text' <<'DEF'
<text>TextMaster 2007 spojuje textový editor, tabulky a prezentace do jednoho programu s jednotným ovládáním. Dokumenty otevře i ve formátech jiných kancelářských balíků a uloží je do PDF.</text>
<text>Nová kontrola pravopisu zná české skloňování a nabízí opravy už při psaní. Šablony dopisů, faktur a životopisů usnadní běžnou práci.</text>
<text>Tabulkový kalkulátor má přes tři sta funkcí, kontingenční tabulky a grafy, které se samy obnoví při změně dat.</text>
<text>Prezentace lze promítat na dvou monitorech: na jednom běží snímky, na druhém poznámky a čas.</text>
<text>Na CD najdete plnou verzi na 30 dní. Po registraci získáte licenci pro domácí použití na dvou počítačích.</text>
<text>Ke zkušební verzi patří i příručka v PDF s návody na nejčastější úlohy: hromadnou korespondenci, obsah dokumentu a tisk obálek.</text>
<text>Program se instaluje do vlastní složky a nemění nastavení jiných kancelářských programů; odinstalovat jej lze z ovládacích panelů.</text>
<text>Aktualizace a opravy chyb jsou pro registrované uživatele zdarma po celou dobu prodeje verze 2007.</text>
DEF
page 'KomSoft\02_text' <<'DEF'
<text>FotoStudio Pro 5 pracuje s vrstvami a maskami, zvládne formáty RAW běžných fotoaparátů a upraví celé složky snímků najednou.</text>
<text>Nový nástroj vyrovná horizont jedním tahem myši, retušovací štětec odstraní prach ze snímače i drobné vady pleti.</text>
<text>Hotové fotografie zmenší pro web, opatří vodoznakem a sestaví z nich album s náhledy.</text>
DEF
page 'KomSoft\03_text' <<'DEF'
<text>Hlídá soubory, poštu i stahování a aktualizuje se sám každou hodinu.</text>
DEF
page 'KomSoft\04_text' <<'DEF'
<text>ZálohaPlus 3 zálohuje podle plánu celé disky i vybrané složky, ukládá jen změněné soubory a zálohy šifruje heslem.</text>
<text>Obnovu provede průvodce, který ukáže zálohy v kalendáři; jednotlivé soubory lze vrátit i bez obnovy celé zálohy.</text>
<text>Zálohovat lze na druhý disk, DVD, paměť USB i síťový disk.</text>
DEF

# --- Special offers: 00 (the gallery's), 01 ------------------------------------------------------
title 'Akce\00' 'Galerie tapet zdarma pro předplatitele'
page 'Akce\00_info' <<'DEF'
<text><b>Nabídka:<b> sada deseti tapet v plném rozlišení</text>
<text>Předplatitelé si tapety stáhnou na stránkách časopisu.</text>
DEF
page 'Akce\00_data' <<'DEF'
<text><b>Platnost:<b> do 30. dubna 2007</text>
<text><b>Cena:<b> zdarma</text>
DEF
page 'Akce\00_text' <<'DEF'
<text>Všechny obrázky z galerie na tomto CD nabízíme předplatitelům v rozlišení až 2560 × 1600 bodů, vhodném i pro velké monitory.</text>
<link type="pview" set="1" mark>Zpět do galerie</link>
DEF
title 'Akce\01' 'TextMaster 2007 se slevou 40 %'
page 'Akce\01_info' <<'DEF'
<text><b>Nabídka:<b> plná verze TextMaster 2007 pro čtenáře Vantory</text>
<link type="goto" scene="kominfo1" mark>O programu</link>
DEF
page 'Akce\01_data' <<'DEF'
<text><b>Běžná cena:<b> 1 490 Kč</text>
<text><b>Cena pro čtenáře:<b> 890 Kč</text>
<text><b>Platnost:<b> do 30. dubna 2007</text>
DEF
page 'Akce\01_text' <<'DEF'
<text>Kód slevy najdete na zadní straně obalu CD. Zadejte jej při objednávce na stránkách výrobce nebo jej uveďte v objednávce poštou.</text>
<text>Jedna licence platí pro dva počítače v domácnosti. Nabídku nelze kombinovat s jinými slevami.</text>
DEF

# --- Drivers: the pages above the list (Linky) and above the description (Topy), 245 wide -------
page 'Hardware\Linky' <<'DEF'
<title mark>Ovladače na webu</title>
<text>Novější verze ovladačů z tohoto CD najdete na stránkách výrobců:</text>
<link type="www" url="http://www.radix.example.com/" mark>Radix: grafické karty</link><newline>
<link type="www" url="http://www.tonka.example.com/" mark>Tónka: zvukové karty</link><newline>
<link type="www" url="http://www.laserka.example.com/" mark>Laserka: tiskárny a skenery</link><newline>
<link type="www" url="http://www.vantora.example/" mark>Poradna Vantory</link>
DEF
page 'Hardware\Topy' <<'DEF'
<title mark>Nejžádanější ovladače</title>
<text><b>Radix 9600<b>, verze 2.00: o pětinu rychlejší ve hrách, opravené přehrávání videa.</text>
<text><b>Tónka 5.1<b>, verze 3.13: prostorový zvuk i ve Windows 98.</text>
<text light>Před instalací odpojte zařízení a starší ovladač odinstalujte.</text>
DEF
