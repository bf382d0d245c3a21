// Something that draws any rectangle of its own area into a 24-bit image.
#ifndef XRENDERER_H
#define XRENDERER_H

#include "xexobject.h"
#include "ximage.h"
#include "xpixelformat.h"

class XRenderer : public XExObject
{
    XDECLARE_RUNTIME_CLASS(XRenderer)
public:
    XRenderer() {}

    // Draws area (in the renderer's own coordinates, already clipped to its size) with its
    // top-left pixel at position in destination (already clipped to the destination).
    virtual int Render(XImage* destination, const XPoint& position, const XRect& area);
    virtual XSize GetSize() const { return m_size; }
    virtual XPixelFormat GetPixelFormat() const { return m_pixelFormat; }
    // XCAPS_TRANSPARENT: what lies below must be drawn first.
    virtual unsigned int GetCaps() const;

protected:
    XPixelFormat m_pixelFormat;
    XSize m_size;
};

#endif
