#include <gtest/gtest.h>
#include <string.h>
#include <string>
#include <thread>
#include <vector>
#include "kvtest.h"
#include "kvwindowtest.h"
#include "xmsgdispatch.h"
#include "xscriptexception.h"

namespace {

// Sees every message of the window it is attached to and passes it on to default processing.
class Tap : public XMessageReceiver
{
    XDECLARE_DISPATCH_MAP(Tap)
public:
    explicit Tap(XWindow* window) : m_window(window) {}
    LRESULT OnAny(XDispatchState* state, UINT message, WPARAM wParam, LPARAM lParam)
    {
        m_messages.push_back(message);
        m_threads.push_back(GetCurrentThreadId());
        if (message == WM_NCCREATE && m_createDelay)
            Sleep(m_createDelay);
        if (message == WM_NCCREATE && m_refuseCreation)
            return FALSE;
        return m_window->DefaultProc(state, message, wParam, lParam);
    }
    bool Saw(UINT message) const
    {
        for (UINT m : m_messages)
            if (m == message)
                return true;
        return false;
    }

    XWindow* m_window;
    std::vector<UINT> m_messages;
    std::vector<DWORD> m_threads;
    DWORD m_createDelay = 0;
    bool m_refuseCreation = false;
};

XBEGIN_DISPATCH_MAP(Tap, XMsgDispatch::s_id, 0)
XMSG_ENTRY(0, 0xFFFF, 1, &Tap::OnAny)
XEND_DISPATCH_MAP()

// Takes WM_SETTEXT with a result (kind 1) or without one (kind 2).
class Swallow : public XMessageReceiver
{
    XDECLARE_DISPATCH_MAP(Swallow)
public:
    LRESULT OnSetText(XDispatchState*, UINT, WPARAM, LPARAM) { return 77; }
    void OnGetDlgCode(XDispatchState*) {}
};

XBEGIN_DISPATCH_MAP(Swallow, XMsgDispatch::s_id, 0)
XMSG_MESSAGE(WM_SETTEXT, &Swallow::OnSetText)
XMSG_STATE(WM_GETDLGCODE, &Swallow::OnGetDlgCode)
XEND_DISPATCH_MAP()

// Lets a script exception through from WM_SETTEXT.
class Thrower : public XMessageReceiver
{
    XDECLARE_DISPATCH_MAP(Thrower)
public:
    LRESULT OnSetText(XDispatchState*, UINT, WPARAM, LPARAM) { XScriptException::Throw(); }
};

XBEGIN_DISPATCH_MAP(Thrower, XMsgDispatch::s_id, 0)
XMSG_MESSAGE(WM_SETTEXT, &Thrower::OnSetText)
XEND_DISPATCH_MAP()

class ProbeWindow : public XWindow
{
public:
    WNDPROC SavedProc() const { return m_savedProc; }
};

std::string TextOf(HWND window)
{
    char text[64] = "";
    GetWindowTextA(window, text, sizeof(text));
    return text;
}

RECT Rect(int left, int top, int right, int bottom)
{
    RECT rect = {left, top, right, bottom};
    return rect;
}

using XWindowTest = KvWindowTest;

TEST_F(XWindowTest, CreationAttachesTheObjectBeforeTheFirstMessage)
{
    KvAssertRecorder recorder;
    ProbeWindow window;
    Tap tap(&window);
    window.AddReceiver(&tap, 0, 0);
    HWND hwnd = MakeWindow(window, Rect(10, 20, 110, 220));
    ASSERT_NE(nullptr, hwnd);
    EXPECT_EQ((DWORD)&window, app->GetValue((DWORD)hwnd));
    EXPECT_EQ((std::vector<int>{10, 20, 110, 220}), KvWindowEdges(hwnd));
    EXPECT_TRUE(tap.Saw(WM_NCCREATE));
    EXPECT_TRUE(tap.Saw(WM_CREATE));
    // The class procedure is already the framework's: nothing to save.
    EXPECT_EQ(nullptr, window.SavedProc());
    EXPECT_EQ((LONG)&XWindow::WindowProc, GetWindowLongA(hwnd, GWL_WNDPROC));
    EXPECT_EQ(0u, recorder.AssertCount());
}

// A hook of the test's own, called after the framework's, sees what CreateWindowExA was given.
CBT_CREATEWNDA g_seen;
HHOOK g_testHook;

LRESULT CALLBACK RecordingHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && !g_seen.lpcs)
    {
        static CREATESTRUCTA copy;
        copy = *reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
        g_seen.lpcs = &copy;
    }
    return CallNextHookEx(g_testHook, code, wParam, lParam);
}

// What the window was created with, as the creation hook reports it.
template <class CREATE>
std::vector<int> SeenByHook(CREATE create)
{
    g_seen.lpcs = 0;
    g_testHook = SetWindowsHookExA(WH_CBT, &RecordingHook, 0, GetCurrentThreadId());
    HWND hwnd = create();
    UnhookWindowsHookEx(g_testHook);
    if (!hwnd || !g_seen.lpcs)
        return {};
    DestroyWindow(hwnd);
    return {g_seen.lpcs->x, g_seen.lpcs->y, g_seen.lpcs->cx, g_seen.lpcs->cy};
}

TEST_F(XWindowTest, PositionFromTheRectangleOrFourDefaults)
{
    // The system places a window created with CW_USEDEFAULT four times; the framework
    // window made with the default rectangle must be placed the same way.
    std::vector<int> defaults = SeenByHook([] {
        return CreateWindowExA(0, kFrameworkClass, "", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, 0, 0, GetModuleHandleA(0), 0);
    });
    ASSERT_EQ(4u, defaults.size());
    EXPECT_LT(0, defaults[2]);
    KvAssertRecorder recorder;  // the reference window has no object
    struct Row
    {
        RECT rect;
        DWORD style;
        std::vector<int> seen;
    } rows[] = {
        {XWindow::s_defaultRect, WS_OVERLAPPEDWINDOW, defaults},
        {Rect(30, 40, 130, 90), WS_POPUP, {30, 40, 100, 50}},
        {Rect(-5, 0, 5, 1), WS_POPUP, {-5, 0, 10, 1}},
    };
    for (const Row& row : rows)
    {
        XWindow window;
        EXPECT_EQ(row.seen, SeenByHook([&] { return MakeWindow(window, row.rect, row.style); }));
    }
}

// Default processing is the class procedure (framework class) or the saved one (a system
// class subclassed on creation); a message taken by a receiver's handler gets neither.
TEST_F(XWindowTest, OnlyUnhandledMessagesReachDefaultProcessing)
{
    struct Row
    {
        const char* className;
        bool swallow;
        UINT message;
        LRESULT result;
        const char* text;
    } rows[] = {
        {kFrameworkClass, false, WM_SETTEXT, TRUE, "new"},  {kFrameworkClass, true, WM_SETTEXT, 77, "test"},
        {kFrameworkClass, false, WM_GETDLGCODE, 0, "test"}, {"STATIC", false, WM_SETTEXT, TRUE, "new"},
        {"STATIC", true, WM_SETTEXT, 77, "test"},           {"STATIC", false, WM_GETDLGCODE, DLGC_STATIC, "test"},
        {"STATIC", true, WM_GETDLGCODE, 0, "test"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.className) + (row.swallow ? " handled " : " unhandled ") +
                     std::to_string(row.message));
        ProbeWindow window;
        Swallow swallow;
        if (row.swallow)
            window.AddReceiver(&swallow, 0, 0);
        HWND hwnd = MakeWindow(window, Rect(0, 0, 50, 50), WS_POPUP, row.className);
        ASSERT_NE(nullptr, hwnd);
        EXPECT_EQ(strcmp(row.className, kFrameworkClass) != 0, window.SavedProc() != nullptr);
        EXPECT_EQ(row.result, SendMessageA(hwnd, row.message, 0, (LPARAM) "new"));
        EXPECT_EQ(row.text, TextOf(hwnd));
        DestroyWindow(hwnd);
    }
}

TEST_F(XWindowTest, ChildGetsItsIdAndParent)
{
    XWindow parent, child;
    ASSERT_NE(nullptr, MakeWindow(parent, Rect(0, 0, 200, 100)));
    ASSERT_EQ(1, child.Create(kFrameworkClass, "child", WS_CHILD | WS_VISIBLE, Rect(5, 6, 25, 26), &parent, 0, 42, 0));
    windows.push_back(child.GetHwnd());
    EXPECT_EQ(42, GetDlgCtrlID(child.GetHwnd()));
    EXPECT_EQ(parent.GetHwnd(), GetParent(child.GetHwnd()));
    EXPECT_EQ((DWORD)&child, app->GetValue((DWORD)child.GetHwnd()));
}

// Each thread's windows are tied to that thread's objects, although the creations
// (slowed down after the hook) interleave.
TEST_F(XWindowTest, TwoThreadsCreateAtOnce)
{
    const int kPerThread = 4;
    struct Made
    {
        HWND hwnd = 0;
        DWORD attached = 0;
        bool ownThread = true;
        bool sawCreate = false;
        LRESULT userResult = -1;
    };
    Made made[2][kPerThread];
    HANDLE go = CreateEventA(0, TRUE, FALSE, 0);
    auto body = [&](int t) {
        WaitForSingleObject(go, INFINITE);
        for (int i = 0; i < kPerThread; ++i)
        {
            XWindow window;
            Tap tap(&window);
            tap.m_createDelay = 15;
            window.AddReceiver(&tap, 0, 0);
            Made& m = made[t][i];
            if (!window.Create(kFrameworkClass, "thread", WS_POPUP, Rect(t * 100, i * 30, t * 100 + 90, i * 30 + 20), 0,
                               0, 0, 0))
                continue;
            m.hwnd = window.GetHwnd();
            m.attached = app->GetValue((DWORD)m.hwnd);
            m.userResult = SendMessageA(m.hwnd, WM_USER + 5, 0, 0);
            for (DWORD id : tap.m_threads)
                m.ownThread = m.ownThread && id == GetCurrentThreadId();
            m.sawCreate = tap.Saw(WM_NCCREATE) && tap.Saw(WM_USER + 5);
            m.attached = m.attached == (DWORD)&window;
            DestroyWindow(m.hwnd);
        }
    };
    KvAssertRecorder recorder;
    std::thread first(body, 0), second(body, 1);
    SetEvent(go);
    first.join();
    second.join();
    CloseHandle(go);
    for (int t = 0; t < 2; ++t)
        for (int i = 0; i < kPerThread; ++i)
        {
            SCOPED_TRACE(t * 10 + i);
            EXPECT_NE(nullptr, made[t][i].hwnd);
            EXPECT_EQ(1u, made[t][i].attached);
            EXPECT_TRUE(made[t][i].ownThread);
            EXPECT_TRUE(made[t][i].sawCreate);
            EXPECT_EQ(0, made[t][i].userResult);
        }
    EXPECT_EQ(0u, recorder.AssertCount());
}

// A destroyed window gives its pair back, so more windows than the table's ten come and go
// and a destroyed handle reaches no object.
TEST_F(XWindowTest, DestroyedWindowsLeaveTheTable)
{
    KvAssertRecorder recorder;
    for (int i = 0; i < 3 * XApp::VALUE_COUNT; ++i)
    {
        XWindow window;
        ASSERT_EQ(1, window.Create(kFrameworkClass, "short", WS_POPUP, Rect(0, 0, 10, 10), 0, 0, 0, 0));
        HWND handle = window.GetHwnd();
        EXPECT_EQ((DWORD)&window, app->GetValue((DWORD)handle));
        DestroyWindow(handle);
        EXPECT_EQ(0u, app->GetValue((DWORD)handle));
    }
    EXPECT_EQ(0u, recorder.AssertCount());
}

DWORD WINAPI CreateOneWindow(LPVOID app)
{
    XWindow window;
    if (!window.Create(kFrameworkClass, "after", WS_POPUP, Rect(0, 0, 10, 10), 0, 0, 0, 0))
        return 2;
    bool attached = static_cast<XApp*>(app)->GetValue((DWORD)window.GetHwnd()) == (DWORD)&window;
    DestroyWindow(window.GetHwnd());
    return attached ? 1 : 3;
}

// A creation that fails before the hook saw it (unknown class) or after (WM_NCCREATE refused)
// returns 0 and leaves neither the lock nor the hook behind.
TEST_F(XWindowTest, FailedCreationLetsOthersCreate)
{
    for (bool refuse : {false, true})
    {
        SCOPED_TRACE(refuse ? "refused" : "unknown class");
        XWindow window;
        Tap tap(&window);
        tap.m_refuseCreation = refuse;
        window.AddReceiver(&tap, 0, 0);
        EXPECT_EQ(0, window.Create(refuse ? kFrameworkClass : "KvNoSuchClass", "x", WS_POPUP, Rect(0, 0, 10, 10), 0, 0,
                                   0, 0));
        EXPECT_EQ(nullptr, window.GetHwnd());
        EXPECT_EQ(refuse, tap.Saw(WM_NCCREATE));
        // No hook left on this thread: a plain window is attached to nothing.
        HWND plain = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 5, 5, 0, 0, GetModuleHandleA(0), 0);
        ASSERT_NE(nullptr, plain);
        EXPECT_EQ(0u, app->GetValue((DWORD)plain));
        DestroyWindow(plain);
        HANDLE other = CreateThread(0, 0, &CreateOneWindow, app, 0, 0);
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(other, 10000));
        DWORD code = 0;
        GetExitCodeThread(other, &code);
        CloseHandle(other);
        EXPECT_EQ(1u, code);
    }
}

TEST_F(XWindowTest, MisuseIsReported)
{
    KvAssertRecorder recorder;
    XWindow window;
    window.ShowWindow(SW_SHOW);
    EXPECT_EQ(nullptr, window.GetDC());
    window.ReleaseDC(0);
    window.Subclass();
    EXPECT_EQ(4u, recorder.AssertCount());

    // A child cannot have a menu.
    HMENU menu = CreateMenu();
    XWindow parent, child;
    ASSERT_NE(nullptr, MakeWindow(parent, Rect(0, 0, 50, 50)));
    child.Create(kFrameworkClass, "c", WS_CHILD, Rect(0, 0, 5, 5), &parent, 0, 3, menu);
    EXPECT_EQ(5u, recorder.AssertCount());
    DestroyMenu(menu);

    // A window of a framework class made past XWindow has no object: reported, then
    // handled as a plain window.
    HWND stray = CreateWindowExA(0, kFrameworkClass, "stray", WS_POPUP, 0, 0, 5, 5, 0, 0, GetModuleHandleA(0), 0);
    ASSERT_NE(nullptr, stray);
    EXPECT_LT(5u, recorder.AssertCount());
    SetWindowTextA(stray, "plain");
    EXPECT_EQ("plain", TextOf(stray));
    DestroyWindow(stray);
    // Every message of the stray window was reported by the window procedure.
    for (size_t i = 5; i < recorder.AssertCount(); ++i)
        EXPECT_STREQ("xwindow.cpp", recorder.Asserts()[i].file.c_str()) << i;
}

TEST_F(XWindowTest, AScriptExceptionStopsInTheWindowProcedure)
{
    KvAssertRecorder recorder;
    unsigned long long serial = XGetAllocationSerial();
    XWindow window;
    Thrower thrower;
    window.AddReceiver(&thrower, 0, 0);
    HWND hwnd = MakeWindow(window, Rect(10, 10, 50, 50));
    ASSERT_NE(nullptr, hwnd);
    EXPECT_EQ(0, SendMessageA(hwnd, WM_SETTEXT, 0, (LPARAM) "lost"));
    EXPECT_EQ(1u, recorder.DataCheckCount());
    EXPECT_STREQ("xwindow.cpp", recorder.DataChecks().back().file.c_str());
    EXPECT_EQ("test", TextOf(hwnd));
    window.RemoveReceiver(&thrower);
    EXPECT_TRUE(SetWindowTextA(hwnd, "kept"));
    EXPECT_EQ("kept", TextOf(hwnd));
    DestroyWindow(hwnd);
    EXPECT_EQ("", KvLeaksSince(serial));
    EXPECT_EQ(0u, recorder.AssertCount());
}

TEST_F(XWindowTest, WrappersReachTheWindow)
{
    XWindow window;
    HWND hwnd = MakeWindow(window, Rect(900, 700, 940, 740), WS_POPUP);
    ASSERT_NE(nullptr, hwnd);
    window.ShowWindow(SW_SHOWNOACTIVATE);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    HDC dc = window.GetDC();
    EXPECT_EQ(hwnd, WindowFromDC(dc));
    window.ReleaseDC(dc);
    XDispatchState state = {};
    EXPECT_EQ(TRUE, window.DefaultProc(&state, WM_SETTEXT, 0, (LPARAM) "direct"));
    EXPECT_EQ("direct", TextOf(hwnd));
}

}  // namespace
