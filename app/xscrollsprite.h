// The vertical scroll bar of the scenes. Only the wheel's entry stands so far: the bar
// itself (buttons, thumb, track, auto-repeat, drag) comes with the page machinery.
#ifndef XSCROLLSPRITE_H
#define XSCROLLSPRITE_H

#include "xsprite.h"

class XScrollSprite : public XSprite
{
public:
    explicit XScrollSprite(XPresentation* presentation) : XSprite(presentation) {}

    // Positive lines scroll towards the top.
    virtual void ScrollBy(int lines);
};

#endif
