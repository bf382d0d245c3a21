// An anti-aliased bitmap font read from a .kvf file: metrics, a glyph table indexed by
// byte value, kerning pairs and an 8-bit coverage sheet (a TGA image).
// A font whose file is missing, short or damaged is empty: it measures every text as
// zero-width and draws nothing.
#ifndef XBITMAPFONT_H
#define XBITMAPFONT_H

#include "xexobject.h"
#include "xrect.h"

class XStream;
class XImage;
class XDibImage;

class XBitmapFont : public XExObject
{
public:
    enum
    {
        LOAD_BAD_DATA = 0x4000
    };
    enum
    {
        GLYPH_SLOTS = 256
    };

    // The six metric words of the file, in file order.
    struct sMetrics
    {
        int baseline;
        int reserved1;
        int textHeight;
        int reserved3;
        int linePitch;
        int reserved5;
    };

    // One glyph record as stored in the file (28 bytes).
    struct sGlyph
    {
        unsigned int x;
        unsigned int width;
        unsigned int height;
        int bearing;
        int top;
        int advance;
        unsigned short firstPair;
        unsigned short pairCount;
    };

    // One kerning pair as stored in the file (8 bytes).
    struct sKerningPair
    {
        unsigned char next;
        unsigned char unused[3];
        int adjust;
    };

    XBitmapFont();
    virtual ~XBitmapFont();

    // Unites the glyph boxes of the text with the origin.
    virtual int GetTextBounds(const char* text, unsigned int length, int, int, XRect* bounds);
    virtual const sMetrics& GetMetrics() const;
    // Left edges of the glyphs that fit into maximumWidth, then the pen and the right
    // edge of the last fitted glyph: positions needs room for length + 2 entries.
    virtual int MeasureText(const char* text, unsigned int length, int* positions, unsigned int* count,
                            unsigned int maximumWidth, int);
    // Draws the text with its origin at position, clipped to clip (relative to position).
    virtual int DrawText(XImage* destination, const char* text, unsigned int length, unsigned int color, int flag,
                         const XPoint& position, const XRect& clip, int);
    // Reads a .kvf font; on a short or damaged file the font stays empty.
    virtual int Load(XStream* stream);
    // Blends the sheet rectangle in colour into the 24-bit destination at point.
    virtual int DrawGlyph(XImage* destination, unsigned int color, int flag, const XPoint& point,
                          const XRect& sheetRect, int);

    int GetKerning(unsigned char previous, unsigned char next) const;
    bool IsEmpty() const { return m_glyphs == 0; }

private:
    XBitmapFont(const XBitmapFont&);
    XBitmapFont& operator=(const XBitmapFont&);

    // Walks a text with the pen model: visit(pen, glyph) for each glyph until it returns
    // false; pen ends where the walk stopped.
    template <class VISIT>
    void WalkPen(const char* text, unsigned int length, VISIT& visit, int& pen) const;
    const sGlyph& Glyph(unsigned char c) const;
    int PenKerning(unsigned char previous, unsigned char next) const;
    void Free();
    bool LoadTables(XStream* stream);
    bool LoadGlyphs(XStream* stream, unsigned int glyphCount, unsigned int pairCount);
    bool LoadPairs(XStream* stream, unsigned int pairCount);
    bool LoadSheet(XStream* stream);
    bool CheckMetrics() const;
    bool CheckGlyphs(unsigned int pairCount) const;
    bool CheckGlyphsInSheet() const;

    XDibImage* m_sheet;
    sGlyph* m_glyphs;
    sKerningPair* m_pairs;
    sMetrics m_metrics;
};

#endif
