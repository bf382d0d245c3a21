#include "xscrollsprite.h"

void XScrollSprite::ScrollBy(int)
{
}
