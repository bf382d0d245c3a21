/*
 * Checks a filter that presents a colour image and an 8-bit mask as one image with alpha. The
 * fixture fills both images and a destination with known values and hands the pair to the filter;
 * tests then copy through it and compare each byte with a blend worked out here from a saved copy
 * of the destination. The rest covers reference counts, cutting to the smallest image, and the
 * assertions for missing or unsuitable images.
 */
#include <gtest/gtest.h>
#include "kvimagetest.h"
#include "xdibimage.h"
#include "xmaskfilter.h"

namespace {

// Drops the fraction instead of rounding. An alpha of 255 gives a factor of exactly 1, so the
// value passes unchanged.
int Scaled(int value, int alpha)
{
    return (int)(value * (alpha / 255.0));
}

// A colour image, its mask and a destination, all of one size; the filter holds the pair.
class XMaskFilterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        colour = XNEW(XDibImage);
        mask = XNEW(XDibImage);
        ASSERT_EQ(0, colour->Create(XSize(6, 3), KvDepthFormat(24)));
        ASSERT_EQ(0, mask->Create(XSize(6, 3), KvDepthFormat(8)));
        ASSERT_EQ(0, target.Create(XSize(6, 3), KvDepthFormat(24)));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 6; ++x)
            {
                for (int k = 0; k < 3; ++k)
                {
                    // The cast wraps: x = 5, y = 2, k = 2 gives 533, stored as 21. The destination
                    // values below stay between 3 and 255 without wrapping.
                    colour->GetPixelPtr(x, y)[k] = (unsigned char)(40 * x + 70 * y + 90 * k + 13);
                    target.GetPixelPtr(x, y)[k] = (unsigned char)(255 - 30 * x - 50 * k - y);
                }
                *mask->GetPixelPtr(x, y) = (unsigned char)(y == 0 ? kAlphas[x] : 100 * y + x);
            }
        filter = XNEW(XMaskFilter);
        filter->SetImage(colour);
        filter->SetMask(mask);
    }
    void TearDown() override
    {
        // Null when a test has released the filter itself, or when SetUp stopped at a failed
        // assertion before making it.
        if (filter)
            filter->Release();
        colour->Release();
        mask->Release();
    }
    // Needs the destination as it was before the copy, because the copy overwrites one of the two
    // inputs.
    int Blended(int x, int y, int k, XImage& before)
    {
        int a = mask->GetChannel(x, y, XImage::CHANNEL_INDEX);
        // The two parts lose their fractions separately, so blending equal colours can darken them
        // by one: 100 over 100 at alpha 128 gives 50 + 49 = 99. Rounding the sum once would not
        // match.
        return Scaled(colour->GetPixelPtr(x, y)[k], a) + Scaled(before.GetPixelPtr(x, y)[k], 255 - a);
    }

    // Alphas for the top mask row: both ends, their neighbours and the two middle values. Lower
    // rows hold 100 * y + x, so no two of their pixels share an alpha.
    static constexpr int kAlphas[6] = {0, 1, 127, 128, 254, 255};
    XDibImage* colour = nullptr;
    XDibImage* mask = nullptr;
    XDibImage target;
    XMaskFilter* filter = nullptr;
};

TEST_F(XMaskFilterTest, BlendsEachColourByItsMask)
{
    XDibImage before;
    ASSERT_EQ(0, before.Create(XSize(6, 3), KvDepthFormat(24)));
    target.CopyTo(&before, XPoint(0, 0), XRect(0, 0, 6, 3));
    KvAssertRecorder recorder;
    EXPECT_EQ(0, filter->CopyTo(&target, XPoint(0, 0), XRect(0, 0, 6, 3)));
    EXPECT_EQ(0u, recorder.AssertCount());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            for (int k = 0; k < 3; ++k)
                ASSERT_EQ(Blended(x, y, k, before), target.GetPixelPtr(x, y)[k]) << x << ", " << y << " byte " << k;
    // Mask 255 copies the colour, mask 0 keeps the destination.
    EXPECT_EQ(0, memcmp(colour->GetPixelPtr(5, 0), target.GetPixelPtr(5, 0), 3));
    EXPECT_EQ(0, memcmp(before.GetPixelPtr(0, 0), target.GetPixelPtr(0, 0), 3));
}

TEST_F(XMaskFilterTest, HalfMaskOverBlackGivesTheScaledColour)
{
    for (int y = 0; y < 3; ++y)
        memset(target.GetPixelPtr(0, y), 0, target.GetStride());
    // Source pixel (3, 0) has alpha 128. Over black the destination's share is 0, leaving only the
    // scaled colour, and the 1 x 1 area must not touch the neighbour checked last.
    filter->CopyTo(&target, XPoint(0, 0), XRect(3, 0, 1, 1));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Scaled(colour->GetPixelPtr(3, 0)[k], 128), target.GetPixelPtr(0, 0)[k]);
    EXPECT_EQ(0, target.GetPixelPtr(1, 0)[0]);
}

TEST_F(XMaskFilterTest, ARectangleTakesItsOwnMaskRows)
{
    XDibImage before;
    ASSERT_EQ(0, before.Create(XSize(6, 3), KvDepthFormat(24)));
    target.CopyTo(&before, XPoint(0, 0), XRect(0, 0, 6, 3));
    filter->CopyTo(&target, XPoint(0, 0), XRect(2, 1, 3, 2));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            for (int k = 0; k < 3; ++k)
            {
                int expected = before.GetPixelPtr(x, y)[k];
                // Destination pixel (x, y) takes both colour and alpha from (x + 2, y + 1).
                // Reading the mask from its own origin would give the alphas of row 0 instead.
                if (x < 3 && y < 2)
                {
                    int a = mask->GetChannel(x + 2, y + 1, XImage::CHANNEL_INDEX);
                    expected = Scaled(colour->GetPixelPtr(x + 2, y + 1)[k], a) + Scaled(expected, 255 - a);
                }
                ASSERT_EQ(expected, target.GetPixelPtr(x, y)[k]) << x << ", " << y;
            }
}

TEST_F(XMaskFilterTest, PresentsTheColourImageWithTheMaskAsAlpha)
{
    EXPECT_TRUE(XSize(6, 3) == filter->GetSize());
    EXPECT_EQ(0x1000Du, filter->GetCaps());
    EXPECT_TRUE(filter->GetCaps() & XCAPS_TRANSPARENT);
    EXPECT_EQ(colour->GetChannel(4, 2, 1), filter->GetChannel(4, 2, 1));
    EXPECT_EQ(mask->GetChannel(4, 2, 4), filter->GetChannel(4, 2, XImage::CHANNEL_ALPHA));
    // From the fixture's mask formula: 100 * 2 + 4.
    EXPECT_EQ(204, filter->GetChannel(4, 2, XImage::CHANNEL_ALPHA));
    EXPECT_EQ(nullptr, filter->GetPalette());
    // A depth of 0 and no palette, even though both images are set.
    EXPECT_EQ(0, filter->GetPixelFormat().GetBpp());
    EXPECT_EQ(colour, filter->GetImage());
    EXPECT_EQ(mask, filter->GetMask());
}

TEST_F(XMaskFilterTest, HoldsReferencesToBothImages)
{
    EXPECT_EQ(2, colour->GetRefCount());
    EXPECT_EQ(2, mask->GetRefCount());
    // Setting the image it already holds must neither add a reference nor lose one.
    filter->SetImage(colour);
    EXPECT_EQ(2, colour->GetRefCount());
    XDibImage* other = XNEW(XDibImage);
    filter->SetMask(other);
    EXPECT_EQ(1, mask->GetRefCount());
    EXPECT_EQ(2, other->GetRefCount());
    other->Release();
    filter->Release();
    // Keeps TearDown from releasing the filter a second time.
    filter = nullptr;
    EXPECT_EQ(1, colour->GetRefCount());
}

// The mask may be smaller than the colour image, and the destination smaller than both.
TEST_F(XMaskFilterTest, CopiesAreCutToAllThreeImages)
{
    XDibImage* small = XNEW(XDibImage);
    ASSERT_EQ(0, small->Create(XSize(2, 3), KvDepthFormat(8)));
    memset(small->GetPixelPtr(0, 0), 255, 2);
    filter->SetMask(small);
    // The filter's reference now keeps the small mask alive.
    small->Release();
    XDibImage before;
    ASSERT_EQ(0, before.Create(XSize(6, 3), KvDepthFormat(24)));
    target.CopyTo(&before, XPoint(0, 0), XRect(0, 0, 6, 3));
    KvAssertRecorder recorder;
    filter->CopyTo(&target, XPoint(1, 0), XRect(0, 0, 6, 1));
    EXPECT_EQ(1u, recorder.AssertCount());
    // The mask is the narrowest of the three, so two of the six requested columns are copied: 6
    // bytes at columns 1 and 2. Columns 3 to 5, 9 bytes, stay as they were. The cut is reported
    // once, yet the rest is still drawn.
    EXPECT_EQ(0, memcmp(colour->GetPixelPtr(0, 0), target.GetPixelPtr(1, 0), 6));
    EXPECT_EQ(0, memcmp(before.GetPixelPtr(3, 0), target.GetPixelPtr(3, 0), 9));
    // Only one pixel of the 2 x 2 area fits at the last corner.
    filter->CopyTo(&target, XPoint(5, 2), XRect(0, 0, 2, 2));
    EXPECT_EQ(2u, recorder.AssertCount());
}

TEST_F(XMaskFilterTest, MissingImagesAndWrongFormatsAreReported)
{
    XDibImage before;
    ASSERT_EQ(0, before.Create(XSize(6, 3), KvDepthFormat(24)));
    target.CopyTo(&before, XPoint(0, 0), XRect(0, 0, 6, 3));
    KvAssertRecorder recorder;
    filter->CopyTo(&target, XPoint(0, 0), XRect(0, 0, 6, 3));
    EXPECT_EQ(0u, recorder.AssertCount());
    // The valid copy above changed the destination; it is put back so that the final comparison
    // shows only what the faulty copies did.
    target.CopyTo(&before, XPoint(0, 0), XRect(0, 0, 6, 3));
    filter->SetImage(mask);
    filter->CopyTo(&target, XPoint(0, 0), XRect(0, 0, 6, 3));
    filter->SetImage(colour);
    filter->SetMask(colour);
    filter->CopyTo(&target, XPoint(0, 0), XRect(0, 0, 6, 3));
    filter->SetMask(0);
    filter->CopyTo(&target, XPoint(0, 0), XRect(0, 0, 6, 3));
    EXPECT_EQ(0, filter->GetChannel(0, 0, 0));
    // One each for the 8-bit colour image, the 24-bit mask, the missing mask in a copy and the
    // missing mask in GetChannel.
    EXPECT_EQ(4u, recorder.AssertCount());
    EXPECT_EQ("xmaskfilter.cpp", recorder.Asserts()[0].file);
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(0, memcmp(before.GetPixelPtr(0, y), target.GetPixelPtr(0, y), 18)) << y;
}

}  // namespace
