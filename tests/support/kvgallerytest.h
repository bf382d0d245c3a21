// Gallery tests: a data root with the generated gallery (set 1's pictures, thumbnails and
// captions, the viewer's and the scroll bar's pictures, the frame's art and the fonts),
// a headless presentation that logs what the viewer hands to the picture operations, and
// helpers that open the thumbnail page or the viewer through the scenario.
#ifndef KVGALLERYTEST_H
#define KVGALLERYTEST_H

#include <string>
#include <vector>
#include "kvdemocd.h"
#include "kvimage.h"
#include "kvprocess.h"
#include "kvscenetest.h"
#include "kvsoftlistfile.h"
#include "xdibimage.h"
#include "xfiledirectory.h"
#include "xpictureviewscene.h"
#include "xthumbailscene.h"

// Logs "Wallpaper <file> <width>x<height> <bits>" and "Print <width>x<height> <bits>" with the
// picture handed over, which it keeps; the clipboard and saving are the real ones.
class KvGalleryPresentation : public KvScenePresentation
{
public:
    using KvScenePresentation::KvScenePresentation;
    ~KvGalleryPresentation() override { Keep(handed, 0); }
    void SetWallpaper(XDibImage* image, const char* fileName) override { Hand("Wallpaper", fileName, image); }
    void PrintImage(XDibImage* image) override { Hand("Print", 0, image); }
    void SaveImageAs(const char* imageName, const char* suggestedName) override
    {
        calls.push_back(KvWords("SaveImageAs", imageName, suggestedName));
        KvScenePresentation::SaveImageAs(imageName, suggestedName);
    }

    XDibImage* handed = nullptr;

private:
    void Hand(const char* what, const char* fileName, XDibImage* image)
    {
        XSize size = image ? image->GetSize() : XSize(0, 0);
        std::string words = fileName ? KvWords(what, fileName) : std::string(what);
        calls.push_back(KvWords(words, std::to_string(size.cx) + "x" + std::to_string(size.cy),
                                image ? image->GetPixelFormat().GetBpp() : 0));
        Keep(handed, image);
    }
};

// The content layer's place on the stage.
const int KV_CONTENT_TOP = 66;

class KvGalleryTest : public KvSceneTest
{
protected:
    void SetUp() override
    {
        KvSceneTest::SetUp();
        if (IsSkipped())
            return;
        std::string images = KvBuildDir() + "\\democd\\System\\Image\\";
        root.CopyFrameArt();
        for (const char* folder : {"Viewer", "SoftList"})
            root.CopyTree(images + folder + "\\", std::string("System\\Image\\") + folder + "\\");
        root.CopyGeneratedFonts();
        root.Write(kCaptions, KvReadDemoCdFile(kCaptions));
    }
    // Starts the presentation; the boxes of the start are forgotten.
    void StartGallery()
    {
        gallery = XNEW(KvGalleryPresentation)(root.Path(), true);
        scenes = gallery;
        presentation = gallery;
        ASSERT_EQ(0, presentation->Init());
        Frames(2);
        presentation->modal.calls.clear();
        scenes->TakeCalls();
    }
    XThumbailScene* OpenThumbnails()
    {
        Scenario()->GoTo(10, 0);
        Frames(1);
        EXPECT_EQ(10u, Scenario()->GetSceneId());
        return static_cast<XThumbailScene*>(Scenario()->GetCurrentScene());
    }
    XPictureViewScene* OpenViewer(DWORD index)
    {
        Scenario()->GoTo(11, index);
        Frames(1);
        EXPECT_EQ(11u, Scenario()->GetSceneId());
        return Viewer();
    }
    XPictureViewScene* Viewer() const { return static_cast<XPictureViewScene*>(Scenario()->GetCurrentScene()); }
    // A picture of the data root as the program's importers read it (one reference), or null.
    XImage* Picture(const char* name)
    {
        return presentation->LoadImageFile(presentation->GetImageDirectory(), name, 0);
    }
    // The picture of set 1 (1 up).
    XImage* LargePicture(int number)
    {
        char name[64];
        snprintf(name, sizeof(name), "Viewer\\Set_01\\Large\\%.3i", number);
        return Picture(name);
    }
    void SaveScreen(const char* name)
    {
        Frames(1);
        EXPECT_TRUE(KvSaveBmp(scenes->Layer()->m_screen, KvTestOutputDir() + "\\" + name + ".bmp"));
    }
    DWORD ScreenPixel(int x, int y)
    {
        Frames(1);
        return KvPixel(scenes->Layer()->m_screen, x, y);
    }

    // Leaves the gallery and stops: no tracked block is left and nothing asserted.
    void ExpectNothingLeft()
    {
        Scenario()->GoTo(1, 0);
        Frames(1);
        Stop();
        EXPECT_EQ("", Leaks());
        EXPECT_EQ(0u, asserts.AssertCount());
    }

    static constexpr const char* kCaptions = "System\\Data\\Viewer\\Set_01.ini";
    KvGalleryPresentation* gallery = nullptr;
};

#endif
