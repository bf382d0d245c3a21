/*
 * Scrolls a target sprite by moving its origin and keeps a thumb on a track in step with it.
 * Button clicks, track clicks, the wheel and the repeat timer all go through ScrollTo, which
 * clamps the position and places both target and thumb. Dragging runs the other way: the thumb has
 * already moved and OnDragMove derives the origin from it. The target's origin is the only record
 * of the current position, so each relative move starts from TargetY. Create must run before any
 * scrolling takes effect.
 */
#include "xscrollsprite.h"
#include "xbuttonsc.h"
#include "xbuttonstatebehaviour.h"
#include "ximage.h"
#include "xpresentation.h"
#include "xspmdispatch.h"
#include "xspritedragbehaviour.h"

XBEGIN_DISPATCH_MAP(XScrollSprite, XSpMDispatch::s_id, 0)
XSPM_POINT(XSpMDispatch::MSG_BUTTON_CLICK, &XThisClass::OnCommand)
XSPM_VALUES(XSpMDispatch::MSG_BUTTON_STATE, &XThisClass::OnButtonState)
XSPM_POINT_RESULT(XSpMDispatch::MSG_DRAG_BEGIN, &XThisClass::OnDragBegin)
XSPM_POINT_SIZE(XSpMDispatch::MSG_DRAG_MOVE, &XThisClass::OnDragMove)
XSPM_VALUE(XSpMDispatch::MSG_TIMER, &XThisClass::OnTimer)
XEND_DISPATCH_MAP()

XScrollSprite::XScrollSprite(XPresentation* presentation)
    : XSprite(presentation),
      m_upButton(0),
      m_downButton(0),
      m_thumb(0),
      m_travel(0),
      m_ratio(0),
      m_repeatDirection(REPEAT_NONE),
      m_repeatCounter(0),
      m_repeatDelay(0),
      m_timer(0),
      m_behaviour(0),
      m_created(0)
{
    m_info = sScrollInfo();
}

XScrollSprite::~XScrollSprite()
{
    Destroy();
}

// The caller receives the creating reference along with the button; Destroy releases it.
XButtonSC* XScrollSprite::MakeButton(XImage* normal, XImage* lit, DWORD id, int y)
{
    XButtonImageSet set;
    set.m_pictures[XButtonStateBehaviour::VISUAL_NORMAL].m_image = normal;
    set.m_pictures[XButtonStateBehaviour::VISUAL_HOVER].m_image = lit;
    set.m_pictures[XButtonStateBehaviour::VISUAL_PRESSED].m_image = lit;
    for (int i = 1; i < 4; ++i)
        set.m_pictures[i].m_offset = XPoint(1, 0);
    XButtonSC* button = XNEW(XButtonSC)(GetPresentation());
    button->Create(set);
    button->SetId(id);
    button->SetNotifyTarget(this);
    AddChild(button);
    button->MoveTo(XPoint(0, y));
    return button;
}

void XScrollSprite::Create(const sScrollInfo& info)
{
    XASSERT(!m_created && info.m_target && info.m_thumb);
    // A second call, or one without a target or a thumb picture, leaves the object as it was.
    if (m_created || !info.m_target || !info.m_thumb)
        return;
    m_created = 1;
    m_info = info;
    AddReceiver(this, 1, 100);
    m_behaviour = XNEW(XButtonStateBehaviour)();
    AddReceiver(m_behaviour, 1, 100);
    // A background picture overrides the size given in info, and the layout below uses the result.
    if (info.m_background)
    {
        m_info.m_size = info.m_background->GetSize();
        XSprite::SetImage(info.m_background, 1);
    }
    SetRect(XRect(0, 0, m_info.m_size.cx, m_info.m_size.cy));

    m_upButton = MakeButton(info.m_upNormal, info.m_upLit, ID_UP, 0);
    m_downButton = MakeButton(info.m_downNormal, info.m_downLit, ID_DOWN, m_info.m_size.cy - 12);
    m_thumb = XNEW(XSprite)(GetPresentation());
    m_thumb->SetImage(info.m_thumb, 1);
    AddChild(m_thumb);

    int upHeight = m_upButton->GetRect().Height(), downHeight = m_downButton->GetRect().Height();
    XSize thumb = info.m_thumb->GetSize();
    // The track lies between the buttons and overlaps the upper one by a pixel. With a height of
    // 200, buttons of 12 and a thumb of 20, it starts at 11, is 175 high and ends at 186, which
    // leaves a travel of 155.
    m_track = XRect(1, upHeight - 1, thumb.cx, m_info.m_size.cy - upHeight - downHeight - 1);
    m_thumb->MoveTo(m_track.TopLeft());

    XSpriteDragBehaviour* drag = XNEW(XSpriteDragBehaviour)();
    drag->SetBounds(m_track);
    drag->SetMode(XSpriteDragBehaviour::MODE_INSIDE);
    m_thumb->AddReceiver(drag, 1, 100);
    drag->Release();
    // The thumb's messages must also reach this object, or OnDragMove would not hear of a drag.
    m_thumb->AddReceiver(this, 0, 100);

    m_travel = m_track.Height() - thumb.cy;
    // This has to follow the computation of m_travel, which SetContentHeight divides by.
    SetContentHeight(info.m_contentHeight);
    m_timer = GetPresentation()->SetTimer(this, 0, XPresentation::REPEAT_FOREVER, 0);
}

void XScrollSprite::Destroy()
{
    if (!m_created)
        return;
    m_created = 0;
    GetPresentation()->KillTimer(m_timer);
    m_upButton->Release();
    m_downButton->Release();
    m_thumb->Release();
    m_behaviour->Release();
    m_upButton = m_downButton = 0;
    m_thumb = 0;
    m_behaviour = 0;
}

int XScrollSprite::Limit() const
{
    // The heights are unsigned, so they are compared before subtracting; content shorter than the
    // view gives 0 instead of wrapping. A content of 1000 with 300 visible gives 700. The cap
    // keeps the result within int.
    DWORD content = m_info.m_contentHeight, visible = m_info.m_visibleHeight;
    DWORD limit = content > visible ? content - visible : 0;
    return limit < 0x7FFFFFFFu ? (int)limit : 0x7FFFFFFF;
}

int XScrollSprite::TargetY() const
{
    return m_info.m_target ? m_info.m_target->GetOrigin().y : 0;
}

void XScrollSprite::SetContentHeight(DWORD height)
{
    m_info.m_contentHeight = height;
    m_ratio = m_travel > 0 ? (double)Limit() / m_travel : 0;
}

void XScrollSprite::ScrollTo(int position)
{
    if (!m_created)
        return;
    if (position < 0)
        position = 0;
    int limit = Limit();
    int thumbY = m_track.top;
    // With nothing to scroll, both target and thumb go to the top.
    if (limit == 0)
        position = 0;
    else if (position >= limit)
    {
        // At or past the end the origin stops one short of the limit, while the thumb goes to the
        // very bottom. With a limit of 700 and the track above, 700 gives origin 699 and thumb top
        // 166. In between the thumb is proportional: 350 gives 11 + 350 * 155 / 700, which is 88.
        // The product is taken in long long so that tall contents do not overflow.
        position = limit - 1;
        thumbY = m_track.bottom - m_thumb->GetRect().Height();
    }
    else if (m_travel > 0)
        thumbY = m_track.top + (int)((long long)position * m_travel / limit);
    m_thumb->Move(XSprite::MOVE_TOP, thumbY, 0);
    m_info.m_target->SetOrigin(XPoint(0, position));
}

// Positive lines move towards the top: with a step of 20, two lines take origin 100 to 60.
void XScrollSprite::ScrollBy(int lines)
{
    if (IsVisible() && !m_disabled)
        ScrollTo(TargetY() - (int)m_info.m_step * lines);
}

void XScrollSprite::Reset()
{
    ScrollTo(0);
    m_repeatDirection = REPEAT_NONE;
}

void XScrollSprite::OnWheel(int notches, const XPoint& point)
{
    if (!m_created || !IsVisible())
        return;
    XPoint local;
    DWORD hit = 0;
    XSprite* under = GetPresentation()->GetRootSprite()->FindSpriteAt(point, &local, hit, XSprite::HIT_LOCAL);
    // The wheel counts only while the pointer is over this sprite or its target.
    if (under == this || under == m_info.m_target)
        ScrollTo(TargetY() - (int)m_info.m_step * notches);
}

void XScrollSprite::OnCommand(XDispatchState* state, XPoint point)
{
    if (state->m_sender == m_upButton)
        ScrollTo(TargetY() - (int)m_info.m_step);
    else if (state->m_sender == m_downButton)
        ScrollTo(TargetY() + (int)m_info.m_step);
    else if (m_created && m_track.Contains(point))
    {
        const XRect& thumb = m_thumb->GetRect();
        if (point.y < thumb.top)
            ScrollTo(TargetY() - (int)m_info.m_visibleHeight);
        else if (point.y >= thumb.bottom)
            ScrollTo(TargetY() + (int)m_info.m_visibleHeight);
    }
}

// Only the two buttons repeat; the track pages once per click.
void XScrollSprite::OnButtonState(XDispatchState* state, DWORD, DWORD newState)
{
    if (!m_created || (state->m_sender != m_upButton && state->m_sender != m_downButton))
        return;
    // Sliding off a held button still counts as pressed, so the repeat goes on until release.
    // Further pressed states do not restart the delay, because a direction is already set.
    bool pressed =
        newState == XButtonStateBehaviour::STATE_PRESSED || newState == XButtonStateBehaviour::STATE_PRESSED_OUTSIDE;
    if (!pressed)
        m_repeatDirection = REPEAT_NONE;
    else if (m_repeatDirection == REPEAT_NONE)
    {
        m_repeatDirection = state->m_sender == m_upButton ? REPEAT_UP : REPEAT_DOWN;
        m_repeatDelay = FIRST_REPEAT_DELAY;
        m_repeatCounter = 0;
    }
}

DWORD XScrollSprite::OnDragBegin(XDispatchState*, XPoint)
{
    return 1;
}

void XScrollSprite::OnDragMove(XDispatchState*, XPoint, XSize)
{
    if (!m_created)
        return;
    // This inverts the proportion in ScrollTo: thumb top 88 gives 77 * 700 / 155, which is 347
    // after rounding down. The origin is set directly, as ScrollTo would move the thumb under the
    // pointer.
    int limit = Limit();
    long long offset = m_thumb->GetRect().top - m_track.top;
    int position = m_travel > 0 ? (int)(offset * limit / m_travel) : 0;
    position = position < 0 ? 0 : position > limit ? limit : position;
    m_info.m_target->SetOrigin(XPoint(0, position));
}

void XScrollSprite::OnTimer(XDispatchState*, DWORD)
{
    if (m_repeatDirection == REPEAT_NONE)
        return;
    // The repeat speeds up, since each scroll shortens the wait by one tick. From a delay of 5,
    // scrolls come after 5, 4, 3, 2 and 1 ticks and then at every tick; the test for zero keeps
    // the delay from going below it.
    if (++m_repeatCounter < m_repeatDelay)
        return;
    m_repeatCounter = 0;
    if (m_repeatDelay)
        --m_repeatDelay;
    int step = (int)m_info.m_step;
    ScrollTo(TargetY() + (m_repeatDirection == REPEAT_UP ? -step : step));
}
