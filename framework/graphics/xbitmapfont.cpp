/*
 * Draws and measures text with a font whose glyphs lie in one row of an 8-bit sheet of coverage
 * values. Load reads the header, the glyph records, the kerning pairs and a TGA sheet from one
 * stream, in that order, and keeps them only if every step and check succeeds. Measuring, bounds
 * and drawing share WalkPen, which hands each glyph to a small visitor, so all three place glyphs
 * alike. Kerning lookups use the table ranges without testing them, because loading has checked
 * them.
 */
#include "xbitmapfont.h"

#include <string.h>
#include "xdibimage.h"
#include "xstream.h"
#include "xtgaimport.h"

namespace {

// The glyph count and the pair count, followed by the metrics.
const unsigned int kHeaderWords = 8;
// Pair indexes are 16-bit, so no glyph can reach further than this.
const unsigned int kMaxPairs = 0xFFFFu + 0xFFFFu;
// Limits that keep every pen and box computation far from overflow.
const int kMaxMetric = 0x8000;
const unsigned int kMaxSheetPixels = 1u << 24;

const XBitmapFont::sGlyph kNoGlyph = {0, 0, 0, 0, 0, 0, 0, 0};
const XBitmapFont::sMetrics kNoMetrics = {0, 0, 0, 0, 0, 0};

bool ReadAll(XStream* stream, void* buffer, unsigned int count)
{
    unsigned char* at = static_cast<unsigned char*>(buffer);
    while (count)
    {
        unsigned int got = 0;
        stream->Read(at, count, &got);
        // A stream may deliver less than was asked, so the loop goes on until the count is met. No
        // bytes means the data ended early; more than asked would make the subtraction below wrap.
        if (got == 0 || got > count)
            return false;
        at += got;
        count -= got;
    }
    return true;
}

bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

bool IsSmall(int value)
{
    return InRange(value, -kMaxMetric, kMaxMetric);
}

unsigned char BlendByte(unsigned char target, unsigned char color, unsigned int coverage)
{
    // Coverage 0 keeps the target and 255 gives the colour. Target 100, colour 200 and coverage 51
    // give (100 * 204 + 200 * 51) / 255 = 120.
    return (unsigned char)((target * (255 - coverage) + color * coverage) / 255);
}

// MeasureText's visitor: stores the left edges of the glyphs that fit.
struct sFitter
{
    int* positions;
    unsigned int maximum;
    unsigned int count;
    int right;

    bool operator()(int pen, const XBitmapFont::sGlyph& glyph)
    {
        int left = pen + glyph.bearing;
        // Compared as unsigned, so a negative right edge counts as too wide and ends the walk.
        if ((unsigned int)(left + (int)glyph.width) > maximum)
            return false;
        positions[count++] = left;
        right = left + (int)glyph.width;
        return true;
    }
};

// GetTextBounds' visitor.
struct sBounder
{
    XRect bounds;
    int baseline;

    bool operator()(int pen, const XBitmapFont::sGlyph& glyph)
    {
        // A glyph's top is measured upwards from the baseline: baseline 20 and top 15 put the box
        // at y 5.
        bounds.Union(XRect(pen + glyph.bearing, baseline - glyph.top, (int)glyph.width, (int)glyph.height));
        return true;
    }
};

// DrawText's visitor: clips each glyph box and draws what is left.
struct sGlyphPainter
{
    XBitmapFont* font;
    XImage* destination;
    unsigned int color;
    int flag;
    XPoint origin;
    XRect clip;
    int baseline;

    bool operator()(int pen, const XBitmapFont::sGlyph& glyph)
    {
        XRect box(pen + glyph.bearing, baseline - glyph.top, (int)glyph.width, (int)glyph.height);
        POINT at = {origin.x + box.left, origin.y + box.top};
        POINT before = at;
        // The box and the clip are relative to the text origin, while the point is in the
        // destination. Clipping moves the point by what is cut off at the left and top, and the
        // sheet rectangle starts later by the same amount: a glyph at sheet x 40 that loses 3
        // columns is read from 43.
        if (box.ClipWithOffset(clip, at))
        {
            XRect sheetRect((int)glyph.x + at.x - before.x, at.y - before.y, box.Width(), box.Height());
            font->DrawGlyph(destination, color, flag, XPoint(at), sheetRect, 0);
        }
        return true;
    }
};

}  // namespace

XBitmapFont::XBitmapFont() : m_sheet(0), m_glyphs(0), m_pairs(0), m_metrics(kNoMetrics)
{
}

XBitmapFont::~XBitmapFont()
{
    Free();
}

// Returns the font to its constructed state, so it serves a repeated Load as well as the
// destructor.
void XBitmapFont::Free()
{
    if (m_glyphs)
        XDebugFreeAndNull((void**)&m_glyphs);
    if (m_pairs)
        XDebugFreeAndNull((void**)&m_pairs);
    if (m_sheet)
        m_sheet->Release();
    m_sheet = 0;
    m_metrics = kNoMetrics;
}

const XBitmapFont::sGlyph& XBitmapFont::Glyph(unsigned char c) const
{
    // Without a font each character gets the empty glyph, so measuring still works and the pen
    // stays at 0.
    return m_glyphs ? m_glyphs[c] : kNoGlyph;
}

int XBitmapFont::GetKerning(unsigned char previous, unsigned char next) const
{
    XASSERT(m_glyphs != 0);
    if (!m_glyphs || !m_pairs)
        return 0;
    // The pairs of the preceding character form one run in the table. The run is searched in
    // order, so the first of two entries for the same character counts.
    const sGlyph& glyph = m_glyphs[previous];
    const sKerningPair* pair = m_pairs + glyph.firstPair;
    for (unsigned int i = 0; i < glyph.pairCount; ++i)
        if (pair[i].next == next)
            return pair[i].adjust;
    return 0;
}

int XBitmapFont::PenKerning(unsigned char previous, unsigned char next) const
{
    // Without a font m_pairs is null too, so the walk does not reach GetKerning's assertion.
    return previous && m_pairs ? GetKerning(previous, next) : 0;
}

// The pen starts at minus the first bearing, which puts the left edge of the first glyph at 0.
// Kerning is added before a later glyph is visited, its advance afterwards: bearing 2, advance 10
// and kerning -1 put the first two visits at -2 and 7.
template <class VISIT>
void XBitmapFont::WalkPen(const char* text, unsigned int length, VISIT& visit, int& pen) const
{
    pen = 0;
    for (unsigned int i = 0; i < length; ++i)
    {
        unsigned char c = (unsigned char)text[i];
        const sGlyph& glyph = Glyph(c);
        if (i == 0)
            pen = -glyph.bearing;
        else
            pen += PenKerning((unsigned char)text[i - 1], c);
        // When the visitor refuses a glyph, the pen stays where that glyph would have been placed,
        // kerning included.
        if (!visit(pen, glyph))
            return;
        pen += glyph.advance;
    }
}

const XBitmapFont::sMetrics& XBitmapFont::GetMetrics() const
{
    return m_metrics;
}

int XBitmapFont::MeasureText(const char* text, unsigned int length, int* positions, unsigned int* count,
                             unsigned int maximumWidth, int)
{
    sFitter fitter = {positions, maximumWidth, 0, 0};
    int pen;
    WalkPen(text, length, fitter, pen);
    // Two entries follow the left edges, so the array needs room for length + 2. The first is the
    // pen after the last advance, or at the glyph that no longer fitted; the second is the right
    // edge of the last glyph that did, 0 if there was none.
    positions[fitter.count] = pen;
    positions[fitter.count + 1] = fitter.right;
    *count = fitter.count;
    return 0;
}

int XBitmapFont::GetTextBounds(const char* text, unsigned int length, int, int, XRect* bounds)
{
    sBounder bounder;
    bounder.bounds.SetEmpty();
    bounder.baseline = m_metrics.baseline;
    int pen;
    WalkPen(text, length, bounder, pen);
    *bounds = bounder.bounds;
    return 0;
}

int XBitmapFont::DrawText(XImage* destination, const char* text, unsigned int length, unsigned int color, int flag,
                          const XPoint& position, const XRect& clip, int)
{
    if (!m_sheet)
        return 0;
    sGlyphPainter painter = {this, destination, color, flag, position, clip, m_metrics.baseline};
    int pen;
    WalkPen(text, length, painter, pen);
    return 0;
}

int XBitmapFont::DrawGlyph(XImage* destination, unsigned int color, int, const XPoint& point, const XRect& sheetRect,
                           int)
{
    bool drawable = destination && m_sheet && destination->GetPixelFormat().GetBpp() == 24;
    XASSERT(drawable);
    if (!drawable || sheetRect.IsEmpty())
        return 0;
    // Blue is the lowest byte of the colour: 0xFF8000 gives red 255, green 128 and blue 0.
    const unsigned char blue = (unsigned char)color, green = (unsigned char)(color >> 8);
    const unsigned char red = (unsigned char)(color >> 16);
    for (int i = sheetRect.Height() - 1; i >= 0; --i)
    {
        const unsigned char* s = m_sheet->GetPixelPtr(sheetRect.left, sheetRect.top + i);
        unsigned char* d = destination->GetPixelPtr(point.x, point.y + i);
        // Both ends of the row are looked up in both images, so the inner loop needs no test of
        // its own; a row that fails is left out and the others are still drawn.
        bool rowInside = s && d && m_sheet->GetPixelPtr(sheetRect.right - 1, sheetRect.top + i) &&
                         destination->GetPixelPtr(point.x + sheetRect.Width() - 1, point.y + i);
        XASSERT(rowInside);
        if (!rowInside)
            continue;
        for (int k = 0; k < sheetRect.Width(); ++k, d += 3)
        {
            unsigned int a = s[k];
            if (!a)
                continue;
            d[0] = BlendByte(d[0], blue, a);
            d[1] = BlendByte(d[1], green, a);
            d[2] = BlendByte(d[2], red, a);
        }
    }
    return 0;
}

int XBitmapFont::Load(XStream* stream)
{
    Free();
    // The order is needed: the sheet follows the tables in the stream, and the last check needs
    // both the glyphs and the sheet.
    if (XDATA_CHECK(stream != 0) && LoadTables(stream) && LoadSheet(stream) && XDATA_CHECK(CheckGlyphsInSheet()))
        return 0;
    // A failed load leaves an empty font, not the previous one, which was freed at the start.
    Free();
    return LOAD_BAD_DATA;
}

bool XBitmapFont::LoadTables(XStream* stream)
{
    int header[kHeaderWords];
    if (!XDATA_CHECK(ReadAll(stream, header, sizeof header)))
        return false;
    unsigned int glyphCount = (unsigned int)header[0], pairCount = (unsigned int)header[1];
    memcpy(&m_metrics, header + 2, sizeof m_metrics);
    // The pair count is checked first because the glyph records are tested against it before the
    // pairs themselves are read.
    return XDATA_CHECK(glyphCount >= 1 && glyphCount <= GLYPH_SLOTS) && XDATA_CHECK(pairCount <= kMaxPairs) &&
           XDATA_CHECK(CheckMetrics()) && LoadGlyphs(stream, glyphCount, pairCount) && LoadPairs(stream, pairCount);
}

bool XBitmapFont::CheckMetrics() const
{
    return InRange(m_metrics.baseline, 0, kMaxMetric) && InRange(m_metrics.textHeight, 0, kMaxMetric) &&
           InRange(m_metrics.linePitch, 0, kMaxMetric);
}

// Bytes beyond the file's records get empty glyphs.
bool XBitmapFont::LoadGlyphs(XStream* stream, unsigned int glyphCount, unsigned int pairCount)
{
    unsigned int size = GLYPH_SLOTS * sizeof(sGlyph);
    m_glyphs = static_cast<sGlyph*>(XDebugAlloc(size, 0, XFILE, __LINE__));
    if (!m_glyphs)
        return false;
    memset(m_glyphs, 0, size);
    return XDATA_CHECK(ReadAll(stream, m_glyphs, glyphCount * sizeof(sGlyph))) && XDATA_CHECK(CheckGlyphs(pairCount));
}

bool XBitmapFont::CheckGlyphs(unsigned int pairCount) const
{
    for (unsigned int c = 0; c < GLYPH_SLOTS; ++c)
    {
        const sGlyph& g = m_glyphs[c];
        if (!IsSmall(g.bearing) || !IsSmall(g.top) || !IsSmall(g.advance))
            return false;
        // Both values are 16-bit, so the unsigned sum cannot wrap. First pair 3 with 2 pairs needs
        // a table of at least 5; an empty glyph passes with any table.
        if ((unsigned int)g.firstPair + g.pairCount > pairCount)
            return false;
    }
    return true;
}

bool XBitmapFont::LoadPairs(XStream* stream, unsigned int pairCount)
{
    // A font without pairs keeps m_pairs null, which the kerning methods take as no adjustment.
    if (!pairCount)
        return true;
    m_pairs = static_cast<sKerningPair*>(XDebugAlloc(pairCount * sizeof(sKerningPair), 0, XFILE, __LINE__));
    if (!m_pairs || !XDATA_CHECK(ReadAll(stream, m_pairs, pairCount * sizeof(sKerningPair))))
        return false;
    for (unsigned int i = 0; i < pairCount; ++i)
        if (!XDATA_CHECK(IsSmall(m_pairs[i].adjust)))
            return false;
    return true;
}

bool XBitmapFont::LoadSheet(XStream* stream)
{
    XTgaImport import;
    XTgaImport::sImageInfo info;
    if (!XDATA_CHECK(import.Open(stream, info) == 0))
        return false;
    const XSize& size = info.m_size;
    // TGA sizes are 16-bit, so the unsigned product cannot wrap before it is compared.
    bool fits = info.m_colorFormat.GetBpp() == 8 && info.m_alphaFormat.GetBpp() == 0 &&
                (unsigned int)size.cx * (unsigned int)size.cy <= kMaxSheetPixels;
    m_sheet = XNEW(XDibImage)();
    // The outcome is kept and not returned at once, so the import is closed either way. After a
    // failure Load's Free releases the sheet.
    bool read = XDATA_CHECK(fits) && m_sheet->Create(size, info.m_colorFormat) == 0 &&
                XDATA_CHECK(import.Read(m_sheet, 0) == 0);
    import.Close();
    return read;
}

bool XBitmapFont::CheckGlyphsInSheet() const
{
    XSize size = m_sheet->GetSize();
    for (unsigned int c = 0; c < GLYPH_SLOTS; ++c)
    {
        const sGlyph& g = m_glyphs[c];
        // The width is tested first so that the subtraction cannot wrap. A glyph 10 wide in a
        // sheet 100 wide may start at 90 at most.
        if (g.width > (unsigned int)size.cx || g.x > (unsigned int)size.cx - g.width)
            return false;
        // Glyphs start at the top row of the sheet, so the height alone decides.
        if (g.height > (unsigned int)size.cy)
            return false;
    }
    return true;
}
