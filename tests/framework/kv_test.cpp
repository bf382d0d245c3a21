/*
 * Starts small programs as separate processes and checks their exit codes and the trace text
 * captured from them. Most tests wait for the program to end before looking at anything. The
 * assertion test runs it on a second thread instead, because the program stays blocked on a
 * message box that the test itself has to find, read and close.
 */
#include <gtest/gtest.h>
#include <stdio.h>
#include <string>
#include <thread>
#include <windows.h>
#include "kvprocess.h"
#include "kvscreen.h"

namespace {

struct ProgramRun
{
    int code;
    std::string trace;
};

// A missing program is recorded as a failure but the run goes on: ASSERT_ macros need a function
// returning void, and this one returns a value.
ProgramRun RunProgram(const char* program, const char* mode)
{
    std::string path = KvFindProgram(program);
    EXPECT_FALSE(path.empty()) << program;
    ProgramRun run;
    run.code = KvRunCaptured(KvCommandLine({path, mode}).c_str(), &run.trace);
    return run;
}

TEST(Entry, ExitCodeTable)
{
    struct Row
    {
        const char* program;
        const char* mode;
        int code;
        const char* trace;
    } rows[] = {
        {"noapp.exe", "", 100, "Application object is not created!\r\n"},
        {"entryapp.exe", "refuse", 101, "Application don't run multiple instance!\r\n"},
        {"entryapp.exe", "init0", 103, "ExitInstance 0\r\n"},
        {"entryapp.exe", "init2", 103, "ExitInstance 2\r\n"},
        {"entryapp.exe", "quit7", 7, "Init instance passed TRUE.\r\nExitInstance 1\r\n"},
    };
    for (const Row& row : rows)
    {
        ProgramRun run = RunProgram(row.program, row.mode);
        EXPECT_EQ(row.code, run.code) << row.program << " " << row.mode;
        EXPECT_EQ(row.trace, run.trace) << row.program << " " << row.mode;
    }
}

TEST(Entry, LeakReportOfARealProgram)
{
    ProgramRun run = RunProgram("entryapp.exe", "leak");
    unsigned int object = 0, data = 0;
    int objectLine = 0, dataLine = 0;
    // Addresses and line numbers are taken from the program's own first line and put back into the
    // expected report, which cannot be built unless all four are read.
    ASSERT_EQ(4, sscanf(run.trace.c_str(), "leaked 0x%X %i 0x%X %i", &object, &objectLine, &data, &dataLine))
        << run.trace;
    char expected[512];
    // The report names the data block before the object, the reverse of the leaked line. %.8X pads
    // the addresses to eight digits.
    snprintf(expected, sizeof(expected),
             "leaked 0x%.8X %i 0x%.8X %i\r\n"
             "ExitInstance 0\r\n"
             "Data at adress 0x%.8X with size 0000012 bytes. Declared at entryapp.cpp in line %i.\r\n"
             "Object at adress 0x%.8X of type unknown. Declared at entryapp.cpp in line %i.\r\n"
             "*****************************\r\n",
             object, objectLine, data, dataLine, data, dataLine, object, objectLine);
    EXPECT_EQ(expected, run.trace);
    EXPECT_EQ(103, run.code);
}

TEST(Entry, NothingLeakedIsTheStarLineAlone)
{
    ProgramRun run = RunProgram("entryapp.exe", "noleak");
    EXPECT_EQ("ExitInstance 0\r\n*****************************\r\n", run.trace);
}

// Returning TRUE keeps the enumeration going, so a second box would be collected as well.
BOOL CALLBACK CollectAssertBox(HWND window, LPARAM list)
{
    char title[64] = "";
    GetWindowTextA(window, title, sizeof(title));
    if (strcmp(title, "!Assert faild!") == 0 && IsWindowVisible(window))
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// Every visible top-level window titled like the assertion box.
std::vector<HWND> AssertBoxes()
{
    std::vector<HWND> boxes;
    EnumWindows(&CollectAssertBox, (LPARAM)&boxes);
    return boxes;
}

// Static controls without text are passed over; a later one with text replaces an earlier one.
BOOL CALLBACK ReadStaticText(HWND child, LPARAM out)
{
    char name[32] = "", value[600] = "";
    GetClassNameA(child, name, sizeof(name));
    GetWindowTextA(child, value, sizeof(value));
    if (_stricmp(name, "Static") == 0 && value[0])
        *reinterpret_cast<std::string*>(out) = value;
    return TRUE;
}

std::string BoxText(HWND box)
{
    std::string text;
    EnumChildWindows(box, &ReadStaticText, (LPARAM)&text);
    return text;
}

TEST(Entry, TwoThreadsFailingAtOnceShowOneBox)
{
    ASSERT_TRUE(KvHasDisplay()) << "needs a real display";
    ProgramRun run;
    // run belongs to this thread until join returns; reading it sooner would be a data race.
    std::thread program([&run] { run = RunProgram("entryapp.exe", "assert2"); });
    std::vector<HWND> boxes;
    // Polls for up to 200 * 50 ms, about ten seconds, and stops as soon as a box is seen.
    for (int i = 0; i < 200 && boxes.empty(); ++i)
    {
        Sleep(50);
        boxes = AssertBoxes();
    }
    ASSERT_EQ(1u, boxes.size());
    Sleep(500);  // the second thread is waiting by now; it must not open a box
    EXPECT_EQ(1u, AssertBoxes().size());
    std::string text = BoxText(boxes[0]);
    EXPECT_EQ(0u, text.find("Error in file entryapp.cpp at line ")) << text;
    KvSaveScreenshot("assert_box");
    // The posted IDOK command acts like pressing the button, and posting does not wait for the
    // other process to handle it.
    PostMessageA(boxes[0], WM_COMMAND, IDOK, 0);
    program.join();
    EXPECT_EQ(103, run.code);
    // The waiting thread traces the same text once the box is closed, and both go on.
    EXPECT_NE(std::string::npos, run.trace.find(text + "\r\n")) << run.trace;
    // Searching again from first + 1 demands a second copy of the text, since both threads must
    // get past the assertion.
    size_t first = run.trace.find("after assertion");
    ASSERT_NE(std::string::npos, first);
    EXPECT_NE(std::string::npos, run.trace.find("after assertion", first + 1));
}

}  // namespace
