// Program detail (scene 7): the page of one commercial program, number n. Reads the title
// "Data\KomSoft\NN.hdr", the pages "KomSoft\NN_info", "_data" and "_text", the photos
// "KomSoftImg\NN_PhotoK" and the headings "KomSoft\Info" and "KomSoft\TechInfo". The title
// and two framed boxes of facts stand fixed; the description scrolls beside the photos.
// The special offer scene is the same page over other files.
#ifndef XSOFTINFOSCENE_H
#define XSOFTINFOSCENE_H

#include "xscene.h"
#include "xtitlefile.h"

class XSoftInfoScene : public XScene
{
    XDECLARE_DISPATCH_MAP(XSoftInfoScene)
public:
    // The formats of a page's files (%.2i the number, %i the photo).
    struct sFiles
    {
        const char* m_title;
        const char* m_info;
        const char* m_data;
        const char* m_text;
    };
    enum
    {
        TITLE_X = 45,
        TITLE_Y = 44,
        TITLE_WIDTH = 600,
        BOX_WIDTH = 353,
        BOX_BOTTOM = 478,
        BOX_STEP = 362
    };
    enum
    {
        PAGE_WIDTH = 350,
        TEXT_WIDTH = 700,
        SECOND_WIDTH = 750,
        PHOTO_X = 619,
        PHOTO_TOP = 85,
        PHOTO_GAP = 10
    };

    explicit XSoftInfoScene(XScenario* scenario);
    virtual ~XSoftInfoScene();

    void ReleaseContent() override;
    // 0; 5 when the title file is missing (the page is built without its title).
    virtual int Create(XSprite* layer, int number);
    virtual bool PhotoExists(int number, int photo);

    void OnWheel(XDispatchState* state, DWORD notches, XPoint point);

    const XTitleFile& GetTitle() const { return m_title; }
    XSprite* GetTextArea() const { return m_textArea; }
    const XRect& GetWheelRect() const { return m_wheelArea; }
    XScrollSprite* GetScrollBar() const { return m_scrollBar; }
    XSprite* GetBarContainer() const { return m_barContainer; }

protected:
    XSoftInfoScene(XScenario* scenario, const sFiles& files);

    // The page of number (%.2i) from a format; null when it is missing.
    XHypertextSC* CreateNumberedPage(const char* format, int number, int width, int yLimit, int secondWidth,
                                     const DWORD* colors);
    void AddBox(int index, int top, int height, XHypertextSC* page);
    // Places the photos; answers the widest and the y below the last.
    int AddPhotos(int number, int& bottom);
    void AddDescription(int number, int boxesTop);

    const sFiles& m_files;
    XTitleFile m_title;
    XSprite* m_textArea;
    XRect m_wheelArea;
    XScrollSprite* m_scrollBar;
    XSprite* m_barContainer;
    DWORD m_created;
};

#endif
