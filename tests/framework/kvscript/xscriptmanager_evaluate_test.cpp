/*
 * Runs script statements and hand-made expression nodes through XScriptManager and compares what
 * comes out. For the table tests, script text is compiled, loaded and run by RunStatements, which
 * reaches the context through its callback and the fake interface for object members. Both write
 * to one log, and a thrown exception is noted there too, so the order of effects and failures
 * shows in a single text. Other tests give raw nodes straight to Evaluate, or check native types
 * and the lookup across several loaded files.
 */
#include <gtest/gtest.h>
#include <string>
#include "kvbytes.h"
#include "kvmemorystream.h"
#include "kvscriptcompile.h"
#include "kvscriptcontext.h"
#include "kvtest.h"
#include "kvwords.h"
#include "xextobjexception.h"
#include "xscriptexception.h"

namespace {

// A compiled scene whose event E holds the statements, loaded into a manager with the named
// object o of a fake interface.
class Evaluating
{
public:
    explicit Evaluating(const std::string& statements)
        : compiled(KvCompileScript("Begin Scene \"S\"\r\nBegin Event E()\r\n" + statements + "\r\nEnd\r\nEnd\r\n")),
          access(&context.log),
          context(&manager)
    {
        KvMemoryStream stream(compiled.bytes);
        manager.Load(&stream);
        manager.RegisterObject("o", &access);
        context.numbers["a"] = 5;
        context.numbers["b"] = 7;
        const unsigned char* scene = manager.FindExecuter("KVSCENE", "S", 0);
        // The word at offset 40 of the scene record is the distance from the record's start to its
        // event, so event points into the loaded image and needs the manager to keep it.
        event = scene + XGetWord32(scene + 40);
    }
    // The log of running the event, or the kind of exception it threw.
    std::string Run()
    {
        // KvScriptThrown gives an empty text when nothing was thrown. Otherwise the kind goes
        // behind the effects already logged, so a log can end with the exception.
        std::string thrown =
            KvScriptThrown([&] { manager.RunStatements(event, &context, &KvScriptContext::Callback); });
        if (!thrown.empty())
            context.log.Note(thrown);
        return context.log.Take();
    }

    // The order of declaration matters, because members are built in it. The context takes the
    // manager and is destroyed before it. The fake interface gets the address of context.log
    // before context is constructed, so until then it may only keep that address.
    KvCompiled compiled;
    XScriptManager manager;
    KvFakeAccess access;
    KvScriptContext context;
    const unsigned char* event;
};

struct Case
{
    const char* statements;
    const char* log;
};

// Each case's statements run alone, giving the case's log.
template <size_t N>
void ExpectLogs(const Case (&cases)[N])
{
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.statements);
        // A fresh object for each case keeps logs, numbers and loaded files apart.
        Evaluating evaluating(c.statements);
        ASSERT_EQ(0, evaluating.compiled.result);
        EXPECT_EQ(c.log, evaluating.Run());
    }
}

TEST(XScriptManagerEvaluate, StatementsReachTheContext)
{
    // With a = 5 and b = 7, a - b - 1 gives -3 only when grouped from the left; 5 - (7 - 1) would
    // be -1. Assignment groups from the right and passes its value on, so x = y = 4 sets y first.
    // Division by zero is no error but gives inf or nan.
    const Case cases[] = {
        {"x = 2 * 3;", "set x 6"},
        {"x = a - b - 1;", "set x -3"},
        {"x = (a + b) / 4;", "set x 3"},
        {"x = 1 / 0; y = 0 / 0;", "set x inf; set y nan"},
        {"x = \"abc\"; y = 2;", "set x 'abc'; set y 2"},
        {"x = y = 4;", "set y 4; set x 4"},
        {"x[a + 1] = 2;", "set x[6] 2"},
        {"f(); g(1, \"s\", a + 1);", "call f ; call g 1,'s',6"},
        {"f(a = 2);", "set a 2; call f 2"},
        {"o.p = 4;", "property 0 1 4 0"},
        {"o.w = \"t\";", "property 0 2 't' 0"},
        {"o.m(1, b);", "invoke 0 1 1,7"},
        {"o.m();", "invoke 0 1 "},
        {"f(1, 2, 3);", "call f 1,2,3"},
    };
    ExpectLogs(cases);
}

TEST(XScriptManagerEvaluate, RefusedStatementsThrow)
{
    // Three arguments to f and two to o.m still work in the table above; one more is refused. The
    // last case shows that a statement before the failing one keeps its effect and the one after
    // it does not run.
    const Case cases[] = {
        {"f(1, 2, 3, 4);", "XScriptException"},
        {"o.m(1, 2, 3);", "XScriptException"},
        {"o.q = 1;", "XScriptException"},
        {"o.z();", "XScriptException"},
        {"o.p.w = 1;", "XScriptException"},
        {"n.p = 1;", "XScriptException"},
        {"x = \"a\" + 1;", "XExtObjException"},
        {"a.p = 1;", "XExtObjException"},
        {"y = 1; f(1, 2, 3, 4); z = 2;", "set y 1; XScriptException"},
    };
    ExpectLogs(cases);
}

// Raw nodes outside any loaded file: numbers and strings need no names.
TEST(XScriptManagerEvaluate, NodesGiveTheirLength)
{
    XScriptManager manager;
    KvScriptContext context(&manager);
    XExtObjVariable result;
    // Kind 40 adds the two nodes that follow it. Each is a 01 and an 8-byte little-endian double,
    // here 1 and 2, so the whole takes 1 + 9 + 9 = 19 bytes.
    std::string sum = KvHex("40 01 000000000000f03f 01 0000000000000040");
    EXPECT_EQ(19u, manager.Evaluate((const unsigned char*)sum.data(), &context, &KvScriptContext::Callback, &result));
    EXPECT_EQ("3", KvValueText(result));
    std::string strings = KvHex("41 02 06000000 6162 00 01 0000000000000040");
    EXPECT_EQ("XExtObjException", KvScriptThrown([&] {
                  manager.Evaluate((const unsigned char*)strings.data(), &context, &KvScriptContext::Callback, &result);
              }));
    // The size 7 counts its own four bytes and the three characters. With the kind byte and the
    // NUL the node takes 1 + 7 + 1 = 9 bytes.
    std::string text = KvHex("02 07000000 616263 00");
    EXPECT_EQ(9u, manager.Evaluate((const unsigned char*)text.data(), &context, &KvScriptContext::Callback, &result));
    EXPECT_EQ("'abc'", KvValueText(result));
}

TEST(XScriptManagerEvaluate, DamagedNodesThrow)
{
    XScriptManager manager;
    KvScriptContext context(&manager);
    const char* damaged[] = {
        "44 01 000000000000f03f",                      // no such kind
        "45 01 000000000000f03f 01 000000000000f03f",  // an assignment to a number
        "03 10000000 01000000 01000000 00000000",      // a name, but in no loaded file
    };
    for (const char* hex : damaged)
    {
        SCOPED_TRACE(hex);
        std::string node = KvHex(hex);
        XExtObjVariable result;
        EXPECT_EQ("XScriptException", KvScriptThrown([&] {
                      manager.Evaluate((const unsigned char*)node.data(), &context, &KvScriptContext::Callback,
                                       &result);
                  }));
    }
    // Nesting deeper than the evaluator takes is refused, not a stack overflow.
    std::string deep(5000, '\x40');
    for (int i = 0; i < 5001; ++i)
        deep += KvHex("01 000000000000f03f");
    XExtObjVariable result;
    EXPECT_EQ("XScriptException", KvScriptThrown([&] {
                  manager.Evaluate((const unsigned char*)deep.data(), &context, &KvScriptContext::Callback, &result);
              }));
}

// Make hands out the address of a static, which the test can compare and nobody has to free.
struct CreatedObject
{
    static void* Make() { return &made; }
    static int made;
};
int CreatedObject::made = 0;

TEST(XScriptManagerEvaluate, NativeTypesByTheirNames)
{
    KvCallLog log;
    KvFakeAccess first(&log), second(&log);
    XScriptManager manager;
    const XScriptManager::sCreator makes = {{0, 0}, &CreatedObject::Make}, none = {{0, 0}, 0};
    // A buffer of its own makes the lookup compare text: equal literals may share one address and
    // would hide a comparison of pointers.
    std::string ui = "Ui";
    manager.Register("Ui", "Sprite", 0, &makes, &first, 0x10007);
    manager.Register("Empty", 0, 0, &none, &second, 9);
    XExtObjVariable value;
    manager.CallNative(ui.c_str(), "Sprite", 0, &value);
    unsigned short id = 0;
    EXPECT_EQ(&first, value.GetInterface(&id));
    // The type was registered with 0x10007; the id is an unsigned short and holds the low 16 bits,
    // 7.
    EXPECT_EQ(7, id);
    EXPECT_EQ(&CreatedObject::made, value.GetObject());
    manager.CallNative("Empty", 0, 0, &value);
    EXPECT_EQ(&second, value.GetInterface(&id));
    EXPECT_EQ(9, id);
    // A creator without a function still gives the interface and the id, just no object.
    EXPECT_EQ(nullptr, value.GetObject());
    manager.CallNative("Ui", 0, 0, &value);
    // Ui was registered together with Sprite, so Ui alone is unknown. The value still held the
    // previous result and must come back unset.
    EXPECT_FALSE(value.IsSet());
}

TEST(XScriptManagerEvaluate, FindExecuterAnswersFromTheFirstLoaded)
{
    std::string one = KvCompileScript("Begin Scene \"S\"\r\nEnd\r\n").bytes;
    std::string two = KvCompileScript("Begin Scene \"T\"\r\nEnd\r\nBegin Scene \"S\"\r\nEnd\r\n").bytes;
    XScriptManager manager;
    // Twenty bytes hold the 16-byte header and only the start of the first entry.
    KvMemoryStream first(one), second(two), damaged(two.substr(0, 20));
    manager.Load(&first);
    manager.Load(&second);
    EXPECT_EQ("XScriptException", KvScriptThrown([&] { manager.Load(&damaged); }));
    XScriptExecuter* executer = 0;
    const unsigned char* record = manager.FindExecuter("KVSCENE", "S", &executer);
    EXPECT_EQ(manager.GetExecuter(0), executer);
    ASSERT_NE(nullptr, record);
    // A name number belongs to the image its record is in, so it must be resolved by the executer
    // that FindExecuter gave back.
    EXPECT_STREQ("S", executer->GetName(XGetWord32(record + 4)));
    EXPECT_NE(nullptr, manager.FindExecuter("KVSCENE", "T", &executer));
    EXPECT_EQ(manager.GetExecuter(1), executer);
    EXPECT_EQ(2u, manager.GetExecuterCount()) << "a damaged file is not kept";
    EXPECT_EQ(nullptr, manager.FindExecuter("KVSCENE", "U", &executer));
}

}  // namespace
