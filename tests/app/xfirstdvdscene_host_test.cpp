// The demo CD's DVD introduction in the real menu window (tests/programs/scenehost, kind "dvd"):
// its background, the upper pages in the scene's light colours, the lower pages on their plates
// beside their category pictures, and a link opening its address through the real shell (the
// recorder in the test prefix). It runs on a screen of its own
// (tests/support/kvscenehost.h).
#include <gtest/gtest.h>
#include <string>
#include "kvscenehost.h"

TEST(XFirstDvdSceneHost, DemoPagesShowOnTheirPicturesAndALinkOpens)
{
    if (!KvSceneHost::OnItsOwnScreen())
        GTEST_SKIP() << "runs on a screen of its own";
    KvSceneHost host({"dvd"});
    ASSERT_NE(nullptr, host.Window());
    ASSERT_TRUE(host.WaitForPixel(20, 250, 0x7A4FB0)) << "the first category did not show";
    KvSaveScreenshot("firstdvdscene-demo", host.Window());
    // The lower items stand at y 226 + 69 k.
    host.ExpectPixels({
        {8, 522, 0x1D3F78, "the background's footer"},
        {20, 250, 0x7A4FB0, "Komercni beside the first lower page of column 1"},
        {428, 250, 0xD9700E, "Audio beside the first lower page of column 2"},
        {388, 256, 0xFFFFFF, "DownBackLeft under the first page of column 1"},
        {790, 256, 0xFFFFFF, "DownBackRight under the first page of column 2"},
        {22, 372, 0x2E9A5B, "the third category, Uvod\\Komunikace: the introduction's box title"},
    });
    host.ExpectInks({
        {15, 9, 385, 36, 0xDEE9CC, "the first upper page's text in the scene's text colour"},
        {15, 81, 385, 18, 0xFFFFFF, "the first upper page's links in the scene's link colour"},
        {440, 9, 350, 18, 0xDEE9CC, "the upper page of column 2"},
        {70, 226, 310, 18, 0x3D3D3D, "the first lower page's title in the default title colour"},
        {70, 262, 310, 18, 0xFF0000, "the first lower page's link in the default link colour"},
        {463, 226, 310, 18, 0x3D3D3D, "the first lower page of column 2"},
    });

    std::string opened = host.OpenedByClick(500, 72);  // www.vantora.example in Uvod\Akce2a
    EXPECT_NE(std::string::npos, opened.find("http://www.vantora.example/")) << opened;
    host.ExpectCleanClose();
}
