/*
 * Checks the stage's running order: timers, hover, drawing, queued releases and presenting within
 * a frame, the delivery of mouse and key input, and start and shutdown. Probe sprites, a renderer,
 * dying objects and a hook in the layer write into one shared log, so a test can compare what
 * happened, and in which order, across objects. The fixture's tests feed input, timer ticks and
 * frames into an initialised stage and take the log after each step, which empties it for the next
 * check. Tests without the fixture build their own stage.
 */
#include <gtest/gtest.h>
#include <functional>
#include <sstream>
#include <string>
#include <vector>
#include "kvstage.h"
#include "kvtest.h"
#include "xspmdispatch.h"

namespace {

// Lives longer than any test's stage, so objects that die with a stage can still log. What they
// leave behind has to be cleared before the next test reads the log.
KvCallLog g_log;

// One call makes one line with its words separated by spaces: "A", "enter", 20, 20 becomes "A
// enter 20 20".
template <class... A>
void Log(const A&... words)
{
    g_log.Note(words...);
}

// A sprite that takes every message the stage sends and logs it.
class ProbeSprite : public XSprite
{
    XDECLARE_DISPATCH_MAP(ProbeSprite)
public:
    // The sprite is registered as its own receiver. The root in these tests has none, so it can be
    // the hover sprite without logging anything.
    ProbeSprite(XPresentation* stage, const char* name) : XSprite(stage), m_name(name) { AddReceiver(this, 0, 0); }

    // Enter carries the stage point, while down, up and move carry the point inside the sprite.
    // With A at (10, 10) and the pointer at (20, 20) the log says "enter 20 20" but "move 10 10".
    void OnEnter(XDispatchState*, XPoint p) { Log(m_name, "enter", p.x, p.y); }
    void OnLeave(XDispatchState*) { Log(m_name, "leave"); }
    void OnDown(XDispatchState*, XPoint p) { Log(m_name, "down", p.x, p.y); }
    void OnUp(XDispatchState*, XPoint p) { Log(m_name, "up", p.x, p.y); }
    // d is the distance from the previous pointer position, not from the sprite.
    void OnMove(XDispatchState*, XPoint p, XSize d) { Log(m_name, "move", p.x, p.y, d.cx, d.cy); }
    void OnTimer(XDispatchState*, DWORD id)
    {
        Log(m_name, "timer", id);
        // Calling an empty std::function would throw, and most tests set none. The log line comes
        // first, so whatever the callback causes is logged after it.
        if (m_onTimer)
            m_onTimer(id);
    }
    void OnKey(XDispatchState*, DWORD key, UINT low, UINT high) { Log(m_name, "key", key, low, high); }
    void OnChar(XDispatchState*, DWORD key, UINT low, UINT high) { Log(m_name, "char", key, low, high); }
    // The notches arrive unsigned; the cast makes a backward turn read -1 instead of 4294967295.
    void OnWheel(XDispatchState*, DWORD notches, XPoint p) { Log(m_name, "wheel", (int)notches, p.x, p.y); }

    std::string m_name;
    std::function<void(DWORD)> m_onTimer;
};

// Each macro fixes how a message's values are unpacked, so it must fit the handler's parameters.
// Key releases and the right mouse button have no entry here, and tests rely on them leaving no
// line.
XBEGIN_DISPATCH_MAP(ProbeSprite, XSpMDispatch::s_id, 0)
XSPM_POINT(XSpMDispatch::MSG_MOUSE_ENTER, &XThisClass::OnEnter)
XSPM_STATE(XSpMDispatch::MSG_MOUSE_LEAVE, &XThisClass::OnLeave)
XSPM_POINT(XSpMDispatch::MSG_LBUTTON_DOWN, &XThisClass::OnDown)
XSPM_POINT(XSpMDispatch::MSG_LBUTTON_UP, &XThisClass::OnUp)
XSPM_POINT_SIZE(XSpMDispatch::MSG_MOUSE_MOVE, &XThisClass::OnMove)
XSPM_VALUE(XSpMDispatch::MSG_TIMER, &XThisClass::OnTimer)
XSPM_VALUE_HALVES(XSpMDispatch::MSG_KEY_DOWN, &XThisClass::OnKey)
XSPM_VALUE_HALVES(XSpMDispatch::MSG_CHAR, &XThisClass::OnChar)
XSPM_VALUE_POINT(XSpMDispatch::MSG_MOUSE_WHEEL, &XThisClass::OnWheel)
XEND_DISPATCH_MAP()

// Logs its end, and may queue another object for release when it goes.
class Doomed : public XExObject
{
public:
    Doomed(const char* name, XPresentation* stage = 0, XExObject* next = 0) : m_name(name), m_stage(stage), m_next(next)
    {
    }
    ~Doomed()
    {
        Log(m_name, "gone");
        // Runs while the object is being destroyed, so the stage must still exist then and must be
        // given whenever next is. The reference to next passes to the queue.
        if (m_next)
            m_stage->ReleaseLater(m_next);
    }

private:
    std::string m_name;
    XPresentation* m_stage;
    XExObject* m_next;
};

// Logs one line for each Render call, so a single line in a frame also shows that the sprite was
// drawn in one piece.
class LoggingRenderer : public KvPatternRenderer
{
public:
    LoggingRenderer() : KvPatternRenderer(XSize(10, 10), 0xFF808080) {}
    int Render(XImage* destination, const XPoint& at, const XRect& area) override
    {
        Log("renderer", "render");
        return KvPatternRenderer::Render(destination, at, area);
    }
};

class XPresentationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_log.m_calls.clear();
        ASSERT_EQ(0, m_stage.Init());
        m_root = m_stage.GetRootSprite();
        // Puts the stage at (5, 3) in the window. Mouse adds the same offset, so tests can write
        // stage points and at the same time check that the stage takes it off again.
        m_stage.Layer()->m_windowOffset = XPoint(5, 3);
    }
    // After the Release the parent's reference keeps the sprite alive, so the returned pointer is
    // borrowed and a test that deletes the child must not use it afterwards without a reference of
    // its own. The size comes in through the renderer; MoveTo sets just the corner.
    ProbeSprite* Probe(XSprite* parent, const char* name, const XRect& rect)
    {
        ProbeSprite* sprite = XNEW(ProbeSprite)(&m_stage, name);
        KvPatternRenderer* renderer = XNEW(KvPatternRenderer)(rect.Size(), 0xFF336699);
        sprite->SetRenderer(renderer);
        renderer->Release();
        sprite->MoveTo(rect.TopLeft());
        parent->AddChild(sprite);
        sprite->Release();
        return sprite;
    }
    // Mouse input at a stage point (the layer's window is offset).
    void Mouse(int kind, int x, int y, int value = 0) { m_stage.MouseInput(kind, value, XPoint(x + 5, y + 3)); }
    std::vector<std::string> Take()
    {
        std::vector<std::string> log = g_log.m_calls;
        g_log.m_calls.clear();
        return log;
    }

    KvAssertRecorder m_asserts;
    KvStage m_stage;
    XSprite* m_root = 0;
};

typedef std::vector<std::string> Lines;

}  // namespace

TEST(XPresentationStageTest, InitMakesTheRootAtTheStageSize)
{
    KvAssertRecorder asserts;
    {
        KvStage stage(XSize(320, 200));
        // The stage registers itself as the current one when it is made, before Init.
        EXPECT_EQ(&stage, XPresentation::GetPresentation());
        EXPECT_EQ(0, stage.Init());
        EXPECT_EQ(XRect(0, 0, 320, 200), stage.GetRootSprite()->GetRect());
        EXPECT_EQ(XPoint(0, 0), stage.GetRootSprite()->GetOrigin());
        EXPECT_EQ(stage.Layer(), stage.GetGraphicsAl());
        EXPECT_EQ(XPresentation::DRAW_DIRTY, stage.GetDrawMode());
        {
            // A second stage raises an assert and must not take the place of the first, neither
            // while it lives nor when it ends.
            XPresentation second;
            EXPECT_EQ(1u, asserts.AssertCount());
        }
        EXPECT_EQ(&stage, XPresentation::GetPresentation());
    }
    EXPECT_EQ(nullptr, XPresentation::GetPresentation());
    // Without a layer the stage does not start, and frames draw nothing.
    XPresentation bare;
    EXPECT_EQ(0x4000, bare.Init());
    // The root exists even though Init failed, so the frame and the mouse input below must run
    // without a layer.
    ASSERT_NE(nullptr, bare.GetRootSprite());
    bare.Frame(40, 0);
    bare.MouseInput(XPresentation::MOUSE_LEFT_DOWN, 0, XPoint(1, 1));
    // Still the one assert from the second stage: the first had ended before bare was made.
    EXPECT_EQ(1u, asserts.AssertCount());
}

TEST(XPresentationStageTest, AStageOnTheAbstractLayerRuns)
{
    class AbstractStage : public XPresentation
    {
        // Nothing else is overridden, so the rest of the test runs on the base classes' own
        // behaviour.
        X2dGraphicsAl* CreateGraphicsAl() override { return XNEW(X2dGraphicsAl)(); }
    };
    KvAssertRecorder asserts;
    AbstractStage stage;
    // Set before Init, which makes the root at the stage size.
    stage.SetStageSize(XSize(64, 64));
    ASSERT_EQ(0, stage.Init());
    KvPatternRenderer* renderer = XNEW(KvPatternRenderer)(XSize(64, 64), 0xFF000000);
    stage.GetRootSprite()->SetRenderer(renderer);
    renderer->Release();
    stage.Frame(40, 0);
    stage.MouseInput(XPresentation::MOUSE_LEFT_DOWN, 0, XPoint(3, 4));
    XPoint where;
    // This layer has no window offset, so the point comes back as it went in.
    EXPECT_EQ(XPoint(3, 4), stage.GetMousePos(where));
    stage.SetCapture(stage.GetRootSprite());
    stage.SetCapture(0);
    stage.CloseWindow();
    EXPECT_EQ(0, stage.Exit());
    EXPECT_EQ(nullptr, stage.GetGraphicsAl());
    EXPECT_EQ(0u, asserts.AssertCount());
}

TEST(XPresentationStageTest, TheStageLeavesNothingAllocatedBehind)
{
    // Blocks allocated after this mark and still alive at the dump count as leaks. The inner block
    // ends the stage before the dump is made.
    unsigned long long checkpoint = XGetAllocationSerial();
    {
        KvStage stage;
        stage.Init();
        ProbeSprite* sprite = XNEW(ProbeSprite)(&stage, "s");
        stage.GetRootSprite()->AddChild(sprite);
        sprite->Release();
        // The timer, the key receiver and the sprite are left in place, so the stage has to give
        // them up by itself.
        stage.SetTimer(sprite, 0, XPresentation::REPEAT_FOREVER, 0);
        stage.AddKeyReceiver(sprite);
        stage.ReleaseLater(XNEW(Doomed)("queued"));
        stage.Frame(40, 0);
        // Queued after the last frame, so no frame's release step will reach it; the end of the
        // stage has to.
        stage.ReleaseLater(XNEW(Doomed)("left in the queue"));
    }
    KvTraceCapture trace;
    XDumpMemoryLeaks(checkpoint);
    // The test takes this word, letter for letter, as the mark of a reported block, so it has to
    // agree with the wording of the dump.
    EXPECT_EQ(std::string::npos, trace.Text().find("adress")) << trace.Text();
}

// Exit gives up the queue and the tree before FreeResources, where the application deletes the
// data their renderers may hold.
TEST(XPresentationStageTest, ExitReleasesQueueAndTreeBeforeTheResources)
{
    struct ResourceStage : KvStage
    {
        // Looks at the root at the moment of the call, which shows whether the tree is already
        // gone.
        void FreeResources() override { Log("FreeResources", GetRootSprite() ? "with a tree" : "without a tree"); }
    };
    struct DoomedRenderer : KvPatternRenderer
    {
        DoomedRenderer() : KvPatternRenderer(XSize(4, 4), 0xFF000000) {}
        ~DoomedRenderer() { Log("renderer", "gone"); }
    };
    // There is no fixture here to clear what earlier tests logged.
    g_log.m_calls.clear();
    ResourceStage stage;
    ASSERT_EQ(0, stage.Init());
    DoomedRenderer* renderer = XNEW(DoomedRenderer)();
    stage.Add(stage.GetRootSprite(), renderer, XPoint(1, 1));
    // The sprite now holds the last reference, so "renderer gone" marks the moment the tree is
    // released.
    renderer->Release();
    stage.ReleaseLater(XNEW(Doomed)("queued"));
    EXPECT_EQ(0, stage.Exit());
    // The log's own Take joins the lines with "; ", while the fixture's Take returns them as a
    // list.
    EXPECT_EQ("queued gone; renderer gone; FreeResources without a tree", g_log.Take());
}

TEST_F(XPresentationTest, TimersCountFrames)
{
    struct Case
    {
        // A timer first fires on tick countdown + 1, then each period + 1 ticks, repeats + 1 times
        // in all. Period 1, repeats 2 and countdown 0 give ticks 1, 3 and 5; period 0, repeats 3
        // and countdown 1 give 2, 3, 4 and 5.
        DWORD period, repeats, countdown;
        std::vector<int> ticks;
    } cases[] = {
        {0, 0, 2, {3}},
        {4, XPresentation::REPEAT_FOREVER, 0, {1, 6, 11, 16}},
        {1, 2, 0, {1, 3, 5}},
        {0, 3, 1, {2, 3, 4, 5}},
    };
    ProbeSprite* receiver = Probe(m_root, "r", XRect(0, 0, 1, 1));
    for (const Case& c : cases)
    {
        std::vector<int> fired;
        // The callback does not know the tick, so it adds -1 and the loop writes the number over
        // it. Firing twice in one tick would leave a -1 behind and fail the comparison.
        receiver->m_onTimer = [&](DWORD) { fired.push_back(-1); };
        DWORD id = m_stage.SetTimer(receiver, c.period, c.repeats, c.countdown);
        for (int tick = 1; tick <= 18; ++tick)
        {
            size_t before = fired.size();
            m_stage.TickTimers();
            if (fired.size() != before)
                fired.back() = tick;
        }
        EXPECT_EQ(c.ticks, fired) << c.period << " " << c.repeats << " " << c.countdown;
        // A timer drops out by itself after its last firing; one that repeats forever stays until
        // it is killed.
        EXPECT_EQ(c.repeats == XPresentation::REPEAT_FOREVER ? 1u : 0u, m_stage.TimerCount());
        m_stage.KillTimer(id);
        // The tick comes before the count, so the test does not demand that KillTimer itself
        // shortens the list.
        m_stage.TickTimers();
        EXPECT_EQ(0u, m_stage.TimerCount());
    }
}

TEST_F(XPresentationTest, TimerIdsAreNeverZero)
{
    ProbeSprite* receiver = Probe(m_root, "r", XRect(0, 0, 1, 1));
    EXPECT_EQ(1u, m_stage.SetTimer(receiver, 0, 0, 0));
    EXPECT_EQ(2u, m_stage.SetTimer(receiver, 0, 0, 0));
    m_stage.SetNextTimerId(0xFFFFFFFFu);
    EXPECT_EQ(0xFFFFFFFFu, m_stage.SetTimer(receiver, 0, 0, 0));
    // The number after 0xFFFFFFFF wraps to 0, which is skipped, so counting starts again at 1.
    EXPECT_EQ(1u, m_stage.SetTimer(receiver, 0, 0, 0));
    // Killing an unknown id has no effect worth an error and returns 0.
    EXPECT_EQ(0, m_stage.KillTimer(12345));
    m_stage.SetTimer(0, 0, 0, 0);
    EXPECT_EQ(1u, m_asserts.AssertCount());
}

TEST_F(XPresentationTest, HandlersMayKillAndAddTimersDuringThePass)
{
    ProbeSprite* receiver = Probe(m_root, "r", XRect(0, 0, 1, 1));
    DWORD forever = m_stage.SetTimer(receiver, 0, XPresentation::REPEAT_FOREVER, 0);
    DWORD added = 0;
    receiver->m_onTimer = [&](DWORD id) {
        if (id == forever)
        {
            m_stage.KillTimer(id);
            // The new timer has no countdown, yet it must wait for the next pass; the log after
            // the first pass holds just the killed timer's line.
            added = m_stage.SetTimer(receiver, 0, 0, 0);
        }
    };
    m_stage.TickTimers();
    EXPECT_EQ(Lines({"r timer 1"}), Take());
    EXPECT_EQ(1u, m_stage.TimerCount());  // the killed one is gone, the new one waits
    m_stage.TickTimers();
    EXPECT_EQ(Lines({"r timer " + std::to_string(added)}), Take());
    EXPECT_EQ(0u, m_stage.TimerCount());
}

TEST_F(XPresentationTest, AFrameTicksHoversDrawsReleasesAndPresentsInThisOrder)
{
    ProbeSprite* sprite = Probe(m_root, "s", XRect(0, 0, 50, 50));
    LoggingRenderer* renderer = XNEW(LoggingRenderer)();
    sprite->SetRenderer(renderer);
    renderer->Release();
    m_stage.Layer()->m_onPresent = [] { Log("layer", "present"); };
    // Handed to the first object, whose destructor queues it during the release step. That same
    // step must take it too, which is why both are gone before the present.
    Doomed* second = XNEW(Doomed)("second");
    sprite->m_onTimer = [&](DWORD) { m_stage.ReleaseLater(XNEW(Doomed)("first", &m_stage, second)); };
    m_stage.SetTimer(sprite, 0, 0, 0);
    m_stage.Frame(40, 0);
    // The pointer has not moved and stands at (0, 0), inside the sprite, so the frame's hover
    // update makes it enter without any mouse input.
    EXPECT_EQ(Lines({"s timer 1", "s enter 0 0", "renderer render", "first gone", "second gone", "layer present"}),
              Take());
    EXPECT_EQ(0u, m_stage.QueuedReleases());
    m_stage.Frame(40, 0);
    // No timer is left, the hover is unchanged and nothing is dirty, but the frame is still
    // presented.
    EXPECT_EQ(Lines({"layer present"}), Take());
}

// A modal loop inside a frame (a message box) keeps the window timer ticking: the nested
// frames must leave the timers, the draw lists and the release queue to the outer one.
TEST_F(XPresentationTest, AFrameRunInsideAFrameDoesNothing)
{
    ProbeSprite* sprite = Probe(m_root, "s", XRect(0, 0, 50, 50));
    m_stage.Layer()->m_onPresent = [] { Log("layer", "present"); };
    m_stage.ReleaseLater(XNEW(Doomed)("queued"));
    int nested = 0;
    sprite->m_onTimer = [&](DWORD) {
        ++nested;
        m_stage.Frame(40, 0);
        m_stage.Frame(40, 0);
    };
    // One repeat means two firings, one for each outer frame below.
    m_stage.SetTimer(sprite, 0, 1, 0);
    m_stage.Frame(40, 0);
    // A nested frame that ran would add a present of its own and could take the queued object
    // early.
    EXPECT_EQ(Lines({"s timer 1", "s enter 0 0", "queued gone", "layer present"}), Take());
    EXPECT_EQ(1, nested);
    m_stage.Frame(40, 0);
    EXPECT_EQ(Lines({"s timer 1", "layer present"}), Take());
    EXPECT_EQ(2, nested);
}

TEST_F(XPresentationTest, PointerMovesGiveLeaveEnterAndMoveInOrder)
{
    Probe(m_root, "A", XRect(10, 10, 40, 40));
    ProbeSprite* b = Probe(m_root, "B", XRect(60, 10, 40, 40));
    Mouse(XPresentation::MOUSE_MOVE, 20, 20);
    EXPECT_EQ(Lines({"A enter 20 20", "A move 10 10 20 20"}), Take());
    Mouse(XPresentation::MOUSE_MOVE, 70, 25);
    // B lies at (60, 10), so the stage point (70, 25) is (10, 15) inside it; the step from (20,
    // 20) is (50, 5).
    EXPECT_EQ(Lines({"A leave", "B enter 70 25", "B move 10 15 50 5"}), Take());
    Mouse(XPresentation::MOUSE_LEFT_DOWN, 70, 25);
    Mouse(XPresentation::MOUSE_LEFT_UP, 70, 25);
    EXPECT_EQ(Lines({"B down 10 15", "B up 10 15"}), Take());
    Mouse(XPresentation::MOUSE_RIGHT_DOWN, 70, 25);
    Mouse(XPresentation::MOUSE_RIGHT_UP, 71, 25);
    // The button gives no line, but its release came one pixel further right, and that step is
    // reported as a move.
    EXPECT_EQ(Lines({"B move 11 15 1 0"}), Take());
    XPoint where;
    EXPECT_EQ(XPoint(71, 25), m_stage.GetMousePos(where));
    EXPECT_EQ(b, m_stage.GetHoverSprite());
    m_stage.Frame(40, 0);  // the hover stays
    EXPECT_TRUE(Take().empty());
    Mouse(XPresentation::MOUSE_MOVE, 150, 100);  // only the root is there: it takes no message
    EXPECT_EQ(Lines({"B leave"}), Take());
    EXPECT_EQ(m_root, m_stage.GetHoverSprite());
}

TEST_F(XPresentationTest, TheCaptureSpriteGetsThePointerWherever)
{
    ProbeSprite* a = Probe(m_root, "A", XRect(10, 10, 40, 40));
    Probe(m_root, "B", XRect(60, 10, 40, 40));
    Mouse(XPresentation::MOUSE_LEFT_DOWN, 20, 20);
    m_stage.SetCapture(a);
    Take();
    Mouse(XPresentation::MOUSE_MOVE, 70, 20);
    // The leave follows the real pointer position, while the moves keep going to A in its own
    // coordinates, here 70 - 10 = 60. B is not entered during the capture.
    EXPECT_EQ(Lines({"A leave", "A move 60 10 50 0"}), Take());
    Mouse(XPresentation::MOUSE_MOVE, 75, 20);
    Mouse(XPresentation::MOUSE_MOVE, 30, 20);  // back over A: it enters again
    Mouse(XPresentation::MOUSE_LEFT_UP, 75, 30);
    EXPECT_EQ(Lines({"A move 65 10 5 0", "A enter 30 20", "A move 20 10 -45 0", "A leave", "A move 65 20 45 10",
                     "A up 65 20"}),
              Take());
    m_stage.SetCapture(0);
    m_stage.Frame(40, 0);
    // Giving up the capture sends nothing by itself; B is entered in the next frame's hover
    // update.
    EXPECT_EQ(Lines({"B enter 75 30"}), Take());
}

TEST_F(XPresentationTest, TakingTheCaptureLeavesTheHoverSprite)
{
    ProbeSprite* a = Probe(m_root, "A", XRect(10, 10, 40, 40));
    ProbeSprite* b = Probe(m_root, "B", XRect(60, 10, 40, 40));
    Mouse(XPresentation::MOUSE_MOVE, 70, 20);
    Take();
    m_stage.SetCapture(b);  // the hover sprite itself: no message
    EXPECT_TRUE(Take().empty());
    m_stage.SetCapture(a);
    EXPECT_EQ(Lines({"B leave"}), Take());
    m_stage.SetCapture(a);
    EXPECT_TRUE(Take().empty());
}

TEST_F(XPresentationTest, TheWheelGoesToEveryWheelReceiver)
{
    // Lies under the pointer all the time and must log nothing: the wheel goes by registration,
    // not by position.
    Probe(m_root, "under", XRect(0, 0, 160, 120));
    ProbeSprite* first = XNEW(ProbeSprite)(&m_stage, "W1");
    ProbeSprite* second = XNEW(ProbeSprite)(&m_stage, "W2");
    m_stage.AddWheelReceiver(first);
    m_stage.AddWheelReceiver(second);
    // Registered twice, so it gets each message twice; a single removal below takes out both
    // entries.
    m_stage.AddWheelReceiver(first);
    struct Case
    {
        // Divided by 120 and cut towards zero: -119 gives 0 and -250 gives -2. A message with 0
        // notches is still sent.
        int delta;
        int notches;
    } cases[] = {{120, 1}, {60, 0}, {-119, 0}, {-120, -1}, {240, 2}, {-250, -2}};
    for (const Case& c : cases)
    {
        Mouse(XPresentation::MOUSE_WHEEL, 30, 40, c.delta);
        std::string line = " wheel " + std::to_string(c.notches) + " 30 40";
        EXPECT_EQ(Lines({"W1" + line, "W2" + line, "W1" + line}), Take()) << c.delta;
    }
    m_stage.RemoveWheelReceiver(first);
    Mouse(XPresentation::MOUSE_WHEEL, 1, 2, 120);
    EXPECT_EQ(Lines({"W2 wheel 1 1 2"}), Take());
    m_stage.RemoveWheelReceiver(second);
    // These sprites were never added to the tree, so the test holds their references and releases
    // them, after taking them off the receiver list.
    first->Release();
    second->Release();
}

TEST_F(XPresentationTest, KeysGoToEveryKeyReceiverInOrder)
{
    ProbeSprite* first = XNEW(ProbeSprite)(&m_stage, "K1");
    ProbeSprite* second = XNEW(ProbeSprite)(&m_stage, "K2");
    EXPECT_EQ(0, m_stage.AddKeyReceiver(first));
    m_stage.AddKeyReceiver(second);
    m_stage.AddKeyReceiver(first);
    // The value is split into 16-bit halves: 0x00230001 gives low 1 and high 0x23 = 35.
    m_stage.KeyInput(XSpMDispatch::MSG_KEY_DOWN, 'H', 0x00230001);
    m_stage.KeyInput(XSpMDispatch::MSG_KEY_UP, 'H', 0xC0230001);
    m_stage.KeyInput(XSpMDispatch::MSG_CHAR, 'h', 0x00230001);
    EXPECT_EQ(Lines({"K1 key 72 1 35", "K2 key 72 1 35", "K1 key 72 1 35", "K1 char 104 1 35", "K2 char 104 1 35",
                     "K1 char 104 1 35"}),
              Take());
    // As with the wheel, one call removes both entries of the receiver.
    EXPECT_EQ(0, m_stage.RemoveKeyReceiver(first));
    m_stage.KeyInput(XSpMDispatch::MSG_KEY_DOWN, 'Z', 1);
    EXPECT_EQ(Lines({"K2 key 90 1 0"}), Take());
    m_stage.RemoveKeyReceiver(second);
    first->Release();
    second->Release();
}

TEST_F(XPresentationTest, LockedInputSkipsTheLockedPart)
{
    ProbeSprite* layer = Probe(m_root, "layer", XRect(0, 0, 100, 100));
    Probe(layer, "button", XRect(10, 10, 20, 20));
    Mouse(XPresentation::MOUSE_MOVE, 15, 15);
    Take();
    layer->LockInput(1);  // the scenario's lock below a scene's layer
    // The button is now skipped and the layer itself is hit. The hover is brought up to date
    // before the press is delivered, so leave and enter come first.
    Mouse(XPresentation::MOUSE_LEFT_DOWN, 15, 15);
    EXPECT_EQ(Lines({"button leave", "layer enter 15 15", "layer down 15 15"}), Take());
    // Level 0 locks the layer as well, so the pointer falls through to the root, which logs
    // nothing, and the release of the button is lost.
    layer->LockInput(0);
    Mouse(XPresentation::MOUSE_LEFT_UP, 15, 15);
    EXPECT_EQ(Lines({"layer leave"}), Take());
    layer->UnlockInput(0);
    layer->UnlockInput(1);
    // Unlocking sends no message; the frame's hover update finds the button again.
    m_stage.Frame(40, 0);
    EXPECT_EQ(Lines({"button enter 15 15"}), Take());
}

TEST_F(XPresentationTest, RemovedSpritesAreForgottenAndReleasesWaitForTheFrameEnd)
{
    ProbeSprite* a = Probe(m_root, "A", XRect(10, 10, 40, 40));
    Mouse(XPresentation::MOUSE_LEFT_DOWN, 20, 20);
    m_stage.SetCapture(a);
    // The extra reference keeps the sprite alive through DeleteChild. ReleaseLater takes that
    // reference over, so the test does not release it.
    a->AddRef();
    m_root->DeleteChild(a);
    m_stage.ReleaseLater(a);
    Take();
    // Still capturing in this frame's hover update; gone after its release step.
    m_stage.Frame(40, 0);
    EXPECT_EQ(Lines({"A leave"}), Take());
    EXPECT_EQ(m_root, m_stage.GetHoverSprite());
    // A capture that had survived would log a move for A here.
    Mouse(XPresentation::MOUSE_MOVE, 25, 20);  // no capture left
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(0u, m_asserts.AssertCount());
    // A removed hover sprite is forgotten at once.
    ProbeSprite* b = Probe(m_root, "B", XRect(10, 10, 40, 40));
    m_stage.Frame(40, 0);
    EXPECT_EQ(b, m_stage.GetHoverSprite());
    m_root->DeleteChild(b);
    // Checked without a frame in between, so the stage cannot be left pointing at the deleted
    // sprite.
    EXPECT_EQ(nullptr, m_stage.GetHoverSprite());
}

TEST_F(XPresentationTest, LayerRequestsAreForwarded)
{
    KvDibGraphicsAl* layer = m_stage.Layer();
    m_stage.Repaint();
    EXPECT_EQ(0, m_stage.CloseWindow());
    // The counters are read before Exit, after which the stage no longer has the layer.
    EXPECT_EQ(1, layer->m_repaints);
    EXPECT_EQ(1, layer->m_closes);
    EXPECT_EQ(0, m_stage.OnButtonEvent(1, 2));
    EXPECT_EQ(nullptr, m_stage.GetSoundAl());
    EXPECT_EQ(0, m_stage.Exit());
    EXPECT_EQ(nullptr, m_stage.GetGraphicsAl());
}
