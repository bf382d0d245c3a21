// kvfview: reads a .kvf bitmap font back and draws UTF-8 lines with it into a PGM,
// black on white, with the font's pen model, kerning and coverage blending.
//
//   kvfview <font.kvf> <out.pgm> <line>...

#include "cp1250.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Members follow the order of the glyph record in the file, which Load reads one by one.
struct sGlyph
{
    uint32_t x, width, height;
    int32_t bearing, top, advance;
    uint16_t firstPair, pairCount;
};

struct sFont
{
    int32_t baseline = 0, textHeight = 0, linePitch = 0;
    std::vector<sGlyph> glyphs;
    std::vector<std::pair<uint8_t, int32_t>> pairs;
    uint32_t sheetWidth = 0, sheetHeight = 0;
    std::vector<uint8_t> sheet;  // top row first
};

void Fail(const std::string& what)
{
    fprintf(stderr, "kvfview: %s\n", what.c_str());
    exit(1);
}

// Reads the whole file from memory at a moving position, so the order of the Get calls is the file
// format.
struct sReader
{
    std::vector<uint8_t> data;
    size_t pos = 0;
    uint32_t Get(int bytes)
    {
        // Checked before every read, so a truncated file ends the program with a message.
        if (pos + bytes > data.size())
            Fail("file too short");
        uint32_t v = 0;
        // Lowest byte first: the bytes 34 12 give 0x34 | 0x12 << 8 = 0x1234.
        for (int i = 0; i < bytes; ++i)
            v |= uint32_t(data[pos++]) << (8 * i);
        return v;
    }
};

void ReadSheet(sReader& r, sFont& f)
{
    uint32_t idLength = r.Get(1), mapType = r.Get(1), type = r.Get(1);
    // Three bytes have been read, so this moves to byte 12, where the width begins.
    r.pos += 9;  // colour map fields and origin
    f.sheetWidth = r.Get(2);
    f.sheetHeight = r.Get(2);
    uint32_t depth = r.Get(1), descriptor = r.Get(1);
    if (mapType != 0 || type != 3 || depth != 8)
        Fail("sheet is not an uncompressed 8-bit grey TGA");
    // The optional identification field lies between the 18-byte header and the pixels.
    r.pos += idLength;
    f.sheet.resize(size_t(f.sheetWidth) * f.sheetHeight);
    for (uint32_t row = 0; row < f.sheetHeight; ++row)
    {
        // With bit 5 set the rows come top first. Otherwise they come bottom first and are turned
        // over: in a sheet 20 high, file row 0 goes to row 19.
        uint32_t y = (descriptor & 0x20) ? row : f.sheetHeight - 1 - row;
        for (uint32_t x = 0; x < f.sheetWidth; ++x)
            f.sheet[y * f.sheetWidth + x] = uint8_t(r.Get(1));
    }
}

sFont Load(const char* path)
{
    sReader r;
    FILE* in = fopen(path, "rb");
    if (!in)
        Fail(std::string("cannot open ") + path);
    for (int c; (c = fgetc(in)) != EOF;)
        r.data.push_back(uint8_t(c));
    fclose(in);
    sFont f;
    uint32_t glyphCount = r.Get(4), pairCount = r.Get(4);
    int32_t metrics[6];
    for (int32_t& m : metrics)
        m = int32_t(r.Get(4));
    f.baseline = metrics[0];
    f.textHeight = metrics[2];
    f.linePitch = metrics[4];
    // DrawLine indexes the glyphs with any byte value, so all 256 have to be there.
    if (glyphCount != 256)
        Fail("expected 256 glyphs");
    for (uint32_t i = 0; i < glyphCount; ++i)
    {
        sGlyph g;
        g.x = r.Get(4);
        g.width = r.Get(4);
        g.height = r.Get(4);
        g.bearing = int32_t(r.Get(4));
        g.top = int32_t(r.Get(4));
        g.advance = int32_t(r.Get(4));
        g.firstPair = uint16_t(r.Get(2));
        g.pairCount = uint16_t(r.Get(2));
        // Added in 32 bits so that the sum cannot wrap at 65536. Kerning walks this range without
        // checking it again.
        if (uint32_t(g.firstPair) + g.pairCount > pairCount)
            Fail("kerning range out of bounds");
        f.glyphs.push_back(g);
    }
    for (uint32_t i = 0; i < pairCount; ++i)
    {
        uint8_t next = uint8_t(r.Get(4));
        f.pairs.push_back({next, int32_t(r.Get(4))});
    }
    ReadSheet(r, f);
    for (const sGlyph& g : f.glyphs)
        if (g.x + g.width > f.sheetWidth || g.height > f.sheetHeight)
            Fail("glyph outside the sheet");
    return f;
}

// Searches only the slice that belongs to prev; a pair that is not listed has no adjustment.
int32_t Kerning(const sFont& f, uint8_t prev, uint8_t next)
{
    const sGlyph& g = f.glyphs[prev];
    for (int i = 0; i < g.pairCount; ++i)
        if (f.pairs[g.firstPair + i].first == next)
            return f.pairs[g.firstPair + i].second;
    return 0;
}

// UTF-8 to Windows-1250 bytes; characters outside the code page become '?'.
std::string ToCp1250(const std::string& utf8)
{
    std::string out;
    for (size_t i = 0; i < utf8.size();)
    {
        uint32_t c = uint8_t(utf8[i++]);
        // The lead byte tells how many bytes follow, and the mask below keeps its payload bits.
        // For C4 8D, more is 1 and the mask 0x1F leaves 4; then 4 << 6 | 0x0D = 0x10D, which is
        // byte 0xE8 in Windows-1250.
        int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        c &= more ? 0x3F >> more : 0x7F;
        // Stops at the end of the text when a sequence is cut short.
        while (more-- > 0 && i < utf8.size())
            c = (c << 6) | (uint8_t(utf8[i++]) & 0x3F);
        int byte = '?';
        // The search starts at 0x20, so control characters also turn into '?'.
        for (int b = 0x20; b < 0x100; ++b)
            if (Cp1250ToUnicode(b) == c)
                byte = b;
        out.push_back(char(byte));
    }
    return out;
}

struct sCanvas
{
    int width, height;
    std::vector<uint8_t> pixels;
    void Blend(int x, int y, uint8_t a)
    {
        // Pixels outside the canvas are dropped, since bearings and kerning can push a glyph past
        // an edge.
        if (x < 0 || y < 0 || x >= width || y >= height)
            return;
        uint8_t& d = pixels[size_t(y) * width + x];
        // Mixes black over the existing value by coverage: on white, 255 gives 0, 0 leaves 255,
        // and 128 gives 255 * 127 / 255 = 127. Where glyphs overlap, the second darkens the result
        // of the first.
        d = uint8_t((d * (255 - a) + 0 * a) / 255);
    }
};

// Pen model: starts at -bearing of the first glyph; kerning before every later glyph.
int DrawLine(const sFont& f, const std::string& text, sCanvas* canvas, int ox, int oy)
{
    // Without a canvas the same steps only measure, so the width found beforehand agrees with what
    // is drawn later. pen is the writing position and right the furthest column reached by ink.
    int pen = 0, right = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        uint8_t ch = uint8_t(text[i]);
        const sGlyph& g = f.glyphs[ch];
        // Cancels the bearing, so the first glyph's pixels begin exactly at ox.
        if (i == 0)
            pen = -g.bearing;
        else if (text[i - 1])
            pen += Kerning(f, uint8_t(text[i - 1]), ch);
        // A glyph's top counts upwards from the baseline: baseline 13 and top 10 put its first row
        // at 3.
        int left = pen + g.bearing, top = f.baseline - g.top;
        for (uint32_t y = 0; canvas && y < g.height; ++y)
            for (uint32_t x = 0; x < g.width; ++x)
                canvas->Blend(ox + left + int(x), oy + top + int(y), f.sheet[y * f.sheetWidth + g.x + x]);
        right = std::max(right, left + int(g.width));
        pen += g.advance;
    }
    // A slanted last glyph may reach beyond its advance, and a trailing space has advance but no
    // ink, so the larger of the two counts.
    return std::max(pen, right);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        Fail("usage: kvfview <font.kvf> <out.pgm> <line>...");
    sFont f = Load(argv[1]);
    std::vector<std::string> lines;
    for (int i = 3; i < argc; ++i)
        lines.push_back(ToCp1250(argv[i]));
    const int margin = 6;
    // The height is known from the number of lines, but the width must wait until every line has
    // been measured. Only then can the pixels be allocated, white throughout.
    sCanvas canvas{0, margin * 2 + f.linePitch * int(lines.size()), {}};
    for (const std::string& line : lines)
        canvas.width = std::max(canvas.width, DrawLine(f, line, nullptr, 0, 0));
    canvas.width += margin * 2;
    canvas.pixels.assign(size_t(canvas.width) * canvas.height, 255);
    for (size_t i = 0; i < lines.size(); ++i)
        DrawLine(f, lines[i], &canvas, margin, margin + f.linePitch * int(i));
    FILE* out = fopen(argv[2], "wb");
    if (!out)
        Fail(std::string("cannot write ") + argv[2]);
    fprintf(out, "P5\n%d %d\n255\n", canvas.width, canvas.height);
    fwrite(canvas.pixels.data(), 1, canvas.pixels.size(), out);
    fclose(out);
    return 0;
}
