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
    // One direction's error accumulator: sourceSize source pixels shown at shownSize pixels.
    struct sStepper
    {
        // Starts at shown pixel first; index becomes the source pixel it shows.
        sStepper(int sourceSize, int shownSize, int first, int& index)
            : m_error(shownSize - sourceSize * first), m_sourceSize(sourceSize), m_shownSize(shownSize)
        {
            for (index = 0; m_error <= 0; m_error += shownSize)
                ++index;
        }
        // Moves on by one shown pixel: at moves by step for every source pixel passed.
        template <class T> void Next(T& at, int step)
        {
            for (m_error -= m_sourceSize; m_error <= 0; m_error += m_shownSize)
                at += step;
        }

        int m_error;
        int m_sourceSize;
        int m_shownSize;
    };

    // False when there is nothing to draw. A request that leaves the zoom size or the
    // destination, or images that are not 24-bit, are reported and not drawn.
    bool CanRender(XImage* destination, const XPoint& position, const XRect& area) const;

    XImage* m_source;
    XSize m_zoomSize;
};

#endif
