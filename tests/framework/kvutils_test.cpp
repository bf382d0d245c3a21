#include <gtest/gtest.h>
#include <stdio.h>
#include <string>
#include "kvtest.h"
#include "xobject.h"

namespace {

std::string Hex(const void* p)
{
    char text[16];
    snprintf(text, sizeof(text), "0x%.8X", (unsigned int)(size_t)p);
    return text;
}

const char kStars[] = "*****************************\r\n";

TEST(XDumpMemoryLeaks, ListsLiveBlocksSinceCheckpointNewestFirst)
{
    void* before = XDebugAlloc(8, 0, "old.cpp", 1);
    unsigned long long checkpoint = XGetAllocationSerial();
    void* data = XDebugAlloc(12, 0, "dir/F.cpp", 7);
    void* anonymous = XDebugAlloc(3, 0, nullptr, 0);
    int objectLine = __LINE__ + 1;
    XObject* object = XNEW(XObject);
    void* freed = XDebugAlloc(5, 0, "gone.cpp", 2);
    XDebugFree(freed);
    KvTraceCapture trace;
    XDumpMemoryLeaks(checkpoint);
    std::string expected = "Object at adress " + Hex(object) +
                           " of type unknown. Declared at kvutils_test.cpp in line " + std::to_string(objectLine) +
                           ".\r\n";
    expected += "Data at adress " + Hex(anonymous) + " with size 0000003 bytes. Declared in unknown file.\r\n";
    expected += "Data at adress " + Hex(data) + " with size 0000012 bytes. Declared at F.cpp in line 7.\r\n";
    expected += kStars;
    EXPECT_EQ(expected, trace.Text());
    delete object;
    XDebugFree(anonymous);
    XDebugFree(data);
    XDebugFree(before);
}

TEST(XDumpMemoryLeaks, NothingLiveGivesTheStarLineAlone)
{
    unsigned long long checkpoint = XGetAllocationSerial();
    XDebugFree(XDebugAlloc(12, 0, XFILE, __LINE__));
    KvTraceCapture trace;
    XDumpMemoryLeaks(checkpoint);
    EXPECT_EQ(kStars, trace.Text());
}

TEST(XTrace, FormatsAndCutsLongTexts)
{
    KvTraceCapture trace;
    XTrace("Unlock data \"%s\"\n", "Logo");
    EXPECT_EQ("Unlock data \"Logo\"\n", trace.Text());
    trace.Clear();
    std::string longText(5000, 'a');
    XTrace("%s", longText.c_str());
    EXPECT_EQ(4095u, trace.Text().size());
}

TEST(XAssert, RecorderSeesFileAndLineAndCodeGoesOn)
{
    KvAssertRecorder recorder;
    bool reached = false;
    int line = __LINE__ + 1;
    XASSERT(1 + 1 == 3);
    reached = true;
    EXPECT_TRUE(reached);
    ASSERT_EQ(1u, recorder.AssertCount());
    EXPECT_EQ("kvutils_test.cpp", recorder.Asserts()[0].file);
    EXPECT_EQ(line, recorder.Asserts()[0].line);
}

TEST(XDataCheck, TracesAndRecordsWithoutStopping)
{
    KvAssertRecorder recorder;
    KvTraceCapture trace;
    int line = __LINE__ + 1;
    bool ok = XDATA_CHECK(2 < 1);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(XDATA_CHECK(1 < 2));
    ASSERT_EQ(1u, recorder.DataCheckCount());
    EXPECT_EQ(0u, recorder.AssertCount());
    EXPECT_EQ(line, recorder.DataChecks()[0].line);
    EXPECT_EQ("Data error in file kvutils_test.cpp at line " + std::to_string(line) + ".\r\n", trace.Text());
}

TEST(XUtilities, RoundUpAndMemCopy)
{
    struct Row
    {
        unsigned int value, multiple, expected;
    } rows[] = {{10, 4, 12}, {12, 4, 12}, {0, 4, 0}, {1, 1, 1}, {5, 3, 6}, {7, 0, 7}};
    for (const Row& row : rows)
        EXPECT_EQ(row.expected, XRoundUp(row.value, row.multiple)) << row.value << " " << row.multiple;
    char buffer[8] = "abcdefg";
    EXPECT_EQ(buffer + 1, XMemCopy(buffer + 1, buffer, 4));
    EXPECT_STREQ("aaaaafg", buffer);  // forward byte copy repeats the first byte
}

}  // namespace
