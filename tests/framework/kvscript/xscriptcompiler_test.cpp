/*
 * Checks how the compiler refuses faulty or oversized scripts and how it keeps names and
 * sub-compilers. Two table tests pass sources to KvCompileScript; a refused one must return
 * RESULT_ERROR and write no bytes, and no case may raise an assertion or leak. The last test also
 * drives an XScriptCompiler directly, calling Init before anything else.
 */
#include <gtest/gtest.h>
#include <string>
#include "kvscriptcompile.h"
#include "kvtest.h"
#include "xscriptcompiler.h"
#include "xscriptexception.h"
#include "xscriptsubcompiler.h"

namespace {

std::string Repeat(const std::string& text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

// An event of the scene "S" holding the statements.
std::string Statements(const std::string& statements)
{
    return "Begin Scene \"S\"\r\nBegin Event E()\r\n" + statements + "\r\nEnd\r\nEnd\r\n";
}

TEST(XScriptCompiler, ErrorsReturnAFailureAndTraceTheirLine)
{
    struct Case
    {
        const char* name;
        std::string source;
        int line;
    } cases[] = {
        {"no Begin", "Scene \"x\"\r\n", 1},
        {"unknown block", "\r\nBegin Picture \"x\"\r\nEnd\r\n", 2},
        {"scene without a name", "Begin Scene S\r\nEnd\r\n", 1},
        {"empty property", "Begin Scene \"S\"\r\n  x = \r\nEnd\r\n", 2},
        {"two operands", "Begin Scene \"S\"\r\n  x = a b\r\nEnd\r\n", 2},
        {"property without =", "Begin Scene \"S\"\r\n\r\n  x 5\r\nEnd\r\n", 3},
        {"source ends in the scene", "Begin Scene \"S\"\r\n  x = 1\r\n", 3},
        {"unclosed parenthesis", Statements("\r\na = (b + 1;"), 4},
        {"empty parentheses", Statements("a = ();"), 3},
        {"operator first", Statements("a = -1;"), 3},
        {"operator last", Statements("a = 1 +;"), 3},
        {"not", Statements("\r\n\r\na = !b;"), 5},
        {"missing semicolon", Statements("a = 1\r\n"), 5},
        {"assignment to a number", Statements("1 = 2;"), 3},
        {"assignment to a sum", Statements("a + b = 2;"), 3},
        {"argument list not closed", Statements("f(1;"), 3},
        {"argument beginning with a dot", Statements("f(.x);"), 3},
        {"index not closed", Statements("a[1 = 2;"), 3},
        {"dot without a name", Statements("a. = 2;"), 3},
        {"number before parenthesis", Statements("a = 2 (3);"), 3},
        {"behaviour in the scene body", "Begin Scene \"S\"\r\n\r\n  Begin Behaviour Drag\r\n  End\r\nEnd\r\n", 3},
        {"variables in an object", "Begin Scene \"S\"\r\n Begin Obj\r\n  Begin Var a End\r\n End\r\nEnd\r\n", 3},
        {"procedure in a behaviour",
         "Begin Scene \"S\"\r\nBegin Obj\r\nBegin Behaviour B\r\nBegin Proc P()\r\nEnd\r\nEnd\r\nEnd\r\nEnd\r\n", 4},
        {"object in a behaviour", "Begin Scene \"S\"\r\nBegin Obj\r\nBegin Behaviour B\r\nBegin Obj\r\n", 4},
        {"parameters without a comma", "Begin Scene \"S\"\r\n Begin Proc P(a b)\r\n End\r\nEnd\r\n", 2},
        {"event without parentheses", "Begin Scene \"S\"\r\n Begin Event E\r\n End\r\nEnd\r\n", 3},
        {"variable that is not a name", "Begin Scene \"S\"\r\n Begin Var a 5 End\r\nEnd\r\n", 2},
        {"item that is not a name", "Begin Scene \"S\"\r\n \"x\" = 1\r\nEnd\r\n", 2},
        {"LF-only line ends run properties together", "Begin Scene \"S\"\n x = 1\n y = 2\nEnd\n", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KvAssertRecorder recorder;
        unsigned long long serial = XGetAllocationSerial();
        KvCompiled compiled = KvCompileScript(c.source);
        EXPECT_EQ(XScriptCompiler::RESULT_ERROR, compiled.result);
        // The whole trace is compared, so a second message after the first error would fail too.
        EXPECT_EQ("Error at line " + std::to_string(c.line) + "\r\n", compiled.trace);
        EXPECT_EQ("", compiled.bytes) << "nothing is written";
        EXPECT_EQ(0u, recorder.AssertCount());
        EXPECT_EQ("", KvLeaksSince(serial));
    }
}

// Every limit of the compiled file and of the compiler's pools is refused, not overrun; just
// inside it the source compiles.
TEST(XScriptCompiler, LimitsAreRefused)
{
    // The number at the end keeps the names distinct, as equal names are stored once and would not
    // fill the table. names(100, 400) has few names but over 40,000 characters, so it is not the
    // count that refuses it.
    auto names = [](int count, size_t length) {
        std::string vars;
        for (int i = 0; i < count; ++i)
            vars += " n" + std::string(length, 'x') + std::to_string(i);
        return "Begin Scene \"S\"\r\nBegin Var" + vars + " End\r\nEnd\r\n";
    };
    // n operands make n ones and n - 1 pluses; with the target and the = that is 2n + 1 nodes, so
    // 63 gives 127 and 64 gives 129.
    auto sum = [](int operands) { return Statements("a = 1" + Repeat(" + 1", operands - 1) + ";"); };
    auto nested = [](int depth) {
        return "Begin Scene \"S\"\r\n" + Repeat("Begin O\r\n", depth) + Repeat("End\r\n", depth) + "End\r\n";
    };
    // One string of 1000 characters fits the operand pool, so it is the sum of 70 that gets
    // refused.
    auto properties = [](int count) {
        return "Begin Scene \"S\"\r\n" + Repeat("x = \"" + std::string(1000, 's') + "\"\r\n", count) + "End\r\n";
    };
    // The longest string that compiles makes 16 + 4 + 2027 + 1 = 2048 bytes; one more character
    // makes 2049 and is refused.
    struct Case
    {
        const char* name;
        std::string source;
        int result;
    } cases[] = {
        // 509 names and the scene's besides the empty one: 511.
        {"511 names", names(509, 0), 0},
        {"512 names", names(510, 0), XScriptCompiler::RESULT_ERROR},
        {"name bytes", names(100, 400), XScriptCompiler::RESULT_ERROR},
        // a, =, the ones and the pluses.
        {"127 nodes", sum(63), 0},
        {"129 nodes", sum(64), XScriptCompiler::RESULT_ERROR},
        // The target's reference (16 bytes) and the string (4 + text + NUL) share the pool.
        {"string filling the operand pool", Statements("a = \"" + std::string(2027, 's') + "\";"), 0},
        {"string past the operand pool", Statements("a = \"" + std::string(2028, 's') + "\";"),
         XScriptCompiler::RESULT_ERROR},
        {"section size", properties(70), XScriptCompiler::RESULT_ERROR},
        {"deep nesting", nested(100), XScriptCompiler::RESULT_ERROR},
        {"deep parentheses", Statements("a = " + Repeat("(", 300) + "1" + Repeat(")", 300) + ";"),
         XScriptCompiler::RESULT_ERROR},
        {"deep calls", Statements("a = " + Repeat("f(", 100) + "1" + Repeat(")", 100) + ";"),
         XScriptCompiler::RESULT_ERROR},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KvAssertRecorder recorder;
        unsigned long long serial = XGetAllocationSerial();
        KvCompiled compiled = KvCompileScript(c.source);
        EXPECT_EQ(c.result, compiled.result) << compiled.trace;
        // Output exists exactly when the compile succeeds, so a refused source leaves no partial
        // file.
        EXPECT_EQ(c.result == 0, !compiled.bytes.empty());
        EXPECT_EQ(0u, recorder.AssertCount());
        EXPECT_EQ("", KvLeaksSince(serial));
    }
}

TEST(XScriptCompiler, NamesAreKeptOnceAndSubCompilersFoundByName)
{
    KvCompiled compiled = KvCompileScript(Statements("a = a + b * a;"));
    ASSERT_EQ(0, compiled.result);
    // "", "S", "E", "a", "b": Begin and End are no names.
    EXPECT_EQ(std::string("\5\0\0\0", 4), compiled.bytes.substr(24, 4));

    XScriptCompiler compiler;
    EXPECT_EQ(0, compiler.Init());
    XScriptSubCompiler* found = 0;
    unsigned int value = 0;
    XScriptSubCompiler part;
    compiler.RegisterSubCompiler("Part", 7, &part, 0);
    // Init alone registers no Scene block, and an unknown name gives 0 instead of an exception.
    EXPECT_EQ(0, compiler.FindSubCompiler("Scene", &found, &value, 0));
    EXPECT_EQ(1, compiler.FindSubCompiler("Part", &found, &value, 0));
    EXPECT_EQ(&part, found);
    EXPECT_EQ(7u, value);
    bool thrown = false;
    try
    {
        // Part was registered with 0 as its last argument; the lookup with 0 succeeded, while the
        // same lookup with 1 throws.
        compiler.FindSubCompiler("Part", &found, &value, 1);
    }
    catch (XScriptException* exception)
    {
        // The exception is thrown as a pointer, so whoever catches it has to delete it.
        delete exception;
        thrown = true;
    }
    EXPECT_TRUE(thrown) << "a block that may not stand at the top level";
    // Numbering starts at 1, and the registration and lookups above have used up no index.
    EXPECT_EQ(1u, compiler.InternString("x"));
    EXPECT_EQ(2u, compiler.InternString("y"));
    EXPECT_EQ(1u, compiler.InternString("x"));
}

}  // namespace
