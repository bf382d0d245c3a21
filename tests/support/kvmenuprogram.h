// The menu program run for real from a test: started as a debuggee (its debug output read
// exactly), its main window found, message boxes it shows read and answered OK.
#ifndef KVMENUPROGRAM_H
#define KVMENUPROGRAM_H

#include <windows.h>
#include <atomic>
#include <string>
#include <thread>
#include <vector>
#include "kvprocess.h"

struct KvMenuBox
{
    std::wstring text;
    std::wstring caption;
    bool owned;  // the box has an owner window
};

class KvMenuProgram
{
public:
    explicit KvMenuProgram(const std::vector<std::string>& commandLine)
        : m_done(false), m_exitCode(-1)
    {
        std::string line = KvCommandLine(commandLine);
        m_runner = std::thread([this, line] {
            m_exitCode = KvRunCaptured(line.c_str(), &m_debug);
            m_done = true;
        });
    }
    ~KvMenuProgram()
    {
        if (!m_done)
            Close();
        Wait();
    }

    // The program's visible stage window, or null when none showed in time or the program
    // ended; boxes shown meanwhile are answered.
    HWND WaitForWindow(DWORD milliseconds)
    {
        for (DWORD waited = 0; waited < milliseconds && !m_done; waited += 20)
        {
            AnswerBoxes();
            HWND window = Find("KV_STAGE", true);
            if (window)
                return window;
            Sleep(20);
        }
        return 0;
    }
    void Close()
    {
        HWND window = Find("KV_STAGE", false);
        if (window)
            PostMessageA(window, WM_CLOSE, 0, 0);
    }
    // Waits for the end (answering boxes); the exit code.
    int Wait()
    {
        while (!m_done)
        {
            AnswerBoxes();
            Sleep(20);
        }
        if (m_runner.joinable())
            m_runner.join();
        return m_exitCode;
    }
    // Complete once Wait returned.
    const std::string& Debug() const { return m_debug; }
    const std::vector<KvMenuBox>& Boxes() const { return m_boxes; }

private:
    struct sSearch
    {
        const char* className;
        bool visibleOnly;
        HWND found;
    };

    static BOOL CALLBACK Match(HWND window, LPARAM data)
    {
        sSearch* search = (sSearch*)data;
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        char name[64] = "";
        GetClassNameA(window, name, sizeof(name));
        if (process == GetCurrentProcessId() || strcmp(name, search->className) != 0)
            return TRUE;
        if (search->visibleOnly && !IsWindowVisible(window))
            return TRUE;
        search->found = window;
        return FALSE;
    }
    static HWND Find(const char* className, bool visibleOnly)
    {
        sSearch search = {className, visibleOnly, 0};
        EnumWindows(&Match, (LPARAM)&search);
        return search.found;
    }
    void AnswerBoxes()
    {
        while (HWND box = Find("#32770", true))
        {
            wchar_t text[512] = L"", caption[256] = L"";
            GetDlgItemTextW(box, 0xFFFF, text, 512);
            GetWindowTextW(box, caption, 256);
            m_boxes.push_back({text, caption, GetWindow(box, GW_OWNER) != 0});
            PostMessageA(box, WM_COMMAND, IDOK, 0);
            for (int i = 0; i < 100 && IsWindow(box) && IsWindowVisible(box); ++i)
                Sleep(10);
        }
    }

    std::thread m_runner;
    std::atomic<bool> m_done;
    int m_exitCode;
    std::string m_debug;
    std::vector<KvMenuBox> m_boxes;
};

#endif
