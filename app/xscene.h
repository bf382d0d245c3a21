// The base of every scene: a receiver that hangs one root sprite of its own under the layer
// the scenario gives it and builds its content with the operations below. It keeps the
// images it locked (unlocked when the scene goes) and its mouse-wheel areas, and tells the
// scenario when it is built (message 16) and when it is done (message 17).
#ifndef XSCENE_H
#define XSCENE_H

#include "xmessagereceiver.h"
#include "xrect.h"
#include "xtarray.h"

class XAnimationSC;
class XArchive;
class XButtonSC;
class XDiscardableData;
class XHypertextSC;
class XImage;
class XScenario;
class XScrollSprite;
class XSprite;
class XTestPresentation;

class XScene : public XMessageReceiver
{
    XDECLARE_DISPATCH_MAP(XScene)
public:
    // Scrolls the scroll sprite while the pointer is in the area (stage coordinates) and the
    // watched sprite is visible. Neither pointer holds a reference.
    struct sWheelArea
    {
        XSprite* m_watched;
        XScrollSprite* m_scroll;
        XRect m_area;
    };

    explicit XScene(XScenario* scenario);
    virtual ~XScene();

    // A framed list background with a scroll bar; *background gets its creation reference.
    virtual XScrollSprite* CreateScrollList(XSprite* target, const XRect* area, int visibleHeight,
                                            XSprite** background);
    // An image sprite under the root sprite; *out (when given) gets its creation reference.
    virtual void AddImage(const char* name, const XPoint* position, XSprite** out, bool visible, bool noInput);
    // From the page "Data\<name>.def"; null when it cannot be opened. colors: the seven words
    // of the component's colour set, or null.
    virtual XHypertextSC* CreateHypertext(const char* name, int width, int a, int b, const DWORD* colors);
    virtual XHypertextSC* CreateHypertextFromText(const char* text, int width, int a, int b, const DWORD* colors);
    // Normal and hover pictures (null: none) placed apart by the offset; notify target: the scene.
    virtual XButtonSC* CreateButton(const char* normal, const char* hover, const XPoint* offset, DWORD id);
    // Writes (loading 0) or reads back (1) the scene's own history state, in mirrored order.
    virtual DWORD SaveLoadState(XArchive* archive, int loading);
    virtual void SetQuiet();
    virtual void SendTicks(int count, DWORD parameter);
    virtual void SetUserData(DWORD value);
    virtual void NotifyDone();
    virtual void LockInput(int lock);
    virtual XSprite* CreateSprite(const char* name);
    virtual XDiscardableData* LoadImageData(const char* name);
    // Frames "<prefix>000" to count - 1, each shown for ticks steps; not started.
    virtual XAnimationSC* CreateAnimation(const char* prefix, int count, int loop, DWORD ticks);
    virtual XScenario* GetScenario();
    // Locked until the scene is destroyed.
    virtual XImage* LoadImage(const char* name);
    virtual void ReleaseContent();
    virtual DWORD ReturnZero();
    virtual XTestPresentation* GetPresentation();
    virtual XSprite* CreateSolidSprite(const XSize& size, DWORD color);
    virtual XSprite* CreateBorderSprite(const XSize& size, int lineWidth, DWORD color);
    virtual void AddWheelArea(XSprite* watched, XScrollSprite* scroll, const XRect& area);
    virtual void RemoveWheelArea(XScrollSprite* scroll);

    // The last step of every Create: message 16 to the scenario (unless quiet).
    void NotifyCreated();

    void OnWheel(XDispatchState* state, DWORD notches, XPoint point);

    XSprite* GetRootSprite() const { return m_rootSprite; }
    XSprite* GetParentLayer() const { return m_parentLayer; }
    DWORD IsQuiet() const { return m_quiet; }
    DWORD GetUserData() const { return m_userData; }
    const XTArray<XDiscardableData*>& GetLockedImages() const { return m_lockedImages; }
    const XTArray<sWheelArea>& GetWheelAreas() const { return m_wheelAreas; }

protected:
    void AddLockedImage(XDiscardableData* image);
    // The common start of every Create: the scene receives its own messages, and its root
    // sprite (rectangle in the layer's coordinates) hangs under the layer.
    void BeginCreate(XSprite* layer, const XRect& rect);
    // The common end of every ReleaseContent: the root sprite leaves the layer and goes.
    void ReleaseRootSprite();
    void Notify(UINT message);

    XScenario* m_scenario;
    XTArray<XDiscardableData*> m_lockedImages;
    XTArray<sWheelArea> m_wheelAreas;
    XSprite* m_parentLayer;
    XSprite* m_rootSprite;
    DWORD m_userData;
    DWORD m_quiet;
    // The presentation the scene was made for; kept so the destructor needs no scenario.
    XTestPresentation* m_presentation;

private:
    XScene(const XScene&);
    XScene& operator=(const XScene&);
};

#endif
