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
    // Makes the column offsets hold width pixels; false when they cannot.
    bool ReserveRow(int width);
    // The byte offset of each of the samples of a row from its first source pixel.
    void MeasureColumns(sStepper step, int samples);
    // Writes width averages of the N x N samples taken at the measured offsets in the N rows.
    template <bool MAPPED>
    void WriteAverages(const unsigned char* const* rows, unsigned char* d, int width) const;

    int m_factor;
    // N offsets per destination pixel.
    int* m_offsets;
    int m_rowPixels;
    const unsigned char* m_average;
};

#endif
