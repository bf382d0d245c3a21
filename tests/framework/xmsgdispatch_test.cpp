/*
 * Checks how a window message is turned into handler calls. Dispatch walks the target's receivers,
 * runs each table entry whose id range holds the message, and splits the two message parameters as
 * the entry's kind demands. It adds up the matched entries in the state and returns the last
 * result from a handler of kind 1 or 9. Probe classes write each call as text for comparison, and
 * the last test puts a dispatch behind a real window procedure.
 */
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>
#include "kvscreen.h"
#include "kvtest.h"
#include "xmsgdispatch.h"

namespace {

// Filled by the probes and cleared by Send, so it holds the calls of one dispatch unless a test
// calls Dispatch itself.
std::vector<std::string> g_calls;

// Records each call with the receiver's name; a handler must see the handling step.
class Probe : public XMessageReceiver
{
    XDECLARE_DISPATCH_MAP(Probe)
public:
    explicit Probe(const char* name, LRESULT result = 0) : m_name(name), m_result(result) {}

    LRESULT OnMessage(XDispatchState* s, UINT message, WPARAM w, LPARAM l)
    {
        return Note(s, "1", message, (long)w, (long)l);
    }
    void OnState(XDispatchState* s) { Note(s, "2"); }
    // Registered for kinds 3 and 6, which count as handled but call nothing; its text must never
    // appear.
    void OnNever(XDispatchState* s) { Note(s, "never"); }
    void OnLParam(XDispatchState* s, LPARAM l) { Note(s, "4", (long)l); }
    void OnWParam(XDispatchState* s, WPARAM w) { Note(s, "5", (long)w); }
    // The point comes from the two halves of lParam taken as signed numbers, as coordinates may
    // lie left of or above the origin.
    void OnWParamPoint(XDispatchState* s, WPARAM w, XPoint p) { Note(s, "7", (long)w, p.x, p.y); }
    // Both halves are unsigned here, so a high half of 0xC001 arrives as 49153 and not as a
    // negative number.
    void OnHalves(XDispatchState* s, WPARAM w, UINT low, UINT high) { Note(s, "8", (long)w, low, high); }
    LRESULT OnPoint(XDispatchState* s, XPoint p) { return Note(s, "9", p.x, p.y); }
    // The low half of wParam is unsigned and the high half signed, so that the wheel can turn both
    // ways.
    void OnWheel(XDispatchState* s, UINT low, int high, XPoint p) { Note(s, "10", low, high, p.x, p.y); }

    template <class... A>
    LRESULT Note(XDispatchState* s, const char* kind, A... arguments)
    {
        std::ostringstream text;
        text << KvWords(m_name, kind, arguments...);
        // A wrong step or receiver changes the noted text, so each comparison of calls also checks
        // the state that the handler saw.
        if (s->m_step != XDispatchState::STEP_HANDLING || s->m_receiver != this)
            text << " (bad state)";
        g_calls.push_back(text.str());
        return m_result;
    }

    std::string m_name;
    LRESULT m_result;
};

const UINT kJoystickButton = 0x3B5;
// One entry for each of the kinds 1 to 10, each on its own message, so that a message picks
// exactly one way of passing arguments.
XBEGIN_DISPATCH_MAP(Probe, XMsgDispatch::s_id, 0)
XMSG_MESSAGE(kJoystickButton, &XThisClass::OnMessage)
XMSG_STATE(WM_PAINT, &XThisClass::OnState)
XMSG_COUNTED(WM_USER + 3, &XThisClass::OnNever)
XMSG_LPARAM(WM_USER + 4, &XThisClass::OnLParam)
XMSG_WPARAM(WM_TIMER, &XThisClass::OnWParam)
XMSG_ENTRY(WM_USER + 6, WM_USER + 6, 6, &XThisClass::OnNever)
XMSG_WPARAM_POINT(WM_LBUTTONDOWN, &XThisClass::OnWParamPoint)
XMSG_WPARAM_HALVES(WM_KEYDOWN, &XThisClass::OnHalves)
XMSG_POINT_RESULT(WM_NCHITTEST, &XThisClass::OnPoint)
XMSG_WHEEL(WM_MOUSEWHEEL, &XThisClass::OnWheel)
XEND_DISPATCH_MAP()

// A derived class whose own table and base table both handle the timer.
class DerivedProbe : public Probe
{
    XDECLARE_DISPATCH_MAP(DerivedProbe)
public:
    explicit DerivedProbe(const char* name) : Probe(name) {}
    void OnOwnTimer(XDispatchState* s, WPARAM w) { Note(s, "own 5", (long)w); }
};
// The timer is in this table and in the linked base table. Both handlers run, the derived one
// first; it does not replace the other.
XBEGIN_DISPATCH_MAP(DerivedProbe, XMsgDispatch::s_id, &Probe::s_dispatchMap)
XMSG_WPARAM(WM_TIMER, &XThisClass::OnOwnTimer)
XEND_DISPATCH_MAP()

class DisabledProbe : public Probe
{
public:
    DisabledProbe() : Probe("disabled") {}
    // Shares Probe's table and would match its messages, so only this answer keeps it out of a
    // dispatch.
    unsigned int IsEnabled() const override { return 0; }
};

// Same name text, different object: not the window dispatcher's id.
const char kLookalikeId[] = "XMsgDispatch";
class Lookalike : public Probe
{
    XDECLARE_DISPATCH_MAP(Lookalike)
public:
    Lookalike() : Probe("lookalike") {}
};
// Ids are compared as pointers, so equal text does not match. The base map is 0 because a link to
// Probe's map would let the timer in through the inherited table.
XBEGIN_DISPATCH_MAP(Lookalike, kLookalikeId, 0)
XMSG_WPARAM(WM_TIMER, &XThisClass::OnWParam)
XEND_DISPATCH_MAP()

// Id ranges, entries of unknown kinds, and a kind-1 handler of every message.
class Ranged : public Probe
{
    XDECLARE_DISPATCH_MAP(Ranged)
public:
    explicit Ranged(const char* name = "ranged", LRESULT result = 0) : Probe(name, result) {}
};
// The second range crosses 0x80000000: compared as signed numbers, its start would lie above its
// end and nothing would match. Kinds 0 and 11 lie just outside the known ones and come before a
// valid entry for the same message, to show that the search goes on after them.
XBEGIN_DISPATCH_MAP(Ranged, XMsgDispatch::s_id, 0)
XMSG_ENTRY(512, 522, 2, &XThisClass::OnState)
XMSG_ENTRY(0x7FFFFFF0u, 0x80000010u, 2, &XThisClass::OnState)
XDISPATCH_ENTRY(WM_USER + 20, WM_USER + 20, 0, &XThisClass::OnState)
XDISPATCH_ENTRY(WM_USER + 20, WM_USER + 20, 11, &XThisClass::OnState)
XMSG_STATE(WM_USER + 20, &XThisClass::OnState)
XEND_DISPATCH_MAP()

class Catcher : public Probe
{
    XDECLARE_DISPATCH_MAP(Catcher)
public:
    Catcher(const char* name, LRESULT result) : Probe(name, result) {}
};
XBEGIN_DISPATCH_MAP(Catcher, XMsgDispatch::s_id, 0)
XMSG_ENTRY(0, 0xFFFFFFFFu, 1, &XThisClass::OnMessage)
XEND_DISPATCH_MAP()

struct Outcome
{
    LRESULT result;
    unsigned int count;
};

Outcome Send(XMessageReceiver* target, UINT message, WPARAM w = 0, LPARAM l = 0)
{
    g_calls.clear();
    // Dispatch adds to the handler count and does not reset it, so the state has to start at zero.
    XDispatchState state = {};
    LRESULT result = XMsgDispatch::Dispatch(&state, target, message, w, l);
    Outcome outcome = {result, state.m_handlerCount};
    return outcome;
}

std::vector<std::string> Calls(std::initializer_list<const char*> calls)
{
    return std::vector<std::string>(calls.begin(), calls.end());
}

struct KindCase
{
    UINT message;
    WPARAM w;
    LPARAM l;
    // Null when the entry is counted but no handler is called.
    const char* call;
    LRESULT result;
};

// In 0x8000FFFE the low half is -2 and the high half -32768. The wheel value 0xFF880008 splits
// into 8 and -120. The probe holds 42, but only kinds 1 and 9 pass it on; the other kinds leave
// the result at 0.
const KindCase kKindCases[] = {
    {kJoystickButton, 2, 3, "a 1 949 2 3", 42},
    {WM_PAINT, 0, 0, "a 2", 0},
    {WM_USER + 3, 0, 0, 0, 0},
    {WM_USER + 4, 1, -7, "a 4 -7", 0},
    {WM_TIMER, 9, 0, "a 5 9", 0},
    {WM_USER + 6, 0, 0, 0, 0},
    {WM_LBUTTONDOWN, 1, (LPARAM)0xFFFF0005, "a 7 1 5 -1", 0},
    {WM_LBUTTONDOWN, 0, (LPARAM)0x8000FFFE, "a 7 0 -2 -32768", 0},
    {WM_KEYDOWN, 65, (30 << 16) | 1, "a 8 65 1 30", 0},
    {WM_KEYDOWN, 65, (1 << 16) | 65535, "a 8 65 65535 1", 0},
    {WM_KEYDOWN, 65, (LPARAM)0xC0010001, "a 8 65 1 49153", 0},
    {WM_NCHITTEST, 0, (LPARAM)0x0190FFFD, "a 9 -3 400", 42},
    {WM_MOUSEWHEEL, (WPARAM)0xFF880008, (LPARAM)0xFFFE0064, "a 10 8 -120 100 -2", 0},
    {WM_MOUSEWHEEL, (WPARAM)0x00780004, 0, "a 10 4 120 0 0", 0},
};

TEST(XMsgDispatch, EachKindSplitsItsArguments)
{
    Probe target("a", 42);
    // The target's own table is reached only through an entry in its own list, so it has to add
    // itself.
    target.AddReceiver(&target, 0, 0);
    for (const KindCase& c : kKindCases)
    {
        SCOPED_TRACE(testing::Message() << "message " << c.message << " lParam " << c.l);
        Outcome outcome = Send(&target, c.message, c.w, c.l);
        // The count is 1 even for the kinds that call nothing, so it means that an entry matched,
        // not that a handler ran.
        EXPECT_EQ(1u, outcome.count);
        EXPECT_EQ(c.result, outcome.result);
        EXPECT_EQ(c.call ? Calls({c.call}) : Calls({}), g_calls);
    }
}

TEST(XMsgDispatch, IdRangesAreInclusiveAndUnsigned)
{
    const struct
    {
        // Values on both edges of each range and one step outside them.
        UINT message;
        bool handled;
    } cases[] = {
        {511, false},         {512, true},         {517, true},         {522, true},         {523, false},
        {0x7FFFFFEFu, false}, {0x7FFFFFF0u, true}, {0x80000000u, true}, {0x80000010u, true}, {0x80000011u, false},
    };
    Ranged target;
    target.AddReceiver(&target, 0, 0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message);
        Outcome outcome = Send(&target, c.message);
        EXPECT_EQ(c.handled ? 1u : 0u, outcome.count);
        EXPECT_EQ(c.handled ? Calls({"ranged 2"}) : Calls({}), g_calls);
    }
}

TEST(XMsgDispatch, RunsEveryMatchingHandlerOfEveryEnabledReceiverInRouteOrder)
{
    Probe target("target"), first("first");
    DisabledProbe disabled;
    Lookalike lookalike;
    DerivedProbe derived("derived");
    XMessageReceiver plain;
    XMessageReceiver* receivers[] = {&first, &disabled, &lookalike, &plain, &derived};
    for (XMessageReceiver* r : receivers)
        target.AddReceiver(r, 0, 0);
    // Added last, so the target's own handler runs after those of the others.
    target.AddReceiver(&target, 0, 0);
    Outcome outcome = Send(&target, WM_TIMER, 7);
    // The disabled receiver, the one with the other id and the one without a map are passed over.
    // derived gives two calls, which makes four.
    EXPECT_EQ(Calls({"first 5 7", "derived own 5 7", "derived 5 7", "target 5 7"}), g_calls);
    EXPECT_EQ(4u, outcome.count);
    EXPECT_EQ(0, outcome.result);

    XDispatchState state = {};
    state.m_handlerCount = 3;
    XMsgDispatch::Dispatch(&state, &target, WM_TIMER, 7, 0);
    // The three already counted and the four of this dispatch. Dispatches that share a state add
    // up.
    EXPECT_EQ(7u, state.m_handlerCount);
}

TEST(XMsgDispatch, TheLastKindOneOrNineResultCounts)
{
    Probe probe("probe", 5);
    Catcher catcher("catcher", 7), second("second", 9);
    XMessageReceiver probeFirst, catcherFirst, twoCatchers;
    probeFirst.AddReceiver(&probe, 0, 0);
    probeFirst.AddReceiver(&catcher, 0, 0);
    catcherFirst.AddReceiver(&catcher, 0, 0);
    catcherFirst.AddReceiver(&probe, 0, 0);
    twoCatchers.AddReceiver(&catcher, 0, 0);
    twoCatchers.AddReceiver(&second, 0, 0);
    // The probe gives 5 and the catcher then 7, and the later one stands. In the opposite order 5
    // stands.
    EXPECT_EQ(7, Send(&probeFirst, WM_NCHITTEST).result);
    EXPECT_EQ(5, Send(&catcherFirst, WM_NCHITTEST).result);
    EXPECT_EQ(9, Send(&twoCatchers, kJoystickButton).result);
    // A later handler without a result leaves the earlier result.
    EXPECT_EQ(7, Send(&catcherFirst, WM_PAINT).result);
    EXPECT_EQ(2u, Send(&catcherFirst, WM_PAINT).count);
}

TEST(XMsgDispatch, AnEntryOfUnknownKindIsReportedAndNotCounted)
{
    Ranged target;
    target.AddReceiver(&target, 0, 0);
    KvAssertRecorder recorder;
    Outcome outcome = Send(&target, WM_USER + 20);
    // One report for kind 0 and one for kind 11. Neither is counted, and the valid entry behind
    // them still runs.
    EXPECT_EQ(2u, recorder.AssertCount());
    EXPECT_EQ(1u, outcome.count);
    EXPECT_EQ(Calls({"ranged 2"}), g_calls);
}

TEST(XMsgDispatch, NothingMatchesOrNoTarget)
{
    Probe target("a", 42);
    target.AddReceiver(&target, 0, 0);
    Outcome outcome = Send(&target, WM_USER + 99, 1, 2);
    EXPECT_EQ(0u, outcome.count);
    // Result 0 alone does not tell an unhandled message from a handler that returned 0; the count
    // does.
    EXPECT_EQ(0, outcome.result);
    EXPECT_TRUE(g_calls.empty());

    KvAssertRecorder recorder;
    XDispatchState state = {};
    // Without a target the call is reported and returns before anything is counted.
    EXPECT_EQ(0, XMsgDispatch::Dispatch(&state, 0, WM_TIMER, 0, 0));
    EXPECT_EQ(1u, recorder.AssertCount());
    EXPECT_EQ(0u, state.m_handlerCount);
}

// Two window behaviours: both handle the timer; the later one's hit test result counts.
std::vector<std::string> g_timerCalls;

class WindowBehaviour : public XMessageReceiver
{
    XDECLARE_DISPATCH_MAP(WindowBehaviour)
public:
    WindowBehaviour(const char* name, LRESULT hit) : m_name(name), m_hit(hit) {}
    void OnTimer(XDispatchState*, WPARAM id) { g_timerCalls.push_back(m_name + " " + std::to_string(id)); }
    LRESULT OnHitTest(XDispatchState*, XPoint) { return m_hit; }
    std::string m_name;
    LRESULT m_hit;
};
XBEGIN_DISPATCH_MAP(WindowBehaviour, XMsgDispatch::s_id, 0)
XMSG_WPARAM(WM_TIMER, &XThisClass::OnTimer)
XMSG_POINT_RESULT(WM_NCHITTEST, &XThisClass::OnHitTest)
XEND_DISPATCH_MAP()

unsigned int g_lastTimerCount;

// Dispatches to the window's receivers; default processing when no entry matched.
LRESULT CALLBACK DispatchingProc(HWND window, UINT message, WPARAM w, LPARAM l)
{
    // Null for the messages sent while the window is created and again before it is destroyed,
    // which then go to the default procedure.
    XMessageReceiver* target = (XMessageReceiver*)GetWindowLongPtrA(window, GWLP_USERDATA);
    if (target)
    {
        // A state for each call, so a message sent from inside a handler does not disturb the
        // dispatch that is still running.
        XDispatchState state = {};
        state.m_handlerCount = 0;
        LRESULT result = XMsgDispatch::Dispatch(&state, target, message, w, l);
        if (message == WM_TIMER)
            g_lastTimerCount = state.m_handlerCount;
        // Goes by the count and not by the result, since 0 is a valid answer from a handler.
        if (state.m_handlerCount)
            return result;
    }
    return DefWindowProcA(window, message, w, l);
}

TEST(XMsgDispatch, AWindowProcedureDispatchesToItsReceivers)
{
    ASSERT_TRUE(KvHasDisplay()) << "needs a real display";
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DispatchingProc;
    windowClass.hInstance = GetModuleHandleA(NULL);
    windowClass.lpszClassName = "KvDispatchingWindow";
    ASSERT_TRUE(RegisterClassA(&windowClass));
    HWND window = CreateWindowExA(0, "KvDispatchingWindow", "", WS_POPUP | WS_VISIBLE, 20, 20, 60, 40, NULL, NULL,
                                  GetModuleHandleA(NULL), NULL);
    ASSERT_TRUE(window != NULL);

    XMessageReceiver windowObject;
    WindowBehaviour base("base", HTNOWHERE), stage("stage", HTCAPTION);
    windowObject.AddReceiver(&base, 0, 0);
    windowObject.AddReceiver(&stage, 0, 0);
    g_timerCalls.clear();
    g_lastTimerCount = 0;
    // Set only after both receivers are listed, so that the first dispatched message finds the
    // full list.
    SetWindowLongPtrA(window, GWLP_USERDATA, (LONG_PTR)&windowObject);
    ASSERT_TRUE(SetTimer(window, 1, 10, NULL));
    // The number of rounds is bounded, so a timer that never fires fails the test instead of
    // hanging it.
    for (int i = 0; i < 200 && g_timerCalls.size() < 2; ++i)
        KvPumpMessages(10);
    KillTimer(window, 1);
    ASSERT_LE(2u, g_timerCalls.size());
    // More ticks may have come in during one round, so only the calls of the first tick are
    // compared.
    g_timerCalls.resize(2);
    EXPECT_EQ(Calls({"base 1", "stage 1"}), g_timerCalls);
    EXPECT_EQ(2u, g_lastTimerCount);

    // Both behaviours answer, base with HTNOWHERE and stage with HTCAPTION; stage was added later,
    // so its answer is returned.
    EXPECT_EQ(HTCAPTION, SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(30, 30)));
    // No table has this message, so the default procedure must store the text, and reading it back
    // proves that it did.
    EXPECT_TRUE(SendMessageA(window, WM_SETTEXT, 0, (LPARAM) "unhandled"));
    char text[32] = "";
    GetWindowTextA(window, text, sizeof text);
    EXPECT_STREQ("unhandled", text);

    // Detached first, so that messages sent during destruction no longer reach the receivers. The
    // window must be gone before its class can be unregistered.
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
    UnregisterClassA("KvDispatchingWindow", GetModuleHandleA(NULL));
}

}  // namespace
