/*
 * Checks how XScriptExecuter loads a compiled script image, finds names and records in it, and
 * refuses damaged images with an XScriptException. The tests make images as byte strings, through
 * KvScriptFile or the script compiler, and pass them to TryLoad, which turns the outcome into a
 * word to compare. Damage is made by overwriting bytes of a good image at known offsets, so the
 * offset arithmetic here must follow the format the builders write. Exceptions are thrown as
 * pointers and the catcher deletes them; the leak checks by allocation serial depend on that.
 */
#include <gtest/gtest.h>
#include <string>
#include "kvbytes.h"
#include "kvmemorystream.h"
#include "kvscriptcompile.h"
#include "kvscriptfile.h"
#include "kvtest.h"
#include "xscriptexception.h"
#include "xscriptexecuter.h"

namespace {

// Header, the name entry, one name offset and the empty name: 40 bytes.
const std::string kSmallest = std::string("KVSCRIPT\0\0\1\0\1\0\0\0", 16) +
                              std::string("KVNAME  \1\0\0\0\x20\0\0\0", 16) + std::string("\x24\0\0\0\0\0\0\0", 8);

// Two records in the scene section, one in another section.
KvScriptFile SectionFixture()
{
    KvScriptFile file;
    file.Record("KVSCENE ", file.SceneRecord("Intro"));
    file.Record("KVOTHER ", file.NamedRecord("Menu"));
    file.Record("KVSCENE ", file.SceneRecord("Menu"));
    // Gives x the name number 3, after the empty name 0, Intro 1 and Menu 2, but no record.
    // Looking it up shows that a known name alone is not enough for Find.
    file.Name("x");
    return file;
}

// Load's result: "ok" or "refused" (an XScriptException, deleted here).
std::string TryLoad(XScriptExecuter& executer, XStream* stream)
{
    try
    {
        executer.Load(stream);
        return "ok";
    }
    catch (XScriptException* exception)
    {
        delete exception;
        return "refused";
    }
}

std::string TryLoad(XScriptExecuter& executer, const std::string& bytes)
{
    // The stream dies when this returns, yet callers go on reading the executer, so the tests
    // count on Load keeping the bytes itself.
    KvMemoryStream stream(bytes);
    return TryLoad(executer, &stream);
}

// Whether call threw an XScriptException (which is deleted).
template <class CALL>
bool Throws(CALL call)
{
    // An exception of another type is not caught here; it leaves the function instead of counting
    // as true.
    try
    {
        call();
    }
    catch (XScriptException* exception)
    {
        delete exception;
        return true;
    }
    return false;
}

// Overwrites value.size() bytes in its own copy, so the length stays the same while the range lies
// inside the string. As a std::string, value can carry NULs: KvLe32(0) replaces four bytes.
std::string Patch(std::string bytes, size_t offset, const std::string& value)
{
    bytes.replace(offset, value.size(), value);
    return bytes;
}

// The offsets inside the 40 bytes: the name entry at 16, the offset table at 0x20 = 32, and the
// name at 0x24 = 36, padded with NULs to the end.
TEST(XScriptExecuter, SmallestFileHasOnlyTheEmptyName)
{
    EXPECT_EQ(kSmallest, KvScriptFile().Bytes());
    XScriptExecuter executer;
    ASSERT_EQ("ok", TryLoad(executer, kSmallest));
    EXPECT_EQ(40u, executer.GetImageSize());
    EXPECT_STREQ("", executer.GetName(0));
    EXPECT_STREQ("", executer.GetName(1));
    EXPECT_STREQ("", executer.GetName(0xFFFFFFFF));
    // FindName answers 0 for the empty name, but also for a missing or null name, so 0 does not
    // prove a hit.
    EXPECT_EQ(0u, executer.FindName(""));
    EXPECT_EQ(0u, executer.FindName("Intro"));
    EXPECT_EQ(0u, executer.FindName(0));
    EXPECT_EQ(nullptr, executer.Find("KVSCENE", ""));
    EXPECT_EQ(0, executer.ReturnZero());
}

TEST(XScriptExecuter, FindsRecordsBySectionTagAndName)
{
    KvScriptFile file = SectionFixture();
    std::string bytes = file.Bytes();
    XScriptExecuter executer;
    ASSERT_EQ("ok", TryLoad(executer, bytes));
    // Find returns a pointer into this image, so subtracting its start gives an offset that can be
    // worked out from the layout.
    const unsigned char* image = executer.GetImage();
    EXPECT_STREQ("Intro", executer.GetName(1));
    EXPECT_STREQ("Menu", executer.GetName(2));
    EXPECT_STREQ("x", executer.GetName(3));
    EXPECT_STREQ("", executer.GetName(4));
    EXPECT_EQ(2u, executer.FindName("Menu"));
    EXPECT_EQ(0u, executer.FindName("menu"));

    // The file ends with two scene records of 48 bytes and one named record of 8, so the first
    // scene starts 104 bytes before the end. The scenes lie together although KVOTHER was added
    // between them.
    size_t scenes = bytes.size() - 48 - 48 - 8;
    struct Case
    {
        const char* section;
        const char* record;
        long long offset;  // -1: none
    } cases[] = {
        {"KVSCENE", "Intro", (long long)scenes},
        {"KVSCENE ", "Intro", (long long)scenes},
        {"KVSCENE", "Menu", (long long)scenes + 48},
        {"KVOTHER", "Menu", (long long)bytes.size() - 8},
        {"KVOTHER", "Intro", -1},
        {"KVSCENE", "intro", -1},
        {"KVSCENE", "x", -1},
        {"KVSCENE", "", -1},
        {"KVNAME", "", -1},
        {"", "Intro", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.section << "/" << c.record);
        // Section tags are padded with spaces, so KVSCENE with and without its trailing space is
        // the same section. A record name counts within its section: Menu is in both, Intro is not
        // in KVOTHER.
        const unsigned char* record = executer.Find(c.section, c.record);
        EXPECT_EQ(c.offset, record ? (long long)(record - image) : -1);
    }
}

TEST(XScriptExecuter, TagsLongerThanEightCharactersThrow)
{
    XScriptExecuter executer;
    ASSERT_EQ("ok", TryLoad(executer, SectionFixture().Bytes()));
    // Room for eight characters and the NUL. Shorter names are filled up with spaces, and a name
    // of exactly eight fits unchanged.
    char tag[9] = "--------";
    executer.MakeTag("abc", tag);
    EXPECT_STREQ("abc     ", tag);
    executer.MakeTag("KVSCENE!", tag);
    EXPECT_STREQ("KVSCENE!", tag);
    unsigned long long serial = XGetAllocationSerial();
    for (const char* name : {"KVSCENE  ", "ABCDEFGHI", (const char*)0})
    {
        SCOPED_TRACE(name ? name : "null");
        EXPECT_TRUE(Throws([&] { executer.MakeTag(name, tag); }));
        EXPECT_TRUE(Throws([&] { executer.Find(name, "Intro"); }));
    }
    EXPECT_EQ("", KvLeaksSince(serial));
}

// Some counts are chosen to wrap in 32 bits: 0x10000000 entries of 16 bytes and 0x40000000 name
// offsets of 4 bytes both come to 2^32, which is 0 there, so a check of the wrapped product would
// let them pass. Likewise a record size of 0xFFFFFFF8 would step 8 bytes back.
TEST(XScriptExecuter, DamagedFilesAreRefusedWithoutLeaks)
{
    std::string good = SectionFixture().Bytes();
    // The entries are KVNAME at 16, KVSCENE at 32 and KVOTHER at 48, each with its count at +8 and
    // its offset at +12. The name table follows at 64, so names + 4 holds the offset of name 1.
    const size_t names = 16 + 16 * 3;  // the name offset table
    // The KVOTHER record is 8 bytes, a size and a name number, and ends the file; a size of 9
    // therefore reaches one byte too far.
    const size_t scenes = good.size() - 48 - 48 - 8, other = good.size() - 8;
    struct Case
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"size 0", ""},
        {"magic", Patch(good, 0, "KVSCRIPX")},
        {"first tag", Patch(good, 16, "KVSCENE ")},
        {"no entries", Patch(good, 12, KvLe32(0))},
        {"entries past the end", Patch(good, 12, KvLe32(0x10000000))},
        {"name table past the end", Patch(good, 16 + 12, KvLe32((unsigned int)good.size() + 1))},
        {"name count past the end", Patch(good, 16 + 8, KvLe32(0x40000000))},
        {"name offset past the end", Patch(good, names + 4, KvLe32((unsigned int)good.size()))},
        {"name without its NUL", Patch(kSmallest, 36, "abcd")},
        {"section past the end", Patch(good, 32 + 12, KvLe32((unsigned int)good.size() + 1))},
        {"record count past the end", Patch(good, 48 + 8, KvLe32(2))},
        {"record size 0", Patch(good, scenes, KvLe32(0))},
        {"record size 4", Patch(good, scenes, KvLe32(4))},
        {"record size past the end", Patch(good, other, KvLe32(9))},
        {"record size wraps", Patch(good, scenes, KvLe32(0xFFFFFFF8))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KvAssertRecorder recorder;
        unsigned long long serial = XGetAllocationSerial();
        {
            // The inner block destroys the executer before the leak check.
            XScriptExecuter executer;
            EXPECT_EQ("refused", TryLoad(executer, c.bytes));
            EXPECT_EQ(nullptr, executer.GetImage());
            EXPECT_EQ(nullptr, executer.Find("KVSCENE", "Intro"));
            EXPECT_STREQ("", executer.GetName(1));
        }
        EXPECT_EQ("", KvLeaksSince(serial));
        EXPECT_EQ(0u, recorder.AssertCount());
    }
}

// Scene records are checked down to their nodes: a compiled scene with one field damaged.
TEST(XScriptExecuter, DamagedSceneRecordsAreRefused)
{
    KvCompiled compiled = KvCompileScript("Begin Scene \"S\"\r\n  Begin Obj 1\r\n    x = f(1, \"ab\")\r\n  End\r\n"
                                          "  Begin Event E(a)\r\n    b = 2;\r\n  End\r\n  Begin Var v End\r\nEnd\r\n");
    ASSERT_EQ(0, compiled.result);
    // The scene record: header 48, object 48..183 (its property at 108, the property's
    // expression at 129), event 183..240 (its statement at 199), variable 240..272.
    const size_t scene = compiled.bytes.size() - 272;
    const std::string& bytes = compiled.bytes;
    // These landmarks are checked first: if the compiled layout moved, the patches below would hit
    // other fields and could be refused for the wrong reason.
    EXPECT_EQ(KvLe32(272), bytes.substr(scene, 4));
    EXPECT_EQ(KvHex("04 10000000"), bytes.substr(scene + 133, 5)) << "the call";
    // The size 6 covers its own four bytes and the two characters but not the NUL, which stands at
    // 182.
    EXPECT_EQ(KvHex("02 06000000 616200"), bytes.substr(scene + 175, 8)) << "the string";
    EXPECT_EQ(KvHex("01"), bytes.substr(scene + 203, 1)) << "the statement";
    EXPECT_EQ(KvHex("03"), bytes.substr(scene + 218, 1)) << "the target";
    EXPECT_EQ(KvHex("05000000 00"), bytes.substr(scene + 235, 5)) << "the end record";
    XScriptExecuter executer;
    ASSERT_EQ("ok", TryLoad(executer, compiled.bytes));
    // Offsets count from the scene record. The argument count, for example, is at 129 + 4 + 1 + 16
    // + 4 = 154, inside the call node that begins at 133.
    struct Case
    {
        const char* name;
        size_t offset;
        std::string value;
    } cases[] = {
        {"object block offset", 32, KvLe32(49)},
        {"variable count", 28, KvLe32(2)},
        {"object name past the names", 48 + 4, KvLe32(100)},
        {"property count", 48 + 20, KvLe32(2)},
        {"child offset without children", 48 + 44, KvLe32(1)},
        {"type without names", 96 + 4, KvLe32(0)},
        {"property kind", 108 + 4, "\2"},
        {"unknown node kind", 129 + 4, "\x44"},
        {"string length", 176, KvLe32(0x100)},
        {"string without its NUL", 182, "c"},
        {"argument count", 129 + 4 + 1 + 16 + 4, KvLe32(3)},
        {"parameter count", 183 + 8, KvLe32(0x40000000)},
        {"statement kind", 199 + 4, "\2"},
        {"assignment to a number", 218, "\1"},
        {"end record", 235, KvLe32(6)},
        {"variable name past the names", 240 + 4, KvLe32(1000)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        unsigned long long serial = XGetAllocationSerial();
        // One executer serves all cases, after a good load and then after refused ones, so a
        // refusal must leave it fit for another Load.
        EXPECT_EQ("refused", TryLoad(executer, Patch(compiled.bytes, scene + c.offset, c.value)));
        EXPECT_EQ("", KvLeaksSince(serial));
    }
}

TEST(XScriptExecuter, EveryCutOfAValidFileAndEveryShortReadIsRefused)
{
    std::string good = SectionFixture().Bytes();
    unsigned long long serial = XGetAllocationSerial();
    {
        XScriptExecuter executer;
        for (size_t length = 0; length < good.size(); ++length)
        {
            SCOPED_TRACE(length);
            EXPECT_EQ("refused", TryLoad(executer, good.substr(0, length)));
            // The stream claims the whole file but holds only a part of it.
            KvMemoryStream shortStream(good.substr(0, length));
            shortStream.ClaimSize((unsigned int)good.size());
            // The claimed size is right for the full file, so here it is the short read that has
            // to be noticed.
            EXPECT_EQ("refused", TryLoad(executer, &shortStream));
        }
        EXPECT_EQ("refused", TryLoad(executer, (XStream*)0));
        EXPECT_EQ("ok", TryLoad(executer, good));
        EXPECT_EQ("ok", TryLoad(executer, kSmallest)) << "a second Load replaces the first";
        EXPECT_EQ(40u, executer.GetImageSize());
        EXPECT_EQ(nullptr, executer.Find("KVSCENE", "Intro"));
    }
    EXPECT_EQ("", KvLeaksSince(serial));
}

}  // namespace
