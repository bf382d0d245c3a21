/*
 * Checks how an image sprite sizes and places its picture inside a box, by the computed rectangle
 * and by pixels read from a rendered stage. The fixture puts one 60 x 60 sprite at (20, 10) over a
 * plain backdrop. Each test gives it an image or sizes, then compares, so a stage pixel is the
 * sprite's corner plus the picture's offset plus the point in the picture.
 */
#include <gtest/gtest.h>
#include "kvstage.h"
#include "kvtest.h"
#include "ximagesprite.h"

namespace {

// A picture that says it does not cover its rectangle (as one with a mask does).
class KvMaskedImage : public XDibImage
{
public:
    unsigned int GetCaps() const override { return XDibImage::GetCaps() | XCAPS_TRANSPARENT; }
};

class XImageSpriteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(0, m_stage.Init());
        // The backdrop's colour differs from the test pictures' colours, so a pixel tells which of
        // the two is showing.
        m_stage.AddFill(m_stage.GetRootSprite(), XRect(0, 0, 160, 120), 0xFF305070);
        m_sprite = XNEW(XImageSprite)(&m_stage);
        m_sprite->SetRect(XRect(20, 10, 60, 60));
        m_stage.GetRootSprite()->AddChild(m_sprite);
        m_sprite->Init();
        m_sprite->SetBoxSize(XSize(60, 60));
    }
    void TearDown() override
    {
        // Released before the count is read, so that asserts raised by the release fail the test
        // too.
        m_sprite->Release();
        EXPECT_EQ(0u, m_checks.AssertCount());
    }
    DWORD Screen(int x, int y)
    {
        // A frame is rendered first; otherwise the pixel would predate the latest SetImage.
        m_stage.Frame(40, 0);
        return KvPixel(m_stage.Layer()->m_screen, x, y);
    }

    KvAssertRecorder m_checks;
    KvStage m_stage;
    XImageSprite* m_sprite = 0;
};

TEST_F(XImageSpriteTest, FitsWithoutEnlarging)
{
    struct
    {
        // A side of -1 is free and follows from the other: 100 x 50 in (25, -1) gives 25 x 12, the
        // half pixel dropped. An empty image turns a free side into 0.
        XSize image, box, fitted;
    } cases[] = {
        {XSize(100, 50), XSize(200, 200), XSize(100, 50)}, {XSize(100, 50), XSize(50, 50), XSize(50, 25)},
        {XSize(100, 50), XSize(-1, 25), XSize(50, 25)},    {XSize(100, 50), XSize(25, -1), XSize(25, 12)},
        {XSize(100, 50), XSize(-1, -1), XSize(100, 50)},   {XSize(100, 50), XSize(0, 0), XSize(0, 0)},
        {XSize(0, 0), XSize(0, 0), XSize(0, 0)},           {XSize(0, 0), XSize(-1, 10), XSize(0, 10)},
    };
    for (const auto& c : cases)
    {
        // FitSize overwrites its second argument, so a copy keeps the original box for the failure
        // message.
        XSize box = c.box;
        m_sprite->FitSize(c.image, box);
        EXPECT_EQ(c.fitted, box) << c.image.cx << "x" << c.image.cy << " in " << c.box.cx << "x" << c.box.cy;
    }
}

TEST_F(XImageSpriteTest, AnOpaqueImageIsScaledAndCentred)
{
    XDibImage* image = KvMakeImage(XSize(100, 50), 0xC08040);
    m_sprite->SetImage(image, 1);
    EXPECT_EQ(XRect(0, 15, 60, 30), m_sprite->GetPicture()->GetRect());
    // Stage rows 25 to 54 show the picture, the rows above and below the backdrop.
    EXPECT_EQ(0xC08040u, Screen(20, 25));
    EXPECT_EQ(0xC08040u, Screen(79, 54));
    EXPECT_NE(0xC08040u, Screen(50, 24));
    EXPECT_NE(0xC08040u, Screen(50, 55));
    image->Release();
}

TEST_F(XImageSpriteTest, AMaskedImageIsShownUnscaledThenAnOpaqueOneIsZoomedAgain)
{
    KvMaskedImage* masked = XNEW(KvMaskedImage)();
    masked->Create(XSize(90, 8), KvDepthFormat(24));
    m_sprite->SetImage(masked, 1);
    // Wider than the 60-pixel box, yet not shrunk.
    EXPECT_EQ(XSize(90, 8), m_sprite->GetPicture()->GetRect().Size());
    XDibImage* image = KvMakeImage(XSize(30, 30), 0x10E020);
    m_sprite->SetImage(image, 1);
    // Smaller than the box, so not enlarged, only centred: (60 - 30) / 2 = 15.
    EXPECT_EQ(XRect(15, 15, 30, 30), m_sprite->GetPicture()->GetRect());
    EXPECT_EQ(0x10E020u, Screen(50, 40));
    m_sprite->SetImage(0, 1);
    EXPECT_FALSE(m_sprite->GetPicture()->IsVisible());
    EXPECT_NE(0x10E020u, Screen(50, 40));
    image->Release();
    masked->Release();
}

TEST_F(XImageSpriteTest, WithoutFittingTheBoxIsTheSize)
{
    XDibImage* image = KvMakeImage(XSize(10, 10), 0x102030);
    m_sprite->SetBoxSize(XSize(40, 20));
    m_sprite->SetImage(image, 0);
    // The 10 x 10 image is stretched to the 40 x 20 box and centred in the 60 x 60 sprite: offsets
    // (60 - 40) / 2 and (60 - 20) / 2.
    EXPECT_EQ(XRect(10, 20, 40, 20), m_sprite->GetPicture()->GetRect());
    EXPECT_EQ(0x102030u, Screen(20 + 10, 10 + 20));
    image->Release();
}

}  // namespace
