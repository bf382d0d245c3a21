// The menu program walked with the real mouse on a screen of its own: from the
// introduction's boxes, the frame's menu, the commercial list and an offer link each scene
// opens in its section and the frame's Back button returns; the program ends with nothing
// leaked. Each scene's screenshot is kept.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string>
#include "kvapptest.h"
#include "kvmenuprogram.h"

namespace {

const char kLeakReportEnd[] = "*****************************\r\n";

// The footer's flat end of each section's background, at stage (8, 590).
struct sSection
{
    const char* name;
    DWORD color;
};
const sSection UVOD = {"Uvod", 0x2F6FB5}, NOVINKY = {"Novinky", 0xD9700E}, KOMUNIKACE = {"Komunikace", 0x2E9A5B},
               HARDWARE = {"Hardware", 0x56677C}, KOMERCE = {"SoftKomerce", 0x7A4FB0},
               SOFTWARE = {"Software", 0x138A8A}, SOFTINFO = {"SoftInfo", 0x1F7FA0}, SOFTLIST = {"SoftList", 0x2A8F7A},
               AKCE = {"Akce", 0xC9342F};

bool Near(DWORD a, DWORD b)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (abs((int)((a >> shift) & 0xFF) - (int)((b >> shift) & 0xFF)) > 12)
            return false;
    return true;
}

class VantoraWalk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!KvHasDisplay() || !getenv("KV_PRIVATE_SCREEN"))
            GTEST_SKIP() << "runs on a screen of its own (menu_walk_1400x1050)";
    }
    // Clicks the stage point with the real mouse.
    void Click(int x, int y)
    {
        SetCursorPos(origin.x + x, origin.y + y);
        Sleep(150);
        mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
        Sleep(80);
        mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    }
    DWORD Footer() const
    {
        RECT spot = {origin.x + 8, origin.y + 590, origin.x + 9, origin.y + 591};
        std::vector<DWORD> pixels = KvScreenPixels(spot);
        return pixels.empty() ? 0 : pixels[0];
    }
    // The section shown within five seconds; a screenshot named after the step.
    void Expect(const sSection& section, const std::string& step)
    {
        for (int waited = 0; waited < 5000 && !Near(section.color, Footer()); waited += 100)
            Sleep(100);
        Sleep(200);
        KvSaveScreenshot(("walk-" + step).c_str(), window);
        EXPECT_TRUE(Near(section.color, Footer()))
            << step << ": expected " << section.name << ", footer " << std::hex << Footer();
    }
    void Back(const sSection& section, const std::string& step)
    {
        Click(750, 577);
        Expect(section, step + "-back");
    }

    KvDataRoot root;
    HWND window = nullptr;
    POINT origin = {0, 0};
};

TEST_F(VantoraWalk, EveryScenesOpensFromTheMouseAndBackReturns)
{
    root.CopyTree(KvBuildDir() + "\\democd\\", "");
    std::string path = root.Path("Vantora.exe");
    CopyFileA(KvFindProgram("Vantora.exe").c_str(), path.c_str(), FALSE);
    KvMenuProgram menu({path});
    window = menu.WaitForWindow(30000);
    ASSERT_NE(nullptr, window);
    Sleep(1500);
    RECT rect;
    GetWindowRect(window, &rect);
    origin.x = rect.left;
    origin.y = rect.top;
    Expect(UVOD, "intro");

    // The introduction's title bars (their places on the demo CD's pages).
    const struct
    {
        int x, y;
        sSection section;
        const char* step;
    } boxes[] = {
        {150, 352, NOVINKY, "news"},      {200, 489, KOMUNIKACE, "communication"}, {400, 352, HARDWARE, "hardware"},
        {650, 352, SOFTWARE, "software"}, {680, 457, SOFTLIST, "theme"},
    };
    for (const auto& box : boxes)
    {
        Click(box.x, box.y);
        Expect(box.section, box.step);
        Back(UVOD, box.step);
    }
    // The frame's menu to the commercial list, an item to its detail page, Back, Back.
    Click(380, 48);
    Expect(KOMERCE, "commercial");
    Click(400, 200);
    Expect(SOFTINFO, "detail");
    Back(KOMERCE, "detail");
    Back(UVOD, "commercial");
    // The offer panel's link "Nabídka 1" opens the special offer.
    Click(195, 264);
    Expect(AKCE, "offer");
    Back(UVOD, "offer");

    menu.Close();
    EXPECT_EQ(1, menu.Wait());
    EXPECT_TRUE(menu.Boxes().empty()) << "a box showed";
    EXPECT_EQ(std::string::npos, menu.Debug().find("Data error")) << menu.Debug();
    EXPECT_EQ(std::string::npos, menu.Debug().find(" adress ")) << menu.Debug();
    ASSERT_GE(menu.Debug().size(), sizeof(kLeakReportEnd) - 1);
    EXPECT_EQ(kLeakReportEnd, menu.Debug().substr(menu.Debug().size() - (sizeof(kLeakReportEnd) - 1)));
}

}  // namespace
