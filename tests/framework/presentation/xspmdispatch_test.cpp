/*
 * Sends numbered sprite messages through XSpMDispatch and compares what the handlers were given
 * with expected text. The handlers of Probe pass their arguments to Note, which appends one line
 * to the shared log g_calls, so a test can see who was called, in what order and with which
 * unpacked values. The fixture empties the log before each test and Send starts from a fresh
 * dispatch state; a test that sends several messages clears the log itself between checks. The
 * other probe classes vary the dispatch map: a base table, a different dispatcher id, and a kind
 * that cannot be unpacked.
 */
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>
#include "kvtest.h"
#include "xspmdispatch.h"

namespace {

std::vector<std::string> g_calls;

// Records each call with the receiver's name and what the handler was given.
class Probe : public XMessageReceiver
{
    XDECLARE_DISPATCH_MAP(Probe)
public:
    explicit Probe(const char* name) : m_name(name) {}

    void OnState(XDispatchState* s) { Note(s, "1"); }
    void OnPoint(XDispatchState* s, XPoint p) { Note(s, "2", p.x, p.y); }
    void OnPointSize(XDispatchState* s, XPoint p, XSize z) { Note(s, "3", p.x, p.y, z.cx, z.cy); }
    void OnValue(XDispatchState* s, DWORD v) { Note(s, "4", v); }
    // Gets the whole first parameter and the second one split: 0xC01E0001 arrives as low 1 and
    // high 0xC01E, which is 49182.
    void OnHalves(XDispatchState* s, DWORD v, UINT low, UINT high) { Note(s, "5", v, low, high); }
    void OnValues(XDispatchState* s, DWORD a, DWORD b) { Note(s, "6", a, b); }
    DWORD OnDrag(XDispatchState* s, XPoint p)
    {
        Note(s, "7", p.x, p.y);
        // The non-zero result must travel back to the sender; the void handlers leave the result
        // at 0.
        return 1;
    }
    void OnObject(XDispatchState* s, DWORD v) { Note(s, "8", v); }
    // The cast to int makes a count of (DWORD)-1 print as -1 instead of a large unsigned number.
    void OnWheel(XDispatchState* s, DWORD notches, XPoint p) { Note(s, "9", (int)notches, p.x, p.y); }

    template <class... A>
    void Note(XDispatchState* s, const char* kind, A... arguments)
    {
        std::ostringstream text;
        text << KvWords(m_name, kind, arguments...);
        // A wrong receiver changes the logged text, so the plain string comparisons in the tests
        // fail without a check of their own.
        if (s->m_receiver != this)
            text << " (bad receiver)";
        g_calls.push_back(text.str());
    }

    std::string m_name;
};

// The last argument is the base table, here none. The entry for 100 to 105 covers a range with
// kind 2, so message 103 reaches OnPoint, while 99 and 106 on either side find no handler.
XBEGIN_DISPATCH_MAP(Probe, XSpMDispatch::s_id, 0)
XSPM_STATE(XSpMDispatch::MSG_MOUSE_LEAVE, &XThisClass::OnState)
XSPM_POINT(XSpMDispatch::MSG_LBUTTON_DOWN, &XThisClass::OnPoint)
XSPM_POINT_SIZE(XSpMDispatch::MSG_MOUSE_MOVE, &XThisClass::OnPointSize)
XSPM_VALUE(XSpMDispatch::MSG_TIMER, &XThisClass::OnValue)
XSPM_VALUE_HALVES(XSpMDispatch::MSG_KEY_DOWN, &XThisClass::OnHalves)
XSPM_VALUES(XSpMDispatch::MSG_BUTTON_STATE, &XThisClass::OnValues)
XSPM_POINT_RESULT(XSpMDispatch::MSG_DRAG_BEGIN, &XThisClass::OnDrag)
XSPM_OBJECT(XSpMDispatch::MSG_SCENE_BUILT, &XThisClass::OnObject)
XSPM_VALUE_POINT(XSpMDispatch::MSG_MOUSE_WHEEL, &XThisClass::OnWheel)
XSPM_ENTRY(100, 105, 2, &XThisClass::OnPoint)
XEND_DISPATCH_MAP()

// Its own table and its base's both take the button-down message.
class DerivedProbe : public Probe
{
    XDECLARE_DISPATCH_MAP(DerivedProbe)
public:
    explicit DerivedProbe(const char* name) : Probe(name) {}
    void OnOwnPoint(XDispatchState* s, XPoint p) { Note(s, "own 2", p.x, p.y); }
};
// Naming Probe's table as the base lets this class answer messages it has no entry for, such as
// the timer message.
XBEGIN_DISPATCH_MAP(DerivedProbe, XSpMDispatch::s_id, &Probe::s_dispatchMap)
XSPM_POINT(XSpMDispatch::MSG_LBUTTON_DOWN, &XThisClass::OnOwnPoint)
XEND_DISPATCH_MAP()

// A window-message map: the sprite dispatcher never looks at it.
class WindowProbe : public Probe
{
    XDECLARE_DISPATCH_MAP(WindowProbe)
public:
    WindowProbe() : Probe("window") {}
};
const char kOtherDispatcher[] = "XMsgDispatch";
// The range 0 to 100 includes message 2 and no base table is linked, so a dispatcher that ignored
// the map's id would log a "window" line.
XBEGIN_DISPATCH_MAP(WindowProbe, kOtherDispatcher, 0)
XDISPATCH_ENTRY(0, 100, 2, &XThisClass::OnPoint)
XEND_DISPATCH_MAP()

class BadKindProbe : public Probe
{
    XDECLARE_DISPATCH_MAP(BadKindProbe)
public:
    BadKindProbe() : Probe("bad") {}
};
// Kind 10 does not match the handler's signature or any way of unpacking arguments, so message 2
// must end in an assert and no call.
XBEGIN_DISPATCH_MAP(BadKindProbe, XSpMDispatch::s_id, 0)
XDISPATCH_ENTRY(2, 2, 10, &XThisClass::OnState)
XEND_DISPATCH_MAP()

DWORD Pack(int x, int y)
{
    // Converts through XPoint, which puts x in the low 16 bits and y in the high 16 bits: (-5, 7)
    // becomes 0x0007FFFB.
    return XPoint(x, y);
}

class XSpMDispatchTest : public ::testing::Test
{
protected:
    void SetUp() override { g_calls.clear(); }
    DWORD Send(XMessageReceiver* target, UINT id, DWORD p1, DWORD p2)
    {
        // Resetting the state keeps the handler count of an earlier message out of the next check.
        m_state = XDispatchState();
        return XSpMDispatch::SendMessage(&m_state, target, id, p1, p2);
    }

    KvAssertRecorder m_asserts;
    XDispatchState m_state;
};

}  // namespace

TEST_F(XSpMDispatchTest, EachKindUnpacksItsArguments)
{
    Probe probe("p");
    // The probe joins its own receiver list, so it is both the target of the message and the one
    // that handles it.
    probe.AddReceiver(&probe, 0, 100);
    struct Case
    {
        UINT id;
        DWORD p1, p2;
        const char* call;
        DWORD result;
    } cases[] = {
        {1, 5, 6, "p 1", 0},
        {2, Pack(-5, 7), 9, "p 2 -5 7", 0},
        {4, Pack(3, -4), Pack(-1, 2), "p 3 3 -4 -1 2", 0},
        {5, 77, 0, "p 4 77", 0},
        {6, 0x41, 0xC01E0001, "p 5 65 1 49182", 0},
        {12, 2, 0, "p 6 2 0", 0},
        {9, Pack(8, 9), 0, "p 7 8 9", 1},
        {16, 0x1234, 0, "p 8 4660", 0},
        {18, (DWORD)-1, Pack(400, 300), "p 9 -1 400 300", 0},
        {103, Pack(1, 1), 0, "p 2 1 1", 0},
    };
    for (const Case& c : cases)
    {
        g_calls.clear();
        EXPECT_EQ(c.result, Send(&probe, c.id, c.p1, c.p2)) << c.id;
        EXPECT_EQ(std::vector<std::string>({c.call}), g_calls) << c.id;
        EXPECT_EQ(1u, m_state.m_handlerCount) << c.id;
    }
    // Ids nobody handles, and the unused 14 and 15: dropped, result 0.
    g_calls.clear();
    for (UINT id : {0u, 3u, 7u, 11u, 13u, 14u, 15u, 17u, 99u, 106u})
    {
        EXPECT_EQ(0u, Send(&probe, id, 1, 1)) << id;
        EXPECT_EQ(0u, m_state.m_handlerCount) << id;
    }
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(XSpMDispatchTest, OnlyTheFirstMatchRuns)
{
    XMessageReceiver target;
    Probe first("first");
    DerivedProbe derived("derived");
    Probe last("last");
    WindowProbe window;
    // Three of these four receivers have an entry for message 2; the order in which they were
    // added decides which one runs.
    target.AddReceiver(&window, 0, 0);
    target.AddReceiver(&first, 0, 0);
    target.AddReceiver(&derived, 0, 0);
    target.AddReceiver(&last, 0, 0);
    Send(&target, 2, Pack(1, 2), 0);
    EXPECT_EQ(std::vector<std::string>({"first 2 1 2"}), g_calls);
    EXPECT_EQ(1u, m_state.m_handlerCount);

    XMessageReceiver other;
    other.AddReceiver(&derived, 0, 0);
    other.AddReceiver(&first, 0, 0);
    g_calls.clear();
    Send(&other, 2, Pack(3, 4), 0);
    EXPECT_EQ(std::vector<std::string>({"derived own 2 3 4"}), g_calls);
    // The base table of the derived receiver still answers what its own does not.
    g_calls.clear();
    Send(&other, 5, 8, 0);
    EXPECT_EQ(std::vector<std::string>({"derived 4 8"}), g_calls);
}

TEST_F(XSpMDispatchTest, SenderAndRefusedDrag)
{
    Probe probe("p");
    probe.AddReceiver(&probe, 0, 0);
    Probe sender("s");
    XDispatchState state = XDispatchState();
    EXPECT_EQ(1u, XSpMDispatch::SendMessageFrom(&state, &probe, &sender, 9, Pack(2, 2), 0));
    EXPECT_EQ(&sender, state.m_sender);
    EXPECT_EQ(&probe, state.m_target);
    EXPECT_EQ((const void*)XSpMDispatch::s_id, state.m_dispatcherId);
    // Reuses the state of the previous call on purpose: the sender left in it must be replaced by
    // null.
    XSpMDispatch::SendMessage(&state, &probe, 1, 0, 0);
    EXPECT_EQ(nullptr, state.m_sender);
    // Nobody takes the drag: it is refused.
    XMessageReceiver empty;
    EXPECT_EQ(0u, XSpMDispatch::SendMessageFrom(&state, &empty, &sender, 9, Pack(2, 2), 0));
}

TEST_F(XSpMDispatchTest, PackedPointsAndSizesKeepTheirSign)
{
    // In 16 bits -5 is 0xFFFB, so unpacking has to extend the sign to get -5 back rather than
    // 65531.
    DWORD packed = XPoint(-5, 7);
    EXPECT_EQ(7u, packed >> 16);
    EXPECT_EQ(0xFFFBu, packed & 0xFFFF);
    EXPECT_EQ(XPoint(-5, 7), XPoint(packed));
    EXPECT_EQ(XSize(-32768, 32767), XSize((DWORD)XSize(-32768, 32767)));
    EXPECT_EQ(0u, m_asserts.AssertCount());
    (void)(DWORD)XPoint(40000, 0);
    // 40000 is above 32767, the largest value a signed 16-bit half can hold, so the conversion
    // asserts.
    EXPECT_EQ(1u, m_asserts.AssertCount());
}

TEST_F(XSpMDispatchTest, ProgrammingErrorsAreAsserted)
{
    EXPECT_EQ(0u, Send(0, 2, 0, 0));
    EXPECT_EQ(1u, m_asserts.AssertCount());
    BadKindProbe bad;
    bad.AddReceiver(&bad, 0, 0);
    EXPECT_EQ(0u, Send(&bad, 2, 0, 0));
    EXPECT_EQ(0u, m_state.m_handlerCount);
    // The recorder's count is cumulative: one assert from the null target, one from the bad kind.
    EXPECT_EQ(2u, m_asserts.AssertCount());
    EXPECT_TRUE(g_calls.empty());
}
