// Commercial software (scene 5): a list of the pages "KomSoft\NN_small" (NN from 01 until
// the first missing page), each on a highlight that leads to the program's detail page.
#ifndef XCOMERCESOFTSCENE_H
#define XCOMERCESOFTSCENE_H

#include "xscene.h"

class XHypertextSC;

class XComerceSoftScene : public XScene
{
    XDECLARE_DISPATCH_MAP(XComerceSoftScene)
public:
    enum
    {
        FIRST_Y = 50,
        ITEM_X = 14,
        ITEM_WIDTH = 770,
        PAGE_WIDTH = 750,
        FRAME_WIDTH = 4
    };
    enum
    {
        FILL = 0x4ABEBEBE,
        FRAME = 0x515265C8
    };

    explicit XComerceSoftScene(XScenario* scenario);
    virtual ~XComerceSoftScene();

    void ReleaseContent() override;
    virtual int Create(XSprite* layer);
    // The item of number n at y; answers the height it takes.
    virtual int AddItem(int number, int y, XHypertextSC* page);

    void OnButtonState(XDispatchState* state, DWORD oldState, DWORD newState);
    void OnClick(XDispatchState* state, XPoint point);
};

#endif
