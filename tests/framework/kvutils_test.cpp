/*
 * Checks the debug and memory helpers: the leak listing, tracing, assertions, data checks,
 * rounding and byte copying. KvTraceCapture reads back what was traced, and KvAssertRecorder
 * gathers failed checks so that a test runs on past them. On Windows a small debug monitor also
 * receives real traces through shared memory. Expected results hold line numbers, so the tests
 * take __LINE__ + 1 directly above the statement it stands for, and the two lines must stay
 * together.
 */
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include <string>
#include "kvtest.h"
#include "xobject.h"

namespace {

std::string Hex(const void* p)
{
    char text[16];
    // The address is cut to its low 32 bits and written with eight digits, to match the listing
    // even where pointers are wider.
    snprintf(text, sizeof(text), "0x%.8X", (unsigned int)(size_t)p);
    return text;
}

const char kStars[] = "*****************************\r\n";

TEST(XDumpMemoryLeaks, ListsLiveBlocksSinceCheckpointNewestFirst)
{
    // Allocated before the checkpoint, so it must not be listed although it is still live.
    void* before = XDebugAlloc(8, 0, "old.cpp", 1);
    unsigned long long checkpoint = XGetAllocationSerial();
    // The listing drops the folder and shows F.cpp; the null file name of the next block becomes
    // "unknown file".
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

#ifdef _WIN32
// A debug monitor as system tools make one: the shared "DBWIN_BUFFER", "DBWIN_BUFFER_READY"
// left signalled (no writer of any program ever waits for it) and "DBWIN_DATA_READY", which
// each writer sets.
class DebugMonitor
{
public:
    // Members are initialised in the order of their declaration, and m_view comes last because it
    // is made from m_mapping. The first event is manual-reset, so a wait does not use it up; the
    // second is auto-reset, so one wait takes one signal.
    DebugMonitor()
        : m_mapping(CreateFileMappingA(INVALID_HANDLE_VALUE, 0, PAGE_READWRITE, 0, kSize, "DBWIN_BUFFER")),
          m_bufferReady(CreateEventA(0, TRUE, TRUE, "DBWIN_BUFFER_READY")),
          m_dataReady(CreateEventA(0, FALSE, FALSE, "DBWIN_DATA_READY")),
          m_view(m_mapping ? (const char*)MapViewOfFile(m_mapping, FILE_MAP_READ, 0, 0, kSize) : 0)
    {
    }
    ~DebugMonitor()
    {
        if (m_view)
            UnmapViewOfFile(m_view);
        for (HANDLE handle : {m_dataReady, m_bufferReady, m_mapping})
            if (handle)
                CloseHandle(handle);
    }
    bool IsReady() const { return m_view && m_bufferReady && m_dataReady; }
    // Traces the marker until a text holding it arrives (other programs may write too).
    bool Hears(const char* marker)
    {
        // The unsigned subtraction keeps the five-second limit right even when the tick count
        // wraps around to 0.
        for (DWORD start = GetTickCount(); GetTickCount() - start < 5000;)
        {
            XTrace("%s\r\n", marker);
            if (WaitForSingleObject(m_dataReady, 50) != WAIT_OBJECT_0)
                continue;
            const char* text = m_view + 4;  // after the writer's process id
            // The search is bounded to the 4092 bytes behind the process id, so a text without a
            // NUL is not read past the view.
            if (std::string(text, strnlen(text, kSize - 4)).find(marker) != std::string::npos)
                return true;
        }
        return false;
    }

private:
    static const DWORD kSize = 4096;
    HANDLE m_mapping;
    HANDLE m_bufferReady;
    HANDLE m_dataReady;
    const char* m_view;
};

TEST(XTrace, ReachesADebugMonitorWithoutADebugger)
{
    if (IsDebuggerPresent())
        GTEST_SKIP() << "a debugger takes the traces";
    DebugMonitor monitor;
    // Hears uses the view and the event without testing them, so a failed setup has to stop the
    // test here.
    ASSERT_TRUE(monitor.IsReady());
    char marker[64];
    // The process id tells this marker from that of another test run at the same time.
    snprintf(marker, sizeof(marker), "monitor check %lu", GetCurrentProcessId());
    EXPECT_TRUE(monitor.Hears(marker));
}
#endif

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
    // Two checks ran but only the false one is recorded; the one that held adds nothing.
    ASSERT_EQ(1u, recorder.DataCheckCount());
    EXPECT_EQ(0u, recorder.AssertCount());
    EXPECT_EQ(line, recorder.DataChecks()[0].line);
    EXPECT_EQ("Data error in file kvutils_test.cpp at line " + std::to_string(line) + ".\r\n", trace.Text());
}

TEST(XUtilities, RoundUpAndMemCopy)
{
    struct Row
    {
        // The row 5, 3, 6 shows that a multiple need not be a power of two, and a multiple of 0
        // gives the value back unchanged.
        unsigned int value, multiple, expected;
    } rows[] = {{10, 4, 12}, {12, 4, 12}, {0, 4, 0}, {1, 1, 1}, {5, 3, 6}, {7, 0, 7}};
    for (const Row& row : rows)
        EXPECT_EQ(row.expected, XRoundUp(row.value, row.multiple)) << row.value << " " << row.multiple;
    char buffer[8] = "abcdefg";
    // The ranges overlap by design: each copied a becomes the source of the next byte. A copy that
    // allows for overlap would give aabcdfg instead.
    EXPECT_EQ(buffer + 1, XMemCopy(buffer + 1, buffer, 4));
    EXPECT_STREQ("aaaaafg", buffer);  // forward byte copy repeats the first byte
}

}  // namespace
