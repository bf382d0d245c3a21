/*
 * Zooms by averaging N x N source samples for each destination pixel. Render measures the column
 * offsets once per area, collects N source row pointers per destination row, and WriteAverages
 * sums the samples and looks the mean up in a table. SetQuality picks N and the matching table
 * together, as a sum is only valid for the table of its own N.
 */
#include "xsmoothzoomrenderer.h"

namespace {

const int kMaxFactor = XSmoothZoomRenderer::MAX_QUALITY + 1;
const int kInitialRowPixels = 2048;

// Per factor N: entry v is v / (N * N), the average of N * N samples summing to v.
unsigned char s_averages[kMaxFactor][kMaxFactor * kMaxFactor * 256];
bool s_built[kMaxFactor];

const unsigned char* AverageTable(int factor)
{
    // Factor N uses the first N * N * 256 entries. The largest sum, N * N * 255, stays inside
    // them.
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

XSmoothZoomRenderer::XSmoothZoomRenderer() : m_factor(1), m_offsets(0), m_rowPixels(0), m_average(AverageTable(1))
{
    ReserveRow(kInitialRowPixels);
}

XSmoothZoomRenderer::~XSmoothZoomRenderer()
{
    if (m_offsets)
        XDebugFree(m_offsets);
}

void XSmoothZoomRenderer::SetQuality(int quality)
{
    XASSERT(quality >= 0 && quality <= MAX_QUALITY);
    if (quality < 0)
        quality = 0;
    if (quality > MAX_QUALITY)
        quality = MAX_QUALITY;
    // Both members must change together, or sums would be divided by the wrong count.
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
    // The zoomed size and the start are both multiplied by N. With N = 2, a zoomed width of 200
    // becomes 400 samples, and area.left 10 starts at sample 20.
    const sStepper columns(source.cx, m_zoomSize.cx * n, area.left * n, sx);
    sStepper rows(source.cy, m_zoomSize.cy * n, area.top * n, sy);
    const int width = area.Width();
    MeasureColumns(columns, width * n);
    const unsigned char* sourceRows[kMaxFactor];
    for (int i = 0; i < area.Height(); ++i)
    {
        // The stepper runs on from one destination row to the next. Each pointer already stands at
        // the area's first source column, so the measured offsets are relative to it.
        for (int k = 0; k < n; ++k, rows.Next(sy, 1))
            sourceRows[k] = m_source->GetPixelPtr(sx, sy);
        unsigned char* d = destination->GetPixelPtr(position.x, position.y + i);
        // Three-byte pixels hold their colours; otherwise the source byte is an index into
        // m_colours.
        if (m_step == 3)
            WriteAverages<false>(sourceRows, d, width);
        else
            WriteAverages<true>(sourceRows, d, width);
    }
    return 0;
}

bool XSmoothZoomRenderer::ReserveRow(int width)
{
    if (width <= m_rowPixels)
        return true;
    if (m_offsets)
        XDebugFree(m_offsets);
    // Sized for the largest factor, so changing the quality never needs a new buffer: 2048 pixels
    // take 10240 offsets. Old offsets are not kept, as each Render measures them again.
    m_offsets = static_cast<int*>(XDebugAlloc(width * kMaxFactor * sizeof(int), 0, XFILE, __LINE__));
    // After a failed allocation the width is zero, so the next call tries again.
    m_rowPixels = m_offsets ? width : 0;
    return m_offsets != 0;
}

// Every row of samples steps through the same columns, so that is done once per area.
void XSmoothZoomRenderer::MeasureColumns(sStepper step, int samples)
{
    int offset = 0;
    for (int i = 0; i < samples; ++i, step.Next(offset, m_step))
        m_offsets[i] = offset;
}

template <bool MAPPED>
void XSmoothZoomRenderer::WriteAverages(const unsigned char* const* rows, unsigned char* d, int width) const
{
    const int n = m_factor;
    for (const int* offset = m_offsets; width > 0; --width, offset += n, d += 3)
    {
        unsigned int blue = 0, green = 0, red = 0;
        for (int k = 0; k < n; ++k)
            for (int j = 0; j < n; ++j)
            {
                // MAPPED is a template constant, so this choice costs nothing per sample.
                const unsigned char* c = MAPPED ? m_colours + 3 * rows[k][offset[j]] : rows[k] + offset[j];
                blue += c[0];
                green += c[1];
                red += c[2];
            }
        // With N = 2, samples 10, 20, 30 and 41 sum to 101, and the table gives 25.
        d[0] = m_average[blue];
        d[1] = m_average[green];
        d[2] = m_average[red];
    }
}
