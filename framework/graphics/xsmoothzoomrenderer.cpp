#include "xsmoothzoomrenderer.h"

#include <string.h>

namespace {

const int kMaxFactor = XSmoothZoomRenderer::MAX_QUALITY + 1;
const int kInitialRowPixels = 2048;

// Per factor N: entry v is v / (N * N), the average of N * N samples summing to v.
unsigned char s_averages[kMaxFactor][kMaxFactor * kMaxFactor * 256];
bool s_built[kMaxFactor];

const unsigned char* AverageTable(int factor)
{
    unsigned char* table = s_averages[factor - 1];
    if (!s_built[factor - 1])
    {
        const int samples = factor * factor;
        for (int v = 0; v < samples * 256; ++v)
            table[v] = (unsigned char)(v / samples);
        s_built[factor - 1] = true;
    }
    return table;
}

}  // namespace

XSmoothZoomRenderer::XSmoothZoomRenderer() : m_factor(1), m_row(0), m_rowPixels(0), m_average(AverageTable(1))
{
    ReserveRow(kInitialRowPixels);
}

XSmoothZoomRenderer::~XSmoothZoomRenderer()
{
    if (m_row)
        XDebugFree(m_row);
}

void XSmoothZoomRenderer::SetQuality(int quality)
{
    XASSERT(quality >= 0 && quality <= MAX_QUALITY);
    if (quality < 0)
        quality = 0;
    if (quality > MAX_QUALITY)
        quality = MAX_QUALITY;
    m_factor = quality + 1;
    m_average = AverageTable(m_factor);
}

int XSmoothZoomRenderer::Render(XImage* destination, const XPoint& position, const XRect& area)
{
    if (!CanRender(destination, position, area) || !ReserveRow(area.Width()))
        return 0;
    const int n = m_factor;
    const XSize source = m_source->GetSize();
    int sx, sy;
    const sStepper columns(source.cx, m_zoomSize.cx * n, area.left * n, sx);
    sStepper rows(source.cy, m_zoomSize.cy * n, area.top * n, sy);
    const int width = area.Width();
    for (int i = 0; i < area.Height(); ++i)
    {
        memset(m_row, 0, width * 3 * sizeof(unsigned int));
        for (int k = 0; k < n; ++k, rows.Next(sy, 1))
            AddSamples(m_source->GetPixelPtr(sx, sy), columns, width);
        WriteAverages(destination->GetPixelPtr(position.x, position.y + i), width);
    }
    return 0;
}

bool XSmoothZoomRenderer::ReserveRow(int width)
{
    if (width <= m_rowPixels)
        return true;
    if (m_row)
        XDebugFree(m_row);
    m_row = static_cast<unsigned int*>(XDebugAlloc(width * 3 * sizeof(unsigned int), 0, XFILE, __LINE__));
    m_rowPixels = m_row ? width : 0;
    return m_row != 0;
}

void XSmoothZoomRenderer::AddSamples(const unsigned char* s, sStepper step, int width) const
{
    const int n = m_factor;
    unsigned int* sum = m_row;
    int countdown = n;
    for (int samples = width * n; samples > 0; --samples, step.Next(s, m_step))
    {
        const unsigned char* c = Colour(s);
        sum[0] += c[0];
        sum[1] += c[1];
        sum[2] += c[2];
        if (--countdown == 0)
            sum += 3, countdown = n;
    }
}

void XSmoothZoomRenderer::WriteAverages(unsigned char* d, int width) const
{
    const unsigned int* sum = m_row;
    for (int count = width * 3; count > 0; --count)
        *d++ = m_average[*sum++];
}
