/*
 * Checks a filter that shows a rectangle of another image as an image of its own. Coordinates
 * given to the filter are moved by the rectangle's origin and cut to its edges before they reach
 * the source. RecordingImage stands in as a source where the forwarded arguments matter, and real
 * XDibImage objects where pixels do. The filter keeps a reference to its source, so the tests also
 * follow the reference counts.
 */
#include <gtest/gtest.h>
#include <vector>
#include "kvimagetest.h"
#include "xcropfilter.h"
#include "xdibimage.h"

namespace {

// Remembers what it is asked to copy.
class RecordingImage : public XImage
{
public:
    struct Call
    {
        XImage* destination;
        XPoint point;
        XRect rect;
    };
    int CopyTo(XImage* destination, const XPoint& point, const XRect& rect) override
    {
        calls.push_back(Call{destination, point, rect});
        return 0;
    }
    unsigned int GetCaps() const override { return 0x1234; }
    std::vector<Call> calls;
};

XRect Edges(int left, int top, int right, int bottom)
{
    // Takes the right and bottom edges, which are exclusive, and turns them into the width and
    // height that XRect expects.
    return XRect(left, top, right - left, bottom - top);
}

TEST(XCropFilter, CopiesTheCutRectangleOfItsSource)
{
    struct Case
    {
        XRect asked;
        XPoint point;
        bool copies;
        XRect copied;
        XPoint copiedTo;
    };
    // In the first row the left edge -5 becomes 5 after adding the origin 10 and is cut to 10.
    // Those five lost columns move the target point from 0 to 5. In the fourth row 40 to 45
    // becomes 50 to 55, beyond the right edge at 50, so nothing is copied.
    const Case cases[] = {
        {Edges(-5, 0, 20, 20), XPoint(0, 0), true, Edges(10, 10, 30, 30), XPoint(5, 0)},
        {Edges(0, 0, 40, 40), XPoint(3, 4), true, Edges(10, 10, 50, 50), XPoint(3, 4)},
        {Edges(30, -8, 60, 10), XPoint(1, 1), true, Edges(40, 10, 50, 20), XPoint(1, 9)},
        {Edges(40, 0, 45, 10), XPoint(0, 0), false, XRect(), XPoint()},
        {Edges(0, -20, 10, 0), XPoint(0, 0), false, XRect(), XPoint()},
    };
    for (const Case& c : cases)
    {
        RecordingImage source;
        XDibImage destination;
        {
            // The filter lives in an inner block so that its reference is gone before the count of
            // the source is checked.
            XCropFilter filter;
            filter.SetSource(&source);
            filter.SetRect(Edges(10, 10, 50, 50));
            EXPECT_EQ(0, filter.CopyTo(&destination, c.point, c.asked));
        }
        ASSERT_EQ(c.copies ? 1u : 0u, source.calls.size());
        if (!c.copies)
            continue;
        EXPECT_EQ(&destination, source.calls[0].destination);
        EXPECT_EQ(c.copied, source.calls[0].rect);
        EXPECT_EQ(c.copiedTo, source.calls[0].point);
        EXPECT_EQ(1, source.GetRefCount());
    }
}

TEST(XCropFilter, PresentsItsRectangleAsAnImage)
{
    XDibImage* source = XNEW(XDibImage);
    ASSERT_EQ(0, source->Create(XSize(8, 6), KvDepthFormat(24)));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            for (int k = 0; k < 3; ++k)
                source->GetPixelPtr(x, y)[k] = (unsigned char)(x * 16 + y + k * 100);
    XCropFilter* filter = XNEW(XCropFilter);
    filter->SetSource(source);
    // From here the filter's reference alone keeps the source alive. The pointer stays usable
    // below until the filter is released.
    source->Release();
    filter->SetRect(XRect(2, 1, 5, 4));
    EXPECT_TRUE(XSize(5, 4) == filter->GetSize());
    EXPECT_EQ(0x1Fu, filter->GetCaps());
    // The origin (2, 1) is added to each position, so the last pixel (4, 3) is the source's (6,
    // 4).
    EXPECT_EQ(source->GetPixelPtr(2, 1), filter->GetPixelPtr(0, 0));
    EXPECT_EQ(source->GetPixelPtr(6, 4), filter->GetPixelPtr(4, 3));
    EXPECT_EQ(source->GetChannel(5, 3, 2), filter->GetChannel(3, 2, 2));
    EXPECT_EQ(nullptr, filter->GetPalette());
    EXPECT_EQ(0, filter->GetPixelFormat().GetBpp());
    // Pixels of the source beside the rectangle are not the filter's.
    EXPECT_EQ(nullptr, filter->GetPixelPtr(5, 0));
    EXPECT_EQ(nullptr, filter->GetPixelPtr(0, -1));
    EXPECT_EQ(0, filter->GetChannel(-1, 0, 0));

    XDibImage target;
    ASSERT_EQ(0, target.Create(XSize(5, 4), KvDepthFormat(24)));
    filter->CopyTo(&target, XPoint(0, 0), XRect(0, 0, 5, 4));
    // Five pixels of three bytes make the 15 bytes compared; padding at the end of the target's
    // row is left out.
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(0, memcmp(source->GetPixelPtr(2, 1 + y), target.GetPixelPtr(0, y), 15)) << y;
    filter->Release();
}

TEST(XCropFilter, HoldsAReferenceToItsSource)
{
    RecordingImage first, second;
    XCropFilter* filter = XNEW(XCropFilter);
    filter->SetSource(&first);
    EXPECT_EQ(2, first.GetRefCount());
    // Setting the same source again must leave the count at 2, with no extra reference taken and
    // none lost.
    filter->SetSource(&first);
    EXPECT_EQ(2, first.GetRefCount());
    filter->SetSource(&second);
    EXPECT_EQ(1, first.GetRefCount());
    EXPECT_EQ(0x1234u, filter->GetCaps());
    filter->Release();
    EXPECT_EQ(1, second.GetRefCount());
}

TEST(XCropFilter, UseWithoutASourceIsReported)
{
    XCropFilter filter;
    XDibImage target;
    KvAssertRecorder recorder;
    EXPECT_EQ(0, filter.CopyTo(&target, XPoint(0, 0), XRect(0, 0, 1, 1)));
    EXPECT_EQ(nullptr, filter.GetPixelPtr(0, 0));
    EXPECT_EQ(0, filter.GetChannel(0, 0, 0));
    EXPECT_EQ(0u, filter.GetCaps());
    filter.GetSize();
    // Each of the five calls above reports once and still returns, with zero or null where a
    // result is checked.
    EXPECT_EQ(5u, recorder.AssertCount());
    EXPECT_EQ("xcropfilter.cpp", recorder.Asserts()[0].file);
}

}  // namespace
