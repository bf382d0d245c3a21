/*
 * Checks the one-colour renderer against pictures computed by hand: an opaque colour is copied,
 * any other is blended with what lies below. Expected pictures are built from the destination
 * before Render runs, so pixels outside the area are compared too. The later tests cover the edges
 * of the destination, a row that runs past it, and the capability flags.
 */
#include <gtest/gtest.h>
#include "kvrendertest.h"
#include "kvtest.h"
#include "xsolidrenderer.h"

namespace {

const int kWidth = 7, kHeight = 5;

TEST(XSolidRenderer, WritesOrBlendsItsColourOverWhatLiesBelow)
{
    struct Case
    {
        DWORD color;
        KvColor below;
        KvColor expected;
    };
    // Each channel is (colour * alpha + below * (255 - alpha)) >> 8. In the last row red is (172 *
    // 38 + 255 * 217) >> 8 = 241 = 0xF1 and the others are (172 * 38) >> 8 = 25 = 0x19. Opaque
    // colours skip the formula, which would turn 0x9E into 0x9D.
    const Case cases[] = {
        {0xFF9E1E1E, 0x000000, 0x9E1E1E},  // opaque: bytes 0x1E, 0x1E, 0x9E
        {0x80FFFFFF, 0x000000, 0x7F7F7F},  // (255 * 128) >> 8
        {0x00FFFFFF, 0x808080, 0x7F7F7F},  // alpha 0 still scales by 255/256
        {0xB7FFFFFF, 0x102030, 0xBABFC3},  // (255 * 183 + 0x30 * 72) >> 8 = 0xC3 ...
        {0x26ACACAC, 0xFF0000, 0xF11919},
    };
    for (const Case& c : cases)
    {
        XDibImage destination;
        KvCreateImage(destination, kWidth, kHeight, KvPlain(c.below));
        XSolidRenderer renderer;
        renderer.SetColor(c.color);
        renderer.SetSize(XSize(4, 3));
        EXPECT_TRUE(renderer.GetSize() == XSize(4, 3));
        XRect area(1, 0, 3, 2);
        XPoint at(2, 1);
        KvPicture expected = KvExpectRender(KvTakePicture(destination), at, area, KvPlain(c.expected));
        EXPECT_EQ(0, renderer.Render(&destination, at, area));
        EXPECT_TRUE(KvSamePicture(expected, KvTakePicture(destination))) << std::hex << c.color;
    }
}

// The caller clips to the renderer and the destination; the renderer fills exactly that.
TEST(XSolidRenderer, FillsOnlyTheAreaAtEveryEdgeOfTheDestination)
{
    // The area is 3 x 2, so subtracting 3 and 2 puts it flush against the right and bottom edges.
    const XPoint corners[] = {XPoint(0, 0), XPoint(kWidth - 3, 0), XPoint(0, kHeight - 2),
                              XPoint(kWidth - 3, kHeight - 2), XPoint(2, 1)};
    for (const XPoint& at : corners)
    {
        const std::string where = KvWhere(XRect(0, 0, 3, 2), at);
        KvAssertRecorder recorder;
        XDibImage destination;
        KvCreateImage(destination, kWidth, kHeight, KvPattern);
        XSolidRenderer renderer;
        renderer.SetColor(0xFF123456);
        renderer.SetSize(XSize(3, 2));
        KvPicture expected = KvExpectRender(KvTakePicture(destination), at, XRect(0, 0, 3, 2), KvPlain(0x123456));
        renderer.Render(&destination, at, XRect(0, 0, 3, 2));
        EXPECT_TRUE(KvSamePicture(expected, KvTakePicture(destination))) << where;
        EXPECT_EQ(0u, recorder.AssertCount()) << where;
    }
}

TEST(XSolidRenderer, ReportsARowThatLeavesTheDestinationAndWritesNothingOutside)
{
    KvAssertRecorder recorder;
    XDibImage destination;
    KvCreateImage(destination, kWidth, kHeight, KvPattern);
    KvPicture before = KvTakePicture(destination);
    XSolidRenderer renderer;
    renderer.SetColor(0xFFFFFFFF);
    // Columns 5 to 7 are asked for and column 7 does not exist. The whole row is dropped,
    // including the two pixels that would fit.
    renderer.Render(&destination, XPoint(kWidth - 2, 0), XRect(0, 0, 3, 1));
    EXPECT_EQ(1u, recorder.AssertCount());
    EXPECT_TRUE(KvSamePicture(before, KvTakePicture(destination)));
}

TEST(XSolidRenderer, IsTransparentWheneverItsColourHasAlpha)
{
    struct Case
    {
        DWORD color;
        unsigned int caps;
    };
    // The flag 0x10000 depends on alpha being non-zero and not on it being below 255: opaque white
    // has it too. A new renderer reports the same as one with alpha 0.
    const Case cases[] = {{0x00FFFFFF, 8}, {0xFFFFFFFF, 0x10008}, {0x80ACACAC, 0x10008}};
    for (const Case& c : cases)
    {
        XSolidRenderer renderer;
        renderer.SetColor(c.color);
        EXPECT_EQ(c.caps, renderer.GetCaps()) << std::hex << c.color;
    }
    EXPECT_EQ(8u, XSolidRenderer().GetCaps());
}

}  // namespace
