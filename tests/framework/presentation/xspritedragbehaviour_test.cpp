// The drag behaviour driven through the stage's mouse input: how each mode keeps the owner
// to its bounds, refused drags, and the capture during a drag.
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>
#include "kvstage.h"
#include "kvtest.h"
#include "xspmdispatch.h"
#include "xspritedragbehaviour.h"

namespace {

const XSize kStageSize(400, 300);
// The sprites' message handlers write here and the tests read it back. It outlives each fixture,
// so entries left by one test would show up in the next unless it is emptied in between.
KvCallLog g_log;

template <class... A>
void Log(const A&... words)
{
    g_log.Note(words...);
}

// Hands over what was logged since the last call and leaves the log empty; several entries come
// joined with "; ".
std::string TakeLog()
{
    return g_log.Take();
}

// A draggable sprite: answers message 9 with its answer and logs 9, 10 and 11.
class DragOwner : public XSprite
{
    XDECLARE_DISPATCH_MAP(DragOwner)
public:
    DragOwner(XPresentation* stage, DWORD answer) : XSprite(stage), m_answer(answer)
    {
        m_drag = XNEW(XSpriteDragBehaviour)();
        AddReceiver(m_drag, 1, 100);
        // The receiver list holds its own reference, so the one from XNEW is given back here.
        // m_drag is then a borrowed pointer, good for as long as the owner lives.
        m_drag->Release();
        // The owner also listens to itself; without this the messages of the behaviour would not
        // reach the dispatch map below.
        AddReceiver(this, 1, 100);
    }

    DWORD OnDragBegin(XDispatchState* state, XPoint point)
    {
        // The last word is empty when the behaviour is the sender, and still leaves its separating
        // space: a press 5 right and 5 below the owner's corner logs "9 5 5 ".
        Log("9", point.x, point.y, state->m_sender == m_drag ? "" : "(other sender)");
        return m_answer;
    }
    // The first pair is how far the owner really went, the second how far the pointer went since
    // its last position. They differ once the bounds hold the owner back.
    void OnDragMove(XDispatchState*, XPoint moved, XSize pointer)
    {
        Log("10", moved.x, moved.y, pointer.cx, pointer.cy);
    }
    void OnDragEnd(XDispatchState*, XPoint point) { Log("11", point.x, point.y); }

    XSpriteDragBehaviour* m_drag;
    DWORD m_answer;
};

XBEGIN_DISPATCH_MAP(DragOwner, XSpMDispatch::s_id, 0)
XSPM_POINT_RESULT(XSpMDispatch::MSG_DRAG_BEGIN, &XThisClass::OnDragBegin)
XSPM_POINT_SIZE(XSpMDispatch::MSG_DRAG_MOVE, &XThisClass::OnDragMove)
XSPM_POINT(XSpMDispatch::MSG_DRAG_END, &XThisClass::OnDragEnd)
XEND_DISPATCH_MAP()

// Logs the pointer entering it.
class Bystander : public XSprite
{
    XDECLARE_DISPATCH_MAP(Bystander)
public:
    explicit Bystander(XPresentation* stage) : XSprite(stage) { AddReceiver(this, 0, 0); }
    void OnEnter(XDispatchState*, XPoint) { Log("enter bystander"); }
};

XBEGIN_DISPATCH_MAP(Bystander, XSpMDispatch::s_id, 0)
XSPM_POINT(XSpMDispatch::MSG_MOUSE_ENTER, &XThisClass::OnEnter)
XEND_DISPATCH_MAP()

class XSpriteDragBehaviourTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_log.m_calls.clear();
        ASSERT_EQ(0, m_stage.Init());
    }
    // An owner of the size at the point in a parent at (100, 50), so parent and stage
    // coordinates differ.
    DragOwner* AddOwner(const XRect& rect, int mode, const XRect& bounds, DWORD answer = 1)
    {
        // The first call makes the parent and later calls share it, so a test that adds several
        // owners deletes each one before the next.
        if (!m_parent)
        {
            m_parent = XNEW(XSprite)(&m_stage);
            m_parent->SetRect(XRect(100, 50, 300, 250));
            m_stage.GetRootSprite()->AddChild(m_parent);
            m_parent->Release();
        }
        DragOwner* owner = XNEW(DragOwner)(&m_stage, answer);
        owner->SetRect(rect);
        owner->m_drag->SetMode(mode);
        owner->m_drag->SetBounds(bounds);
        m_parent->AddChild(owner);
        // The parent's child list keeps the owner alive from here on; the returned pointer is good
        // until DeleteChild or the end of the stage.
        owner->Release();
        return owner;
    }
    // Points in the parent's coordinates.
    void Mouse(int kind, const XPoint& p) { m_stage.MouseInput(kind, 0, XPoint(p.x + 100, p.y + 50)); }

    // Declared before the stage, so it is already recording while the stage is built and still
    // there while it is torn down.
    KvAssertRecorder m_checks;
    KvStage m_stage{kStageSize};
    XSprite* m_parent = 0;
};

}  // namespace

TEST(XSpriteDragBehaviour, HasAClassRecordThatMakesOne)
{
    const XClassRecord* record = XRUNTIME_CLASS(XSpriteDragBehaviour);
    EXPECT_STREQ("XSpriteDragBehaviour", record->m_className);
    EXPECT_EQ(XRUNTIME_CLASS(XMessageReceiver), record->m_baseRecord);
    // The new object comes with one reference, which the Release below gives back.
    XObject* made = record->m_createObject();
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(record, made->GetRuntimeClass());
    EXPECT_EQ(0u, static_cast<XSpriteDragBehaviour*>(made)->IsDragging());
    static_cast<XSpriteDragBehaviour*>(made)->Release();

    // The behaviour also works as a plain local object without an owner, and keeps its bounds
    // then.
    XSpriteDragBehaviour drag;
    drag.SetBounds(XRect(1, 2, 3, 4));
    RECT bounds;
    drag.GetBounds(bounds);
    EXPECT_EQ(XRect(1, 2, 3, 4), XRect(bounds));
}

TEST_F(XSpriteDragBehaviourTest, EachModeKeepsTheOwnerToItsBounds)
{
    // The bounds are in the parent's coordinates, like the owner's rectangle.
    const XRect square(0, 0, 100, 100);
    // In the first case the press is 5 right and 5 below the owner's corner. The pointer at (125,
    // 35) asks for the corner (120, 30), but a 20 wide owner may go no further than x = 80. An
    // owner of the wrong size for its mode cannot meet both edges, and the right or bottom one
    // wins: 120 wide inside 100 ends at 100 - 120 = -20.
    struct Case
    {
        const char* what;
        int mode;
        XRect owner;
        std::vector<XPoint> pointer;  // the press, then every move
        XPoint end;
        // One entry for each move. In the grab point case the pointer runs on to 140 while the
        // owner waits at 80; back at 60 the owner goes to 60 - 5 = 55, a step of -25 against the
        // pointer's -80.
        const char* moves;
    } cases[] = {
        {"inside: stopped at the right edge",
         1,
         XRect(70, 40, 20, 20),
         {{75, 45}, {125, 35}},
         {80, 30},
         "10 10 -10 50 -10"},
        {"inside: stopped at the left and top edges",
         1,
         XRect(10, 10, 20, 20),
         {{15, 15}, {-15, -15}},
         {0, 0},
         "10 -10 -10 -30 -30"},
        {"inside: a larger owner ends on the right edge",
         1,
         XRect(0, 0, 120, 50),
         {{10, 10}, {15, 10}},
         {-20, 0},
         "10 -20 0 5 0"},
        {"inside: the grab point holds while the owner stops",
         1,
         XRect(70, 40, 20, 20),
         {{75, 45}, {85, 45}, {95, 45}, {140, 45}, {60, 45}},
         {55, 40},
         "10 10 0 10 0; 10 0 0 10 0; 10 0 0 45 0; 10 -25 0 -80 0"},
        {"covering: stopped at the left edge",
         2,
         XRect(-50, -50, 300, 300),
         {{10, 10}, {90, 10}},
         {0, -50},
         "10 50 0 80 0"},
        {"covering: stopped at the right edge",
         2,
         XRect(-50, -50, 300, 300),
         {{10, 10}, {-190, 10}},
         {-200, -50},
         "10 -150 0 -200 0"},
        {"covering: a smaller owner ends on the right and bottom edges",
         2,
         XRect(0, 0, 50, 50),
         {{10, 10}, {11, 11}},
         {50, 50},
         "10 50 50 1 1"},
        {"free", 0, XRect(70, 40, 20, 20), {{75, 45}, {125, 35}}, {120, 30}, "10 50 -10 50 -10"},
        {"an unknown mode is free", 5, XRect(70, 40, 20, 20), {{75, 45}, {125, 35}}, {120, 30}, "10 50 -10 50 -10"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DragOwner* owner = AddOwner(c.owner, c.mode, square);
        // Moving over the owner before the press logs nothing, so the log read below holds message
        // 9 alone.
        Mouse(XPresentation::MOUSE_MOVE, c.pointer[0]);
        Mouse(XPresentation::MOUSE_LEFT_DOWN, c.pointer[0]);
        // Message 9 gives the press relative to the owner's corner, so parent and stage offsets
        // must both have been taken off.
        XSize local = c.pointer[0] - c.owner.TopLeft();
        std::ostringstream begin;
        begin << "9 " << local.cx << " " << local.cy << " ";
        EXPECT_EQ(begin.str(), TakeLog());
        EXPECT_EQ(owner, m_stage.Capture());
        for (size_t i = 1; i < c.pointer.size(); ++i)
            Mouse(XPresentation::MOUSE_MOVE, c.pointer[i]);
        EXPECT_EQ(c.moves, TakeLog());
        EXPECT_EQ(c.end, owner->GetRect().TopLeft());
        EXPECT_EQ(c.owner.Size(), owner->GetRect().Size());

        Mouse(XPresentation::MOUSE_LEFT_UP, c.pointer.back());
        // Message 11 is measured from where the owner ended, not from where it was grabbed: in the
        // first case (125, 35) - (80, 30) = (45, 5), which lies outside the owner.
        XSize upLocal = c.pointer.back() - c.end;
        std::ostringstream end;
        end << "11 " << upLocal.cx << " " << upLocal.cy;
        EXPECT_EQ(end.str(), TakeLog());
        EXPECT_EQ(nullptr, m_stage.Capture());
        EXPECT_EQ(0u, owner->m_drag->IsDragging());
        // The next owner covers much the same place, so this one has to go before it could take
        // the press.
        m_parent->DeleteChild(owner);
    }
    EXPECT_EQ(0u, m_checks.AssertCount());
}

// An answer other than 1 refuses the drag: no capture, no move, no messages 10 and 11.
TEST_F(XSpriteDragBehaviourTest, ARefusedDragLeavesEverythingAsItWas)
{
    for (DWORD answer : {0u, 2u})
    {
        SCOPED_TRACE(answer);
        // Mode 0 does not hold the owner back, so a drag that started in spite of the answer would
        // show as a corner at (20, 10).
        DragOwner* owner = AddOwner(XRect(10, 10, 20, 20), 0, XRect(0, 0, 100, 100), answer);
        Mouse(XPresentation::MOUSE_MOVE, XPoint(15, 15));
        Mouse(XPresentation::MOUSE_LEFT_DOWN, XPoint(15, 15));
        EXPECT_EQ("9 5 5 ", TakeLog());
        EXPECT_EQ(nullptr, m_stage.Capture());
        Mouse(XPresentation::MOUSE_MOVE, XPoint(25, 15));
        Mouse(XPresentation::MOUSE_LEFT_UP, XPoint(25, 15));
        EXPECT_EQ("", TakeLog());
        EXPECT_EQ(XPoint(10, 10), owner->GetRect().TopLeft());
        m_parent->DeleteChild(owner);
    }
    // Without a handler for message 9 the answer is 0.
    XSprite* plain = XNEW(XSprite)(&m_stage);
    // The test keeps its reference to the end, so that it can still ask the behaviour whether it
    // is dragging.
    XSpriteDragBehaviour* drag = XNEW(XSpriteDragBehaviour)();
    plain->AddReceiver(drag, 1, 100);
    plain->SetRect(XRect(10, 10, 20, 20));
    m_stage.GetRootSprite()->AddChild(plain);
    // This sprite hangs directly under the root, so the points go to the stage without the
    // parent's offset.
    m_stage.MouseInput(XPresentation::MOUSE_LEFT_DOWN, 0, XPoint(15, 15));
    m_stage.MouseInput(XPresentation::MOUSE_MOVE, 0, XPoint(25, 15));
    EXPECT_EQ(0u, drag->IsDragging());
    EXPECT_EQ(XPoint(10, 10), plain->GetRect().TopLeft());
    drag->Release();
    plain->Release();
    EXPECT_EQ(0u, m_checks.AssertCount());
}

TEST_F(XSpriteDragBehaviourTest, MovesWithoutADragChangeNothing)
{
    DragOwner* owner = AddOwner(XRect(10, 10, 20, 20), 0, XRect(0, 0, 100, 100));
    Mouse(XPresentation::MOUSE_MOVE, XPoint(15, 15));
    Mouse(XPresentation::MOUSE_MOVE, XPoint(20, 18));
    // A release that follows no press must not send message 11 either.
    Mouse(XPresentation::MOUSE_LEFT_UP, XPoint(20, 18));
    EXPECT_EQ("", TakeLog());
    EXPECT_EQ(XPoint(10, 10), owner->GetRect().TopLeft());
}

// While dragging, the owner gets every move and the release wherever the pointer is; the
// sprite under the pointer hears nothing until the drag ends.
TEST_F(XSpriteDragBehaviourTest, TheOwnerHoldsTheCaptureDuringTheDrag)
{
    DragOwner* owner = AddOwner(XRect(10, 10, 20, 20), 1, XRect(0, 0, 40, 40));
    Bystander* bystander = XNEW(Bystander)(&m_stage);
    // In stage coordinates, as its parent is the root. The pointer at (110, 60) in the other
    // parent is (210, 110) here, inside the bystander.
    bystander->SetRect(XRect(200, 100, 50, 50));
    m_stage.GetRootSprite()->AddChild(bystander);
    bystander->Release();

    Mouse(XPresentation::MOUSE_MOVE, XPoint(15, 15));
    Mouse(XPresentation::MOUSE_LEFT_DOWN, XPoint(15, 15));
    // Drops message 9, which is not looked at here.
    TakeLog();
    Mouse(XPresentation::MOUSE_MOVE, XPoint(110, 60));
    // The frame gives the stage its chance to send the enter message. The hover sprite does
    // change, yet the message is held back.
    m_stage.Frame(40, 0);
    EXPECT_EQ(bystander, m_stage.GetHoverSprite());
    // The corner would be at (105, 55), but a 20 wide owner in 40 wide bounds stops at 20.
    EXPECT_EQ("10 10 10 95 45", TakeLog()) << "stopped at the bounds; the bystander is not entered";
    EXPECT_EQ(XPoint(20, 20), owner->GetRect().TopLeft());
    Mouse(XPresentation::MOUSE_LEFT_UP, XPoint(110, 60));
    EXPECT_EQ("11 90 40", TakeLog());
    EXPECT_EQ(nullptr, m_stage.Capture());
    m_stage.Frame(40, 0);
    EXPECT_EQ("enter bystander", TakeLog());
    EXPECT_EQ(0u, m_checks.AssertCount());
}

TEST(XSpriteDragBehaviour, NothingIsLeftAfterTheOwnerIsDestroyed)
{
    KvAssertRecorder checks;
    // Taken before the stage exists, so everything the stage and the owner allocate counts.
    unsigned long long checkpoint = XGetAllocationSerial();
    {
        KvStage stage(kStageSize);
        ASSERT_EQ(0, stage.Init());
        DragOwner* owner = XNEW(DragOwner)(&stage, 1);
        owner->SetRect(XRect(0, 0, 20, 20));
        owner->m_drag->SetMode(1);
        owner->m_drag->SetBounds(XRect(0, 0, 100, 100));
        stage.GetRootSprite()->AddChild(owner);
        owner->Release();
        stage.MouseInput(XPresentation::MOUSE_LEFT_DOWN, 0, XPoint(5, 5));
        // No release follows: the stage and the owner are destroyed in the middle of a drag, with
        // the capture still set.
        stage.MouseInput(XPresentation::MOUSE_MOVE, 0, XPoint(50, 50));
        stage.Frame(40, 0);
    }
    EXPECT_EQ("", KvLeaksSince(checkpoint));
    EXPECT_EQ(0u, checks.AssertCount());
    // This test has no fixture to empty the shared log for it.
    g_log.m_calls.clear();
}
