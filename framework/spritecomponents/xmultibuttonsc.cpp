/*
 * Shows a visual state by making its child sprites visible and hiding those of the previous state.
 * The constructor already attaches the behaviour, so the button is ready for AddState at once;
 * Finish then sizes it and shows the normal state. Later changes arrive as state messages through
 * the base class and end in SetVisualState.
 */
#include "xmultibuttonsc.h"
#include "xbuttonstatebehaviour.h"
#include "xpresentation.h"
#include "xspmdispatch.h"

DWORD XMultiButtonSC::s_pressedAsHover = 1;

XBEGIN_DISPATCH_MAP(XMultiButtonSC, XSpMDispatch::s_id, 0)
XSPM_VALUES(XSpMDispatch::MSG_BUTTON_STATE, &XThisClass::OnButtonState)
XSPM_POINT(XSpMDispatch::MSG_BUTTON_CLICK, &XThisClass::OnClick)
XEND_DISPATCH_MAP()

// The state sprites are never hit on their own: the button is.
XMultiButtonSC::XMultiButtonSC(XPresentation* presentation)
    : XButtonComponent<XMultiButtonSC>(presentation), m_created(1)
{
    LockInput(1);
    m_behaviour = XNEW(XButtonStateBehaviour)();
    AddReceiver(m_behaviour, 1, 100);
    AddReceiver(this, 1, 100);
}

XMultiButtonSC::~XMultiButtonSC()
{
    if (m_created)
        Destroy();
}

void XMultiButtonSC::AddState(DWORD id, XSprite* sprite, const XPoint& position)
{
    XASSERT(m_created && sprite);
    if (!m_created || !sprite)
        return;
    sState state;
    state.m_id = id;
    state.m_position = position;
    state.m_sprite = sprite;
    m_states.Add(state);
    AddChild(sprite);
    sprite->MoveTo(position);
    // Before the first SetVisualState m_shownVisual is VISUAL_NONE, so sprites added for states 0
    // to 3 start hidden.
    sprite->SetVisible(id == m_shownVisual ? 1 : 0);
}

void XMultiButtonSC::Finish()
{
    XRect rect(0, 0, 0, 0);
    // Starting from the empty rectangle at the origin keeps (0, 0) inside: one sprite at (10,
    // 10)-(30, 20) gives (0, 0)-(30, 20).
    for (sState* state = m_states.Begin(); state != m_states.End(); ++state)
        rect.Union(state->m_sprite->GetRect());
    SetRect(rect);
    SetVisualState(XButtonStateBehaviour::VISUAL_NORMAL);
}

// The entries stay until the destructor; their sprites are gone.
void XMultiButtonSC::Destroy()
{
    XASSERT(m_created);
    if (!m_created)
        return;
    for (sState* state = m_states.Begin(); state != m_states.End(); ++state)
        DeleteChild(state->m_sprite);
    m_behaviour->Release();
    m_behaviour = 0;
    m_created = 0;
}

void XMultiButtonSC::SetVisualState(DWORD visual)
{
    // Mapped before the comparison below, so going from hover to pressed becomes 2 to 2 and
    // returns without touching a sprite.
    if (s_pressedAsHover && visual == XButtonStateBehaviour::VISUAL_PRESSED)
        visual = XButtonStateBehaviour::VISUAL_HOVER;
    if (visual == m_shownVisual || !m_created)
        return;
    // Several entries may share an id, so the loop runs through all of them. A state with no
    // entries leaves the button showing none of its state sprites.
    for (sState* state = m_states.Begin(); state != m_states.End(); ++state)
    {
        if (state->m_id == m_shownVisual)
            state->m_sprite->SetVisible(0);
        else if (state->m_id == visual)
        {
            state->m_sprite->SetVisible(1);
            state->m_sprite->MoveTo(state->m_position);
        }
    }
    m_shownVisual = visual;
}

// Inside the rectangle, the button is hit only where one of its state sprites lies.
int XMultiButtonSC::HitTestPoint(const XPoint& point, DWORD& hitValue, int mode)
{
    if (!XSprite::HitTestPoint(point, hitValue, mode))
        return 0;
    XPoint local = point;
    if (mode != HIT_LOCAL)
        ParentToLocal(local, point);
    // Children are tested in the button's own coordinates, from the last in the list to the first,
    // and the first hit decides.
    for (unsigned int i = m_children.GetCount(); i-- > 0;)
        if (m_children.GetAt(i)->HitTest(local, HIT_PARENT))
            return 1;
    return 0;
}
