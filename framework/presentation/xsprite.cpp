/*
 * Keeps a tree of sprites in which a parent holds a reference to each child and later children lie
 * above earlier ones. Points are shifted level by level between parent and local coordinates, and
 * hit testing uses this to find the topmost sprite. Setters only raise change flags; CollectDraw
 * clips each visible sprite, hands it with its flags to the stage's callback, and then clears
 * them.
 */
#include "xsprite.h"
#include "x2dgraphicsal.h"
#include "xhitmap.h"
#include "ximagerenderer.h"
#include "xpresentation.h"
#include "xrenderer.h"

XIMPLEMENT_RUNTIME_CLASS(XSprite, &XMessageReceiver::classXMessageReceiver)

XSprite::XSprite(XPresentation* presentation)
{
    Setup(presentation);
}

XSprite::XSprite()
{
    // Uses the current stage, which is 0 when none has been made yet.
    Setup(XPresentation::GetPresentation());
}

void XSprite::Setup(XPresentation* presentation)
{
    m_bounds.SetEmpty();
    m_renderer = 0;
    // Starts flagged so the first frame that collects the sprite paints it whole.
    m_boundsChanged = 1;
    m_originChanged = 1;
    m_contentChanged = 0;
    m_visible = 1;
    m_selfInputLocks = 0;
    m_childInputLocks = 0;
    m_hitMap = 0;
    m_presentation = presentation;
    m_id = 0;
    m_parentSprite = 0;
    m_notifyTarget = 0;
    m_disabled = 0;
}

// A child that outlives this sprite no longer points at it.
XSprite::~XSprite()
{
    for (unsigned int i = 0; i < m_children.GetCount(); ++i)
    {
        XSprite* child = m_children.GetAt(i);
        // A child since given to another parent keeps that link.
        if (child->m_parentSprite == this)
            child->m_parentSprite = 0;
        child->Release();
    }
    m_children.RemoveAll();
    if (m_renderer)
        m_renderer->Release();
    if (m_hitMap)
        m_hitMap->Release();
    if (m_presentation)
        m_presentation->OnSpriteRemoved(this);
}

int XSprite::IndexOfChild(const XSprite* child) const
{
    for (unsigned int i = 0; i < m_children.GetCount(); ++i)
        if (*m_children.GetPtr(i) == child)
            return (int)i;
    return -1;
}

// With no after sprite the child goes to the bottom; after a known child it goes directly above
// it; if after is not a child here, it goes on top.
int XSprite::InsertChild(XSprite* child, XSprite* after)
{
    XASSERT(child != 0);
    if (!child)
        return 0;
    child->AddRef();
    int index = after ? IndexOfChild(after) : -1;
    if (!after)
        m_children.InsertAt(0, child);
    else if (index < 0)
        m_children.Add(child);
    else
        m_children.InsertAt(index + 1, child);
    child->SetParent(this, 0);
    return 0;
}

int XSprite::AddChild(XSprite* child)
{
    XASSERT(child != 0);
    if (!child)
        return 0;
    child->AddRef();
    m_children.Add(child);
    child->SetParent(this, 0);
    return 0;
}

void XSprite::SetRenderer(XRenderer* renderer)
{
    Keep(m_renderer, renderer);
    // Removing the renderer leaves the bounds at their old size.
    if (renderer)
        m_bounds.SetSize(renderer->GetSize());
    m_boundsChanged = 1;
    m_contentChanged = 1;
}

// A child that changes its place among overlapping siblings is drawn again as if it had
// moved, so the pixels it now covers or uncovers are redrawn.
int XSprite::MoveChildAfter(XSprite* upper, XSprite* lower)
{
    if (upper == lower)
        return 0;
    int from = IndexOfChild(lower);
    if (from < 0)
        return NOT_A_CHILD;
    m_children.RemoveAt(from);
    // Looked up only after the removal, which may have shifted it. With children A, B, C, upper C
    // and lower A, the removal leaves B, C, the index is 1, and the result is B, A, C.
    int to = IndexOfChild(upper);
    if (to < 0)
    {
        // Puts the sprite back where it was, so a failed call changes nothing.
        m_children.InsertAt(from, lower);
        return NOT_A_CHILD;
    }
    m_children.InsertAt(to, lower);
    if (to != from)
        lower->m_boundsChanged = 1;
    return 0;
}

int XSprite::RaiseChild(XSprite* child)
{
    int from = IndexOfChild(child);
    if (from < 0)
    {
        m_boundsChanged = 1;
        return NOT_A_CHILD;
    }
    unsigned int top = m_children.GetCount() - 1;
    if ((unsigned int)from == top)
        return 0;
    m_children.RemoveAt(from);
    m_children.Add(child);
    child->m_boundsChanged = 1;
    return 0;
}

int XSprite::DeleteChild(XSprite* child)
{
    int index = IndexOfChild(child);
    if (index < 0)
        return NOT_A_CHILD;
    // No flag is needed for the pixels it covered: the stage finds the child missing from its next
    // list and repaints them.
    m_children.RemoveAt(index);
    child->Release();
    return 0;
}

void XSprite::SetHitMap(XHitMap* map)
{
    Keep(m_hitMap, map);
}

DWORD XSprite::HitValueAt(const XPoint& local) const
{
    // Without a map every point counts as hit. A 0 from the map means a miss to FindSpriteAt.
    return m_hitMap ? m_hitMap->Lookup(local.x, local.y) : 0xFFFFFFFFu;
}

// HIT_LOCAL takes a local point, other modes one in the parent's coordinates. The result says only
// whether the point is in the rectangle, even if the map gives 0 there; outside it hitValue is
// left untouched, so callers preset it.
int XSprite::HitTestPoint(const XPoint& point, DWORD& hitValue, int mode)
{
    XPoint local = point;
    if (mode == HIT_LOCAL)
    {
        if (!XRect(m_origin, m_bounds.Size()).Contains(point))
            return 0;
    }
    else
    {
        if (!m_bounds.Contains(point))
            return 0;
        ParentToLocal(local, point);
    }
    hitValue = HitValueAt(local);
    return 1;
}

int XSprite::HitTest(const XPoint& point, int mode)
{
    DWORD hitValue;
    return HitTestPoint(point, hitValue, mode);
}

DWORD XSprite::AncestorToLocal(XPoint& point, XSprite* ancestor)
{
    if (this == ancestor)
        return HitTest(point, HIT_LOCAL) ? HitValueAt(point) : 0;
    // Each level only adds an offset, so applying this sprite's before its ancestors' gives the
    // same point.
    ParentToLocal(point, point);
    XASSERT(m_parentSprite != 0);
    if (m_parentSprite && m_parentSprite != ancestor)
        m_parentSprite->AncestorToLocal(point, ancestor);
    DWORD hitValue = 0;
    // Only this sprite's rectangle and map decide the value; HitTestFrom also requires a hit in
    // the levels above.
    HitTestPoint(point, hitValue, HIT_LOCAL);
    return hitValue;
}

// Works from the ancestor down, and a miss at one level makes the final value 0. A null ancestor
// stands for the parent.
DWORD XSprite::HitTestFrom(XPoint& point, XSprite* ancestor)
{
    if (this == ancestor)
        return HitTest(point, HIT_LOCAL) ? HitValueAt(point) : 0;
    if (!ancestor)
        ancestor = m_parentSprite;
    XASSERT(m_parentSprite != 0);
    if (!m_parentSprite)
        return 0;
    DWORD hitValue = 0;
    if (ancestor == m_parentSprite)
    {
        if (!m_parentSprite->HitTestPoint(point, hitValue, HIT_LOCAL))
            hitValue = 0;
    }
    else
        hitValue = m_parentSprite->HitTestFrom(point, ancestor);
    // Done after a miss as well, because a captured sprite needs its local point when the mouse is
    // outside it.
    ParentToLocal(point, point);
    if (hitValue && !HitTestPoint(point, hitValue, HIT_LOCAL))
        hitValue = 0;
    return hitValue;
}

XPoint& XSprite::LocalToParent(XPoint& out, const XPoint& point) const
{
    XPoint result(point.x - m_origin.x + m_bounds.left, point.y - m_origin.y + m_bounds.top);
    out = result;
    return out;
}

XPoint& XSprite::ParentToLocal(XPoint& out, const XPoint& point) const
{
    // Built apart from out because callers pass the same point for both. With left 50 and origin
    // 10, a parent x of 55 becomes 15.
    XPoint result(point.x - m_bounds.left + m_origin.x, point.y - m_bounds.top + m_origin.y);
    out = result;
    return out;
}

// Changes only the link; the child list and the references are up to the caller.
void XSprite::SetParent(XSprite* parent, unsigned int)
{
    if (parent == m_parentSprite)
        return;
    m_parentSprite = parent;
    m_boundsChanged = 1;
}

XSize& XSprite::GetSize(XSize& out) const
{
    out = m_bounds.Size();
    return out;
}

void XSprite::Disable(DWORD)
{
    m_disabled = 1;
}

void XSprite::SetVisible(DWORD visible)
{
    if (visible == m_visible)
        return;
    // While the sprite is hidden CollectDraw returns before clearing these, so they are still set
    // when it is shown and its whole subtree is repainted.
    m_contentChanged = 1;
    m_boundsChanged = 1;
    m_visible = visible;
}

void XSprite::MoveBy(const XPoint& delta)
{
    Move(MOVE_BY, delta.x, delta.y);
}

void XSprite::MoveTo(const XPoint& point)
{
    Move(MOVE_TOP_LEFT, point.x, point.y);
}

// The second value counts only for MOVE_TOP_LEFT and MOVE_BY.
void XSprite::Move(int how, int a, int b)
{
    switch (how)
    {
    case MOVE_LEFT:
        m_bounds.MoveTo(XPoint(a, m_bounds.top));
        break;
    case MOVE_TOP:
        m_bounds.MoveTo(XPoint(m_bounds.left, a));
        break;
    case MOVE_TOP_LEFT:
        m_bounds.MoveTo(XPoint(a, b));
        break;
    case MOVE_X_BY:
        m_bounds.Offset(XPoint(a, 0));
        break;
    case MOVE_Y_BY:
        m_bounds.Offset(XPoint(0, a));
        break;
    case MOVE_BY:
        m_bounds.Offset(XPoint(a, b));
        break;
    default:
    {
        bool knownForm = false;
        XASSERT(knownForm);
        break;
    }
    }
    m_boundsChanged = 1;
}

void XSprite::UnlockInput(int which)
{
    DWORD& locks = which == 0 ? m_selfInputLocks : m_childInputLocks;
    XASSERT(locks != 0);
    // Locks nest, and this test keeps an extra unlock from wrapping the count.
    if (locks)
        --locks;
}

void XSprite::LockInput(int which)
{
    ++(which == 0 ? m_selfInputLocks : m_childInputLocks);
}

XPresentation* XSprite::GetPresentation() const
{
    XASSERT(m_presentation != 0);
    return m_presentation;
}

XSprite* XSprite::FindSpriteAt(const XPoint& point, XPoint* localPoint, DWORD& hitValue, int mode)
{
    hitValue = 0;
    DWORD ownValue = 0;
    if (!m_visible || !HitTestPoint(point, ownValue, mode))
        return 0;
    XPoint local = point;
    if (mode != HIT_LOCAL)
        ParentToLocal(local, point);
    if (m_childInputLocks == 0)
    {
        // From the last child back, as later children are drawn on top. They are tried even where
        // this sprite's own map gives 0, but not outside its rectangle.
        for (unsigned int i = m_children.GetCount(); i-- > 0;)
        {
            DWORD childValue = 0;
            XSprite* found = m_children.GetAt(i)->FindSpriteAt(local, localPoint, childValue, HIT_PARENT);
            if (childValue)
            {
                hitValue = childValue;
                return found;
            }
        }
    }
    // Returning 0 lets the search go on to the sprites beneath.
    if (m_selfInputLocks || !ownValue)
        return 0;
    if (localPoint)
        *localPoint = local;
    hitValue = ownValue;
    return this;
}

void XSprite::SetOrigin(const XPoint& origin)
{
    m_origin = origin;
    m_originChanged = 1;
}

void XSprite::SetRect(const XRect& rect)
{
    m_bounds = rect;
    m_boundsChanged = 1;
}

int XSprite::CollectDraw(const sDrawContext& parent)
{
    if (!m_visible)
        return 0;
    // Children move with their parent, so its change is theirs too.
    if (parent.m_boundsChanged)
        m_boundsChanged = 1;
    sDrawContext context;
    context.m_rect = m_bounds;
    // Subtracting the parent's origin allows for its clipping: a child at 10 lands at 110 under a
    // parent at 100 with origin 0, and also when 5 are cut off and the parent has left 105 and
    // origin 5.
    context.m_rect.Offset(parent.m_rect.TopLeft() - parent.m_origin);
    POINT origin = m_origin;
    // A sprite clipped away entirely keeps its flags for the frame in which it comes into view.
    if (!context.m_rect.ClipWithOffset(parent.m_rect, origin))
        return 0;
    context.m_origin = origin;
    context.m_callbackOwner = parent.m_callbackOwner;
    context.m_callback = parent.m_callback;
    if (m_renderer)
    {
        context.m_boundsChanged = m_boundsChanged;
        context.m_contentChanged = m_contentChanged || m_originChanged;
        context.m_transparent = CoversWithRenderer(XRect(context.m_origin, context.m_rect.Size())) ? 0 : 1;
        (context.m_callbackOwner->*context.m_callback)(&context, this);
    }
    // A new origin shifts the children on the stage, so they are told that their bounds changed.
    context.m_boundsChanged = m_boundsChanged || m_originChanged;
    for (unsigned int i = 0; i < m_children.GetCount(); ++i)
        m_children.GetAt(i)->CollectDraw(context);
    m_boundsChanged = 0;
    m_originChanged = 0;
    m_contentChanged = 0;
    return 0;
}

int XSprite::Render(X2dGraphicsAl* surface, const XPoint& destination, const XRect& source)
{
    XASSERT(surface != 0 && m_renderer != 0);
    if (!surface || !m_renderer)
        return 0;
    surface->DrawRenderer(m_renderer, destination, source);
    return 0;
}

// Opaque only when the renderer covers all that is drawn of the sprite: a sprite larger than
// its renderer (a button whose bounds reach past its base picture) lets what is below show.
bool XSprite::CoversWithRenderer(const XRect& source) const
{
    // A source of 60 by 20 at 0,0 over a renderer of 50 by 20 is covered only in part, so the
    // sprite counts as transparent.
    XRect covered;
    return !(m_renderer->GetCaps() & XCAPS_TRANSPARENT) && covered.IntersectOf(source, XRect(m_renderer->GetSize())) &&
           covered == source;
}

void XSprite::SetImage(XImage* image, DWORD)
{
    if (!image)
    {
        SetRenderer(0);
        return;
    }
    XImageRenderer* renderer = XNEW(XImageRenderer)();
    renderer->SetImage(image);
    SetRenderer(renderer);
    // SetRenderer keeps its own reference, so the one from creation is given up.
    renderer->Release();
    m_bounds.SetSize(image->GetSize());
    m_boundsChanged = 1;
}
