// Shows a source image scaled to the zoom size, nearest pixel, with integer error
// accumulators: destination column j shows source column floor(j * sw / dw), and likewise
// for rows. Sources are 24-bit, or 8-bit shown through their palette (a grey ramp without one).
#ifndef XZOOMRENDERER_H
#define XZOOMRENDERER_H

#include "xrenderer.h"

class XZoomRenderer : public XRenderer
{
public:
    XZoomRenderer();
    virtual ~XZoomRenderer();

    int Render(XImage* destination, const XPoint& position, const XRect& area) override;
    unsigned int GetCaps() const override;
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
        template <class T>
        void Next(T& at, int step)
        {
            for (m_error -= m_sourceSize; m_error <= 0; m_error += m_shownSize)
                at += step;
        }

        int m_error;
        int m_sourceSize;
        int m_shownSize;
    };

    // False when there is nothing to draw. A request that leaves the zoom size or the
    // destination, a destination that is not 24-bit or a source that is neither 24 nor 8-bit
    // are reported and not drawn. Sets the source's pixel step and, for 8 bits, its colours.
    bool CanRender(XImage* destination, const XPoint& position, const XRect& area);
    // Blue, green, red of the source pixel at s.
    const unsigned char* Colour(const unsigned char* s) const { return m_step == 3 ? s : m_colours + 3 * *s; }

    XImage* m_source;
    XSize m_zoomSize;
    int m_step;
    unsigned char m_colours[256 * 3];
};

#endif
