/*
 * Checks the reader of binary program lists and the template export built on it. Most tests put a
 * list together in memory from KvSoftEntry values, parse it and compare fields, record counts and
 * reported data errors; others read lists and a template from the demo CD. FromItem and Rebuild
 * turn a parsed list back into bytes, so one comparison covers every field. Field and template
 * results depend on the program chosen with Select, which therefore comes before them. Damage is
 * expected to cost only the records from the damaged place on, and to show as data errors, not as
 * a failed load.
 */
#include <gtest/gtest.h>
#include <string.h>
#include <string>
#include <vector>
#include "kvmemorystream.h"
#include "kvdemocd.h"
#include "kvsoftlistfile.h"
#include "kvtest.h"
#include "xsoftlist.h"

namespace {

// Each name serves twice: as the name of the list file and as the last part of the folder that the
// list must give.
const char* const kSectionFiles[] = {"Antiviry", "Servis", "Topware", "TemaCD", "Vyzkousejte", "Ovladace"};

// Only the fields that the tests vary are parameters. The rest are fixed or made from the name:
// "Alpha" gives the folder AlphaDir and the program Alpha.exe, so mixed-up records would show.
KvSoftEntry Entry(const std::string& name, const std::string& version, const std::string& systems,
                  const std::string& price)
{
    // The values are given by position, so their order must stay that of KvSoftEntry's members, as
    // in FromItem.
    return KvSoftEntry{name,
                       version,
                       "Utility",
                       1,
                       "note",
                       name + "Dir",
                       "1,5 MB",
                       "setup.exe",
                       name + ".exe",
                       systems,
                       "Freeware",
                       price,
                       "30 days",
                       "http://www.example.com/" + name,
                       "About " + name,
                       "SoftList\\Shots\\" + name};
}

KvSoftEntry FromItem(const XSoftList::sSoftItem& item)
{
    // The system flags are taken with an explicit length of 9, because they are bytes of 0 and 1
    // and a zero would otherwise end the string.
    return KvSoftEntry{item.m_name,        item.m_version,
                       item.m_type,        (char)item.m_flag,
                       item.m_text,        item.m_folder,
                       item.m_size,        item.m_installer,
                       item.m_program,     std::string((const char*)item.m_systems, 9),
                       item.m_licence,     item.m_price,
                       item.m_time,        item.m_www,
                       item.m_description, item.m_screenshot};
}

// Every program of the list as it was read, written back as a list file.
std::string Rebuild(XSoftList& list)
{
    std::vector<KvSoftEntry> entries;
    for (unsigned int i = 0; i < list.GetCount(); ++i)
        entries.push_back(FromItem(*list.GetItem(i)));
    // The result closes with the zero end mark even when the list came from a file without one.
    return KvSoftListFile(list.GetSection(0).m_folder, entries);
}

bool Parse(XSoftList& list, const std::string& bytes)
{
    // The stream ends with this call, while the tests go on reading the list. Parsing into a list
    // that already holds programs replaces them.
    KvMemoryStream stream(bytes);
    return list.Load(&stream);
}

std::string Expand(XSoftList& list, const std::string& templateText)
{
    KvMemoryStream input(templateText), output;
    // Expects the expansion to succeed; the test of a limited output calls ExpandTemplate itself.
    EXPECT_TRUE(list.ExpandTemplate(&input, &output));
    return output.Bytes();
}

TEST(XSoftList, GeneratedListsReadWholeAndNameFilesThatExist)
{
    for (const char* name : kSectionFiles)
    {
        SCOPED_TRACE(name);
        std::string bytes = KvReadDemoCdFile(std::string("System\\Data\\SoftList\\") + name + ".ini");
        ASSERT_FALSE(bytes.empty());
        // A new recorder for each file, so the data errors counted belong to this file alone.
        KvAssertRecorder recorder;
        XSoftList list;
        ASSERT_TRUE(Parse(list, bytes));
        EXPECT_EQ(0u, recorder.DataCheckCount());
        EXPECT_EQ(std::string("Software\\") + name, list.GetSection(0).m_folder);
        ASSERT_GE(list.GetCount(), 5u);
        // Every field of every record, written back, gives the file again.
        EXPECT_EQ(bytes, Rebuild(list));
        for (unsigned int i = 0; i < list.GetCount(); ++i)
        {
            const XSoftList::sSoftItem& item = *list.GetItem(i);
            SCOPED_TRACE(item.m_name);
            EXPECT_NE('\0', item.m_name[0]);
            std::string folder = std::string(list.GetSection(0).m_folder) + "\\" + item.m_folder + "\\";
            // The folder's readme starts with the program's name and version and names the files to run.
            std::string readme = KvReadDemoCdFile(folder + "ctime.txt");
            // The space stands only before a version that is present: "Alpha 1.0" but "Beta", each
            // with its line end.
            std::string heading = std::string(item.m_name) + (*item.m_version ? " " : "") + item.m_version + "\r\n";
            EXPECT_EQ(heading, readme.substr(0, heading.size()));
            // Either name may be empty, and then there is no file to look for.
            for (const char* file : {item.m_installer, item.m_program})
                if (*file)
                {
                    EXPECT_TRUE(KvDemoCdFileExists(folder + file)) << folder + file;
                    EXPECT_NE(std::string::npos, readme.find(std::string(" souborem ") + file + ".")) << readme;
                }
            if (*item.m_screenshot)
                EXPECT_TRUE(KvDemoCdFileExists(std::string("System\\Image\\") + item.m_screenshot + ".jpg"));
        }
    }
}

TEST(XSoftList, ExportFieldsOfTheSelectedProgram)
{
    XSoftList list;
    // The explicit length 9 keeps the zero bytes. Alpha has flags 2, 6 and 8 set, which read as
    // 98, XP and Linux; Beta has only flag 7, Mac OS.
    ASSERT_TRUE(
        Parse(list, KvSoftListFile("Soft\\Tools", {Entry("Alpha", "1.0", std::string("\0\0\1\0\0\0\1\0\1", 9), "0"),
                                                   Entry("Beta", "", std::string("\0\0\0\0\0\0\0\1\0", 9), "10")})));
    ASSERT_EQ(2u, list.GetCount());
    EXPECT_EQ(std::string(""), list.GetField(1));  // nothing selected yet
    EXPECT_FALSE(list.HasField(2));
    list.Select(0);
    // The index is the field number. Numbers 0 and 11 have no text, and a price of "0" is given as
    // "Zdarma".
    const char* expected[] = {"",
                              "Alpha",
                              "1.0",
                              "Utility",
                              "Win 98/XP/Linux",
                              "1,5 MB",
                              "Freeware",
                              "Zdarma",
                              "30 days",
                              "http://www.example.com/Alpha",
                              "About Alpha",
                              ""};
    for (int n = 0; n <= 11; ++n)
        EXPECT_EQ(std::string(expected[n]), list.GetField(n)) << "field " << n;
    EXPECT_EQ(std::string(""), list.GetField(-1));
    // HasField is true for 0 and 11 too, although their text is empty; for Beta below it is false
    // for the empty version.
    for (int n = 0; n <= 11; ++n)
        EXPECT_TRUE(list.HasField(n));
    list.Select(1);
    EXPECT_EQ(std::string("Mac OS"), list.GetField(4));
    EXPECT_EQ(std::string("10"), list.GetField(7));
    EXPECT_FALSE(list.HasField(2));
    EXPECT_TRUE(list.HasField(3));
    // There are two programs, so index 2 is past the end and clears the selection instead of
    // keeping program 1.
    list.Select(2);
    EXPECT_EQ(-1, list.GetSelected());
}

TEST(XSoftList, SystemsText)
{
    // Each digit is one flag, in the order of the names in the row with all nine set. "Win " is
    // written once before the first Windows name and left out when only Mac OS or Linux is set.
    struct Case
    {
        const char* flags;
        const char* text;
    } cases[] = {
        {"000000000", ""},
        {"001000101", "Win 98/XP/Linux"},
        {"000000010", "Mac OS"},
        {"000000001", "Linux"},
        {"100000000", "Win 3.1"},
        {"111111111", "Win 3.1/95/98/ME/NT/2000/XP/Mac OS/Linux"},
        {"010010100", "Win 95/NT/XP"},
    };
    for (const Case& c : cases)
    {
        std::string flags;
        // The set flags get differing values, such as 35 for index 2 and 137 for index 8, to show
        // that the value itself does not matter.
        for (const char* f = c.flags; *f; ++f)
            flags += (char)(*f == '1' ? (f - c.flags) * 17 + 1 : 0);  // any non-zero byte counts
        XSoftList list;
        ASSERT_TRUE(Parse(list, KvSoftListFile("S", {Entry("P", "1", flags, "0")})));
        list.Select(0);
        EXPECT_EQ(std::string(c.text), list.GetField(4)) << c.flags;
        // Whatever the file held, the item keeps exactly 0 or 1.
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(c.flags[i] == '1' ? 1 : 0, list.GetItem(0)->m_systems[i]);
    }
}

TEST(XSoftList, RecordSizeDecidesWhereTheNextRecordStarts)
{
    // The first record's size covers five bytes after its last field, so a reader that went on
    // from the end of the fields would take them for the next size. The zero size ends the list,
    // and the whole record after it must not be read.
    std::string file = KvListString("S") + KvSoftRecord(Entry("First", "1", "", "0"), std::string("\7\7\7\7\7", 5)) +
                       KvSoftRecord(Entry("Second", "2", "", "0")) + KvLe32(0) +
                       KvSoftRecord(Entry("AfterEnd", "3", "", "0"));
    KvAssertRecorder recorder;
    XSoftList list;
    ASSERT_TRUE(Parse(list, file));
    ASSERT_EQ(2u, list.GetCount());
    EXPECT_EQ(std::string("First"), list.GetItem(0)->m_name);
    EXPECT_EQ(std::string("Second"), list.GetItem(1)->m_name);
    EXPECT_EQ(1, list.GetItem(0)->m_flag);
    EXPECT_EQ(0u, recorder.DataCheckCount());
}

// What a damaged file keeps: the programs before the damage, each with all of its fields.
TEST(XSoftList, DamagedFilesKeepWhatWasReadable)
{
    // A record begins with a 4-byte size that counts itself. Taking substr(4) of a record removes
    // that size, so the cases can put a wrong one before fields that are intact.
    std::string a = KvSoftRecord(Entry("Alpha", "1.0", "", "0")), b = KvSoftRecord(Entry("Beta", "2.0", "", "5"));
    std::string head = KvListString("Soft");
    std::string good = head + a + b + KvLe32(0);
    struct Case
    {
        const char* what;
        std::string bytes;
        unsigned int count;
        bool damaged;
    } cases[] = {
        {"no end mark", head + a + b, 2, true},
        {"size past the end", head + a + KvLe32(0x7FFFFFF0) + b.substr(4) + KvLe32(0), 1, true},
        {"size of 0xFFFFFFFF", head + a + KvLe32(0xFFFFFFFF) + b.substr(4), 1, true},
        {"size below its size word", head + a + KvLe32(3) + b.substr(4), 1, true},
        {"size smaller than the fields", head + KvLe32(20) + a.substr(4) + b + KvLe32(0), 0, true},
        {"string past its record", head + a + KvLe32(8) + KvLe32(100) + std::string(4, 'x') + KvLe32(0), 1, true},
        {"string length past the end", head + a + KvLe32(40) + KvLe32(0xFFFFFFFE) + std::string(32, 'x'), 1, true},
        {"zero records", head + KvLe32(0), 0, false},
        {"folder only", head, 0, true},
        {"folder cut", head.substr(0, 6), 0, true},
        {"empty file", std::string(), 0, true},
    };
    // Load returns true for each of these, even the empty file; the damage shows only in the count
    // and the data errors. A bad first record gives 0 programs although a good one follows it,
    // because its size cannot be used to find the next.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Taken before the inner block, whose end destroys the list and the recorder; only then
        // can the leak check expect nothing.
        unsigned long long serial = XGetAllocationSerial();
        {
            KvAssertRecorder recorder;
            XSoftList list;
            ASSERT_TRUE(Parse(list, c.bytes));
            ASSERT_EQ(c.count, list.GetCount());
            if (c.count)
                EXPECT_EQ(head + (c.count == 2 ? a + b : a) + KvLe32(0), Rebuild(list));
            EXPECT_EQ(0u, recorder.AssertCount());
            EXPECT_EQ(c.damaged, recorder.DataCheckCount() != 0);
        }
        EXPECT_EQ("", KvLeaksSince(serial));
    }
    XSoftList list;
    KvAssertRecorder recorder;
    // Without a stream the load does fail, and the list stays usable: the folder is empty, Select
    // and GetField do no harm, and a later load works.
    EXPECT_FALSE(list.Load(0));
    EXPECT_EQ(0u, list.GetCount());
    EXPECT_EQ(std::string(""), list.GetSection(0).m_folder);
    list.Select(0);
    EXPECT_EQ(std::string(""), list.GetField(1));
    EXPECT_EQ(0u, recorder.AssertCount());
    ASSERT_TRUE(Parse(list, good));
    EXPECT_EQ(2u, list.GetCount());
}

TEST(XSoftList, StringsWithoutTheirZeroByteAreEndedInside)
{
    // The fields begin with the name: 4 bytes of length, five letters, then the zero byte at index
    // 9.
    std::string fields = KvSoftFields(Entry("Alpha", "1.0", "", "0"));
    // The name "Alpha" with its 0 byte replaced: the name ends one byte early.
    fields[4 + 5] = 'X';
    // The 4 added to the size is for the size word itself.
    std::string file = KvListString("Soft") + KvLe32((unsigned int)fields.size() + 4) + fields + KvLe32(0);
    std::string folder = KvLe32(4) + "Soft";  // the folder without its 0 byte, then nothing
    KvAssertRecorder recorder;
    XSoftList list;
    ASSERT_TRUE(Parse(list, file));
    ASSERT_EQ(1u, list.GetCount());
    EXPECT_EQ(std::string("Alpha"), list.GetItem(0)->m_name);
    EXPECT_EQ(std::string("1.0"), list.GetItem(0)->m_version);
    ASSERT_TRUE(Parse(list, folder));
    // The last byte of an unended string gives way to the zero. Here that is the "t" of "Soft",
    // while above it was the added "X" and the name stayed whole.
    EXPECT_EQ(std::string("Sof"), list.GetSection(0).m_folder);
    EXPECT_EQ(0u, list.GetCount());
    EXPECT_EQ(0u, recorder.AssertCount());
    EXPECT_EQ(3u, recorder.DataCheckCount());  // two strings ended, one missing end mark
}

// Cut at every byte: never more than the whole file gave, and the same texts.
TEST(XSoftList, GeneratedListCutAtEveryByte)
{
    std::string bytes = KvReadDemoCdFile("System\\Data\\SoftList\\Antiviry.ini");
    ASSERT_FALSE(bytes.empty());
    XSoftList whole;
    ASSERT_TRUE(Parse(whole, bytes));
    // Made after the whole file is parsed. The cuts may report data errors, so only assertions are
    // checked at the end.
    KvAssertRecorder recorder;
    unsigned int previous = 0;
    for (size_t cut = 0; cut < bytes.size(); ++cut)
    {
        XSoftList list;
        ASSERT_TRUE(Parse(list, bytes.substr(0, cut)));
        // A longer cut can only add programs, so the count must never fall from one cut to the
        // next.
        ASSERT_GE(list.GetCount(), previous) << cut;
        // Only the end mark is missing in the last four cuts.
        ASSERT_EQ(cut >= bytes.size() - 4, list.GetCount() == whole.GetCount()) << cut;
        previous = list.GetCount();
        // Comparing whole rebuilt records shows that a program is either kept with all its fields
        // or left out.
        for (unsigned int i = 0; i < list.GetCount(); ++i)
            ASSERT_EQ(KvSoftRecord(FromItem(*whole.GetItem(i))), KvSoftRecord(FromItem(*list.GetItem(i)))) << cut;
    }
    EXPECT_EQ(0u, recorder.AssertCount());
}

TEST(XSoftList, TemplateExpansion)
{
    XSoftList list;
    ASSERT_TRUE(Parse(list, KvSoftListFile("S", {Entry("Alpha", "1.0", std::string("\0\1", 2), "0"),
                                                 Entry("Beta", "", "", "12 EUR")})));
    // "~#n~" inserts field n, and "~?n~" keeps the text up to "~@~" only if the field is present.
    // In the first row Alpha gives "A", "v", "1.0", "B", and Beta, without a version, gives "AB".
    // A condition that is not closed lasts to the end of the text, a lone "~" is copied, and a
    // number cut off by the end is written without its "~#" or "~?".
    struct Case
    {
        const char* in;
        const char* withVersion;
        const char* withoutVersion;
    } cases[] = {
        {"A~?2~v~#2~~@~B", "Av1.0B", "AB"},
        {"plain text\r\n", "plain text\r\n", "plain text\r\n"},
        {"~#1~ costs ~#7~", "Alpha costs Zdarma", "Beta costs 12 EUR"},
        {"~x", "~x", "~x"},
        {"~@x", "~@x", "~@x"},
        {"end~", "end~", "end~"},
        {"end~@", "end~@", "end~@"},
        {"~~#1~", "~Alpha", "~Beta"},
        {"[~#0~][~#11~][~#-3~]", "[][][]", "[][][]"},
        {"~# 3x~", "Utility", "Utility"},
        {"cut ~#12", "cut 12", "cut 12"},
        {"cut ~?2", "cut 2", "cut 2"},
        {"~?2~skipped ~#1~ ~~@~after", "skipped Alpha ~after", "after"},
        {"~?2~no end", "no end", ""},
        {"~?2~x~@", "x~@", ""},
        {"~?1~kept~@~", "kept", "kept"},
        {"~?2~a~@~b~?2~c~@~d", "abcd", "bd"},
        {"~#4~", "Win 95", ""},
    };
    for (const Case& c : cases)
    {
        list.Select(0);
        EXPECT_EQ(std::string(c.withVersion), Expand(list, c.in)) << c.in;
        list.Select(1);
        EXPECT_EQ(std::string(c.withoutVersion), Expand(list, c.in)) << c.in;
    }
}

// A field number holds at most 31 bytes; the rest up to the "~" is read and dropped.
TEST(XSoftList, LongFieldNumbers)
{
    XSoftList list;
    ASSERT_TRUE(Parse(list, KvSoftListFile("S", {Entry("Alpha", "1.0", "", "0")})));
    list.Select(0);
    std::string zeros(30, '0');
    // 30 zeros and the 1 make 31 bytes, which just fit and mean field 1. With one more zero the 1
    // is the 32nd byte and is dropped, which leaves field 0 and no text.
    EXPECT_EQ("[Alpha]", Expand(list, "[~#" + zeros + "1~]"));
    EXPECT_EQ("[]", Expand(list, "[~#" + zeros + "01~]"));
    EXPECT_EQ("[]", Expand(list, "[~#" + std::string(5000, '9') + "~]"));
    // No "~" closes the number, so the bytes held come out as text: 31 zeros, without the digits
    // after them.
    EXPECT_EQ("[" + zeros + "0", Expand(list, "[~#" + zeros + "0123456789"));
}

TEST(XSoftList, GeneratedTemplateExportsAProgram)
{
    std::string templateText = KvReadDemoCdFile("System\\Data\\Print.tmp");
    ASSERT_FALSE(templateText.empty());
    XSoftList list;
    ASSERT_TRUE(Parse(list, KvSoftListFile("S", {Entry("Alpha", "1.0", std::string("\0\1", 2), "0"),
                                                 Entry("Beta", "", "", "12 EUR")})));
    // Beta has no version, so the whole "Verze" line must go together with its line end. An empty
    // system list leaves its label standing.
    list.Select(1);
    EXPECT_EQ("Vantora 3/2007 - program z CD\r\n"
              "==============================\r\n"
              "\r\n"
              "N\xe1zev:     Beta\r\n"
              "Typ:       Utility\r\n"
              "Syst\xe9m:    \r\n"
              "Velikost:  1,5 MB\r\n"
              "Licence:   Freeware\r\n"
              "Cena:      12 EUR\r\n"
              "Doba:      30 days\r\n"
              "WWW:       http://www.example.com/Beta\r\n"
              "\r\n"
              "Popis:\r\n"
              "About Beta\r\n",
              Expand(list, templateText));
    list.Select(0);
    std::string withVersion = Expand(list, templateText);
    // Searching from the line end before "Verze" to "Typ:" also proves that the optional line adds
    // no blank line.
    EXPECT_NE(std::string::npos, withVersion.find("\r\nVerze:     1.0\r\nTyp:"));
}

TEST(XSoftList, OutputThatTakesLessIsReported)
{
    XSoftList list;
    ASSERT_TRUE(Parse(list, KvSoftListFile("S", {Entry("Alpha", "1.0", "", "0")})));
    list.Select(0);
    // The text is twice as long as the output accepts, so writing already falls short before the
    // field is reached.
    KvMemoryStream input(std::string(2000, 'x') + "~#1~"), output;
    output.LimitWrites(1000);
    EXPECT_FALSE(list.ExpandTemplate(&input, &output));
    // What was accepted stays in the output, and nothing from the field follows it.
    EXPECT_EQ(std::string(1000, 'x'), output.Bytes());
}

}  // namespace
