/*
 * Checks a bitmap font from two sides: small font files built in memory with known glyphs, and the
 * fonts generated for the program. KvLoadFontBytes turns bytes into a font; the tests then measure
 * or draw text and compare positions and pixels with values worked out from the file. A table of
 * damaged files shows that a bad one loads as an empty font and reports a data error without
 * raising an assert. The pen starts at minus the first glyph's left offset, and clip rectangles
 * are relative to the drawing origin.
 */
#include <gtest/gtest.h>
#include <ctype.h>
#include <functional>
#include "kvfonttest.h"
#include "kvtest.h"

namespace {

// "Příliš žluťoučký kůň úpěl ďábelské ódy" in Windows-1250.
const char kCzechSentence[] = "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2 \xFAp\xECl \xEF\xE1"
                              "belsk\xE9 \xF3"
                              "dy";
// "ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽáčďéěíňóřšťúůýž" in Windows-1250.
const char kCzechLetters[] = "\xC1\xC8\xCF\xC9\xCC\xCD\xD2\xD3\xD8\x8A\x8D\xDA\xD9\xDD\x8E\xE1\xE8\xEF\xE9\xEC\xED\xF2"
                             "\xF3\xF8\x9A\x9D\xFA\xF9\xFD\x9E";

// Takes over the reference of the font it is given and releases it at the end of the scope. It
// must not be copied, since each copy would release the same font.
struct FontRef
{
    XBitmapFont* font;
    explicit FontRef(XBitmapFont* f) : font(f) {}
    ~FontRef() { font->Release(); }
    XBitmapFont* operator->() const { return font; }
};

struct CanvasRef
{
    XDibImage* image;
    explicit CanvasRef(XDibImage* i) : image(i) {}
    ~CanvasRef() { image->Release(); }
    XDibImage* operator->() const { return image; }
};

std::vector<int> Measure(XBitmapFont* font, const std::string& text, unsigned int maximum, unsigned int* count)
{
    // MeasureText fills count + 2 entries: the left edge of each fitting glyph's box, then the
    // pen, then the right end of the text. The rest keeps 12345, so an entry read by mistake
    // stands out.
    std::vector<int> positions(text.size() + 2, 12345);
    font->MeasureText(text.data(), (unsigned int)text.size(), positions.data(), count, maximum, 0);
    return positions;
}

TEST(XBitmapFont, OneGlyphMeasuresWithThePenModel)
{
    KvFontFile file;
    file.SetGlyph('x', 0, 5, 10, 2, 8, 7);
    FontRef font(KvLoadFontBytes(file.Bytes()));
    unsigned int count = 99;
    std::vector<int> p = Measure(font.font, "x", 100, &count);
    EXPECT_EQ(1u, count);
    // The left offset is 2, so the pen starts at -2 and the box at 0. The advance of 7 takes the
    // pen to 5, and the box of width 5 ends there too.
    EXPECT_EQ(0, p[0]);
    EXPECT_EQ(5, p[1]);
    EXPECT_EQ(5, p[2]);

    p = Measure(font.font, "x", 4, &count);
    EXPECT_EQ(0u, count);
    // The box needs 5 pixels and gets 4, so no glyph counts: entry 0 is the pen still at -2, entry
    // 1 the right end 0.
    EXPECT_EQ(-2, p[0]);
    EXPECT_EQ(0, p[1]);
}

TEST(XBitmapFont, KerningMovesTheGlyphAndEverythingAfterIt)
{
    FontRef font(KvLoadFontBytes(KvMonoFontFile().Bytes()));
    EXPECT_EQ(-1, font->GetKerning('A', 'V'));
    EXPECT_EQ(0, font->GetKerning('A', 'W'));
    EXPECT_EQ(0, font->GetKerning('B', 'V'));

    unsigned int count;
    // V and W need equal offsets and advances for this: AWB stands for the same text without a
    // kerned pair, and both V and B move left by 1.
    std::vector<int> kerned = Measure(font.font, "AVB", 1000, &count);
    std::vector<int> plain = Measure(font.font, "AWB", 1000, &count);
    EXPECT_EQ(plain[1] - 1, kerned[1]);
    EXPECT_EQ(plain[2] - 1, kerned[2]);
    // A byte 0 before a glyph counts as no glyph: its pairs do not apply.
    KvFontFile file = KvMonoFontFile();
    file.AddPair(0, 'V', -5);
    FontRef zeroKerned(KvLoadFontBytes(file.Bytes()));
    EXPECT_EQ(-5, zeroKerned->GetKerning(0, 'V'));
    // The length is passed because a plain literal would end at its first byte. Were the pair (0,
    // V) applied, entry 1 would be 1 - 5 = -4.
    std::vector<int> afterZero = Measure(zeroKerned.font, std::string("\0V", 2), 1000, &count);
    EXPECT_EQ(2u, count);
    EXPECT_EQ(1, afterZero[1]);
}

TEST(XBitmapFont, CoverageBlendsTheColourIntoTheDestination)
{
    KvFontFile file;
    file.sheetWidth = 3;
    file.sheetHeight = 1;
    file.sheet = {0, 128, 255};
    file.SetGlyph('x', 0, 3, 1, 0, 0, 3);
    FontRef font(KvLoadFontBytes(file.Bytes()));
    CanvasRef black(KvMakeImage(XSize(3, 9)));
    // The highest byte of the colour, AA, has no effect. Coverage 128 of 255 takes 0xFF to 0x80,
    // 0x80 to 0x40 and 0x40 to 0x20. Top 0 puts the glyph's only row on the baseline, which is row
    // 8.
    font->DrawText(black.image, "x", 1, 0xAAFF8040, 0, XPoint(0, 0), XRect(0, 0, 3, 9), 0);
    EXPECT_EQ(0x000000u, KvPixel(black.image, 0, 8));
    EXPECT_EQ(0x804020u, KvPixel(black.image, 1, 8));
    EXPECT_EQ(0xFF8040u, KvPixel(black.image, 2, 8));
    CanvasRef white(KvMakeImage(XSize(3, 9), 0xFFFFFF));
    font->DrawText(white.image, "x", 1, 0x000000, 0, XPoint(0, 0), XRect(0, 0, 3, 9), 0);
    EXPECT_EQ(0xFFFFFFu, KvPixel(white.image, 0, 8));
    EXPECT_EQ(0x7F7F7Fu, KvPixel(white.image, 1, 8));
    EXPECT_EQ(0x000000u, KvPixel(white.image, 2, 8));
}

TEST(XBitmapFont, ClipCutsIntoTheGlyphAtTheRightSheetColumn)
{
    KvFontFile file;
    file.sheetWidth = 12;
    file.sheetHeight = 1;
    file.sheet.assign(12, 0);
    for (int i = 0; i < 8; ++i)
        file.sheet[2 + i] = (unsigned char)(10 * (i + 1));
    file.SetGlyph('x', 2, 8, 1, 0, 0, 8);
    FontRef font(KvLoadFontBytes(file.Bytes()));
    CanvasRef canvas(KvMakeImage(XSize(20, 9)));
    // The clip is relative to the origin, so its left edge lies at 10 + 3 = 13. The glyph covers
    // 10 to 17 and loses its first three columns: x = 13 shows the fourth one, 40, which is 10 *
    // (13 - 9).
    font->DrawText(canvas.image, "x", 1, 0xFFFFFF, 0, XPoint(10, 0), XRect(3, 0, 20, 9), 0);
    for (int x = 0; x < 13; ++x)
        EXPECT_EQ(0u, KvPixel(canvas.image, x, 8)) << x;
    for (int x = 13; x < 18; ++x)
        EXPECT_EQ((unsigned int)(10 * (x - 9)) * 0x010101u, KvPixel(canvas.image, x, 8)) << x;
}

TEST(XBitmapFont, BoundsAlwaysHoldTheOrigin)
{
    KvFontFile file;
    file.SetGlyph('x', 0, 4, 2, 2, 3, 6);
    FontRef font(KvLoadFontBytes(file.Bytes()));
    XRect bounds(1, 1, 1, 1);
    font->GetTextBounds("xx", 2, 0, 0, &bounds);
    // The boxes cover 0 to 4 and 6 to 10. Their rows are 5 and 6 (baseline 8 less top 3, height
    // 2), but the bounds start at 0 because the origin belongs to them.
    EXPECT_EQ(XRect(0, 0, 10, 7), bounds);
}

// Damaged and short files: each loads as an empty font, reported as a data error.
struct Damage
{
    const char* name;
    std::function<std::string()> bytes;
};

std::string WithWord(std::string bytes, size_t offset, unsigned int value)
{
    memcpy(&bytes[offset], &value, 4);
    return bytes;
}

std::string Cut(const KvFontFile& file, size_t keep)
{
    return file.Bytes().substr(0, keep);
}

KvFontFile Changed(std::function<void(KvFontFile&)> change)
{
    KvFontFile file = KvMonoFontFile();
    change(file);
    return file;
}

// Where the sheet starts in a file with one pair: 32 bytes of header, 256 glyph records of 28
// bytes and one pair of 8, together 7208.
const size_t kTables = 32 + 28 * 256 + 8;

const Damage kDamages[] = {
    {"empty file", [] { return std::string(); }},
    {"cut in the header", [] { return Cut(KvMonoFontFile(), 20); }},
    {"cut in the glyphs", [] { return Cut(KvMonoFontFile(), 32 + 28 * 100); }},
    {"cut in the pairs", [] { return Cut(KvMonoFontFile(), kTables - 4); }},
    {"cut in the sheet header", [] { return Cut(KvMonoFontFile(), kTables + 10); }},
    {"cut in the sheet pixels", [] { return Cut(KvMonoFontFile(), kTables + 18 + 40); }},
    {"no glyphs", [] { return WithWord(KvMonoFontFile().Bytes(), 0, 0); }},
    {"257 glyphs", [] { return WithWord(KvMonoFontFile().Bytes(), 0, 257); }},
    {"glyph count -1", [] { return WithWord(KvMonoFontFile().Bytes(), 0, 0xFFFFFFFF); }},
    {"pair count beyond any index", [] { return WithWord(KvMonoFontFile().Bytes(), 4, 0x7FFFFFFF); }},
    {"more pairs than the file holds", [] { return WithWord(KvMonoFontFile().Bytes(), 4, 5000); }},
    {"pair range outside the pairs",
     [] {
         return Changed([](KvFontFile& f) {
                    f.glyphs['B'] = f.glyphs['A'];
                    // B takes A's pair count but starts at index 1, while the only pair has index
                    // 0.
                    f.glyphs['B'].firstPair = 1;
                })
             .Bytes();
     }},
    {"glyph right of the sheet", [] { return Changed([](KvFontFile& f) { f.glyphs['x'].x = 1; }).Bytes(); }},
    {"glyph wider than the sheet", [] { return Changed([](KvFontFile& f) { f.glyphs['x'].width = 9; }).Bytes(); }},
    {"glyph taller than the sheet", [] { return Changed([](KvFontFile& f) { f.glyphs['x'].height = 11; }).Bytes(); }},
    {"glyph far outside the sheet",
     [] {
         return Changed([](KvFontFile& f) {
                    // Added in 32 bits, 0xFFFFFFFC + 8 wraps to 4, which would look like a place
                    // inside the sheet. A check of the sum alone would let this glyph through.
                    f.glyphs['x'].x = 0xFFFFFFFC;
                    f.glyphs['x'].width = 8;
                })
             .Bytes();
     }},
    {"huge advance", [] { return Changed([](KvFontFile& f) { f.glyphs['x'].advance = 0x7FFFFFFF; }).Bytes(); }},
    {"huge kerning", [] { return Changed([](KvFontFile& f) { f.pairs[0].adjust = -0x40000000; }).Bytes(); }},
    {"negative baseline", [] { return Changed([](KvFontFile& f) { f.metrics[0] = -1; }).Bytes(); }},
    {"huge line pitch", [] { return Changed([](KvFontFile& f) { f.metrics[4] = 0x10000; }).Bytes(); }},
    {"colour sheet",
     [] {
         return Changed([](KvFontFile& f) {
                    f.sheetDepth = 24;
                    f.sheet.assign(240, 255);
                })
             .Bytes();
     }},
    {"sheet without image data", [] { return WithWord(KvMonoFontFile().Bytes(), kTables, 0); }},
    {"huge sheet",
     [] {
         return Changed([](KvFontFile& f) {
                    // 65535 is the largest size the 16-bit fields hold. The product 4294836225
                    // does not fit a signed 32-bit integer.
                    f.sheetWidth = 65535;
                    f.sheetHeight = 65535;
                })
             .Bytes();
     }},
};

void PrintTo(const Damage& d, std::ostream* out)
{
    *out << d.name;
}

class XBitmapFontDamage : public ::testing::TestWithParam<Damage>
{
};

TEST_P(XBitmapFontDamage, LoadsAsAnEmptyFontThatDrawsNothing)
{
    KvAssertRecorder recorder;
    FontRef font(KvLoadFontBytes(GetParam().bytes()));
    EXPECT_TRUE(font->IsEmpty());
    EXPECT_GE(recorder.DataCheckCount(), 1u);
    EXPECT_EQ(0, font->GetMetrics().linePitch);

    unsigned int count = 0;
    std::vector<int> p = Measure(font.font, "AVx", 1000, &count);
    // An empty font still counts each byte but gives it no width, so all 3 + 2 entries are 0.
    EXPECT_EQ(3u, count);
    EXPECT_EQ(std::vector<int>(5, 0), p);
    CanvasRef canvas(KvMakeImage(XSize(40, 20), 0xFFFFFF));
    font->DrawText(canvas.image, "AVx", 3, 0, 0, XPoint(2, 2), XRect(0, 0, 38, 18), 0);
    EXPECT_EQ(XRect(0, 0, 0, 0), KvInkBounds(canvas.image, 0xFFFFFF));
    EXPECT_EQ(0u, recorder.AssertCount());
    for (const KvCheckRecord& r : recorder.Asserts())
        ADD_FAILURE() << r.file << ":" << r.line;
}

INSTANTIATE_TEST_SUITE_P(Files, XBitmapFontDamage, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             // Test names may hold letters, digits and underscores only, so "257
                             // glyphs" becomes 257_glyphs. The names in the table have to stay
                             // different after this change.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!isalnum((unsigned char)c))
                                     c = '_';
                             return name;
                         });

TEST(XBitmapFont, IntactFileLoadsWithoutReports)
{
    KvAssertRecorder recorder;
    FontRef font(KvLoadFontBytes(KvMonoFontFile().Bytes()));
    EXPECT_FALSE(font->IsEmpty());
    EXPECT_EQ(0u, recorder.DataCheckCount());
    EXPECT_EQ(12, font->GetMetrics().linePitch);
}

TEST(XBitmapFont, MissingStreamGivesAnEmptyFont)
{
    KvAssertRecorder recorder;
    XBitmapFont* font = XNEW(XBitmapFont)();
    EXPECT_NE(0, font->Load(0));
    EXPECT_TRUE(font->IsEmpty());
    EXPECT_EQ(1u, recorder.DataCheckCount());
    font->Release();
}

// ---- The generated fonts

// What a test reads straight from a generated file: glyph records, pairs and the sheet.
struct FileView
{
    std::string bytes;
    unsigned int pairCount = 0;
    int sheetWidth = 0, sheetHeight = 0;
    // Points into bytes, so a FileView must not be copied and bytes must not change. Stays null
    // for a file that is too short.
    const unsigned char* sheet = 0;

    explicit FileView(const std::string& name) : bytes(KvReadFile(KvFontPath(name)))
    {
        if (bytes.size() < kTables)
            return;
        memcpy(&pairCount, &bytes[4], 4);
        // The pairs have no fixed number, so the sheet's place depends on pairCount. It is a TGA
        // image: 18 bytes of header, sizes in little-endian at 12 and 14, then an ID field whose
        // length is byte 0.
        size_t tga = 32 + 28 * 256 + 8 * (size_t)pairCount;
        const unsigned char* header = (const unsigned char*)&bytes[tga];
        sheetWidth = header[12] | header[13] << 8;
        sheetHeight = header[14] | header[15] << 8;
        sheet = header + 18 + header[0];
    }
    XBitmapFont::sGlyph Glyph(unsigned char c) const
    {
        XBitmapFont::sGlyph g;
        memcpy(&g, &bytes[32 + 28 * (size_t)c], sizeof g);
        return g;
    }
    XBitmapFont::sKerningPair Pair(unsigned int i) const
    {
        XBitmapFont::sKerningPair p;
        memcpy(&p, &bytes[32 + 28 * 256 + 8 * (size_t)i], sizeof p);
        return p;
    }
};

XBitmapFont* LoadGenerated(const std::string& name)
{
    return KvLoadFontBytes(KvReadFile(KvFontPath(name)));
}

class GeneratedFont : public ::testing::TestWithParam<std::string>
{
};

TEST_P(GeneratedFont, LoadsWithEveryCzechLetter)
{
    KvAssertRecorder recorder;
    FontRef font(LoadGenerated(GetParam()));
    ASSERT_FALSE(font->IsEmpty());
    EXPECT_EQ(0u, recorder.DataCheckCount());
    const XBitmapFont::sMetrics& m = font->GetMetrics();
    EXPECT_GT(m.baseline, 8);
    EXPECT_GT(m.textHeight, m.baseline);
    EXPECT_GE(m.linePitch, m.textHeight);
    for (const char* c = kCzechLetters; *c; ++c)
    {
        XRect bounds;
        font->GetTextBounds(c, 1, 0, 0, &bounds);
        EXPECT_GT(bounds.Width(), 2) << GetParam() << " byte " << (int)(unsigned char)*c;
        EXPECT_GT(bounds.Height(), 5) << GetParam() << " byte " << (int)(unsigned char)*c;
    }
}

// Each glyph lands in its box, with the coverage of its sheet columns.
TEST_P(GeneratedFont, GlyphsDrawTheirSheetCoverage)
{
    FileView file(GetParam());
    FontRef font(LoadGenerated(GetParam()));
    ASSERT_TRUE(file.sheet);
    // Ř, ž, A and g.
    for (const char* c = "\xD8\x9E"
                         "Ag";
         *c; ++c)
    {
        XBitmapFont::sGlyph g = file.Glyph((unsigned char)*c);
        CanvasRef canvas(KvMakeImage(XSize(40, 40), 0xFFFFFF));
        font->DrawText(canvas.image, c, 1, 0, 0, XPoint(5, 5), XRect(-5, -5, 40, 40), 0);
        // The glyph's top counts rows from the baseline upwards. The box starts at x = 5 whatever
        // the left offset, as the pen is set back by it.
        int top = 5 + font->GetMetrics().baseline - g.top;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
            {
                bool inBox = x >= 5 && x < 5 + (int)g.width && y >= top && y < top + (int)g.height;
                // The sheet has one byte per pixel and its top row first. Black on white leaves
                // 255 - coverage in each channel.
                unsigned int coverage = inBox ? file.sheet[(y - top) * file.sheetWidth + g.x + (x - 5)] : 0;
                ASSERT_EQ((255 - coverage) * 0x010101u, KvPixel(canvas.image, x, y))
                    << GetParam() << " byte " << (int)(unsigned char)*c << " at " << x << "," << y;
            }
    }
}

TEST_P(GeneratedFont, KerningPairsOfTheFileApply)
{
    FileView file(GetParam());
    FontRef font(LoadGenerated(GetParam()));
    ASSERT_GT(file.pairCount, 100u);
    // A pair between two letters, compared with a letter that has no pair with the same next.
    for (unsigned char previous = 'A'; previous <= 'Z'; ++previous)
    {
        XBitmapFont::sGlyph g = file.Glyph(previous);
        for (unsigned int i = 0; i < g.pairCount; ++i)
        {
            XBitmapFont::sKerningPair pair = file.Pair(g.firstPair + i);
            // The letter l is the unkerned partner, so a next letter for which it has a pair of
            // its own is no use.
            if (pair.next < 'a' || pair.next > 'z' || font->GetKerning('l', pair.next))
                continue;
            EXPECT_EQ(pair.adjust, font->GetKerning(previous, pair.next));
            std::string kerned = {(char)previous, (char)pair.next}, plain = {'l', (char)pair.next};
            unsigned int count;
            std::vector<int> k = Measure(font.font, kerned, 1000, &count);
            std::vector<int> kPen = Measure(font.font, kerned.substr(0, 1), 1000, &count);
            std::vector<int> p = Measure(font.font, plain, 1000, &count);
            std::vector<int> pPen = Measure(font.font, plain.substr(0, 1), 1000, &count);
            // Entry 1 is the pen after a single letter, but the second letter's box in a text of
            // two. Their difference is that letter's left offset plus the kerning: with offset 1
            // and a pair of -2, 1 for the plain text and -1 for the kerned one.
            EXPECT_EQ(p[1] - pPen[1] + pair.adjust, k[1] - kPen[1]) << GetParam() << " " << kerned;
            return;
        }
    }
    // The first usable pair ends the test above; getting here means nothing was compared, which
    // must not pass.
    ADD_FAILURE() << "no kerned letter pair in " << GetParam();
}

TEST_P(GeneratedFont, SentenceMeasuresWhereItDraws)
{
    FontRef font(LoadGenerated(GetParam()));
    std::string text = kCzechSentence;
    unsigned int count;
    std::vector<int> p = Measure(font.font, text, 100000, &count);
    ASSERT_EQ(text.size(), count);
    XRect bounds;
    font->GetTextBounds(text.data(), (unsigned int)text.size(), 0, 0, &bounds);
    EXPECT_EQ(bounds.right, p[count + 1]);
    EXPECT_GT(p[count], 200);

    CanvasRef canvas(KvMakeImage(XSize(bounds.right + 20, font->GetMetrics().linePitch + 20), 0xFFFFFF));
    // The clip reaches back to the canvas corner, so ink to the left of the bounds or above them
    // would be seen.
    font->DrawText(canvas.image, text.data(), (unsigned int)text.size(), 0, 0, XPoint(10, 10),
                   XRect(-10, -10, bounds.right + 20, 60), 0);
    XRect ink = KvInkBounds(canvas.image, 0xFFFFFF);
    EXPECT_LE(10 + bounds.left, ink.left);
    EXPECT_LE(10 + bounds.top, ink.top);
    EXPECT_GE(10 + bounds.right, ink.right);
    EXPECT_GE(10 + bounds.bottom, ink.bottom);
    EXPECT_GT(ink.Width(), bounds.Width() - 4);

    // A narrower maximum keeps exactly the glyphs whose boxes fit.
    std::vector<int> cut = Measure(font.font, text, (unsigned int)p[10], &count);
    // p[10] is where the eleventh box starts, so at most ten glyphs fit. A box can reach past the
    // start of the next one, hence the lower limit of 8.
    EXPECT_LE(count, 10u);
    EXPECT_GE(count, 8u);
    EXPECT_LE(cut[count + 1], p[10]);
}

INSTANTIATE_TEST_SUITE_P(Program, GeneratedFont, ::testing::ValuesIn(KvFontNames()));

// A picture for a person to look at: the sentence in every style and size.
TEST(XBitmapFont, CzechSentencePicture)
{
    std::vector<std::string> names = KvFontNames();
    const int width = 460, height = 12 * 26 + 10;
    unsigned int length = (unsigned int)strlen(kCzechSentence);
    CanvasRef canvas(KvMakeImage(XSize(width, height), 0xFFFFFF));
    int y = 5;
    for (size_t i = 0; i < names.size(); ++i)
    {
        FontRef font(LoadGenerated(names[i]));
        XRect bounds;
        font->GetTextBounds(kCzechSentence, length, 0, 0, &bounds);
        // The text starts at 8, so this leaves at least 8 pixels free on the right too.
        EXPECT_LT(bounds.right, width - 16) << names[i];
        font->DrawText(canvas.image, kCzechSentence, length, 0x202080, 0, XPoint(8, y), XRect(-8, -y, width, height),
                       0);
        y += 26;
    }
    EXPECT_TRUE(KvSaveBmp(canvas.image, KvTestOutputDir() + "\\xbitmapfont_czech.bmp"));
}

}  // namespace
