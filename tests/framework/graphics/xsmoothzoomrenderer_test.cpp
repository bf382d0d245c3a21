/*
 * Compares the smooth zoom with a slow reference that averages n x n samples for each pixel, where
 * n is the quality plus one. RendersAsExpected builds a patterned source and a plain destination,
 * works out the expected picture from the untouched destination, renders, and compares every
 * pixel, so stray writes outside the area are caught as well. The remaining tests cover the plain
 * zoom at quality 0, wide rows, a missing source and qualities out of range.
 */
#include <gtest/gtest.h>
#include "kvrendertest.h"
#include "kvtest.h"
#include "xsmoothzoomrenderer.h"

namespace {

// The average, rounded down, of the n x n samples that a zoom of source to zoom takes for
// pixel (x, y): the plain zoom's choice on a grid n times finer.
KvColor SmoothPixel(const KvPixelSource& source, const XSize& size, const XSize& zoom, int n, int x, int y)
{
    // One sum for each colour byte, divided once at the end, so that nothing carries from one
    // channel into the next and the rounding happens only once. At n = 5 a sum reaches at most 25
    // x 255 = 6375.
    unsigned int sums[3] = {0, 0, 0};
    for (int b = 0; b < n; ++b)
        for (int a = 0; a < n; ++a)
        {
            // Both the position and the zoom size are multiplied by n, so the n x n samples of a
            // pixel lie inside that pixel's own part of the zoomed picture.
            KvColor c =
                source(KvZoomedFrom(x * n + a, size.cx, zoom.cx * n), KvZoomedFrom(y * n + b, size.cy, zoom.cy * n));
            for (int k = 0; k < 3; ++k)
                sums[k] += (c >> (8 * k)) & 0xFF;
        }
    KvColor result = 0;
    for (int k = 0; k < 3; ++k)
        result |= (sums[k] / (n * n)) << (8 * k);
    return result;
}

struct Request
{
    XSize source, zoom;
    int quality;
    XRect area;
    XPoint at;
    XSize destination;
};

// Renders the request from a patterned source into a background and compares the whole
// destination with the expected picture. Without setQuality the renderer is expected to
// have the request's quality already.
::testing::AssertionResult RendersAsExpected(XSmoothZoomRenderer& renderer, const Request& r, bool setQuality = true)
{
    XDibImage source, destination;
    KvCreateImage(source, r.source.cx, r.source.cy, KvPattern);
    KvCreateImage(destination, r.destination.cx, r.destination.cy, KvPlain(kKvBackground));
    renderer.SetSource(&source);
    renderer.SetZoomSize(r.zoom);
    if (setQuality)
        renderer.SetQuality(r.quality);
    // The expected picture needs the destination as it was before drawing, so it has to be taken
    // ahead of Render. Quality q stands for (q + 1) x (q + 1) samples.
    KvPicture expected = KvExpectRender(KvTakePicture(destination), r.at, r.area, [&r](int x, int y) {
        return SmoothPixel(KvPattern, r.source, r.zoom, r.quality + 1, x, y);
    });
    renderer.Render(&destination, r.at, r.area);
    // The renderer belongs to the caller and outlives the local source image, so the source is
    // detached before it is destroyed.
    renderer.SetSource(0);
    return KvSamePicture(expected, KvTakePicture(destination));
}

TEST(XSmoothZoomRenderer, AveragesTheSamplesOfEachPixelRoundingDown)
{
    // Blue 10, 20, 30, 41 in the top-left square: (10 + 20 + 30 + 41) / 4 = 25.
    const KvColor pixels[2][2] = {{10, 20}, {30, 41}};
    XDibImage source, destination;
    KvCreateImage(source, 2, 2, [&pixels](int x, int y) { return pixels[y][x] | 0xFF0000; });
    KvCreateImage(destination, 1, 1, KvPlain(kKvBackground));
    XSmoothZoomRenderer renderer;
    // Quality 1 takes 2 x 2 samples, so the single zoomed pixel meets each source pixel once. Red
    // is 255 in all four and must come out as 255, which shows that the sums do not lose their
    // upper bits.
    renderer.SetQuality(1);
    renderer.SetSource(&source);
    renderer.SetZoomSize(XSize(1, 1));
    renderer.Render(&destination, XPoint(0, 0), XRect(0, 0, 1, 1));
    const unsigned char* p = destination.GetPixelPtr(0, 0);
    EXPECT_EQ(25, p[0]);
    EXPECT_EQ(0, p[1]);
    EXPECT_EQ(255, p[2]);
}

// Areas at every edge of the zoom drawn at every edge of the destination, scaled up and
// down, at every quality.
TEST(XSmoothZoomRenderer, DrawsAnyAreaOfTheSmoothedPictureOnlyWhereAsked)
{
    // Each area ends inside its zoom, and most of them touch an edge of the 9 x 8 destination. In
    // the third request columns 5 and 6 of the zoom land in columns 7 and 8, the last two; the
    // final request draws one pixel into the bottom-right corner.
    const Request requests[] = {
        {XSize(3, 2), XSize(7, 5), 1, XRect(0, 0, 7, 5), XPoint(0, 0), XSize(9, 8)},
        {XSize(3, 2), XSize(7, 5), 3, XRect(0, 0, 7, 5), XPoint(2, 3), XSize(9, 8)},
        {XSize(3, 2), XSize(7, 5), 4, XRect(5, 0, 2, 5), XPoint(7, 0), XSize(9, 8)},
        {XSize(3, 2), XSize(7, 5), 2, XRect(0, 3, 7, 2), XPoint(0, 6), XSize(9, 8)},
        {XSize(9, 7), XSize(4, 3), 3, XRect(0, 0, 4, 3), XPoint(5, 0), XSize(9, 8)},
        {XSize(9, 7), XSize(4, 3), 4, XRect(1, 1, 3, 2), XPoint(6, 6), XSize(9, 8)},
        {XSize(12, 9), XSize(3, 3), 3, XRect(2, 2, 1, 1), XPoint(8, 7), XSize(9, 8)},
    };
    for (const Request& r : requests)
    {
        const std::string where = KvWhere(r.area, r.at);
        KvAssertRecorder recorder;
        XSmoothZoomRenderer renderer;
        EXPECT_TRUE(RendersAsExpected(renderer, r)) << where << ", quality " << r.quality;
        EXPECT_EQ(0u, recorder.AssertCount()) << where;
    }
}

TEST(XSmoothZoomRenderer, AtQualityZeroDrawsWhatThePlainZoomDraws)
{
    // One enlargement, one reduction and one copy at equal size.
    const XSize sizes[][2] = {{XSize(3, 2), XSize(7, 5)}, {XSize(9, 7), XSize(4, 3)}, {XSize(5, 5), XSize(5, 5)}};
    for (const auto& size : sizes)
    {
        XDibImage source, plain, smooth;
        KvCreateImage(source, size[0].cx, size[0].cy, KvPattern);
        KvCreateImage(plain, size[1].cx, size[1].cy, KvPlain(kKvBackground));
        KvCreateImage(smooth, size[1].cx, size[1].cy, KvPlain(kKvBackground));
        XZoomRenderer zoom;
        XSmoothZoomRenderer smoothZoom;
        smoothZoom.SetQuality(0);
        // Both renderers are driven through base-class pointers, so they get identical calls in an
        // identical order.
        XZoomRenderer* renderers[] = {&zoom, &smoothZoom};
        XDibImage* targets[] = {&plain, &smooth};
        for (int k = 0; k < 2; ++k)
        {
            renderers[k]->SetSource(&source);
            renderers[k]->SetZoomSize(size[1]);
            renderers[k]->Render(targets[k], XPoint(0, 0), XRect(size[1]));
            renderers[k]->SetSource(0);
        }
        EXPECT_TRUE(KvSamePicture(KvTakePicture(plain), KvTakePicture(smooth)));
    }
}

// Full screen asks for rows of the whole zoomed stage, wider than 2,048 pixels on large
// screens (2133 on 2560 x 1600, 2880 on 3840 x 2160), after narrower ones.
TEST(XSmoothZoomRenderer, DrawsRowsWiderThanItsFirstRowBuffer)
{
    const Request requests[] = {
        {XSize(800, 3), XSize(1280, 4), 3, XRect(0, 0, 1280, 4), XPoint(0, 0), XSize(3840, 4)},
        {XSize(800, 3), XSize(3840, 4), 3, XRect(0, 0, 3840, 4), XPoint(0, 0), XSize(3840, 4)},
        {XSize(800, 3), XSize(2133, 4), 2, XRect(17, 1, 2116, 3), XPoint(1700, 0), XSize(3840, 4)},
        {XSize(800, 3), XSize(3840, 4), 4, XRect(1, 0, 3839, 4), XPoint(0, 0), XSize(3840, 4)},
    };
    KvAssertRecorder recorder;
    unsigned long long serial = XGetAllocationSerial();
    // One renderer serves all the requests, so the row storage it keeps from a 1280-pixel row has
    // to grow for 3840 and still work for the narrower row that follows. It is allocated after the
    // serial is taken, so storage left behind on Release appears as a leak.
    XSmoothZoomRenderer* renderer = XNEW(XSmoothZoomRenderer)();
    for (const Request& r : requests)
        EXPECT_TRUE(RendersAsExpected(*renderer, r)) << r.zoom.cx << " wide from " << r.area.left;
    renderer->Release();
    EXPECT_EQ(0u, recorder.AssertCount());
    EXPECT_EQ("", KvLeaksSince(serial));
}

TEST(XSmoothZoomRenderer, WithoutASourceLeavesTheDestinationUntouched)
{
    KvAssertRecorder recorder;
    XDibImage destination;
    KvCreateImage(destination, 4, 4, KvPattern);
    KvPicture before = KvTakePicture(destination);
    XSmoothZoomRenderer renderer;
    renderer.SetQuality(3);
    renderer.SetZoomSize(XSize(4, 4));
    // A missing source counts as nothing to draw: the call succeeds without an assertion.
    EXPECT_EQ(0, renderer.Render(&destination, XPoint(0, 0), XRect(0, 0, 4, 4)));
    EXPECT_TRUE(KvSamePicture(before, KvTakePicture(destination)));
    EXPECT_EQ(0u, recorder.AssertCount());
    EXPECT_EQ(8u, renderer.GetCaps());
}

TEST(XSmoothZoomRenderer, ReportsAQualityOutsideZeroToFourAndKeepsTheNearest)
{
    struct Case
    {
        int asked, kept;
    };
    const Case cases[] = {{9, 4}, {-3, 0}};
    for (const Case& c : cases)
    {
        KvAssertRecorder recorder;
        XSmoothZoomRenderer renderer;
        renderer.SetQuality(c.asked);
        EXPECT_EQ(1u, recorder.AssertCount());
        // The quality that was kept can only be seen in the picture: 9 must draw with 5 x 5
        // samples and -3 with a single one. Passing false below keeps RendersAsExpected from
        // setting the quality again and hiding the result.
        const Request request = {XSize(11, 7), XSize(2, 2), c.kept, XRect(0, 0, 2, 2), XPoint(0, 0), XSize(2, 2)};
        EXPECT_TRUE(RendersAsExpected(renderer, request, false)) << c.asked;
    }
}

}  // namespace
