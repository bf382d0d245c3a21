// The introduction (scene 1). Reads the pages "Uvod\Komunikace", "Uvod\Novinky",
// "Uvod\Hardware", "Uvod\Software", "Uvod\TemaCD", "Uvod\AkceHdr" and "Uvod\Akce" and the
// pictures "Uvod\Title", "Uvod\AkcePicto", the boxes' titles "Uvod\<page>", "Other\HPoints",
// "Other\VPoints" and "Uvod\BackC". The title and the special offer stand at the top, five
// framed section boxes below them; a box's title bar leads to its section.
#ifndef XFIRSTSCENE_H
#define XFIRSTSCENE_H

#include "xscene.h"

class XHypertextSC;

class XFirstScene : public XScene
{
    XDECLARE_DISPATCH_MAP(XFirstScene)
public:
    enum
    {
        PAGE_COUNT = 7
    };
    enum
    {
        PAGE_COMMUNICATION,
        PAGE_NEWS,
        PAGE_HARDWARE,
        PAGE_SOFTWARE,
        PAGE_THEME,
        PAGE_OFFER_HEADER,
        PAGE_OFFER
    };
    enum
    {
        ID_NEWS = 1,
        ID_HARDWARE = 2,
        ID_SOFTWARE = 3,
        ID_COMMUNICATION = 4,
        ID_THEME = 5
    };
    enum
    {
        BOX_FILL = 0xffececec,
        TITLE_BAR = 0xffffffff,
        HOVER_FRAME = 0xff000000,
        THEME_LINE = 0xff8d8d8d
    };
    enum
    {
        ROWS_BOTTOM = 520,
        BOX_TITLE = 33,
        ROW_GAP = 6,
        THEME_BOTTOM = 511
    };

    explicit XFirstScene(XScenario* scenario);
    virtual ~XFirstScene();

    void ReleaseContent() override;
    virtual int Create(XSprite* layer);
    // One framed box on the root sprite; takes over the reference to the page (null: none).
    virtual void AddSectionBox(int width, int height, XHypertextSC* page, const XPoint* position,
                               const char* titleImage, int id);
    // The theme box in the software box; answers the y of its title.
    virtual int AddThemeBox(XHypertextSC* page);
    // A two-picture button "<name>Hi" / "<name>Lo" with 163 x 23 hit areas; nothing calls it.
    void AddHiLoButton(const char* name, const XPoint* offset, int id, const XPoint* position);
    static void AddHiLoButtonTo(XScene* scene, const char* name, const XPoint* offset, int id, const XPoint* position);

    void OnHover(XDispatchState* state, DWORD oldState, DWORD newState);
    void OnCommand(XDispatchState* state, XPoint point);

    // The feedback of a clickable thing of a scene for a new button state: the hover sound,
    // the program's own pointer and the hint (null: none) in the frame, or the arrow.
    static void ShowFeedback(XScene* scene, DWORD newState, const char* hint);
    // A multi-state button of the scene on parent whose hover look is made of the sprites
    // (their references are taken over); nothing shows while the pointer is away.
    static void AddHighlight(XScene* scene, XSprite* parent, XSprite* const* looks, int count, int id,
                             const XPoint& position);
    // The frame's hint (kind -1 hides it) and its software submenu.
    static void ShowFrameHint(XScene* scene, int kind, const char* text, const XPoint& point);
    static void ShowFrameSubmenu(XScene* scene, bool show);

    XSprite* GetPanel() const { return m_panels[0]; }
    XScrollSprite* GetScrollBar() const { return m_scrollBars[0]; }
    XSprite* GetBarContainer() const { return m_barContainers[0]; }

protected:
    // The page's height; 0 for a missing page.
    static int HeightOf(XHypertextSC* page);
    // A hover frame over a title bar: visual state 2 of a multi-state button.
    void AddHoverButton(XSprite* parent, const XSize& size, int id, const XPoint& position);
    void AddSolid(XSprite* parent, const XSize& size, DWORD color, const XPoint& position);
    // Moves the page into parent at the position and gives up the scene's reference.
    static void PlacePage(XSprite* parent, XHypertextSC* page, const XPoint& position);
    void AddOffer(int bottom);

    XHypertextSC* m_pages[PAGE_COUNT];
    XSprite* m_panels[2];
    XScrollSprite* m_scrollBars[2];
    XSprite* m_barContainers[2];
};

#endif
