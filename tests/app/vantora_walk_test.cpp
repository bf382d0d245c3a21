// The menu program walked by the walking tool (tests/programs/kvwalk.cpp) with the walk files
// of tests/walks, on a screen of its own since it moves the real pointer: every scene from the
// menu and the gallery from its program, each step's screenshot kept and checked at its
// pixels, the shell's runs seen by the recorder; the program ends with nothing leaked. The
// soak: random steps, the program's memory and objects compared before and after.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include "kvapptest.h"
#include "kvmenuprogram.h"
#include "kvrecorder.h"
#include "kvscreen.h"
#include "kvtempfolder.h"

namespace {

const char kLeakReportEnd[] = "*****************************\r\n";

// Runs the walking tool with the arguments, its report going to this program's output; its
// exit code, or -1 when it cannot start.
int RunWalker(const std::vector<std::string>& arguments)
{
    std::vector<std::string> line = {KvFindProgram("kvwalk.exe")};
    line.insert(line.end(), arguments.begin(), arguments.end());
    std::string command = KvCommandLine(line);
    fflush(stdout);
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(NULL, &command[0], NULL, NULL, TRUE, 0, NULL, NULL, &startup, &process))
        return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = (DWORD)-1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return (int)code;
}

std::string WalkFile(const char* name)
{
    return KvBuildDir() + "\\walks\\" + name;
}

std::string TempPath(const std::string& name)
{
    char folder[MAX_PATH] = "";
    GetTempPathA(sizeof(folder), folder);
    return folder + name;
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class VantoraWalk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!KvHasDisplay() || !getenv("KV_PRIVATE_SCREEN"))
            GTEST_SKIP() << "moves the real pointer: runs on a screen of its own (menu_walk_1400x1050)";
        root.CopyTree(KvBuildDir() + "\\democd\\", "");
        std::string folder = target.Path();
        SetEnvironmentVariableA("KV_WALK_TARGET", folder.substr(0, folder.size() - 1).c_str());
    }
    void TearDown() override { SetEnvironmentVariableA("KV_WALK_TARGET", NULL); }
    // The program of the build tree copied into the data root and started there; boxes it
    // shows before its window are kept in its list.
    void Start(const char* name = "Vantora.exe")
    {
        program = root.Path(name);
        CopyFileA(KvFindProgram(name).c_str(), program.c_str(), FALSE);
        menu.reset(new KvMenuProgram({program}));
        EXPECT_NE(nullptr, menu->WaitForWindow(30000)) << "the window showed";
    }
    int Walk(const char* file, const std::vector<std::string>& options = {})
    {
        std::vector<std::string> arguments = options;
        arguments.insert(arguments.end(), {"--exe", program, WalkFile(file)});
        return RunWalker(arguments);
    }
    // Ended by the walk's close: exit code 1, no box the walk did not answer, no data error,
    // the leak report the asterisk line alone.
    void ExpectCleanEnd()
    {
        EXPECT_EQ(1, menu->Wait());
        EXPECT_TRUE(menu->Boxes().empty()) << "a box the walk did not answer";
        EXPECT_EQ(std::string::npos, menu->Debug().find("Data error")) << menu->Debug();
        EXPECT_EQ(std::string::npos, menu->Debug().find(" adress ")) << menu->Debug();
        ASSERT_GE(menu->Debug().size(), sizeof(kLeakReportEnd) - 1);
        EXPECT_EQ(kLeakReportEnd, menu->Debug().substr(menu->Debug().size() - (sizeof(kLeakReportEnd) - 1)));
    }

    KvDataRoot root;
    KvTempFolder target;  // where the walks copy and save to
    KvRecorderLog recorder;
    std::string program;
    std::unique_ptr<KvMenuProgram> menu;
};

// Every scene the menu reaches, with the recorder as the shell and a copy into a folder of
// the test's; the programs the lists and pages start leave their markers.
TEST_F(VantoraWalk, EverySceneOfTheMenu)
{
    const char* markers[] = {"Vantora_run_setup.exe.txt", "Vantora_run_avguard.exe.txt"};
    for (const char* marker : markers)
        DeleteFileA(TempPath(marker).c_str());
    Start();
    EXPECT_EQ(0, Walk("menu.walk")) << "the walk's misses are listed above";
    ExpectCleanEnd();

    // What the shell was given (the recorder's runs may end in another order than started),
    // each as the end of the path or the address.
    std::vector<std::string> opened = {
        "Software\\Servis\\DefTurbo\\ctime.txt",  // the offer panel's document
        "Software\\Servis\\DefTurbo\\ctime.txt",  // and its read-me
        "http://www.vantora.example/",            // the communication box's web link
        "mailto:redakce@vantora.example",         // and its mail link
        "http://www.stitfree.example.com/",       // the list's web action
        "Vantora_export_51454C.txt",              // the list's export
        "http://www.radix.example.com/",          // the drivers' page link
        "http://www.vantora.example/",            // the program detail's maker
        "http://www.vantora.example/",            // About's links
        "mailto:redakce@vantora.example",
        "http://www.vantora.example/",
        "System\\pomoc.hlp",  // help by F1 and by the frame's button
        "System\\pomoc.hlp",
    };
    std::vector<std::string> seen;
    for (const KvRecorderLog::sRun& run : recorder.Wait(opened.size()))
    {
        std::string argument = run.commandLine.substr(run.commandLine.rfind(" \"") + 2);
        for (const std::string& end : opened)
            if (argument.size() > end.size() &&
                argument.compare(argument.size() - end.size() - 1, end.size(), end) == 0)
                argument = end;
        seen.push_back(argument);
    }
    std::sort(opened.begin(), opened.end());
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(opened, seen);
    for (const char* marker : markers)
        EXPECT_TRUE(Exists(TempPath(marker))) << marker;
    // The list's copy: the selected program's files into the chosen folder.
    KvTempFolder source;
    for (const char* file : {"setup.exe", "ctime.txt"})
    {
        CopyFileA(root.Path(std::string("Software\\Antiviry\\StitFree\\") + file).c_str(), source.Path(file).c_str(),
                  FALSE);
        EXPECT_EQ(source.Read(file), target.Read(file)) << file;
    }
}

// The gallery from its program: thumbnails, the viewer, stepping, zoom, the picture saved.
TEST_F(VantoraWalk, TheGallery)
{
    Start("vantoragallery.exe");
    EXPECT_EQ(0, Walk("gallery.walk")) << "the walk's misses are listed above";
    ExpectCleanEnd();
    EXPECT_TRUE(Exists(target.Path("obrazek.jpg")));
}

// The tool's exit code: 1 when a step misses (a colour not shown, no box), 2 for a walk file
// that cannot be read or holds no step, 0 when posted clicks and keys reach the stage like the
// real ones without moving the pointer (the settings page's sound check flipped by the key z),
// the last walk closing.
TEST_F(VantoraWalk, TheToolReportsMissesAndPostsInput)
{
    const struct
    {
        const char* walk;
        std::vector<std::string> options;
        int exitCode;
    } cases[] = {
        {"expect 8 590 2F6FB5 12 30000\nexpect 8 590 000000 0 200\n", {}, 1},
        {"box OK\n", {"--timeout", "200"}, 1},
        {0, {}, 2},
        {"click 94 49\njump 1 2\n", {}, 2},
        {"click 94 49\nexpect 8 590 D9700E\nclick 623 49\nexpect 706 79 1F8A3C\nkey z\n"
         "expect 706 79 EFF2F7\nkey z\nexpect 706 79 1F8A3C\nclick 700 187\nclose\n",
         {"--post"},
         0},
    };
    Start();
    KvTempFolder walks;
    SetCursorPos(1, 1);
    for (const auto& one : cases)
    {
        SCOPED_TRACE(one.walk ? one.walk : "no walk file");
        if (one.walk)
            walks.Write("case.walk", one.walk);
        else
            DeleteFileA(walks.Path("case.walk").c_str());
        std::vector<std::string> arguments = one.options;
        arguments.insert(arguments.end(), {"--exe", program, walks.Path("case.walk")});
        EXPECT_EQ(one.exitCode, RunWalker(arguments));
    }
    POINT pointer = {0, 0};
    GetCursorPos(&pointer);
    EXPECT_TRUE(pointer.x == 1 && pointer.y == 1) << "posted input left the pointer where it was";
    ExpectCleanEnd();
}

// A box the program shows before its window (here: no splash picture) is answered by the tool,
// which then walks.
TEST_F(VantoraWalk, TheToolAnswersABoxAtTheStart)
{
    for (const char* extension : {"tga", "jpg"})
        root.Remove(std::string("System\\Image\\Splash\\Splash.") + extension);
    program = root.Path("Vantora.exe");
    CopyFileA(KvFindProgram("Vantora.exe").c_str(), program.c_str(), FALSE);
    menu.reset(new KvMenuProgram({program}));
    KvTempFolder walks;
    walks.Write("start.walk", "expect 8 590 2F6FB5 12 30000\nclose\n");
    EXPECT_EQ(0, RunWalker({"--exe", program, walks.Path("start.walk")}));
    ExpectCleanEnd();
}

// The soak (menu_soak_1400x1050): random steps over the running menu leave its memory, objects,
// handles and windows within their bounds, nothing hangs, and it ends with nothing leaked.
class VantoraSoak : public VantoraWalk
{
};

TEST_F(VantoraSoak, RandomStepsKeepTheProgramsFigures)
{
    Start();
    DWORD start = GetTickCount();
    EXPECT_EQ(0, Walk("soak.walk", {"--seed", "2007"})) << "the soak's misses are listed above";
    printf("the soak took %lu s\n", (unsigned long)((GetTickCount() - start) / 1000));
    ExpectCleanEnd();
}

}  // namespace
