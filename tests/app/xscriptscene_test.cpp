// The scripted scene on a data root of the test's: its elements at their places, the
// actions of its buttons and links, hover feedback and marks, the history state, and
// scripts that are damaged or missing.
#include <gtest/gtest.h>
#include <windows.h>
#include <set>
#include <string>
#include "kvimage.h"
#include "kvscenetest.h"
#include "xarchive.h"
#include "xbuttonsc.h"
#include "xhypertextsc.h"
#include "xscriptscene.h"
#include "xsoftwarescene.h"

namespace {

const DWORD GREEN = 0x00FF00;
const DWORD WHITE = 0xFFFFFF;
const int CONTENT_Y = 66;

// Logs the user operations; dialogs choose "C:\Cil" or cancel.
class KvScriptPresentation : public KvScenePresentation
{
public:
    explicit KvScriptPresentation(const std::string& dataRoot) : KvScenePresentation(dataRoot, true) {}

    int RunProgram(const char* path) override { return Log(KvWords("RunProgram", path)); }
    int OpenDocument(const char* type, const char* path) override { return Log(KvWords("OpenDocument", type, path)); }
    int OpenAddress(int kind, const char* address) override { return Log(KvWords("OpenAddress", kind, address)); }
    void ExploreFolder(const char* path) override { Log(KvWords("ExploreFolder", path)); }
    char* ChooseFileTarget(const char* path) override { return Target(KvWords("ChooseFileTarget", path)); }
    char* ChooseTargetDirectory(const char* name) override { return Target(KvWords("ChooseTargetDirectory", name)); }
    int CopyFiles(const char* source, const char* target, int report) override
    {
        return Log(KvWords("CopyFiles", source, target, report));
    }

    bool cancel = false;

private:
    int Log(const std::string& call)
    {
        calls.push_back(call);
        return RESULT_OK;
    }
    char* Target(const std::string& call)
    {
        Log(call);
        if (cancel)
            return 0;
        char* target = (char*)XDebugAlloc(8, 0, XFILE, __LINE__);
        strcpy(target, "C:\\Cil");
        return target;
    }
};

// Logs "Back" and "GoToPage name kind param" besides messages 16 and 17.
class KvScriptOwner : public KvRecordingScenario
{
public:
    explicit KvScriptOwner(XTestPresentation* presentation) : KvRecordingScenario(presentation) {}
    void Back() override { log.push_back("Back"); }
    void GoToPage(const char* name, int kind, DWORD param) override
    {
        log.push_back(KvWords("GoToPage", name, kind, param));
    }
};

class XScriptSceneTest : public KvSceneTest
{
protected:
    void SetUp() override
    {
        KvSceneTest::SetUp();
        if (IsSkipped())
            return;
        root.CopyGeneratedFonts();
        root.WriteImage("Test\\Back", "tga", KvFlatTga(800, 534, WHITE));
        root.WriteImage("Test\\Green", "tga", KvFlatTga(10, 6, GREEN));
        root.WriteImage("Test\\BtnHi", "tga", KvFlatTga(30, 20, 0x202020));
        root.WriteImage("Test\\BtnLo", "tga", KvFlatTga(30, 20, 0xE0E0E0));
        root.WriteImage("Global\\Mark", "tga", KvFlatTga(8, 8, 0xFFFF00));
        script = XNEW(KvScriptPresentation)(root.Path());
        scenes = script;
        presentation = script;
        ASSERT_EQ(0, presentation->Init());
        Frames(6);  // the first scene's timer brings the window to the front
        presentation->modal.calls.clear();
        script->calls.clear();
        script->panelHidden = 1;
        owner = XNEW(KvScriptOwner)(presentation);
    }
    void TearDown() override
    {
        if (scene)
            scene->Release();
        if (owner)
            owner->Release();
        KvSceneTest::TearDown();
    }
    // The scene of the script (CR LF lines) over a white page, in the content layer, drawn.
    XScriptScene* Build(const std::string& text, const char* name = "Strana")
    {
        root.Write("System\\Data\\" + std::string(name) + ".scn", "IMAGE 0, 0, \"Test\\Back\"\r\n" + text);
        scene = XNEW(XScriptScene)(owner);
        scene->Create(Scenario()->GetContentLayer(), name);
        Frames(2);
        script->calls.clear();
        return scene;
    }
    // Pointer moves and clicks at stage points, each followed by a frame (hover changes there).
    void MoveTo(const XPoint& point)
    {
        HoverAt(point);
        Frames(1);
    }
    void Press(const XPoint& point, bool down)
    {
        presentation->MouseInput(down ? XPresentation::MOUSE_LEFT_DOWN : XPresentation::MOUSE_LEFT_UP, 0, point);
        Frames(1);
    }
    // A click at a page point (the sample text's link also has id 1, so points are given).
    void Click(int x, int y)
    {
        XPoint point(x, y + CONTENT_Y);
        MoveTo(point);
        Press(point, true);
        Press(point, false);
    }
    KvColor Pixel(int x, int y) { return KvPixel(scenes->Layer()->m_back, x, y + CONTENT_Y); }
    std::string Owner()
    {
        std::string joined;
        for (const std::string& entry : owner->log)
            joined += (joined.empty() ? "" : "; ") + entry;
        owner->log.clear();
        return joined;
    }
    // The user operations since the last take, without sounds and pointers.
    std::string Actions()
    {
        KvCallLog log;
        for (const std::string& call : script->calls)
            if (call.compare(0, 14, "PlayClickSound") != 0 && call.compare(0, 13, "SetCursorKind") != 0)
                log.Note(call);
        script->calls.clear();
        return log.Take();
    }

    KvScriptPresentation* script = nullptr;
    KvScriptOwner* owner = nullptr;
    XScriptScene* scene = nullptr;
};

// SOLID's colour exact, the picture, the button's normal picture and a text at their places;
// the sample text at (50, 50); message 16 once.
TEST_F(XScriptSceneTest, ElementsAtTheirPlaces)
{
    Build("SOLID 10, 200, 30, 40, 4278190335\r\n"
          "IMAGE 100, 200, \"Test\\Green\"\r\n"
          "BUTTON 200, 200, \"Test\\Btn\", \"B\"\r\n"
          "TEXT 300, 200, 200, \"<c=#0000ff><h>Odkaz na str\xE1nku<h>\", mark 300, 250, \"E http://a/\"\r\n");
    EXPECT_EQ("16", Owner());
    EXPECT_EQ(0x0000FFu, Pixel(10, 200));
    EXPECT_EQ(0x0000FFu, Pixel(39, 239));
    EXPECT_NE(0x0000FFu, Pixel(40, 240));
    EXPECT_EQ(GREEN, Pixel(100, 200));
    EXPECT_EQ(GREEN, Pixel(109, 205));
    EXPECT_EQ(0x202020u, Pixel(200, 200));
    EXPECT_EQ(0x202020u, Pixel(229, 219));
    bool ink = false;
    for (int y = 200; y < 220; ++y)
        for (int x = 300; x < 400; ++x)
            ink |= Pixel(x, y) == 0x0000FF;
    EXPECT_TRUE(ink);
    EXPECT_NE(0xFFFF00u, Pixel(300, 250));
    ASSERT_NE(nullptr, scene->GetSampleText());
    EXPECT_EQ(XPoint(50, 50), scene->GetSampleText()->GetRect().TopLeft());
    EXPECT_EQ(scene, scene->GetSampleText()->GetScene());
    ASSERT_EQ(2u, scene->GetCommands().GetCount());
    ASSERT_EQ(1u, scene->GetMarks().GetCount());
    EXPECT_EQ(2u, scene->GetMarks().ElementAt(0).m_command);
    EXPECT_TRUE(KvSaveBmp(scenes->Layer()->m_back, KvTestOutputDir() + "\\scriptscene-elements.bmp"));
}

// Every action letter through a click on its button.
TEST_F(XScriptSceneTest, ButtonsPerformTheirActions)
{
    const struct
    {
        const char* action;
        const char* performed;
        const char* owner;
    } cases[] = {
        {"A8 Docs\\Readme.txt", "OpenDocument TXT Docs\\Readme.txt", ""},
        {"A: x.abc", "OpenDocument XXX x.abc", ""},
        {"B", "", "Back"},
        {"CF Soft\\file.zip", "ChooseFileTarget file.zip; CopyFiles Soft\\file.zip C:\\Cil 0", ""},
        {"CD Soft\\Slozka#Nazev", "ChooseTargetDirectory Nazev; CopyFiles Soft\\Slozka C:\\Cil 0", ""},
        {"D Soft", "ExploreFolder Soft", ""},
        {"E http://www.vantora.example/", "OpenAddress 1 http://www.vantora.example/", ""},
        {"M redakce@vantora.example", "OpenAddress 0 redakce@vantora.example", ""},
        {"P akce2", "", "GoToPage akce2 1 0"},
        {"R Soft\\Setup.exe", "RunProgram Soft\\Setup.exe", ""},
        {"S1 nic", "", ""},
        {"T nic", "", ""},
        {"A1 x", "", ""},
    };
    std::string text;
    int x = 0;
    for (const auto& c : cases)
    {
        text += "BUTTON " + std::to_string(x) + ", 300, \"Test\\Btn\", \"" + c.action + "\"\r\n";
        x += 40;
    }
    Build(text);
    Owner();
    asserts.Clear();
    x = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.action);
        Click(x + 15, 310);
        x += 40;
        EXPECT_EQ(c.performed, Actions());
        EXPECT_EQ(c.owner, Owner());
    }
    script->cancel = true;
    Click(3 * 40 + 15, 310);
    EXPECT_EQ("ChooseFileTarget file.zip", Actions());
}

// The convention of the menu: the hover sound and own pointer on hovering, the own pointer
// while pressed (also back from outside), the arrow on leaving, hovering again when released;
// a link's mark shows while hovered or pressed; a click plays the click sound before the action.
TEST_F(XScriptSceneTest, HoverPressAndMarks)
{
    Build("TEXT 300, 200, 200, \"<h>Odkaz<h>\", mark 280, 200, \"E http://a/\"\r\n");
    XSprite* mark = scene->GetMarks().ElementAt(0).m_sprite;
    XPoint link(306, 206 + CONTENT_Y);
    MoveTo(link);
    EXPECT_EQ("PlayClickSound 2; SetCursorKind 0", script->TakeCalls());
    EXPECT_TRUE(mark->IsVisible());
    Press(link, true);
    EXPECT_EQ("SetCursorKind 0", script->TakeCalls());
    EXPECT_TRUE(mark->IsVisible());
    MoveTo(XPoint(10, 500));
    EXPECT_EQ("SetCursorKind 1", script->TakeCalls());
    EXPECT_FALSE(mark->IsVisible());
    MoveTo(link);
    EXPECT_EQ("SetCursorKind 0", script->TakeCalls());
    EXPECT_TRUE(mark->IsVisible());
    Press(link, false);
    EXPECT_EQ("PlayClickSound 2; SetCursorKind 0; PlayClickSound 1; OpenAddress 1 http://a/", script->TakeCalls());
    MoveTo(XPoint(10, 500));
    EXPECT_EQ("SetCursorKind 1", script->TakeCalls());
    EXPECT_FALSE(mark->IsVisible());
}

// A link wrapped over lines: a button on each line, with one command and one mark; a text from a
// file in the scene's folder.
TEST_F(XScriptSceneTest, WrappedLinkAndTextFile)
{
    root.Write("System\\Data\\Sekce\\odkaz.txt",
               "<h>Velmi dlouh\xFD odkaz, kter\xFD se zalom\xED na dal\xB9\xED \xF8\xE1"
               "dek<h>");
    Build("TEXT 100, 100, 120, #\"odkaz.txt\", mark 80, 100, \"D Soft\"\r\n", "Sekce\\Strana");
    ASSERT_EQ(1u, scene->GetCommands().GetCount());
    EXPECT_EQ(1u, scene->GetMarks().GetCount());
    std::set<XSprite*> buttons;
    for (int y = 100 + CONTENT_Y; y < 600; y += 2)
        for (int x = 0; x < 800; x += 2)
        {
            DWORD value = 0;
            XSprite* hit = presentation->HitTest(XPoint(x, y), 0, value);
            if (hit && hit->GetId() == 1)
                buttons.insert(hit);
        }
    EXPECT_LE(2u, buttons.size()) << "one button on each line of the link";
    Click(106, 106);
    EXPECT_EQ("ExploreFolder Soft", Actions());
}

// Damaged and missing scripts: the box once for a token that cannot begin an element, a data
// error otherwise; the scene shows what it could build and the sample text, sends 16 and
// leaves nothing behind when it goes.
TEST_F(XScriptSceneTest, DamagedScripts)
{
    const struct
    {
        const char* script;  // null: no file
        size_t boxes;
        size_t dataErrors;
    } cases[] = {
        {nullptr, 0, 1},
        {"IMAGE 100, 200, \"Test\\Green\" , \"x\"", 1, 0},
        {"IMAGE 100, 200, \"Test\\Green\" OBRAZ 1,2", 0, 1},
        {"IMAGE 100, 200, \"Test\\Green\" SOLID 1,1,1,1", 0, 1},
        {"IMAGE 100, 200, \"Test\\Green\" TEXT 1,1,100,#\"chybi.txt\", \"B\"", 0, 1},
        {"IMAGE 100, 200, \"Test\\Green\" BUTTON 1,1,\"Test\\Btn\",\"CF bez\"", 0, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.script ? c.script : "(none)");
        asserts.Clear();
        presentation->modal.calls.clear();
        root.Remove("System\\Data\\Strana.scn");
        scene = XNEW(XScriptScene)(owner);
        if (c.script)
            root.Write("System\\Data\\Strana.scn", c.script);
        scene->Create(Scenario()->GetContentLayer(), "Strana");
        Frames(2);
        EXPECT_EQ("16", Owner());
        auto boxes = presentation->modal.Calls("message");
        ASSERT_EQ(c.boxes, boxes.size());
        if (c.boxes)
        {
            EXPECT_EQ("Chyba skriptu", boxes[0].caption);
            EXPECT_EQ((HWND)0, boxes[0].owner);
            EXPECT_EQ("Chyba na \xF8\xE1"
                      "dce 1. O\xE8"
                      "ek\xE1v\xE1n token IDENTIFIER a m\xEDsto n\xEC"
                      "j je , (44)",
                      boxes[0].text);
        }
        EXPECT_EQ(c.dataErrors, asserts.DataCheckCount());
        EXPECT_EQ(0u, asserts.AssertCount());
        if (c.script)
        {
            EXPECT_EQ(GREEN, Pixel(100, 200));
        }
        EXPECT_NE(nullptr, scene->GetSampleText());
        scene->Release();
        scene = nullptr;
        Frames(1);
        EXPECT_EQ("17", Owner());
    }
    asserts.Clear();
}

// The sample text reaches its scene: its web link opens the address.
TEST_F(XScriptSceneTest, SampleTextLinkOpensItsAddress)
{
    Build("");
    XPoint link = PointOf(1);
    ASSERT_GE(link.x, 0);
    MoveTo(link);
    Press(link, true);
    Press(link, false);
    EXPECT_EQ("OpenAddress 1 http://www.vantora.example/", Actions());
}

// A scene name of 125 characters or more is refused: one data error, only the sample text.
TEST_F(XScriptSceneTest, OverlongNameIsRefused)
{
    std::string name(XScriptScene::NAME_SIZE, 'a');
    asserts.Clear();
    scene = XNEW(XScriptScene)(owner);
    scene->Create(Scenario()->GetContentLayer(), name.c_str());
    EXPECT_EQ("16", Owner());
    EXPECT_STREQ("", scene->GetName());
    EXPECT_EQ(1u, asserts.DataCheckCount());
    EXPECT_NE(nullptr, scene->GetSampleText());
    asserts.Clear();
}

// The embedded overview is made quiet and never created; the scene goes without a crash.
TEST_F(XScriptSceneTest, SoftSceneIsReleased)
{
    Build("SOFT 0, 100, \"Software\"\r\n");
    ASSERT_NE(nullptr, dynamic_cast<XSoftwareScene*>(scene->GetSoftwareScene()));
    EXPECT_EQ(1u, scene->GetSoftwareScene()->IsQuiet());
    EXPECT_EQ(nullptr, scene->GetSoftwareScene()->GetRootSprite());
    EXPECT_EQ("16", Owner());
    scene->Release();
    scene = nullptr;
    Frames(1);
    EXPECT_EQ("17", Owner());
}

// The name goes into the history; a restored scene shows the page it showed.
TEST_F(XScriptSceneTest, RestoredSceneKeepsItsName)
{
    root.Write("System\\Data\\Jina.scn", "IMAGE 100, 200, \"Test\\Green\"");
    Build("", "Strana");
    XStackStream* stream = XNEW(XStackStream)();
    XArchive* archive = XNEW(XArchive)();
    archive->Attach(stream);
    XScriptScene* other = XNEW(XScriptScene)(owner);
    archive->WriteString("Jina");
    other->SaveLoadState(archive, 1);
    other->Create(Scenario()->GetContentLayer(), "Strana");
    EXPECT_STREQ("Jina", other->GetName());
    Frames(1);
    EXPECT_EQ(GREEN, Pixel(100, 200));
    other->SaveLoadState(archive, 0);
    char name[32] = {};
    archive->ReadString(name, sizeof(name));
    EXPECT_STREQ("Jina", name);
    other->Release();
    archive->Release();
    stream->Release();
}

}  // namespace
