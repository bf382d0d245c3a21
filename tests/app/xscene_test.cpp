/*
 * Checks what a scene gives its content: buttons, pictures, animations, solid fills and wheel
 * areas. The fixture starts the program, then builds a placeholder scene into the content layer
 * under a recording owner, which logs the messages the scene sends. Tests add sprites to the
 * scene's root, run a frame and read pixels from the screen, or send mouse and wheel input and
 * read a log. The fixture owns scene, owner and scroll bars; a test that releases the scene itself
 * must set the pointer to null. The last test runs real scenes with a picture missing.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "kvbuttonstage.h"
#include "kvscenetest.h"
#include "kvsectionscenetest.h"
#include "xanimationsc.h"
#include "xbuttonsc.h"
#include "xdiscardabledata.h"
#include "xscrollsprite.h"

namespace {

// No alpha byte, so the values compare directly with pixels read back; a solid sprite needs
// 0xFF000000 added.
const DWORD RED = 0xD02010, GREEN = 0x20B040, BLUE = 0x3040E0;
const int CONTENT_TOP = 66;  // the content layer's place on the stage

// A scroll bar that logs what the wheel asks of it.
class KvScrollLog : public XScrollSprite
{
public:
    KvScrollLog(XPresentation* presentation, const char* name, KvCallLog* log)
        : XScrollSprite(presentation), m_name(name), m_log(log)
    {
    }
    void ScrollBy(int lines) override { m_log->Note(m_name, lines); }

private:
    // The pointer is kept, not the characters, so the name must outlive the bar; the tests pass
    // literals.
    const char* m_name;
    // Shared by the bars of a test, so one string shows the order in which they were called.
    KvCallLog* m_log;
};

class XSceneTest : public KvSceneTest
{
protected:
    void SetUp() override
    {
        KvSceneTest::SetUp();
        if (IsSkipped())
            return;
        // All pictures are 10 by 6, so the last pixel of one lies 9 to the right and 5 down from
        // its corner.
        root.WriteImage("Test\\Red", "tga", KvFlatTga(10, 6, RED));
        root.WriteImage("Test\\Green", "tga", KvFlatTga(10, 6, GREEN));
        root.WriteImage("Test\\Blue", "tga", KvFlatTga(10, 6, BLUE));
        ASSERT_EQ(0, StartScenes());
        // A second scenario beside the running one: it receives the messages of the test's scene,
        // while the layer to build in still comes from Scenario().
        owner = XNEW(KvRecordingScenario)(presentation);
    }
    // Gives back the test's references before the base ends the program. The null checks cover a
    // skipped SetUp and tests that have already released their scene.
    void TearDown() override
    {
        for (XScrollSprite* scroll : scrolls)
            scroll->Release();
        if (scene)
            scene->Release();
        if (owner)
            owner->Release();
        KvSceneTest::TearDown();
    }
    // A scene of the test's, built into the content layer.
    XPlaceholderScene* MakeScene(XScenario* by = 0)
    {
        scene = XNEW(XPlaceholderScene)(by ? by : owner);
        scene->Create(Scenario()->GetContentLayer(), 1, 0, 0);
        return scene;
    }
    // The reference stays in the list for TearDown; tests must not release the bar.
    KvScrollLog* MakeScroll(const char* name)
    {
        scrolls.push_back(XNEW(KvScrollLog)(presentation, name, &log));
        return static_cast<KvScrollLog*>(scrolls.back());
    }
    // The screen's colour at a point of the scene after a frame.
    DWORD ScenePixel(int x, int y)
    {
        // A change reaches the screen only when a frame is drawn, so each reading runs one. Tests
        // that count frames must include these.
        Frames(1);
        // Sprites are placed in the content layer but the screen holds the whole stage, so row 0
        // of the scene is row 66 here.
        return KvPixel(scenes->Layer()->m_screen, x, y + CONTENT_TOP);
    }
    std::string TakeLog() { return log.Take(); }

    KvRecordingScenario* owner = nullptr;
    XPlaceholderScene* scene = nullptr;
    std::vector<XScrollSprite*> scrolls;
    KvCallLog log;
};

// The two pictures are placed apart by the offset, neither at a negative position; pressed
// looks like hover.
TEST_F(XSceneTest, ButtonPicturesArePlacedApartByTheOffset)
{
    // The offset is the normal position minus the hover position, and both are moved so that the
    // smaller coordinate is 0. For (-3, 4) the normal picture lies at (0, 4) and the hover picture
    // at (3, 0).
    const struct
    {
        XPoint offset;
        XPoint normal;
        XPoint hover;
    } cases[] = {
        {XPoint(-3, 4), XPoint(0, 4), XPoint(3, 0)},
        {XPoint(5, -2), XPoint(5, 0), XPoint(0, 2)},
        {XPoint(0, 0), XPoint(0, 0), XPoint(0, 0)},
        {XPoint(-2, -3), XPoint(0, 0), XPoint(2, 3)},
    };
    MakeScene();
    for (const auto& c : cases)
    {
        XButtonSC* button = scene->CreateButton("Test\\Red", "Test\\Green", &c.offset, 42);
        button->MoveTo(XPoint(100, 100));
        scene->GetRootSprite()->AddChild(button);
        // The button covers both pictures: the offset (-3, 4) makes 10 by 6 into 13 by 10.
        EXPECT_EQ(XRect(100, 100, 10 + abs(c.offset.x), 6 + abs(c.offset.y)), button->GetRect());
        EXPECT_EQ(42u, button->GetId());
        EXPECT_EQ(scene, button->GetNotifyTarget());
        XPoint normal(100 + c.normal.x, 100 + c.normal.y);
        EXPECT_EQ(RED, ScenePixel(normal.x, normal.y)) << c.offset;
        EXPECT_EQ(RED, ScenePixel(normal.x + 9, normal.y + 5)) << c.offset;

        XPoint hover(100 + c.hover.x, 100 + c.hover.y);
        // Aims at the middle of the hover picture. Input takes stage coordinates, hence the added
        // 66.
        HoverAt(XPoint(hover.x + 5, hover.y + 3 + CONTENT_TOP));
        EXPECT_EQ(GREEN, ScenePixel(hover.x, hover.y)) << c.offset;
        EXPECT_EQ(GREEN, ScenePixel(hover.x + 9, hover.y + 5)) << c.offset;
        presentation->MouseInput(XPresentation::MOUSE_LEFT_DOWN, 0, XPoint(hover.x + 5, hover.y + 3 + CONTENT_TOP));
        EXPECT_EQ(GREEN, ScenePixel(hover.x, hover.y)) << "pressed " << c.offset;
        presentation->MouseInput(XPresentation::MOUSE_LEFT_UP, 0, XPoint(hover.x + 5, hover.y + 3 + CONTENT_TOP));
        // The pointer leaves before the button goes; the next one stands at the same place and
        // must first show its normal picture.
        HoverAt(XPoint(700, 500));
        scene->GetRootSprite()->DeleteChild(button);
        // DeleteChild takes the button out of the tree; the reference from CreateButton is still
        // the test's to give back.
        button->Release();
    }
    EXPECT_EQ(0u, asserts.AssertCount());
}

// The pointer reaches a button by its id where it is the sprite hit.
TEST_F(XSceneTest, AButtonIsClickedByItsIdWhereThePointerReachesIt)
{
    MakeScene();
    XPoint offset(0, 0);
    XButtonSC* button = scene->CreateButton("Test\\Red", "Test\\Green", &offset, 42);
    button->MoveTo(XPoint(300, 200));
    scene->GetRootSprite()->AddChild(button);
    KvButtonListener* listener = XNEW(KvButtonListener)();
    // Replaces the scene, which CreateButton has set as the target, so that the messages reach the
    // listener's log.
    button->SetNotifyTarget(listener);
    KvButtonLog().Take();
    // The point lies 4 right and 2 down inside the button: 300 + 4 and 200 + 66 + 2. The click's
    // message 13 below reports the same point as 4,2, relative to the button.
    EXPECT_EQ(XPoint(304, 268), PointOf(42));
    EXPECT_TRUE(ClickSprite(42));
    EXPECT_FALSE(ClickSprite(43));
    EXPECT_EQ("12 1>0 #42; 12 0>2 #42; 12 2>0 #42; 13 4,2 #42", KvButtonLog().Take());
    button->Release();
    listener->Release();
}

TEST_F(XSceneTest, AButtonWithoutPicturesHasNoSize)
{
    MakeScene();
    // Null is accepted for both pictures and the offset; no image is locked for it.
    XButtonSC* button = scene->CreateButton(0, 0, 0, 7);
    EXPECT_EQ(XRect(0, 0, 0, 0), button->GetRect());
    EXPECT_EQ(0u, scene->GetLockedImages().GetCount());
    button->Release();
}

TEST_F(XSceneTest, AddImagePlacesShowsAndLocksItsPicture)
{
    MakeScene();
    // The pictures stand 40 apart and are 10 wide, so they cannot cover one another. The first is
    // shown and hit, the second hidden, the third shown but passed over by the pointer.
    XPoint at(20, 30), hidden(60, 30), through(100, 30);
    XSprite* kept = 0;
    scene->AddImage("Test\\Blue", &at, &kept, true, false);
    scene->AddImage("Test\\Red", &hidden, 0, false, false);
    scene->AddImage("Test\\Green", &through, 0, true, true);
    ASSERT_NE(nullptr, kept);
    EXPECT_EQ(XRect(20, 30, 10, 6), kept->GetRect());
    EXPECT_EQ(BLUE, ScenePixel(20, 30));
    EXPECT_EQ(BLUE, ScenePixel(29, 35));
    // The first point outside: 20 + 10 and 30 + 6.
    EXPECT_NE(BLUE, ScenePixel(30, 36));
    EXPECT_NE(RED, ScenePixel(60, 30));
    EXPECT_EQ(GREEN, ScenePixel(100, 30));
    DWORD value = 0;
    EXPECT_EQ(kept, presentation->HitTest(XPoint(25, 32 + CONTENT_TOP), 0, value));
    EXPECT_EQ(scene->GetRootSprite(), presentation->HitTest(XPoint(105, 32 + CONTENT_TOP), 0, value))
        << "a picture without input is not hit";
    // The hidden picture is locked too.
    EXPECT_EQ(3u, scene->GetLockedImages().GetCount());
    // AddImage hands out a reference through its third argument, which the test has to release;
    // with null there, as for the other two, nothing is handed out.
    kept->Release();
}

TEST_F(XSceneTest, AnImageLoadedTwiceIsLockedTwiceAndUnlockedTwice)
{
    MakeScene();
    XDiscardableData* data = presentation->GetImage("Test\\Red");
    EXPECT_NE(nullptr, scene->LoadImage("Test\\Red"));
    EXPECT_EQ(scene->LoadImage("Test\\Red"), data->GetData());
    // A second load of the same name adds a lock instead of sharing the first, so the scene has to
    // undo both when it goes.
    EXPECT_EQ(2u, data->GetLockCount());
    scene->Release();
    scene = nullptr;
    EXPECT_EQ(0u, data->GetLockCount());
    EXPECT_EQ(0u, asserts.AssertCount());
}

TEST_F(XSceneTest, ASceneReportsBuiltAndDoneUnlessQuiet)
{
    MakeScene();
    scene->Release();
    scene = nullptr;
    EXPECT_EQ((std::vector<std::string>{"16", "17"}), owner->log);
    owner->log.clear();

    scene = XNEW(XPlaceholderScene)(owner);
    // Must come before Create, which already sends message 16.
    scene->SetQuiet();
    scene->Create(Scenario()->GetContentLayer(), 1, 0, 0);
    scene->Release();
    scene = nullptr;
    EXPECT_TRUE(owner->log.empty());
}

TEST_F(XSceneTest, TheWheelScrollsEveryAreaUnderThePointWhoseSpriteIsVisible)
{
    MakeScene();
    // Both sprites stay at their place in the corner while the areas lie elsewhere: the sprite
    // decides by its visibility alone, and the rectangle says where the wheel counts.
    XSprite* watched = scene->CreateSolidSprite(XSize(50, 50), 0xFF102030);
    XSprite* other = scene->CreateSolidSprite(XSize(50, 50), 0xFF102030);
    scene->GetRootSprite()->AddChild(watched);
    scene->GetRootSprite()->AddChild(other);
    KvScrollLog* list = MakeScroll("list");
    KvScrollLog* text = MakeScroll("text");

    // The same pair again replaces the area.
    scene->AddWheelArea(watched, list, XRect(0, 0, 100, 100));
    scene->AddWheelArea(watched, list, XRect(200, 0, 100, 100));
    EXPECT_EQ(1u, scene->GetWheelAreas().GetCount());
    EXPECT_EQ(1u, scenes->WheelReceiverCount());
    // Lies only in the replaced rectangle, so the 2 is missing from the log.
    WheelAt(2, XPoint(50, 50));
    WheelAt(-1, XPoint(250, 50));
    EXPECT_EQ("list -1", TakeLog());

    // Another watched sprite with the same bar, and another bar over the same place.
    scene->AddWheelArea(other, list, XRect(240, 40, 20, 20));
    scene->AddWheelArea(other, text, XRect(200, 0, 100, 100));
    EXPECT_EQ(3u, scene->GetWheelAreas().GetCount());
    EXPECT_EQ(1u, scenes->WheelReceiverCount());
    WheelAt(3, XPoint(250, 50));
    // The point lies in both areas of "list", (200, 0, 100, 100) and (240, 40, 20, 20), and the
    // bar is called once for each. Areas are not merged by bar.
    EXPECT_EQ("list 3; list 3; text 3", TakeLog());

    // A hidden watched sprite, an open frame panel.
    other->SetVisible(0);
    WheelAt(1, XPoint(250, 50));
    // Hiding "other" silences two of the three areas; the one left belongs to the sprite still
    // visible.
    EXPECT_EQ("list 1", TakeLog());
    scenes->panelHidden = 0;
    WheelAt(1, XPoint(250, 50));
    EXPECT_EQ("", TakeLog());
    scenes->panelHidden = -1;
    other->SetVisible(1);

    // Removing a bar takes all its areas; the last one unregisters the scene.
    scene->RemoveWheelArea(list);
    // Both areas of "list" go, though they watch different sprites.
    EXPECT_EQ(1u, scene->GetWheelAreas().GetCount());
    WheelAt(1, XPoint(250, 50));
    EXPECT_EQ("text 1", TakeLog());
    scene->RemoveWheelArea(text);
    EXPECT_EQ(0u, scenes->WheelReceiverCount());
    WheelAt(1, XPoint(250, 50));
    EXPECT_EQ("", TakeLog());
    watched->Release();
    other->Release();
}

// The presentation's wheel and key lists hold no reference: a scene that goes leaves them.
TEST_F(XSceneTest, ASceneThatGoesLeavesTheWheelAndKeyReceivers)
{
    MakeScene();
    scene->AddWheelArea(scene->GetRootSprite(), MakeScroll("list"), XRect(0, 0, 800, 534));
    presentation->AddKeyReceiver(scene);
    // Taken with the scene already in the list, so one less means that the scene has gone and
    // other receivers have stayed.
    unsigned int keys = scenes->KeyReceiverCount();
    scene->Release();
    scene = nullptr;
    EXPECT_EQ(0u, scenes->WheelReceiverCount());
    EXPECT_EQ(keys - 1, scenes->KeyReceiverCount());
    // If an entry were left behind, this input would call into the deleted scene.
    WheelAt(1, XPoint(10, 80));
    PressKey('A');
    EXPECT_EQ("", TakeLog());
}

TEST_F(XSceneTest, AnAnimationShowsItsNumberedPicturesInTurnAndLoops)
{
    // The files are the prefix given to CreateAnimation plus a three-digit number from 000.
    root.WriteImage("Anim\\Dot000", "tga", KvFlatTga(10, 6, RED));
    root.WriteImage("Anim\\Dot001", "tga", KvFlatTga(10, 6, GREEN));
    root.WriteImage("Anim\\Dot002", "tga", KvFlatTga(10, 6, BLUE));
    MakeScene();
    XAnimationSC* animation = scene->CreateAnimation("Anim\\Dot", 3, 1, 1);
    animation->MoveTo(XPoint(300, 200));
    scene->GetRootSprite()->AddChild(animation);
    animation->SetRunning(1);
    animation->Play(0);
    std::vector<DWORD> seen;
    for (int i = 0; i < 16; ++i)
    {
        DWORD color = ScenePixel(302, 202);
        // Only changes of colour are kept, so a picture that stays for several frames counts once.
        if (seen.empty() || seen.back() != color)
            seen.push_back(color);
    }
    // Frame after frame: red, green, blue and round again (the first frame may already be one on).
    ASSERT_GE(seen.size(), 5u);
    for (size_t i = 0; i + 1 < seen.size(); ++i)
    {
        DWORD next = seen[i] == RED ? GREEN : seen[i] == GREEN ? BLUE : seen[i] == BLUE ? RED : 0;
        EXPECT_EQ(next, seen[i + 1]) << "after " << i;
    }

    // With a count of 0 there is nothing to load or show, yet it must bear being run and drawn.
    XAnimationSC* empty = scene->CreateAnimation("Anim\\None", 0, 0, 1);
    scene->GetRootSprite()->AddChild(empty);
    empty->SetRunning(1);
    empty->Play(0);
    Frames(3);
    EXPECT_EQ(0u, asserts.AssertCount());
    EXPECT_TRUE(modal().calls.empty()) << "no picture was asked for";
    animation->Release();
    empty->Release();
}

TEST_F(XSceneTest, ASolidSpriteCoversItsSizeInItsColour)
{
    MakeScene();
    XSprite* solid = scene->CreateSolidSprite(XSize(30, 20), 0xFF000000 | GREEN);
    solid->MoveTo(XPoint(400, 300));
    scene->GetRootSprite()->AddChild(solid);
    EXPECT_EQ(XRect(400, 300, 30, 20), solid->GetRect());
    // A solid fill counts as transparent: the full redraw shows it with nothing beneath.
    presentation->SetDrawMode(XPresentation::DRAW_FULL);
    EXPECT_EQ(GREEN, ScenePixel(400, 300));
    // The last pixel inside is 400 + 29 and 300 + 19; the next check is one further on both axes.
    EXPECT_EQ(GREEN, ScenePixel(429, 319));
    EXPECT_NE(GREEN, ScenePixel(430, 320));
    solid->Release();
}

using XSceneScrollListTest = KvSectionSceneTest;

// Without the scroll thumb's picture (a damaged CD) a scroll list has no bar: every scene with
// one is still built (the introduction first), takes the wheel over its list, and goes without
// leaving anything behind.
TEST_F(XSceneScrollListTest, ScenesWithAScrollListAreBuiltWithoutTheThumbPicture)
{
    const struct
    {
        DWORD id, parameter;
        XPoint wheelAt;
    } scenes[] = {
        {3, 1, XPoint(600, 300)}, {7, 1, XPoint(300, 300)}, {8, 3, XPoint(150, 300)},
        {9, 1, XPoint(300, 300)}, {10, 0, XPoint(300, 300)}, {1, 0, XPoint(400, 200)},
    };
    // Created before the start so that the first scene's messages are captured as well.
    KvTraceCapture trace;
    ASSERT_EQ(0, StartOnDemoCd({"System\\Image\\SoftList\\Thumb.tga"}));
    for (const auto& scene : scenes)
    {
        Show(scene.id, scene.parameter);
        EXPECT_EQ(scene.id, Scenario()->GetSceneId());
        WheelAt(-2, scene.wheelAt);
        Frames(2);
        EXPECT_FALSE(RootInputLocked()) << "scene " << scene.id;
    }
    EXPECT_EQ(std::string::npos, trace.Text().find("did not report")) << "message 16 came";
    ExpectCleanEnd();
}

}  // namespace
