// The headless test stage for button tests: the pointer is moved and pressed through the
// stage's mouse input, the button hooks and the forwarded messages 12 and 13 go to one log.
// Everything here is local to each test file that includes it.
#ifndef KVBUTTONSTAGE_H
#define KVBUTTONSTAGE_H

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "kvstage.h"
#include "kvtest.h"
#include "xspmdispatch.h"

namespace {

inline KvCallLog& KvButtonLog()
{
    static KvCallLog log;
    return log;
}

// Logs the button hooks as "hook kind event".
class KvButtonStage : public KvStage
{
public:
    KvButtonStage() : KvStage(XSize(200, 150)) {}

    int OnButtonEvent(DWORD kind, DWORD event) override
    {
        KvButtonLog().Note("hook", kind, event);
        return 0;
    }
};

// The notify target: logs "12 old>new #id" and "13 x,y #id" with the id of the sender.
class KvButtonListener : public XMessageReceiver
{
    XDECLARE_DISPATCH_MAP(KvButtonListener)
public:
    KvButtonListener() { AddReceiver(this, 0, 0); }

    void OnState(XDispatchState* state, DWORD oldState, DWORD newState)
    {
        KvButtonLog().Note("12", KvWords(oldState) + ">" + KvWords(newState), "#" + KvWords(SenderId(state)));
    }
    void OnClick(XDispatchState* state, XPoint point)
    {
        KvButtonLog().Note("13", KvWords(point.x) + "," + KvWords(point.y), "#" + KvWords(SenderId(state)));
    }

private:
    static DWORD SenderId(XDispatchState* state)
    {
        return state->m_sender ? static_cast<XSprite*>(state->m_sender)->GetId() : 0xFFFFFFFFu;
    }
};

XBEGIN_DISPATCH_MAP(KvButtonListener, XSpMDispatch::s_id, 0)
XSPM_VALUES(XSpMDispatch::MSG_BUTTON_STATE, &XThisClass::OnState)
XSPM_POINT(XSpMDispatch::MSG_BUTTON_CLICK, &XThisClass::OnClick)
XEND_DISPATCH_MAP()

// A pattern image: KvPatternRenderer's fill copied into a picture of its own.
inline XDibImage* KvPatternImage(const XSize& size, DWORD color)
{
    XDibImage* image = KvMakeImage(size);
    KvPatternRenderer pattern(size, color | 0xFF000000u);
    pattern.Render(image, XPoint(0, 0), XRect(size));
    return image;
}

// The stage with a patterned backdrop over all of it, a listener and pointer helpers.
class KvButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KvButtonLog().Take();
        ASSERT_EQ(0, m_stage.Init());
        m_root = m_stage.GetRootSprite();
        m_backdrop = XNEW(KvPatternRenderer)(m_stage.GetStageSize(), 0xFF305070);
        m_stage.Add(m_root, m_backdrop, XPoint(0, 0));
    }
    void TearDown() override
    {
        m_backdrop->Release();
        m_listener->Release();
    }

    void Move(int x, int y) { m_stage.MouseInput(XPresentation::MOUSE_MOVE, 0, XPoint(x, y)); }
    void Down(int x, int y) { m_stage.MouseInput(XPresentation::MOUSE_LEFT_DOWN, 0, XPoint(x, y)); }
    void Up(int x, int y) { m_stage.MouseInput(XPresentation::MOUSE_LEFT_UP, 0, XPoint(x, y)); }
    // One step of a test's table: 'm' moves, 'd' presses, anything else releases.
    void Act(char what, int x, int y)
    {
        if (what == 'm')
            Move(x, y);
        else if (what == 'd')
            Down(x, y);
        else
            Up(x, y);
    }
    // The log since the last call, entries joined by "; ".
    std::string TakeLog() { return KvButtonLog().Take(); }
    // The backdrop as the screen shows it where nothing else is.
    XDibImage* BackdropImage()
    {
        XDibImage* image = KvMakeImage(m_stage.GetStageSize());
        m_backdrop->Render(image, XPoint(0, 0), XRect(m_stage.GetStageSize()));
        return image;
    }
    // Draws and presents a frame, then compares the screen with the expected picture.
    ::testing::AssertionResult ScreenIs(XDibImage* expected)
    {
        m_stage.Frame(40, 0);
        XPoint where;
        if (KvSameImage(m_stage.Layer()->m_screen, expected, &where))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the screen differs first at (" << where.x << ", " << where.y << ")";
    }

    KvAssertRecorder m_checks;
    KvButtonStage m_stage;
    XSprite* m_root = 0;
    KvPatternRenderer* m_backdrop = 0;
    KvButtonListener* m_listener = XNEW(KvButtonListener)();
};

}  // namespace

#endif
