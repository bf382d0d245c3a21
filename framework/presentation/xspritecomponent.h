// Base class of the sprite components (buttons, animations, the hypertext component).
#ifndef XSPRITECOMPONENT_H
#define XSPRITECOMPONENT_H

#include "xsprite.h"

class XSpriteComponent : public XSprite
{
public:
    explicit XSpriteComponent(XPresentation* presentation);
    virtual ~XSpriteComponent();
};

#endif
