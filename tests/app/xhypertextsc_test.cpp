// Hypertext pages laid out with the generated fonts on the headless stage of a started
// presentation: link buttons on their hot areas, bands, marks, what each link does, hints,
// Clear, and the scene base's scroll list with the wheel.
#include <gtest/gtest.h>
#include <string>
#include "kvdemocd.h"
#include "kvimage.h"
#include "kvimportfiles.h"
#include "kvscenetest.h"
#include "xbuttonsc.h"
#include "xformatedtextrenderer.h"
#include "xframescene.h"
#include "xhypertextsc.h"
#include "xscene.h"
#include "xscrollsprite.h"

namespace {

// The page's place on the white sheet. Stage coordinates need the scene root's offset added as
// well.
const XPoint kPageAt(40, 100);
const int kWidth = 300;

// Logs what links ask of the presentation and does none of it; copying targets are scripted.
class KvLinkPresentation : public KvScenePresentation
{
public:
    explicit KvLinkPresentation(const std::string& root) : KvScenePresentation(root, true) {}

    // Answers 0 like the other logged calls, so the link code goes on as after a call that
    // returned 0, and no browser or mail program is started.
    int OpenAddress(int kind, const char* address) override { return Log(KvWords("OpenAddress", kind, address)); }
    int OpenDocument(const char* type, const char* path) override { return Log(KvWords("OpenDocument", type, path)); }
    void ExploreFolder(const char* path) override { Log(KvWords("ExploreFolder", path)); }
    int RunProgramWithArgs(const char* path, const char* arguments) override
    {
        // The brackets make an empty argument string visible as [] in the log.
        return Log(KvWords("RunProgramWithArgs", path, "[" + std::string(arguments) + "]"));
    }
    int CopyFiles(const char* source, const char* target, int report) override
    {
        return Log(KvWords("CopyFiles", source, target, report));
    }
    // Logged before the answer is given, so a cancelled dialog still leaves its line; the missing
    // CopyFiles line after it shows that the copy was dropped.
    char* ChooseFileTarget(const char* path) override
    {
        Log(KvWords("ChooseFileTarget", path));
        return Target();
    }
    char* ChooseTargetDirectory(const char* name) override
    {
        Log(KvWords("ChooseTargetDirectory", name));
        return Target();
    }

    std::string target;  // empty: the user cancels

private:
    int Log(const std::string& line)
    {
        calls.push_back(line);
        return 0;
    }
    // Stands for the user's choice in both copy dialogs. A cancel is a null pointer, not an empty
    // string. Otherwise each call allocates a new copy that the caller gets for itself, so
    // changing target later does not reach it.
    char* Target()
    {
        if (target.empty())
            return 0;
        // One byte more than the text, for the terminating zero, which is copied with it.
        char* copy = (char*)XDebugAlloc((unsigned int)target.size() + 1, 0, XFILE, __LINE__);
        memcpy(copy, target.c_str(), target.size() + 1);
        return copy;
    }
};

// A picture of a single colour whose bytes are in the order blue, green, red: "\x20\x80\xf0"
// appears in the pixel checks as 0xF08020. Exactly three bytes are read, so a zero byte would be
// allowed.
std::string Tga24(int width, int height, const char* bgr)
{
    KvTgaLayout layout = {2, false, false, width, height, 24, 0, "", 0, ""};
    return KvTga(layout, [bgr](int, int) { return std::string(bgr, 3); });
}

class XHypertextSCTest : public KvSceneTest
{
protected:
    void SetUp() override
    {
        KvSceneTest::SetUp();
        // After a skip the pointers below stay null, which is why TearDown tests them before use.
        if (IsSkipped())
            return;
        // Fonts and pictures are put in place before Init, so that the presentation finds them
        // when it starts.
        root.CopyGeneratedFonts();
        root.WriteImage("Other\\TitleMark", "tga", Tga24(9, 9, "\x20\x80\xf0"));
        root.WriteImage("Other\\LinkMark", "tga", Tga24(7, 7, "\xf0\x20\x20"));
        for (const char* name : {"UpHi", "UpLo", "DownHi", "DownLo"})
            root.WriteImage(std::string("SoftList\\") + name, "tga", Tga24(10, 12, "\x60\x60\x60"));
        root.WriteImage("SoftList\\Thumb", "tga", Tga24(9, 30, "\xa0\xa0\xa0"));
        links = XNEW(KvLinkPresentation)(root.Path());
        // The base fixture and this class reach the same object through three pointers: links,
        // scenes and presentation.
        scenes = links;
        presentation = links;
        ASSERT_EQ(0, presentation->Init());
        // What starting up logged is forgotten, so that the tests begin with an empty list.
        presentation->modal.calls.clear();
        // A white sheet in the scene (a picture: it covers what lies below), the page on it.
        backdrop = XNEW(XSprite)(presentation);
        XDibImage* white = KvMakeImage(XSize(800, 534), 0xFFFFFF);
        backdrop->SetImage(white, 1);
        white->Release();
    }
    void TearDown() override
    {
        // The page goes first, then the sheet, then the base fixture with the presentation both
        // were made for. Taking a sprite out of its parent and releasing the fixture's own
        // reference are two separate steps, and both are needed.
        if (page)
        {
            backdrop->DeleteChild(page);
            page->Release();
        }
        if (backdrop)
        {
            if (backdrop->GetParent())
                backdrop->GetParent()->DeleteChild(backdrop);
            backdrop->Release();
        }
        KvSceneTest::TearDown();
    }
    // Looked up on each call, because a goto link replaces the current scene during a test.
    XScene* Scene() const { return Scenario()->GetCurrentScene(); }
    // Lays the page out on the sheet in the current scene.
    void Show(const char* text)
    {
        // After a change of scene the sheet moves over to the new scene's root; within one scene
        // it stays where it is.
        XSprite* sceneRoot = Scene()->GetRootSprite();
        if (backdrop->GetParent() != sceneRoot)
        {
            if (backdrop->GetParent())
                backdrop->GetParent()->DeleteChild(backdrop);
            sceneRoot->AddChild(backdrop);
        }
        XPoint local;
        presentation->StageToSprite(local, sceneRoot, XPoint(0, 0));
        // The stage's origin expressed in the root's coordinates is the negative of the root's
        // place. With the root at stage y 66, stage (0, 0) becomes local (0, -66), and the offset
        // is (0, 66).
        offset = XPoint(-local.x, -local.y);
        // The pointer is simply overwritten: whoever shows a second page must first take the old
        // one off the sheet and release it.
        page = Scene()->CreateHypertextFromText(text, kWidth, 0, 0, 0);
        backdrop->AddChild(page);
        page->MoveTo(kPageAt);
        // Drops what building the page logged, so that the next calls seen come from the pointer.
        links->TakeCalls();
    }
    // The hot areas of the laid-out page, in stage coordinates.
    std::vector<std::pair<DWORD, XRect>> HotAreas() const
    {
        XFormatedTextRenderer* renderer = static_cast<XFormatedTextRenderer*>(page->GetTextSprite()->GetRenderer());
        const XFormatedTextRenderer::sHotAreaInfo* area = 0;
        const XFormatedTextRenderer::sHotAreaInfo* end = 0;
        // Returns a range within the renderer, with end one past the last area. It is copied
        // before use, since Clear or a new layout replaces the areas.
        renderer->GetHotAreas(&area, &end);
        std::vector<std::pair<DWORD, XRect>> areas;
        // Areas are relative to the page and hold right and bottom, while XRect takes width and
        // height. With an offset of (0, 66), an area with top 10 lands at stage y 10 + 100 + 66 =
        // 176.
        for (; area != end; ++area)
            areas.push_back(
                {area->m_index, XRect(area->m_left + kPageAt.x + offset.x, area->m_top + kPageAt.y + offset.y,
                                      area->m_right - area->m_left, area->m_bottom - area->m_top)});
        return areas;
    }
    static XPoint Centre(const XRect& r) { return XPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
    // The sprite the pointer finds at a stage point.
    XSprite* At(const XPoint& point)
    {
        // HitTest also reports a local point and a value, which these tests do not need. The
        // result may be null, so callers check it.
        XPoint local;
        DWORD value = 0;
        return presentation->HitTest(point, &local, value);
    }
    // Clicks at the point; the calls it made, without the hover's sound and pointer.
    std::string Clicked(const XPoint& point)
    {
        ClickAt(point);
        std::string kept;
        // Compare gives 0 for a line that starts with the 13 letters of SetCursorKind, so those
        // lines are left out. "PlayClickSound 1" is kept: it belongs to the click, while 2 belongs
        // to the hover.
        for (const std::string& call : links->calls)
            if (call != "PlayClickSound 2" && call.compare(0, 13, "SetCursorKind"))
                kept += (kept.empty() ? "" : "; ") + call;
        links->calls.clear();
        return kept;
    }
    // Reads the back buffer, so at least one frame must have been drawn since the last change.
    DWORD Back(int x, int y) const { return KvPixel(links->Layer()->m_back, x, y); }

    KvLinkPresentation* links = nullptr;
    XSprite* backdrop = nullptr;
    XHypertextSC* page = nullptr;
    XPoint offset;  // the scene root's place on the stage
};

TEST_F(XHypertextSCTest, LinkButtonsLieOnTheirHotAreasAndLightMarksTakeIds)
{
    // Area numbers start at 1: the first link is 1, the light text takes 2 and 3, and the second
    // link is 4. GetLinkHint counts the same records from 0.
    Show("<link type=\"www\" url=\"http://www.vantora.example/\">Web magaz\xedna</link>"
         "<text light>Zv\xfdrazn\xecn\xfd text, kter\xfd je del\x9a\xed ne\x9e jeden \xf8\xe1"
         "dek a zalom\xed se na dal\x9a\xed</text><link type=\"email\" address=\"redakce@vantora.example\">"
         "Po\x9ata</link>");
    std::vector<std::pair<DWORD, XRect>> areas = HotAreas();
    ASSERT_GE(areas.size(), 4u);
    for (const auto& area : areas)
    {
        XSprite* hit = At(Centre(area.second));
        // The light text's marks use up numbers but must get no button. Something else may lie
        // there, so only a hit that belongs to the page and has this very id is wrong.
        if (area.first == 2 || area.first == 3)
        {
            EXPECT_TRUE(!hit || hit->GetNotifyTarget() != page || hit->GetId() != area.first) << area.first;
            continue;
        }
        ASSERT_NE(nullptr, hit) << area.first;
        EXPECT_EQ(area.first, hit->GetId());
        EXPECT_EQ(page, hit->GetNotifyTarget());
        // The button's rectangle is relative to the page, like the areas were, and needs the same
        // shift to the stage before the two can be compared.
        EXPECT_EQ(area.second,
                  XRect(hit->GetRect().left + kPageAt.x + offset.x, hit->GetRect().top + kPageAt.y + offset.y,
                        hit->GetRect().Width(), hit->GetRect().Height()));
    }
    EXPECT_EQ(4, (int)areas.back().first);
    // The layout width also becomes the width of the band, even where the text itself is narrower.
    EXPECT_EQ((DWORD)kWidth, page->GetColors().m_bandWidth);
    EXPECT_EQ(XSize(kWidth, (int)page->GetHeight()), page->GetRect().Size());
    EXPECT_EQ(0u, asserts.AssertCount());
}

TEST_F(XHypertextSCTest, TheBandSpansTheLightTextAcrossTheBandWidth)
{
    Show("<text>Nad</text><text light>Zv\xfdrazn\xecn\xfd odstavec p\xf8"
         "es dva \xf8\xe1"
         "dky, "
         "proto\x9e"
         "e je dlouh\xfd a zalom\xed se.</text><text>Pod</text>");
    std::vector<std::pair<DWORD, XRect>> areas = HotAreas();
    ASSERT_EQ(2u, areas.size());
    // The two areas are the marks before and after the light text. The band reaches from the top
    // of the first to the bottom of the second, and the plain texts around it make no areas.
    int top = areas[0].second.top, bottom = areas[1].second.bottom;
    // Makes sure the text really wrapped, so that the band is tested over more than one line.
    ASSERT_GT(bottom - top, 20);
    Frames(1);
    // White under 0x10 of black: 255 * 239 / 256.
    EXPECT_EQ(0xEEEEEEu, Back(offset.x + kPageAt.x + kWidth - 1, top));
    // Bottom is exclusive: bottom - 1 is the band's last row, and bottom itself is checked as
    // white below. Likewise kWidth - 1 is the last column inside and kWidth the first one outside.
    EXPECT_EQ(0xEEEEEEu, Back(offset.x + kPageAt.x + kWidth - 1, bottom - 1));
    EXPECT_EQ(0xFFFFFFu, Back(offset.x + kPageAt.x + kWidth, (top + bottom) / 2));
    EXPECT_EQ(0xFFFFFFu, Back(offset.x + kPageAt.x + kWidth - 1, top - 1));
    EXPECT_EQ(0xFFFFFFu, Back(offset.x + kPageAt.x + kWidth - 1, bottom));
    KvSaveBmp(links->Layer()->m_back, KvTestOutputDir() + "\\hypertext_band.bmp");
}

TEST_F(XHypertextSCTest, MarksSitOnTheirHotAreas)
{
    // Three areas result: 1 for the title's mark, 2 for the link's mark and 3 for the link's text.
    // The title's own text has none.
    Show("<title mark>Nadpis</title><text>Text</text><link type=\"www\" url=\"u\" mark>Odkaz</link>");
    std::vector<std::pair<DWORD, XRect>> areas = HotAreas();
    ASSERT_EQ(3u, areas.size());
    Frames(1);
    // The link mark (7 x 7, blue) is centred on its area, 2 pixels up.
    const XRect& link = areas[1].second;
    // For an area 17 high this gives (17 - 7) / 2 - 2 = 3 below its top. The division drops a
    // remainder, so the expected place must be worked out in the same way as the drawn one.
    int y = link.top + (link.Height() - 7) / 2 - 2;
    EXPECT_EQ(0x2020F0u, Back(link.left, y));
    EXPECT_EQ(0x2020F0u, Back(link.left + 6, y + 6));
    // The mark covers columns 0 to 6, so column 7 must still show the sheet.
    EXPECT_EQ(0xFFFFFFu, Back(link.left + 7, y + 3));
    // The title mark (9 x 9, orange) 3 pixels higher again, at the end of the line above the title.
    const XRect& title = areas[0].second;
    // The 5 is the link mark's 2 pixels and the 3 further ones together.
    int titleY = title.top + (title.Height() - 9) / 2 - 5;
    EXPECT_EQ(0xF08020u, Back(title.left + 4, titleY + 4));
}

// One link on a page of its own, and the calls its click must log after those of the hover.
struct sLinkCase
{
    const char* link;
    const char* target;  // what the copy dialogs choose
    const char* calls;
};

TEST_F(XHypertextSCTest, EveryLinkKindPerformsItsCallAndShowsItsHint)
{
    const sLinkCase cases[] = {
        {"<link type=\"www\" url=\"http://www.vantora.example/\">a</link>", "",
         "PlayClickSound 1; OpenAddress 1 http://www.vantora.example/"},
        {"<link type=\"email\" address=\"redakce@vantora.example\">a</link>", "",
         "PlayClickSound 1; OpenAddress 0 redakce@vantora.example"},
        {"<link type=\"fcopy\" path=\"Bin\\\\a.zip\">a</link>", "C:\\Cil\\a.zip",
         "PlayClickSound 1; ChooseFileTarget Bin\\a.zip; CopyFiles Bin\\a.zip C:\\Cil\\a.zip 0"},
        {"<link type=\"fcopy\" path=\"Bin\\\\a.zip\">a</link>", "", "PlayClickSound 1; ChooseFileTarget Bin\\a.zip"},
        {"<link type=\"dcopy\" path=\"Bin\\\\Dir\" name=\"Dir\">a</link>", "C:\\Cil",
         "PlayClickSound 1; ChooseTargetDirectory Dir; CopyFiles Bin\\Dir C:\\Cil 0"},
        {"<link type=\"dcopy\" path=\"Bin\\\\Dir\" name=\"Dir\">a</link>", "",
         "PlayClickSound 1; ChooseTargetDirectory Dir"},
        {"<link type=\"explore\" path=\"Software\\\\Servis\">a</link>", "",
         "PlayClickSound 1; ExploreFolder Software\\Servis"},
        {"<link type=\"exec\" path=\"Software\\\\Servis\\\\DefTurbo\\\\setup.exe\" param=\"/q\">a</link>", "",
         "PlayClickSound 1; RunProgramWithArgs Software\\Servis\\DefTurbo\\setup.exe [/q]"},
        {"<link type=\"exec\" path=\"Bin\\\\x.exe\">a</link>", "",
         "PlayClickSound 1; RunProgramWithArgs Bin\\x.exe []"},
        {"<link type=\"assoc\" path=\"Doc\\\\readme.txt\">a</link>", "",
         "PlayClickSound 1; OpenDocument txt Doc\\readme.txt"},
        {"<link type=\"assoc_run\" path=\"Doc\\\\run\">a</link>", "", "PlayClickSound 1; OpenDocument ???? Doc\\run"},
    };
    for (const sLinkCase& c : cases)
    {
        // Removes the page of the previous case; the last one is left to TearDown.
        if (page)
        {
            backdrop->DeleteChild(page);
            page->Release();
        }
        // Set before the click, because the dialogs are asked while the click is being handled.
        links->target = c.target;
        Show(c.link);
        // A page without any area makes at() throw, which fails the test here and not at a wrong
        // pointer position.
        XPoint point = Centre(HotAreas().at(0).second);
        HoverAt(point);
        EXPECT_EQ("PlayClickSound 2; SetCursorKind 0", links->TakeCalls()) << c.link;
        int kind = 0;
        char hint[XHypertextSC::HINT_SIZE];
        page->GetLinkHint(kind, hint, 0);
        // The frame's bubble shows the hint's text.
        XFrameScene* frame = Scenario()->GetFrame();
        ASSERT_NE(nullptr, frame);
        EXPECT_TRUE(frame->GetHintBubble()->IsVisible()) << c.link;
        EXPECT_EQ(kind, frame->GetHintKind()) << c.link;
        std::string shown = frame->GetHintRenderer()->GetText();
        // A hint ends in two line feeds, which are cut off before the comparison. The bubble's
        // text only has to begin with the rest, so it may carry more after it.
        EXPECT_EQ(0u, shown.find(std::string(hint, strlen(hint) - 2))) << c.link << " shows " << shown;
        // Press and release are sent separately, and what the press logged is dropped, so that the
        // check below sees the release alone.
        presentation->MouseInput(XPresentation::MOUSE_LEFT_DOWN, 0, point);
        links->TakeCalls();
        presentation->MouseInput(XPresentation::MOUSE_LEFT_UP, 0, point);
        // The release is a hover again, then the click.
        EXPECT_EQ(std::string("PlayClickSound 2; SetCursorKind 0; ") + c.calls, links->TakeCalls()) << c.link;
        // Leaving the link sets the other pointer and hides the bubble, and it lets the next case
        // start with nothing under the pointer.
        HoverAt(XPoint(790, 590));
        EXPECT_EQ("SetCursorKind 1", links->TakeCalls()) << c.link;
        EXPECT_FALSE(frame->GetHintBubble()->IsVisible()) << c.link;
    }
    EXPECT_EQ(0u, asserts.AssertCount());
    EXPECT_EQ(0u, asserts.DataCheckCount());
}

TEST_F(XHypertextSCTest, GotoAndPictureLinksAskTheScenario)
{
    // Expected scene ids and parameters; "Servis" has no number and still leads to parameter 2 of
    // scene 8.
    const struct
    {
        const char* link;
        DWORD id, param;
    } cases[] = {
        {"<link type=\"goto\" scene=\"softlist3\">a</link>", 8, 3},
        {"<link type=\"goto\" scene=\"Servis\">a</link>", 8, 2},
        {"<link type=\"goto\" scene=\"kominfo12\">a</link>", 7, 12},
        // The picture link opens the special offer page, whatever its hint says.
        {"<link type=\"pview\" set=\"2\">a</link>", 9, 0},
    };
    for (const auto& c : cases)
    {
        if (page)
        {
            backdrop->DeleteChild(page);
            page->Release();
        }
        Show(c.link);
        ClickAt(Centre(HotAreas().at(0).second));
        // The page leaves with its scene.
        backdrop->DeleteChild(page);
        // The page is let go before the frames run, because they carry out the change of scene.
        // The pointer is cleared so that neither the next case nor TearDown touches the page
        // again.
        page->Release();
        page = nullptr;
        Frames(3);
        EXPECT_EQ(c.id, Scenario()->GetSceneId()) << c.link;
        EXPECT_EQ(c.param, Scenario()->GetSceneParameter()) << c.link;
    }
    EXPECT_EQ(0u, asserts.AssertCount());
}

// A cleared page laid out again keeps no button of the old layout.
TEST_F(XHypertextSCTest, ClearThenANewLayoutLeavesNoOldButton)
{
    Show("<link type=\"www\" url=\"a\">Prvn\xed</link><newline><link type=\"www\" url=\"b\">Druh\xfd</link>"
         "<newline><link type=\"www\" url=\"c\">T\xf8"
         "et\xed odkaz</link>");
    // Kept as a plain point, as the area it comes from is gone after Clear.
    XPoint third = Centre(HotAreas().at(2).second);
    // Proves that a button was there at first; otherwise the checks after Clear would pass without
    // testing anything.
    ASSERT_EQ(3u, At(third)->GetId());
    page->Clear();
    page->SetText("<link type=\"email\" address=\"m\">Jedin\xfd</link>", -1);
    // Layout puts the component at (0, 0) again.
    page->Layout(kWidth, 0, 0);
    page->MoveTo(kPageAt);
    XSprite* hit = At(third);
    EXPECT_TRUE(!hit || hit->GetNotifyTarget() != page);
    // Even a click reaches nothing at the old place; only the hover's sound and pointer would be
    // filtered out by Clicked.
    EXPECT_EQ("", Clicked(third));
    EXPECT_EQ("PlayClickSound 1; OpenAddress 0 m", Clicked(Centre(HotAreas().at(0).second)));
    // Laid out a second time without Clear: still one button per area.
    page->Layout(kWidth, 0, 0);
    page->MoveTo(kPageAt);
    // A single OpenAddress line shows that the second layout did not make the link act twice.
    EXPECT_EQ("PlayClickSound 1; OpenAddress 0 m", Clicked(Centre(HotAreas().at(0).second)));
    EXPECT_EQ(0u, asserts.AssertCount());
    EXPECT_EQ(0u, asserts.DataCheckCount());
}

TEST_F(XHypertextSCTest, TheScrollListFramesItsAreaAndTheWheelScrollsThePage)
{
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "<text>\xd8\xe1"
                "dek str\xe1nky, kter\xe1 je del\x9a\xed ne\x9e jej\xed panel.</text>";
    Show(text.c_str());
    XScene* scene = Scene();
    XSprite* background = 0;
    // Relative to the scene's root, as the list needs it; the wheel area and the pixel checks use
    // the same rectangle shifted to the stage.
    const XRect area(400, 40, 11, 200);
    XScrollSprite* bar = scene->CreateScrollList(page, &area, 200, &background);
    ASSERT_NE(nullptr, bar);
    // The bar learns the page's height separately; without it there would be no length to scroll
    // over.
    bar->SetContentHeight(page->GetHeight());
    const XRect stageArea(area.left + offset.x, area.top + offset.y, area.Width(), area.Height());
    scene->AddWheelArea(background, bar, stageArea);
    Frames(1);
    KvSaveBmp(links->Layer()->m_back, KvTestOutputDir() + "\\hypertext_scrolllist.bmp");
    // The black frame around the area; the list's red shows at its right column inside.
    EXPECT_EQ(0x000000u, Back(stageArea.left, stageArea.top));
    // Right is exclusive, so the last column of the frame is right - 1.
    EXPECT_EQ(0x000000u, Back(stageArea.right - 1, stageArea.top + 100));
    EXPECT_EQ(0x000000u, Back(stageArea.left + 5, stageArea.bottom - 1));
    EXPECT_EQ(0x9E1E1Eu, Back(stageArea.left + 5, stageArea.top + 150));
    WheelAt(-2, Centre(stageArea));
    // Two notches down move the page by 20, that is 10 for each notch.
    EXPECT_EQ(20, page->GetOrigin().y);
    // Five pixels left of the area the wheel has no effect; a notch up that was taken would have
    // brought the origin back to 10.
    WheelAt(1, XPoint(stageArea.left - 5, stageArea.top + 5));
    EXPECT_EQ(20, page->GetOrigin().y);
    // A hidden list must not scroll either, although its wheel area is still registered and the
    // pointer is inside it.
    background->SetVisible(0);
    WheelAt(1, Centre(stageArea));
    EXPECT_EQ(20, page->GetOrigin().y);
    // The wheel area refers to the bar and the background, so it is removed before either of them
    // is released.
    scene->RemoveWheelArea(bar);
    // The list hangs on the scene's root and not on the sheet, so TearDown would not take it away
    // with the sheet.
    scene->GetRootSprite()->DeleteChild(background);
    bar->Release();
    background->Release();
    EXPECT_EQ(0u, asserts.AssertCount());
}

}  // namespace

namespace {

using XHypertextSCWindowTest = KvSceneTest;

// The generated offer page in a panel with the scene base's scroll list, in the program's
// real window; the screenshot is kept as test-output\hypertext_page.bmp.
TEST_F(XHypertextSCWindowTest, AGeneratedPageWithItsScrollBarInTheProgramsWindow)
{
    root.CopyGeneratedFonts();
    for (const char* file :
         {"System\\Data\\Uvod\\Akce.def", "System\\Image\\Other\\TitleMark.tga", "System\\Image\\Other\\LinkMark.tga",
          "System\\Image\\SoftList\\UpHi.tga", "System\\Image\\SoftList\\UpLo.tga",
          "System\\Image\\SoftList\\DownHi.tga", "System\\Image\\SoftList\\DownLo.tga",
          "System\\Image\\SoftList\\Thumb.tga", "System\\Image\\Stranky\\Obalka.jpg"})
    {
        // CopyFileA does not create folders, so they have to exist before the copy.
        root.MakeFolders(file);
        ASSERT_TRUE(CopyFileA(KvDemoCdPath(file).c_str(), root.Path(file).c_str(), FALSE)) << file;
    }
    // Comes after the copying, so that the scenes start with their fonts and pictures in place.
    ASSERT_EQ(0, StartScenes(false));
    XScene* scene = Scenario()->GetCurrentScene();
    XSprite* panel = XNEW(XSprite)(presentation);
    XDibImage* white = KvMakeImage(XSize(770, 300), 0xFFFFFF);
    panel->SetImage(white, 1);
    white->Release();
    panel->MoveTo(XPoint(15, 68));
    scene->GetRootSprite()->AddChild(panel);
    XHypertextSC* page = scene->CreateHypertext("Uvod\\Akce", 760, 0, 0, 0);
    ASSERT_NE(nullptr, page);
    // The page must be higher than the panel's 300, or the bar would have nothing to scroll.
    EXPECT_GT(page->GetHeight(), 300u);
    panel->AddChild(page);
    XSprite* list = 0;
    // Starts where the panel ends, at 15 + 770 = 785, with the same top and height.
    const XRect area(785, 68, 11, 300);
    XScrollSprite* bar = scene->CreateScrollList(panel, &area, 300, &list);
    bar->SetContentHeight(page->GetHeight());
    // The picture is taken from the real window, so it is brought forward first. Frames and
    // messages then alternate twice to let the drawing reach it.
    presentation->BringToFront();
    Frames(4);
    KvPumpMessages(300);
    Frames(2);
    KvPumpMessages(300);
    HWND window = presentation->GetMainWindow();
    EXPECT_NE("", KvSaveScreenshot("hypertext_page", window));
    // The up arrow's middle (the picture's (5, 6) at the bar's (1, 0)) and the frame's corner;
    // the scene's root lies at stage y 66.
    RECT probe = {785, 66 + 68, 797, 66 + 68 + 8};
    std::vector<DWORD> pixels = KvWindowPixels(window, probe);
    ASSERT_EQ(96u, pixels.size());
    EXPECT_EQ(0x000000u, pixels[0]);
    // Pixels are stored row by row, 12 to a row, so this is row 6, column 5, at stage (790, 140).
    EXPECT_EQ(0xDFE7F2u, pixels[6 * 12 + 5]);
    // The sprites are local to this test and the plain fixture does not know them, so they are
    // taken off the scene's root and all four references are released here, before TearDown.
    scene->GetRootSprite()->DeleteChild(list);
    scene->GetRootSprite()->DeleteChild(panel);
    bar->Release();
    list->Release();
    page->Release();
    panel->Release();
    EXPECT_EQ(0u, asserts.AssertCount());
}

}  // namespace
