// The vertical scroll bar of the scenes: an up and a down button, a thumb dragged along the
// track between them, page steps by clicking the track and auto-repeat while a button is
// held. It scrolls its target by moving the target's origin.
#ifndef XSCROLLSPRITE_H
#define XSCROLLSPRITE_H

#include "xsprite.h"

class XButtonSC;
class XButtonStateBehaviour;

class XScrollSprite : public XSprite
{
    XDECLARE_DISPATCH_MAP(XScrollSprite)
public:
    // The creation record; the images are the caller's (the bar takes no reference).
    struct sScrollInfo
    {
        XImage* m_upNormal;
        XImage* m_upLit;
        XImage* m_downNormal;
        XImage* m_downLit;
        DWORD m_step;          // pixels per click and per repeat step
        XImage* m_background;  // 0: none
        XSize m_size;          // the background image's size replaces it
        DWORD m_reserved;
        XImage* m_thumb;
        XSprite* m_target;
        DWORD m_contentHeight;
        DWORD m_visibleHeight;
    };

    enum
    {
        ID_UP = 1,
        ID_DOWN = 2
    };
    enum
    {
        REPEAT_NONE = 0,
        REPEAT_UP = 1,
        REPEAT_DOWN = 2
    };
    enum
    {
        FIRST_REPEAT_DELAY = 5
    };

    explicit XScrollSprite(XPresentation* presentation);
    virtual ~XScrollSprite();

    // Positive lines scroll toward the top.
    virtual void ScrollBy(int lines);
    virtual void Reset();
    virtual void SetContentHeight(DWORD height);
    virtual void Destroy();
    virtual void Create(const sScrollInfo& info);

    // Kept inside [0, content - visible): the end itself shows as one pixel less.
    void ScrollTo(int position);
    void OnWheel(int notches, const XPoint& point);

    void OnCommand(XDispatchState* state, XPoint point);
    void OnButtonState(XDispatchState* state, DWORD oldState, DWORD newState);
    DWORD OnDragBegin(XDispatchState* state, XPoint point);
    void OnDragMove(XDispatchState* state, XPoint point, XSize movement);
    void OnTimer(XDispatchState* state, DWORD id);

    const XRect& GetTrack() const { return m_track; }
    XSprite* GetThumb() const { return m_thumb; }
    XButtonSC* GetButton(DWORD id) const { return id == ID_UP ? m_upButton : m_downButton; }
    DWORD GetRepeatDirection() const { return m_repeatDirection; }

private:
    XButtonSC* MakeButton(XImage* normal, XImage* lit, DWORD id, int y);
    // How far the target can scroll: 0 when the content is not taller than the visible part.
    int Limit() const;
    int TargetY() const;

    sScrollInfo m_info;
    XButtonSC* m_upButton;
    XButtonSC* m_downButton;
    XSprite* m_thumb;
    XRect m_track;
    int m_travel;
    double m_ratio;  // content pixels per thumb pixel; the steps use it exactly as a fraction
    DWORD m_repeatDirection;
    DWORD m_repeatCounter;
    DWORD m_repeatDelay;
    DWORD m_timer;
    XButtonStateBehaviour* m_behaviour;
    DWORD m_created;
};

#endif
