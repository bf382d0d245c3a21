#include <gtest/gtest.h>
#include <windows.h>
#include <stdlib.h>
#include <string>
#include "kvgallerytest.h"
#include "kvimportfiles.h"
#include "kvwords.h"
#include "xbuttonsc.h"
#include "xformatedtextrenderer.h"

namespace {

// The viewer's buttons on the stage (the root lies at the content layer's top).
XPoint At(int x, int y)
{
    return XPoint(x, y + KV_CONTENT_TOP);
}

class XPictureViewSceneTest : public KvGalleryTest
{
protected:
    void Click(DWORD id)
    {
        EXPECT_TRUE(ClickSprite(id)) << "button " << id;
        Frames(1);
    }
    std::string Buttons() const
    {
        return KvWords(Viewer()->GetPreviousButton()->IsVisible() ? "previous" : "-",
                       Viewer()->GetNextButton()->IsVisible() ? "next" : "-");
    }
};

// Each picture is scaled to fill the area on one side and centred on the other, smaller ones
// enlarged; the screen shows its colours there.
TEST_F(XPictureViewSceneTest, PicturesFitTheAreaCentred)
{
    StartGallery();
    struct sFit
    {
        DWORD index;
        XRect rect;
    } fits[] = {
        {0, XRect(85, 166, 400, 300)},   // 1024 x 768
        {2, XRect(154, 141, 262, 350)},  // 480 x 640
        {3, XRect(85, 191, 400, 250)},   // 1280 x 800
        {9, XRect(85, 166, 400, 300)},   // 320 x 240, enlarged
    };
    for (const sFit& fit : fits)
    {
        SCOPED_TRACE(fit.index);
        XPictureViewScene* viewer = OpenViewer(fit.index);
        ASSERT_NE(nullptr, viewer->GetPicture());
        EXPECT_EQ(fit.rect, viewer->GetPictureSprite()->GetRect());
        EXPECT_TRUE(viewer->GetPictureSprite()->IsVisible());
        XSize size = viewer->GetPicture()->GetSize();
        DWORD shown =
            ScreenPixel(fit.rect.left + fit.rect.Width() / 2, fit.rect.top + fit.rect.Height() / 2 + KV_CONTENT_TOP);
        EXPECT_TRUE(KvNearColor(KvPixel(viewer->GetPicture(), size.cx / 2, size.cy / 2), shown, 40))
            << std::hex << shown;
        EXPECT_TRUE(viewer->GetCaptionSprite()->IsVisible());
    }
    EXPECT_EQ(0u, asserts.AssertCount());
    EXPECT_TRUE(presentation->modal.calls.empty());
}

// The step buttons and the arrow keys go through the set and stop at its ends, where the
// button is hidden; a picture without caption hides the caption.
TEST_F(XPictureViewSceneTest, ButtonsAndArrowKeysStepThroughTheSet)
{
    StartGallery();
    XPictureViewScene* viewer = OpenViewer(0);
    EXPECT_EQ("- next", Buttons());
    PressKey(VK_LEFT);
    PressKey(VK_UP);
    EXPECT_EQ(0, viewer->GetIndex());
    Click(XPictureViewScene::ID_NEXT);
    Click(XPictureViewScene::ID_NEXT);
    EXPECT_EQ(2, viewer->GetIndex());
    EXPECT_EQ("previous next", Buttons());
    Click(XPictureViewScene::ID_PREVIOUS);
    EXPECT_EQ(1, viewer->GetIndex());
    for (int i = 0; i < 6; ++i)
        PressKey(i % 2 ? VK_RIGHT : VK_DOWN);
    EXPECT_EQ(7, viewer->GetIndex());
    PressKey(VK_RIGHT);
    EXPECT_EQ(8, viewer->GetIndex());
    EXPECT_FALSE(viewer->GetCaptionSprite()->IsVisible()) << "picture 9 has no caption";
    PressKey(VK_RIGHT);
    EXPECT_EQ(9, viewer->GetIndex());
    EXPECT_EQ("previous -", Buttons());
    EXPECT_TRUE(viewer->GetCaptionSprite()->IsVisible());
    PressKey(VK_DOWN);
    EXPECT_EQ(9, viewer->GetIndex());
    EXPECT_EQ(0u, asserts.AssertCount());
}

// Enter, the zoom button and a click on the picture toggle the natural-size view over the
// stage; Esc leaves it and does nothing otherwise; stepping while zoomed keeps the zoom.
TEST_F(XPictureViewSceneTest, TheZoomShowsThePictureAtItsNaturalSize)
{
    StartGallery();
    XPictureViewScene* viewer = OpenViewer(9);  // 320 x 240
    PressKey(VK_ESCAPE);
    EXPECT_EQ(0, viewer->IsZoomed());
    PressKey(VK_RETURN);
    ASSERT_EQ(1, viewer->IsZoomed());
    EXPECT_FALSE(viewer->GetPictureSprite()->IsVisible());
    EXPECT_TRUE(viewer->GetOverlay()->IsVisible());
    EXPECT_EQ(XRect(240, 180, 320, 240), viewer->GetOverlay()->GetRect());
    XImage* picture = LargePicture(10);
    ASSERT_NE(nullptr, picture);
    for (const XPoint& p : {XPoint(0, 0), XPoint(160, 120), XPoint(319, 239)})
        EXPECT_EQ(KvPixel(picture, p.x, p.y), ScreenPixel(240 + p.x, 180 + p.y)) << p.x << "," << p.y;
    picture->Release();
    SaveScreen("gallery_viewer_zoomed");

    PressKey(VK_LEFT);  // 400 x 300
    EXPECT_EQ(1, viewer->IsZoomed());
    EXPECT_EQ(XRect(200, 150, 400, 300), viewer->GetOverlay()->GetRect());
    EXPECT_FALSE(viewer->GetPictureSprite()->IsVisible());
    PressKey(VK_ESCAPE);
    EXPECT_EQ(0, viewer->IsZoomed());
    EXPECT_FALSE(viewer->GetOverlay()->IsVisible());
    EXPECT_TRUE(viewer->GetPictureSprite()->IsVisible());

    Click(XPictureViewScene::ID_ZOOM);
    EXPECT_EQ(1, viewer->IsZoomed());
    ClickAt(XPoint(400, 300));
    Frames(1);
    EXPECT_EQ(0, viewer->IsZoomed()) << "a click on the zoomed picture returns";
    EXPECT_EQ(0u, asserts.AssertCount());
}

// The scenario keeps the shown picture: leaving and Back reopen the viewer on it.
TEST_F(XPictureViewSceneTest, LeavingAndBackReopenTheSamePicture)
{
    StartGallery();
    OpenThumbnails();
    ClickAt(XPoint(100 + 60, 166 + 130 + 60));  // picture 4
    Frames(1);
    ASSERT_EQ(11u, Scenario()->GetSceneId());
    EXPECT_EQ(3, Viewer()->GetIndex());
    PressKey(VK_RIGHT);
    PressKey(VK_RIGHT);
    EXPECT_EQ(5, Viewer()->GetIndex());
    Scenario()->GoTo(2, 0);
    Frames(1);
    Scenario()->Back();
    Frames(1);
    ASSERT_EQ(11u, Scenario()->GetSceneId());
    EXPECT_EQ(5, Viewer()->GetIndex());
    EXPECT_EQ(XRect(85, 166, 400, 300), Viewer()->GetPictureSprite()->GetRect());
    Scenario()->Back();
    Frames(1);
    EXPECT_EQ(10u, Scenario()->GetSceneId());
    EXPECT_EQ(0u, asserts.AssertCount());
}

// The four links hand the shown picture to the picture operations: the file itself is saved,
// the clipboard gets its pixels as a 24-bit DIB, wallpaper and printing get a 24-bit DIB.
TEST_F(XPictureViewSceneTest, TheFourActionsGetTheShownPicture)
{
    StartGallery();
    OpenViewer(0);
    PressKey(VK_RIGHT);
    std::string target = root.Path("Ulozeno.jpg");
    presentation->modal.files.push_back(target);
    ClickAt(At(668 + 60, 290 + 16));
    EXPECT_NE(std::string::npos, scenes->TakeCalls().find("SaveImageAs Viewer\\Set_01\\Large\\002 Vantora.jpg"));
    std::string saved;
    {
        XFileStream file;
        ASSERT_EQ(0u, file.Open(target.c_str(), XFileStream::MODE_READ, 0));
        saved.resize(file.GetSize());
        file.Read(&saved[0], (unsigned int)saved.size(), 0);
    }
    EXPECT_TRUE(saved == KvReadDemoCdFile("System\\Image\\Viewer\\Set_01\\Large\\002.jpg")) << "byte for byte";

    ClickAt(At(668 + 60, 331 + 16));
    XImage* picture = LargePicture(2);
    ASSERT_NE(nullptr, picture);
    XDibImage* expected = XPictureViewScene::MakeDib24(picture);
    std::string bytes(expected->ExportDIB(0), '\0');
    expected->ExportDIB(&bytes[0]);
    ASSERT_TRUE(OpenClipboard(0));
    HANDLE block = GetClipboardData(CF_DIB);
    ASSERT_NE(nullptr, block);
    std::string clip((const char*)GlobalLock(block),
                     GlobalSize(block) < bytes.size() ? GlobalSize(block) : bytes.size());
    GlobalUnlock(block);
    CloseClipboard();
    EXPECT_TRUE(clip == bytes) << "the clipboard's CF_DIB";
    EXPECT_EQ(24, (int)XGetWord16((const unsigned char*)clip.data() + 14));
    expected->Release();

    scenes->TakeCalls();
    ClickAt(At(668 + 60, 372 + 16));
    ClickAt(At(668 + 60, 413 + 16));
    std::string calls = scenes->TakeCalls();
    EXPECT_NE(std::string::npos, calls.find("Wallpaper Vantora.bmp 800x600 24")) << calls;
    EXPECT_NE(std::string::npos, calls.find("Print 800x600 24")) << calls;
    ASSERT_NE(nullptr, gallery->handed);
    EXPECT_TRUE(KvSameImage(picture, gallery->handed));
    picture->Release();
    EXPECT_EQ(0u, asserts.AssertCount());
}

// A 32-bit TGA picture comes as a colour picture under a mask: the operations get a 24-bit
// DIB of its colours, never the masked picture itself.
TEST_F(XPictureViewSceneTest, APictureWithAlphaIsHandedOverAsA24BitDib)
{
    KvTgaLayout layout = {2, false, true, 40, 30, 32, 8, "", 0, ""};
    root.WriteImage("Viewer\\Set_01\\Large\\001", "tga", KvTga(layout, [](int x, int y) {
                        return std::string({(char)(x * 6), (char)(y * 8), (char)0x90, (char)0xFF});
                    }));
    StartGallery();
    OpenViewer(0);
    ClickAt(At(668 + 60, 413 + 16));
    ASSERT_NE(nullptr, gallery->handed);
    EXPECT_EQ(24, gallery->handed->GetPixelFormat().GetBpp());
    for (const XPoint& p : {XPoint(0, 0), XPoint(39, 29), XPoint(20, 10)})
        EXPECT_EQ((DWORD)(0x900000 | (p.y * 8) << 8 | (p.x * 6)), KvPixel(gallery->handed, p.x, p.y));
    EXPECT_EQ(0u, asserts.AssertCount());
}

// A missing picture hides the picture and the operations do nothing, and stepping goes on; an
// index outside the set is its nearest picture; without a caption file nothing is shown.
TEST_F(XPictureViewSceneTest, MissingPicturesIndicesOutsideAndNoCaptionFile)
{
    root.Remove("System\\Image\\Viewer\\Set_01\\Large\\002.jpg");
    StartGallery();
    XPictureViewScene* viewer = OpenViewer(1);
    EXPECT_EQ(nullptr, viewer->GetPicture());
    EXPECT_FALSE(viewer->GetPictureSprite()->IsVisible());
    EXPECT_EQ(1u, presentation->modal.Calls("message").size()) << "the program's own box";
    scenes->TakeCalls();
    for (int y : {331, 372, 413})
        ClickAt(At(668 + 60, y + 16));
    EXPECT_EQ(std::string::npos, scenes->TakeCalls().find("Print"));
    PressKey(VK_RETURN);
    PressKey(VK_RIGHT);
    EXPECT_EQ(2, viewer->GetIndex());
    EXPECT_NE(nullptr, viewer->GetPicture());

    EXPECT_EQ(9, OpenViewer(50)->GetIndex());
    EXPECT_EQ(9, OpenViewer(0xFFFFFFFFu)->GetIndex());

    root.Remove(kCaptions);
    viewer = OpenViewer(4);
    EXPECT_EQ(0u, viewer->GetCount());
    EXPECT_EQ("- -", Buttons());
    EXPECT_EQ(nullptr, viewer->GetPicture());
    EXPECT_FALSE(viewer->GetCaptionSprite()->IsVisible());
    PressKey(VK_RIGHT);
    PressKey(VK_RETURN);
    PressKey(VK_ESCAPE);
    ExpectNothingLeft();
}

}  // namespace
