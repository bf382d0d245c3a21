// The menu program run for real from a test: started as a debuggee (its debug output read
// exactly), its main window found, message boxes it shows read and answered OK. Tests run
// side by side on one screen, so only windows of the program's own process count.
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
    // environment: the program's environment block (empty: this process's).
    explicit KvMenuProgram(const std::vector<std::string>& commandLine, const std::string& environment = std::string())
        : m_done(false), m_timedOut(false), m_exitCode(-1), m_process(0)
    {
        std::string line = KvCommandLine(commandLine);
        m_runner = std::thread([this, line, environment] {
            m_exitCode = KvRunCaptured(line.c_str(), &m_debug, environment.empty() ? 0 : environment.c_str(),
                                       &m_process);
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
    // Waits for the end (answering boxes); the exit code. A program that has not ended
    // within the time is ended.
    int Wait(DWORD milliseconds = 60000)
    {
        for (DWORD waited = 0; !m_done; waited += 20)
        {
            AnswerBoxes();
            if (waited == milliseconds)
            {
                m_timedOut = true;
                Terminate();
            }
            Sleep(20);
        }
        if (m_runner.joinable())
            m_runner.join();
        return m_exitCode;
    }
    // Complete once Wait returned.
    const std::string& Debug() const { return m_debug; }
    const std::vector<KvMenuBox>& Boxes() const { return m_boxes; }
    // Once Wait returned: the leak report at the end is its line of asterisks alone.
    bool LeakedNothing() const
    {
        static const std::string end = std::string(29, '*') + "\r\n";
        return m_debug.find(" adress ") == std::string::npos && m_debug.size() >= end.size() &&
               m_debug.compare(m_debug.size() - end.size(), end.size(), end) == 0;
    }
    // Whether Wait had to end the program.
    bool TimedOut() const { return m_timedOut; }
    // The program's process id once it runs, else 0.
    DWORD Process() const { return m_process; }

private:
    void Terminate()
    {
        HANDLE process = Process() ? OpenProcess(PROCESS_TERMINATE, FALSE, Process()) : 0;
        if (!process)
            return;
        TerminateProcess(process, (UINT)-1);
        CloseHandle(process);
    }
    // The program's top-level window of the class (only a visible one when visibleOnly).
    HWND Find(const char* className, bool visibleOnly)
    {
        DWORD process = Process();
        for (HWND window = process ? FindWindowExA(0, 0, className, 0) : 0; window;
             window = FindWindowExA(0, window, className, 0))
        {
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == process && (!visibleOnly || IsWindowVisible(window)))
                return window;
        }
        return 0;
    }
    // A box's text and caption once its text has been made.
    static KvMenuBox ReadBox(HWND box)
    {
        wchar_t text[512] = L"", caption[256] = L"";
        for (int i = 0; i < 200 && !text[0]; ++i)
        {
            GetDlgItemTextW(box, 0xFFFF, text, 512);
            if (!text[0])
                Sleep(10);
        }
        GetWindowTextW(box, caption, 256);
        return {text, caption, GetWindow(box, GW_OWNER) != 0};
    }
    void AnswerBoxes()
    {
        while (HWND box = Find("#32770", true))
        {
            m_boxes.push_back(ReadBox(box));
            PostMessageA(box, WM_COMMAND, IDOK, 0);
            for (int i = 0; i < 100 && IsWindow(box) && IsWindowVisible(box); ++i)
                Sleep(10);
        }
    }

    std::thread m_runner;
    std::atomic<bool> m_done;
    std::atomic<bool> m_timedOut;
    int m_exitCode;
    volatile DWORD m_process;
    std::string m_debug;
    std::vector<KvMenuBox> m_boxes;
};

#endif
