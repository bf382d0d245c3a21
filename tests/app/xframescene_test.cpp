/*
 * Drives the frame around the scenes, with its menus, About and settings pages, hint bubble and
 * section backgrounds, through the stage's pointer and keys. Elements are found by hit testing and
 * told apart by their sprite ids, and their effects are read from the settings, the current scene,
 * screen pixels and a log of calls. The presentation used here writes calls that would change the
 * display, the registry or the shell to that log instead of carrying them out. Reading the log
 * empties it, so a check sees only what happened since the last reading.
 */
#include <gtest/gtest.h>
#include <string>
#include "kvimage.h"
#include "kvprocess.h"
#include "kvscenetest.h"
#include "xbuttonsc.h"
#include "xdiscardabledata.h"
#include "xformatedtextrenderer.h"
#include "xframescene.h"

namespace {

// Logs what would leave the test: the display mode, the registry and the shell.
class KvFramePresentation : public KvScenePresentation
{
public:
    KvFramePresentation(const std::string& dataRoot, bool audio) : KvScenePresentation(dataRoot, true), m_audio(audio)
    {
    }
    // As if started without arguments (audio allowed, click sounds on), or with one.
    X2dGraphicsAl* CreateGraphicsAl() override
    {
        // One flag sets both values, so a run has either audio and click sounds or neither. They
        // are written before the base class creates its graphics.
        m_settings.m_audioAllowed = m_settings.m_sound = m_audio ? 1 : 0;
        return KvScenePresentation::CreateGraphicsAl();
    }
    void SetFullscreen(int on) override { calls.push_back(KvWords("SetFullscreen", on)); }
    void SaveSettings(sSettings* settings) override { calls.push_back(KvWords("SaveSettings", settings->m_music)); }
    void DeleteSettings(sSettings*) override { calls.push_back("DeleteSettings"); }
    int OpenAddress(int kind, const char* address) override
    {
        calls.push_back(KvWords("OpenAddress", kind, address));
        return 0;
    }

private:
    bool m_audio;
};

// An element's sprite id and the rectangle, in stage pixels, in which the pointer has to hit it.
struct sPlace
{
    DWORD id;
    int x, y, width, height;
};

// The pictures of the frame from the generated demo CD, the fonts, and a started stage.
class XFrameSceneTest : public KvSceneTest
{
protected:
    void SetUp() override
    {
        KvSceneTest::SetUp();
        // A skip in the base class only returns from its own SetUp, so this one has to stop by
        // itself before it builds a stage.
        if (IsSkipped())
            return;
        // Pictures and fonts have to be in the data root before Init, which loads them; a missing
        // picture would show up as a modal call below.
        root.CopyFrameArt();
        root.CopyGeneratedFonts();
        scenes = XNEW(KvFramePresentation)(root.Path(), Audio());
        presentation = scenes;
        ASSERT_EQ(0, presentation->Init());
        EXPECT_TRUE(presentation->modal.calls.empty()) << "every picture of the frame loads";
        Frames(2);
        // Drops the calls logged during the start, so each test begins with an empty log.
        scenes->TakeCalls();
    }
    // Called from SetUp, when the derived fixture is fully constructed, so an override decides how
    // the presentation is made.
    virtual bool Audio() const { return true; }
    XFrameScene* Frame() const { return Scenario()->GetFrame(); }
    DWORD HitId(int x, int y) const
    {
        // A result of 0 has two meanings: nothing was hit, or the sprite hit has the id 0, as the
        // About page itself does.
        DWORD value = 0;
        XSprite* hit = presentation->HitTest(XPoint(x, y), 0, value);
        return hit ? hit->GetId() : 0;
    }
    DWORD Pixel(int x, int y)
    {
        // A frame runs before the reading so that a hover or section change just made is on the
        // screen; each call therefore moves the stage on by one frame.
        Frames(1);
        return KvPixel(scenes->Layer()->m_screen, x, y);
    }
    void Save(const char* name)
    {
        Frames(1);
        EXPECT_TRUE(KvSaveBmp(scenes->Layer()->m_screen, KvTestOutputDir() + "\\" + name + ".bmp"));
    }
    void Click(int x, int y) { ClickAt(XPoint(x, y)); }
    // The calls of a click at the element's middle from "PlayClickSound 1" on.
    std::string CommandCalls(DWORD id)
    {
        // Empties the log, clicks, and cuts off what the hover logged before the click:
        // "PlayClickSound 2; SetCursorKind 0; PlayClickSound 1; Minimize" gives "PlayClickSound 1;
        // Minimize". Calls after the expected ones stay in the result and fail the comparison. A
        // sprite that can't be clicked or a missing click sound gives a text that matches no
        // expected row.
        scenes->TakeCalls();
        if (!ClickSprite(id))
            return "unreachable";
        std::string calls = scenes->TakeCalls();
        size_t click = calls.find("PlayClickSound 1");
        return click == std::string::npos ? "no click: " + calls : calls.substr(click);
    }
    // Each element is hit in its middle and corners and not just outside its rectangle.
    template <size_t N>
    void ExpectPlaces(const sPlace (&places)[N])
    {
        // For id 1003 at 727, 6 with 20 by 20 pixels, the points (737, 16), (727, 6) and (746, 25)
        // have to hit it, while (747, 26) and (726, 5) must not. The outside points only have to
        // differ from the id, because another element may lie there.
        for (const sPlace& p : places)
        {
            SCOPED_TRACE(p.id);
            EXPECT_EQ(p.id, HitId(p.x + p.width / 2, p.y + p.height / 2));
            EXPECT_EQ(p.id, HitId(p.x, p.y));
            EXPECT_EQ(p.id, HitId(p.x + p.width - 1, p.y + p.height - 1));
            EXPECT_NE(p.id, HitId(p.x + p.width, p.y + p.height));
            EXPECT_NE(p.id, HitId(p.x - 1, p.y - 1));
        }
    }
    std::string Scene() { return KvWords(Scenario()->GetSceneId(), Scenario()->GetSceneParameter()); }
};

}  // namespace

// Buttons, pages and checks are hit where their pictures lie; the backdrop catches the rest.
TEST_F(XFrameSceneTest, EveryElementLiesAtItsPlace)
{
    const sPlace bar[] = {
        {1004, 0, 0, 160, 34},    {1003, 727, 6, 20, 20},   {1002, 750, 6, 20, 20},   {1001, 772, 6, 20, 20},
        {2001, 4, 36, 52, 26},    {2002, 60, 36, 69, 26},   {2003, 133, 36, 97, 26},  {2004, 234, 36, 76, 26},
        {2005, 314, 36, 130, 26}, {2006, 448, 36, 123, 26}, {2007, 575, 36, 96, 26},  {4001, 427, 73, 117, 22},
        {4002, 548, 73, 117, 22}, {4003, 669, 73, 117, 22}, {4004, 427, 98, 117, 22}, {4005, 548, 98, 117, 22},
    };
    ExpectPlaces(bar);
    EXPECT_FALSE(Frame()->GetBackButton()->IsVisible()) << "no history yet";
    Save("frame-bar");

    ASSERT_TRUE(ClickSprite(1004));
    const sPlace about[] = {{61, 261, 64, 141, 15}, {51, 62, 244, 139, 12}, {62, 58, 256, 116, 12}};
    ExpectPlaces(about);
    EXPECT_EQ(0u, HitId(300, 40)) << "the About page itself";
    EXPECT_EQ(3002u, HitId(700, 20)) << "the menus are covered";
    Save("frame-about");
    // A click beside the page closes it, which uncovers the menus for the next step.
    Click(700, 400);
    EXPECT_EQ(1, Frame()->IsPanelHidden());

    ASSERT_TRUE(ClickSprite(2007));
    const sPlace settings[] = {
        {30, 696, 90, 15, 15},  {31, 696, 73, 15, 15}, {32, 696, 108, 15, 15},
        {33, 696, 126, 15, 15}, {1, 732, 176, 56, 22}, {7, 672, 176, 56, 22},
    };
    ExpectPlaces(settings);
    EXPECT_EQ(0, Frame()->IsPanelHidden());
    EXPECT_EQ(0, presentation->IsFramePanelHidden());
    Save("frame-settings");
}

// What the stage shows: the bar's orange edge, the section's background in the content
// layer, and the hover pictures where the pointer is.
TEST_F(XFrameSceneTest, TheFrameShowsItsPicturesAndHoverPictures)
{
    EXPECT_EQ(0xF39A1Eu, Pixel(300, 64)) << "top bar";
    EXPECT_EQ(0xF39A1Eu, Pixel(300, 65));
    DWORD footer = Pixel(8, 590);
    // The footer colour of the first section is 0x2F6FB5: red 47 and blue 181, each allowed to be
    // off by 10.
    EXPECT_NEAR(47, (int)(footer >> 16), 10) << std::hex << footer;
    EXPECT_NEAR(181, (int)(footer & 0xFF), 10);
    // Only the red part is compared: below 100 before the hover, 0xD8 = 216 with the hover
    // picture.
    EXPECT_GT(100u, Pixel(774, 16) >> 16) << "close button before hover";
    HoverAt(XPoint(782, 16));
    EXPECT_EQ(0xD8383Au, Pixel(774, 16)) << "close button's hover picture";
    EXPECT_GT(100u, Pixel(63, 49) >> 16) << "news button before hover";
    HoverAt(XPoint(90, 49));
    EXPECT_LT(200u, Pixel(63, 49) >> 16) << "news button's hover picture";
    Save("frame-hover");
    HoverAt(XPoint(480, 84));
    EXPECT_EQ(0xF39A1Eu, Pixel(430, 84)) << "first submenu button's hover picture";
}

// Every command through the stage's pointer: the click sound first, then its action.
TEST_F(XFrameSceneTest, EveryCommandPlaysTheClickAndActs)
{
    // The rows run in one session, and their order matters: 2001 follows the other menus because
    // the start is already at "1 1", and 3001 follows 4005 so that "8 4" can only come from a new
    // change.
    struct
    {
        DWORD id;
        const char* calls;
        const char* scene;  // the scene and parameter after the change, or null
    } rows[] = {
        {2002, "PlayClickSound 1", "2 1"},       {2003, "PlayClickSound 1", "3 1"},
        {2004, "PlayClickSound 1", "4 1"},       {2005, "PlayClickSound 1", "5 1"},
        {2006, "PlayClickSound 1", "6 1"},       {2001, "PlayClickSound 1", "1 1"},
        {4001, "PlayClickSound 1", "8 1"},       {4002, "PlayClickSound 1", "8 3"},
        {4003, "PlayClickSound 1", "8 5"},       {4004, "PlayClickSound 1", "8 4"},
        {4005, "PlayClickSound 1", "8 2"},       {3001, "PlayClickSound 1", "8 4"},
        {1002, "PlayClickSound 1; Minimize", 0}, {1003, "PlayClickSound 1; OpenDocument HLP System\\pomoc.hlp", 0},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.id);
        // The click sound plays at most every half second.
        XTestPresentation::SetClickSoundHooks(0, 0);
        EXPECT_EQ(row.calls, CommandCalls(row.id));
        Frames(2);
        if (row.scene)
            EXPECT_EQ(row.scene, Scene());
    }
    EXPECT_TRUE(Frame()->GetBackButton()->IsVisible());
    ASSERT_TRUE(ClickSprite(1004));
    for (DWORD link : {61u, 51u, 62u})
    {
        XTestPresentation::SetClickSoundHooks(0, 0);
        std::string address = link == 51 ? "0 redakce@vantora.example" : "1 http://www.vantora.example/";
        EXPECT_EQ("PlayClickSound 1; OpenAddress " + address, CommandCalls(link));
    }
    EXPECT_EQ(0, Frame()->IsPanelHidden()) << "links keep the page open";
    // The open page covers the top bar, so it has to be closed before 1001 can be reached.
    Click(600, 500);
    XTestPresentation::SetClickSoundHooks(0, 0);
    EXPECT_EQ("PlayClickSound 1; CloseWindow", CommandCalls(1001));
}

TEST_F(XFrameSceneTest, HoverPlaysTheTextSoundAndSetsThePointer)
{
    HoverAt(XPoint(782, 16));
    std::string calls = scenes->TakeCalls();
    EXPECT_EQ("PlayClickSound 2; SetCursorKind 0", calls.substr(calls.find("PlayClickSound"))) << calls;
    // A press alone sets the pointer again but plays no click. The button stays down for the move
    // that follows, which still has to bring back the arrow.
    presentation->MouseInput(XPresentation::MOUSE_LEFT_DOWN, 0, XPoint(782, 16));
    EXPECT_EQ("SetCursorKind 0", scenes->TakeCalls());
    HoverAt(XPoint(300, 300));
    EXPECT_EQ("SetCursorKind 1", scenes->TakeCalls());
}

// Keys reach the frame through the presentation; none plays the click.
TEST_F(XFrameSceneTest, KeysFlipMusicAndSoundAndOpenTheHelp)
{
    // Each row starts from the state the one before it left. Music begins at 0 and sound at 1, so
    // 'h' gives 1 1, 'H' gives 0 1, 'Z' gives 0 0 and 'z' gives 0 1; either letter case flips the
    // value.
    struct
    {
        bool character;
        DWORD code;
        const char* calls;
        int music, sound;
    } rows[] = {
        {true, 'h', "", 1, 1},
        {true, 'H', "", 0, 1},
        {true, 'Z', "", 0, 0},
        {true, 'z', "", 0, 1},
        {true, '?', "OpenDocument HLP System\\pomoc.hlp", 0, 1},
        {false, VK_F1, "OpenDocument HLP System\\pomoc.hlp", 0, 1},
        {false, '1', "", 0, 1},
        {false, '5', "", 0, 1},
        {true, 'x', "", 0, 1},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.code);
        if (row.character)
            TypeChar((char)row.code);
        else
            PressKey(row.code);
        EXPECT_EQ(row.calls, scenes->TakeCalls());
        EXPECT_EQ(row.music, scenes->Settings().m_music);
        EXPECT_EQ(row.sound, scenes->Settings().m_sound);
        EXPECT_EQ(row.music == 1, Frame()->GetCheckMark(0)->IsVisible() == 1) << "hidden music mark follows";
        EXPECT_EQ(row.sound == 1, Frame()->GetCheckMark(1)->IsVisible() == 1);
    }
    EXPECT_EQ("1 1", Scene()) << "number keys go nowhere";
}

// Cancel restores the settings of the page's opening; OK and a click beside the page keep them.
TEST_F(XFrameSceneTest, CancelRestoresOkAndAClickBesideThePageKeep)
{
    // The points lie on Cancel (id 7), on OK (id 1) and beside the page, in this order.
    struct
    {
        int closeX, closeY;
        int music;
    } rows[] = {{700, 187, 0}, {760, 187, 1}, {200, 400, 1}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.closeX);
        // The value has to be set before the page opens, because Cancel goes back to what it finds
        // at the opening.
        scenes->Settings().m_music = 0;
        ASSERT_TRUE(ClickSprite(2007));
        EXPECT_FALSE(Frame()->GetCheckMark(0)->IsVisible());
        Click(703, 97);
        EXPECT_EQ(1, scenes->Settings().m_music) << "applied at once";
        EXPECT_TRUE(Frame()->GetCheckMark(0)->IsVisible());
        Click(row.closeX, row.closeY);
        EXPECT_EQ(1, Frame()->IsPanelHidden());
        EXPECT_FALSE(Frame()->GetSettingsPage()->IsVisible());
        EXPECT_EQ(row.music, scenes->Settings().m_music);
    }
}

// The mark shows the value applied: full screen and storing switch and say so; without audio
// the music and sound checks ignore the pointer and 'h' leaves the music off.
TEST_F(XFrameSceneTest, ChecksShowTheValueTheSettingsTookOn)
{
    ASSERT_TRUE(ClickSprite(2007));
    scenes->TakeCalls();
    // Each check is 15 pixels square, so its middle is 7 from its top: y 115 is the full screen
    // check (id 32) and y 133 the storing check (id 33).
    Click(703, 115);
    EXPECT_NE(std::string::npos, scenes->TakeCalls().find("SetFullscreen 1"));
    EXPECT_TRUE(Frame()->GetCheckMark(2)->IsVisible());
    Click(703, 133);
    EXPECT_NE(std::string::npos, scenes->TakeCalls().find("SaveSettings"));
    EXPECT_TRUE(Frame()->GetCheckMark(3)->IsVisible());
    Click(703, 133);
    EXPECT_NE(std::string::npos, scenes->TakeCalls().find("DeleteSettings"));
    EXPECT_FALSE(Frame()->GetCheckMark(3)->IsVisible());
}

// Changes only the answer to Audio(), so the inherited SetUp starts the same stage with audio and
// click sounds off.
class XFrameSceneWithoutAudioTest : public XFrameSceneTest
{
protected:
    bool Audio() const override { return false; }
};

// Without audio the music and sound checks ignore the pointer, and 'h' leaves the music off
// with its mark showing so.
TEST_F(XFrameSceneWithoutAudioTest, MusicAndSoundStayOffAndTheirMarksSaySo)
{
    ASSERT_TRUE(ClickSprite(2007));
    for (int y : {97, 80})
    {
        scenes->TakeCalls();
        Click(703, y);
        EXPECT_EQ(std::string::npos, scenes->TakeCalls().find("PlayClickSound 1")) << y;
    }
    TypeChar('h');
    TypeChar('z');
    EXPECT_EQ(0, scenes->Settings().m_music);
    EXPECT_EQ(0, scenes->Settings().m_sound);
    EXPECT_FALSE(Frame()->GetCheckMark(0)->IsVisible());
    EXPECT_FALSE(Frame()->GetCheckMark(1)->IsVisible());
    Save("frame-settings-without-audio");
}

// The bubble's picture and place by quadrant; the text in the bubble's middle.
TEST_F(XFrameSceneTest, TheHintTakesItsQuadrantAndFollowsThePointer)
{
    // The stage is split at x 600 and y 450, and the rows lie on both sides of the split. In the
    // left half the bubble starts at x - 10, in the right half at x - 169; in the upper half its
    // top is y, in the lower half y - 102. For (600, 450) that gives (431, 348).
    struct
    {
        int x, y;
        int picture;
        XPoint corner;
    } rows[] = {
        {599, 449, XFrameScene::BUBBLE_UL, XPoint(589, 449)},
        {600, 450, XFrameScene::BUBBLE_DR, XPoint(431, 348)},
        {599, 450, XFrameScene::BUBBLE_DL, XPoint(589, 348)},
        {600, 449, XFrameScene::BUBBLE_UR, XPoint(431, 449)},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.x * 1000 + row.y);
        Frame()->ShowHint(3, "Spustit program", row.x, row.y);
        EXPECT_TRUE(Frame()->GetHintBubble()->IsVisible());
        for (int i = 0; i < XFrameScene::BUBBLES; ++i)
            EXPECT_EQ(i == row.picture, Frame()->GetBubblePicture(i)->IsVisible() == 1) << i;
        EXPECT_EQ(row.corner, Frame()->GetHintBubble()->GetRect().TopLeft());
        int height = Frame()->GetHintRenderer()->GetSize().cy;
        // The text is centred in 102 pixels and moved down 13 in the upper half. A text 36 high
        // starts at y 33 in a lower bubble and at 46 in an upper one.
        EXPECT_EQ(XPoint(23, (102 - height) / 2 + (row.y < 450 ? 13 : 0)),
                  Frame()->GetHintTextSprite()->GetRect().TopLeft());
    }
    // The pointer goes to the hint's point first, since the frame run by Save would otherwise move
    // the bubble to wherever the pointer was.
    HoverAt(XPoint(200, 300));
    Frame()->ShowHint(3, "Spustit program", 200, 300);
    Save("frame-hint");
    HoverAt(XPoint(650, 500));
    Frames(1);
    EXPECT_EQ(XPoint(481, 398), Frame()->GetHintBubble()->GetRect().TopLeft()) << "follows the pointer";
    EXPECT_TRUE(Frame()->GetBubblePicture(XFrameScene::BUBBLE_DR)->IsVisible());
    EXPECT_STREQ("Spustit program\n\n", Frame()->GetHintRenderer()->GetText());
    Frame()->ShowHint(-1, 0, 0, 0);
    EXPECT_FALSE(Frame()->GetHintBubble()->IsVisible());
    HoverAt(XPoint(100, 100));
    Frames(1);
    EXPECT_EQ(XPoint(481, 398), Frame()->GetHintBubble()->GetRect().TopLeft()) << "a hidden hint stays put";
}

// A text ending in a line feed gets none added; one longer than the buffer is cut; a null
// text on a hidden bubble counts as empty.
TEST_F(XFrameSceneTest, HintTextsAreEndedAndCutToTheBuffer)
{
    // At most 239 characters of the text are kept, and two line feeds follow unless it already
    // ends in one. So 300 letters become 239 plus two line feeds, while 238 letters and a line
    // feed just fit and stay unchanged.
    struct
    {
        std::string text;
        std::string shown;
    } rows[] = {
        {"Nápověda\n", "Nápověda\n"},
        {"Dva\nřádky", "Dva\nřádky\n\n"},
        {std::string(300, 'a'), std::string(239, 'a') + "\n\n"},
        {std::string(238, 'b') + "\n", std::string(238, 'b') + "\n"},
    };
    for (const auto& row : rows)
    {
        Frame()->ShowHint(3, row.text.c_str(), 100, 100);
        EXPECT_EQ(row.shown, Frame()->GetHintRenderer()->GetText());
        Frame()->ShowHint(3, 0, 120, 100);
        EXPECT_EQ(row.shown, Frame()->GetHintRenderer()->GetText()) << "a null text keeps it";
    }
    // Hiding the bubble first makes the difference: a null text now counts as empty, and only the
    // two line feeds remain.
    Frame()->ShowHint(-1, 0, 0, 0);
    Frame()->ShowHint(3, 0, 100, 100);
    EXPECT_EQ("\n\n", std::string(Frame()->GetHintRenderer()->GetText()));
}

// Each section shows its background; only the one shown stays locked.
TEST_F(XFrameSceneTest, EachSectionShowsItsBackgroundAndUnlocksTheOneBefore)
{
    const char* names[] = {"Uvod",     "Novinky",  "Komunikace", "Hardware", "SoftKomerce",
                           "Software", "SoftInfo", "SoftList",   "Viewer",   "Akce"};
    // Runs parallel to the names: both are indexed by section - 1, and section 11 falls back to
    // index 0, the first background.
    const DWORD footers[] = {0x2F6FB5, 0xD9700E, 0x2E9A5B, 0x56677C, 0x7A4FB0,
                             0x138A8A, 0x1F7FA0, 0x2A8F7A, 0x3A3F4A, 0xC9342F};
    XDiscardableData* before = Frame()->GetBackground();
    for (int section = 2; section <= 11; ++section)
    {
        SCOPED_TRACE(section);
        int index = section <= 10 ? section - 1 : 0;
        Frame()->SetSection(section);
        XDiscardableData* shown = Frame()->GetBackground();
        EXPECT_EQ(presentation->GetImage((std::string("Backgrounds\\") + names[index]).c_str()), shown);
        EXPECT_EQ(1u, shown->GetLockCount());
        // Guarded because the lock of a background that stays on show must not have gone.
        if (before != shown)
            EXPECT_EQ(0u, before->GetLockCount()) << "the previous background";
        before = shown;
        DWORD pixel = Pixel(8, 588);
        // Compares red, green and blue one at a time. For 0xD9700E the shift by 8 gives 0x70 =
        // 112, so a green part from 102 to 122 passes.
        for (int shift : {16, 8, 0})
            EXPECT_NEAR((int)((footers[index] >> shift) & 0xFF), (int)((pixel >> shift) & 0xFF), 10)
                << std::hex << pixel;
    }
    Frame()->SetSection(11);
    EXPECT_EQ(1u, Frame()->GetBackground()->GetLockCount()) << "the same section loads nothing";
}

// The frame leaves the key receivers when its content goes, and leaves nothing behind.
TEST_F(XFrameSceneTest, ReleasedTheFrameLeavesTheKeyReceiversAndTheStage)
{
    unsigned int keys = scenes->KeyReceiverCount();
    Frame()->ReleaseContent();
    EXPECT_EQ(keys - 1, scenes->KeyReceiverCount());
    EXPECT_EQ(nullptr, Frame()->GetContentLayer());
    TypeChar('h');
    // Music starts at 0 and 'h' would have turned it to 1, so the unchanged 0 shows that the key
    // had no receiver in the frame.
    EXPECT_EQ(0, scenes->Settings().m_music) << "keys no longer reach it";
}
