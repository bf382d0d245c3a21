// The software list on the generated demo CD: sections 1-5 (scene 8) and the drivers
// (scene 4), their geometry, selection by click, keys and wheel, and every action.
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "kvdemocd.h"
#include "kvimage.h"
#include "kvmemorystream.h"
#include "kvrecorder.h"
#include "kvscenetest.h"
#include "kvsoftlistfile.h"
#include "xbuttonsc.h"
#include "xformatedtextrenderer.h"
#include "xhypertextsc.h"
#include "ximagesprite.h"
#include "xscrollsprite.h"
#include "xsoftlistscene.h"

namespace {

// Logs the user operations the list's actions call; the dialogs answer as the test sets.
class KvSoftListPresentation : public KvScenePresentation
{
public:
    KvSoftListPresentation(const std::string& dataRoot) : KvScenePresentation(dataRoot, true) {}

    int RunProgram(const char* path) override
    {
        calls.push_back(KvWords("RunProgram", path));
        return runForReal ? KvScenePresentation::RunProgram(path) : RESULT_OK;
    }
    int OpenAddress(int kind, const char* address) override
    {
        calls.push_back(KvWords("OpenAddress", kind, address));
        return RESULT_OK;
    }
    char* ChooseTargetDirectory(const char* name) override
    {
        calls.push_back(KvWords("ChooseTargetDirectory", name));
        if (target.empty())
            return 0;
        char* chosen = (char*)XDebugAlloc((unsigned int)target.size() + 1, 0, XFILE, __LINE__);
        strcpy(chosen, target.c_str());
        return chosen;
    }
    int CopyFiles(const char* source, const char* to, int report) override
    {
        calls.push_back(KvWords("CopyFiles", source, to, report));
        return RESULT_OK;
    }
    const char* GetExportFilePath() override
    {
        return exportPath.empty() ? KvScenePresentation::GetExportFilePath() : exportPath.c_str();
    }
    int OpenExportFile(const char* path) override
    {
        calls.push_back(KvWords("OpenExportFile", path));
        return openForReal ? KvScenePresentation::OpenExportFile(path) : RESULT_OK;
    }
    // Only the actions' calls, without the sounds and pointers of the clicks.
    std::string TakeActions()
    {
        KvCallLog log;
        for (const std::string& call : calls)
            if (call.compare(0, 14, "PlayClickSound") != 0 && call.compare(0, 13, "SetCursorKind") != 0)
                log.Note(call);
        calls.clear();
        return log.Take();
    }

    bool runForReal = false;
    bool openForReal = false;
    std::string target;
    std::string exportPath;
};

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class XSoftListSceneTest : public KvSceneTest
{
protected:
    void SetUp() override
    {
        KvSceneTest::SetUp();
        if (IsSkipped())
            return;
        soft = XNEW(KvSoftListPresentation)(dataRoot.empty() ? KvDemoCdPath("") : dataRoot);
        soft->panelHidden = 1;
        scenes = soft;
        presentation = soft;
        ASSERT_EQ(0, presentation->Init());
        presentation->modal.calls.clear();
    }
    void TearDown() override
    {
        KvSceneTest::TearDown();
        EXPECT_EQ(0u, asserts.AssertCount());
    }
    XSoftListScene* Open(DWORD scene, DWORD section)
    {
        Scenario()->GoTo(scene, section);
        Frames(2);
        EXPECT_FALSE(RootInputLocked());
        soft->calls.clear();
        return static_cast<XSoftListScene*>(Scenario()->GetCurrentScene());
    }
    XSoftListScene* Section(DWORD section)
    {
        return section == XSoftListScene::DRIVERS ? Open(4, 0) : Open(8, section);
    }
    XButtonSC* Line(XSoftListScene* scene, unsigned int index) { return scene->GetList().GetItem(index)->m_button; }

    std::string dataRoot;
    KvSoftListPresentation* soft = nullptr;
};

TEST_F(XSoftListSceneTest, SectionsAndDriversGeometry)
{
    const struct
    {
        DWORD section;
        unsigned int programs;
        bool listBar;
    } cases[] = {{1, 7, false}, {2, 8, false}, {3, 28, true},
                 {4, 5, false}, {5, 6, false}, {XSoftListScene::DRIVERS, 16, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.section);
        XSoftListScene* scene = Section(c.section);
        ASSERT_EQ(c.programs, scene->GetList().GetCount());
        bool drivers = c.section == XSoftListScene::DRIVERS;
        EXPECT_EQ(drivers, scene->IsDrivers());
        EXPECT_EQ(drivers ? XRect(13, 279, 267, 243) : XRect(13, 52, 267, 470), scene->GetListSprite()->GetRect());
        EXPECT_EQ(c.listBar, scene->GetListBarBackground()->IsVisible() != 0);
        for (int i = 0; i < XSoftListScene::SECTION_BUTTONS; ++i)
        {
            XButtonSC* button = scene->GetSectionButton(i);
            ASSERT_EQ(drivers, button == nullptr);
            if (button)
            {
                EXPECT_EQ(8, button->GetRect().top);
            }
        }
        EXPECT_EQ(drivers, scene->GetScreenshot() == nullptr);
        // The lines follow each other from the top, each as wide as the list.
        int y = -2;
        for (unsigned int i = 0; i < c.programs; ++i)
        {
            const XRect& rect = Line(scene, i)->GetRect();
            EXPECT_EQ(XPoint(0, y), XPoint(rect.left, rect.top)) << i;
            EXPECT_EQ(267, rect.Width());
            y += rect.Height() - 2;  // the band lies 2 pixels below the line's top
        }
        EXPECT_EQ(0, scene->GetSelected());
        for (int i = 0; i < XSoftListScene::ACTIONS; ++i)
            EXPECT_EQ(XPoint(293 + 40 * i, 479),
                      XPoint(scene->GetAction(i)->GetRect().left, scene->GetAction(i)->GetRect().top));
    }
    const int x[] = {141, 205, 269, 351, 433};
    XSoftListScene* scene = Section(4);
    for (int i = 0; i < XSoftListScene::SECTION_BUTTONS; ++i)
        EXPECT_EQ(x[i], scene->GetSectionButton(i)->GetRect().left);
}

// The drivers list shows its two pages above the list and the description, each ending above
// what it stands on, and the title marks of both at their left edges; kept in test-output.
TEST_F(XSoftListSceneTest, TheDriversPagesStandAboveTheListAndTheDescription)
{
    XSoftListScene* scene = Section(XSoftListScene::DRIVERS);
    Frames(2);
    const struct
    {
        int x, y, below;  // the page's place and the top of what lies under it
    } pages[] = {{24, 62, 279}, {532, 62, 284}};
    XDibImage* screen = scenes->Layer()->m_back;
    EXPECT_TRUE(KvSaveBmp(screen, KvTestOutputDir() + "\\softlist-drivers.bmp"));
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        XSprite* page = scene->GetDriversPage(i);
        ASSERT_NE(nullptr, page);
        const XRect& rect = page->GetRect();
        EXPECT_EQ(XPoint(pages[i].x, pages[i].y), XPoint(rect.left, rect.top));
        EXPECT_GT(rect.Height(), 60);
        EXPECT_LE(rect.bottom, pages[i].below);
        EXPECT_LE(rect.right, pages[i].x + 245);
        // The title's mark: the orange arrow at the page's top left.
        bool mark = false;
        for (int y = 0; y < 20 && !mark; ++y)
            for (int x = 0; x < 12 && !mark; ++x)
                mark = (KvPixel(screen, pages[i].x + x, 66 + pages[i].y + y) & 0xFFFFFF) == 0xf39a1e;
        EXPECT_TRUE(mark);
    }
}

// What the stage shows: the current section's tab lit (orange), the others normal (navy);
// the picture is kept in test-output.
TEST_F(XSoftListSceneTest, TheStageShowsTheSectionWithASelection)
{
    XSoftListScene* scene = Section(3);
    scene->SelectItem(4);
    Frames(2);
    XDibImage* screen = scenes->Layer()->m_back;
    EXPECT_TRUE(KvSaveBmp(screen, KvTestOutputDir() + "\\softlist-topware.bmp"));
    const struct
    {
        int x;
        DWORD colour;
    } tabs[] = {
        {141, 0x1d3f78}, {205, 0x1d3f78}, {269, 0xf39a1e}, {351, 0x1d3f78}};  // the frame's submenu covers the fifth
    for (const auto& tab : tabs)
        EXPECT_EQ(tab.colour, KvPixel(screen, tab.x + 4, 66 + 8 + 13) & 0xFFFFFF) << tab.x;
}

// Rows without a value take no space; the actions follow the program's files.
TEST_F(XSoftListSceneTest, DetailsAndActionsOfTheSelectedProgram)
{
    XSoftListScene* scene = Section(1);
    const struct
    {
        int index;
        const char* rows;     // the rows shown, in order
        const char* actions;  // Run, Install, Save, WWW, Export: 1 shown
        bool screenshot;
    } cases[] = {
        {0, "0123456", "11111", true},  {2, "0123456", "10111", true},  // no installer
        {4, "123456", "01111", true},                                   // no version, no program
        {5, "0123456", "01111", false},                                 // no screenshot
        {6, "0123456", "00101", true},                                  // no installer, program or web address
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        scene->SelectItem(c.index);
        ASSERT_EQ(c.index, scene->GetSelected());
        std::string rows = c.rows;
        int k = 0, extra = 0;
        for (int row = 0; row < XSoftListScene::DETAIL_ROWS; ++row)
        {
            bool shown = rows.find((char)('0' + row)) != std::string::npos;
            EXPECT_EQ(shown, scene->GetDetailLabel(row)->IsVisible() != 0) << row;
            EXPECT_EQ(shown, scene->GetDetailValue(row)->IsVisible() != 0) << row;
            if (!shown)
                continue;
            EXPECT_EQ(35 + 50 * k + extra, scene->GetDetailLabel(row)->GetRect().top) << row;
            EXPECT_EQ(40 + 50 * k + extra, scene->GetDetailValue(row)->GetRect().top) << row;
            int height = scene->GetDetailValue(row)->GetRect().Height();
            extra += height > 30 ? height - 30 : 0;
            ++k;
        }
        for (int i = 0; i < XSoftListScene::ACTIONS; ++i)
            EXPECT_EQ(c.actions[i] == '1', scene->GetAction(i)->IsVisible() != 0) << i;
        EXPECT_EQ(c.screenshot, scene->GetScreenshot()->IsVisible() != 0);
        EXPECT_TRUE(Line(scene, c.index)->GetRect().Height() > 0);
    }
    // The price "0" shows as free.
    scene->SelectItem(1);
    EXPECT_NE(std::string::npos, std::string(scene->GetDetailRenderer(5)->GetText()).find("Zdarma"));
}

TEST_F(XSoftListSceneTest, ClicksKeysAndWheel)
{
    XSoftListScene* scene = Section(3);
    ASSERT_TRUE(ClickSprite(XSoftListScene::ID_LINE + 2));
    EXPECT_EQ(2, scene->GetSelected());
    PressKey(VK_UP);
    PressKey(VK_UP);
    EXPECT_EQ(0, scene->GetSelected());
    PressKey(VK_UP);
    EXPECT_EQ(0, scene->GetSelected());
    // Down to a line below the visible part scrolls the list up.
    unsigned int last = scene->GetList().GetCount() - 1;
    for (unsigned int i = 0; i < last; ++i)
        PressKey(VK_DOWN);
    EXPECT_EQ((int)last, scene->GetSelected());
    EXPECT_GT(scene->GetListSprite()->GetOrigin().y, 0);
    PressKey(VK_DOWN);
    EXPECT_EQ((int)last, scene->GetSelected());
    // The wheel over the list scrolls it back, only while the frame's panel is hidden.
    int scrolled = scene->GetListSprite()->GetOrigin().y;
    soft->panelHidden = 0;
    WheelAt(3, XPoint(100, 66 + 200));
    EXPECT_EQ(scrolled, scene->GetListSprite()->GetOrigin().y);
    soft->panelHidden = 1;
    WheelAt(1, XPoint(600, 66 + 500));
    EXPECT_EQ(scrolled, scene->GetListSprite()->GetOrigin().y) << "outside the list";
    WheelAt(1, XPoint(100, 66 + 200));
    EXPECT_LT(scene->GetListSprite()->GetOrigin().y, scrolled);
    // A section button goes to its section.
    ClickAt(XPoint(141 + 30, 66 + 8 + 13));
    Frames(2);
    EXPECT_EQ(8u, Scenario()->GetSceneId());
    EXPECT_EQ(1u, Scenario()->GetSceneParameter());
}

TEST_F(XSoftListSceneTest, ActionsCallThePresentation)
{
    XSoftListScene* scene = Section(1);
    const char* folder = "Software\\Antiviry\\AVGuard\\";
    soft->target = "C:\\Programy";
    const struct
    {
        int action;
        std::string calls;
    } cases[] = {
        {0, KvWords("RunProgram", std::string(folder) + "avguard.exe")},
        {1, KvWords("RunProgram", std::string(folder) + "setup.exe")},
        {2, "ChooseTargetDirectory AVGuard Antivirus; CopyFiles " + std::string(folder) + "*.* C:\\Programy\\ 1"},
        {3, "OpenAddress 1 http://www.avguard.example.com/"},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(ClickSprite(XSoftListScene::ID_RUN + c.action));
        EXPECT_EQ(c.calls, soft->TakeActions()) << c.action;
    }
    soft->target = "";
    ASSERT_TRUE(ClickSprite(XSoftListScene::ID_SAVE));
    EXPECT_EQ("ChooseTargetDirectory AVGuard Antivirus", soft->TakeActions());
    EXPECT_EQ(0u, presentation->modal.calls.size());
}

TEST_F(XSoftListSceneTest, ExportWritesTheTemplateForTheSelectedProgram)
{
    XSoftListScene* scene = Section(1);
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    ASSERT_EQ(4, scene->GetSelected());
    ASSERT_TRUE(ClickSprite(XSoftListScene::ID_EXPORT));
    std::string path = presentation->GetExportFilePath();
    EXPECT_EQ("OpenExportFile " + path, soft->TakeActions());
    // The bytes the template gives for the selected program.
    KvMemoryStream templateText(KvReadDemoCdFile("System\\Data\\Print.tmp")), expected;
    ASSERT_TRUE(scene->GetList().ExpandTemplate(&templateText, &expected));
    EXPECT_NE(std::string::npos, expected.Bytes().find("Spyware Lovec\r\nTyp:"));
    EXPECT_EQ(expected.Bytes(), ReadFile(path));
    EXPECT_EQ(0u, presentation->modal.calls.size());
    DeleteFileA(path.c_str());

    // An export file that cannot be made: the box, nothing written, nothing opened.
    soft->exportPath = std::string(root.Path()) + "no such folder\\export.txt";
    ASSERT_TRUE(ClickSprite(XSoftListScene::ID_EXPORT));
    EXPECT_EQ("", soft->TakeActions());
    ASSERT_EQ(1u, presentation->modal.calls.size());
    EXPECT_EQ("Chyba p\xf8i spu\x9at\x9en\xed tiskov\xe9ho n\xe1hledu", presentation->modal.calls[0].text);
    EXPECT_EQ("Vantora", presentation->modal.calls[0].caption);
}

// Under Wine: Run starts the generated program, which leaves its marker; Export opens the
// written list with the shell's handler of text files (the recorder).
TEST_F(XSoftListSceneTest, RunAndExportForReal)
{
    XSoftListScene* scene = Section(1);
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string marker = std::string(temp) + "Vantora_run_avguard.exe.txt";
    DeleteFileA(marker.c_str());
    soft->runForReal = true;
    ASSERT_TRUE(ClickSprite(XSoftListScene::ID_RUN));
    // The program writes its two lines after making the file.
    std::string text;
    for (int i = 0; i < 300 && std::count(text.begin(), text.end(), '\n') < 2; ++i)
    {
        Sleep(50);
        text = ReadFile(marker);
    }
    EXPECT_NE(std::string::npos, text.find("Software\\Antiviry\\AVGuard\\avguard.exe\r\n")) << text;
    DeleteFileA(marker.c_str());

    KvRecorderLog recorder;
    soft->openForReal = true;
    ASSERT_TRUE(ClickSprite(XSoftListScene::ID_EXPORT));
    std::vector<KvRecorderLog::sRun> runs = recorder.Wait(1);
    ASSERT_EQ(1u, runs.size());
    EXPECT_NE(std::string::npos, runs[0].commandLine.find("Vantora_export_51454C.txt")) << runs[0].commandLine;
    EXPECT_EQ(0u, presentation->modal.calls.size());
}

// A demo CD without the lists of section 1 and the drivers: every section comes up without a selection, details,
// actions or screenshot, and reports itself built.
class XSoftListSceneWithoutDataTest : public XSoftListSceneTest
{
protected:
    void SetUp() override
    {
        root.CopyTree(KvDemoCdPath(""), "");
        for (const char* list : {"Antiviry", "Ovladace"})
            root.Remove(std::string("System\\Data\\SoftList\\") + list + ".ini");
        dataRoot = root.Path();
        XSoftListSceneTest::SetUp();
    }
};

TEST_F(XSoftListSceneWithoutDataTest, MissingListsAndSectionsWithoutAFile)
{
    const struct
    {
        DWORD scene, section;
    } cases[] = {{8, 1}, {8, 0}, {8, 7}, {4, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.section);
        XSoftListScene* scene = Open(c.scene, c.section);
        EXPECT_EQ(0u, scene->GetList().GetCount());
        EXPECT_EQ(-1, scene->GetSelected());
        for (int row = 0; row < XSoftListScene::DETAIL_ROWS; ++row)
            EXPECT_FALSE(scene->GetDetailValue(row)->IsVisible());
        for (int i = 0; i < XSoftListScene::ACTIONS; ++i)
            EXPECT_FALSE(scene->GetAction(i)->IsVisible());
        if (scene->GetScreenshot())
        {
            EXPECT_FALSE(scene->GetScreenshot()->IsVisible());
        }
        PressKey(VK_DOWN);
        EXPECT_EQ(-1, scene->GetSelected());
    }
}

}  // namespace

// A list of the test's own on a copy of the demo CD: a long description gets its bar and
// the wheel, a short one none; a two-line licence pushes the rows below it down.
class XSoftListSceneOwnListTest : public XSoftListSceneTest
{
protected:
    void SetUp() override
    {
        root.CopyTree(KvDemoCdPath(""), "");
        std::string text;
        for (int i = 0; i < 40; ++i)
            text += "Dlouhy popis programu, ktery se do podokna nevejde. ";
        KvSoftEntry longOne = {"Dlouhy",
                               "1.0",
                               "Typ",
                               0,
                               "",
                               "Dlouhy",
                               "1 MB",
                               "",
                               "",
                               std::string(9, '\1'),
                               "Licence s velmi dlouhym nazvem, ktery zabere dva radky",
                               "0",
                               "30 dni",
                               "",
                               text,
                               ""};
        KvSoftEntry shortOne = longOne;
        shortOne.name = "Kratky";
        shortOne.licence = "Freeware";
        shortOne.description = "Kratky popis.";
        root.Write("System\\Data\\SoftList\\Antiviry.ini", KvSoftListFile("Software\\Antiviry", {longOne, shortOne}));
        dataRoot = root.Path();
        XSoftListSceneTest::SetUp();
    }
};

TEST_F(XSoftListSceneOwnListTest, DescriptionBarAndTallRows)
{
    XSoftListScene* scene = Section(1);
    ASSERT_EQ(2u, scene->GetList().GetCount());
    ASSERT_NE(nullptr, scene->GetDescriptionBar());
    EXPECT_TRUE(scene->GetDescriptionBarBackground()->IsVisible());
    EXPECT_EQ(XRect(532, 58, 260, 215), scene->GetDescriptionRect());
    EXPECT_GT((int)scene->GetDescription()->GetHeight(), 215);
    WheelAt(-3, XPoint(600, 66 + 150));
    EXPECT_GT(scene->GetDescriptionPane()->GetOrigin().y, 0);
    // The licence takes two lines: the price and time rows move down by the extra height.
    int licence = scene->GetDetailValue(4)->GetRect().Height();
    ASSERT_GT(licence, 30);
    auto labelTop = [scene](int row) { return scene->GetDetailLabel(row)->GetRect().top; };
    EXPECT_EQ(50 + licence - 30, labelTop(5) - labelTop(4));
    EXPECT_EQ(50, labelTop(6) - labelTop(5));

    PressKey(VK_DOWN);
    EXPECT_FALSE(scene->GetDescriptionBarBackground()->IsVisible());
    EXPECT_EQ(XRect(532, 58, 290, 215), scene->GetDescriptionRect());
    EXPECT_EQ(0, scene->GetDescriptionPane()->GetOrigin().y);
    EXPECT_EQ(50, labelTop(5) - labelTop(4));
    // Neither action of a program without files is shown, nor its web address.
    EXPECT_FALSE(scene->GetAction(0)->IsVisible());
    EXPECT_FALSE(scene->GetAction(1)->IsVisible());
    EXPECT_FALSE(scene->GetAction(3)->IsVisible());
}
