/*
 * Drives the scenario that switches between scenes, one frame at a time. A test asks for a change
 * with GoTo, GoToPage, Next or Back, runs Frames so that the change is carried out, then compares
 * the scene shown, the bytes of the history and the input lock. The request itself pushes or pops
 * the history and locks input; the following frame builds the scene and unlocks. The switches of
 * XPlaceholderScene are static and outlast a test, so the fixtures set them before the scenes they
 * concern and reset them in TearDown.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include "kvscenetest.h"

namespace {

// One history record as the scenario pushes it for a placeholder scene: its text and word,
// then the section, the id and the parameter, little-endian.
std::string Word(DWORD value)
{
    // Each cast keeps the low eight bits of its shift, so 0xABCD gives CD AB 00 00. The list
    // constructor takes exactly four characters; one that took a C string would stop at the first
    // zero byte.
    return std::string({(char)value, (char)(value >> 8), (char)(value >> 16), (char)(value >> 24)});
}

// The text has no terminator and its length comes after it, not before. The default "scene 1"
// therefore takes 7 bytes and the five words 20, which makes a record of 27 bytes.
std::string Record(const std::string& text, DWORD word, DWORD section, DWORD id, DWORD parameter)
{
    return text + Word((DWORD)text.size()) + Word(word) + Word(section) + Word(id) + Word(parameter);
}

class XScenarioTest : public KvSceneTest
{
protected:
    void SetUp() override
    {
        KvSceneTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be asked for here
        // before anything is started.
        if (IsSkipped())
            return;
        // Must come before StartScenes, which already builds the first scene.
        XPlaceholderScene::SetStandsForGallery(true);
        ASSERT_EQ(0, StartScenes());
        // Copied before TakeCalls empties the log, so that a test can look at the start and still
        // find only its own calls in the log.
        started = scenes->calls;
        scenes->TakeCalls();
    }
    void TearDown() override
    {
        // Reset here and not in the tests, so that a test which ends early does not pass its
        // silent scenes on to the next one.
        XPlaceholderScene::SetSilent(false);
        KvSceneTest::TearDown();
        XPlaceholderScene::SetStandsForGallery(false);
        // Counted after the base TearDown, because a scene may still be shown when the test body
        // ends.
        EXPECT_EQ(0u, XPlaceholderScene::GetLiveCount());
    }
    // The scene shown now: id, its two creation values and the frame section.
    std::string Shown()
    {
        // Placeholder can give null although a scene is shown. Such a scene has no creation values
        // to read and appears as "built", for example "4 built section 4".
        XPlaceholderScene* scene = Placeholder();
        if (!Scenario()->GetCurrentScene())
            return "none";
        if (!scene)
            return KvWords(Scenario()->GetSceneId(), "built", "section", Scenario()->GetSection());
        // The section is asked of the scenario because it can differ from the id: scene 9 shows
        // section 10.
        return KvWords(scene->GetId(), scene->GetFirst(), scene->GetSecond(), "section", Scenario()->GetSection());
    }
    size_t StartCalls(const std::string& call) const { return std::count(started.begin(), started.end(), call); }

    std::vector<std::string> started;
};

TEST_F(XScenarioTest, StartsWithTheIntroductionInSectionOneAndInputUnlocked)
{
    // The scenario holds parameter 1 while the scene was created with the values 0 and 0, so the
    // two are checked separately. The history is empty because a scene is recorded when it is
    // left, not when it is shown.
    EXPECT_EQ(1u, Scenario()->GetSceneId());
    EXPECT_EQ(1u, Scenario()->GetSceneParameter());
    EXPECT_EQ("1 0 0 section 1", Shown());
    EXPECT_EQ(1, Scenario()->IsHistoryEmpty());
    EXPECT_FALSE(RootInputLocked());
    // Nine steps of the start, the tenth when the first scene is built.
    EXPECT_EQ(10u, StartCalls("SplashStep"));
    EXPECT_EQ("SetCursorKind 1", started.back());
    EXPECT_EQ(0u, asserts.AssertCount());
}

TEST_F(XScenarioTest, TheWindowComesToTheFrontOnTheFourthFrameOnce)
{
    Frames(3);
    EXPECT_EQ("", scenes->TakeCalls());
    // Only the fourth frame is timed. The limit is 50 ms below the wait because GetTickCount moves
    // in coarse steps and may show less time than has passed.
    DWORD start = GetTickCount();
    Frames(1);
    EXPECT_GE(GetTickCount() - start, 250u) << "the scenario waits 300 ms first";
    EXPECT_EQ("BringToFront", scenes->TakeCalls());
    Scenario()->GoTo(2, 1);
    // Six frames are more than the four the first scene needed, so a second BringToFront would
    // have come by now.
    Frames(6);
    EXPECT_EQ("SetCursorKind 1", scenes->TakeCalls()) << "later scenes only set the arrow";
}

// Each scene id gets its scene with the values of its row and shows its section; nothing
// is left behind.
TEST_F(XScenarioTest, EveryIdBuildsItsSceneWithItsValuesAndSection)
{
    // The parameter is 5 throughout, and the rows show where it arrives: as the first value for
    // scenes 7 and 9, as the second for scene 11, and not at all for the other placeholders.
    // Section and id are equal except for scene 9 in section 10 and scene 11 in section 9.
    const char* shown[] = {
        "1 0 0 section 1",  "2 0 0 section 2",   "3 0 0 section 3",  "4 built section 4",
        "5 0 0 section 5",  "6 built section 6", "7 5 0 section 7",  "8 built section 8",
        "9 5 0 section 10", "10 1 0 section 10", "11 1 5 section 9",
    };
    for (DWORD id = 1; id <= 11; ++id)
    {
        Scenario()->GoTo(id, 5);
        Frames(1);
        EXPECT_EQ(shown[id - 1], Shown()) << "scene " << id;
        EXPECT_FALSE(RootInputLocked());
    }
    // Scene 11 is still shown and is the one placeholder left; the earlier ones went as they were
    // replaced.
    EXPECT_EQ(1u, XPlaceholderScene::GetLiveCount());
    Stop();
    EXPECT_EQ("", Leaks());
    EXPECT_EQ(0u, asserts.AssertCount());
}

// Going forward pushes exact records; Back pops them, and the rebuilt scene reads its
// state before its Create.
TEST_F(XScenarioTest, NavigationPushesExactRecordsAndBackRestoresThem)
{
    Scenario()->GoTo(5, 1);
    EXPECT_TRUE(RootInputLocked());
    EXPECT_EQ(1u, Scenario()->IsChangePending());
    // Checked before the frame runs: GoTo itself has pushed the scene being left, with the id as
    // its default word.
    EXPECT_EQ(Record("scene 1", 1, 1, 1, 1), HistoryBytes());
    Frames(1);
    EXPECT_EQ("5 0 0 section 5", Shown());
    EXPECT_FALSE(RootInputLocked());
    // Replaces the default text and word, so the record pushed on leaving scene 5 holds "Antiviry"
    // and 0xABCD.
    Placeholder()->SetState(0xABCD, "Antiviry");

    Scenario()->GoTo(9, 3);
    Frames(1);
    EXPECT_EQ("9 3 0 section 10", Shown());
    Scenario()->GoToPage("Akce", 1, 0);
    Frames(1);
    EXPECT_EQ("9 0 0 section 10", Shown());
    Scenario()->GoToPage("Set_01", 0, 2);
    Frames(1);
    EXPECT_EQ("11 1 2 section 9", Shown());
    // The index ends up as the parameter of the record: scene 11 was created with 2 but is pushed
    // with 5, and Back later shows it as "11 1 5".
    Placeholder()->SetIndex(5);
    Scenario()->GoTo(3, 1);
    Frames(1);
    EXPECT_EQ(Record("scene 1", 1, 1, 1, 1) + Record("Antiviry", 0xABCD, 5, 5, 1) + Record("scene 9", 9, 10, 9, 3) +
                  Record("scene 9", 9, 10, 9, 0) + Record("scene 11", 11, 9, 11, 5),
              HistoryBytes());

    // The five records in reverse order. Scene 3 is not among them, since it is left by Back,
    // which pushes nothing.
    const char* back[] = {"11 1 5 section 9", "9 0 0 section 10", "9 3 0 section 10", "5 0 0 section 5",
                          "1 0 0 section 1"};
    for (const char* expected : back)
    {
        Scenario()->Back();
        EXPECT_TRUE(RootInputLocked());
        Frames(1);
        EXPECT_EQ(expected, Shown());
        EXPECT_EQ(1u, Placeholder()->WasRestoredBeforeCreate());
        EXPECT_FALSE(RootInputLocked());
    }
    Scenario()->Back();
    Frames(1);
    EXPECT_EQ(1, Scenario()->IsHistoryEmpty());
    EXPECT_EQ(0u, asserts.AssertCount());
}

TEST_F(XScenarioTest, TheRestoredSceneGetsItsOwnSavedState)
{
    Scenario()->GoTo(2, 1);
    Frames(1);
    Placeholder()->SetState(77, "Novinky");
    Scenario()->GoTo(8, 3);
    Frames(1);
    Scenario()->Back();
    Frames(1);
    EXPECT_EQ(77u, Placeholder()->GetStateWord());
    EXPECT_STREQ("Novinky", Placeholder()->GetStateText());
    // The record of scene 2 was popped and scene 8 was not pushed, so only the first record
    // remains.
    EXPECT_EQ(Record("scene 1", 1, 1, 1, 1), HistoryBytes());
}

TEST_F(XScenarioTest, BackOnAnEmptyHistoryChangesNothing)
{
    XScene* scene = Scenario()->GetCurrentScene();
    Scenario()->Back();
    // A Back that finds nothing must not lock input, as no scene change would follow to unlock it.
    EXPECT_FALSE(RootInputLocked());
    EXPECT_EQ(0u, Scenario()->IsChangePending());
    Frames(1);
    EXPECT_EQ(scene, Scenario()->GetCurrentScene());
}

// An id no scene has comes from data: it is reported softly and nothing changes.
TEST_F(XScenarioTest, AnUnknownIdIsRefusedAndLeavesInputUnlocked)
{
    XScene* scene = Scenario()->GetCurrentScene();
    // The ids run from 1 to 11: these are the neighbours on both sides and the largest DWORD. Two
    // refused requests for each of the three make the six data checks below.
    for (DWORD id : {0u, 12u, 0xFFFFFFFFu})
    {
        Scenario()->GoTo(id, 1);
        Scenario()->GoToWithValue(id, 1);
        Frames(1);
        EXPECT_EQ(scene, Scenario()->GetCurrentScene());
        EXPECT_FALSE(RootInputLocked());
        EXPECT_EQ(1, Scenario()->IsHistoryEmpty());
    }
    EXPECT_EQ(6u, asserts.DataCheckCount());
    EXPECT_EQ(0u, asserts.AssertCount());
}

// While a change is pending, later requests are ignored and the scene goes once.
TEST_F(XScenarioTest, ASecondRequestInTheSameFrameIsIgnored)
{
    Scenario()->GoTo(2, 1);
    Scenario()->GoTo(3, 1);
    Scenario()->GoToPage("x", 1, 4);
    // Were this Back carried out, it would pop the record that the first GoTo pushed.
    Scenario()->Back();
    Frames(1);
    EXPECT_EQ("2 0 0 section 2", Shown());
    EXPECT_EQ(Record("scene 1", 1, 1, 1, 1), HistoryBytes());
    EXPECT_EQ(1u, XPlaceholderScene::GetLiveCount());
    EXPECT_EQ(0u, asserts.AssertCount());
}

// The history keeps the newest records when it is full; Back still walks them.
TEST_F(XScenarioTest, SixThousandNavigationsNeverOverfillTheHistory)
{
    // Eight of the eleven ids show placeholders, whose records take at least 27 bytes. About 4,360
    // of them come to over 117,000 bytes, well past the 65,536 limit, so old records must have
    // been dropped. The running number as parameter tells the records apart.
    for (int i = 0; i < 6000; ++i)
    {
        Scenario()->GoTo((DWORD)(i % 11) + 1, (DWORD)i);
        Frames(1);
    }
    EXPECT_EQ(0u, asserts.AssertCount());
    EXPECT_LT(Scenario()->GetHistoryStream()->GetSize(), 65536u);
    // The lower bound shows that a full history loses only some old records and is not emptied.
    EXPECT_GT(Scenario()->GetHistoryStream()->GetSize(), 60000u);
    // The scene shown now has parameter 5999, so the first Back brings 5998: 5998 % 11 is 3, which
    // is scene 4.
    for (int i = 5998; i > 5990; --i)
    {
        Scenario()->Back();
        Frames(1);
        EXPECT_EQ((DWORD)(i % 11) + 1, Scenario()->GetSceneId());
        EXPECT_EQ((DWORD)i, Scenario()->GetSceneParameter());
    }
    EXPECT_EQ(0u, asserts.AssertCount());
}

// A scene whose Create ends without message 16 still unlocks input, also the first one.
TEST_F(XScenarioTest, ASceneThatNeverReportsBuiltLeavesInputUnlocked)
{
    XPlaceholderScene::SetSilent(true);
    Scenario()->GoTo(7, 2);
    Frames(1);
    EXPECT_EQ("7 2 0 section 7", Shown());
    EXPECT_FALSE(RootInputLocked());
    Scenario()->GoTo(1, 1);
    Frames(1);
    EXPECT_EQ("1 0 0 section 1", Shown());
    EXPECT_EQ(0u, asserts.AssertCount());
}

// Leaves StartScenes to the test, which can then set the switches first or ask for the real
// window.
class XScenarioStartTest : public KvSceneTest
{
protected:
    void TearDown() override
    {
        XPlaceholderScene::SetSilent(false);
        KvSceneTest::TearDown();
    }
};

TEST_F(XScenarioStartTest, AFirstSceneThatNeverReportsBuiltStillShowsTheWindow)
{
    XPlaceholderScene::SetSilent(true);
    ASSERT_EQ(0, StartScenes());
    EXPECT_FALSE(RootInputLocked());
    EXPECT_EQ(10u, presentation->CountCalls("SplashStep"));
    // The window comes to the front on the fourth frame, here without message 16 from the scene.
    Frames(4);
    EXPECT_EQ(1u, presentation->CountCalls("BringToFront"));
}

TEST_F(XScenarioTest, CommandsCloseMinimiseAndOpenTheHelpAndNothingElse)
{
    const struct
    {
        int command;
        const char* calls;
    } cases[] = {
        {1, "CloseWindow"}, {2, "Minimize"}, {3, "OpenDocument HLP System\\pomoc.hlp"}, {0, ""}, {4, ""}, {-1, ""},
    };
    // The help file has to exist before command 3 asks for it.
    root.Write("System\\pomoc.hlp", "help");
    for (const auto& c : cases)
    {
        Scenario()->Command(c.command);
        EXPECT_EQ(c.calls, scenes->TakeCalls()) << c.command;
    }
    EXPECT_EQ(1, scenes->Layer()->m_closes);
    for (int key = 1; key <= 5; ++key)
        EXPECT_EQ(0, Scenario()->OnNumberKey(key));
    EXPECT_EQ("", scenes->TakeCalls());
    EXPECT_EQ(0u, Scenario()->IsChangePending());
}

TEST_F(XScenarioTest, NextGoesFromOneToTwoAndFromTwoToThreeWithTheDigitOne)
{
    // Digit 7 already leads from scene 1 to 2. Scene 2 stays for 2 and 0 and goes on for 1; scene
    // 3 stays for 1 and 4.
    const struct
    {
        int digit;
        DWORD id;
    } steps[] = {{7, 2}, {2, 2}, {0, 2}, {1, 3}, {1, 3}, {4, 3}};
    for (const auto& step : steps)
    {
        Scenario()->Next(step.digit);
        Frames(1);
        EXPECT_EQ(step.id, Scenario()->GetSceneId()) << "digit " << step.digit;
    }
    EXPECT_EQ(1u, Scenario()->GetSceneParameter());
}

// Ending the program while a change is pending: the queued scene goes, nothing is built.
TEST_F(XScenarioTest, ExitWithAChangePendingBuildsNothingAndLeaksNothing)
{
    Scenario()->GoTo(4, 1);
    EXPECT_EQ(1u, XPlaceholderScene::GetLiveCount());
    Stop();
    EXPECT_EQ(0u, XPlaceholderScene::GetLiveCount());
    EXPECT_EQ("", Leaks());
    EXPECT_EQ(0u, asserts.AssertCount());
}

TEST_F(XScenarioTest, ExitBeforeTheFirstTimerLeavesNoTimerBehind)
{
    Stop();
    EXPECT_EQ("", Leaks());
    EXPECT_EQ(0u, asserts.AssertCount());
}

}  // namespace

namespace {

// With the real window and its 40 ms timer (two frames a tick): the second tick shows the
// window top-most, the tick after takes top-most away.
TEST_F(XScenarioStartTest, TheSecondTickShowsTheWindowTopMostAndTheNextClearsIt)
{
    ASSERT_EQ(0, StartScenes(false));
    HWND window = presentation->GetMainWindow();
    ASSERT_NE(nullptr, window);
    std::vector<std::string> seen;
    DWORD start = GetTickCount();
    int ticks = 0;
    while (ticks < 3 && GetTickCount() - start < 10000)
    {
        MSG message;
        // PeekMessageA returns at once when nothing waits, so the ten-second limit holds even if
        // no timer ever comes. The unsigned difference stays right when the tick count wraps.
        if (!PeekMessageA(&message, 0, 0, 0, PM_REMOVE))
        {
            Sleep(1);
            continue;
        }
        DispatchMessageA(&message);
        // Tested after the dispatch, so the window is looked at in the state the tick left it in.
        // Other messages are handled but not counted.
        if (message.message != WM_TIMER || message.hwnd != window)
            continue;
        ++ticks;
        bool topMost = (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        seen.push_back(KvWords(ticks, IsWindowVisible(window) ? "shown" : "hidden", topMost ? "top-most" : "plain"));
    }
    // Two frames a tick put the fourth frame, the one that brings the window to the front, into
    // the second tick.
    EXPECT_EQ((std::vector<std::string>{"1 hidden plain", "2 shown top-most", "3 shown plain"}), seen);
}

}  // namespace
