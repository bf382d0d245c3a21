// The gallery's picture viewer (section 9): one picture of a set fitted into its area with
// its caption, the previous and next buttons, the picture at its natural size over the whole
// stage (zoom), and saving, copying, wallpaper and printing of the shown picture. Enter
// toggles the zoom, Esc leaves it, the arrow keys step. Reads Data\Viewer\Set_NN.ini and the
// images Viewer\Set_NN\Large\NNN, Viewer\{Prev,Zoom,Next}{Hi,Lo}, Viewer\ButtonBack and
// Viewer\OverLink.
#ifndef XPICTUREVIEWSCENE_H
#define XPICTUREVIEWSCENE_H

#include "xcaptionfile.h"
#include "xscene.h"

class XButtonSC;
class XButtonStateBehaviour;
class XDibImage;
class XDiscardableData;
class XFormatedTextRenderer;
class XImage;
class XSmoothZoomRenderer;

class XPictureViewScene : public XScene
{
    XDECLARE_DISPATCH_MAP(XPictureViewScene)
public:
    enum
    {
        ID_PREVIOUS = 1,
        ID_NEXT = 2,
        ID_ZOOM = 3,
        ID_SAVE = 4,
        ID_CLIPBOARD = 5,
        ID_WALLPAPER = 6,
        ID_PRINT = 7,
        ID_BACK = 8
    };
    enum
    {
        AREA_X = 85,
        AREA_Y = 141,
        AREA_WIDTH = 400,
        AREA_HEIGHT = 350
    };
    enum
    {
        STAGE_WIDTH = 800,
        STAGE_HEIGHT = 600,
        ZOOM_QUALITY = 3
    };
    enum
    {
        PANEL_X = 577,
        PANEL_Y = 294,
        LINK_X = 668,
        LINK_Y = 290,
        LINK_PITCH = 41
    };

    explicit XPictureViewScene(XScenario* scenario);
    virtual ~XPictureViewScene();

    void ReleaseContent() override;
    virtual int GetIndex();
    // An index outside the set is taken as its nearest picture.
    virtual int Create(XSprite* layer, int set, int index);

    void ShowPicture(int index);
    void ToggleZoom();

    DWORD OnHitTest(XDispatchState* state, XPoint point);
    void OnScroll(XDispatchState* state, XPoint point, XSize movement);
    void OnCommand(XDispatchState* state, XPoint point);
    void OnButtonState(XDispatchState* state, DWORD oldState, DWORD newState);
    void OnKey(XDispatchState* state, DWORD key, UINT low, UINT high);

    // A 24-bit DIB with the picture's colours (one reference), whatever kind the picture is.
    static XDibImage* MakeDib24(XImage* picture);

    int IsZoomed() const { return m_zoomed; }
    unsigned int GetCount() const { return m_captions.GetCount(); }
    XButtonSC* GetPreviousButton() const { return m_previous; }
    XButtonSC* GetNextButton() const { return m_next; }
    XSprite* GetPictureSprite() const { return m_pictureSprite; }
    XSprite* GetCaptionSprite() const { return m_captionSprite; }
    XFormatedTextRenderer* GetCaptionRenderer() const { return m_captionRenderer; }
    XSprite* GetOverlay() const { return m_overlay; }
    // The picture shown, or null.
    XImage* GetPicture() const { return m_image; }

private:
    void CreateButtons();
    void CreateOverlay();
    void ShowCaption();
    void FitPicture();
    void PlaceOverlay();
    void UnlockPicture();
    void Step(int delta);
    // Hands the shown picture as a 24-bit DIB to one of the picture operations.
    void RunOperation(DWORD id);

    XCaptionFile m_captions;
    int m_set;
    int m_index;
    XButtonSC* m_previous;
    XButtonSC* m_next;
    XSprite* m_pictureSprite;
    XDiscardableData* m_picture;
    XImage* m_image;
    XSprite* m_captionSprite;
    XFormatedTextRenderer* m_captionRenderer;
    XSmoothZoomRenderer* m_zoomRenderer;
    int m_zoomed;
    XSprite* m_overlay;
    XButtonStateBehaviour* m_overlayBehaviour;
    DWORD m_created;
};

#endif
