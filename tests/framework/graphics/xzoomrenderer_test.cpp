/*
 * Draws small pictures through XZoomRenderer and compares the destination, pixel by pixel, with a
 * picture worked out separately. A renderer is given a source and a zoom size, then Render copies
 * an area, measured in the zoomed picture, to a point in the destination. The tests cover which
 * source pixel each zoomed pixel shows, that pixels outside the area stay untouched, 8-bit sources
 * with a palette, missing sources, areas out of range, and the reference held on the source. The
 * smooth renderer is checked only for its use of the palette.
 */
#include <gtest/gtest.h>
#include <vector>
#include "kvrendertest.h"
#include "kvtest.h"
#include "xcolorpalette.h"
#include "xsmoothzoomrenderer.h"
#include "xzoomrenderer.h"

namespace {

// The columns a one-row source of sw pixels shows in area [left, left + width) of a zoom to dw.
std::vector<int> ShownColumns(int sw, int dw, int left, int width)
{
    XDibImage source, destination;
    // Each source pixel carries its column number, which is read back below from the first byte of
    // the drawn pixel. The white destination gives 255 for a pixel that was never drawn, a value
    // no case expects.
    KvCreateImage(source, sw, 1, [](int x, int) { return KvColor(x); });
    KvCreateImage(destination, width, 1, KvPlain(0xFFFFFF));
    XZoomRenderer renderer;
    renderer.SetSource(&source);
    renderer.SetZoomSize(XSize(dw, 1));
    renderer.Render(&destination, XPoint(0, 0), XRect(left, 0, width, 1));
    std::vector<int> columns;
    for (int x = 0; x < width; ++x)
        columns.push_back(*destination.GetPixelPtr(x, 0));
    return columns;
}

TEST(XZoomRenderer, ShowsTheSourceColumnsOfItsStepping)
{
    struct Case
    {
        int sw, dw, left, width;
        std::vector<int> columns;
    };
    // Zoomed column x shows source column x * sw / dw, rounded down. From 3 to 7, columns 4, 5 and
    // 6 give 12 / 7, 15 / 7 and 18 / 7, hence 1, 2 and 2.
    const Case cases[] = {
        {2, 4, 0, 4, {0, 0, 1, 1}}, {4, 2, 0, 2, {0, 2}},
        {2, 4, 2, 2, {1, 1}},     // the right half shows what the full render shows there
        {3, 3, 0, 3, {0, 1, 2}},  // 1:1 is the identity
        {3, 7, 4, 3, {1, 2, 2}},    {5, 2, 1, 1, {2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.columns, ShownColumns(c.sw, c.dw, c.left, c.width)) << c.sw << " -> " << c.dw << " from " << c.left;
}

// Areas at every edge of the zoom, drawn at every edge of the destination: exactly the
// area is drawn, with the pixels of the full zoomed picture.
TEST(XZoomRenderer, DrawsAnyAreaOfTheZoomedPictureOnlyWhereAsked)
{
    struct Case
    {
        XSize source, zoom;
        XRect area;
        XPoint at;
    };
    // The destination is 9 by 8, so a 3 by 3 area at (6, 5) ends exactly in its last column and
    // row.
    const Case cases[] = {
        {XSize(3, 2), XSize(7, 5), XRect(0, 0, 7, 5), XPoint(0, 0)},
        {XSize(3, 2), XSize(7, 5), XRect(0, 0, 7, 5), XPoint(2, 3)},
        {XSize(3, 2), XSize(7, 5), XRect(5, 0, 2, 5), XPoint(7, 0)},
        {XSize(3, 2), XSize(7, 5), XRect(0, 3, 7, 2), XPoint(0, 6)},
        {XSize(3, 2), XSize(7, 5), XRect(2, 1, 3, 3), XPoint(6, 5)},
        {XSize(9, 7), XSize(4, 3), XRect(0, 0, 4, 3), XPoint(5, 0)},
        {XSize(9, 7), XSize(4, 3), XRect(3, 2, 1, 1), XPoint(8, 7)},
    };
    for (const Case& c : cases)
    {
        const std::string where = KvWhere(c.area, c.at);
        KvAssertRecorder recorder;
        XDibImage source, destination;
        KvCreateImage(source, c.source.cx, c.source.cy, KvPattern);
        KvCreateImage(destination, 9, 8, KvPlain(kKvBackground));
        XZoomRenderer renderer;
        renderer.SetSource(&source);
        renderer.SetZoomSize(c.zoom);
        // The expected picture starts from the destination as it is before Render, so background
        // outside the area must survive. Inside it, each axis is mapped back to the source on its
        // own.
        KvPicture expected = KvExpectRender(KvTakePicture(destination), c.at, c.area, [&c](int x, int y) {
            return KvPattern(KvZoomedFrom(x, c.source.cx, c.zoom.cx), KvZoomedFrom(y, c.source.cy, c.zoom.cy));
        });
        EXPECT_EQ(0, renderer.Render(&destination, c.at, c.area));
        EXPECT_TRUE(KvSamePicture(expected, KvTakePicture(destination))) << where << ", zoom " << c.zoom.cx;
        EXPECT_EQ(0u, recorder.AssertCount()) << where;
    }
}

// An 8-bit picture (colour-mapped or grey, as TGA files load) is shown through its palette,
// exactly as its 24-bit copy would be, by both zooms.
TEST(XZoomRenderer, ShowsAn8BitSourceThroughItsPalette)
{
    XDibImage mapped, grey;
    ASSERT_EQ(0, mapped.Create(XSize(5, 3), KvDepthFormat(8)));
    ASSERT_EQ(0, grey.Create(XSize(5, 3), KvDepthFormat(8)));
    // The three bytes of an entry rise in steps of 7, modulo 256: entry 1 is 22, 29, 36. No mapped
    // colour is therefore a grey, and the two palettes cannot be confused unnoticed.
    unsigned char colours[256 * 3];
    for (int i = 0; i < 256 * 3; ++i)
        colours[i] = (unsigned char)(i * 7 + i / 3);
    mapped.GetPalette()->SetEntries(0, 256, colours, 0);
    grey.GetPalette()->SetGrayRamp();
    // The highest index is 4 * 50 + 2 * 17 = 234, which fits a byte, and all 15 pixels get
    // different indices.
    for (XDibImage* image : {&mapped, &grey})
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                *image->GetPixelPtr(x, y) = (unsigned char)(x * 50 + y * 17);
    XZoomRenderer plain;
    XSmoothZoomRenderer smooth;
    smooth.SetQuality(1);
    KvAssertRecorder recorder;
    for (XDibImage* image : {&mapped, &grey})
        for (XZoomRenderer* renderer : {static_cast<XZoomRenderer*>(&plain), static_cast<XZoomRenderer*>(&smooth)})
        {
            XDibImage expanded, expected, shown;
            KvCreateImage(expanded, 5, 3, KvPlain(0));
            ASSERT_EQ(0, image->CopyTo(&expanded, XPoint(0, 0), XRect(XSize(5, 3))));
            KvCreateImage(expected, 11, 7, KvPlain(kKvBackground));
            KvCreateImage(shown, 11, 7, KvPlain(kKvBackground));
            // Drawn at (1, 1) in an 11 by 7 image, a 9 by 6 zoom leaves row 0 and columns 0 and 10
            // as background, so stray pixels there would show too.
            renderer->SetZoomSize(XSize(9, 6));
            renderer->SetSource(&expanded);
            renderer->Render(&expected, XPoint(1, 1), XRect(XSize(9, 6)));
            // Setting the new source also releases expanded, which dies at the end of this pass
            // while the renderer lives on.
            renderer->SetSource(image);
            renderer->Render(&shown, XPoint(1, 1), XRect(XSize(9, 6)));
            renderer->SetSource(0);
            EXPECT_TRUE(KvSamePicture(KvTakePicture(expected), KvTakePicture(shown)))
                << (image == &grey ? "grey" : "mapped") << (renderer == &smooth ? ", smooth" : ", plain");
        }
    EXPECT_EQ(0u, recorder.AssertCount());
}

TEST(XZoomRenderer, WithoutASourceDrawsNothing)
{
    KvAssertRecorder recorder;
    XDibImage destination;
    KvCreateImage(destination, 4, 4, KvPattern);
    KvPicture before = KvTakePicture(destination);
    XZoomRenderer renderer;
    renderer.SetZoomSize(XSize(4, 4));
    // Having no source is a valid state: Render returns 0, leaves the pixels alone and raises no
    // assert.
    EXPECT_EQ(0, renderer.Render(&destination, XPoint(0, 0), XRect(0, 0, 4, 4)));
    EXPECT_TRUE(KvSamePicture(before, KvTakePicture(destination)));
    EXPECT_EQ(0u, recorder.AssertCount());
}

// Outside the caller's contract nothing is read or written beyond the images; it is reported.
TEST(XZoomRenderer, ReportsAnAreaOutsideTheZoomOrTheDestinationAndDrawsNothing)
{
    struct Case
    {
        XRect area;
        XPoint at;
    };
    // Each case breaks one limit only. The 5 by 4 area fits the 6 by 4 destination but not the 4
    // by 4 zoom; the full zoom at x = 3 would end at 7, past the width of 6.
    const Case cases[] = {
        {XRect(0, 0, 5, 4), XPoint(0, 0)},  // wider than the zoom
        {XRect(0, 2, 4, 3), XPoint(0, 0)},  // below the zoom
        {XRect(0, 0, 4, 4), XPoint(3, 0)},  // past the destination's right edge
        {XRect(0, 0, 4, 4), XPoint(0, -1)},
    };
    XDibImage source;
    KvCreateImage(source, 2, 2, KvPattern);
    for (const Case& c : cases)
    {
        KvAssertRecorder recorder;
        XDibImage destination;
        KvCreateImage(destination, 6, 4, KvPlain(kKvBackground));
        KvPicture before = KvTakePicture(destination);
        XZoomRenderer renderer;
        renderer.SetSource(&source);
        renderer.SetZoomSize(XSize(4, 4));
        renderer.Render(&destination, c.at, c.area);
        EXPECT_TRUE(KvSamePicture(before, KvTakePicture(destination)));
        EXPECT_EQ(1u, recorder.AssertCount());
    }
}

TEST(XZoomRenderer, HoldsItsSourceAndKeepsItsOwnSize)
{
    XDibImage first, second;
    KvCreateImage(first, 2, 2, KvPattern);
    KvCreateImage(second, 2, 2, KvPattern);
    {
        XZoomRenderer renderer;
        renderer.SetSource(&first);
        // One reference is the image's own and the second is the renderer's, which is given back
        // when the source is replaced or the renderer is destroyed.
        EXPECT_EQ(2, first.GetRefCount());
        renderer.SetSource(&second);
        EXPECT_EQ(1, first.GetRefCount());
        EXPECT_EQ(2, second.GetRefCount());
        renderer.SetZoomSize(XSize(640, 480));
        // The zoom size is kept apart from the size that GetSize reports, so setting one must not
        // change the other.
        EXPECT_TRUE(renderer.GetSize() == XSize(0, 0));
        EXPECT_EQ(8u, renderer.GetCaps());
    }
    EXPECT_EQ(1, second.GetRefCount());
}

}  // namespace
