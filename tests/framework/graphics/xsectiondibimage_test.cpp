/*
 * Exercises an image whose pixels live in a GDI DIB section: creation with a DC or with 0, drawing
 * by GDI, failure codes and release. A handle is proved deleted by asking GDI about it after the
 * image let go of it, and heap memory is checked against an allocation serial taken before each
 * test. Every Create first drops what the image held, whichever kind of storage that was.
 */
#include <gtest/gtest.h>
#include "kvimagetest.h"
#include "xdc.h"
#include "xsectiondibimage.h"

namespace {

class XSectionDibImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dc.CreateCompatible(0);
        // Taken after the DC is set up, so that nothing allocated for the DC counts as a leak of
        // the image.
        serial = XGetAllocationSerial();
    }
    XDC dc;
    unsigned long long serial = 0;
};

TEST_F(XSectionDibImageTest, TheBitsAreTheSectionsAndGdiDrawsIntoThem)
{
    XSectionDibImage image;
    ASSERT_EQ(0, image.Create(XSize(8, 4), KvDepthFormat(24), &dc));
    ASSERT_NE(HBITMAP(0), image.GetBitmap());
    DIBSECTION section = {};
    ASSERT_EQ((int)sizeof section, GetObjectA(image.GetBitmap(), sizeof section, &section));
    // The rows are stored bottom-up, which the positive biHeight confirms, so the lowest of the
    // four rows comes first in memory.
    EXPECT_EQ(image.GetPixelPtr(0, 3), section.dsBm.bmBits);
    EXPECT_EQ(4, section.dsBmih.biHeight);
    EXPECT_EQ(24, section.dsBmih.biBitCount);
    EXPECT_EQ(24, image.GetStride());

    HGDIOBJ previous = SelectObject(dc.GetHdc(), image.GetBitmap());
    RECT rect = {1, 0, 3, 1};
    HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
    FillRect(dc.GetHdc(), &rect, brush);
    DeleteObject(brush);
    // GDI may queue drawing calls; without the flush the pixels could be read before the fill has
    // reached them.
    GdiFlush();
    SelectObject(dc.GetHdc(), previous);
    EXPECT_EQ(30, image.GetChannel(2, 0, XImage::CHANNEL_BLUE));
    EXPECT_EQ(20, image.GetChannel(2, 0, XImage::CHANNEL_GREEN));
    EXPECT_EQ(10, image.GetChannel(2, 0, XImage::CHANNEL_RED));
    // A RECT excludes its right and bottom edges, so only pixels 1 and 2 of row 0 are filled. The
    // neighbours must still hold the zero of a new section.
    EXPECT_EQ(0, image.GetChannel(3, 0, XImage::CHANNEL_RED));
    EXPECT_EQ(0, image.GetChannel(2, 1, XImage::CHANNEL_RED));
}

TEST_F(XSectionDibImageTest, BitFieldSectionsTakeTheMasks)
{
    XSectionDibImage image;
    ASSERT_EQ(0, image.Create(XSize(3, 2), KvDepthFormat(16), &dc));
    DIBSECTION section = {};
    ASSERT_EQ((int)sizeof section, GetObjectA(image.GetBitmap(), sizeof section, &section));
    EXPECT_EQ((DWORD)BI_BITFIELDS, section.dsBmih.biCompression);
    EXPECT_EQ(0x001Fu, section.dsBitfields[0]);
    EXPECT_EQ(0x07E0u, section.dsBitfields[1]);
    EXPECT_EQ(0xF800u, section.dsBitfields[2]);
}

TEST_F(XSectionDibImageTest, CreateResults)
{
    struct Case
    {
        XSize size;
        int depth;
        int result;
    };
    // 65536 x 65536 pixels and rows of 0x40000000 x 4 bytes both come to 2^32, which wraps to 0 in
    // 32 bits. 24000 x 3 x 29000 is 2,088,000,000 bytes, still below 2^31, so only GDI can refuse
    // it.
    const Case cases[] = {
        {XSize(0, 2), 24, 0x4000},
        {XSize(2, -1), 24, 0x4000},
        {XSize(2, 2), 0, 0x4001},
        {XSize(65536, 65536), 24, 0x4002},
        {XSize(0x40000000, 2), 32, 0x4002},
        // Passes the size checks; GDI cannot make the section.
        {XSize(24000, 29000), 24, 0x4002},
    };
    for (const Case& c : cases)
    {
        XSectionDibImage image;
        // Each case starts with a live section, so a failed Create must also be seen to give up
        // the old one.
        ASSERT_EQ(0, image.Create(XSize(2, 2), KvDepthFormat(24), &dc));
        HBITMAP old = image.GetBitmap();
        EXPECT_EQ(c.result, image.Create(c.size, KvDepthFormat(c.depth), &dc)) << c.size.cx << " x " << c.size.cy;
        EXPECT_EQ(HBITMAP(0), image.GetBitmap());
        EXPECT_EQ(0, GetObjectA(old, sizeof(DIBSECTION), 0)) << "the old section is deleted";
        KvAssertRecorder recorder;
        EXPECT_EQ(nullptr, image.GetPixelPtr(0, 0));
        EXPECT_EQ(1u, recorder.AssertCount());
        EXPECT_EQ("", KvLeaksSince(serial));
    }
}

TEST_F(XSectionDibImageTest, DestroyDeletesTheSectionAndTheHeader)
{
    HBITMAP bitmap;
    {
        XSectionDibImage image;
        ASSERT_EQ(0, image.Create(XSize(4, 4), KvDepthFormat(8), &dc));
        image.Destroy();
        EXPECT_EQ(HBITMAP(0), image.GetBitmap());
        EXPECT_EQ("", KvLeaksSince(serial));
        ASSERT_EQ(0, image.Create(XSize(4, 4), KvDepthFormat(24), 0));
        bitmap = image.GetBitmap();
        ASSERT_NE(HBITMAP(0), bitmap);
        // The live image has to show up here, or the empty leak reports around it would prove
        // nothing.
        EXPECT_NE("", KvLeaksSince(serial));
    }
    EXPECT_EQ(0, GetObjectA(bitmap, sizeof(DIBSECTION), 0));
    EXPECT_EQ("", KvLeaksSince(serial));
}

// The plain DIB creation stays available on a section image and is freed as such.
TEST_F(XSectionDibImageTest, AHeapDibInASectionImageIsFreed)
{
    {
        XSectionDibImage image;
        ASSERT_EQ(0, image.Create(XSize(4, 4), KvDepthFormat(24)));
        EXPECT_EQ(HBITMAP(0), image.GetBitmap());
        EXPECT_NE(nullptr, image.GetPixelPtr(3, 3));
        ASSERT_EQ(0, image.Create(XSize(4, 4), KvDepthFormat(24), &dc));
        EXPECT_NE(HBITMAP(0), image.GetBitmap());
        // Going from heap to section and back makes each Create release the other kind of storage;
        // the scope then ends with a heap DIB for the destructor.
        ASSERT_EQ(0, image.Create(XSize(2, 2), KvDepthFormat(24)));
        EXPECT_EQ(HBITMAP(0), image.GetBitmap());
    }
    EXPECT_EQ("", KvLeaksSince(serial));
}

}  // namespace
