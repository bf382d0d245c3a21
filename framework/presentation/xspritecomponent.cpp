/*
 * Hands the presentation to the sprite base and adds nothing to it.
 */
#include "xspritecomponent.h"

XSpriteComponent::XSpriteComponent(XPresentation* presentation) : XSprite(presentation)
{
}

XSpriteComponent::~XSpriteComponent()
{
}
