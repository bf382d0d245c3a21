/*
 * Checks what the presentation asks of the system: starting programs, opening documents and
 * addresses, copying, choosing targets, click sounds, the export file, the cursor and the window.
 * Tests call Start, trigger an operation and read the outcome from the recorder, a program that
 * logs its own runs, or from the modal calls kept in place of real boxes. Started and Box turn
 * those two sources into one string to compare. A launched process logs its run later, so tests
 * wait for an expected number of runs. The last tests meet real dialogs, which block the calling
 * thread, so a second thread finds and closes them.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "kvrecorder.h"
#include "kvscenetest.h"

namespace {

// The data root has a blank and a dot in its name, as a CD's folder might.
const char DATA_FOLDER[] = "Vantora CD 3.07\\";

// The boxes' texts as Windows-1250 bytes.
const char RUN_FAILED[] = "Nepovedlo se spustit soubor";
// The literals are cut after some escapes because a hex escape takes in every hex digit that
// follows: \x9E directly before "en" would be read as \x9Een's longer number \x9Ee. Keep the cuts
// when editing the text.
const char NO_VIEWER[] = "K prohl\xED\x9E"
                         "en\xED tohoto typu souboru nen\xED na Va\x9A"
                         "em po\xE8\xEDta\xE8i\n"
                         "nainstalov\xE1na aplikace. Zkuste jej\xED instalaci vyhledat\n"
                         "na tomto CD v sekci Software.";
const char NO_VIEWER_CAPTION[] = "Chyba p\xF8i spu\x9At\xEC"
                                 "n\xED souboru typu ";
const char NO_BROWSER[] = "Nepoda\xF8ilo se spustit \x9E\xE1"
                          "dn\xFD internetov\xFD prohl\xED\x9E"
                          "e\xE8";
const char NO_FOLDER[] = "Nepoda\xF8ilo se otev\xF8\xEDt adres\xE1\xF8";
const char COPY_FAILED[] = "Chyba p\xF8i kop\xEDrov\xE1n\xED adres\xE1\xF8"
                           "e";
const char COPY_DONE[] = "Kop\xEDrov\xE1n\xED dokon\xE8"
                         "eno";

// Gives 0 for a missing file as well as for an empty one, so a size above 0 also proves that the
// file exists. Only the low 32 bits are returned.
unsigned int GetFileSize(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    return GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ? data.nFileSizeLow : 0;
}

// Sets up the data root shared by these tests and reduces the two logs, boxes and program runs, to
// strings, so that a failed comparison shows what really happened.
class UserOperationsTest : public KvSceneTest
{
protected:
    void SetUp() override
    {
        KvSceneTest::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to stop by
        // itself.
        if (IsSkipped())
            return;
        root.MakeFolders(std::string(DATA_FOLDER) + "Bin\\");
        // Both program files are copies of the recorder, so running either leaves a logged run.
        // The one without an extension is there for the extension search.
        for (const char* name : {"Bin\\Setup.exe", "Bin\\Setup"})
            ASSERT_TRUE(CopyFileA(KvRecorderLog::Program().c_str(), Root(name).c_str(), FALSE)) << name;
        root.Write(std::string(DATA_FOLDER) + "Docs\\Read me.txt", "Vantora");
        // A file that exists but whose type has no program, to tell that failure from a missing
        // file.
        root.Write(std::string(DATA_FOLDER) + "Docs\\file.xyz", "?");
        root.Write(std::string(DATA_FOLDER) + "System\\pomoc.hlp", "help");
    }
    int Start(bool headless = true) { return StartScenes(headless, DATA_FOLDER); }
    std::string Root(const std::string& relative = "") const { return root.Path(DATA_FOLDER + relative); }
    // The one box of the test, as "caption | text".
    std::string Box()
    {
        std::vector<KvModalCall> boxes = modal().Calls("message");
        // Any other number of boxes gives a text such as "0 boxes", which matches no expected box
        // and shows the count in the failure message.
        if (boxes.size() != 1)
            return KvWords(boxes.size(), "boxes");
        // Emptying the log lets the next Box in the same test count only newer boxes; the strings
        // returned below come from the copied vector.
        modal().calls.clear();
        return boxes[0].caption + " | " + boxes[0].text;
    }
    // The recorder's one new run, as "command line | folder".
    std::string Started(size_t before)
    {
        // The caller takes the count before it launches, so waiting for one more run cannot be
        // satisfied by an older one.
        std::vector<KvRecorderLog::sRun> runs = recorder.Wait(before + 1);
        if (runs.size() != before + 1)
            return KvWords(runs.size() - before, "runs");
        return runs.back().commandLine + " | " + runs.back().folder;
    }
    std::string Quoted(const std::string& text) const { return "\"" + text + "\""; }

    KvRecorderLog recorder;
};

// A program runs in its own folder with its path quoted (the data root has a blank); the
// extension is looked for in the file name only (the data root has a dot).
TEST_F(UserOperationsTest, AProgramRunsInItsOwnFolderWithItsPathQuoted)
{
    ASSERT_EQ(0, Start());
    // Null arguments choose RunProgram, others RunProgramWithArgs. An empty string must leave no
    // trailing blank after the quoted path. For "Bin\Setup" a search through the whole path would
    // find the dot in "3.07" and take "07\Bin\Setup" for the extension.
    const struct
    {
        const char* path;
        const char* arguments;
        const char* tail;
    } cases[] = {
        {"Bin\\Setup.exe", 0, ""},
        {"Bin\\Setup.exe", "", ""},
        {"Bin\\Setup.EXE", "/S /D=C:\\Programy", " /S /D=C:\\Programy"},
        {"Bin\\Setup", 0, ""},
    };
    for (const auto& c : cases)
    {
        size_t before = recorder.Runs().size();
        int result =
            c.arguments ? presentation->RunProgramWithArgs(c.path, c.arguments) : presentation->RunProgram(c.path);
        EXPECT_EQ(0, result) << c.path;
        // The path keeps the case it was given in, so "Setup.EXE" is expected as such, and the
        // folder comes without a trailing backslash.
        EXPECT_EQ(Quoted(Root(c.path)) + c.tail + " | " + Root("Bin"), Started(before)) << c.path;
    }
    EXPECT_TRUE(modal().calls.empty());
}

TEST_F(UserOperationsTest, DocumentsOpenWithTheProgramOfTheirType)
{
    ASSERT_EQ(0, Start());
    std::string viewer = Quoted(KvRecorderLog::Program()) + " ";
    size_t before = recorder.Runs().size();
    EXPECT_EQ(0, presentation->RunProgram("Docs\\Read me.txt"));
    // Position 0 means the command line starts with the quoted viewer. The wait here also makes
    // the plain Runs() on the next line sufficient.
    EXPECT_EQ(0, recorder.Wait(before + 1).back().commandLine.find(viewer)) << "the text viewer";
    EXPECT_EQ(viewer + Quoted(Root("Docs\\Read me.txt")), recorder.Runs().back().commandLine);
    // A document is opened without the caller's arguments: the command line must equal the one
    // from RunProgram.
    EXPECT_EQ(0, presentation->RunProgramWithArgs("Docs\\Read me.txt", "/dropped"));
    EXPECT_EQ(viewer + Quoted(Root("Docs\\Read me.txt")), recorder.Wait(before + 2).back().commandLine);
    EXPECT_EQ(0, presentation->OpenDocument("HLP", "System\\pomoc.hlp"));
    EXPECT_EQ(viewer + Quoted(Root("System\\pomoc.hlp")), recorder.Wait(before + 3).back().commandLine);
    EXPECT_TRUE(modal().calls.empty());
}

TEST_F(UserOperationsTest, WebAndMailAddressesGoToTheirPrograms)
{
    ASSERT_EQ(0, Start());
    std::string program = Quoted(KvRecorderLog::Program()) + " ";
    EXPECT_EQ(0, presentation->OpenAddress(1, "http://www.example.com/vantora/"));
    EXPECT_EQ(program + Quoted("http://www.example.com/vantora/"), recorder.Wait(1).back().commandLine);
    // Kind 0 puts "mailto:" before the address, while kind 1 above passes it on unchanged.
    EXPECT_EQ(0, presentation->OpenAddress(0, "redakce@example.com"));
    EXPECT_EQ(program + Quoted("mailto:redakce@example.com"), recorder.Wait(2).back().commandLine);
    EXPECT_TRUE(modal().calls.empty());
}

TEST_F(UserOperationsTest, AFolderIsExplored)
{
    ASSERT_EQ(0, Start());
    presentation->ExploreFolder("Bin");
    std::string command = recorder.Wait(1).back().commandLine;
    // Only the folder's path is looked for, since the rest of the command line is left open.
    EXPECT_NE(std::string::npos, command.find(Root("Bin"))) << command;
    EXPECT_TRUE(modal().calls.empty());
}

TEST_F(UserOperationsTest, WhatCannotBeStartedGetsItsBox)
{
    ASSERT_EQ(0, Start());
    // The failing calls return 5. Each Box() empties the log, so every step has to bring exactly
    // one box of its own.
    EXPECT_EQ(5, presentation->RunProgram("Bin\\Chybi.exe"));
    EXPECT_EQ(std::string(RUN_FAILED) + " | " + Root("Bin\\Chybi.exe"), Box());
    EXPECT_EQ(5, presentation->RunProgramWithArgs("Bin\\Chybi.exe", "/S"));
    EXPECT_EQ(std::string(RUN_FAILED) + " | " + Root("Bin\\Chybi.exe"), Box());
    // The file exists, so this fails for want of a program: a different text, and a caption ending
    // in the extension without its dot.
    EXPECT_EQ(5, presentation->RunProgram("Docs\\file.xyz"));
    EXPECT_EQ(std::string(NO_VIEWER_CAPTION) + "xyz | " + NO_VIEWER, Box());
    EXPECT_EQ(5, presentation->OpenAddress(1, "vantora-nothing://www.example.com/"));
    EXPECT_EQ(std::string(NO_BROWSER) + " | vantora-nothing://www.example.com/", Box());
    presentation->ExploreFolder("Chybi\\Nic");
    EXPECT_EQ(std::string("Vantora | ") + NO_FOLDER, Box());
    EXPECT_EQ(0u, recorder.Runs().size());
}

TEST_F(UserOperationsTest, AFolderCopiesIntoAnEmptyFolderAndAMissingOneFails)
{
    ASSERT_EQ(0, Start());
    KvTempFolder target;
    // The source is relative to the data root and the target is a full path. The folder itself is
    // copied, so its files arrive under target\Bin. The last argument asks for the box on success.
    EXPECT_EQ(0, presentation->CopyFiles("Bin", target.Path().c_str(), 1));
    EXPECT_EQ(std::string("Vantora | ") + COPY_DONE, Box());
    EXPECT_EQ(GetFileSize(Root("Bin\\Setup.exe")), GetFileSize(target.Path("Bin\\Setup.exe")));
    EXPECT_GT(GetFileSize(target.Path("Bin\\Setup")), 0u);
    EXPECT_EQ(0, presentation->CopyFiles("Docs\\Read me.txt", target.Path("Read me.txt").c_str(), 0));
    EXPECT_TRUE(modal().calls.empty()) << "no report asked for";
    EXPECT_EQ("Vantora", target.Read("Read me.txt"));

    // A failure brings its box whether or not a report was asked for: here with 1, below with 0.
    EXPECT_EQ(5, presentation->CopyFiles("Chybi", target.Path().c_str(), 1));
    EXPECT_EQ(std::string("Vantora | ") + COPY_FAILED, Box());
    // A source too long for the shell fails before it reaches it.
    EXPECT_EQ(5, presentation->CopyFiles(std::string(300, 'a').c_str(), target.Path().c_str(), 0));
    EXPECT_EQ(std::string("Vantora | ") + COPY_FAILED, Box());
    // The same limit applies to the target: 300 characters are more than MAX_PATH, which is 260.
    EXPECT_EQ(5, presentation->CopyFiles("Bin", (target.Path() + std::string(300, 'b')).c_str(), 0));
    EXPECT_EQ(std::string("Vantora | ") + COPY_FAILED, Box());
    EXPECT_EQ(0u, asserts.AssertCount());
}

TEST_F(UserOperationsTest, TheFolderDialogSuggestsASafeNameAndGivesTheFolder)
{
    ASSERT_EQ(0, Start());
    // Each byte that is not an ASCII letter or digit becomes one underscore, without merging
    // neighbours: "6.5" gives "6_5", and the \x9A, blank and \x9E in the second name give three in
    // a row.
    const struct
    {
        const char* name;
        const char* suggested;
    } cases[] = {
        {"Total Commander 6.5", "Total_Commander_6_5"},
        {"P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD", "P__li___lu_ou_k_"},
        {"WinRAR", "WinRAR"},
        {"", ""},
    };
    for (const auto& c : cases)
    {
        // Queues the answer of the save dialog. Its file name part is dropped, so
        // "C:\Programy\Cil\WinRAR" gives "C:\Programy\Cil"; the empty name gives the same folder
        // without the trailing backslash.
        modal().files.push_back(std::string("C:\\Programy\\Cil\\") + c.suggested);
        char* chosen = presentation->ChooseTargetDirectory(c.name);
        std::vector<KvModalCall> dialogs = modal().Calls("save");
        ASSERT_EQ(1u, dialogs.size());
        EXPECT_EQ(c.suggested, dialogs[0].text);
        EXPECT_EQ("Vyberte adres\xE1\xF8 do kter\xE9ho chcete nakop\xEDrovat program", dialogs[0].caption);
        EXPECT_EQ(0x80810u, dialogs[0].type);
        ASSERT_NE(nullptr, chosen);
        EXPECT_STREQ("C:\\Programy\\Cil", chosen);
        // The returned string belongs to the caller, who frees it with XDebugFree.
        XDebugFree(chosen);
        modal().calls.clear();
    }
    // With no answer queued the dialog counts as cancelled, and the result is null.
    EXPECT_EQ(nullptr, presentation->ChooseTargetDirectory("Zruseno"));
}

TEST_F(UserOperationsTest, TheFileDialogSuggestsTheFileNameAndGivesThePath)
{
    ASSERT_EQ(0, Start());
    modal().files.push_back("D:\\Kopie\\Setup.exe");
    // Only the last part of the path is suggested as the name, but the chosen path comes back
    // whole, unlike in the folder dialog.
    char* chosen = presentation->ChooseFileTarget("Bin\\Setup.exe");
    ASSERT_NE(nullptr, chosen);
    EXPECT_STREQ("D:\\Kopie\\Setup.exe", chosen);
    XDebugFree(chosen);
    std::vector<KvModalCall> dialogs = modal().Calls("save");
    ASSERT_EQ(1u, dialogs.size());
    EXPECT_EQ("Setup.exe", dialogs[0].text);
    EXPECT_EQ("Vyberte adres\xE1\xF8 do kter\xE9ho chcete nakop\xEDrovat soubor", dialogs[0].caption);
    EXPECT_EQ(nullptr, presentation->ChooseFileTarget("Readme.txt"));
    // The log was not cleared, so index 1 is the second, cancelled dialog.
    EXPECT_EQ("Readme.txt", modal().Calls("save")[1].text);
}

// The hooks are plain function pointers and cannot carry state, so the clock's value and the
// played paths are kept here.
DWORD g_now = 0;
std::vector<std::string> g_played;

DWORD TestClock()
{
    return g_now;
}

void TestPlayer(const char* path)
{
    g_played.push_back(path);
}

// Sounds within 500 ms of the last one are dropped, also across the tick counter's wrap.
TEST_F(UserOperationsTest, ClickSoundsAreThrottledAcrossTheTickWrap)
{
    ASSERT_EQ(0, Start());
    XTestPresentation::SetClickSoundHooks(&TestClock, &TestPlayer);
    g_played.clear();
    scenes->Settings().m_sound = 1;
    // Exactly 500 ms is still dropped and 501 plays. Time counts from the last sound played, not
    // the last one asked for: 10501 plays though 10500 was dropped just before. Across the wrap,
    // 0xF4 - 0xFFFFFF00 is 0x1F4, or 500, in unsigned arithmetic, and 0xF5 gives 501.
    const struct
    {
        DWORD now;
        int kind;
        bool played;
    } steps[] = {
        {10000, 1, true},       {10300, 2, false},      {10500, 1, false},
        {10501, 2, true},       {0xFFFFFF00, 1, true},  {0xFFFFFFF0, 1, false},
        {0x00000010, 1, false}, {0x000000F4, 1, false}, {0x000000F5, 2, true},
    };
    for (const auto& step : steps)
    {
        g_now = step.now;
        size_t before = g_played.size();
        presentation->PlayClickSound(step.kind);
        EXPECT_EQ(step.played ? before + 1 : before, g_played.size()) << std::hex << step.now;
    }
    ASSERT_EQ(4u, g_played.size());
    EXPECT_EQ(Root("System\\Sound\\Click.wav"), g_played[0]);
    EXPECT_EQ(Root("System\\Sound\\Text.wav"), g_played[1]);

    scenes->Settings().m_sound = 0;
    // Moves well past the 500 ms, so that only the setting can explain the silence.
    g_now += 10000;
    presentation->PlayClickSound(1);
    EXPECT_EQ(4u, g_played.size()) << "sounds off";
    // The hooks are set on the class, not on this presentation, so they are taken out again for
    // later tests.
    XTestPresentation::SetClickSoundHooks(0, 0);
}

TEST_F(UserOperationsTest, TheExportPathStaysTheSameAndItsFileGoesAtExit)
{
    ASSERT_EQ(0, Start());
    const char* path = presentation->GetExportFilePath();
    ASSERT_NE(nullptr, path);
    // Both sides are char pointers, so this compares addresses: the same buffer has to come back.
    EXPECT_EQ(path, presentation->GetExportFilePath());
    char temp[MAX_PATH];
    GetTempPathA(sizeof(temp), temp);
    std::string expected = std::string(temp);
    if (expected.back() != '\\')
        expected += '\\';
    EXPECT_EQ(expected + "Vantora_export_51454C.txt", path);
    // Copied because the path is still needed after Stop, when the presentation's buffer can no
    // longer be relied on.
    std::string kept = path;
    FILE* file = fopen(kept.c_str(), "wb");
    ASSERT_NE(nullptr, file);
    fputs("export", file);
    fclose(file);
    Stop();
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(kept.c_str()));
    EXPECT_EQ("", Leaks());
}

// With the real window: the pointer, bringing to the front and minimising.
TEST_F(UserOperationsTest, TheCursorChangesOnlyWhenItsKindDoes)
{
    ASSERT_EQ(0, Start(false));
    HWND window = presentation->GetMainWindow();
    ASSERT_NE(nullptr, window);
    // Brings the cursor to a known kind before the counter is read, so the steps count from there.
    presentation->SetCursorKind(1);
    unsigned int changes = XTestPresentation::GetCursorChanges();
    // The second number is the total of changes since the start, not the change of that step.
    // Kinds 0 and 2 share the presentation's own cursor, so going from 0 to 2 adds nothing.
    const struct
    {
        int kind;
        unsigned int changed;
    } steps[] = {{1, 0}, {0, 1}, {0, 1}, {2, 1}, {1, 2}, {1, 2}};
    for (const auto& step : steps)
    {
        presentation->SetCursorKind(step.kind);
        EXPECT_EQ(changes + step.changed, XTestPresentation::GetCursorChanges()) << step.kind;
        HCURSOR expected = step.kind == 1 ? LoadCursorA(0, IDC_ARROW) : presentation->GetOwnCursor();
        // The cursor is read from the window class, where the change has to arrive.
        EXPECT_EQ(expected, (HCURSOR)GetClassLongPtrA(window, GCLP_HCURSOR)) << step.kind;
    }
}

TEST_F(UserOperationsTest, TheWindowComesToTheFrontTopMostAndMinimises)
{
    ASSERT_EQ(0, Start(false));
    HWND window = presentation->GetMainWindow();
    ASSERT_NE(nullptr, window);
    EXPECT_FALSE(IsWindowVisible(window));
    presentation->BringToFront();
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    presentation->Minimize();
    EXPECT_TRUE(IsIconic(window));
}

// The real boxes and dialogs under the display: a watcher reads what was shown and closes it.
struct KvWatchedWindow
{
    const char* title;
    std::string text;
    bool found = false;
    // With no title: every dialog of this process is cancelled until the caller sets done
    // (the shell shows its progress dialog before its question).
    volatile bool done = false;
};

// What FindOwnDialog looks for and finds. A null title accepts any title, and found stays null
// when no window matches.
struct KvDialogSearch
{
    const char* title;
    HWND found;
};

// Called by EnumWindows for each top-level window: TRUE goes on to the next, FALSE stops at the
// first match. "#32770" is the class of the system's dialogs, message boxes included.
BOOL CALLBACK FindOwnDialog(HWND window, LPARAM parameter)
{
    KvDialogSearch* search = reinterpret_cast<KvDialogSearch*>(parameter);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char name[16] = "", title[512] = "";
    GetClassNameA(window, name, sizeof(name));
    GetWindowTextA(window, title, sizeof(title));
    if (process != GetCurrentProcessId() || strcmp(name, "#32770") != 0 || !IsWindowVisible(window) ||
        (search->title && strcmp(title, search->title) != 0))
        return TRUE;
    search->found = window;
    return FALSE;
}

// A dialog of this process only: tests run side by side on one Wine server.
HWND FindOwnDialogWindow(const char* title)
{
    KvDialogSearch search = {title, 0};
    EnumWindows(&FindOwnDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Thread body that polls for a dialog every 50 ms, at most 1200 times, so about a minute if none
// comes. With a title it ends at the first match; without one it goes on until done is set.
DWORD WINAPI WatchAndClose(LPVOID parameter)
{
    KvWatchedWindow* watched = static_cast<KvWatchedWindow*>(parameter);
    for (int i = 0; i < 1200 && !(watched->title ? watched->found : watched->done); ++i)
    {
        HWND box = FindOwnDialogWindow(watched->title);
        if (box)
        {
            watched->found = true;
            char text[512] = "";
            // 0xFFFF is the id of a message box's text control; in a dialog without it the text
            // stays empty.
            GetDlgItemTextA(box, 0xFFFF, text, sizeof(text));
            watched->text = text;
            // Posted, not sent, so the watcher does not wait for the dialog's thread. OK follows
            // only for a titled window, to close a box that answers to OK alone; a shell question
            // must get nothing but the cancel.
            PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
            if (watched->title)
                PostMessageA(box, WM_COMMAND, IDOK, 0);
        }
        Sleep(50);
    }
    return 0;
}

// The shell asks before it overwrites; a copy the user cancels there is a failure.
TEST_F(UserOperationsTest, ACopyCancelledInTheShellsQuestionFails)
{
    ASSERT_EQ(0, Start(false));
    KvTempFolder target;
    // The first copy puts the file in place, so that the second one has something to overwrite and
    // the shell asks.
    ASSERT_EQ(0, presentation->CopyFiles("Docs\\Read me.txt", target.Path("Read me.txt").c_str(), 0));
    KvWatchedWindow question = {0};
    // Started before the copy, because CopyFiles does not return while the shell's question is
    // open.
    HANDLE watcher = CreateThread(0, 0, &WatchAndClose, &question, 0, 0);
    EXPECT_EQ(5, presentation->CopyFiles("Docs\\Read me.txt", target.Path("Read me.txt").c_str(), 1));
    // Without a title the watcher does not stop at a find, so it is released here and waited for,
    // as it works on the local variable question.
    question.done = true;
    WaitForSingleObject(watcher, 15000);
    CloseHandle(watcher);
    EXPECT_TRUE(question.found);
    EXPECT_EQ(std::string("Vantora | ") + COPY_FAILED, Box());
}

TEST_F(UserOperationsTest, TheRealBoxAndDialogAppearAndClose)
{
    ASSERT_EQ(0, Start(false));
    // Takes away the recording of modal calls, so the next calls open real windows and Box()
    // cannot be used.
    presentation->SetModalUI(0);
    // The message is the box's caption and the path its text, so the watcher searches by the
    // message.
    KvWatchedWindow box = {RUN_FAILED};
    HANDLE watcher = CreateThread(0, 0, &WatchAndClose, &box, 0, 0);
    EXPECT_EQ(5, presentation->RunProgram("Bin\\Chybi.exe"));
    WaitForSingleObject(watcher, 15000);
    CloseHandle(watcher);
    EXPECT_TRUE(box.found);
    EXPECT_EQ(Root("Bin\\Chybi.exe"), box.text);

    KvWatchedWindow dialog = {"Vyberte adres\xE1\xF8 do kter\xE9ho chcete nakop\xEDrovat soubor"};
    watcher = CreateThread(0, 0, &WatchAndClose, &dialog, 0, 0);
    // The watcher's cancel arrives before its OK, so the dialog ends without a choice and gives
    // null.
    EXPECT_EQ(nullptr, presentation->ChooseFileTarget("Bin\\Setup.exe"));
    WaitForSingleObject(watcher, 15000);
    CloseHandle(watcher);
    EXPECT_TRUE(dialog.found);
}

}  // namespace
