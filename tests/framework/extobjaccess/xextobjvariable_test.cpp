/*
 * Checks the variant value: what each stored type converts to, what it refuses, and how it hands a
 * property write to an object's access. Conversions runs all six conversions on a value and joins
 * the results into one line, which the table compares as text. A refused conversion throws, and
 * Try turns the exception into bracketed text so that it fits the same line. The last test checks
 * that members named like Windows functions link between two files with different include orders.
 */
#include <gtest/gtest.h>
#include <math.h>
#include <stdio.h>
#include <string.h>
#include <functional>
#include <string>
#include <vector>
#include "kvtest.h"
#include "windowsnames.h"
#include "xextobjaccess.h"
#include "xextobjexception.h"
#include "xextobjvariable.h"
#ifdef _WIN32
#include <windows.h>
#include <mmsystem.h>
#endif

namespace {

// Records the calls the value makes.
class RecordingAccess : public XExtObjAccess
{
public:
    unsigned int GetMethod(unsigned short, const char*) override { return 0; }
    unsigned int GetProperty(unsigned short, const char*) override { return 0; }
    int InvokeMethod(unsigned short, unsigned int, void*, unsigned int, XExtObjVariable*, XExtObjVariable*) override
    {
        return 0;
    }
    int AccessProperty(unsigned short id, unsigned int property, void* object, XExtObjVariable* value,
                       unsigned int indexCount, XExtObjVariable* indexes) override
    {
        // KvWords turns the arguments into one text, and a test builds the expected text with the
        // same call. The pointers are part of it, so the very same value object must arrive here.
        m_calls.push_back(KvWords(id, property, object, value, indexCount, indexes));
        return 0;
    }
    std::vector<std::string> m_calls;
};

// Only its address matters, as the mark by which a returned object is recognised.
int g_object;
RecordingAccess g_access;

// The result of one conversion, or the exception's text in brackets.
std::string Try(const XExtObjVariable& value, const std::function<std::string()>& convert)
{
    // Read before the conversion, so the handler can check that a refusal has not changed the
    // value's type.
    unsigned int type = value.GetType();
    try
    {
        return convert();
    }
    catch (XExtObjException* exception)
    {
        // The text is copied before the exception is deleted. Exceptions are thrown as pointers,
        // so whoever catches one must delete it, or the leak check of the table test would fail.
        std::string text = std::string("[") + exception->GetMessage() + "]";
        delete exception;
        EXPECT_EQ(type, value.GetType()) << "a refused conversion leaves the value";
        return text;
    }
}

std::string Number(double value)
{
    // C libraries print NaN differently, some with a sign, so it gets a fixed word.
    if (isnan(value))
        return "nan";
    char text[40];
    // 17 significant digits tell any two doubles apart. This prints -2.7 as -2.7000000000000002,
    // so the table builds such expected values with Number too.
    snprintf(text, sizeof(text), "%.17g", value);
    return text;
}

// The order of the results is that of the columns in the table's expected texts; both must change
// together.
std::string Conversions(const XExtObjVariable& value)
{
    std::vector<std::string> results = {
        Try(value, [&] { return Number(value.ToDouble()); }),
        Try(value, [&] { return std::to_string(value.ToInt64()); }),
        Try(value, [&] { return std::to_string(value.ToBool()); }),
        Try(value, [&] { return std::string(value.GetString()); }),
        Try(value, [&] { return std::string(value.GetObject() == &g_object ? "object" : "other"); }),
        Try(value,
            [&] {
                unsigned short id = 0;
                // The id starts at 0 and is printed with the access, so the line shows that both
                // come back.
                XExtObjAccess* access = value.GetInterface(&id);
                return std::string(access == &g_access ? "access/" : "other/") + std::to_string(id);
            }),
    };
    std::string line = std::to_string(value.IsSet());
    for (const std::string& result : results)
        line += " | " + result;
    return line;
}

// Numbers do not convert to text nor text to numbers. ToBool gives an int32 back as it is, so -5
// stays -5, but makes 0 or 1 of the other types it accepts. From a double, ToInt64 cuts off the
// fraction (-2.7 gives -2), stops at the ends of the range (1e30 gives 9223372036854775807) and
// makes 0 of NaN, while ToBool makes 1 of NaN.
TEST(XExtObjVariable, ConversionTable)
{
    const std::string no = "[Invalid type for conversion]";
    struct Case
    {
        const char* name;
        // SetInt64 and SetType5 take the low 32 bits first and the high ones second: SetInt64(0,
        // 1) is 4294967296 and SetType5(0, 2) is 8589934592. SetType5Combined joins its two
        // arguments into one word, 16 and 1 giving 17.
        std::function<void(XExtObjVariable&)> set;
        std::string expected;  // IsSet | ToDouble | ToInt64 | ToBool | GetString | GetObject | GetInterface
    } cases[] = {
        {"empty", [](XExtObjVariable&) {},
         "0 | " + no + " | " + no + " | " + no + " | " + no + " | " + no + " | " + no},
        {"int32 -5", [](XExtObjVariable& v) { v.SetInt(-5); }, "1 | -5 | -5 | -5 | " + no + " | " + no + " | " + no},
        {"int32 7", [](XExtObjVariable& v) { v.SetInt(7); }, "1 | 7 | 7 | 7 | " + no + " | " + no + " | " + no},
        {"int32 0", [](XExtObjVariable& v) { v.SetInt(0); }, "1 | 0 | 0 | 0 | " + no + " | " + no + " | " + no},
        {"int64 2^32", [](XExtObjVariable& v) { v.SetInt64(0, 1); },
         "1 | 4294967296 | 4294967296 | 1 | " + no + " | " + no + " | " + no},
        {"int64 -1", [](XExtObjVariable& v) { v.SetInt64(0xFFFFFFFF, 0xFFFFFFFF); },
         "1 | -1 | -1 | 1 | " + no + " | " + no + " | " + no},
        {"int64 0", [](XExtObjVariable& v) { v.SetInt64(0, 0); }, "1 | 0 | 0 | 0 | " + no + " | " + no + " | " + no},
        {"double -2.7", [](XExtObjVariable& v) { v.SetDouble(-2.7); },
         "1 | " + Number(-2.7) + " | -2 | 1 | " + no + " | " + no + " | " + no},
        {"double -0.0", [](XExtObjVariable& v) { v.SetDouble(-0.0); },
         "1 | -0 | 0 | 0 | " + no + " | " + no + " | " + no},
        {"double NaN", [](XExtObjVariable& v) { v.SetDouble(nan("")); },
         "1 | nan | 0 | 1 | " + no + " | " + no + " | " + no},
        {"double 1e30", [](XExtObjVariable& v) { v.SetDouble(1e30); },
         "1 | " + Number(1e30) + " | 9223372036854775807 | 1 | " + no + " | " + no + " | " + no},
        {"double -1e30", [](XExtObjVariable& v) { v.SetDouble(-1e30); },
         "1 | " + Number(-1e30) + " | -9223372036854775808 | 1 | " + no + " | " + no + " | " + no},
        {"string empty", [](XExtObjVariable& v) { v.SetString(""); },
         "1 | " + no + " | " + no + " | 0 |  | " + no + " | " + no},
        {"string abc", [](XExtObjVariable& v) { v.SetString("abc"); },
         "1 | " + no + " | " + no + " | 1 | abc | " + no + " | " + no},
        {"word pair 16|1", [](XExtObjVariable& v) { EXPECT_EQ(17u, v.SetType5Combined(16, 1)); },
         "1 | " + no + " | 17 | 1 | " + no + " | " + no + " | " + no},
        {"word pair 0,0", [](XExtObjVariable& v) { v.SetType5(0, 0); },
         "1 | " + no + " | 0 | 0 | " + no + " | " + no + " | " + no},
        {"word pair 0,2", [](XExtObjVariable& v) { v.SetType5(0, 2); },
         "1 | " + no + " | 8589934592 | 1 | " + no + " | " + no + " | " + no},
        {"object", [](XExtObjVariable& v) { v.SetObject(&g_object, &g_access, 3); },
         "1 | " + no + " | " + no + " | " + no + " | " + no + " | object | access/3"},
        {"cleared",
         [](XExtObjVariable& v) {
             // Clear must bring a used value back to the state of the row for an empty one.
             v.SetInt(4);
             v.Clear();
         },
         "0 | " + no + " | " + no + " | " + no + " | " + no + " | " + no + " | " + no},
    };
    // Taken after the table is built, so the table's own strings and functions are not counted as
    // leaks.
    unsigned long long serial = XGetAllocationSerial();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        XExtObjVariable value;
        c.set(value);
        EXPECT_EQ(c.expected, Conversions(value));
        XExtObjVariable copy;
        // The target already holds a value of another type, so the assignment has to replace it
        // completely.
        copy.SetString("other");
        copy = value;
        EXPECT_EQ(c.expected, Conversions(copy)) << "a copy converts the same";
    }
    EXPECT_EQ("", KvLeaksSince(serial));
}

TEST(XExtObjVariable, RawObjectStringPointerAndSetProperty)
{
    XExtObjVariable value;
    value.SetInt(0x1234);
    // Starts at a value other than 0, so the check shows that GetObjectRaw wrote the id.
    unsigned short id = 77;
    // Unlike GetObject, the raw form does not check the type: it gives the stored integer back as
    // a pointer, with id 0.
    EXPECT_EQ((void*)0x1234, value.GetObjectRaw(&id));
    EXPECT_EQ(0, id);

    char text[] = "abc";
    value.SetString(text);
    // SetString keeps the pointer and copies nothing, so the change shows through. The caller's
    // text must live as long as the value uses it.
    text[0] = 'x';
    EXPECT_STREQ("xbc", value.GetString());

    XExtObjVariable argument;
    argument.SetInt(5);
    try
    {
        // The value holds a string here, so SetProperty must throw and the next line must not be
        // reached.
        value.SetProperty(9, &argument);
        ADD_FAILURE() << "no exception";
    }
    catch (XExtObjException* exception)
    {
        EXPECT_STREQ("Must be object for set property", exception->GetMessage());
        delete exception;
    }
    // The access is shared by the whole file, so earlier calls are dropped before counting.
    g_access.m_calls.clear();
    value.SetObject(&g_object, &g_access, 12);
    EXPECT_EQ(&g_object, value.GetObjectRaw(&id));
    EXPECT_EQ(12, id);
    value.SetProperty(9, &argument);
    ASSERT_EQ(1u, g_access.m_calls.size());
    // The write arrives with the id 12 given to SetObject, the property 9, the object, the address
    // of the argument and no indexes.
    EXPECT_EQ(KvWords(12, 9, (void*)&g_object, &argument, 0, (void*)0), g_access.m_calls[0]);
}

// The members named like Windows' switch macros are defined in a file that includes the
// Windows headers first; this one includes them last.
TEST(WindowsNames, MembersLinkAcrossFilesWithAndWithoutWindowsHeaders)
{
#if defined(GetObject) || defined(LoadImage) || defined(PlaySound)
    FAIL() << "a Windows switch macro is defined";
#endif
    KvWindowsNames names;
    // Had a macro renamed a member in one of the two files only, these calls would not link.
    EXPECT_EQ(1, names.GetObject());
    EXPECT_EQ(2, names.LoadImage());
    EXPECT_EQ(3, KvWindowsNames::PlaySound());
    // The value is filled and read in the other file; the same pointer must come back.
    EXPECT_EQ(&g_object, KvWindowsNamesObject(&g_object));
}

}  // namespace
