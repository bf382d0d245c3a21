/*
 * Collects failed assertions, failed data checks and trace text in globals shared by every
 * recorder and capture object. The installed handlers append under one lock. KvStartTestRecord
 * resets the lists and flags and notes the allocation serial; after the test, KvUncheckedAsserts
 * and KvLiveBlocks report against that state, so it has to run first.
 */
#include "kvtest.h"
#include "xcriticalsection.h"

namespace {

std::vector<KvCheckRecord> g_asserts;
std::vector<KvCheckRecord> g_dataChecks;
std::string g_trace;
// The test's record: assertions checked so far, whether it opted out, its first serial.
size_t g_assertsChecked = 0;
bool g_assertsExpected = false;
bool g_blocksKept = false;
unsigned long long g_testSerial = 0;

CRITICAL_SECTION& Lock()
{
    static CRITICAL_SECTION section;
    // The comma expression runs InitializeCriticalSection once, on the first call; C++ makes other
    // threads wait until a static's initialiser is done.
    static bool made = (InitializeCriticalSection(&section), true);
    (void)made;
    return section;
}

void Record(std::vector<KvCheckRecord>& list, const char* file, int line)
{
    EnterCriticalSection(&Lock());
    // A null file becomes "", as std::string must not be built from a null pointer.
    list.push_back(KvCheckRecord{file ? file : "", line});
    LeaveCriticalSection(&Lock());
}

void RecordAssert(const char* file, int line)
{
    Record(g_asserts, file, line);
}
void RecordDataCheck(const char* file, int line)
{
    Record(g_dataChecks, file, line);
}

void CaptureTrace(const char* text)
{
    EnterCriticalSection(&Lock());
    g_trace += text;
    LeaveCriticalSection(&Lock());
}

}  // namespace

void KvInstallRecorders()
{
    XSetAssertHandler(&RecordAssert);
    XSetDataCheckHandler(&RecordDataCheck);
}

KvAssertRecorder::KvAssertRecorder()
{
    KvInstallRecorders();
    Clear();
}

const std::vector<KvCheckRecord>& KvAssertRecorder::Asserts() const
{
    EnterCriticalSection(&Lock());
    // Moves the checked mark to the end: with two asserts read and a third fired later,
    // KvUncheckedAsserts lists only index 2.
    g_assertsChecked = g_asserts.size();
    LeaveCriticalSection(&Lock());
    return g_asserts;
}
const std::vector<KvCheckRecord>& KvAssertRecorder::DataChecks() const
{
    return g_dataChecks;
}

void KvAssertRecorder::Clear()
{
    EnterCriticalSection(&Lock());
    g_asserts.clear();
    g_dataChecks.clear();
    g_assertsChecked = 0;
    LeaveCriticalSection(&Lock());
}

void KvExpectAsserts()
{
    g_assertsExpected = true;
}

void KvKeepBlocks()
{
    g_blocksKept = true;
}

void KvStartTestRecord()
{
    KvInstallRecorders();
    KvAssertRecorder().Clear();
    g_assertsExpected = false;
    g_blocksKept = false;
    g_testSerial = XGetAllocationSerial();
}

std::string KvUncheckedAsserts()
{
    std::string text;
    EnterCriticalSection(&Lock());
    // After KvExpectAsserts the condition fails at once, leaving the text empty.
    for (size_t i = g_assertsChecked; !g_assertsExpected && i < g_asserts.size(); ++i)
        text += g_asserts[i].file + ":" + std::to_string(g_asserts[i].line) + "\n";
    LeaveCriticalSection(&Lock());
    return text;
}

std::string KvLiveBlocks()
{
    return g_blocksKept ? std::string() : KvLeaksSince(g_testSerial);
}

KvTraceCapture::KvTraceCapture()
{
    Clear();
    // Keeps the former sink for the destructor to put back, so captures must end in reverse order.
    m_previous = XSetTraceSink(&CaptureTrace);
}

KvTraceCapture::~KvTraceCapture()
{
    XSetTraceSink(m_previous);
}

std::string KvTraceCapture::Text() const
{
    EnterCriticalSection(&Lock());
    std::string text = g_trace;
    LeaveCriticalSection(&Lock());
    return text;
}

void KvTraceCapture::Clear()
{
    EnterCriticalSection(&Lock());
    g_trace.clear();
    LeaveCriticalSection(&Lock());
}

std::string KvLeaksSince(unsigned long long serial)
{
    KvTraceCapture capture;
    XDumpMemoryLeaks(serial);
    std::string text = capture.Text();
    // Keeps what precedes the first '*'; without one, find gives npos and the whole text stays.
    return text.substr(0, text.find('*'));
}
