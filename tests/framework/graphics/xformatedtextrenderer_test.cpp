/*
 * Checks a formatted text renderer through what it exposes and what it draws: the parsed runs, the
 * line layout, the clickable areas and the pixels. The helpers turn runs, pairs, lines and areas
 * into short strings, so the table-driven cases can compare a whole result with one literal.
 * Drawing tests render onto a white image and measure the box of changed pixels, using test fonts
 * whose glyph sizes make the expected coordinates easy to work out. Fonts, images and renderers
 * are reference counted, and the code that creates one releases it. A renderer takes its own
 * reference to a registered font, so a test may release the font straight after registering it.
 */
#include <gtest/gtest.h>
#include <stdio.h>
#include <string>
#include <vector>
#include "kvfonttest.h"
#include "kvtest.h"
#include "xformatedtextrenderer.h"

namespace {

// The tests read nested names of the class, such as its run types and info structs, through this
// alias.
typedef XFormatedTextRenderer Renderer;

// "Příliš žluťoučký kůň úpěl ďábelské ódy" in Windows-1250.
const char kCzechSentence[] = "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2 \xFAp\xECl \xEF\xE1"
                              "belsk\xE9 \xF3"
                              "dy";

// Overwrites two metrics entries of the test font and returns a new font that the caller must
// release. Giving each size its own height and pitch lets a test tell from the layout which font
// was picked.
XBitmapFont* MonoFont(int textHeight, int linePitch)
{
    KvFontFile file = KvMonoFontFile();
    file.metrics[2] = textHeight;
    file.metrics[4] = linePitch;
    return KvLoadFontBytes(file.Bytes());
}

// Size 12 first (the default), then 10 and 14: every glyph of each advances 10 pixels;
// the sizes differ in text height and line pitch.
void RegisterMonoFonts(Renderer& renderer)
{
    // Each row is size, text height, line pitch. The order fixes the index that a text run
    // reports: 0 for size 12, 1 for size 10, 2 for size 14.
    const int sizes[3][3] = {{12, 10, 12}, {10, 9, 11}, {14, 18, 20}};
    for (const auto& size : sizes)
    {
        // One font object serves all four styles of a size, so a style change never alters the
        // measurements.
        XBitmapFont* font = MonoFont(size[1], size[2]);
        for (unsigned int style = 0; style < 4; ++style)
            renderer.SetFont(font, size[0], 1, style);
        // Drops the creating reference; the renderer keeps the font alive through the references
        // it took.
        font->Release();
    }
}

// Owns a renderer with the three test sizes registered and the width set, and releases it at the
// end of the scope. The fonts and the width are in place before a test sets its text, because the
// layout depends on both.
struct MonoText
{
    Renderer* renderer;
    // The default of 500 leaves room for 50 glyphs, so the markup cases do not wrap.
    explicit MonoText(unsigned int width = 500) : renderer(XNEW(Renderer)())
    {
        RegisterMonoFonts(*renderer);
        renderer->SetWidth(width);
    }
    ~MonoText() { renderer->Release(); }
    Renderer* operator->() const { return renderer; }
};

// Makes line ends visible in expected strings and in failure output. It takes a length because
// lines and runs point into a longer text and do not end in a zero there.
std::string Escaped(const char* text, unsigned int length)
{
    std::string out;
    for (unsigned int i = 0; i < length; ++i)
        out += text[i] == '\n' ? std::string("\\n") : text[i] == '\r' ? std::string("\\r") : std::string(1, text[i]);
    return out;
}

// Writes the runs in order, separated by spaces. Style, color and font appear only when they are
// not zero, so a quoted text with no suffix also states that all three are zero.
std::string DescribeRuns(const Renderer& r)
{
    std::string out;
    for (unsigned int i = 0; i < r.GetRunCount(); ++i)
    {
        const Renderer::sFormatInfo& run = r.GetRun(i);
        // Large enough for the color suffix, which is at most two characters and eight hex digits.
        char buffer[64];
        if (!out.empty())
            out += " ";
        switch (run.m_type)
        {
        case Renderer::RUN_TEXT:
            out += "'" + Escaped(run.m_text, run.m_length) + "'";
            if (run.m_style)
                out += "/s" + std::to_string(run.m_style);
            if (run.m_color)
            {
                // No leading zeros are printed, so the color 00ff7f is expected as cFF7F.
                snprintf(buffer, sizeof buffer, "/c%X", run.m_color);
                out += buffer;
            }
            if (run.m_font)
                out += "/f" + std::to_string(run.m_font);
            break;
        // A skip is relative to the current place, whereas the position below counts from the
        // start of the line.
        case Renderer::RUN_SKIP:
            out += "skip" + std::to_string(run.m_value);
            break;
        case Renderer::RUN_POSITION:
            out += "pos" + std::to_string(run.m_value);
            break;
        case Renderer::RUN_LINE_SPACE:
            out += "space" + std::to_string(run.m_value);
            break;
        case Renderer::RUN_HOT_BEGIN:
            out += "<h";
            break;
        case Renderer::RUN_HOT_END:
            out += "h>";
            break;
        }
    }
    return out;
}

// Writes each pair as the indexes of its opening and closing run. With the runs open, close, text,
// open, text, close the result is "0-1 3-5".
std::string DescribePairs(const Renderer& r)
{
    std::string out;
    for (unsigned int i = 0; i < r.GetHotPairCount(); ++i)
        out += (i ? " " : "") + std::to_string(r.GetHotPair(i).m_start) + "-" + std::to_string(r.GetHotPair(i).m_end);
    return out;
}

// The visible part of every line, separated by "|".
std::string DescribeLines(const Renderer& r)
{
    // An empty line shows as nothing between two separators: "ab||cd" is three lines, and "|x"
    // starts with an empty one.
    std::string out;
    for (unsigned int i = 0; i < r.GetLineCount(); ++i)
        out += (i ? "|" : "") + Escaped(r.GetLine(i).m_text, r.GetLine(i).m_visibleLength);
    return out;
}

// ---- Markup

struct MarkupCase
{
    const char* markup;
    const char* text;
    // Expected output of DescribeRuns.
    const char* runs;
    // Expected output of DescribePairs; empty also when a link is opened but not closed, although
    // its closing run is still listed.
    const char* pairs;
    // How many complaints about the input data the parser is expected to raise; programming
    // asserts must stay at zero for every row.
    unsigned int dataChecks;
};

// Style tags toggle: b flips bit 2 and i flips bit 1, so both together give style 3. Numbers are
// limited to 65535, as 70000 shows. A size without a registered font, such as 13, leaves the font
// unchanged and counts as a data check. CR, LF and CR LF handling shows in the text column, where
// a lone CR becomes a line feed. After an unknown tag the next character is taken literally, even
// if it would open a tag or is a CR.
const MarkupCase kMarkupCases[] = {
    {"A<b>B<b>C", "ABC", "'A' 'B'/s2 'C'", "", 0},
    {"<i>a<b>b<i>c<b>d", "abcd", "'a'/s1 'b'/s3 'c'/s2 'd'", "", 0},
    {"<<>b>", "<b>", "'<b>'", "", 0},
    {"a<>>b", "a>b", "'a>b'", "", 0},
    {"x<e +10>y", "xy", "'x' skip10 'y'", "", 0},
    {"a<e l5>b<e 70>c", "abc", "'a' space5 'b' pos70 'c'", "", 0},
    {"a<e +4294967295>b<e 70000>", "ab", "'a' skip65535 'b' pos65535", "", 1},
    {"<c=255>a", "a", "'a'/cFF", "", 0},
    {"<c=#FF0000>a<c=#00ff7f>b", "ab", "'a'/cFF0000 'b'/cFF7F", "", 0},
    {"<s=14>a<s=10>b<s=12>c", "abc", "'a'/f2 'b'/f1 'c'", "", 0},
    {"<s=13>a", "a", "'a'", "", 1},
    {"a\r\nb", "a\\nb", "'a\\nb'", "", 0},
    {"a\rb\r\r\nc", "a\\nb\\n\\nc", "'a\\nb\\n\\nc'", "", 0},
    {"<b>\r\n<b>x", "\\nx", "'x'", "", 0},
    {"x<b>\r\n", "x\\n", "'x'", "", 0},
    {"<x>yz", "yz", "'yz'", "", 0},
    {"<x><b>", "<b>", "'<b>'", "", 0},
    {"<B>x", "x", "'x'", "", 0},
    {"<x>\r\n", "\\r\\n", "'\\r\\n'", "", 0},
    {"<x>", "", "", "", 0},
    {"<f>x", "f>x", "'f>x'", "", 0},
    {"<h>link<h>", "link", "<h 'link' h>", "0-2", 0},
    {"<h>open", "open", "<h 'open' h>", "", 0},
    {"<h><h>a<h>b<h>", "ab", "<h h> 'a' <h 'b' h>", "0-1 3-5", 0},
    // The markup ends inside a tag: the text ends there.
    {"ab<b", "ab", "'ab'", "", 1},
    {"ab<c=#12", "ab", "'ab'", "", 1},
    {"ab<e +", "ab", "'ab'", "", 1},
    {"ab<x", "ab", "'ab'", "", 1},
    {"ab<", "ab", "'ab'", "", 1},
    {"ab<<", "ab", "'ab'", "", 1},
    {"<h>ab<s=1", "ab", "<h 'ab' h>", "", 1},
};

// GoogleTest finds this overload through the namespace of the argument, so it has to stay beside
// the type. Failures then show the markup instead of raw bytes.
void PrintTo(const MarkupCase& c, std::ostream* out)
{
    *out << Escaped(c.markup, (unsigned int)strlen(c.markup));
}

// Empty on purpose: it only carries the parameter type for the cases below.
class Markup : public ::testing::TestWithParam<MarkupCase>
{
};

TEST_P(Markup, GivesTextAndRuns)
{
    const MarkupCase& c = GetParam();
    // Declared before the renderer and therefore destroyed after it, so it also covers the
    // renderer's release.
    KvAssertRecorder recorder;
    MonoText r;
    r->SetText(c.markup);
    EXPECT_EQ(c.text, Escaped(r->GetText(), (unsigned int)strlen(r->GetText())));
    EXPECT_EQ(c.runs, DescribeRuns(*r.renderer));
    EXPECT_EQ(c.pairs, DescribePairs(*r.renderer));
    EXPECT_EQ(c.dataChecks, recorder.DataCheckCount());
    EXPECT_EQ(0u, recorder.AssertCount());
}

INSTANTIATE_TEST_SUITE_P(Table, Markup, ::testing::ValuesIn(kMarkupCases));

TEST(XFormatedTextRenderer, SizeTagsChooseTheFontOfTheLine)
{
    MonoText r;
    r->SetText("a<s=14>b\r\n<s=10>c");
    ASSERT_EQ(2u, r->GetLineCount());
    // The first line mixes sizes 12 and 14 and takes its height of 18 from size 14. That font's
    // pitch of 20 then places the second line.
    EXPECT_EQ(18u, r->GetLine(0).m_textHeight);
    EXPECT_EQ(20, r->GetLine(1).m_y);
    EXPECT_EQ(9u, r->GetLine(1).m_textHeight);
}

TEST(XFormatedTextRenderer, SetFontReplacesAVariantAndKeepsReferences)
{
    // Starts from a bare renderer, because the reference counts are only readable when nothing
    // else is registered.
    Renderer* r = XNEW(Renderer)();
    XBitmapFont* first = MonoFont(10, 12);
    XBitmapFont* second = MonoFont(10, 12);
    // Style 6 lands in variant slot 2: registering style 2 afterwards pushes this font out, and
    // slot 0 stays empty.
    r->SetFont(first, 12, 1, 6);
    EXPECT_EQ(2, first->GetRefCount());
    r->SetFont(second, 12, 1, 2);
    EXPECT_EQ(1, first->GetRefCount());
    EXPECT_EQ(second, r->FindFont(1, 12)->m_variants[2]);
    EXPECT_EQ(0, r->FindFont(1, 12)->m_variants[0]);
    // A first argument that was never registered finds nothing, even though the size matches.
    EXPECT_EQ(0, r->FindFont(2, 12));
    r->Release();
    // Only the test's own reference is left once the renderer is gone.
    EXPECT_EQ(1, second->GetRefCount());
    first->Release();
    second->Release();
}

TEST(XFormatedTextRenderer, NullFontIsAProgrammingError)
{
    // The recorder lets the test count the assert; the call must also leave no font entry behind.
    KvAssertRecorder recorder;
    Renderer* r = XNEW(Renderer)();
    r->SetFont(0, 12, 1, 0);
    EXPECT_EQ(1u, recorder.AssertCount());
    EXPECT_EQ(0, r->FindFont(1, 12));
    r->Release();
}

// ---- Layout

struct LayoutCase
{
    unsigned int width;
    const char* markup;
    const char* lines;
};

// A run of n glyphs is 10n - 1 pixels wide, so width 100 holds ten glyphs (99 pixels). Lines break
// at spaces, which vanish at the break, or after a slash; a longer word is cut. A one- or
// two-letter word is not left at the end of a line: "abcdefg v" would fit with 89 pixels, yet "v"
// moves down to the next word. Skips and positions that do not fit move to a line of their own.
const LayoutCase kLayoutCases[] = {
    {100, "abcd efgh ijkl", "abcd efgh|ijkl"},
    {100, "abcd <b>efgh ijkl<b>", "abcd efgh|ijkl"},
    {100, "abcd do efgh", "abcd|do efgh"},
    {100, "abcdefg v xyz", "abcdefg|v xyz"},
    {100, "dir/sub/file/name", "dir/sub/|file/name"},
    // A "/" stays on its line, also the one that does not fit.
    {100, "abc/defghi/kl", "abc/defghi/|kl"},
    {100, "abcdefghijklmno", "abcdefghij|klmno"},
    {100, "ab\r\ncd", "ab|cd"},
    {100, "ab\r\n\r\ncd", "ab||cd"},
    // A line feed between two tags belongs to no run, and still ends its line.
    {100, "ab<b>\r\n<b>cd", "ab|cd"},
    {100, "<b>\r\n<b>x", "|x"},
    {100, "abcd    efgh    ijkl", "abcd|efgh|ijkl"},
    {500, "short", "short"},
    // No room for a glyph or a tag: the layout still moves on.
    {5, "abc", "a|b|c"},
    {0, "ab cd", "a|b|c|d"},
    {100, "<e +200>ab", "|ab"},
    {100, "ab<e +200>cd", "ab||cd"},
    {100, "<e 200>x", "|x"},
    {100, "<e +60><e +60>x", "|x"},
};

void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << c.width << " " << Escaped(c.markup, (unsigned int)strlen(c.markup));
}

class Layout : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P(Layout, BreaksLines)
{
    // The width must be known before the text is set, since the breaks depend on it.
    MonoText r(GetParam().width);
    r->SetText(GetParam().markup);
    EXPECT_EQ(GetParam().lines, DescribeLines(*r.renderer));
}

INSTANTIATE_TEST_SUITE_P(Table, Layout, ::testing::ValuesIn(kLayoutCases));

// Renders the whole text black on white.
XDibImage* Draw(Renderer* r, int width, int height)
{
    XDibImage* canvas = KvMakeImage(XSize(width, height), 0xFFFFFF);
    XSize size = r->GetSize();
    // Limits the area to both the text and the canvas, so a text larger than the canvas is cut at
    // the right and bottom.
    XRect area(0, 0, size.cx < width ? size.cx : width, size.cy < height ? size.cy : height);
    r->Render(canvas, XPoint(0, 0), area);
    return canvas;
}

// Returns the ink box within one part of the image, in coordinates of the whole image. It measures
// a copy of the part and shifts the result back by the part's corner; an empty box is returned
// unshifted.
XRect InkIn(XDibImage* image, const XRect& part, unsigned int background)
{
    XDibImage* copy = KvMakeImage(XSize(part.Width(), part.Height()));
    image->CopyTo(copy, XPoint(0, 0), part);
    XRect ink = KvInkBounds(copy, background);
    copy->Release();
    POINT offset = {part.left, part.top};
    return ink.IsEmpty() ? ink : ink.Offset(offset);
}

TEST(XFormatedTextRenderer, PositionTagPlacesTextFromTheLineStart)
{
    MonoText r;
    // The position overrides the skip before it, because it counts from the line start: "cd" lands
    // at 300. Two glyphs ink 18 pixels: one advance of 10 and the 8 inked pixels of the second.
    r->SetText("ab<e +20><e 300>cd");
    XDibImage* canvas = Draw(r.renderer, 500, 12);
    EXPECT_EQ(XRect(0, 0, 18, 10), InkIn(canvas, XRect(0, 0, 100, 12), 0xFFFFFF));
    EXPECT_EQ(XRect(300, 0, 18, 10), InkIn(canvas, XRect(100, 0, 400, 12), 0xFFFFFF));
    canvas->Release();
}

TEST(XFormatedTextRenderer, LineSpaceMovesItsLineAndTheFollowingOnes)
{
    MonoText r;
    r->SetText("a<e l5>b\r\nc");
    ASSERT_EQ(2u, r->GetLineCount());
    // The extra 5 pixels go above the line, so it starts at 5 and the next one at 5 + 12 = 17.
    EXPECT_EQ(5, r->GetLine(0).m_y);
    EXPECT_EQ(17, r->GetLine(1).m_y);
    XDibImage* canvas = Draw(r.renderer, 100, 40);
    // The ink is 17 wide and not 18, because the tag splits the text into two runs and the first
    // run is 9 wide, so "b" starts at 9.
    EXPECT_EQ(XRect(0, 5, 17, 10), InkIn(canvas, XRect(0, 0, 100, 16), 0xFFFFFF));
    EXPECT_EQ(XRect(0, 17, 8, 10), InkIn(canvas, XRect(0, 16, 100, 24), 0xFFFFFF));
    canvas->Release();
}

TEST(XFormatedTextRenderer, SpacingAndSecondWidth)
{
    MonoText r(100);
    r->SetLineSpacing(5);
    // Lines lying below y = 20 get the width 50. The lines start at 0, 15, 30 and 45, so the first
    // two use 100 and the last two hold one word each.
    r->SetSecondWidth(20, 50);
    r->SetText("aaaa bbbb cccc dddd eeee ffff");
    EXPECT_EQ("aaaa bbbb|cccc dddd|eeee|ffff", DescribeLines(*r.renderer));
    // The set spacing takes the place of the font's pitch: text height 10 plus 5 gives 15.
    EXPECT_EQ(15, r->GetLine(1).m_y);
    // The limit itself still belongs to the first width; the second begins one pixel further down.
    EXPECT_EQ(50, r->GetLineWidth(21));
    EXPECT_EQ(100, r->GetLineWidth(20));
    EXPECT_EQ(XSize(100, 45 + 10), r->GetSize());
}

TEST(XFormatedTextRenderer, SizeIsTheLayoutWidthAndTheTextHeight)
{
    MonoText r(500);
    EXPECT_EQ(0, r->CalcSize());
    r->SetText("ab");
    EXPECT_EQ(XSize(500, 10), r->GetSize());
    r->SetText("ab\r\ncd");
    // The last line counts with its text height and not its pitch: 12 + 10 = 22.
    EXPECT_EQ(22, r->CalcSize());
    r->SetText("");
    EXPECT_EQ(0u, r->GetLineCount());
    // A text without lines leaves the size of the text before it in place.
    EXPECT_EQ(XSize(500, 22), r->GetSize());
    EXPECT_EQ(XCAPS_TRANSPARENT, r->GetCaps());
}

TEST(XFormatedTextRenderer, AlignmentMovesLines)
{
    // The four glyphs are 39 pixels wide, so right alignment starts at 100 - 39 = 61 and centering
    // at 61 / 2 = 30, rounded down. The unknown value 7 behaves like left.
    struct
    {
        unsigned int alignment;
        XRect ink;
    } cases[] = {
        {Renderer::ALIGN_LEFT, XRect(0, 0, 38, 10)},
        {Renderer::ALIGN_RIGHT, XRect(61, 0, 38, 10)},
        {Renderer::ALIGN_CENTER, XRect(30, 0, 38, 10)},
        {7, XRect(0, 0, 38, 10)},
    };
    for (const auto& c : cases)
    {
        // A fresh renderer for each case, with the alignment set before the text.
        MonoText r(100);
        r->SetAlignment(c.alignment);
        r->SetText("abcd");
        XDibImage* canvas = Draw(r.renderer, 100, 10);
        EXPECT_EQ(c.ink, KvInkBounds(canvas, 0xFFFFFF)) << c.alignment;
        canvas->Release();
    }
}

// ---- Hot areas

std::vector<std::string> HotAreas(Renderer* r)
{
    r->BuildHotAreas();
    const Renderer::sHotAreaInfo *first, *end;
    // The range is half open: the second pointer lies one past the last record.
    r->GetHotAreas(&first, &end);
    std::vector<std::string> out;
    for (; first != end; ++first)
        out.push_back(std::to_string(first->m_index) + ":" + std::to_string(first->m_left) + "," +
                      std::to_string(first->m_top) + "," + std::to_string(first->m_right) + "," +
                      std::to_string(first->m_bottom));
    return out;
}

// Writes a rectangle in the format of HotAreas, so a measured ink box can be compared with a
// record directly. It uses edges and not sizes.
std::string AreaOf(unsigned int index, const XRect& r)
{
    return std::to_string(index) + ":" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
           std::to_string(r.right) + "," + std::to_string(r.bottom);
}

// Red link text: each record is the box of the red ink on its line.
TEST(XFormatedTextRenderer, HotAreasLieWhereTheLinkWasDrawn)
{
    struct
    {
        unsigned int alignment;
    } cases[] = {{Renderer::ALIGN_LEFT}, {Renderer::ALIGN_RIGHT}, {Renderer::ALIGN_CENTER}};
    for (const auto& c : cases)
    {
        MonoText r(100);
        r->SetAlignment(c.alignment);
        // The first link wraps between its two words and the second lies on the second line, so
        // three records are expected.
        r->SetText("abcd <c=#ff0000><h>efgh ijkl<h><c=#000000> mn <h>op<h>");
        ASSERT_EQ("abcd efgh|ijkl mn op", DescribeLines(*r.renderer));
        XDibImage* canvas = Draw(r.renderer, 100, 24);
        // Collects the red pixels as white on black, because the black text on the same lines
        // would otherwise widen the measured box.
        XDibImage* red = KvMakeImage(XSize(100, 24));
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 100; ++x)
                if (KvPixel(canvas, x, y) == 0xFF0000)
                    memset(red->GetPixelPtr(x, y), 255, 3);
        std::vector<std::string> expected = {AreaOf(1, InkIn(red, XRect(0, 0, 100, 12), 0)),
                                             AreaOf(1, InkIn(red, XRect(0, 12, 100, 12), 0))};
        std::vector<std::string> areas = HotAreas(r.renderer);
        ASSERT_EQ(3u, areas.size());
        EXPECT_EQ(expected[0], areas[0]) << c.alignment;
        EXPECT_EQ(expected[1], areas[1]) << c.alignment;
        EXPECT_EQ(0u, areas[2].find("2:")) << areas[2];
        canvas->Release();
        red->Release();
    }
}

TEST(XFormatedTextRenderer, HotAreaCases)
{
    // "ab" is 19 pixels wide, so a skip of 20 behind it covers 19 to 39. Behind "ab " a link on
    // "cd" starts at 29 and ends with its ink at 47. A pair with nothing inside gives a record of
    // no width at x = 0, and a link that is never closed gives none.
    struct
    {
        const char* markup;
        std::vector<std::string> areas;
    } cases[] = {
        // A pair around a skip alone: as wide as the skip, as high as the line's text.
        {"ab<h><e +20><h>cd", {"1:19,0,39,10"}},
        {"ab<h><h>cd", {"1:0,0,0,10"}},
        // Areas that end a paragraph or the text give one record, on their own line.
        {"ab <h>cd<h>\r\nef", {"1:29,0,47,10"}},
        {"abc <h><e +20><h>\r\nx", {"1:39,0,59,10"}},
        {"aaa\r\nabc <h><e +20><h>", {"1:39,12,59,22"}},
        {"abcd efgh<h> ijkl<h>", {"1:0,12,38,22"}},
        {"<h>open", {}},
    };
    for (const auto& c : cases)
    {
        MonoText r(100);
        r->SetText(c.markup);
        EXPECT_EQ(c.areas, HotAreas(r.renderer)) << c.markup;
    }
}

// ---- Hostile input

TEST(XFormatedTextRenderer, ZeroAdvanceGlyphsFillLinesUpToThePositionBuffer)
{
    KvAssertRecorder recorder;
    // The glyphs have ink but do not advance, so the line width is never used up and only the
    // capacity of the position buffer can end a line.
    KvFontFile file;
    for (int c = 0x21; c < 0x100; ++c)
        file.SetGlyph((unsigned char)c, 0, 8, 10, 1, 8, 0);
    XBitmapFont* font = KvLoadFontBytes(file.Bytes());
    Renderer* r = XNEW(Renderer)();
    r->SetFont(font, 12, 1, 0);
    std::string text(10000, 'a');
    r->SetText(("<h>" + text + "<h>").c_str());
    ASSERT_EQ(3u, r->GetLineCount());
    unsigned int total = 0;
    for (unsigned int i = 0; i < r->GetLineCount(); ++i)
    {
        // Two entries of the buffer stay free on every line.
        EXPECT_LE(r->GetLine(i).m_visibleLength, (unsigned int)Renderer::POSITION_CAPACITY - 2);
        total += r->GetLine(i).m_visibleLength;
    }
    // The sum shows that no character is lost or repeated where a line is cut.
    EXPECT_EQ(10000u, total);
    EXPECT_GE(recorder.DataCheckCount(), 1u);
    EXPECT_EQ(3u, HotAreas(r).size());
    XDibImage* canvas = Draw(r, 20, 40);
    canvas->Release();
    EXPECT_EQ(0u, recorder.AssertCount());
    r->Release();
    font->Release();
}

TEST(XFormatedTextRenderer, TextWithoutUsableFontsLaysOutAndDrawsNothing)
{
    KvAssertRecorder recorder;
    // With no font registered the text is still split at its line end and the link still gets a
    // record, but nothing is inked.
    Renderer* bare = XNEW(Renderer)();
    bare->SetText("ab <b>cd<h>x<h>\r\ne");
    EXPECT_EQ(2u, bare->GetLineCount());
    EXPECT_EQ(1u, HotAreas(bare).size());
    XDibImage* canvas = KvMakeImage(XSize(50, 20), 0xFFFFFF);
    bare->Render(canvas, XPoint(0, 0), XRect(0, 0, 50, 20));
    EXPECT_TRUE(KvInkBounds(canvas, 0xFFFFFF).IsEmpty());
    bare->Release();

    XBitmapFont* empty = KvLoadFontBytes("");
    // The same with a font object registered that gives no ink; the canvas is reused because it
    // must still be white.
    Renderer* r = XNEW(Renderer)();
    r->SetFont(empty, 12, 1, 0);
    r->SetText("ab cd\r\nef");
    EXPECT_EQ("ab cd|ef", DescribeLines(*r));
    r->Render(canvas, XPoint(0, 0), XRect(0, 0, 50, 20));
    EXPECT_TRUE(KvInkBounds(canvas, 0xFFFFFF).IsEmpty());
    canvas->Release();
    r->Release();
    empty->Release();
    EXPECT_EQ(0u, recorder.AssertCount());
}

TEST(XFormatedTextRenderer, MissingStyleFallsBackToARegisteredOne)
{
    XBitmapFont* font = MonoFont(10, 12);
    Renderer* r = XNEW(Renderer)();
    // Only the plain style exists, so bold italic text has to be drawn with it: 18 by 10 pixels of
    // ink.
    r->SetFont(font, 12, 1, 0);
    r->SetText("<b><i>ab");
    XDibImage* canvas = Draw(r, 30, 12);
    EXPECT_EQ(XRect(0, 0, 18, 10), KvInkBounds(canvas, 0xFFFFFF));
    canvas->Release();
    r->Release();
    font->Release();
}

// Random markup of tag bytes, digits and line ends at random widths: every layout ends and
// every line stays inside the text.
TEST(XFormatedTextRenderer, RandomMarkupEnds)
{
    KvAssertRecorder recorder;
    // The opening bracket is repeated so that tags come up often among the other characters.
    const char alphabet[] = "<<<>>bbeehhicsf=+l#0123456789AaZz/ \r\n\xE8\xF8";
    unsigned int seed = 1234567;
    // A simple generator with a fixed seed, relying on unsigned overflow to wrap. The upper 16
    // bits are used because the low bits of such a generator repeat quickly.
    auto next = [&seed](unsigned int range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    XDibImage* canvas = KvMakeImage(XSize(120, 60), 0xFFFFFF);
    for (int round = 0; round < 400; ++round)
    {
        std::string markup;
        for (unsigned int n = next(120); n; --n)
            markup += alphabet[next(sizeof alphabet - 1)];
        // Widths run from 0 to 139, which includes lines too narrow for a single glyph.
        MonoText r(next(140));
        r->SetAlignment(next(3));
        r->SetSecondWidth(next(40), next(60));
        r->SetText(markup.c_str());
        const char* text = r->GetText();
        size_t length = strlen(text);
        for (unsigned int i = 0; i < r->GetLineCount(); ++i)
        {
            const Renderer::sLineInfo& line = r->GetLine(i);
            // The full length of a line, not just its visible part, has to end within the text.
            ASSERT_LE(line.m_text + line.m_totalLength, text + length) << markup;
            ASSERT_LE(line.m_visibleLength, line.m_totalLength) << markup;
        }
        XSize size = r->GetSize();
        XRect area(0, 0, size.cx < 120 ? size.cx : 120, size.cy < 60 ? size.cy : 60);
        // A text without height or a width of 0 leaves nothing to render.
        if (!area.IsEmpty())
            r->Render(canvas, XPoint(0, 0), area);
        HotAreas(r.renderer);
    }
    canvas->Release();
    EXPECT_EQ(0u, recorder.AssertCount());
}

TEST(XFormatedTextRenderer, FreesEverything)
{
    // Taken before the inner scope, whose end releases the renderer; only then can the leak check
    // cover everything allocated in between.
    unsigned long long serial = XGetAllocationSerial();
    {
        MonoText r(100);
        r->SetText("short <h>link<h>");
        // A second, longer text makes the renderer replace or grow what the first one allocated.
        r->SetText("a much longer text <b>that grows<b> the buffer <h>and the lines<h> and wraps");
        HotAreas(r.renderer);
        XDibImage* canvas = Draw(r.renderer, 100, 60);
        canvas->Release();
    }
    EXPECT_EQ("", KvLeaksSince(serial));
}

// ---- The generated fonts

struct ProgramFonts
{
    // Holds one reference to each loaded font, in the order of KvFontNames, on which the row
    // numbers below rely.
    std::vector<XBitmapFont*> fonts;
    ProgramFonts()
    {
        for (const std::string& name : KvFontNames())
            fonts.push_back(KvLoadFontBytes(KvReadFile(KvFontPath(name))));
    }
    ~ProgramFonts()
    {
        for (XBitmapFont* font : fonts)
            font->Release();
    }
    // All twelve, as the program's text renderers get them: sizes 10, 12 and 14.
    Renderer* NewRenderer() const
    {
        Renderer* r = XNEW(Renderer)();
        const unsigned int sizes[3] = {10, 12, 14};
        // First font of each size in the list: size 10 starts at 8, size 12 at 0 and size 14 at 4,
        // each followed by its other three styles.
        const unsigned int tableRow[3] = {8, 0, 4};
        for (int s = 0; s < 3; ++s)
            for (unsigned int style = 0; style < 4; ++style)
                r->SetFont(fonts[tableRow[s] + style], sizes[s], 1, style);
        return r;
    }
};

// Builds twelve lines, the four styles within each of the three sizes, in the order of the style
// numbers 0 to 3.
std::string EveryStyleMarkup()
{
    std::string markup;
    for (const char* size : {"10", "12", "14"})
        for (const char* style : {"", "<i>", "<b>", "<b><i>"})
        {
            // Style tags toggle, so each line repeats its own to switch them off; otherwise bold
            // or italic would carry over to the next line.
            std::string close = style == std::string("<b><i>") ? "<i><b>" : style;
            markup += std::string("<s=") + size + ">" + style + kCzechSentence + close + "\r\n";
        }
    return markup;
}

TEST(XFormatedTextRenderer, CzechInEveryStyleAndSize)
{
    KvAssertRecorder recorder;
    ProgramFonts fonts;
    Renderer* r = fonts.NewRenderer();
    r->SetWidth(460);
    r->SetText(("<c=#202080>" + EveryStyleMarkup()).c_str());
    // Twelve lines mean that no sentence wraps at width 460 and that the last line end adds no
    // empty line.
    ASSERT_EQ(12u, r->GetLineCount());
    const int tableRow[3] = {8, 0, 4};
    for (unsigned int i = 0; i < 12; ++i)
    {
        XBitmapFont* font = fonts.fonts[tableRow[i / 4] + i % 4];
        EXPECT_EQ(strlen(kCzechSentence), r->GetLine(i).m_visibleLength) << i;
        EXPECT_EQ((unsigned int)font->GetMetrics().textHeight, r->GetLine(i).m_textHeight) << i;
    }
    XSize size = r->GetSize();
    // Leaves a margin of 8 pixels on each side of the text in the saved picture.
    XDibImage* canvas = KvMakeImage(XSize(size.cx + 16, size.cy + 16), 0xFFFFFF);
    r->Render(canvas, XPoint(8, 8), XRect(size));
    EXPECT_TRUE(KvSaveBmp(canvas, KvTestOutputDir() + "\\xformatedtextrenderer_czech.bmp"));
    EXPECT_EQ(0u, recorder.AssertCount());
    EXPECT_EQ(0u, recorder.DataCheckCount());
    canvas->Release();
    r->Release();
}

// Rendering any part of the text gives the pixels of the whole rendering there.
TEST(XFormatedTextRenderer, RenderingAPartMatchesTheWhole)
{
    ProgramFonts fonts;
    Renderer* r = fonts.NewRenderer();
    r->SetWidth(300);
    r->SetAlignment(Renderer::ALIGN_CENTER);
    r->SetText(
        ("<s=12>" + std::string(kCzechSentence) + " <b>" + kCzechSentence + "<b> <s=14><i>" + kCzechSentence + "<i>")
            .c_str());
    XSize size = r->GetSize();
    XDibImage* whole = KvMakeImage(XSize(size.cx, size.cy), 0xFFFFFF);
    r->Render(whole, XPoint(0, 0), XRect(size));
    // A corner with a cut line, a part from the middle, the bottom right corner, and a column one
    // pixel wide over the full height.
    const XRect parts[] = {XRect(0, 0, 50, 7), XRect(37, 5, 101, 33), XRect(size.cx - 9, size.cy - 20, 9, 20),
                           XRect(120, 0, 1, size.cy)};
    for (const XRect& part : parts)
    {
        // The margin of 3 pixels around the part must stay white, which catches drawing outside
        // the requested area.
        XDibImage* piece = KvMakeImage(XSize(part.Width() + 6, part.Height() + 6), 0xFFFFFF);
        r->Render(piece, XPoint(3, 3), part);
        for (int y = 0; y < piece->GetSize().cy; ++y)
            for (int x = 0; x < piece->GetSize().cx; ++x)
            {
                bool inside = x >= 3 && y >= 3 && x < 3 + part.Width() && y < 3 + part.Height();
                // Pixel (3, 3) of the piece corresponds to the part's top left corner in the whole
                // image.
                unsigned int expected = inside ? KvPixel(whole, part.left + x - 3, part.top + y - 3) : 0xFFFFFF;
                ASSERT_EQ(expected, KvPixel(piece, x, y)) << x << "," << y;
            }
        piece->Release();
    }
    // Without any ink the comparisons above would hold for blank images too.
    EXPECT_FALSE(KvInkBounds(whole, 0xFFFFFF).IsEmpty());
    whole->Release();
    r->Release();
}

}  // namespace
