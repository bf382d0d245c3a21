// The state handling both button components share: the behaviour's state messages record
// the visual state, which the button shows (its own SetVisualState) unless it is disabled,
// after the press hook and before the message is forwarded; a disabled button shows the
// visual state its disabler chose and, enabled again, the recorded one.
#ifndef XBUTTONCOMPONENT_H
#define XBUTTONCOMPONENT_H

#include "xbuttonstatebehaviour.h"
#include "xspmdispatch.h"
#include "xspritecomponent.h"

template <class BUTTON>
class XButtonComponent : public XSpriteComponent
{
public:
    explicit XButtonComponent(XPresentation* presentation)
        : XSpriteComponent(presentation),
          m_recordedVisual(XButtonStateBehaviour::VISUAL_NORMAL),
          m_shownVisual(XButtonStateBehaviour::VISUAL_NONE)
    {
    }

    void Enable() override
    {
        XSprite::Enable();
        Button()->SetVisualState(m_recordedVisual);
    }
    void Disable(DWORD visualState) override
    {
        XSprite::Disable(visualState);
        Button()->SetVisualState(visualState);
    }

    void OnButtonState(XDispatchState*, DWORD oldState, DWORD newState)
    {
        m_recordedVisual = XButtonStateBehaviour::VisualStateOf(newState);
        if (m_disabled)
            return;
        XButtonStateBehaviour::NotifyPress(this, oldState, newState);
        Button()->SetVisualState(m_recordedVisual);
        XButtonStateBehaviour::Forward(this, XSpMDispatch::MSG_BUTTON_STATE, oldState, newState);
    }
    void OnClick(XDispatchState*, XPoint point)
    {
        if (!m_disabled)
            XButtonStateBehaviour::NotifyClick(this, point);
    }

protected:
    DWORD m_recordedVisual;
    DWORD m_shownVisual;

private:
    BUTTON* Button() { return static_cast<BUTTON*>(this); }
};

#endif
