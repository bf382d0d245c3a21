// The scene script reader with a builder that logs the elements: the grammar, the action
// table, the text files' folder, and every kind of damage reported once.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include "kvmemorystream.h"
#include "kvtest.h"
#include "xscenescriptreader.h"

namespace {

// Logs each element; files come from a map of paths; a text has as many links as "<h>" pairs.
class KvScriptBuilder : public XSceneScriptReader::XBuilder
{
public:
    // The path is logged even when there is no such file, so tests can see what was asked for. A
    // file that exists is given as a new stream on each call.
    XStream* OpenFile(const char* path) override
    {
        opened.Note("open", path);
        auto file = files.find(path);
        return file == files.end() ? 0 : XNEW(KvMemoryStream)(file->second);
    }
    void AddImage(int x, int y, const char* image) override { log.Note("IMAGE", x, y, image); }
    unsigned int BeginText(int x, int y, int width, const char* markup) override
    {
        log.Note("TEXT", x, y, width, markup);
        unsigned int tags = 0;
        // Each round cuts the text just behind the tag found, 3 being the tag's length. Four tags
        // make two links, and a single one left over is dropped by the division. The reader takes
        // the result as the number of actions that must follow the text.
        for (std::string text(markup); text.find("<h>") != std::string::npos; text.erase(0, text.find("<h>") + 3))
            ++tags;
        return tags / 2;
    }
    void AddLink(unsigned int link, DWORD command, const XPoint* mark) override
    {
        // A null mark means that the action had no mark before it.
        if (mark)
            log.Note("link", link, command, "mark", mark->x, mark->y);
        else
            log.Note("link", link, command);
    }
    void EndText() override { log.Note("end"); }
    void AddButton(int x, int y, const char* prefix, DWORD command) override
    {
        log.Note("BUTTON", x, y, prefix, command);
    }
    void AddSoft(int x, int y, const char* name) override { log.Note("SOFT", x, y, name); }
    void AddSolid(int x, int y, int width, int height, DWORD color) override
    {
        // Eight digits and the terminator fit. 4278190335 is logged as FF0000FF.
        char hex[16];
        snprintf(hex, sizeof(hex), "%08lX", (unsigned long)color);
        log.Note("SOLID", x, y, width, height, hex);
    }
    void ShowScriptError(const char* message) override { boxes.Note(message); }

    std::map<std::string, std::string> files;
    KvCallLog log;
    // Kept apart from the element log, so that opening files does not disturb the expected
    // elements.
    KvCallLog opened;
    KvCallLog boxes;
};

// What a read left behind, copied out because builder and recorder end with ReadScript.
struct KvRead
{
    // 1 when the script was read to its end, 0 when damage broke it off.
    int whole;
    std::string log;
    std::string boxes;
    size_t dataErrors;
};

KvRead ReadScript(const std::string& script, const char* scene = "Strana",
                  const std::map<std::string, std::string>& files = {})
{
    // Stands before the reader so that it is there to count the data errors of the whole read.
    KvAssertRecorder asserts;
    KvScriptBuilder builder;
    builder.files = files;
    builder.files["Data\\" + std::string(scene) + ".scn"] = script;
    XTArray<XSceneScriptReader::sCommand> commands;
    int whole = 0;
    {
        // The reader is given the command array by the caller, so its block ends before the array
        // is emptied.
        XSceneScriptReader reader(&builder, commands);
        whole = reader.Read(scene);
    }
    commands.RemoveAll();
    return {whole, builder.log.Take(), builder.boxes.Take(), asserts.DataCheckCount()};
}

}  // namespace

// Every element in its grammar, with comments and line breaks anywhere between tokens.
TEST(XSceneScriptReader, ReadsEveryElement)
{
    std::string script = "// a page\r\nSOLID 10, 20, 30, 40, 4278190335\r\n"
                         "IMAGE 1,2,\"Obr\\Foto\" /* block\r\n comment */ BUTTON 5, 6, \"Tlac\\Ok\", \"B\"\r\n"
                         "TEXT 7, 8, 200, \"<h>a<h> b <h>c<h>\", \"E http://a/\", mark 9, 10, \"M m@a\"\r\n"
                         "SOFT 0, 0, \"Software\"\r\nTEXT 1, 1, 50, \"bez odkazu\"\r\n";
    KvRead read = ReadScript(script);
    EXPECT_EQ(1, read.whole);
    // Commands are numbered from 1 through the whole script: "B" is 1, the E action 2, the M
    // action 3. Links count from 0 within their text, and the mark belongs to the action after it.
    // A text without links takes no action and ends at once.
    EXPECT_EQ("SOLID 10 20 30 40 FF0000FF; IMAGE 1 2 Obr\\Foto; BUTTON 5 6 Tlac\\Ok 1; "
              "TEXT 7 8 200 <h>a<h> b <h>c<h>; link 0 2; link 1 3 mark 9 10; end; SOFT 0 0 Software; "
              "TEXT 1 1 50 bez odkazu; end",
              read.log);
    EXPECT_EQ("", read.boxes);
    EXPECT_EQ(0u, read.dataErrors);
}

TEST(XSceneScriptReader, EmptyScriptBuildsNothing)
{
    KvRead read = ReadScript("");
    // An empty script is a whole one, not a damaged one.
    EXPECT_EQ(1, read.whole);
    EXPECT_EQ("", read.log);
    EXPECT_EQ(0u, read.dataErrors);
}

// Whatever breaks the script is reported once; what came before it stays built. Only a token
// that cannot begin an element shows the box.
TEST(XSceneScriptReader, DamageIsReportedOnce)
{
    const struct
    {
        const char* script;
        const char* log;
        const char* box;
    } cases[] = {
        {"SOLID 1,1,1,1,1 , \"x\"", "SOLID 1 1 1 1 00000001",
         "Chyba na \xF8\xE1"
         "dce 1. O\xE8"
         "ek\xE1v\xE1n token IDENTIFIER a m\xEDsto n\xEC"
         "j je , (44)"},
        {"IMAGE 1,1,\"a\"\r\n\r\n\"str\"", "IMAGE 1 1 a",
         "Chyba na \xF8\xE1"
         "dce 3. O\xE8"
         "ek\xE1v\xE1n token IDENTIFIER a m\xEDsto n\xEC"
         "j je   (260)"},
        {"7", "",
         "Chyba na \xF8\xE1"
         "dce 1. O\xE8"
         "ek\xE1v\xE1n token IDENTIFIER a m\xEDsto n\xEC"
         "j je   (259)"},
        {"TEXT 1,1,10,\"<h>a<h>\", \"B\", \"B\"", "TEXT 1 1 10 <h>a<h>; link 0 1; end",
         "Chyba na \xF8\xE1"
         "dce 1. O\xE8"
         "ek\xE1v\xE1n token IDENTIFIER a m\xEDsto n\xEC"
         "j je , (44)"},
        {"image 1,1,\"a\"", "", ""},
        {"IMAGE 1 1,\"a\"", "", ""},
        {"IMAGE 1,1,2", "", ""},
        {"IMAGE 1,1,", "", ""},
        {"SOLID 1,1,1,1", "", ""},
        {"SOLID 32768,1,1,1,1", "", ""},
        {"SOLID 1,1,4294967295,1,1", "", ""},
        {"TEXT 1,1,10,\"<h>a<h>\"", "TEXT 1 1 10 <h>a<h>; end", ""},
        {"TEXT 1,1,10,\"<h>a<h>\", 5", "TEXT 1 1 10 <h>a<h>; end", ""},
        {"TEXT 1,1,10,\"<h>a<h>\", mark 1, \"B\"", "TEXT 1 1 10 <h>a<h>; end", ""},
        {"TEXT 1,1,10, 5", "", ""},
        {"TEXT 1,1,10, # 5", "", ""},
        {"SOFT 1,1,\"a\" SOFT 1,1,\"b\"", "SOFT 1 1 a", ""},
        {"BUTTON 1,1,\"a\",\"B\" BUTTON 1,1,\"a\"", "BUTTON 1 1 a 1", ""},
    };
    // Keywords are case-sensitive, so "image" is refused, and a second SOFT is refused as well. A
    // fault inside an element's own values logs nothing of that element. Once BeginText was
    // called, EndText follows even if an action is missing or wrong, so a builder can rely on the
    // pair.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.script);
        KvRead read = ReadScript(c.script);
        EXPECT_EQ(0, read.whole);
        EXPECT_EQ(c.log, read.log);
        EXPECT_EQ(c.box, read.boxes);
        // The two ways of reporting exclude each other: a script that shows the box adds no data
        // error, and one without the box adds exactly one.
        EXPECT_EQ(c.box[0] ? 0u : 1u, read.dataErrors);
    }
}

// A script or text file that does not open: reported, no tokenizer gets a null stream; a
// missing or oversized text leaves out that text and its link actions, and the rest is read.
TEST(XSceneScriptReader, MissingFiles)
{
    KvAssertRecorder asserts;
    KvScriptBuilder builder;
    XTArray<XSceneScriptReader::sCommand> commands;
    {
        // Read directly here, since ReadScript puts a script file in place for each scene name.
        XSceneScriptReader reader(&builder, commands);
        EXPECT_EQ(0, reader.Read("Chybi"));
    }
    EXPECT_EQ("open Data\\Chybi.scn", builder.opened.Take());
    EXPECT_EQ(1u, asserts.DataCheckCount());

    // The file a.txt does not exist, and b.txt has exactly TEXT_FILE_SIZE bytes, which is already
    // too many. Only c.txt can be built.
    std::string script = "TEXT 1,1,10,#\"a.txt\", \"B\", mark 1,1, \"E x\" IMAGE 1,1,\"x\" "
                         "TEXT 2,2,10,#\"b.txt\", \"B\" TEXT 3,3,10,#\"c.txt\", \"R c\"";
    KvRead read = ReadScript(script, "Sekce\\Strana",
                             {{"Data\\Sekce\\b.txt", std::string(XSceneScriptReader::TEXT_FILE_SIZE, 'x')},
                              {"Data\\Sekce\\c.txt", std::string("<h>c<h>")}});
    EXPECT_EQ(1, read.whole);
    // The actions of the texts left out are still read and keep their numbers: 1 and 2 for a.txt,
    // 3 for b.txt. The link of c.txt therefore gets command 4.
    EXPECT_EQ("IMAGE 1 1 x; TEXT 3 3 10 <h>c<h>; link 0 4; end", read.log);
    EXPECT_EQ(2u, read.dataErrors);
}

TEST(XSceneScriptReader, TextFilesComeFromTheSceneFolder)
{
    const struct
    {
        const char* scene;
        const char* file;
        const char* path;
    } cases[] = {
        {"Sekce\\Strana", "a.txt", "Data\\Sekce\\a.txt"},
        {"Strana", "a.txt", "Data\\a.txt"},
        {"A\\B\\C", "d\\e.txt", "Data\\A\\B\\d\\e.txt"},
    };
    // The folder is the scene name up to its last backslash, and a name without one means Data
    // itself. Folders in the file name are kept.
    for (const auto& c : cases)
    {
        char path[XSceneScriptReader::PATH_SIZE];
        ASSERT_EQ(1, XSceneScriptReader::TextFilePath(c.scene, c.file, path, sizeof(path)));
        EXPECT_STREQ(c.path, path);
    }
    // "Data\abcdefgh.txt" needs 17 characters and the terminator; the path is refused, not cut
    // short.
    char small[12];
    EXPECT_EQ(0, XSceneScriptReader::TextFilePath("Strana", "abcdefgh.txt", small, sizeof(small)));
}

// The record of each action; refused actions do nothing (letter 0).
TEST(XSceneScriptReader, ActionTable)
{
    // The longest name accepted; the rows with one more character are refused.
    std::string name31(31, 'n');
    // 199 characters is the longest action accepted, and the last row goes one beyond.
    std::string long199 = "E " + std::string(197, 'w');
    // The digit is the character's distance from '0', so "=" gives 13, while ">" with 14 is
    // refused. For C it is the letter F or D itself. CF takes the name behind the last backslash
    // and leaves the text whole; CD cuts at the last "#", so "a#b#c" gives "a#b" and "c". Without
    // that separator both are refused. An action that needs a text needs the space before it, but
    // the text may be empty: "A8 " is accepted, "A8" is not.
    const struct
    {
        std::string action;
        int valid;
        int letter;
        int digit;
        std::string text;
        std::string name;
    } cases[] = {
        {"A8 Docs\\readme.txt", 1, 'A', 8, "Docs\\readme.txt", ""},
        {"A2 a.htm", 1, 'A', 2, "a.htm", ""},
        {"A= a.x", 1, 'A', 13, "a.x", ""},
        {"A1 a.x", 0, 0, 0, "", ""},
        {"A> a.x", 0, 0, 0, "", ""},
        {"A8", 0, 0, 0, "", ""},
        {"A8 ", 1, 'A', 8, "", ""},
        {"B", 1, 'B', 0, "", ""},
        {"S1 nic", 1, 'S', 1, "nic", ""},
        {"S1", 0, 0, 0, "", ""},
        {"CF Soft\\file.zip", 1, 'C', 'F', "Soft\\file.zip", "file.zip"},
        {"CD Soft\\Slozka#Nazev", 1, 'C', 'D', "Soft\\Slozka", "Nazev"},
        {"CD a#b#c", 1, 'C', 'D', "a#b", "c"},
        {"CF file.zip", 0, 0, 0, "", ""},
        {"CD Soft\\Slozka", 0, 0, 0, "", ""},
        {"CD #Nazev", 1, 'C', 'D', "", "Nazev"},
        {"CF a\\" + name31, 1, 'C', 'F', "a\\" + name31, name31},
        {"CF a\\" + name31 + "x", 0, 0, 0, "", ""},
        {"CD a#" + name31 + "x", 0, 0, 0, "", ""},
        {"C", 0, 0, 0, "", ""},
        {"D Soft", 1, 'D', 0, "Soft", ""},
        {"E http://a/", 1, 'E', 0, "http://a/", ""},
        {"T x", 1, 'T', 0, "x", ""},
        {"E", 0, 0, 0, "", ""},
        {"", 0, 0, 0, "", ""},
        {long199, 1, 'E', 0, long199.substr(2), ""},
        {long199 + "w", 0, 0, 0, "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.action);
        XSceneScriptReader::sCommand command;
        EXPECT_EQ(c.valid, XSceneScriptReader::ParseAction(c.action.c_str(), (unsigned int)c.action.size(), command));
        // Compared for refused actions too: letter 0 and empty strings must be set even then, as
        // the caller may keep the record. The digit is compared only for accepted ones.
        EXPECT_EQ(c.letter, command.m_letter);
        if (c.valid)
        {
            EXPECT_EQ(c.digit, command.m_digit);
        }
        EXPECT_EQ(c.text, command.m_text);
        EXPECT_EQ(c.name, command.m_name);
    }
    // Takes the digit of an A action; 13 is the highest that the table accepts.
    EXPECT_STREQ("TXT", XSceneScriptReader::GetDocumentType(8));
    EXPECT_STREQ("YYY", XSceneScriptReader::GetDocumentType(13));
}

// A refused action is reported, and the element is still built with a command that does nothing.
TEST(XSceneScriptReader, RefusedActionKeepsTheElement)
{
    KvRead read = ReadScript("BUTTON 1,1,\"a\",\"A1 x\" BUTTON 2,2,\"b\",\"B\"");
    EXPECT_EQ(1, read.whole);
    // The refused action still uses up number 1, so the second button gets 2.
    EXPECT_EQ("BUTTON 1 1 a 1; BUTTON 2 2 b 2", read.log);
    EXPECT_EQ(1u, read.dataErrors);
}
