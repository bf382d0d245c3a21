// kvfgen: renders a TrueType face into a .kvf bitmap font (Windows-1250 glyphs,
// 8-bit anti-aliased coverage sheet in TGA form, metrics and kerning pairs).
//
//   kvfgen <font.ttf> <pixel-size> <out.kvf>
//   kvfgen --all <outdir> [<ttfdir>]     the program's twelve Verdana_* fonts

#include "cp1250.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_DRIVER_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const int kGlyphCount = 256;

// One character of the font. x, width and height locate its pixels in the sheet, bearing and top
// place them relative to the pen and the baseline, and firstPair with pairCount select its slice
// of sFont::pairs.
struct sGlyph
{
    FT_UInt index = 0;  // 0: no glyph for this byte
    uint32_t x = 0, width = 0, height = 0;
    int32_t bearing = 0, top = 0, advance = 0;
    uint16_t firstPair = 0, pairCount = 0;
    std::vector<uint8_t> coverage;  // width x height, top row first
};

// A kerning entry holds only the following byte; the preceding one is known from the glyph whose
// slice contains the entry.
struct sPair
{
    uint8_t next;
    int32_t adjust;
};

struct sFont
{
    sGlyph glyphs[kGlyphCount];
    std::vector<sPair> pairs;
    int32_t baseline = 0, textHeight = 0, linePitch = 0;
    uint32_t sheetWidth = 0, sheetHeight = 0;
};

// Ends the process, so callers go on without handling an error return.
void Fail(const std::string& what)
{
    fprintf(stderr, "kvfgen: %s\n", what.c_str());
    exit(1);
}

// FreeType gives these lengths in 1/64 pixel. Adding 63 before the shift rounds up: 65 becomes 128
// >> 6 = 2.
int32_t PixCeil(FT_Pos v)
{
    return int32_t((v + 63) >> 6);
}
// The shift rounds towards minus infinity, so -65 becomes -2, not -1. MeasureLine relies on this
// for descents.
int32_t PixFloor(FT_Pos v)
{
    return int32_t(v >> 6);
}
// Rounds to the nearest pixel, halves upwards: 96, which is 1.5 pixels, gives 128 >> 6 = 2.
int32_t PixRound(FT_Pos v)
{
    return int32_t((v + 32) >> 6);
}

void RenderGlyph(FT_Face face, int byte, sGlyph& g)
{
    uint32_t code = Cp1250ToUnicode(byte);
    // A code of 0 marks a byte without a character and leaves the glyph empty. A byte that has a
    // character must have a glyph in the face, otherwise the run stops.
    g.index = code ? FT_Get_Char_Index(face, code) : 0;
    if (code && !g.index)
        Fail("the face has no glyph for byte " + std::to_string(byte));
    if (!g.index)
        return;
    if (FT_Load_Glyph(face, g.index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL))
        Fail("cannot render glyph " + std::to_string(byte));
    FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.rows && bm.pixel_mode != FT_PIXEL_MODE_GRAY)
        Fail("unexpected bitmap mode");
    g.width = bm.width;
    g.height = bm.rows;
    g.bearing = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.advance = PixRound(slot->advance.x);
    // Copies row by row because a FreeType row may be padded beyond its width. The pitch is
    // signed, so y is converted to int before the multiplication.
    for (uint32_t y = 0; y < bm.rows; ++y)
    {
        const uint8_t* row = bm.buffer + int(y) * bm.pitch;
        g.coverage.insert(g.coverage.end(), row, row + bm.width);
    }
    // A glyph without pixels, such as a space, is reduced to zero size but keeps its index and
    // advance, so it still moves the pen and can take part in kerning.
    if (!g.width || !g.height)
    {
        g.width = g.height = 0;
        g.top = g.bearing = 0;
        g.coverage.clear();
    }
}

// Line metrics: the face's ascent and descent, widened so every glyph fits.
void MeasureLine(FT_Face face, sFont& f)
{
    const FT_Size_Metrics& m = face->size->metrics;
    // The descender is negative below the baseline, so rounding it down and negating gives a
    // positive depth rounded up: -3.2 pixels becomes 4.
    int32_t ascent = PixCeil(m.ascender), descent = -PixFloor(m.descender);
    for (const sGlyph& g : f.glyphs)
    {
        if (!g.height)
            continue;
        ascent = std::max(ascent, g.top);
        // The part of the glyph below the baseline: a height of 12 with top 9 reaches 3 rows
        // below.
        descent = std::max(descent, int32_t(g.height) - g.top);
    }
    f.baseline = ascent;
    f.textHeight = ascent + descent;
    // Never less than the text height, so glyphs on neighbouring lines cannot overlap.
    f.linePitch = std::max(f.textHeight, PixRound(m.height));
}

// Non-zero kerning pairs, grouped by the preceding glyph in byte order.
void CollectKerning(FT_Face face, sFont& f)
{
    if (!FT_HAS_KERNING(face))
        return;
    for (sGlyph& prev : f.glyphs)
    {
        if (!prev.index)
            continue;
        // Pairs of one glyph are appended together, so the start index and a count are enough to
        // find them again.
        size_t first = f.pairs.size();
        for (int next = 0; next < kGlyphCount; ++next)
        {
            if (!f.glyphs[next].index)
                continue;
            FT_Vector k;
            if (FT_Get_Kerning(face, prev.index, f.glyphs[next].index, FT_KERNING_DEFAULT, &k))
                Fail("cannot read kerning");
            int32_t adjust = PixRound(k.x);
            // An adjustment that rounds to 0 is left out; a reader treats a missing pair as 0.
            if (adjust)
                f.pairs.push_back({uint8_t(next), adjust});
        }
        size_t count = f.pairs.size() - first;
        // Both firstPair and pairCount are stored in 16 bits, so the whole table is held to 65535
        // entries before either is narrowed.
        if (f.pairs.size() > 0xFFFF)
            Fail("too many kerning pairs");
        if (count)
        {
            prev.firstPair = uint16_t(first);
            prev.pairCount = uint16_t(count);
        }
    }
}

// Glyphs side by side in one strip, each in its own columns from row 0.
void PlaceGlyphs(sFont& f)
{
    for (sGlyph& g : f.glyphs)
    {
        if (!g.width)
            continue;
        // x is the sum of the widths before it. Widths 5, 0 and 7 give x = 0 for the first and 5
        // for the third, with a sheet 12 wide; the blank glyph takes no columns.
        g.x = f.sheetWidth;
        f.sheetWidth += g.width;
        f.sheetHeight = std::max(f.sheetHeight, g.height);
    }
    // The TGA header stores both dimensions in 16 bits.
    if (f.sheetWidth > 0xFFFF || f.sheetHeight > 0xFFFF)
        Fail("glyph sheet too large");
    // A font with no visible glyph still gets a sheet of one pixel, not an image of size zero.
    f.sheetWidth = std::max(f.sheetWidth, 1u);
    f.sheetHeight = std::max(f.sheetHeight, 1u);
}

void Render(const char* ttf, int pixelSize, sFont& f)
{
    FT_Library lib;
    FT_Face face;
    if (FT_Init_FreeType(&lib))
        Fail("cannot start FreeType");
    // Fixed hinting engine so that the environment cannot change the output.
    FT_UInt interpreter = TT_INTERPRETER_VERSION_40;
    FT_Property_Set(lib, "truetype", "interpreter-version", &interpreter);
    if (FT_New_Face(lib, ttf, 0, &face))
        Fail(std::string("cannot open ") + ttf);
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize)))
        Fail("cannot set size " + std::to_string(pixelSize));
    for (int c = 0; c < kGlyphCount; ++c)
        RenderGlyph(face, c, f.glyphs[c]);
    // These steps need every glyph loaded: the line metrics look at all heights, and the kerning
    // looks up each pair through the stored indices.
    MeasureLine(face, f);
    CollectKerning(face, f);
    PlaceGlyphs(f);
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
}

// Keeps only the low byte. Put16 and Put32 build on it and write the lowest byte first, so 0x1234
// is stored as 34 12 whatever the machine's own byte order.
void Put8(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v));
}
void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    Put8(out, v);
    Put8(out, v >> 8);
}
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v);
    Put16(out, v >> 16);
}

// Uncompressed 8-bit grey TGA (type 3), rows stored top to bottom (descriptor bit 5).
void PutSheet(std::vector<uint8_t>& out, const sFont& f)
{
    // Everything up to the image origin: no identification field, no colour map, type 3. Width,
    // height, depth and descriptor follow to complete the 18 bytes.
    const uint8_t header[12] = {0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    out.insert(out.end(), header, header + sizeof header);
    Put16(out, f.sheetWidth);
    Put16(out, f.sheetHeight);
    Put8(out, 8);
    Put8(out, 0x20);
    // Filled with zero so that the area below glyphs shorter than the sheet has no coverage.
    std::vector<uint8_t> sheet(size_t(f.sheetWidth) * f.sheetHeight, 0);
    for (const sGlyph& g : f.glyphs)
        for (uint32_t y = 0; y < g.height; ++y)
            std::copy_n(&g.coverage[y * g.width], g.width, &sheet[y * f.sheetWidth + g.x]);
    out.insert(out.end(), sheet.begin(), sheet.end());
}

// Writes counts, metrics, glyph records, pairs and sheet without any offsets, so a reader must
// take them in this order. The glyphs start at byte 32 with 28 bytes each, and the pairs at 32 +
// 256 * 28 = 7200 with 8 bytes each. A change here needs the same change in kvfview's Load.
std::vector<uint8_t> Encode(const sFont& f)
{
    std::vector<uint8_t> out;
    Put32(out, kGlyphCount);
    Put32(out, uint32_t(f.pairs.size()));
    // The values in use sit at positions 0, 2 and 4, where kvfview picks them up; the zeros
    // between them keep those places.
    const int32_t metrics[6] = {f.baseline, 0, f.textHeight, 0, f.linePitch, 0};
    for (int32_t m : metrics)
        Put32(out, uint32_t(m));
    for (const sGlyph& g : f.glyphs)
    {
        Put32(out, g.x);
        Put32(out, g.width);
        Put32(out, g.height);
        Put32(out, uint32_t(g.bearing));
        Put32(out, uint32_t(g.top));
        Put32(out, uint32_t(g.advance));
        Put16(out, g.firstPair);
        Put16(out, g.pairCount);
    }
    for (const sPair& p : f.pairs)
    {
        Put32(out, p.next);
        Put32(out, uint32_t(p.adjust));
    }
    PutSheet(out, f);
    return out;
}

void MakeFont(const std::string& ttf, int pixelSize, const std::string& outPath)
{
    sFont font;
    Render(ttf.c_str(), pixelSize, font);
    std::vector<uint8_t> data = Encode(font);
    FILE* out = fopen(outPath.c_str(), "wb");
    // fclose is part of the test because buffered data may reach the disk only then, and a full
    // disk would otherwise go unnoticed.
    if (!out || fwrite(data.data(), 1, data.size(), out) != data.size() || fclose(out))
        Fail("cannot write " + outPath);
    printf("%s: %zu kerning pairs, sheet %ux%u, baseline %d, height %d, pitch %d\n", outPath.c_str(), font.pairs.size(),
           font.sheetWidth, font.sheetHeight, font.baseline, font.textHeight, font.linePitch);
}

// The program's fonts: Windows point sizes at 96 DPI (10, 12, 14 pt -> 13, 16, 19 px em).
void MakeAll(const std::string& outDir, const std::string& ttfDir)
{
    static const struct
    {
        const char* style;
        const char* file;
    } kStyles[] = {
        {"R", "DejaVuSans.ttf"},
        {"I", "DejaVuSans-Oblique.ttf"},
        {"B", "DejaVuSans-Bold.ttf"},
        {"BI", "DejaVuSans-BoldOblique.ttf"},
    };
    static const struct
    {
        int points, pixels;
    } kSizes[] = {{10, 13}, {12, 16}, {14, 19}};
    // Three sizes times four styles give the twelve files; the name carries the point size while
    // the glyphs are rendered at the pixel size.
    for (const auto& size : kSizes)
        for (const auto& style : kStyles)
            MakeFont(ttfDir + "/" + style.file, size.pixels,
                     outDir + "/Verdana_" + style.style + "_" + std::to_string(size.points) + ".kvf");
}

}  // namespace

int main(int argc, char** argv)
{
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--all" && (argc == 3 || argc == 4))
    {
        MakeAll(argv[2], argc == 4 ? argv[3] : "/usr/share/fonts/truetype/dejavu");
        return 0;
    }
    // Excluding "--all" here sends that mode with a wrong number of arguments to the usage text,
    // not to a font file of that name.
    if (argc == 4 && mode != "--all")
    {
        // Text that is not a number yields 0, which the range check rejects.
        int size = atoi(argv[2]);
        if (size < 1 || size > 255)
            Fail("pixel size must be 1..255");
        MakeFont(argv[1], size, argv[3]);
        return 0;
    }
    fprintf(stderr, "usage: kvfgen <font.ttf> <pixel-size> <out.kvf>\n"
                    "       kvfgen --all <outdir> [<ttfdir>]\n");
    return 2;
}
