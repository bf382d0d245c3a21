// Shows a 24-bit source image scaled to the zoom size, nearest pixel, with integer error
// accumulators: destination column j shows source column floor(j * sw / dw), and likewise
// for rows.
#ifndef XZOOMRENDERER_H
#define XZOOMRENDERER_H

#include "xrenderer.h"

class XZoomRenderer : public XRenderer
{
public:
    XZoomRenderer();
    virtual ~XZoomRenderer();

    virtual int Render(XImage* destination, const XPoint& position, const XRect& area);
    virtual unsigned int GetCaps() const;
    // The size at which the whole source is shown; the renderer's own size is not changed.
    virtual void SetZoomSize(const XSize& size);
    virtual void SetSource(XImage* image);

protected:
    // False when there is nothing to draw. A request that leaves the zoom size or the
    // destination, or images that are not 24-bit, are reported and not drawn.
    bool CanRender(XImage* destination, const XPoint& position, const XRect& area) const;

    XImage* m_source;
    XSize m_zoomSize;
};

#endif
