// Page conversion: markup, link records, image sprites and hints, without a scene.
#include <gtest/gtest.h>
#include <string>
#include "kvdemocd.h"
#include "kvmemorystream.h"
#include "kvtest.h"
#include "xdibimage.h"
#include "xhypertextsc.h"
#include "ximagesprite.h"
#include "xpresentation.h"
#include "xrenderer.h"

namespace {

// Marks are 9 pixels wide; "Pic" is a 100 x 50 picture, any other picture is missing.
class KvPage : public XHypertextSC
{
public:
    // The page draws on a 100 x 50 picture of its own. The reference that comes with creating it
    // is held until the destructor gives it back.
    explicit KvPage(XPresentation* stage) : XHypertextSC(stage), m_picture(XNEW(XDibImage)())
    {
        XPixelFormat format;
        format.SetBpp(24);
        m_picture->Create(XSize(100, 50), format);
    }
    ~KvPage() { m_picture->Release(); }

    // The picture is lent, with no reference added here. Any name but exactly "Pic" gives 0, which
    // is how the tests make a missing picture. The name must not be null, since a string is built
    // from it.
    XImage* LoadPageImage(const char* name) override { return std::string(name) == "Pic" ? m_picture : 0; }
    // No image file is needed: the name is ignored, so title marks and link marks are equally
    // wide, and the expected markup has the same <e +15> for both.
    XSprite* CreateImageSprite(const char*) override
    {
        XSprite* sprite = XNEW(XSprite)(GetPresentation());
        XRenderer* renderer = XNEW(XMarkRenderer)();
        sprite->SetRenderer(renderer);
        // The reference from the creation is dropped once the sprite has the renderer; from here
        // on the sprite is what keeps it alive.
        renderer->Release();
        return sprite;
    }

    // Writes the link records as one line that can be compared with a table row, in record order
    // and parted by "; ". A dcopy link with path Bin\Dir and name Dir reads "260 [Bin\Dir] [Dir]".
    // A light text makes two records, "0 0; 0 2", one for its start and one for its end.
    std::string Records() const
    {
        std::string text;
        for (unsigned int i = 0; i < GetLinkCount(); ++i)
        {
            const sLinkInfo& link = GetLink(i);
            text += (text.empty() ? "" : "; ") + std::to_string(link.m_kind);
            if (link.m_kind == KIND_LIGHT)
                text += " " + std::to_string(link.m_value);
            if (link.m_kind == KIND_IMAGE)
                text += link.m_titleMark ? " title" : " link";
            // The list ends at the first null argument or at MAX_ARGUMENTS, and a record may have
            // no list at all. An empty argument is still printed: an exec link without param shows
            // "[]", which tells it apart from an argument that is absent.
            for (int a = 0; link.m_arguments && a < MAX_ARGUMENTS && link.m_arguments[a]; ++a)
                text += std::string(" [") + link.m_arguments[a] + "]";
        }
        return text;
    }
    // The buffer is not initialised, so the result also depends on GetLinkHint ending the text
    // when there is no hint. That case reads "-1 ", the kind followed by an empty text.
    std::string Hint(unsigned int index)
    {
        int kind = 0;
        char text[HINT_SIZE];
        GetLinkHint(kind, text, index);
        return std::to_string(kind) + " " + text;
    }
    unsigned int Children() const { return m_children.GetCount(); }
    XSprite* Child(unsigned int i) const { return m_children.GetAt(i); }

private:
    // Adds nothing to the base renderer but a size, which is all the conversion needs to leave
    // room for a mark.
    struct XMarkRenderer : XRenderer
    {
        XMarkRenderer() { m_size = XSize(9, 7); }
    };

    XDibImage* m_picture;
};

// One row of the conversion table: a page, the markup it must give, and its records in the form
// Records() writes.
struct sPageCase
{
    const char* page;
    const char* markup;
    const char* records;
    // Faults in the page's data, counted apart from asserts. A row may expect several of these,
    // while asserts must stay at zero for every row.
    unsigned int dataErrors;
};

// Google Test finds this by the type's namespace when it prints a parameter. Without it the struct
// would be shown as raw bytes, here mostly pointer values, and a failing row could not be
// recognised.
void PrintTo(const sPageCase& c, std::ostream* out)
{
    *out << "[" << c.page << "]";
}

// Some rules the rows pin down. A <c=...> is written only when the colour changes, so a second
// title has none. A colour above ffffff becomes ffffff. Each <h> pair belongs to one record, in
// order. An escaped \< gives the same <<> as the left bracket tag. Attribute names ignore case
// (URL works), but link types do not: "WWW" is refused. Literals are split after some hex escapes
// because a following letter such as e would be read as another hex digit.
const sPageCase kPages[] = {
    {"<title>A</title> <title>B</title><title noBeginSpace small>C</title>",
     "<s=12><b><c=#3d3d3d>A<b>\r\n<s=10><e l5>\r\n<s=12><b>B<b>\r\n<s=10><e l5><b>C<b>\r\n<s=10>", "", 0},
    {"<title mark>A</title><title mark>B</title>",
     "<h><e +15><h><s=12><b><c=#3d3d3d>A<b>\r\n<s=10><e l5><h><e +15><h>\r\n<s=12><b>B<b>\r\n<s=10><e l5>",
     "1 title; 1 title", 0},
    {"<text>x</text><text color=\"ff0000\">y</text><text color=\"ffff0000\">z</text><text>w</text>",
     "<c=#000000>x\r\n<c=#ff0000>y<c=#ffffff>z<c=#000000>w\r\n", "", 0},
    {"<text>a<bracket type=\"left\">b<bracket type=\"right\">c\\<d\\></text>", "<c=#000000>a<<>b<>>c<<>d<>>\r\n", "",
     0},
    {"<text>\xe8"
     "esk\xfd text\r\nnov\xfd \xf8\xe1"
     "dek</text>",
     "<c=#000000>\xe8"
     "esk\xfd text\r\nnov\xfd \xf8\xe1"
     "dek\r\n",
     "", 0},
    {"<link type=\"www\" URL=\"http://x.cz/\" mark>Web</link>", "<c=#ff0000><h><e +15><h><h>Web<h>",
     "1 link; 256 [http://x.cz/]", 0},
    {"<link type=\"email\" address=\"a@b.cz\">m</link><text light>l</text><link type=\"explore\" path=\"Bin\">e</link>",
     "<c=#ff0000><h>m<h><c=#000000><h><h>l<h><h>\r\n<c=#ff0000><h>e<h>", "257 [a@b.cz]; 0 0; 0 2; 262 [Bin]", 0},
    {"<b><i><newline><space size=\"5\"><space size=\"7\" line><space size=\"9\" absolute><space size=\"3\" line "
     "absolute>",
     "<b><i>\r\n<e +5><e l7><e 9><e l3>", "", 0},
    {"<link type=\"goto\" scene=\"softlist3\">a</link><link type=\"fcopy\" path=\"Bin\\\\a.zip\">b</link>"
     "<link type=\"dcopy\" path=\"Bin\\\\Dir\" name=\"Dir\">c</link><link type=\"pview\" set=\"2\">d</link>",
     "<c=#ff0000><h>a<h><h>b<h><h>c<h><h>d<h>", "258 [softlist3]; 259 [Bin\\a.zip]; 260 [Bin\\Dir] [Dir]; 261 [2]", 0},
    {"<link type=\"exec\" path=\"Bin\\\\setup.exe\" param=\"/s\">a</link><link type=\"exec\" "
     "path=\"Bin\\\\x.exe\">b</link>"
     "<link type=\"assoc\" path=\"Doc\\\\readme.txt\">c</link><link type=\"assoc_run\" "
     "path=\"Doc\\\\run.bat\">d</link>",
     "<c=#ff0000><h>a<h><h>b<h><h>c<h><h>d<h>",
     "263 [Bin\\setup.exe] [/s]; 263 [Bin\\x.exe] []; 264 [Doc\\readme.txt]; 265 [Doc\\run.bat]", 0},
    // A link without its type or a required attribute keeps its text without a hot area.
    {"<link>x</link><link type=\"www\">y</link><link type=\"nope\" url=\"a\">z</link>"
     "<link type=\"dcopy\" path=\"a\" mark>w</link><link type=\"WWW\" url=\"u\">v</link><link type url=\"u\">t</link>",
     "<c=#ff0000>xyzwvt", "", 6},
    {"<space><space line><bracket><image><image path><text>ok</text>", "<c=#000000>ok\r\n", "", 5},
    // The records made before a parse error stand.
    {"<link type=\"www\" url=\"a\">x</link><text>y", "<c=#ff0000><h>x<h><c=#000000>", "256 [a]", 1},
};

class XHypertextSCConvert : public ::testing::TestWithParam<sPageCase>
{
};

TEST_P(XHypertextSCConvert, MarkupAndRecords)
{
    // Declared before the page, so it outlives it; the page keeps working with this presentation
    // until its release.
    XPresentation stage;
    const sPageCase& c = GetParam();
    // Must exist before SetText, because it counts what the conversion reports while it runs.
    KvAssertRecorder checks;
    KvTraceCapture quiet;
    KvPage* page = XNEW(KvPage)(&stage);
    // A length of -1 means the text runs to its terminating zero; the cut-off test passes real
    // lengths instead.
    page->SetText(c.page, -1);
    EXPECT_EQ(c.markup, std::string(page->GetMarkup()));
    EXPECT_EQ(c.records, page->Records());
    // In the row of refused links each of the six links raises one data check, so the row expects
    // 6 and no records.
    EXPECT_EQ(c.dataErrors, checks.DataCheckCount());
    // Bad page data must never end in an assert. On failure the message names the file and line of
    // the first one.
    EXPECT_EQ(0u, checks.AssertCount()) << (checks.AssertCount() ? checks.Asserts()[0].file + ":" +
                                                                       std::to_string(checks.Asserts()[0].line)
                                                                 : "");
    page->Release();
}

// Test names end in the row's index, so a row inserted in the middle renumbers those after it; a
// new row at the end leaves the names alone.
INSTANTIATE_TEST_SUITE_P(Table, XHypertextSCConvert, ::testing::ValuesIn(kPages));

TEST(XHypertextSC, ImagesAreFittedAndMakeRoom)
{
    XPresentation stage;
    KvAssertRecorder checks;
    KvTraceCapture quiet;
    KvPage* page = XNEW(KvPage)(&stage);
    page->SetText("<image path=\"Pic\" x=\"10\" y=\"20\" width=\"50\" height=\"50\"><image path=\"Pic\">"
                  "<image path=\"Missing\" x=\"3\">",
                  -1);
    // Each image leaves room for its fitted height plus 10. The first is 100 x 50 in a 50 x 50
    // box, so it is halved to 50 x 25 and leaves 35; the second keeps its 50 and leaves 60; the
    // missing one has no height and leaves 10. The y of 20 does not count.
    EXPECT_EQ("<e l35><e l60><e l10>", std::string(page->GetMarkup()));
    ASSERT_EQ(3u, page->Children());
    // The rectangle is given as left, top, width and height. The smaller ratio decides the scale:
    // 50/100 against 50/50 gives one half for both sides.
    EXPECT_EQ(XRect(10, 20, 50, 25), page->Child(0)->GetRect());
    EXPECT_EQ(XRect(0, 0, 100, 50), page->Child(1)->GetRect());
    // A missing picture still gets its child at the requested x, with an empty size, so the
    // children keep the order of the image tags.
    EXPECT_EQ(XRect(3, 0, 0, 0), page->Child(2)->GetRect());
    // The casts are unchecked and rely on image tags making XImageSprite children.
    EXPECT_EQ(XSize(50, 25), static_cast<XImageSprite*>(page->Child(0))->GetBoxSize());
    EXPECT_FALSE(static_cast<XImageSprite*>(page->Child(2))->GetPicture()->IsVisible());
    // Places and sizes beyond the stage's coordinates are cut to them.
    page->Clear();
    // The y does not even fit in 32 bits, so the number has to be limited while it is read. No
    // height is given, and the picture's own 50 stays.
    page->SetText("<image path=\"Pic\" x=\"2147483647\" y=\"-99999999999\" width=\"2147483647\">", -1);
    EXPECT_EQ(XRect(0x7FFF, -0x7FFF, 0x7FFF, 50), page->Child(0)->GetRect());
    EXPECT_EQ(0u, checks.AssertCount()) << (checks.AssertCount() ? checks.Asserts()[0].file + ":" +
                                                                       std::to_string(checks.Asserts()[0].line)
                                                                 : "");
    page->Release();
}

// A scene name is a word with an optional number, which becomes the parameter: "softlist3" gives
// scene 8 with 3. Case does not matter, and a space before the number is accepted, as in "akce 7".
// Some words carry a fixed parameter: "Servis" is scene 8 with 2, and "temacd9" gives 4 whatever
// its digits say.
TEST(XHypertextSC, SceneNames)
{
    XPresentation stage;
    struct
    {
        const char* name;
        int found;
        // The parameter is unsigned, so the -2 of "novinky-2" is expected as 0xFFFFFFFE.
        DWORD id, param;
    } cases[] = {
        {"softlist", 1, 8, 0},
        {"softlist3", 1, 8, 3},
        {"Servis", 1, 8, 2},
        {"kominfo12", 1, 7, 12},
        {"UVOD", 1, 1, 0},
        {"akce 7", 1, 9, 7},
        {"temacd9", 1, 8, 4},
        {"novinky-2", 1, 2, (DWORD)-2},
        {"neznamy", 0, 0, 0},
        {"", 0, 0, 0},
        {"antiviryantiviryantiviryantiviry1", 0, 0, 0},
    };
    KvPage* page = XNEW(KvPage)(&stage);
    for (const auto& c : cases)
    {
        // A new recorder for each name, so that the count checked below belongs to this name
        // alone.
        KvAssertRecorder checks;
        DWORD id = 0, param = 0;
        EXPECT_EQ(c.found, page->ParseSceneName(c.name, id, param)) << c.name;
        EXPECT_EQ(c.id, id) << c.name;
        EXPECT_EQ(c.param, param) << c.name;
        // An unknown, empty or overlong name raises exactly one data check, and id and param are
        // still 0 afterwards.
        EXPECT_EQ(c.found ? 0u : 1u, checks.DataCheckCount()) << c.name;
    }
    page->Release();
}

TEST(XHypertextSC, HintsOfEveryLinkKind)
{
    XPresentation stage;
    KvAssertRecorder checks;
    KvTraceCapture quiet;
    KvPage* page = XNEW(KvPage)(&stage);
    // Fourteen links make records 0 to 13, in the order of the expected hints. The light text at
    // the end adds records 14 and 15, which are not links.
    page->SetText(
        "<link type=\"www\" url=\"u\">a</link><link type=\"email\" address=\"m\">a</link>"
        "<link type=\"goto\" scene=\"uvod\">a</link><link type=\"goto\" scene=\"softlist3\">a</link>"
        "<link type=\"goto\" scene=\"softlist\">a</link><link type=\"fcopy\" path=\"p\">a</link>"
        "<link type=\"dcopy\" path=\"p\" name=\"n\">a</link><link type=\"pview\" set=\"1\">a</link>"
        "<link type=\"explore\" path=\"p\">a</link><link type=\"exec\" path=\"p\">a</link>"
        "<link type=\"assoc\" path=\"Doc\\readme.txt\">a</link><link type=\"assoc\" path=\"Doc\\readme\">a</link>"
        "<link type=\"assoc\" path=\".profile\">a</link><link type=\"assoc_run\" path=\"x.bat\">a</link>"
        "<text light>x</text>",
        -1);
    const char* hints[] = {
        "1 Otev\xf8"
        "e odkaz v Internetov\xe9m prohl\xed\x9e"
        "e\xe8i\n\n",
        "2 Umo\x9en\xed odeslat e-mail\n\n",
        "3 P\xf8"
        "esune se na \xfavodn\xed obrazovku\n\n",
        "3 P\xf8"
        "esune se na obrazovku o topwaru\n\n",
        "3 P\xf8"
        "esune se na \n\n",
        "4 Zkop\xedruje se soubor z CD na harddisk\n\n",
        "5 Zkop\xedruje se adres\xe1\xf8 z CD na harddisk\n\n",
        "6 Otev\xf8"
        "e prohl\xed\x9e"
        "e\xe8ku obr\xe1zk\xf9\n\n",
        "7 Otev\xf8"
        "e adres\xe1\xf8 v exploreru\n\n",
        "8 Spust\xed EXE soubor\n\n",
        "9 Otev\xf8"
        "e dokument v programu asociovan\xe9m s p\xf8\xedponou TXT\n\n",
        "9 Otev\xf8"
        "e dokument v programu asociovan\xe9m s p\xf8\xedponou ????\n\n",
        "9 Otev\xf8"
        "e dokument v programu asociovan\xe9m s p\xf8\xedponou ????\n\n",
        "8 Spust\xed EXE soubor\n\n",
    };
    for (unsigned int i = 0; i < sizeof hints / sizeof *hints; ++i)
        EXPECT_EQ(hints[i], page->Hint(i)) << i;
    // A missing extension or an unnamed destination is no data error; nothing has been counted up
    // to here.
    EXPECT_EQ(0u, checks.DataCheckCount());
    // A light mark and an index past the records have no hint.
    EXPECT_EQ("-1 ", page->Hint(14));
    EXPECT_EQ("-1 ", page->Hint(99));
    // Each of the two refused indexes raised one check, including 14, which is a valid record but
    // a light mark.
    EXPECT_EQ(2u, checks.DataCheckCount());
    page->Release();
}

TEST(XHypertextSC, ExtensionsAreBoundedAndUpperCase)
{
    char extension[XHypertextSC::EXTENSION_SIZE];
    // The part after the last dot counts, so "a.b.html" gives html; the flag asks for upper case.
    XHypertextSC::GetExtension("a.b.html", extension, true);
    EXPECT_STREQ("HTML", extension);
    XHypertextSC::GetExtension("a.abcdefghijklmnopqrstuvwxyz", extension, false);
    // A long extension is cut, not refused: 15 of the 26 letters are kept, followed by the
    // terminating zero.
    EXPECT_STREQ("abcdefghijklmno", extension);
    XHypertextSC::GetExtension("noext", extension, true);
    EXPECT_STREQ("????", extension);
}

TEST(XHypertextSC, ClearForgetsEverythingAndANewTextConvertsAfresh)
{
    XPresentation stage;
    KvAssertRecorder checks;
    KvTraceCapture quiet;
    // Taken after the stage is built and before the page, so that only allocations made from here
    // on are reported as leaks.
    unsigned long long serial = XGetAllocationSerial();
    KvPage* page = XNEW(KvPage)(&stage);
    page->SetText("<title mark>T</title><image path=\"Pic\"><link type=\"www\" url=\"u\" mark>a</link>", -1);
    EXPECT_EQ(1u, page->Children());
    page->Clear();
    EXPECT_EQ(0u, page->Children());
    EXPECT_EQ(0u, page->GetLinkCount());
    EXPECT_EQ("", std::string(page->GetMarkup()));
    page->SetText("<title>T</title><link type=\"email\" address=\"m\">b</link>", -1);
    // Nothing of the first text may remain: the markup starts anew, and the only record is the
    // e-mail link's.
    EXPECT_EQ("<s=12><b><c=#3d3d3d>T<b>\r\n<s=10><e l5><c=#ff0000><h>b<h>", std::string(page->GetMarkup()));
    EXPECT_EQ("257 [m]", page->Records());
    page->Release();
    // Has to come after the release, or the living page itself would be listed. It also covers
    // what Clear and the second SetText replaced.
    EXPECT_EQ("", KvLeaksSince(serial));
    EXPECT_EQ(0u, checks.AssertCount()) << (checks.AssertCount() ? checks.Asserts()[0].file + ":" +
                                                                       std::to_string(checks.Asserts()[0].line)
                                                                 : "");
}

// A page of the generated demo CD, read from its stream.
TEST(XHypertextSC, AGeneratedPageConvertsToItsMarkupAndRecords)
{
    XPresentation stage;
    // Fails at once when the demo CD's file cannot be read, before an empty page could give a
    // misleading mismatch.
    std::string bytes = KvReadDemoCdFile("System\\Data\\Uvod\\Komunikace.def");
    ASSERT_FALSE(bytes.empty());
    KvAssertRecorder checks;
    KvTraceCapture quiet;
    KvPage* page = XNEW(KvPage)(&stage);
    KvMemoryStream* stream = XNEW(KvMemoryStream)(bytes);
    page->Load(stream);
    // The stream goes before the results are read, so the page may not depend on it once Load has
    // returned.
    stream->Release();
    EXPECT_EQ("<h><e +15><h><s=12><b><c=#3d3d3d>Komunikace<b>\r\n<s=10><e l5><c=#000000>Prohl\xed\x9e"
              "e\xe8"
              "e, po\x9atovn\xed programy a n\xe1stroje pro p\xf8ipojen\xed k Internetu.\nNa str\xe1nk\xe1"
              "ch \xe8"
              "asopisu najdete <b>n\xe1vody<b> ke v\x9a"
              "em program\xf9m.\r\n<c=#ff0000><h><e +15><h><h>"
              "www.vantora.example<h><e +20><h><e +15><h><h>Napi\x9ate n\xe1m<h>",
              std::string(page->GetMarkup()));
    // Five records for the five <h> pairs of the markup: the title's mark, then a mark and a text
    // for each of the two links. The <e +20> between the links is plain space and has no record.
    EXPECT_EQ("1 title; 1 link; 256 [http://www.vantora.example/]; 1 link; 257 [redakce@vantora.example]",
              page->Records());
    EXPECT_EQ(0u, checks.DataCheckCount());
    page->Release();
}

// Every cut-off of a page with every tag: the conversion ends, asserts nothing, leaks nothing.
TEST(XHypertextSC, EveryCutOffOfAPageConvertsSafely)
{
    XPresentation stage;
    const std::string page =
        "<title mark small>Nadpis</title>\r\n<text>Text <b>tu\\<n\\>\xfd<b> <i>a<i><newline>dal\xb9\xed</text>"
        "<text color=\"3366cc\" light>Barva</text><space size=\"12\" line><bracket type=\"left\">"
        "<link type=\"goto\" scene=\"softlist2\" mark>Servis</link><image path=\"Pic\" x=\"1\" y=\"2\" width=\"30\">"
        "<link type=\"exec\" path=\"Bin\\setup.exe\" param=\"/q \\\"a\\\"\">Instalace</link>";
    KvTraceCapture quiet;
    KvAssertRecorder checks;
    // Taken after the page string, the stage and the recorders exist, so their earlier allocations
    // are not counted as leaks.
    unsigned long long serial = XGetAllocationSerial();
    // The bound is inclusive: n runs from the empty text up to the whole page, so cuts fall inside
    // tags, quotes and escapes as well as between them.
    for (size_t n = 0; n <= page.size(); ++n)
    {
        KvPage* component = XNEW(KvPage)(&stage);
        // The rest of the page still lies behind the cut in memory; only the length tells the
        // conversion where to stop.
        component->SetText(page.data(), (int)n);
        component->Release();
    }
    // Data checks are not compared here, as a page cut in the middle is expected to be faulty;
    // asserts are not allowed at any length.
    EXPECT_EQ(0u, checks.AssertCount()) << (checks.AssertCount() ? checks.Asserts()[0].file + ":" +
                                                                       std::to_string(checks.Asserts()[0].line)
                                                                 : "");
    EXPECT_EQ("", KvLeaksSince(serial));
}

}  // namespace
