/*
 * Keeps a list of file names from one folder and plays them in turn through an MCI window.
 * ScanFolder fills the list and sets m_current; Play opens the file at m_current, moving on past
 * files that do not open, and a thread timer calls OnTimer to step on when a file ends. Play needs
 * both a scanned list and a created window, and does nothing without them. Strings made by the
 * helpers come from XDebugAlloc and go back through XDebugFree.
 */
#include "xmusicwindow.h"

#include <stdio.h>
#include <string.h>
#include <mmsystem.h>
#include <vfw.h>

namespace {

const char kMusicFolder[] = "System\\Music\\";

// The one music window, for the timer callback.
XMusicWindow* g_music = 0;

char* CopyText(const char* text)
{
    size_t length = strlen(text) + 1;
    char* copy = static_cast<char*>(XDebugAlloc((unsigned int)length, 0, XFILE, __LINE__));
    memcpy(copy, text, length);
    return copy;
}

// root + folder + name in a block of their size; the caller frees it.
char* JoinPath(const char* root, const char* name)
{
    // Nothing is put between root and folder, so a root that is not empty must end in its own
    // backslash: "C:\Data\" gives "C:\Data\System\Music\" and the name.
    size_t length = strlen(root) + strlen(kMusicFolder) + strlen(name) + 1;
    char* path = static_cast<char*>(XDebugAlloc((unsigned int)length, 0, XFILE, __LINE__));
    snprintf(path, length, "%s%s%s", root, kMusicFolder, name);
    return path;
}

// The path for the wide file calls; one too long for the plain form gets the extended prefix.
wchar_t* WidePath(const char* path)
{
    int length = MultiByteToWideChar(CP_ACP, 0, path, -1, 0, 0);
    // The length counts the closing zero, so 259 characters already give 260 and take the prefix.
    // Only drive paths get it, as Windows does not resolve relative paths behind the prefix.
    bool extended = length >= MAX_PATH && path[0] && path[1] == ':' && path[2] == '\\';
    int prefix = extended ? 4 : 0;
    wchar_t* wide =
        static_cast<wchar_t*>(XDebugAlloc((unsigned int)(length + prefix) * sizeof(wchar_t), 0, XFILE, __LINE__));
    memcpy(wide, L"\\\\?\\", prefix * sizeof(wchar_t));
    MultiByteToWideChar(CP_ACP, 0, path, -1, wide + prefix, length);
    return wide;
}

char* NarrowName(const wchar_t* name)
{
    int length = WideCharToMultiByte(CP_ACP, 0, name, -1, 0, 0, 0, 0);
    char* narrow = static_cast<char*>(XDebugAlloc((unsigned int)length, 0, XFILE, __LINE__));
    WideCharToMultiByte(CP_ACP, 0, name, -1, narrow, length, 0, 0);
    return narrow;
}

// The path the MCI window opens: a path too long for the plain file calls goes by its short form.
char* OpenablePath(const char* path)
{
    if (strlen(path) < MAX_PATH)
        return CopyText(path);
    wchar_t* wide = WidePath(path);
    DWORD length = GetShortPathNameW(wide, 0, 0);
    wchar_t* shortPath = length ? static_cast<wchar_t*>(XDebugAlloc(length * sizeof(wchar_t), 0, XFILE, __LINE__)) : 0;
    char* result = 0;
    // The short path must still carry the prefix, whose four characters are cut off to leave a
    // plain drive path. When no short path comes back, the caller still gets a block to free: a
    // copy of the long path.
    if (shortPath && GetShortPathNameW(wide, shortPath, length) && wcsncmp(shortPath, L"\\\\?\\", 4) == 0)
        result = NarrowName(shortPath + 4);
    if (shortPath)
        XDebugFree(shortPath);
    XDebugFree(wide);
    return result ? result : CopyText(path);
}

}  // namespace

XMusicWindow::XMusicWindow() : m_dataRoot(CopyText("")), m_current(-1), m_timer(0)
{
    g_music = this;
    // Without a window SetTimer ignores the 1 and gives its own id, which KillTimer needs later.
    // The callback gets no object, hence g_music.
    m_timer = SetTimer(0, 1, TIMER_MS, &XMusicWindow::MusicTimerProc);
}

XMusicWindow::~XMusicWindow()
{
    KillTimer(0, m_timer);
    if (g_music == this)
        g_music = 0;
    FreeFiles();
    XDebugFree(m_dataRoot);
}

void CALLBACK XMusicWindow::MusicTimerProc(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_music)
        g_music->OnTimer();
}

// The MCI window shows itself as a child of a parent; the music plays unseen.
int XMusicWindow::Create(XWindow* parent, DWORD style, const char* file)
{
    int created = XMCIWindow::Create(parent, style | MCIWNDF_NOERRORDLG, file);
    if (created)
        ::ShowWindow(GetHwnd(), SW_HIDE);
    return created;
}

const char* XMusicWindow::GetFileName(unsigned int index) const
{
    return index < m_files.GetCount() ? m_files.Begin()[index] : 0;
}

void XMusicWindow::FreeFiles()
{
    for (char** name = m_files.Begin(); name != m_files.End(); ++name)
        XDebugFree(*name);
    m_files.RemoveAll();
    m_current = -1;
}

void XMusicWindow::ScanFolder(const char* root)
{
    FreeFiles();
    XDebugFree(m_dataRoot);
    m_dataRoot = CopyText(root ? root : "");
    char* pattern = JoinPath(m_dataRoot, "*.*");
    wchar_t* widePattern = WidePath(pattern);
    XDebugFree(pattern);
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(widePattern, &found);
    XDebugFree(widePattern);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do
    {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            m_files.Add(NarrowName(found.cFileName));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    m_current = m_files.GetCount() ? 0 : -1;
}

void XMusicWindow::Next()
{
    // The list must not be empty, or this divides by zero; callers check m_current first. With 3
    // files, 2 goes to 0.
    m_current = (m_current + 1) % (int)m_files.GetCount();
}

int XMusicWindow::Play()
{
    if (m_current < 0 || !m_hwnd)
        return 1;
    // One round at the most: a folder with nothing playable stays silent.
    for (unsigned int tried = 0; tried < m_files.GetCount(); ++tried)
    {
        char* path = JoinPath(m_dataRoot, m_files.Begin()[m_current]);
        XTrace("%s\r\n", path);
        char* openable = OpenablePath(path);
        Send(MCIWNDM_OPENA, 0, (LPARAM)openable);
        XDebugFree(openable);
        XDebugFree(path);
        // An end above zero is the sign that the file opened. If none does, Next has run once per
        // file and m_current is back where it began.
        if (GetEnd() > 0)
        {
            Send(MCI_PLAY, 0, 0);
            return 1;
        }
        Close();
        Next();
    }
    return 1;
}

void XMusicWindow::OnTimer()
{
    if (m_current < 0 || !m_hwnd)
        return;
    LONG end = GetEnd();
    // An end of 0 means nothing is open, so a silent folder is not tried again each second.
    if (end == 0 || GetPosition() < end)
        return;
    Close();
    Next();
    Play();
}
