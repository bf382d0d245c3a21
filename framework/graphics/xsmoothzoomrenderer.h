// A zoom that averages N x N samples per destination pixel, taken with the zoom's stepping
// on a grid N times finer (quality q gives N = q + 1; N = 1 is the plain zoom).
#ifndef XSMOOTHZOOMRENDERER_H
#define XSMOOTHZOOMRENDERER_H

#include "xzoomrenderer.h"

class XSmoothZoomRenderer : public XZoomRenderer
{
public:
    enum
    {
        MAX_QUALITY = 4
    };

    XSmoothZoomRenderer();
    virtual ~XSmoothZoomRenderer();

    int Render(XImage* destination, const XPoint& position, const XRect& area) override;
    virtual void SetQuality(int quality);

private:
    // Makes the accumulator row hold width pixels; false when it cannot.
    bool ReserveRow(int width);
    // Adds one sub-row of width * N samples to the row, stepping from source pixel s.
    void AddSamples(const unsigned char* s, sStepper step, int width) const;
    void WriteAverages(unsigned char* d, int width) const;

    int m_factor;
    // Three sums (blue, green, red) per destination pixel.
    unsigned int* m_row;
    int m_rowPixels;
    const unsigned char* m_average;
};

#endif
