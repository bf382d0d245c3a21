/*
 * Runs one stage: each Frame ticks the timers, finds the sprite under the mouse, draws, releases
 * queued objects and presents. Mouse input is converted to stage coordinates, hit-tested against
 * the sprite tree and sent on as sprite messages, while key and wheel input goes to lists of
 * registered receivers. Drawing walks the tree into one of two lists that change roles each frame;
 * comparing them gives the dirty area that Present hands to the graphics layer. Init must run
 * before a frame can draw, and Exit takes down the sprites before the layers.
 */
#include "xpresentation.h"
#include "x2dgraphicsal.h"
#include "xrenderer.h"
#include "xsoundal.h"
#include "xspmdispatch.h"
#ifdef _WIN32
#include "xwindow.h"
#endif

namespace {

// Set by the first stage constructed and cleared only by that same stage's destructor, so
// destroying another instance leaves it alone.
XPresentation* s_presentation = 0;

}  // namespace

XBEGIN_DISPATCH_MAP(XPresentation, XSpMDispatch::s_id, 0)
XEND_DISPATCH_MAP()

XPresentation::XPresentation()
    : m_rootSprite(0),
      m_graphicsLayer(0),
      m_soundLayer(0),
      m_hoverSprite(0),
      m_hitValue(0),
      m_captureSprite(0),
      m_nextTimerId(1),
      m_drawMode(DRAW_DIRTY),
      m_currentList(&m_drawLists[0]),
      m_previousList(&m_drawLists[1]),
      m_lastIndex(-1),
      m_lastOpaqueIndex(-1),
      m_inFrame(0)
{
    XASSERT(s_presentation == 0);
    if (!s_presentation)
        s_presentation = this;
    m_drawLists[0].m_elements.SetGrowBy(64);
    m_drawLists[1].m_elements.SetGrowBy(64);
}

// The stage releases its tree, so no sprite of it is left for the leak report, and it gives up
// its place: a later stage may be made.
XPresentation::~XPresentation()
{
    // The sprites report to OnSpriteRemoved as they die, so the tree has to go while this object
    // is still whole.
    ReleaseContent();
    ReleaseLayers();
    if (s_presentation == this)
        s_presentation = 0;
}

XPresentation* XPresentation::GetPresentation()
{
    return s_presentation;
}

int XPresentation::OnButtonEvent(DWORD, DWORD)
{
    return 0;
}

// The default stage has no sound layer; Init accepts 0 here.
XSoundAl* XPresentation::CreateSoundAl()
{
    return 0;
}

// With the default 0, Init returns NO_GRAPHICS_LAYER, so a stage that draws has to override this.
// The stage releases the returned object in ReleaseLayers.
X2dGraphicsAl* XPresentation::CreateGraphicsAl()
{
    return 0;
}

// The point is converted in place through every level between the root and the sprite, so the
// sprite must be in this stage's tree. The hit value AncestorToLocal returns is not used.
XPoint& XPresentation::StageToSprite(XPoint& out, XSprite* sprite, const XPoint& stagePoint)
{
    out = stagePoint;
    sprite->AncestorToLocal(out, m_rootSprite);
    return out;
}

// Called from the sprite destructor. The hover and capture pointers hold no reference, so they are
// cleared here before they can dangle.
void XPresentation::OnSpriteRemoved(XSprite* sprite)
{
    if (m_hoverSprite == sprite)
        m_hoverSprite = 0;
    if (m_captureSprite == sprite)
        m_captureSprite = 0;
}

void XPresentation::ReleaseLater(XExObject* object)
{
    // Each entry stands for one reference: an object queued twice is released twice.
    m_releaseQueue.Add(object);
}

void XPresentation::RemoveAllOf(XReceiverList& receivers, XMessageReceiver* receiver)
{
    // Walking from the end keeps the indexes still to be visited valid after a removal.
    for (unsigned int i = receivers.GetCount(); i-- > 0;)
        if (receivers.GetAt(i) == receiver)
            receivers.RemoveAt(i);
}

int XPresentation::RemoveKeyReceiver(XMessageReceiver* receiver)
{
    RemoveAllOf(m_keyReceivers, receiver);
    return 0;
}

int XPresentation::AddKeyReceiver(XMessageReceiver* receiver)
{
    // Duplicates are not filtered: a receiver added twice gets each key twice, and one
    // RemoveKeyReceiver drops both entries.
    m_keyReceivers.Add(receiver);
    return 0;
}

void XPresentation::RemoveWheelReceiver(XMessageReceiver* receiver)
{
    RemoveAllOf(m_wheelReceivers, receiver);
}

void XPresentation::AddWheelReceiver(XMessageReceiver* receiver)
{
    m_wheelReceivers.Add(receiver);
}

DWORD XPresentation::Send(XMessageReceiver* receiver, UINT id, DWORD p1, DWORD p2)
{
    // Each message gets a state of its own, so a handler that sends further messages does not
    // disturb the dispatch it is running in.
    XDispatchState state = {};
    return XSpMDispatch::SendMessage(&state, receiver, id, p1, p2);
}

// Receivers may leave the list while it is walked.
void XPresentation::SendToAll(const XReceiverList& receivers, UINT id, DWORD p1, DWORD p2)
{
    // The count is read again on each pass, which keeps the index in range when a handler removes
    // receivers; one added during the walk gets this message too.
    for (unsigned int i = 0; i < receivers.GetCount(); ++i)
        Send(receivers.GetAt(i), id, p1, p2);
}

void XPresentation::KeyInput(UINT kind, DWORD key, DWORD lParam)
{
    // The kind is used directly as the message id, so callers pass MSG_KEY_DOWN, MSG_KEY_UP or
    // MSG_CHAR values.
    SendToAll(m_keyReceivers, kind, key, lParam);
}

int XPresentation::KillTimer(DWORD id)
{
    for (unsigned int i = 0; i < m_timers.GetCount(); ++i)
    {
        sTimerInfo& timer = m_timers.ElementAt(i);
        if (timer.m_id == id)
        {
            // Only marked, because this may be called from a timer handler while TickTimers walks
            // the array; TickTimers removes the entry. An unknown id is ignored.
            timer.m_finished = 1;
            break;
        }
    }
    return 0;
}

DWORD XPresentation::SetTimer(XMessageReceiver* receiver, DWORD period, DWORD repeats, DWORD countdown)
{
    XASSERT(receiver != 0);
    DWORD id = m_nextTimerId++;
    // After 0xFFFFFFFF the counter wraps to 0 and is moved on to 1, so 0 is never returned as an
    // id.
    if (m_nextTimerId == 0)
        m_nextTimerId = 1;
    sTimerInfo timer = {id, period, countdown, repeats, receiver, 0};
    m_timers.Add(timer);
    return id;
}

void XPresentation::TickTimers()
{
    // The count is fixed before any message goes out: a timer set by a handler lands behind it and
    // starts counting on the next tick.
    unsigned int count = m_timers.GetCount();
    for (unsigned int i = 0; i < count; ++i)
    {
        sTimerInfo timer = m_timers.GetAt(i);
        if (timer.m_finished)
            continue;
        // With countdown 0, period 2 and repeats 1 the timer fires on tick 1, counts 2 to 1 to 0
        // on ticks 2 and 3, and fires for the last time on tick 4, where repeats is 0 and it is
        // marked finished.
        bool fires = timer.m_countdown == 0;
        if (fires)
        {
            timer.m_countdown = timer.m_period;
            if (timer.m_repeats == 0)
                timer.m_finished = 1;
            else if (timer.m_repeats != REPEAT_FOREVER)
                --timer.m_repeats;
        }
        else
            --timer.m_countdown;
        // Stored before the message is sent: KillTimer called from the handler marks the array
        // entry, and storing this copy afterwards would erase the mark.
        m_timers.SetAt(i, timer);
        if (fires && timer.m_receiver)
            Send(timer.m_receiver, XSpMDispatch::MSG_TIMER, timer.m_id, 0);
    }
    for (unsigned int i = count; i-- > 0;)
        if (m_timers.GetAt(i).m_finished)
            m_timers.RemoveAt(i);
}

void XPresentation::SetCapture(XSprite* sprite)
{
    if (sprite == m_captureSprite)
        return;
    // During a capture m_hoverSprite follows the real hit, but only the captured sprite is sent
    // enter and leave. Another sprite recorded there was never told of an enter, so it is
    // forgotten without a leave and UpdateHover can enter it properly.
    if (m_captureSprite && m_hoverSprite != m_captureSprite)
        m_hoverSprite = 0;
    // A new capture takes the mouse away from the hovered sprite. Ending a capture passes 0 and
    // sends no leave, since the sprite may still be under the mouse.
    if (m_hoverSprite && sprite && sprite != m_hoverSprite)
        Send(m_hoverSprite, XSpMDispatch::MSG_MOUSE_LEAVE, 0, 0);
    m_captureSprite = sprite;
#ifdef _WIN32
    // The system capture keeps mouse messages coming while the cursor is outside the window. The
    // calls need the :: prefix because this method hides the global function of the same name.
    XWindow* window = m_graphicsLayer ? m_graphicsLayer->GetWindow(0) : 0;
    if (!window)
        return;
    if (sprite)
        ::SetCapture(window->GetHwnd());
    else
        ::ReleaseCapture();
#endif
}

void XPresentation::Frame(DWORD, DWORD)
{
    if (m_inFrame)
        return;
    m_inFrame = 1;
    TickTimers();
    // Done every frame, not only on mouse input, so a sprite that moves under a resting cursor
    // still gets its enter or leave.
    UpdateHover();
    Draw();
    // After Draw, so an object queued by a timer or mouse handler in this frame lives through the
    // drawing.
    ReleaseQueued();
    Present();
    m_inFrame = 0;
}

// Releases may queue further objects; they go in the same step.
void XPresentation::ReleaseQueued()
{
    for (unsigned int i = 0; i < m_releaseQueue.GetCount(); ++i)
        m_releaseQueue.ElementAt(i)->Release();
    m_releaseQueue.RemoveAll();
}

void XPresentation::Repaint()
{
    if (m_graphicsLayer)
        m_graphicsLayer->Repaint();
}

void XPresentation::MouseInput(int kind, int value, const XPoint& windowPoint)
{
    XPoint stagePoint = windowPoint;
    if (m_graphicsLayer)
        m_graphicsLayer->WindowToStage(stagePoint, windowPoint);
    if (kind == MOUSE_WHEEL)
    {
        // Wheel input does not depend on the hovered sprite and leaves the stored mouse position
        // alone. The division drops part steps: 240 gives 2, 60 gives 0, and -120 gives -1,
        // carried as 0xFFFFFFFF.
        SendToAll(m_wheelReceivers, XSpMDispatch::MSG_MOUSE_WHEEL, (DWORD)(value / 120), stagePoint);
        return;
    }
    // Must be taken before m_mousePos is overwritten.
    m_mouseMovement = stagePoint - m_mousePos;
    m_mousePos = stagePoint;
    // Comes before the move and button messages, so the target has had its enter first, and
    // m_hitPoint is already in the target's coordinates.
    XSprite* target = UpdateHover();
    if (!target)
        return;
    if (m_mouseMovement.cx || m_mouseMovement.cy)
        Send(target, XSpMDispatch::MSG_MOUSE_MOVE, m_hitPoint, m_mouseMovement);
    if (kind == MOUSE_LEFT_UP)
        Send(target, XSpMDispatch::MSG_LBUTTON_UP, m_hitPoint, 0);
    else if (kind == MOUSE_LEFT_DOWN)
        Send(target, XSpMDispatch::MSG_LBUTTON_DOWN, m_hitPoint, 0);
}

XSprite* XPresentation::HitTest(const XPoint& stagePoint, XPoint* localPoint, DWORD& hitValue)
{
    hitValue = 0;
    if (!m_rootSprite)
        return 0;
    // Stage points are in the coordinates of the root's parent, hence HIT_PARENT.
    return m_rootSprite->FindSpriteAt(stagePoint, localPoint, hitValue, XSprite::HIT_PARENT);
}

// Returns the sprite that mouse messages go to: the captured sprite while there is a capture, even
// when the mouse is elsewhere, otherwise the sprite hit, or 0.
XSprite* XPresentation::UpdateHover()
{
    XSprite* hit = HitTest(m_mousePos, &m_hitPoint, m_hitValue);
    if (!m_captureSprite)
    {
        if (hit == m_hoverSprite)
            return hit;
        if (m_hoverSprite)
            Send(m_hoverSprite, XSpMDispatch::MSG_MOUSE_LEAVE, 0, 0);
        m_hoverSprite = hit;
        if (hit)
            Send(hit, XSpMDispatch::MSG_MOUSE_ENTER, m_mousePos, 0);
        return hit;
    }
    if (hit == m_captureSprite)
    {
        if (m_hoverSprite != m_captureSprite)
            Send(m_captureSprite, XSpMDispatch::MSG_MOUSE_ENTER, m_mousePos, 0);
    }
    else
    {
        // The hit test above did not produce a point for the captured sprite. Starting again from
        // the stage position, HitTestFrom converts m_hitPoint in place to the captured sprite's
        // coordinates, even outside its bounds.
        m_hitPoint = m_mousePos;
        m_hitValue = m_captureSprite->HitTestFrom(m_hitPoint, m_rootSprite);
        if (m_hoverSprite == m_captureSprite)
            Send(m_captureSprite, XSpMDispatch::MSG_MOUSE_LEAVE, 0, 0);
    }
    m_hoverSprite = hit;
    // Read again after the messages: if a handler has ended the capture this is 0, and MouseInput
    // sends nothing more.
    return m_captureSprite;
}

int XPresentation::CloseWindow()
{
    if (m_graphicsLayer)
        m_graphicsLayer->Close();
    return 0;
}

// The queue and the tree go before the layers and the resources: their renderers may still
// hold data that FreeResources deletes.
int XPresentation::Exit()
{
    ReleaseContent();
    ReleaseLayers();
    FreeResources();
    return 0;
}

// Runs from Exit and again from the destructor; the emptied queue and the zeroed root make the
// second run do nothing.
void XPresentation::ReleaseContent()
{
    ReleaseQueued();
    if (m_rootSprite)
        m_rootSprite->Release();
    m_rootSprite = 0;
}

void XPresentation::ReleaseLayers()
{
    if (m_graphicsLayer)
        m_graphicsLayer->Release();
    m_graphicsLayer = 0;
    if (m_soundLayer)
    {
        m_soundLayer->Stop();
        m_soundLayer->Shutdown();
        m_soundLayer->Release();
        m_soundLayer = 0;
    }
}

int XPresentation::Init()
{
    m_graphicsLayer = CreateGraphicsAl();
    m_soundLayer = CreateSoundAl();
    m_rootSprite = XNEW(XSprite)(this);
    // The stage size is read only here for the root's bounds, so SetStageSize has to come before
    // Init.
    m_rootSprite->SetRect(XRect(0, 0, m_stageSize.cx, m_stageSize.cy));
    m_rootSprite->SetOrigin(XPoint(0, 0));
    if (!m_graphicsLayer)
        return NO_GRAPHICS_LAYER;
    InitResources();
    return 0;
}

XPoint& XPresentation::GetMousePos(XPoint& out) const
{
    out = m_mousePos;
    return out;
}

// Drawing: the sprite tree is collected into a draw list each frame and compared with the
// previous frame's. Each opaque element redraws what changed under it and not under a
// higher opaque element, then the transparent elements above it are drawn over that region,
// so every dirty pixel is painted once by one opaque sprite and once by each transparent
// sprite above it.

int XPresentation::Draw()
{
    if (!m_rootSprite || !m_graphicsLayer)
        return 0;
    XSprite::sDrawContext root;
    root.m_rect = XRect(0, 0, m_stageSize.cx, m_stageSize.cy);
    root.m_callbackOwner = this;
    if (m_drawMode == DRAW_FULL)
    {
        // The cast to a base-class member pointer holds because m_callbackOwner is this stage;
        // CollectDraw calls the function on that owner.
        root.m_callback = static_cast<XSprite::DrawCallback>(&XPresentation::DrawFull);
        // The flags the full redraw clears are lost to the next comparison: it compares
        // with an empty list, which redraws every sprite.
        m_currentList->m_elements.SetCount(0);
        m_currentList->m_spriteMap.RemoveAll();
    }
    else
    {
        m_dirtyArea.RemoveAll();
        StartList();
        root.m_callback = static_cast<XSprite::DrawCallback>(&XPresentation::CollectElement);
    }
    m_rootSprite->CollectDraw(root);
    // DRAW_COLLECT ends with a filled list and an empty dirty area, and draws nothing.
    if (m_drawMode == DRAW_DIRTY)
        ComputeDirtyArea();
    return 0;
}

int XPresentation::Present()
{
    if (!m_graphicsLayer)
        return 0;
    if (m_drawMode == DRAW_FULL)
        return m_graphicsLayer->PresentFull();
    return m_graphicsLayer->PresentDirty(m_dirtyArea);
}

// The last frame's list becomes the one to compare with, and the older list is emptied and reused.
void XPresentation::StartList()
{
    m_lastIndex = -1;
    m_lastOpaqueIndex = -1;
    sDrawList* swap = m_currentList;
    m_currentList = m_previousList;
    m_previousList = swap;
    m_currentList->m_elements.SetCount(0);
    m_currentList->m_spriteMap.RemoveAll();
}

void XPresentation::DrawFull(XSprite::sDrawContext* context, XSprite* sprite)
{
    sprite->Render(m_graphicsLayer, context->m_rect.TopLeft(), XRect(context->m_origin, context->m_rect.Size()));
}

// Elements link by index because adding may move the array. For an opaque A, a transparent B and
// an opaque C, the next links are 1, 2 and -1, A's next opaque is 2, and both B and C have
// previous opaque 0.
void XPresentation::CollectElement(XSprite::sDrawContext* context, XSprite* sprite)
{
    sDrawElement element;
    element.m_context = *context;
    element.m_sprite = sprite;
    element.m_next = -1;
    element.m_previous = m_lastIndex;
    element.m_nextOpaque = -1;
    element.m_previousOpaque = m_lastOpaqueIndex;
    // A sprite that moved needs its whole new rectangle painted, so FindRegion can test the
    // content flag alone.
    if (element.m_context.m_boundsChanged)
        element.m_context.m_contentChanged = 1;
    XArray<sDrawElement, const sDrawElement&>& elements = m_currentList->m_elements;
    if (m_lastIndex != -1)
        elements.GetPtr(m_lastIndex)->m_next = m_lastIndex + 1;
    if (element.m_context.m_transparent != 1)
    {
        if (m_lastOpaqueIndex != -1)
            elements.GetPtr(m_lastOpaqueIndex)->m_nextOpaque = m_lastIndex + 1;
        m_lastOpaqueIndex = m_lastIndex + 1;
    }
    ++m_lastIndex;
    elements.Add(element);
    m_currentList->m_spriteMap.SetAt(sprite, (DWORD)m_lastIndex);
}

// A sprite of the previous list uncovers its old place when it is gone or has moved.
bool XPresentation::IsUncovered(const sDrawElement& previous)
{
    DWORD index;
    // The old list may name a sprite released since, so the pointer serves only as a key and is
    // not followed. A new sprite at the same address still counts as moved, because Setup marks
    // its bounds changed.
    if (!m_currentList->m_spriteMap.Lookup(previous.m_sprite, index))
        return true;
    return m_currentList->m_elements.GetPtr(index)->m_context.m_boundsChanged != 0;
}

// Collects in m_region what has to be repainted of one opaque element: everything if it is new or
// changed, otherwise the parts uncovered from above and those under changed transparent sprites.
// The caller empties m_region first.
void XPresentation::FindRegion(const sDrawElement& element)
{
    const XRect& rect = element.m_context.m_rect;
    DWORD previousIndex;
    if (element.m_context.m_contentChanged || !m_previousList->m_spriteMap.Lookup(element.m_sprite, previousIndex))
    {
        m_region.Add(rect);
        return;
    }
    XRect part;
    const XArray<sDrawElement, const sDrawElement&>& previous = m_previousList->m_elements;
    // Only sprites listed after this one lay above it and could have hidden part of it.
    for (unsigned int q = previousIndex + 1; q < previous.GetCount(); ++q)
    {
        const sDrawElement& old = *previous.GetPtr(q);
        if (part.IntersectOf(old.m_context.m_rect, rect) && IsUncovered(old))
            m_region.Include(part);
    }
    const XArray<sDrawElement, const sDrawElement&>& current = m_currentList->m_elements;
    for (int c = element.m_next; c != -1; c = current.GetPtr(c)->m_next)
    {
        const XSprite::sDrawContext& above = current.GetPtr(c)->m_context;
        // Changed opaque sprites are left out, since they repaint their own rectangles.
        if (above.m_transparent && above.m_contentChanged && part.IntersectOf(above.m_rect, rect))
            m_region.Include(part);
    }
}

void XPresentation::ComputeDirtyArea()
{
    if (m_lastOpaqueIndex == -1 || m_lastIndex == -1)
        return;
    const XArray<sDrawElement, const sDrawElement&>& current = m_currentList->m_elements;
    // From the topmost opaque element down, so the lower ones fill in only what the higher ones
    // leave.
    for (int e = m_lastOpaqueIndex; e != -1; e = current.GetPtr(e)->m_previousOpaque)
    {
        const sDrawElement& element = *current.GetPtr(e);
        m_region.RemoveAll();
        FindRegion(element);
        // If an opaque box moves from 10,10-30,30 to 20,10-40,30 over an unchanged background,
        // FindRegion gives the background 10,10-30,30, and subtracting the box's new place leaves
        // 10,10-20,30.
        for (int o = element.m_nextOpaque; o != -1; o = current.GetPtr(o)->m_nextOpaque)
            m_region.Subtract(current.GetPtr(o)->m_context.m_rect);
        if (!m_region.GetCount())
            continue;
        m_dirtyArea.IncludeArea(m_region);
        DrawRegion(element.m_sprite, m_region, element.m_context.m_rect, element.m_context.m_origin);
        for (int t = element.m_next; t != -1; t = current.GetPtr(t)->m_next)
        {
            const sDrawElement& above = *current.GetPtr(t);
            if (above.m_context.m_transparent)
                DrawRegion(above.m_sprite, m_region, above.m_context.m_rect, above.m_context.m_origin);
        }
    }
}

// The part of the region inside the sprite's stage rectangle; an opaque element's region
// lies inside its rectangle already.
void XPresentation::DrawRegion(XSprite* sprite, const XRectArea& region, const XRect& rect, const XPoint& origin)
{
    XRect x;
    for (unsigned int i = 0; i < region.GetCount(); ++i)
    {
        if (!x.IntersectOf(*region.GetAt(i), rect))
            continue;
        // Moves the clipped corner into the sprite's own coordinates: with rect at 20,30, origin
        // 5,0 and a part starting at 24,32, the source starts at 9,2.
        XPoint source(x.left - rect.left + origin.x, x.top - rect.top + origin.y);
        sprite->Render(m_graphicsLayer, x.TopLeft(), XRect(source, x.Size()));
    }
}
