/*
 * Compiles small scene scripts and compares the result with records written by hand as hex.
 * GoldenCases feeds two tests: one rebuilds the expected file with KvScriptFile and compares the
 * bytes, the other loads the compiled bytes into an XScriptExecuter and looks up the same names
 * and scenes. The remaining tests read single words of a loaded scene. A change to the record
 * layout therefore has to be followed both in the hex strings and in the fixed offsets of those
 * last tests.
 */
#include <gtest/gtest.h>
#include <stdio.h>
#include <string>
#include <vector>
#include "kvbytes.h"
#include "kvmemorystream.h"
#include "kvscriptcompile.h"
#include "kvscriptfile.h"
#include "kvtest.h"
#include "kvwords.h"
#include "xscriptexception.h"
#include "xscriptexecuter.h"

namespace {

// A reference node of one name (below 256) without indexes: kind 3, {16, 1 part, name, 0 indexes}.
std::string Ref(int name)
{
    // Holds two digits and the terminator, so a larger name would be cut short. The size of 16
    // counts four words, its own included, but not the kind byte, so the whole node takes 17
    // bytes.
    char hex[3];
    snprintf(hex, sizeof(hex), "%02X", name);
    return std::string(" 03 10000000 01000000 ") + hex + "000000 00000000 ";
}

// Kind 1, then a double with its low byte first: 1.0 is 3FF0000000000000, so the string ends in
// F03F.
const char kOne[] = "01 000000000000F03F";
const char kTwo[] = "01 0000000000000040";

struct GoldenCase
{
    const char* name;
    std::string source;
    std::vector<std::string> names;    // after the empty name, in order of first use
    std::vector<std::string> records;  // the scene records, hex written from the record layouts
};

// A scene starts with twelve little-endian words: size, name, a zero, the counts of properties,
// objects, procedures, events and variables, then the offsets of the last four groups. Properties
// need no offset, as they begin at 48 (30000000), right after the header. An empty group gets the
// offset where the next one starts, so a bare scene repeats 30000000. In the panel, 64 bytes of
// header and class name plus a 44-byte property put the child at 108, and its 60 bytes put the
// behaviour at 168.
std::vector<GoldenCase> GoldenCases()
{
    // Sizes include their own word. In the precedence case the expression takes 4 + 2 + 17 + 1 + 9
    // + 17 + 17 = 67 bytes (43000000), the statement 4 + 1 + 67 = 72 (48000000) and the event 12 +
    // 72 + 5 = 89 (59000000). Operators stand before their operands, and an assignment puts its
    // value before its target: 45 is =, 40 is +, 41 is - and 42 is *. So a - b - c becomes 41 41 a
    // b c, grouped from the left. The size of a string leaves out its NUL: "abc" has 7.
    return {
        {"empty source", "", {}, {}},
        {"scene",
         "Begin Scene \"S\"\r\nEnd\r\n",
         {"S"},
         {"30000000 01000000 00000000 00000000 00000000 00000000 00000000 00000000 "
          "30000000 30000000 30000000 30000000"}},
        {"precedence",
         "Begin Scene \"S\"\r\n  Begin Event E()\r\n    a = b + 2 * c;\r\n  End\r\nEnd\r\n",
         {"S", "E", "a", "b", "c"},
         {"89000000 01000000 00000000 00000000 00000000 00000000 01000000 00000000 "
          "30000000 30000000 30000000 89000000"
          // event E: no parameters, one statement, the end record
          "59000000 02000000 00000000 "
          "48000000 01 43000000 45 40" +
          Ref(4) + "42" + kTwo + Ref(5) + Ref(3) + "0500000000"}},
        {"grouping and parentheses",
         "Begin Scene \"S\"\r\nBegin Event E()\r\nx = a - b - c;\r\ny = a * (b + c);\r\nEnd\r\nEnd\r\n",
         {"S", "E", "x", "a", "b", "c", "y"},
         {"E1000000 01000000 00000000 00000000 00000000 00000000 01000000 00000000 "
          "30000000 30000000 30000000 E1000000"
          "B1000000 02000000 00000000 "
          "50000000 01 4B000000 45 41 41" +
          Ref(4) + Ref(5) + Ref(6) + Ref(3) + "50000000 01 4B000000 45 42" + Ref(4) + "40" + Ref(5) + Ref(6) + Ref(7) +
          "0500000000"}},
        {"calls and references",
         "Begin Scene \"S\"\r\nBegin Event E()\r\n f(1, x[i + 1].y);\r\n o.m();\r\nEnd\r\nEnd\r\n",
         {"S", "E", "f", "x", "i", "y", "o", "m"},
         {"D6000000 01000000 00000000 00000000 00000000 00000000 01000000 00000000 "
          "30000000 30000000 30000000 D6000000"
          "A6000000 02000000 00000000 "
          // f(1, x[i + 1].y): call of f with an argument list of two expressions
          "6B000000 01 66000000 04 10000000 01000000 03000000 00000000 "
          "51000000 02000000 0D000000" +
          std::string(kOne) + "3C000000 03 37000000 02000000 04000000 01000000 1F000000 40" + Ref(5) + kOne +
          "06000000 00000000"
          // o.m(): a call of two parts without arguments
          "2A000000 01 25000000 04 18000000 02000000 07000000 00000000 08000000 00000000 08000000 00000000"
          "0500000000"}},
        {"procedure",
         "Begin Scene \"S\"\r\n  Begin Proc P(a, b)\r\n    s = \"abc\";\r\n  End\r\nEnd\r\n",
         {"S", "P", "a", "b", "s"},
         {"6D000000 01000000 00000000 00000000 00000000 01000000 00000000 00000000 "
          "30000000 30000000 6D000000 6D000000"
          "3D000000 02000000 02000000 03000000 04000000 "
          "24000000 01 1F000000 45 02 07000000 61626300" +
          Ref(5) + "0500000000"}},
        {"variables and an object",
         "Begin Scene \"S\"\r\n  Begin Var a b End\r\n  Begin Sprite 5\r\n  End\r\nEnd\r\n",
         {"S", "a", "b", "Sprite"},
         {"AC000000 01000000 00000000 00000000 01000000 00000000 00000000 02000000 "
          "30000000 6C000000 6C000000 6C000000"
          "3C000000 00000000 00000000 05000000 05000000 00000000 00000000 00000000 "
          "00000000 00000000 00000000 00000000 0C000000 01000000 04000000"
          "20000000 02000000" +
          std::string(48, '0') + "20000000 03000000" + std::string(48, '0')}},
        {"object with property, behaviour, event and child",
         "Begin Scene \"S\"\r\n  Begin Ui.Panel 2, 9 \"P\"\r\n    x = 1 + 2\r\n"
         "Begin Behaviour Drag \"D\"\r\n      Begin Event Go()\r\n      End\r\n    End\r\n"
         "    Begin Image 3,\r\n    End\r\n  End\r\nEnd\r\n",
         {"S", "Ui", "Panel", "P", "x", "Drag", "D", "Go", "Image"},
         {"25010000 01000000 00000000 00000000 01000000 00000000 00000000 00000000 "
          "30000000 25010000 25010000 25010000"
          // the panel: frames 2 to 9, one property, one behaviour at 168, one child at 108
          "F5000000 04000000 00000000 02000000 09000000 01000000 00000000 00000000 "
          "01000000 A8000000 01000000 6C000000 10000000 02000000 02000000 03000000"
          "2C000000 00 10000000 01000000 05000000 00000000 17000000 40" +
          std::string(kOne) + kTwo +
          // the child: frames 3 to no end
          "3C000000 00000000 00000000 03000000 FFFFFFFF 00000000 00000000 00000000 "
          "00000000 00000000 00000000 00000000 0C000000 01000000 09000000"
          // the behaviour with its event
          "4D000000 07000000 00000000 00000000 00000000 00000000 01000000 3C000000 "
          "00000000 00000000 00000000 00000000 0C000000 01000000 06000000"
          "11000000 08000000 00000000 0500000000"}},
        {"inline object",
         "Begin Scene \"S\"\r\n  pic = @Image 4 \"Logo\"\r\n    w = 10\r\n  End\r\nEnd\r\n",
         {"S", "pic", "Image", "Logo", "w"},
         {"A3000000 01000000 00000000 01000000 00000000 00000000 00000000 00000000 "
          "A3000000 A3000000 A3000000 A3000000"
          "73000000 01 10000000 01000000 02000000 00000000 "
          "5E000000 04000000 00000000 04000000 04000000 01000000 00000000 00000000 "
          "00000000 00000000 00000000 00000000 0C000000 01000000 03000000"
          "22000000 00 10000000 01000000 05000000 00000000 0D000000 01 0000000000002440"}},
        {"two scenes",
         "Begin Scene \"A\"\r\n  Begin Var v End\r\nEnd\r\nBegin Scene \"B\"\r\nEnd\r\n",
         {"A", "v", "B"},
         {"50000000 01000000 00000000 00000000 00000000 00000000 00000000 01000000 "
          "30000000 30000000 30000000 30000000"
          "20000000 02000000" +
              std::string(48, '0'),
          "30000000 03000000 00000000 00000000 00000000 00000000 00000000 00000000 "
          "30000000 30000000 30000000 30000000"}},
        // A property ends at its line's end, also after a line comment.
        {"property before a line comment",
         "Begin Scene \"S\"\r\n  x = 1 // note\r\ny = 2\r\nEnd\r\n",
         {"S", "x", "y"},
         {"74000000 01000000 00000000 02000000 00000000 00000000 00000000 00000000 "
          "74000000 74000000 74000000 74000000"
          "22000000 00 10000000 01000000 02000000 00000000 0D000000" +
          std::string(kOne) + "22000000 00 10000000 01000000 03000000 00000000 0D000000" + kTwo}},
    };
}

TEST(XSceneCompiler, WritesTheRecordLayoutsByteForByte)
{
    for (const GoldenCase& c : GoldenCases())
    {
        SCOPED_TRACE(c.name);
        KvScriptFile expected;
        // Records refer to names by index, so the names must be added in the order the compiler
        // first meets them.
        for (const std::string& name : c.names)
            expected.Name(name);
        for (const std::string& record : c.records)
            expected.Record("KVSCENE ", KvHex(record));
        // Taken before compiling, so that the leak check covers this case's allocations. That
        // check stands ahead of the ASSERT, which would leave the test.
        unsigned long long serial = XGetAllocationSerial();
        KvCompiled compiled = KvCompileScript(c.source);
        EXPECT_EQ("", KvLeaksSince(serial));
        ASSERT_EQ(0, compiled.result) << compiled.trace;
        EXPECT_EQ(testing::PrintToString(expected.Bytes()), testing::PrintToString(compiled.bytes));
    }
}

TEST(XSceneCompiler, CompiledScenesLoadAndAreFoundByName)
{
    for (const GoldenCase& c : GoldenCases())
    {
        SCOPED_TRACE(c.name);
        KvCompiled compiled = KvCompileScript(c.source);
        ASSERT_EQ(0, compiled.result);
        KvMemoryStream stream(compiled.bytes);
        XScriptExecuter executer;
        ASSERT_NO_THROW(executer.Load(&stream));
        // Index 0 is the empty name, so the first listed name is expected at 1.
        for (size_t index = 0; index < c.names.size(); ++index)
            EXPECT_EQ(index + 1, executer.FindName(c.names[index].c_str()));
        for (const std::string& hex : c.records)
        {
            std::string record = KvHex(hex);
            // The word at byte 4 of a record is the index of its name, and the executer's own
            // table turns it into the search key. With two scenes these are indexes 1 and 3, "A"
            // and "B".
            const char* name = executer.GetName(XGetWord32((const unsigned char*)record.data() + 4));
            const unsigned char* scene = executer.Find("KVSCENE", name);
            ASSERT_NE(nullptr, scene) << name;
            EXPECT_EQ(record, std::string((const char*)scene, record.size()));
        }
    }
}

// Frame numbers pass through their unsigned 32-bit value into the signed words.
TEST(XSceneCompiler, FrameNumbersKeepTheirBits)
{
    // 4278190335 is 0xFF0000FF and 4294967295 is 0xFFFFFFFF. Both exceed the signed 32-bit
    // maximum, so a conversion that clamped them would lose bits. The second equals the value
    // written for an open end, as after "Image 3,".
    KvCompiled compiled = KvCompileScript("Begin Scene \"S\"\r\nBegin O 4278190335, 4294967295\r\nEnd\r\nEnd\r\n");
    ASSERT_EQ(0, compiled.result);
    KvMemoryStream stream(compiled.bytes);
    XScriptExecuter executer;
    executer.Load(&stream);
    const unsigned char* scene = executer.Find("KVSCENE", "S");
    ASSERT_NE(nullptr, scene);
    // The scene has no properties, so its object starts right after the 48-byte header; the first
    // and last frames are at bytes 12 and 16 of the object.
    EXPECT_EQ(0xFF0000FFu, XGetWord32(scene + 48 + 12));
    EXPECT_EQ(0xFFFFFFFFu, XGetWord32(scene + 48 + 16));
}

// Variable records are 32 bytes and say so: stepping by their sizes ends at the record's end.
TEST(XSceneCompiler, VariableBlockStepsByRecordSizesToItsEnd)
{
    KvCompiled compiled =
        KvCompileScript("Begin Scene \"S\"\r\nBegin Var a b c End\r\nBegin Proc P()\r\nEnd\r\nEnd\r\n");
    ASSERT_EQ(0, compiled.result);
    KvMemoryStream stream(compiled.bytes);
    XScriptExecuter executer;
    executer.Load(&stream);
    const unsigned char* scene = executer.Find("KVSCENE", "S");
    ASSERT_NE(nullptr, scene);
    // Variables come last in the record although the source declares them before the procedure.
    // The procedure takes 12 + 5 = 17 bytes, so the block starts at 48 + 17 = 65, and three steps
    // of 32 lead over 97 and 129 to 161, the size of the scene.
    unsigned int size = XGetWord32(scene), count = XGetWord32(scene + 28), position = XGetWord32(scene + 44);
    EXPECT_EQ(3u, count);
    for (unsigned int i = 0; i < count; ++i)
        position += XGetWord32(scene + position);
    EXPECT_EQ(size, position);
}

}  // namespace
