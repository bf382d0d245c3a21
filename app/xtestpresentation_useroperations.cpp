// User operations of the application presentation: programs, documents, addresses, folders,
// copies and their dialogs, the window, the pointer and the click sounds. Paths are relative
// to the data root. Every box has the main window as its owner, so the stage takes no input
// while one is open (a click there could release the scene whose handler shows the box).
#include "xtestpresentation.h"
#include "xsplashthread.h"

#include <mmsystem.h>
#include <shellapi.h>
#include <stdio.h>
#include <string.h>
#include "x2dgraphicsal.h"
#include "xapp.h"
#include "xbuttonstatebehaviour.h"
#include "xmciwindow.h"
#include "xscenario.h"
#include "xstring.h"

namespace {

const char s_caption[] = "Vantora";
const char s_runFailed[] = "Nepovedlo se spustit soubor";
const char s_noViewer[] =
    "K prohlížení tohoto typu souboru není na Vašem počítači\nnainstalována aplikace. Zkuste její instalaci "
    "vyhledat\nna tomto CD v sekci Software.";
const char s_noViewerCaption[] = "Chyba při spuštění souboru typu ";
const char s_noBrowser[] = "Nepodařilo se spustit žádný internetový prohlížeč";
const char s_noFolder[] = "Nepodařilo se otevřít adresář";
const char s_copyFailed[] = "Chyba při kopírování adresáře";
const char s_copyDone[] = "Kopírování dokončeno";
const char s_exportName[] = "Vantora_export_51454C.txt";
const char s_folderTitle[] = "Vyberte adresář do kterého chcete nakopírovat program";
const char s_fileTitle[] = "Vyberte adresář do kterého chcete nakopírovat soubor";

const DWORD DIALOG_FLAGS = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_SHOWHELP;
const unsigned int TARGET_SIZE = 2048;
const DWORD CLICK_INTERVAL = 500;

DWORD RealClock()
{
    return GetTickCount();
}

void RealPlayer(const char* path)
{
    PlaySoundA(path, 0, SND_FILENAME | SND_ASYNC | SND_NOWAIT);
}

XTestPresentation::XTickSource s_clock = &RealClock;
XTestPresentation::XSoundPlayer s_player = &RealPlayer;
DWORD s_lastClick = 0;
unsigned int s_cursorChanges = 0;

// The shell's answer above 31 counts as success.
bool ShellOpen(const char* verb, const char* file)
{
    return (INT_PTR)ShellExecuteA(GetDesktopWindow(), verb, file, 0, 0, SW_SHOWNORMAL) > 31;
}

const char* AfterLastBackslash(const char* path)
{
    const char* slash = strrchr(path, '\\');
    return slash ? slash + 1 : path;
}

// The folder part of a path (without its last backslash), in a tracked copy.
char* FolderOf(const char* path)
{
    size_t length = AfterLastBackslash(path) - path;
    char* folder = (char*)XDebugAlloc((unsigned int)length + 1, 0, XFILE, __LINE__);
    memcpy(folder, path, length);
    folder[length ? length - 1 : 0] = 0;
    return folder;
}

// A tracked copy ending with two terminators, as the shell's file operation wants its lists.
char* DoubleTerminated(const char* text)
{
    size_t length = strlen(text);
    char* copy = (char*)XDebugAlloc((unsigned int)length + 2, 0, XFILE, __LINE__);
    memcpy(copy, text, length);
    copy[length] = copy[length + 1] = 0;
    return copy;
}

}  // namespace

void XTestPresentation::SetClickSoundHooks(XTickSource clock, XSoundPlayer player)
{
    s_clock = clock ? clock : &RealClock;
    s_player = player ? player : &RealPlayer;
    s_lastClick = 0;
}

unsigned int XTestPresentation::GetCursorChanges()
{
    return s_cursorChanges;
}

// A file whose name has an extension other than ".exe" is a document and opens with its
// program; only the name is looked at, not the folders of the data root.
int XTestPresentation::RunProgram(const char* path)
{
    return RunProgramWithArgs(path, 0);
}

// The program's path is quoted in the command line, so a blank in the data root cannot make
// the system start another program. Without arguments the command line is the program alone.
int XTestPresentation::RunProgramWithArgs(const char* path, const char* arguments)
{
    XString full(m_dataRoot);
    full.Append(path);
    const char* dot = strrchr(AfterLastBackslash(full.GetText()), '.');
    if (dot && _stricmp(dot, ".exe") != 0)
        return OpenDocument(dot + 1, path);

    XString commandLine("\"");
    commandLine.Append(full.GetText());
    commandLine.Append("\"");
    if (arguments && *arguments)
    {
        commandLine.Append(" ");
        commandLine.Append(arguments);
    }
    char* folder = FolderOf(full.GetText());
    STARTUPINFOA startup;
    memset(&startup, 0, sizeof(startup));
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process;
    memset(&process, 0, sizeof(process));
    BOOL started =
        CreateProcessA(full.GetText(), (char*)commandLine.GetText(), 0, 0, FALSE, 0, 0, folder, &startup, &process);
    XDebugFree(folder);
    if (!started)
    {
        ShowMessage(full.GetText(), s_runFailed, MB_OK);
        return RESULT_FAILED;
    }
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return RESULT_OK;
}

int XTestPresentation::OpenDocument(const char* typeName, const char* path)
{
    XString full(m_dataRoot);
    full.Append(path);
    if (ShellOpen("open", full.GetText()))
        return RESULT_OK;
    XString caption(s_noViewerCaption);
    caption.Append(typeName ? typeName : "");
    ShowMessage(s_noViewer, caption.GetText(), MB_OK);
    return RESULT_FAILED;
}

int XTestPresentation::OpenAddress(int kind, const char* address)
{
    XString target(kind == 1 ? "" : "mailto:");
    target.Append(address ? address : "");
    if (ShellOpen("open", target.GetText()))
        return RESULT_OK;
    ShowMessage(address ? address : "", s_noBrowser, MB_OK);
    return RESULT_FAILED;
}

void XTestPresentation::ExploreFolder(const char* path)
{
    XString full(m_dataRoot);
    full.Append(path);
    if (!ShellOpen("explore", full.GetText()))
        ShowMessage(s_noFolder, s_caption, MB_OK);
}

// The save-file dialog over a 2,048-byte name; the chosen path, or null when cancelled.
char* XTestPresentation::ChooseTarget(const char* fileName, const char* filter, const char* title,
                                      const char* defaultExtension)
{
    char* file = (char*)XDebugAlloc(TARGET_SIZE, 0, XFILE, __LINE__);
    snprintf(file, TARGET_SIZE, "%s", fileName);
    OPENFILENAMEA dialog;
    memset(&dialog, 0, sizeof(dialog));
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = GetMainWindow();
    XApp* app = XApp::GetApp();
    dialog.hInstance = app ? app->GetInstance() : 0;
    dialog.lpstrFilter = filter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file;
    dialog.nMaxFile = TARGET_SIZE;
    dialog.lpstrTitle = title;
    dialog.lpstrDefExt = defaultExtension;
    dialog.Flags = DIALOG_FLAGS;
    if (!m_modal->ShowSaveDialog(&dialog))
    {
        XDebugFree(file);
        return 0;
    }
    file[TARGET_SIZE - 1] = 0;
    return file;
}

// The dialog lists folders only (its pattern matches no file); the folder the user went to.
// Characters other than ASCII letters and digits become '_' in the suggested name.
char* XTestPresentation::ChooseTargetDirectory(const char* name)
{
    char suggested[TARGET_SIZE];
    snprintf(suggested, sizeof(suggested), "%s", name ? name : "");
    for (char* c = suggested; *c; ++c)
    {
        unsigned char u = (unsigned char)*c;
        if (!((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')))
            *c = '_';
    }
    char* chosen = ChooseTarget(suggested, "Directory\0weqrzce.zxw\0", s_folderTitle, "*.ico");
    if (chosen)
    {
        char* slash = strrchr(chosen, '\\');
        if (slash)
            *slash = 0;
    }
    return chosen;
}

char* XTestPresentation::ChooseFileTarget(const char* path)
{
    return ChooseTarget(AfterLastBackslash(path ? path : ""), "Any file\0*.*\0", s_fileTitle, 0);
}

// The shell shows its own progress and overwrite questions; folders are made without asking.
// A path the shell cannot take (MAX_PATH and more) and a cancelled copy are failures.
int XTestPresentation::CopyFiles(const char* source, const char* target, int report)
{
    XString full(m_dataRoot);
    full.Append(source ? source : "");
    const char* to = target ? target : "";
    int result = RESULT_FAILED;
    if (strlen(full.GetText()) < MAX_PATH && strlen(to) < MAX_PATH)
    {
        char* from = DoubleTerminated(full.GetText());
        char* into = DoubleTerminated(to);
        SHFILEOPSTRUCTA operation;
        memset(&operation, 0, sizeof(operation));
        operation.hwnd = GetMainWindow();
        operation.wFunc = FO_COPY;
        operation.pFrom = from;
        operation.pTo = into;
        operation.fFlags = FOF_NOCONFIRMMKDIR;
        if (SHFileOperationA(&operation) == 0 && !operation.fAnyOperationsAborted)
            result = RESULT_OK;
        XDebugFree(from);
        XDebugFree(into);
    }
    if (result != RESULT_OK)
        ShowMessage(s_copyFailed, s_caption, MB_OK);
    else if (report == 1)
        ShowMessage(s_copyDone, s_caption, MB_OK);
    return result;
}

// Made on the first call in the temporary folder (however long its path is), or on c:\ when
// there is none; deleted by Exit.
const char* XTestPresentation::GetExportFilePath()
{
    if (m_exportPath)
        return m_exportPath;
    DWORD size = GetTempPathA(0, 0);
    unsigned int capacity = (unsigned int)size + sizeof(s_exportName) + 4;
    m_exportPath = (char*)XDebugAlloc(capacity, 0, XFILE, __LINE__);
    DWORD length = size ? GetTempPathA(size, m_exportPath) : 0;
    if (length == 0 || length >= size)
    {
        snprintf(m_exportPath, capacity, "c:\\%s", s_exportName);
        return m_exportPath;
    }
    if (m_exportPath[length - 1] != '\\')
        strcat(m_exportPath, "\\");
    strcat(m_exportPath, s_exportName);
    return m_exportPath;
}

int XTestPresentation::OpenExportFile(const char* path)
{
    return path && ShellOpen("open", path) ? RESULT_OK : RESULT_FAILED;
}

int XTestPresentation::IsFramePanelHidden()
{
    return m_scenario ? m_scenario->IsFramePanelHidden() : 0;
}

XScenario* XTestPresentation::GetScenario()
{
    return m_scenario;
}

// The splash's steps and its closing go to the splash thread, once there is one.
void XTestPresentation::SplashStep()
{
    XSplashThread* splash = XSplashThread::GetCurrent();
    if (splash)
        splash->Step();
}

void XTestPresentation::CloseSplash()
{
    XSplashThread* splash = XSplashThread::GetCurrent();
    if (splash)
        splash->Close();
}

void XTestPresentation::Minimize()
{
    HWND window = GetMainWindow();
    if (window)
        ShowWindow(window, SW_MINIMIZE);
}

// The window behaviour takes the top-most state away again on the next timer tick.
void XTestPresentation::BringToFront()
{
    CloseSplash();
    HWND window = GetMainWindow();
    if (!window)
        return;
    ShowWindow(window, SW_SHOWDEFAULT);
    SetForegroundWindow(window);
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
}

// Showing the pointer again at its place makes the system draw the new cursor at once.
void XTestPresentation::SetCursorKind(int kind)
{
    HWND window = GetMainWindow();
    if (!window)
        return;
    HCURSOR cursor = kind == 1 ? LoadCursorA(0, IDC_ARROW) : m_ownCursor;
    if ((HCURSOR)GetClassLongPtrA(window, GCLP_HCURSOR) == cursor)
        return;
    POINT position;
    GetCursorPos(&position);
    SetClassLongPtrA(window, GCLP_HCURSOR, (LONG_PTR)cursor);
    SetCursorPos(position.x, position.y);
    ++s_cursorChanges;
}

// Sounds asked for within 500 ms of the last one are dropped; the difference of two tick
// counts stays right across the counter's wrap after 49.7 days.
void XTestPresentation::PlayClickSound(int kind)
{
    if (m_settings.m_sound != 1)
        return;
    if (s_clock() - s_lastClick <= CLICK_INTERVAL)
        return;
    XString path(m_dataRoot);
    path.Append(s_system);
    path.Append(kind == 1 ? "\\Sound\\Click.wav" : "\\Sound\\Text.wav");
    s_player(path.GetText());
    s_lastClick = s_clock();
}

bool XTestPresentation::ShowHoverFeedback(DWORD newState)
{
    if (newState != XButtonStateBehaviour::STATE_HOVER && newState != XButtonStateBehaviour::STATE_PRESSED)
    {
        SetCursorKind(1);
        return false;
    }
    if (newState == XButtonStateBehaviour::STATE_HOVER)
        PlayClickSound(2);
    SetCursorKind(0);
    return true;
}

bool XTestPresentation::ShowHoverFeedback(DWORD newState, XPoint& pointer)
{
    if (!ShowHoverFeedback(newState))
        return false;
    GetMousePos(pointer);
    return true;
}

XMCIWindow* XTestPresentation::PlayVideo(const XPoint* position, const char* name)
{
    if (!m_videoWindow)
        return 0;
    XString path(m_dataRoot);
    path.Append("Video\\");
    path.Append(name ? name : "");
    m_videoWindow->Open(path.GetText(), 0);
    XPoint at(0, 0);
    if (position && m_graphicsLayer)
        m_graphicsLayer->StageToWindow(at, *position);
    SetWindowPos(m_videoWindow->GetHwnd(), 0, at.x, at.y, 352, 288, SWP_NOZORDER | SWP_NOOWNERZORDER);
    ShowWindow(m_videoWindow->GetHwnd(), SW_SHOW);
    return m_videoWindow;
}

void XTestPresentation::EmptyHook()
{
}
