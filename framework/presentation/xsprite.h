// A node of the stage's sprite tree: a rectangle in its parent's coordinates, an optional
// renderer, children drawn above it in list order, and the change flags of dirty drawing.
#ifndef XSPRITE_H
#define XSPRITE_H

#include "xmessagereceiver.h"
#include "xrect.h"

class X2dGraphicsAl;
class XHitMap;
class XImage;
class XPresentation;
class XRenderer;

class XSprite : public XMessageReceiver
{
    XDECLARE_RUNTIME_CLASS(XSprite)
public:
    struct sDrawContext;
    typedef void (XObject::*DrawCallback)(sDrawContext* context, XSprite* sprite);

    // Handed down the tree while the draw list is collected.
    struct sDrawContext
    {
        sDrawContext()
            : m_rect(0, 0, 0, 0),
              m_transparent(0),
              m_contentChanged(0),
              m_boundsChanged(0),
              m_callbackOwner(0),
              m_callback(0)
        {
        }

        XRect m_rect;     // stage rectangle, clipped to the parent's
        XPoint m_origin;  // local coordinate at the clipped rectangle's top-left
        DWORD m_transparent;
        DWORD m_contentChanged;
        DWORD m_boundsChanged;
        XObject* m_callbackOwner;
        DrawCallback m_callback;
    };

    enum
    {
        NOT_A_CHILD = 0x4000
    };
    enum
    {
        HIT_LOCAL = 1,
        HIT_PARENT = 0
    };
    enum
    {
        MOVE_LEFT = 1,
        MOVE_TOP = 2,
        MOVE_TOP_LEFT = 3,
        MOVE_X_BY = 0x81,
        MOVE_Y_BY = 0x82,
        MOVE_BY = 0x83
    };

    explicit XSprite(XPresentation* presentation);
    XSprite();
    virtual ~XSprite();

    virtual int InsertChild(XSprite* child, XSprite* after);
    virtual XRenderer* GetRenderer() const { return m_renderer; }
    virtual void SetRenderer(XRenderer* renderer);
    // Puts lower directly below upper.
    virtual int MoveChildAfter(XSprite* upper, XSprite* lower);
    virtual void SetHitMap(XHitMap* map);
    // Mode HIT_LOCAL: a local point against (origin, size); otherwise a parent point
    // against the bounds. Writes the hit value only inside.
    virtual int HitTestPoint(const XPoint& point, DWORD& hitValue, int mode);
    virtual int HitTest(const XPoint& point, int mode);
    virtual DWORD AncestorToLocal(XPoint& point, XSprite* ancestor);
    virtual XPoint& LocalToParent(XPoint& out, const XPoint& point) const;
    virtual int RaiseChild(XSprite* child);
    virtual void Invalidate() { m_contentChanged = 1; }
    // The tree parent; the receiver parent of the receiver list is another field.
    virtual void SetParent(XSprite* parent, unsigned int ignored);
    virtual XSprite* GetParent() { return m_parentSprite; }
    virtual XSize& GetSize(XSize& out) const;
    virtual void Enable() { m_disabled = 0; }
    virtual void Disable(DWORD visualState);
    virtual DWORD IsVisible() const { return m_visible; }
    virtual void SetVisible(DWORD visible);
    virtual int DeleteChild(XSprite* child);
    virtual XMessageReceiver* GetNotifyTarget() const { return m_notifyTarget; }
    virtual void SetNotifyTarget(XMessageReceiver* target) { m_notifyTarget = target; }
    virtual void MoveBy(const XPoint& delta);
    virtual void MoveTo(const XPoint& point);
    // which 0: the sprite itself; otherwise its children.
    virtual void UnlockInput(int which);
    virtual void LockInput(int which);
    virtual DWORD GetId() const { return m_id; }
    virtual void SetId(DWORD id) { m_id = id; }
    virtual XPresentation* GetPresentation() const;
    // Converts point from the ancestor's (default: the parent's) coordinates to local ones
    // and tests every level on the way; 0 when a level missed.
    virtual DWORD HitTestFrom(XPoint& point, XSprite* ancestor);
    virtual XPoint& ParentToLocal(XPoint& out, const XPoint& point) const;
    // The topmost visible, unlocked sprite of this subtree with a non-zero hit value.
    virtual XSprite* FindSpriteAt(const XPoint& point, XPoint* localPoint, DWORD& hitValue, int mode);
    virtual void Move(int how, int a, int b);
    virtual void SetOrigin(const XPoint& origin);
    virtual void SetRect(const XRect& rect);
    virtual const XPoint& GetOrigin() const { return m_origin; }
    virtual const XRect& GetRect() const { return m_bounds; }
    virtual int CollectDraw(const sDrawContext& parent);
    // Destination in stage coordinates, source in local coordinates.
    virtual int Render(X2dGraphicsAl* surface, const XPoint& destination, const XRect& source);
    virtual int AddChild(XSprite* child);
    // Shows the image through an image renderer of its own; null drops the renderer.
    virtual void SetImage(XImage* image, DWORD ignored);

protected:
    DWORD HitValueAt(const XPoint& local) const;
    int IndexOfChild(const XSprite* child) const;

    XRect m_bounds;
    XPoint m_origin;
    XRenderer* m_renderer;
    XArray<XSprite*, XSprite*> m_children;
    DWORD m_boundsChanged;
    DWORD m_originChanged;
    DWORD m_contentChanged;
    DWORD m_visible;
    DWORD m_selfInputLocks;
    DWORD m_childInputLocks;
    XHitMap* m_hitMap;
    XPresentation* m_presentation;
    DWORD m_id;
    XSprite* m_parentSprite;
    XMessageReceiver* m_notifyTarget;
    DWORD m_disabled;

private:
    // The receiver parent stays reachable only as XMessageReceiver's, so a receiver list
    // that adds a sprite never moves it in the tree and the tree never sets it.
    using XMessageReceiver::GetParent;
    using XMessageReceiver::SetParent;

    void Setup(XPresentation* presentation);
    bool CoversWithRenderer(const XRect& source) const;
};

#endif
