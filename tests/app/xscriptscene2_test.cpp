/*
 * Runs scenes of compiled script against a real presentation and checks which sprites the pointer
 * can reach. Start compiles a source text, loads the result into a new script manager and builds
 * its scene "Demo"; the tests then click sprites, let frames pass and compare the visible ids, the
 * current frame and the trace. A click only asks for a frame, and the change comes with the next
 * tick, so the tests call Frames before they look. Stop releases the scene and its manager and
 * checks through static counters that no native object is left.
 */
#include <gtest/gtest.h>
#include <string>
#include "kvmemorystream.h"
#include "kvscenetest.h"
#include "kvscriptcompile.h"
#include "kvscriptcontext.h"
#include "kvscriptsprite.h"
#include "xsceneobject.h"
#include "xscriptexecuter.h"
#include "xscriptscene2.h"

namespace {

// Box (id 1) in every frame, its click asks for frame 2; Later (id 2) in frames 2 and 3, its
// click asks for frame 4, holds Within (id 5, no range of its own); Outer (id 3) in frame 1
// holds Inner (id 4).
const char kScene[] = "Begin Scene \"Demo\"\r\n"
                      "  Begin Sprite \"Box\"\r\n"
                      "    x = 10\r\n    y = 20\r\n    w = 30\r\n    h = 40\r\n    color = 16711680\r\n    id = 1\r\n"
                      "    Begin Event OnClick()\r\n      GoToFrame(2);\r\n    End\r\n"
                      "  End\r\n"
                      "  Begin Sprite 2, 3 \"Later\"\r\n"
                      "    x = 100\r\n    y = 20\r\n    w = 30\r\n    h = 40\r\n    id = 2\r\n"
                      "    Begin Event OnClick()\r\n      GoToFrame(4);\r\n    End\r\n"
                      "    Begin Sprite \"Within\"\r\n      x = 0\r\n      y = 30\r\n      w = 10\r\n      h = 10\r\n"
                      "      id = 5\r\n    End\r\n"
                      "  End\r\n"
                      "  Begin Sprite 1 \"Outer\"\r\n"
                      "    x = 200\r\n    y = 20\r\n    w = 100\r\n    h = 100\r\n    id = 3\r\n"
                      "    Begin Sprite \"Inner\"\r\n      x = 10\r\n      y = 10\r\n      w = 20\r\n      h = 20\r\n  "
                      "    id = 4\r\n    End\r\n"
                      "  End\r\n"
                      "End\r\n";

// "Group" makes a native object that is no sprite; "Nothing" has a creator that makes none.
class KvGroup : public XExObject
{
public:
    // Counts the living objects, so that Stop can tell whether the scene destroyed every group it
    // made.
    KvGroup() { ++live; }
    ~KvGroup() override { --live; }
    // The cast comes before the pointer loses its type: a void pointer must be turned back into
    // the same type it was made from, here the base class.
    static void* Create() { return static_cast<XExObject*>(XNEW(KvGroup)()); }
    static int live;
};

int KvGroup::live = 0;

void RegisterTestTypes(XScriptManager* manager)
{
    // The manager is given the addresses of these objects, and each Start makes a new manager, so
    // they are static and outlive them all. The log comes first because the access object is built
    // on it.
    static KvCallLog log;
    static KvFakeAccess access(&log);
    // A null function stands for the creator that makes nothing. The type is still registered,
    // unlike Picture in the bad cases, but both end with the same "No native object" message.
    static const XScriptManager::sCreator group = {{0, 0}, &KvGroup::Create}, nothing = {{0, 0}, 0};
    KvRegisterScriptSprite(manager);
    manager->Register("Group", 0, 0, &group, &access, 2);
    manager->Register("Nothing", 0, 0, &nothing, &access, 3);
}

class XScriptScene2Test : public KvSceneTest
{
protected:
    void SetUp() override
    {
        KvSceneTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be asked for here
        // before anything is built.
        if (IsSkipped())
            return;
        ASSERT_EQ(0, StartScenes());
        owner = XNEW(KvRecordingScenario)(presentation);
    }
    void TearDown() override
    {
        // The scene was built on the owner, so it goes first, then the owner, then what the base
        // class set up. After a skipped SetUp the pointers are still null and nothing is released.
        Stop();
        if (owner)
            owner->Release();
        KvSceneTest::TearDown();
    }
    // Compiles the source, loads it into a new script manager with the test types and builds
    // its scene "Demo" into the content layer.
    void Start(const std::string& source)
    {
        // A test may call Start again and again; the scene and manager of the previous call go
        // first.
        Stop();
        KvCompiled compiled = KvCompileScript(source);
        ASSERT_EQ(0, compiled.result) << source;
        manager = XNEW(XScriptManager)();
        RegisterTestTypes(manager);
        // The stream lives on the stack and is gone when Start returns, so loading has to be
        // finished with it by then.
        KvMemoryStream stream(compiled.bytes);
        manager->Load(&stream);
        XScriptExecuter* script = 0;
        // The lookup gives two things, the scene's record as its result and the script through the
        // last argument, and the scene needs both.
        const unsigned char* record = manager->FindExecuter("KVSCENE", "Demo", &script);
        ASSERT_NE(nullptr, record);
        scene = XNEW(XScriptScene2)(owner, record, script);
        scene->Create(Scenario()->GetContentLayer());
    }
    void Stop()
    {
        // The scene works with a record and a script that came from the manager, so it is released
        // before the manager. The pointers are cleared so that a second Stop, as in TearDown,
        // releases nothing twice.
        if (scene)
            scene->Release();
        scene = nullptr;
        if (manager)
            manager->Release();
        manager = nullptr;
        // With scene and manager gone no native object may be left; a count above zero is a leak,
        // and it would also upset the counts of later tests.
        EXPECT_EQ(0, KvScriptSprite::live);
        EXPECT_EQ(0, KvGroup::live);
    }
    // The id of the sprite the pointer reaches at a page point, 0 for none.
    DWORD IdAt(int x, int y) const
    {
        DWORD value = 0;
        // The page starts 66 pixels down in the presentation, so the page point 15,15 is looked up
        // at 15,81.
        XSprite* hit = presentation->HitTest(XPoint(x, y + 66), 0, value);
        return hit ? hit->GetId() : 0;
    }
    // The ids of the test sprites the pointer reaches, from 1 to 5.
    std::string Shown() const
    {
        std::string ids;
        // Only ids 1 to 5 are asked for, so a sprite with a higher id would never appear in the
        // result. A negative x means the pointer can't reach the sprite.
        for (DWORD id = 1; id <= 5; ++id)
            if (PointOf(id).x >= 0)
                ids += (ids.empty() ? "" : " ") + std::to_string(id);
        return ids;
    }

    KvRecordingScenario* owner = nullptr;
    XScriptManager* manager = nullptr;
    XScriptScene2* scene = nullptr;
};

TEST_F(XScriptScene2Test, ObjectsShowByFrameAndClicksMoveToAnotherFrame)
{
    Start(kScene);
    EXPECT_EQ(1u, scene->GetCurrentFrame());
    // Box has no range and Outer belongs to frame 1; Inner, without a range, comes with Outer.
    EXPECT_EQ("1 3 4", Shown());
    EXPECT_EQ(std::vector<std::string>{"16"}, owner->log);

    KvTraceCapture trace;
    ASSERT_TRUE(ClickSprite(1));
    EXPECT_EQ(2u, scene->GetPendingFrame());
    EXPECT_EQ("1 3 4", Shown()) << "the frame changes at the next tick";
    Frames(1);
    EXPECT_EQ("Now in frame 2\r\n", trace.Text());
    EXPECT_EQ("1 2 5", Shown()) << "a child comes with its parent";
    // Box, Later and Within are alive; the native objects of Outer and Inner were destroyed with
    // the change, not just hidden.
    EXPECT_EQ(3, KvScriptSprite::live);

    ASSERT_TRUE(ClickSprite(2));
    Frames(2);
    // No object names frame 4, yet it can be entered; only Box, which has no range, is left there.
    EXPECT_EQ(4u, scene->GetCurrentFrame());
    EXPECT_EQ("1", Shown());
    EXPECT_EQ(1, KvScriptSprite::live);
}

TEST_F(XScriptScene2Test, TheLastFrameAskedForIsTakenAndZeroIsNone)
{
    Start(kScene);
    XScriptManager::sCallInfo info = {};
    XExtObjVariable argument;
    info.count = 1;
    info.items = &argument;
    // The call names its function by the script's own number for "GoToFrame", so it is looked up
    // here and passed to the scene directly, without a click.
    unsigned int goTo = scene->GetScript()->FindName("GoToFrame");
    argument.SetDouble(4);
    scene->OnExternalCall(XScriptManager::CALL_FUNCTION, goTo, &info);
    // The same argument object serves all the calls. Frame 4 was asked for above and no tick has
    // passed, so this 2 replaces it.
    argument.SetDouble(2);
    scene->OnExternalCall(XScriptManager::CALL_FUNCTION, goTo, &info);
    Frames(1);
    EXPECT_EQ(2u, scene->GetCurrentFrame());
    argument.SetDouble(0);
    scene->OnExternalCall(XScriptManager::CALL_FUNCTION, goTo, &info);
    KvTraceCapture trace;
    Frames(1);
    EXPECT_EQ(2u, scene->GetCurrentFrame());
    EXPECT_EQ("", trace.Text());
}

TEST_F(XScriptScene2Test, ExitClosesTheProgram)
{
    Start("Begin Scene \"Demo\"\r\n  Begin Sprite\r\n    w = 50\r\n    h = 50\r\n    id = 1\r\n"
          "    Begin Event OnClick()\r\n      Exit();\r\n    End\r\n  End\r\nEnd\r\n");
    // Drops the calls made while the scene was built, so that a CloseWindow found below comes from
    // the click.
    scenes->TakeCalls();
    ASSERT_TRUE(ClickSprite(1));
    EXPECT_NE(std::string::npos, scenes->TakeCalls().find("CloseWindow"));
}

// Nested active objects leave child first when the scene goes; the nodes are freed.
TEST_F(XScriptScene2Test, ReleaseWithNestedActiveObjects)
{
    KvAssertRecorder recorder;
    Start(kScene);
    EXPECT_EQ(3, KvScriptSprite::live);
    scene->ReleaseContent();
    EXPECT_EQ(0, KvScriptSprite::live);
    // The scene object and its root node outlive their content; only the children are gone.
    EXPECT_EQ(0u, scene->GetRootNode()->GetChildCount());
    EXPECT_EQ(0u, recorder.DataCheckCount());
    EXPECT_EQ((std::vector<std::string>{"16", "17"}), owner->log);
}

// A sprite below an object that is no sprite hangs under the nearest sprite above it, or the
// scene's root; a type whose creator makes nothing leaves its node and children inactive.
TEST_F(XScriptScene2Test, SpritesBelowObjectsThatAreNoSprites)
{
    KvAssertRecorder recorder;
    KvTraceCapture trace;
    Start("Begin Scene \"Demo\"\r\n"
          "  Begin Group\r\n"
          "    Begin Sprite\r\n      x = 10\r\n      y = 10\r\n      w = 20\r\n      h = 20\r\n      id = 1\r\n    End\r\n"
          "  End\r\n"
          "  Begin Sprite\r\n    x = 100\r\n    y = 100\r\n    w = 100\r\n    h = 100\r\n    id = 2\r\n"
          "    Begin Group\r\n"
          "      Begin Sprite\r\n        x = 10\r\n        y = 10\r\n        w = 20\r\n        h = 20\r\n        id = 3\r\n"
          "      End\r\n"
          "    End\r\n"
          "  End\r\n"
          "  Begin Nothing\r\n"
          "    Begin Sprite\r\n      x = 300\r\n      w = 20\r\n      h = 20\r\n      id = 4\r\n    End\r\n"
          "  End\r\n"
          "End\r\n");
    // Sprite 3 lies at 10,10 inside sprite 2 at 100,100, so it covers 110 to 130 and takes the
    // point 115,115. Hung under the root instead, it would lie at 10,10 and that point would give
    // 2.
    const struct
    {
        int x, y;
        DWORD id;
    } hits[] = {{15, 15, 1}, {105, 105, 2}, {115, 115, 3}};
    for (const auto& hit : hits)
        EXPECT_EQ(hit.id, IdAt(hit.x, hit.y)) << hit.x << "," << hit.y;
    EXPECT_EQ("1 2 3", Shown());
    EXPECT_EQ(2, KvGroup::live);
    EXPECT_NE(std::string::npos, trace.Text().find("No native object of the type Nothing\r\n")) << trace.Text();
    EXPECT_EQ(0u, recorder.DataCheckCount());
    // Stops before the last check, so that asserts raised during the release are counted too.
    Stop();
    EXPECT_EQ(0u, recorder.AssertCount());
}

struct BadCase
{
    const char* name;
    const char* body;   // the objects of the scene
    DWORD click;        // the sprite clicked, 0 for none
    unsigned int frame; // the frame at the end
    const char* shown;  // the sprites shown at the end
    size_t checks;      // data errors reported
    // An empty string is found in every trace, so "" checks nothing here.
    const char* trace;  // in the trace
};

// Bad data in a compiled scene: each is caught and reported, and the rest of the scene goes on.
TEST_F(XScriptScene2Test, BadObjectsAndCallsAreCaught)
{
    // Placed behind the bad object in the source, so sprite 1 in the result proves that building
    // went on after the failure. It covers 0 to 20, clear of the sprites at 40 and 80.
    const char good[] = "  Begin Sprite\r\n    w = 20\r\n    h = 20\r\n    id = 1\r\n  End\r\n";
    // An unknown property or type costs no data error, while a value of the wrong kind costs one.
    // The sprite with y = "a" in frame 2 reports nothing at the start, because it is built only
    // when its frame comes; the frame change itself still holds.
    const BadCase cases[] = {
        {"an unregistered type", "  Begin Picture\r\n    w = 20\r\n  End\r\n", 0, 1, "1", 0,
         "No native object of the type Picture\r\n"},
        {"a property the type does not have",
         "  Begin Sprite\r\n    x = 40\r\n    w = 20\r\n    h = 20\r\n    id = 2\r\n    z = 1\r\n  End\r\n", 0, 1,
         "1 2", 0, ""},
        {"a property that is not a number",
         "  Begin Sprite\r\n    x = 40\r\n    w = 20\r\n    h = 20\r\n    id = 2\r\n    y = \"a\"\r\n  End\r\n", 0, 1, "1",
         1, ""},
        {"a type of four names", "  Begin A.B.C.D\r\n  End\r\n", 0, 1, "1", 1, ""},
        {"GoToFrame with two arguments",
         "  Begin Sprite\r\n    x = 40\r\n    w = 20\r\n    h = 20\r\n    id = 2\r\n"
         "    Begin Event OnClick()\r\n      GoToFrame(2, 3);\r\n    End\r\n  End\r\n",
         2, 1, "1 2", 1, ""},
        {"too many arguments",
         "  Begin Sprite\r\n    x = 40\r\n    w = 20\r\n    h = 20\r\n    id = 2\r\n"
         "    Begin Event OnClick()\r\n      f(1, 2, 3, 4);\r\n    End\r\n  End\r\n",
         2, 1, "1 2", 1, ""},
        {"a number plus a string in a click",
         "  Begin Sprite\r\n    x = 40\r\n    w = 20\r\n    h = 20\r\n    id = 2\r\n"
         "    Begin Event OnClick()\r\n      y = \"a\" + 1;\r\n    End\r\n  End\r\n",
         2, 1, "1 2", 1, ""},
        {"an object that fails when its frame comes",
         "  Begin Sprite\r\n    x = 40\r\n    w = 20\r\n    h = 20\r\n    id = 2\r\n"
         "    Begin Event OnClick()\r\n      GoToFrame(2);\r\n    End\r\n  End\r\n"
         "  Begin Sprite 2\r\n    x = 80\r\n    w = 20\r\n    h = 20\r\n    id = 3\r\n    y = \"a\"\r\n  End\r\n",
         2, 2, "1 2", 1, "Now in frame 2\r\n"},
        {"an unregistered type inside an active object",
         "  Begin Sprite\r\n    x = 40\r\n    w = 20\r\n    h = 20\r\n    id = 2\r\n"
         "    Begin Picture\r\n      Begin Sprite\r\n        w = 5\r\n        h = 5\r\n        id = 3\r\n      End\r\n"
         "    End\r\n  End\r\n",
         0, 1, "1 2", 0, "No native object of the type Picture\r\n"},
    };
    for (const BadCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so its counts start at zero.
        KvAssertRecorder recorder;
        KvTraceCapture trace;
        Start(std::string("Begin Scene \"Demo\"\r\n") + c.body + good + "End\r\n");
        if (c.click)
        {
            ASSERT_TRUE(ClickSprite(c.click));
        }
        Frames(1);
        EXPECT_EQ(c.shown, Shown());
        EXPECT_EQ(c.frame, scene->GetCurrentFrame());
        EXPECT_EQ(c.checks, recorder.DataCheckCount());
        EXPECT_NE(std::string::npos, trace.Text().find(c.trace)) << trace.Text();
        // The next Start would stop the scene as well, but only after this recorder is gone, and
        // asserts from the release would be missed.
        Stop();
        EXPECT_EQ(0u, recorder.AssertCount());
    }
}

}  // namespace
