// Scene 6, the software overview: a box for each software category, stacked from the top,
// each leading to its list (scene 8). Reads the pages "Data\Software\Soft1a" to "Soft1e" and
// the headings "SoftOverview\L1" to "L5".
#ifndef XSOFTWARESCENE_H
#define XSOFTWARESCENE_H

#include "xscene.h"

class XHypertextSC;

class XSoftwareScene : public XScene
{
    XDECLARE_DISPATCH_MAP(XSoftwareScene)
public:
    enum
    {
        CATEGORIES = 5,
        PAGE_WIDTH = 745,
        BOX_WIDTH = 770,
        BOX_X = 14,
        FIRST_Y = 30
    };

    explicit XSoftwareScene(XScenario* scenario);
    virtual ~XSoftwareScene();

    void ReleaseContent() override;

    virtual int Create(XSprite* layer);
    // One box at y (its button's id: id); returns the height it takes with the gap below.
    virtual int AddCategory(DWORD id, int y, const char* heading, DWORD frameColor, DWORD boxColor, XHypertextSC* page);

    void OnCommand(XDispatchState* state, XPoint point);
    void OnButtonState(XDispatchState* state, DWORD oldState, DWORD newState);

    // The section the box with the id opens (0 for no box).
    static DWORD SectionOf(DWORD id);
    static const char* HintOf(DWORD id);

private:
    XSoftwareScene(const XSoftwareScene&) = delete;
    XSoftwareScene& operator=(const XSoftwareScene&) = delete;
};

#endif
