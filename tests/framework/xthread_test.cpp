/*
 * Runs real threads through XThread, uses one of them to test XCriticalSection, and then checks
 * the value table, the single-object rule and the window class defaults of XApp. Worker decides
 * through m_init whether its thread enters the message loop, and its fields are read back after
 * Wait. The XApp tests get a new object each from AppFixture.
 */
#include <gtest/gtest.h>
#include "kvtest.h"
#include "xapp.h"
#include "xcriticalsection.h"

namespace {

// With m_init at 1 the thread enters its message loop, and the quit message posted beforehand ends
// it with 9 as the exit code. Without that message Wait would not return.
class Worker : public XThread
{
public:
    Worker() : m_ran(0), m_exitGot(-1), m_init(1) {}
    int InitInstance() override
    {
        InterlockedIncrement(&m_ran);
        if (m_init == 1)
            PostQuitMessage(9);
        return m_init;
    }
    void ExitInstance(int init) override { m_exitGot = init; }
    volatile LONG m_ran;
    int m_exitGot;
    int m_init;
};

TEST(XThread, CreateSuspendedWaitsForResume)
{
    Worker worker;
    worker.Create(CREATE_SUSPENDED);
    ASSERT_NE(nullptr, worker.GetHandle());
    // Gives a thread that wrongly started at once time to raise m_ran.
    Sleep(50);
    EXPECT_EQ(0, worker.m_ran);
    // The value returned is the suspend count before the call, so 1 means the thread was suspended
    // once and now runs.
    EXPECT_EQ(1u, worker.Resume());
    worker.Wait();
    EXPECT_EQ(1, worker.m_ran);
    DWORD code = 0;
    GetExitCodeThread(worker.GetHandle(), &code);
    EXPECT_EQ(9u, code);
    EXPECT_EQ(1, worker.m_exitGot);
}

TEST(XThread, FailedInitSkipsTheLoopAndGives103)
{
    // Only 1 counts as success: 2 is not zero and still fails. ExitInstance is called in both
    // cases and gets the value InitInstance returned.
    for (int init : {0, 2})
    {
        Worker worker;
        worker.m_init = init;
        KvTraceCapture trace;
        worker.Create();
        worker.Wait();
        DWORD code = 0;
        GetExitCodeThread(worker.GetHandle(), &code);
        EXPECT_EQ(103u, code);
        EXPECT_EQ(init, worker.m_exitGot);
        EXPECT_EQ("", trace.Text());
    }
}

TEST(XThread, InitPassedIsTraced)
{
    Worker worker;
    KvTraceCapture trace;
    // Called directly, so the loop runs on the test's own thread and takes the quit message from
    // that thread's queue.
    EXPECT_EQ(9, worker.ThreadMain());
    EXPECT_EQ("Init instance passed TRUE.\r\n", trace.Text());
}

TEST(XThread, WithoutHandle)
{
    KvAssertRecorder recorder;
    Worker worker;
    worker.Wait();
    worker.Suspend();
    worker.Resume();
    EXPECT_EQ(2u, recorder.AssertCount());
}

// The owner may lock again; another thread gets in only once every lock is given back.
TEST(XCriticalSection, IsRecursiveAndExcludesAnotherThread)
{
    // InitInstance returns 0, so the thread ends without a message loop as soon as it has had the
    // lock.
    struct Other : XThread
    {
        int InitInstance() override
        {
            lock->Lock();
            InterlockedExchange(&entered, 1);
            lock->Unlock();
            return 0;
        }
        XCriticalSection* lock = nullptr;
        volatile LONG entered = 0;
    };
    XCriticalSection lock;
    EXPECT_EQ(1, lock.Lock());
    EXPECT_EQ(1, lock.Lock());
    Other other;
    // Must be set before Create, because the new thread uses the pointer straight away.
    other.lock = &lock;
    other.Create();
    Sleep(100);
    EXPECT_EQ(0, other.entered);
    lock.Unlock();
    Sleep(100);
    EXPECT_EQ(0, other.entered) << "one lock is still held";
    lock.Unlock();
    // Both other and lock are local, so the thread has to end before they go out of scope.
    other.Wait();
    EXPECT_EQ(1, other.entered);
}

class AppFixture : public ::testing::Test
{
protected:
    AppFixture() : app(XNEW(XApp)) {}
    ~AppFixture() { delete app; }
    XApp* app;
};

TEST_F(AppFixture, ValueTableHoldsTenPairs)
{
    KvAssertRecorder recorder;
    // Keys are 16 to 160, which fills all ten places; key 80 is the fifth and so holds 105.
    for (DWORD key = 1; key <= 10; ++key)
        app->SetValue(key * 16, key + 100);
    EXPECT_EQ(0u, recorder.AssertCount());
    // With no place free, the eleventh pair is dropped with an assertion, and looking it up gives
    // 0 as for any unknown key.
    app->SetValue(999, 1);
    EXPECT_EQ(1u, recorder.AssertCount());
    EXPECT_EQ(0u, app->GetValue(999));
    EXPECT_EQ(105u, app->GetValue(80));
    EXPECT_EQ(0u, app->GetValue(0));
    EXPECT_EQ(0u, app->GetValue(7));
}

TEST_F(AppFixture, FirstOfTwoEqualKeysAnswers)
{
    app->SetValue(5, 1);
    app->SetValue(5, 2);
    EXPECT_EQ(1u, app->GetValue(5));
}

// A removed pair is free again and is taken first; of two equal keys the first goes.
TEST_F(AppFixture, RemovedPairsAreFreeAgain)
{
    KvAssertRecorder recorder;
    for (DWORD key = 1; key <= 10; ++key)
        app->SetValue(key, key + 100);
    app->RemoveValue(4);
    // Removing key 0 or an unknown key changes nothing and does not assert.
    app->RemoveValue(0);
    app->RemoveValue(77);
    EXPECT_EQ(0u, app->GetValue(4));
    app->SetValue(6, 200);  // into the freed pair, in front of the first 6
    EXPECT_EQ(200u, app->GetValue(6));
    // Takes away the 200 in the fourth place, so the older pair in the sixth answers again with
    // 106.
    app->RemoveValue(6);
    EXPECT_EQ(106u, app->GetValue(6));
    EXPECT_EQ(110u, app->GetValue(10));
    EXPECT_EQ(0u, recorder.AssertCount());
}

TEST_F(AppFixture, OneApplicationObject)
{
    EXPECT_EQ(app, XApp::GetApp());
    KvAssertRecorder recorder;
    XApp* second = XNEW(XApp);
    EXPECT_EQ(1u, recorder.AssertCount());
    // Deleting the second object clears the pointer GetApp returns, although app still exists.
    delete second;
    EXPECT_EQ(nullptr, XApp::GetApp());
    app->SetStartupInfo(0, 0, 0, 0);
}

TEST_F(AppFixture, GetInstanceBeforeStartupAsserts)
{
    KvAssertRecorder recorder;
    EXPECT_EQ(nullptr, app->GetInstance());
    EXPECT_EQ(1u, recorder.AssertCount());
    EXPECT_EQ(1, app->CanRun());
}

TEST_F(AppFixture, RegisterWindowClassDefaults)
{
    // The same module handle is used to register, look up and unregister, since Windows keeps
    // window classes per module.
    HINSTANCE instance = GetModuleHandleA(nullptr);
    app->SetStartupInfo(instance, 0, (LPSTR) "", SW_SHOW);
    // The zeros for cursor and background select the defaults checked below: the arrow and the
    // window colour.
    ATOM atom = app->RegisterWindowClass("KV_TEST_CLASS", 0, CS_DBLCLKS, 0, 0);
    ASSERT_NE(0, atom);
    WNDCLASSA info;
    ASSERT_TRUE(GetClassInfoA(instance, "KV_TEST_CLASS", &info));
    EXPECT_EQ((UINT)CS_DBLCLKS, info.style);
    EXPECT_EQ(LoadCursorA(nullptr, (LPCSTR)IDC_ARROW), info.hCursor);
    EXPECT_EQ((HBRUSH)(COLOR_WINDOW + 1), info.hbrBackground);
    EXPECT_EQ(0, info.cbClsExtra);
    EXPECT_EQ(0, info.cbWndExtra);
    EXPECT_EQ(nullptr, info.lpszMenuName);
    // A registered class lasts as long as the process, so a repeated run of this test would
    // otherwise fail to register the name.
    UnregisterClassA("KV_TEST_CLASS", instance);
}

}  // namespace
