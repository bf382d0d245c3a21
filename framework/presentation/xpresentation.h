// The stage: owns the sprite tree and the graphics layer, runs the frame, keeps the
// frame-counted timers and routes mouse, key and wheel input to sprites as sprite messages.
// The stage window's base and stage behaviours both handle its 40 ms timer and each calls
// Frame, so every tick runs two frames and everything counted in frames advances by two.
#ifndef XPRESENTATION_H
#define XPRESENTATION_H

#include "xmapptrtodword.h"
#include "xrectarea.h"
#include "xsprite.h"
#include "xtarray.h"

class X2dGraphicsAl;
class XSoundAl;

class XPresentation : public XMessageReceiver
{
    XDECLARE_DISPATCH_MAP(XPresentation)
public:
    struct sTimerInfo
    {
        DWORD m_id;
        DWORD m_period;     // frames between two messages after the first, minus one
        DWORD m_countdown;  // frames left before the next message
        DWORD m_repeats;    // messages after the next one; REPEAT_FOREVER
        XMessageReceiver* m_receiver;
        DWORD m_finished;
    };

    // One collected sprite; next and previous are list indexes, -1 for none.
    struct sDrawElement
    {
        XSprite::sDrawContext m_context;
        XSprite* m_sprite;
        int m_next;
        int m_previous;
        int m_nextOpaque;  // kept in opaque elements only
        int m_previousOpaque;
    };

    struct sDrawList
    {
        XArray<sDrawElement, const sDrawElement&> m_elements;
        XMapPtrToDWORD m_spriteMap;
    };

    enum
    {
        DRAW_FULL = 0,
        DRAW_COLLECT = 1,
        DRAW_DIRTY = 2
    };
    enum
    {
        MOUSE_MOVE,
        MOUSE_LEFT_UP,
        MOUSE_LEFT_DOWN,
        MOUSE_RIGHT_UP,
        MOUSE_RIGHT_DOWN,
        MOUSE_WHEEL
    };
    enum
    {
        REPEAT_FOREVER = 0xFFFFFFFFu
    };
    enum
    {
        NO_GRAPHICS_LAYER = 0x4000
    };

    XPresentation();
    virtual ~XPresentation();

    static XPresentation* GetPresentation();

    virtual int OnButtonEvent(DWORD kind, DWORD event);
    virtual XSoundAl* CreateSoundAl();
    virtual X2dGraphicsAl* CreateGraphicsAl();
    virtual XPoint& StageToSprite(XPoint& out, XSprite* sprite, const XPoint& stagePoint);
    virtual XSprite* GetHoverSprite() const { return m_hoverSprite; }
    virtual void FreeResources() {}
    virtual int InitResources() { return 0; }
    virtual XSoundAl* GetSoundAl() const { return m_soundLayer; }
    virtual void Reserved24(DWORD) {}
    virtual void OnSpriteRemoved(XSprite* sprite);
    // Takes over the caller's reference; released at the end of the frame.
    virtual void ReleaseLater(XExObject* object);
    virtual int RemoveKeyReceiver(XMessageReceiver* receiver);
    virtual int AddKeyReceiver(XMessageReceiver* receiver);
    virtual void KeyInput(UINT kind, DWORD key, DWORD lParam);
    virtual int KillTimer(DWORD id);
    // The first message comes after countdown + 1 frames, then one every period + 1 frames,
    // repeats + 1 messages in all.
    virtual DWORD SetTimer(XMessageReceiver* receiver, DWORD period, DWORD repeats, DWORD countdown);
    virtual void SetCapture(XSprite* sprite);
    virtual void Frame(DWORD elapsed, DWORD reserved);
    virtual void Repaint();
    virtual void MouseInput(int kind, int value, const XPoint& windowPoint);
    virtual XSprite* HitTest(const XPoint& stagePoint, XPoint* localPoint, DWORD& hitValue);
    virtual int Present();
    virtual int Draw();
    virtual XSprite* GetRootSprite() const { return m_rootSprite; }
    virtual int CloseWindow();
    virtual int Exit();
    virtual int Start() { return 0; }
    virtual int Init();
    virtual void TickTimers();
    virtual XSprite* UpdateHover();
    virtual void RemoveWheelReceiver(XMessageReceiver* receiver);
    virtual void AddWheelReceiver(XMessageReceiver* receiver);
    virtual XPoint& GetMousePos(XPoint& out) const;

    const XSize& GetStageSize() const { return m_stageSize; }
    void SetStageSize(const XSize& size) { m_stageSize = size; }
    X2dGraphicsAl* GetGraphicsAl() const { return m_graphicsLayer; }
    int GetDrawMode() const { return m_drawMode; }
    void SetDrawMode(int mode) { m_drawMode = mode; }
    // What the last frame redrew and presented.
    XRectArea& GetDirtyArea() { return m_dirtyArea; }

protected:
    typedef XArray<XMessageReceiver*, XMessageReceiver*> XReceiverList;

    DWORD Send(XMessageReceiver* receiver, UINT id, DWORD p1, DWORD p2);
    void SendToAll(const XReceiverList& receivers, UINT id, DWORD p1, DWORD p2);
    static void RemoveAllOf(XReceiverList& receivers, XMessageReceiver* receiver);
    void ReleaseQueued();
    void ReleaseContent();
    void ReleaseLayers();

    XSprite* m_rootSprite;
    XSize m_stageSize;
    X2dGraphicsAl* m_graphicsLayer;
    XSoundAl* m_soundLayer;
    XPoint m_mousePos;
    XSize m_mouseMovement;
    XSprite* m_hoverSprite;
    XPoint m_hitPoint;
    DWORD m_hitValue;
    XSprite* m_captureSprite;
    XArray<sTimerInfo, const sTimerInfo&> m_timers;
    DWORD m_nextTimerId;
    XReceiverList m_keyReceivers;
    int m_drawMode;
    XRectArea m_dirtyArea;
    sDrawList m_drawLists[2];
    sDrawList* m_currentList;
    sDrawList* m_previousList;
    int m_lastIndex;
    int m_lastOpaqueIndex;
    XTArray<XExObject*> m_releaseQueue;
    XReceiverList m_wheelReceivers;

private:
    void CollectElement(XSprite::sDrawContext* context, XSprite* sprite);
    void DrawFull(XSprite::sDrawContext* context, XSprite* sprite);
    void DrawRegion(XSprite* sprite, const XRectArea& region, const XRect& rect, const XPoint& origin);
    void ComputeDirtyArea();
    void StartList();
    void FindRegion(const sDrawElement& element);
    bool IsUncovered(const sDrawElement& previous);

    // Scratch for one opaque element's region, kept so frames do not allocate it.
    XRectArea m_region;
    // Set while a frame runs: a modal loop inside it (a message box) keeps the timer
    // ticking, and a nested frame does nothing.
    int m_inFrame;

    XPresentation(const XPresentation&);
    XPresentation& operator=(const XPresentation&);
};

#endif
