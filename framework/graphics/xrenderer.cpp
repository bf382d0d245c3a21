/*
 * Base drawing calls that assert when reached, since a concrete renderer must override them, then
 * return 0.
 */
#include "xrenderer.h"

XIMPLEMENT_RUNTIME_CLASS(XRenderer, &XExObject::classXExObject)

int XRenderer::Render(XImage*, const XPoint&, const XRect&)
{
    bool overridden = false;
    XASSERT(overridden);
    return 0;
}

unsigned int XRenderer::GetCaps() const
{
    bool overridden = false;
    XASSERT(overridden);
    return 0;
}
