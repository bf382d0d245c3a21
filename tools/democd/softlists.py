#!/usr/bin/python3
"""Writes the software sections' program lists, the export template and the gallery's captions
below a data root:  softlists.py ROOT LIST

  System/Data/SoftList/{Antiviry,Servis,Topware,TemaCD,Vyzkousejte,Ovladace}.ini
  System/Data/Print.tmp
  System/Data/Viewer/Set_01.ini
  Software/<section>/<program>/ctime.txt (each program's readme)
and lists what softlists.sh makes from them into LIST, one a line, fields split by "|":
"shot|image path|program name" for each screenshot and "exe|program folder|file" for each
installer and program file (paths with "/").

A list file: a string (the section folder), then one record per program (a u32 size counted from
the size word to the next record, then the fields), then a u32 0. A string is a u32 length
counting its text and its 0 byte, then both. Texts are Windows-1250.
"""
import os
import struct
import sys

SYSTEMS = ["3.1", "95", "98", "ME", "NT", "2000", "XP", "Mac", "Linux"]
MODERN = "98 ME 2000 XP"
ALL_WIN = "95 98 ME NT 2000 XP"


def text(value):
    data = value.encode("cp1250")
    return struct.pack("<I", len(data) + 1) + data + b"\0"


def record(p):
    systems = bytes(1 if s in p["systems"].split() else 0 for s in SYSTEMS)
    fields = (text(p["name"]) + text(p["version"]) + text(p["type"]) + bytes([p.get("flag", 0)]) +
              text(p.get("text", "")) + text(p["folder"]) + text(p["size"]) + text(p["installer"]) +
              text(p["program"]) + systems + text(p["licence"]) + text(p["price"]) + text(p["time"]) +
              text(p["www"]) + text(p["description"]) + text(p["shot"]))
    return struct.pack("<I", len(fields) + 4) + fields


def program(name, version, kind, folder, size, licence, price, time, systems, description,
            installer="setup.exe", run="", shot=True, www=None):
    return {
        "name": name, "version": version, "type": kind, "folder": folder, "size": size,
        "installer": installer, "program": run, "systems": systems, "licence": licence,
        "price": price, "time": time, "description": description,
        "www": "http://www.%s.example.com/" % folder.lower() if www is None else www,
        "shot": "SoftList\\Shots\\%s" % folder if shot else "",
    }


SECTIONS = {}

SECTIONS["Antiviry"] = [
    program("AVGuard Antivirus", "7.5", "Antivirový program", "AVGuard", "18,2 MB", "Shareware", "690 Kč",
            "30 dní", ALL_WIN,
            "Antivirový program s rezidentním štítem, kontrolou pošty a automatickou aktualizací virové "
            "databáze každou hodinu.\nObsahuje záchranný disk a plánovač pravidelných kontrol.",
            run="avguard.exe"),
    program("Štít Free", "2.1", "Antivirový program", "StitFree", "9,8 MB", "Freeware", "0", "neomezeně",
            MODERN, "Bezplatný antivirus pro domácí použití. Kontroluje soubory při otevření i stažení "
            "a hlídá přílohy elektronické pošty."),
    program("Červokaz", "1.04", "Odstraňovač červů", "Cervokaz", "1,1 MB", "Freeware", "0", "neomezeně",
            ALL_WIN + " Linux", "Malý nástroj, který najde a odstraní nejrozšířenější síťové červy. "
            "Nevyžaduje instalaci.", installer="", run="cervokaz.exe"),
    program("Firewall Hradba", "3.0", "Osobní firewall", "Hradba", "6,4 MB", "Shareware", "29 USD",
            "21 dní", "2000 XP", "Osobní firewall, který se učí, kterým programům dovolíte přístup "
            "na internet. Protokoluje pokusy o útok a upozorní na podezřelé spojení."),
    program("Spyware Lovec", "", "Antispyware", "SpyLovec", "3,7 MB", "Freeware", "0", "neomezeně",
            MODERN, "Vyhledá a odstraní špehovací moduly, sledovací soubory cookies a nežádoucí "
            "doplňky prohlížeče."),
    program("MailScan", "4.2 beta", "Kontrola pošty", "MailScan", "2,3 MB", "Demo", "450 Kč", "15 dní",
            "98 ME 2000 XP Mac", "Kontroluje poštu na serveru ještě před stažením a maže nevyžádané "
            "zprávy podle vlastních pravidel.", shot=False),
    program("Virová encyklopedie", "2007", "Databáze", "VirEnc", "12,0 MB", "Freeware", "0", "neomezeně",
            "", "Popis více než dvaceti tisíc virů, jejich projevů a postupů odstranění. "
            "Prohlíží se v internetovém prohlížeči.", installer="", run="", www=""),
]

SECTIONS["Servis"] = [
    program("Defragmentátor Turbo", "5.1", "Údržba disku", "DefTurbo", "4,5 MB", "Shareware", "390 Kč",
            "30 dní", ALL_WIN, "Rychlá defragmentace disků FAT32 i NTFS s grafickým zobrazením "
            "průběhu. Umí pracovat na pozadí, když počítač nepoužíváte.", run="defturbo.exe"),
    program("Čistič registru", "2.8", "Údržba systému", "CistReg", "1,9 MB", "Freeware", "0", "neomezeně",
            MODERN, "Najde neplatné odkazy v registru Windows a před jejich odstraněním uloží zálohu."),
    program("Zálohovač", "1.6", "Zálohování", "Zaloha", "3,2 MB", "Shareware", "250 Kč", "60 dní",
            "2000 XP", "Zálohuje vybrané složky na disk, síť nebo CD podle plánu. Podporuje "
            "přírůstkové zálohy a kompresi ZIP."),
    program("Správce spouštění", "1.0", "Nástroj systému", "Spousteni", "0,6 MB", "Freeware", "0",
            "neomezeně", ALL_WIN, "Ukáže všechny programy, které se spouštějí se systémem, a umožní je "
            "dočasně vypnout.", installer="", run="spousteni.exe"),
    program("Obnova souborů", "3.3", "Záchrana dat", "Obnova", "2,7 MB", "Demo", "990 Kč", "bez omezení",
            ALL_WIN + " Linux", "Obnoví smazané soubory z disků, paměťových karet a flash disků. "
            "Demoverze obnoví soubory do velikosti 64 kB."),
    program("Teploměr PC", "0.9", "Diagnostika", "Teplomer", "0,4 MB", "Freeware", "0", "neomezeně",
            "XP", "Sleduje teplotu procesoru a disků a varuje před přehřátím.", installer=""),
    program("Hledač duplicit", "2.0", "Správa souborů", "Duplicity", "1,2 MB", "Shareware", "15 EUR",
            "30 dní", MODERN + " Mac", "Porovná soubory podle obsahu a pomůže uvolnit místo na disku "
            "od zbytečných kopií fotografií a hudby."),
    program("Informace o systému", "4.01", "Diagnostika", "SysInfo", "1,5 MB", "Freeware", "0",
            "neomezeně", ALL_WIN, "Podrobný přehled hardwaru a softwaru počítače s možností tisku "
            "a exportu do HTML.", run="sysinfo.exe"),
]

TOP_PROGRAMS = [
    ("Textový editor Pero", "Textový editor", "Pero"), ("Fotoalbum", "Správa fotografií", "Fotoalbum"),
    ("Přehrávač Melodie", "Přehrávač hudby", "Melodie"), ("Kancelář Lipa", "Kancelářský balík", "Lipa"),
    ("Prohlížeč obrázků", "Grafika", "Prohlizec"), ("Vypalovačka", "Vypalování CD", "Vypalovacka"),
    ("Komprimátor", "Archivace", "Komprimator"), ("Poštovní klient Holub", "Elektronická pošta", "Holub"),
    ("Kreslítko", "Grafický editor", "Kreslitko"), ("Slovník AJ-ČJ", "Slovník", "Slovnik"),
    ("Diář", "Osobní organizér", "Diar"), ("Převodník videa", "Video", "Prevodnik"),
    ("Správce stahování", "Internet", "Stahovani"), ("Rozvrh hodin", "Škola", "Rozvrh"),
    ("Domácí účetnictví", "Finance", "Ucetnictvi"), ("Kalkulačka Plus", "Kalkulačka", "Kalkulacka"),
    ("Mapy ČR", "Mapy", "Mapy"), ("Chatovací klient", "Komunikace", "Chat"),
    ("FTP klient Most", "Internet", "FtpMost"), ("Editor HTML", "Tvorba WWW", "EditorHtml"),
    ("Psaní všemi deseti", "Výuka", "Psani"), ("Šachy", "Hra", "Sachy"), ("Notový zápis", "Hudba", "Noty"),
    ("Rodokmen", "Genealogie", "Rodokmen"), ("Kuchařka", "Domácnost", "Kucharka"),
    ("Budík", "Nástroj", "Budik"), ("Čtečka RSS", "Internet", "CteckaRss"), ("Zvukový editor", "Zvuk", "ZvukEd"),
]
LICENCES = [("Freeware", "0", "neomezeně"), ("Shareware", "490 Kč", "30 dní"), ("Shareware", "19 USD", "21 dní"),
            ("Demo", "1 290 Kč", "14 dní"), ("GNU GPL", "0", "neomezeně")]
SYSTEM_SETS = [ALL_WIN, MODERN, "2000 XP", MODERN + " Linux", ALL_WIN + " Mac Linux", "XP"]

SECTIONS["Topware"] = [
    program(name, "%d.%d" % (1 + i % 6, (i * 7) % 10), kind, folder, "%d,%d MB" % (1 + i * 3 % 17, i % 10),
            *LICENCES[i % len(LICENCES)], SYSTEM_SETS[i % len(SYSTEM_SETS)],
            "%s patří mezi nejoblíbenější programy svého druhu. Ovládá se česky, snadno se instaluje "
            "a nabízí vše, co běžný uživatel potřebuje." % name,
            run="%s.exe" % folder.lower() if i % 3 == 0 else "")
    for i, (name, kind, folder) in enumerate(TOP_PROGRAMS)
]

SECTIONS["TemaCD"] = [
    program("Digitální fotografie", "2.2", "Úprava fotografií", "DigiFoto", "22,8 MB", "Shareware",
            "890 Kč", "30 dní", MODERN, "Téma tohoto čísla: úpravy digitálních fotografií. Program "
            "odstraní červené oči, vyrovná horizont a sestaví panoráma z několika snímků.",
            run="digifoto.exe"),
    program("Panoráma", "1.3", "Spojování snímků", "Panorama", "5,1 MB", "Freeware", "0", "neomezeně",
            ALL_WIN, "Spojí řadu snímků do jednoho panoramatického obrázku a automaticky vyrovná jas."),
    program("Fotoprezentace", "3.0", "Prezentace", "FotoPrez", "8,6 MB", "Demo", "590 Kč", "10 spuštění",
            "2000 XP", "Vytvoří z fotografií prezentaci s přechody a hudbou a vypálí ji na CD "
            "pro přehrávač DVD."),
    program("EXIF prohlížeč", "", "Nástroj", "Exif", "0,3 MB", "Freeware", "0", "neomezeně",
            ALL_WIN + " Linux", "Ukáže údaje uložené fotoaparátem: čas, clonu, expozici a model "
            "přístroje.", installer="", run="exif.exe"),
    program("Tisk fotografií", "1.1", "Tisk", "TiskFoto", "2,0 MB", "Shareware", "199 Kč", "30 dní",
            MODERN + " Mac", "Rozvrhne fotografie na papír podle formátu a ušetří fotopapír."),
]

SECTIONS["Vyzkousejte"] = [
    program("Planetárium", "0.8", "Astronomie", "Planetarium", "15,3 MB", "GNU GPL", "0", "neomezeně",
            ALL_WIN + " Linux Mac", "Noční obloha nad vaším městem v libovolném čase. Ukáže planety, "
            "souhvězdí i dráhy družic.", run="planetarium.exe"),
    program("Hudební kvíz", "1.2", "Hra", "Kviz", "7,7 MB", "Freeware", "0", "neomezeně", MODERN,
            "Poznáte píseň podle prvních tónů? Hra pro celou rodinu se stovkou ukázek."),
    program("Klávesové zkratky", "1.0", "Výuka", "Zkratky", "0,9 MB", "Freeware", "0", "neomezeně",
            ALL_WIN, "Naučí vás nejužitečnější klávesové zkratky Windows a kancelářských programů.",
            installer="", run="zkratky.exe"),
    program("Tapetář", "2.5", "Vzhled plochy", "Tapetar", "3,4 MB", "Shareware", "150 Kč", "30 dní",
            "98 ME 2000 XP", "Střídá tapety plochy podle času nebo dne v týdnu. Obsahuje 40 "
            "fotografií české přírody."),
    program("Morseovka", "1.1", "Výuka", "Morse", "0,2 MB", "Freeware", "0", "neomezeně",
            "3.1 95 98", "Výuka Morseovy abecedy poslechem i psaním.", shot=False),
    program("Počasí", "3.2", "Internet", "Pocasi", "1,3 MB", "Freeware", "0", "neomezeně", "2000 XP",
            "Předpověď počasí na pět dní pro stovky českých a slovenských měst přímo na ploše."),
]

DRIVERS = [
    ("Grafická karta Radix 9600", "Grafika", "Radix"), ("Zvuková karta Tónka 5.1", "Zvuk", "Tonka"),
    ("Tiskárna Laserka 1200", "Tiskárna", "Laserka"), ("Skener Plochý 2400", "Skener", "Skener"),
    ("Síťová karta Rychlík", "Síť", "Rychlik"), ("Modem Kecálek 56k", "Modem", "Kecalek"),
    ("Webkamera Očko", "Kamera", "Ocko"), ("Myš Hlodavec", "Vstupní zařízení", "Hlodavec"),
    ("Klávesnice Datlík", "Vstupní zařízení", "Datlik"), ("Čipová sada Most 4", "Základní deska", "Most4"),
    ("Bezdrátový adaptér Vlnka", "Síť", "Vlnka"), ("Vypalovačka DVD Žhavá", "Mechanika", "Zhava"),
    ("Gamepad Páka", "Hry", "Paka"), ("Televizní karta Anténka", "Video", "Antenka"),
    ("Čtečka karet Šuplík", "Paměťové karty", "Suplik"), ("Monitor Obrazovka 19", "Monitor", "Monitor19"),
]

SECTIONS["Ovladace"] = [
    program(name, "%d.%02d" % (2 + i % 5, (i * 13) % 100), "Ovladač: %s" % kind, folder,
            "%d,%d MB" % (1 + i % 9, i * 3 % 10), "Freeware", "0", "neomezeně",
            ["98 ME 2000 XP", "2000 XP", "XP", "95 98 ME", ALL_WIN + " Linux"][i % 5],
            "Ovladač zařízení %s. Před instalací odpojte zařízení a odinstalujte starší verzi "
            "ovladače." % name, shot=False)
    for i, (name, kind, folder) in enumerate(DRIVERS)
]

FOLDERS = {"Antiviry": "Software\\Antiviry", "Servis": "Software\\Servis", "Topware": "Software\\Topware",
           "TemaCD": "Software\\TemaCD", "Vyzkousejte": "Software\\Vyzkousejte", "Ovladace": "Software\\Ovladace"}

TEMPLATE = """Vantora 3/2007 - program z CD\r
==============================\r
\r
Název:     ~#1~\r
~?2~Verze:     ~#2~\r
~@~Typ:       ~#3~\r
Systém:    ~#4~\r
Velikost:  ~#5~\r
Licence:   ~#6~\r
Cena:      ~#7~\r
Doba:      ~#8~\r
WWW:       ~#9~\r
\r
Popis:\r
~#10~\r
"""

# One caption per picture of the gallery's set 1 (gallery.sh); the ninth has none, the fifth
# is taller than the caption panel.
CAPTIONS = [
    "<b>Jezero pod horami<b>\nPodvečer nad horským jezerem. Kopce se zrcadlí na klidné hladině.",
    "<b>Ráno v horách<b>\nRanní opar nad zelenými hřebeny.",
    "<b>Kouzelník<b>\nČaroděj u rýsovacího prkna.",
    "<b>Polární záře<b>\nZelená záře nad temným hřebenem severských hor.",
    "<b>Soumrak nad jezerem<b>\n" +
    "Fialový západ slunce nad jezerem. Slunce už zapadlo za obzor, ale obloha ještě dlouho hraje "
    "všemi odstíny fialové a růžové. Hladina jezera je úplně klidná a věrně opakuje každý mrak. "
    "Na břehu se pomalu rozsvěcují první světla chat a od vody táhne chlad. Takové večery "
    "bývají nejkrásnější na konci léta, kdy se vzduch po horkém dni pročistí.",
    "<b>Mlhavé kopce<b>\nKopce zahalené do mlhy.",
    "<b>Planeta s prstencem<b>\nVzdálená planeta s prstencem mezi hvězdami.",
    "<b>Podzimní pohoří<b>\nRezavě zbarvená pohoří na podzim.",
    "",
    "<b>Noc za úplňku<b>\nJezero v noci za svitu měsíce.",
]


SYSTEM_NAMES = ["Windows 3.1", "Windows 95", "Windows 98", "Windows ME", "Windows NT", "Windows 2000",
                "Windows XP", "Mac OS", "Linux"]


def readme(p):
    """The program's readme in its folder on the CD, CR LF line ends."""
    systems = [SYSTEM_NAMES[SYSTEMS.index(s)] for s in p["systems"].split()]
    lines = ["%s %s" % (p["name"], p["version"]) if p["version"] else p["name"], p["type"], "",
             p["description"], "", "Licence:   " + p["licence"]]
    if p["price"] != "0":
        lines.append("Cena:      " + p["price"])
    if p["licence"] in ("Shareware", "Demo"):
        lines.append("Zkušební doba: " + p["time"])
    lines += ["Systém:    " + (", ".join(systems) if systems else "nezáleží"), "Velikost:  " + p["size"]]
    if p["www"]:
        lines.append("WWW:       " + p["www"])
    lines.append("")
    if p["installer"]:
        lines.append("Instalaci spustíte souborem %s." % p["installer"])
    if p["program"]:
        lines.append(("Po instalaci program spustíte souborem %s." if p["installer"] else
                      "Program nevyžaduje instalaci, spustíte jej přímo souborem %s.") % p["program"])
    if not p["installer"] and not p["program"]:
        lines.append("Program se neinstaluje: soubory si zkopírujte na disk.")
    lines += ["", "Program z CD časopisu Vantora 3/2007."]
    return "\r\n".join(lines) + "\r\n"


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main(root, shots):
    lines = []
    for name, programs in SECTIONS.items():
        data = text(FOLDERS[name]) + b"".join(record(p) for p in programs) + struct.pack("<I", 0)
        write(os.path.join(root, "System", "Data", "SoftList", name + ".ini"), data)
        for p in programs:
            folder = "%s/%s" % (FOLDERS[name].replace("\\", "/"), p["folder"])
            write(os.path.join(root, folder, "ctime.txt"), readme(p).encode("cp1250"))
            if p["shot"]:
                lines.append("shot|%s|%s\n" % (p["shot"].replace("\\", "/"), p["name"]))
            lines.extend("exe|%s|%s\n" % (folder, f) for f in (p["installer"], p["program"]) if f)
    write(os.path.join(root, "System", "Data", "Print.tmp"), TEMPLATE.encode("cp1250"))
    captions = struct.pack("<I", len(CAPTIONS))
    for c in CAPTIONS:
        captions += struct.pack("<I", 0) if not c else text(c)
    write(os.path.join(root, "System", "Data", "Viewer", "Set_01.ini"), captions)
    with open(shots, "w", encoding="utf-8") as f:
        f.writelines(lines)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
