// The demo CD's hardware columns in the real menu window (tests/programs/scenehost, kind "hw"):
// the two columns of pages at their places in the default colours over the hardware section's
// background, and a link opening the maker's web site through the real shell (the recorder in
// the test prefix). It runs on a screen of its own
// (tests/support/kvscenehost.h).
#include <gtest/gtest.h>
#include <string>
#include "kvimage.h"
#include "kvscenehost.h"

TEST(XHardwareSceneHost, DemoPagesShowInTwoColumnsAndALinkOpens)
{
    if (!KvSceneHost::OnItsOwnScreen())
        GTEST_SKIP() << "runs on a screen of its own";
    KvSceneHost host({"hw"});
    ASSERT_NE(nullptr, host.Window());
    ASSERT_TRUE(host.WaitForPixel(42, 51, 0xF39A1E)) << "the title mark of column 1's first page at (40, 48)";
    KvSaveScreenshot("hardwarescene-demo", host.Window());
    EXPECT_TRUE(KvNearColor(host.Pixel(8, 522), 0x56677C, 10)) << "the hardware section's background, footer";
    host.ExpectPixels({{412, 51, 0xF39A1E, "the title mark of column 2's first page at (410, 48)"}});
    host.ExpectInks({
        {52, 48, 338, 22, 0x3D3D3D, "column 1's first title in the default title colour"},
        {422, 48, 338, 22, 0x3D3D3D, "column 2's first title"},
        {40, 72, 350, 18, 0x000000, "column 1's first text in the default text colour"},
        {40, 263, 350, 18, 0xFF0000, "the link of Hardware\\Soft1b in the default link colour"},
    });

    std::string opened = host.OpenedByClick(120, 271);  // www.tonka.example.com in Hardware\Soft1b
    EXPECT_NE(std::string::npos, opened.find("http://www.tonka.example.com/")) << opened;
    host.ExpectCleanClose();
}
