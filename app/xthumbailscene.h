// The gallery's thumbnail page (section 10): the thumbnails of one picture set in a grid of
// three columns with a scroll bar when it is taller than its area, the caption of the picture
// under the pointer and a knob that scrolls a long caption. A click opens the viewer on the
// picture. Reads Data\Viewer\Set_NN.ini, the images Viewer\Text, Viewer\Set_NN\Thumb\NNN and
// the scroll bar's SoftList\UpHi, UpLo, DownHi, DownLo and Thumb.
#ifndef XTHUMBAILSCENE_H
#define XTHUMBAILSCENE_H

#include "xcaptionfile.h"
#include "xscene.h"

class XFormatedTextRenderer;
class XScrollSprite;

class XThumbailScene : public XScene
{
    XDECLARE_DISPATCH_MAP(XThumbailScene)
public:
    // Thumbnail buttons have the picture's number (1 up); ids from FIRST_OTHER_ID on are none.
    enum
    {
        FIRST_OTHER_ID = 1000,
        COLUMNS = 3,
        CELL = 120,
        PITCH = 130
    };
    enum
    {
        GRID_X = 100,
        GRID_Y = 100,
        GRID_WIDTH = 380,
        GRID_HEIGHT = 430
    };
    enum
    {
        SCROLL_X = 13,
        SCROLL_Y = 67,
        SCROLL_WIDTH = 30,
        SCROLL_HEIGHT = 490,
        SCROLL_STEP = 10
    };
    enum
    {
        CAPTION_X = 576,
        CAPTION_Y = 74,
        CAPTION_WIDTH = 210,
        CAPTION_HEIGHT = 200,
        CAPTION_TEXT_WIDTH = 200
    };
    enum
    {
        KNOB_X = 490,
        KNOB_Y = 100,
        KNOB_WIDTH = 18,
        KNOB_TRACK = 150,
        KNOB_ORIGIN = 62
    };
    enum
    {
        BACKGROUND_X = 239,
        BACKGROUND_Y = 53
    };
    static const DWORD TRACK_COLOR = 0xff555555;

    explicit XThumbailScene(XScenario* scenario);
    virtual ~XThumbailScene();

    void ReleaseContent() override;
    virtual int Create(XSprite* layer, int set);

    DWORD OnHitTest(XDispatchState* state, XPoint point);
    void OnScroll(XDispatchState* state, XPoint point, XSize movement);
    void OnCommand(XDispatchState* state, XPoint point);
    void OnButtonState(XDispatchState* state, DWORD oldState, DWORD newState);
    void OnWheel(XDispatchState* state, DWORD notches, XPoint point);

    // What both gallery scenes share: the set's caption file (none when it does not open), the
    // hidden caption panel under root with its renderer, and the sound and pointer of a
    // button's new state (true for hover and pressed).
    static void LoadCaptions(XTestPresentation* presentation, int set, XCaptionFile& captions);
    static XSprite* CreateCaptionPanel(XTestPresentation* presentation, XSprite* root,
                                       XFormatedTextRenderer** renderer);

    XSprite* GetGrid() const { return m_grid; }
    XSprite* GetCaptionSprite() const { return m_captionSprite; }
    XFormatedTextRenderer* GetCaptionRenderer() const { return m_captionRenderer; }
    XSprite* GetKnob() const { return m_knob; }
    XSprite* GetKnobTrack() const { return m_knobTrack; }
    XScrollSprite* GetScrollBar() const { return m_scrollBar; }
    double GetCaptionScrollFactor() const { return m_captionFactor; }
    const XCaptionFile& GetCaptions() const { return m_captions; }

private:
    // The thumbnail button of picture index in its cell; false when its image is missing.
    bool AddThumbnail(unsigned int index, int& contentHeight);
    void CreateScrollBar(int contentHeight);
    void CreateKnob();
    void ShowCaption(unsigned int index);
    void HideCaption();

    int m_set;
    XCaptionFile m_captions;
    XSprite* m_grid;
    XSprite* m_captionSprite;
    XFormatedTextRenderer* m_captionRenderer;
    XSprite* m_knobTrack;
    XSprite* m_knob;
    double m_captionFactor;
    XScrollSprite* m_scrollBar;
    DWORD m_created;
};

#endif
