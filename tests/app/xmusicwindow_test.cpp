// Background music through the real MCI window into ALSA's null device: the folder's files
// in turn and round again, switching off and on, files that do not play, long data roots.
#include <windows.h>
#include <mmsystem.h>
#include <vfw.h>
#include <algorithm>
#include <string>
#include <vector>
#include "kvapptest.h"
#include "kvbytes.h"
#include "kvimportfiles.h"
#include "xmusicwindow.h"

namespace {

// A tune of the given length: 8-bit mono at 8,000 samples a second.
std::string Tune(unsigned int milliseconds)
{
    unsigned int size = 8 * milliseconds;
    return KvWavHeader(1, 8, 8000, size) + KvWavSamples(size);
}

// The files the music window traced as it opened them, by name below System\Music\.
std::vector<std::string> Opened(const std::string& trace, const std::string& folder)
{
    std::vector<std::string> names;
    for (size_t at = trace.find(folder); at != std::string::npos; at = trace.find(folder, at + 1))
    {
        size_t end = trace.find("\r\n", at);
        names.push_back(trace.substr(at + folder.size(), end - at - folder.size()));
    }
    return names;
}

BOOL CALLBACK CountOwnDialogs(HWND window, LPARAM counter)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char name[32] = "";
    GetClassNameA(window, name, sizeof(name));
    if (process == GetCurrentProcessId() && std::string(name) == "#32770" && IsWindowVisible(window))
    {
        ++*reinterpret_cast<int*>(counter);
        PostMessageA(window, WM_CLOSE, 0, 0);
    }
    return TRUE;
}

// Watches for message boxes of this process while it lives, and closes them.
class XBoxWatch
{
public:
    XBoxWatch() : m_stop(false), m_boxes(0) { m_thread = CreateThread(0, 0, &XBoxWatch::Run, this, 0, 0); }
    ~XBoxWatch()
    {
        m_stop = true;
        WaitForSingleObject(m_thread, INFINITE);
        CloseHandle(m_thread);
    }
    int Boxes() const { return m_boxes; }

private:
    static DWORD WINAPI Run(LPVOID self)
    {
        XBoxWatch* watch = static_cast<XBoxWatch*>(self);
        while (!watch->m_stop)
        {
            int found = 0;
            EnumWindows(&CountOwnDialogs, reinterpret_cast<LPARAM>(&found));
            watch->m_boxes += found;
            Sleep(20);
        }
        return 0;
    }

    volatile bool m_stop;
    volatile int m_boxes;
    HANDLE m_thread;
};

class Music : public KvAppTest
{
protected:
    void SetUp() override
    {
        KvAppTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(0, Start());
    }
    void TearDown() override
    {
        if (music)
            music->Release();
        music = nullptr;
        KvAppTest::TearDown();
    }
    // The music window of a data root, made as the presentation makes it.
    XMusicWindow* Make(const std::string& dataRoot)
    {
        music = XNEW(XMusicWindow)();
        music->ScanFolder(dataRoot.c_str());
        EXPECT_EQ(1, music->Create(presentation->GetGraphicsAl()->GetWindow(0), WS_CHILD, 0));
        return music;
    }
    // Pumps this thread's messages (the music's timer among them) until the tunes opened
    // reach count, or the time is up.
    std::vector<std::string> PlayUntil(size_t count, const std::string& folder, DWORD milliseconds = 8000)
    {
        DWORD start = GetTickCount();
        std::vector<std::string> names;
        while ((names = Opened(trace.Text(), folder)).size() < count && GetTickCount() - start < milliseconds)
            KvPumpMessages(50);
        return names;
    }
    LRESULT Mode() { return SendMessageA(music->GetHwnd(), MCIWNDM_GETMODEA, 0, 0); }

    KvTraceCapture trace;
    XMusicWindow* music = nullptr;
};

}  // namespace

TEST_F(Music, ScanTakesTheFilesOfTheFolderAndNoFolders)
{
    root.Write("System\\Music\\a.wav", Tune(100));
    root.Write("System\\Music\\b.wav", Tune(100));
    root.MakeFolders("System\\Music\\sub\\x");
    XMusicWindow* window = Make(root.Path());
    ASSERT_EQ(2u, window->GetFileCount());
    EXPECT_EQ(0, window->GetCurrentIndex());
    std::string names = std::string(window->GetFileName(0)) + " " + window->GetFileName(1);
    EXPECT_TRUE(names == "a.wav b.wav" || names == "b.wav a.wav") << names;

    KvDataRoot folders;
    folders.MakeFolders("System\\Music\\one\\x");
    folders.MakeFolders("System\\Music\\two\\x");
    window->ScanFolder(folders.Path().c_str());
    EXPECT_EQ(0u, window->GetFileCount());
    EXPECT_EQ(-1, window->GetCurrentIndex());
    trace.Clear();
    window->Play();
    window->OnTimer();
    EXPECT_EQ("", trace.Text());

    KvDataRoot empty;
    window->ScanFolder(empty.Path().c_str());
    EXPECT_EQ(0u, window->GetFileCount());
}

TEST_F(Music, PlaysTheFilesInListingOrderAndWrapsRound)
{
    for (const char* name : {"a.wav", "b.wav", "c.wav"})
        root.Write(std::string("System\\Music\\") + name, Tune(300));
    XMusicWindow* window = Make(root.Path());
    std::vector<std::string> listed;
    for (unsigned int i = 0; i < window->GetFileCount(); ++i)
        listed.push_back(window->GetFileName(i));
    window->Play();
    EXPECT_EQ(MCI_MODE_PLAY, Mode());
    std::string folder = root.Path() + "System\\Music\\";
    std::vector<std::string> opened = PlayUntil(4, folder);
    ASSERT_EQ(4u, opened.size());
    EXPECT_EQ(listed, std::vector<std::string>(opened.begin(), opened.begin() + 3));
    EXPECT_EQ(listed[0], opened[3]);
}

// The null device takes sound faster than it plays, so positions only grow, by at least the
// time passed; a restart begins below where the file had got to.
TEST_F(Music, OffAndOnAgainStartsTheSameFileFromItsBeginning)
{
    for (const char* name : {"a.wav", "b.wav"})
        root.Write(std::string("System\\Music\\") + name, Tune(20000));
    XMusicWindow* window = Make(root.Path());
    std::string first = window->GetFileName(0);
    window->Play();
    KvPumpMessages(1500);
    LONG before = window->GetPosition();
    EXPECT_GE(before, 1000);
    window->Close();
    EXPECT_EQ(0, window->GetEnd());
    KvPumpMessages(1200);
    EXPECT_EQ(0, window->GetEnd());  // the timer does nothing while the music is off
    trace.Clear();
    window->Play();
    EXPECT_EQ(std::vector<std::string>{first}, Opened(trace.Text(), root.Path() + "System\\Music\\"));
    EXPECT_EQ(0, window->GetCurrentIndex());
    EXPECT_LT(window->GetPosition(), before);
    EXPECT_EQ(MCI_MODE_PLAY, Mode());
}

// A text file among the tunes is passed over without a box; a folder with nothing playable
// is tried once round and then stays silent.
TEST_F(Music, FilesThatDoNotPlayArePassedOverWithoutABox)
{
    XBoxWatch boxes;
    root.Write("System\\Music\\a.wav", Tune(300));
    root.Write("System\\Music\\b.txt", "Tato slo\x9Eka obsahuje hudbu.");
    root.Write("System\\Music\\c.wav", Tune(300));
    XMusicWindow* window = Make(root.Path());
    std::string folder = root.Path() + "System\\Music\\";
    window->Play();
    std::vector<std::string> opened = PlayUntil(5, folder);
    EXPECT_EQ(0, boxes.Boxes());
    ASSERT_GE(opened.size(), 4u);
    // The text file is passed over: the next file opened is another one.
    for (size_t i = 0; i + 1 < opened.size(); ++i)
        EXPECT_FALSE(opened[i] == "b.txt" && opened[i + 1] == "b.txt") << i;
    EXPECT_NE(std::find(opened.begin(), opened.end(), "a.wav"), opened.end());
    EXPECT_NE(std::find(opened.begin(), opened.end(), "c.wav"), opened.end());

    KvDataRoot unplayable;
    unplayable.Write("System\\Music\\desktop.ini", "[.ShellClassInfo]\r\n");
    unplayable.Write("System\\Music\\readme.txt", "hudba");
    window->Close();
    window->ScanFolder(unplayable.Path().c_str());
    trace.Clear();
    window->Play();
    EXPECT_EQ(2u, Opened(trace.Text(), unplayable.Path() + "System\\Music\\").size());
    EXPECT_EQ(0, window->GetEnd());
    KvPumpMessages(1500);
    EXPECT_EQ(2u, Opened(trace.Text(), unplayable.Path() + "System\\Music\\").size());
    EXPECT_EQ(0, boxes.Boxes());
}

// A data root of 300 characters or more below the test's data root; the wide file calls,
// which take such paths, make and remove it.
class XDeepRoot
{
public:
    explicit XDeepRoot(const std::string& base) : m_path(base)
    {
        while (m_path.size() < 300)
        {
            m_path += "hudebni_slozka_s_dlouhym_jmenem\\";
            MakeFolder(m_path);
        }
        MakeFolder(m_path + "System\\");
        MakeFolder(m_path + "System\\Music\\");
    }
    ~XDeepRoot()
    {
        for (const std::wstring& file : m_files)
            DeleteFileW(file.c_str());
        for (auto folder = m_folders.rbegin(); folder != m_folders.rend(); ++folder)
            RemoveDirectoryW(folder->c_str());
    }
    void WriteMusic(const std::string& name, const std::string& bytes)
    {
        m_files.push_back(Extended(m_path + "System\\Music\\" + name));
        HANDLE file = CreateFileW(m_files.back().c_str(), GENERIC_WRITE, 0, 0, CREATE_ALWAYS, 0, 0);
        DWORD written = 0;
        WriteFile(file, bytes.data(), (DWORD)bytes.size(), &written, 0);
        CloseHandle(file);
    }
    const std::string& Path() const { return m_path; }

private:
    static std::wstring Extended(const std::string& path)
    {
        std::wstring wide(path.begin(), path.end());
        if (!wide.empty() && wide.back() == L'\\')
            wide.pop_back();
        return L"\\\\?\\" + wide;
    }
    void MakeFolder(const std::string& path)
    {
        m_folders.push_back(Extended(path));
        CreateDirectoryW(m_folders.back().c_str(), 0);
    }

    std::string m_path;
    std::vector<std::wstring> m_folders;
    std::vector<std::wstring> m_files;
};

TEST_F(Music, ALongDataRootWorks)
{
    XDeepRoot deep(root.Path());
    deep.WriteMusic("a.wav", Tune(300));
    ASSERT_GE(deep.Path().size(), 300u);
    XMusicWindow* window = Make(deep.Path());
    ASSERT_EQ(1u, window->GetFileCount());
    window->Play();
    EXPECT_EQ(std::vector<std::string>{"a.wav"}, Opened(trace.Text(), deep.Path() + "System\\Music\\"));
    EXPECT_GT(window->GetEnd(), 0);
    EXPECT_EQ(MCI_MODE_PLAY, Mode());
    window->Close();
}

// The presentation's music, made as a start without arguments makes it, follows the settings.
TEST_F(Music, SettingsSwitchThePresentationsMusic)
{
    struct XMusicPresentation : KvRecordingPresentation
    {
        using KvRecordingPresentation::KvRecordingPresentation;
        XMusicWindow* MakeMusic()
        {
            MakeMusicWindow();
            m_settings.m_audioAllowed = 1;
            return m_musicWindow;
        }
    };
    Stop();
    root.Write("System\\Music\\a.wav", Tune(20000));
    XMusicPresentation* own = XNEW(XMusicPresentation)(root.Path());
    presentation = own;
    ASSERT_EQ(0, presentation->Init());
    XMusicWindow* window = own->MakeMusic();
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(presentation->GetMainWindow(), GetParent(window->GetHwnd()));
    EXPECT_FALSE(IsWindowVisible(window->GetHwnd()));
    XTestPresentation::sSettings s;
    presentation->GetSettings(&s);
    s.m_music = 1;
    presentation->ApplySettings(&s);
    EXPECT_GT(window->GetEnd(), 0);
    EXPECT_EQ(MCI_MODE_PLAY, SendMessageA(window->GetHwnd(), MCIWNDM_GETMODEA, 0, 0));
    s.m_music = 0;
    presentation->ApplySettings(&s);
    EXPECT_EQ(0, window->GetEnd());
    Stop();
    EXPECT_EQ("", Leaks());
    EXPECT_EQ(0u, asserts.AssertCount());
}
