/*
 * Checks which pixels a border renderer paints and how it blends them. Each case sets up a
 * renderer, has Draw render a part of the frame into a small picture of one background colour, and
 * compares the outcome: a map of changed pixels for the shape, single pixel values for the
 * blending. The map shows a pixel as painted only if its colour differs from the background, so
 * the shape cases need a frame colour that does.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "kvstage.h"
#include "kvtest.h"
#include "xborderrenderer.h"

namespace {

const DWORD kBackground = 0x203040;

// Draws the renderer's source part at the point into a 12 x 6 picture of kBackground and
// returns the rows, '#' where the pixel changed.
std::vector<std::string> Draw(XBorderRenderer* renderer, const XRect& source, const XPoint& at, XDibImage** kept = 0)
{
    // Released here unless the caller passes kept; then the caller owns the picture and must
    // release it.
    XDibImage* image = KvMakeImage(XSize(12, 6), kBackground);
    renderer->Render(image, at, source);
    std::vector<std::string> rows;
    for (int y = 0; y < 6; ++y)
    {
        std::string row;
        for (int x = 0; x < 12; ++x)
            row += KvPixel(image, x, y) == kBackground ? '.' : '#';
        rows.push_back(row);
    }
    if (kept)
        *kept = image;
    else
        image->Release();
    return rows;
}

struct sFrameCase
{
    XSize size;
    DWORD width;
    // The part is given in the frame's own coordinates, and its top left corner lands on the point
    // at. For the part (7, 0, 3, 2) of the 10 x 4 frame drawn at (4, 2), the top edge's columns 7
    // to 9 fall on x 4 to 6 in row 2, and the right edge's column 9 on x 6 in row 3.
    XRect source;
    XPoint at;
    std::vector<std::string> rows;
};

TEST(XBorderRenderer, PaintsExactlyTheFramePixelsOfTheRequestedPart)
{
    const sFrameCase cases[] = {
        {XSize(10, 4),
         1,
         XRect(0, 0, 10, 4),
         XPoint(0, 0),
         {"##########..", "#........#..", "#........#..", "##########..", "............", "............"}},
        {XSize(6, 5),
         2,
         XRect(0, 0, 6, 5),
         XPoint(1, 1),
         {"............", ".######.....", ".######.....", ".##..##.....", ".######.....", ".######....."}},
        // Parts of a 10 x 4 frame of width 1.
        {XSize(10, 4),
         1,
         XRect(3, 1, 5, 2),
         XPoint(0, 0),
         {"............", "............", "............", "............", "............", "............"}},
        {XSize(10, 4),
         1,
         XRect(7, 0, 3, 2),
         XPoint(4, 2),
         {"............", "............", "....###.....", "......#.....", "............", "............"}},
        {XSize(10, 4),
         1,
         XRect(0, 2, 4, 2),
         XPoint(8, 0),
         {"........#...", "........####", "............", "............", "............", "............"}},
    };
    for (const sFrameCase& c : cases)
    {
        XBorderRenderer* renderer = XNEW(XBorderRenderer)();
        renderer->SetSize(&c.size);
        renderer->SetWidth(c.width);
        renderer->SetColor(0xFF102030);
        EXPECT_EQ(c.rows, Draw(renderer, c.source, c.at));
        renderer->Release();
    }
}

TEST(XBorderRenderer, BlendsByTheColoursAlphaAndIsAlwaysTransparent)
{
    struct
    {
        // The top byte is the alpha. At 0xFF the colour is stored as it is: the division by 256
        // would turn 0x80 into 0x7F. At 0x80 the red gives (255 * 128 + 32 * 127) / 256 = 143, so
        // the whole pixel is 0x8F171F.
        DWORD color;
        DWORD pixel;  // a frame pixel over kBackground (0x203040)
    } cases[] = {
        {0xFF804020, 0x804020},
        // old * 255 / 256, truncated: 0x20 -> 0x1f, 0x30 -> 0x2f, 0x40 -> 0x3f.
        {0x00FFFFFF, 0x1F2F3F},
        // (c * a + old * (255 - a)) / 256 with a = 0x80.
        {0x80FF0000, (0xFF * 0x80 + 0x20 * 0x7F) / 256 << 16 | (0x30 * 0x7F) / 256 << 8 | (0x40 * 0x7F) / 256},
    };
    for (const auto& c : cases)
    {
        XBorderRenderer* renderer = XNEW(XBorderRenderer)();
        XSize size(4, 4);
        // No width is set, so the painted corner and the untouched pixel at (1, 1) also pin the
        // default width to 1.
        renderer->SetSize(&size);
        renderer->SetColor(c.color);
        EXPECT_EQ(0x10008u, renderer->GetCaps());
        XDibImage* image = 0;
        Draw(renderer, XRect(size), XPoint(0, 0), &image);
        EXPECT_EQ(c.pixel, KvPixel(image, 0, 0)) << std::hex << c.color;
        EXPECT_EQ(kBackground, KvPixel(image, 1, 1));
        image->Release();
        renderer->Release();
    }
}

}  // namespace
