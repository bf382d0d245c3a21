// Times the menu on the demo CD and prints the minimum and median of every figure over its
// runs (tests/benchmarks/run-menubench sets it up: a copy of the demo CD holding this
// program, menuprobe.exe, barewindow.exe, barewindowimports.exe and Vantora.exe, on a
// private screen):
//   menubench [start-up runs [frame runs]]          (defaults 10 and 3)
// Start-up: each program is started in turn and its moments are taken from the moment before
// CreateProcess: what it reports itself (benchreport.h) and when a window of 800 pixels or
// more of its own first shows (seen by polling, to a millisecond or two), and when it ended
// (Vantora.exe is asked to close once its window shows). Frames: menuprobe.exe in its frames
// mode, its samples gathered over the runs.
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <algorithm>
#include <map>
#include <string>
#include <vector>
#include "benchreport.h"

namespace {

// Figures by "group|row|column", each kept in the order it first came.
class Figures
{
public:
    void Add(const std::string& key, double value)
    {
        size_t first = key.find('|'), second = key.find('|', first + 1);
        if (second == std::string::npos)
            return;
        std::string group = key.substr(0, first), row = key.substr(first + 1, second - first - 1);
        Remember(m_groups, group);
        Remember(m_rows[group], row);
        Remember(m_columns[group], key.substr(second + 1));
        m_values[key].push_back(value);
    }
    void Print() const
    {
        for (const std::string& group : m_groups)
        {
            printf("\n%s (min/median ms)\n%-48s", group.c_str(), "");
            for (const std::string& column : m_columns.at(group))
                printf(" %17.17s", column.c_str());
            printf("\n");
            for (const std::string& row : m_rows.at(group))
                PrintRow(group, row);
        }
    }

private:
    static void Remember(std::vector<std::string>& names, const std::string& name)
    {
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    void PrintRow(const std::string& group, const std::string& row) const
    {
        printf("%-48.48s", row.c_str());
        for (const std::string& column : m_columns.at(group))
        {
            auto found = m_values.find(group + "|" + row + "|" + column);
            if (found == m_values.end())
            {
                printf(" %17s", "-");
                continue;
            }
            std::vector<double> v = found->second;
            std::sort(v.begin(), v.end());
            char cell[64];
            const char* format = v.back() >= 1000 ? "%.0f/%.0f" : "%.3f/%.3f";
            snprintf(cell, sizeof(cell), format, v.front(), v[v.size() / 2]);
            printf(" %17s", cell);
        }
        printf("\n");
    }

    std::vector<std::string> m_groups;
    std::map<std::string, std::vector<std::string>> m_rows, m_columns;
    std::map<std::string, std::vector<double>> m_values;
};

std::string s_folder;  // this program's folder, with its backslash

std::string ReportPath()
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof(temp), temp);
    return std::string(temp) + "menubench-report.txt";
}

struct sSearch
{
    DWORD process;
    bool found;
};

BOOL CALLBACK FindShown(HWND window, LPARAM data)
{
    sSearch* search = (sSearch*)data;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    RECT rect;
    if (process != search->process || !IsWindowVisible(window) || !GetWindowRect(window, &rect) ||
        rect.right - rect.left < 800)
        return TRUE;
    search->found = true;
    return FALSE;
}

void CloseWindows(DWORD process)
{
    struct Closer
    {
        static BOOL CALLBACK Close(HWND window, LPARAM process)
        {
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == (DWORD)process && IsWindowVisible(window))
                PostMessageA(window, WM_CLOSE, 0, 0);
            return TRUE;
        }
    };
    EnumWindows(&Closer::Close, (LPARAM)process);
}

// Starts the program with the report file empty; adds its moments since the start under
// "group|row|name" and its lengths as they came. Waits at most the given milliseconds.
bool Run(const std::string& program, const char* mode, const std::string& row, bool closeWhenShown, DWORD limit,
         Figures& figures)
{
    std::string report = ReportPath();
    DeleteFileA(report.c_str());
    SetEnvironmentVariableA("KV_BENCH_REPORT", report.c_str());
    SetEnvironmentVariableA("KV_BENCH_MODE", mode);
    std::string path = s_folder + program, line = "\"" + path + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info;
    double start = BenchNow();
    if (!CreateProcessA(path.c_str(), &line[0], 0, 0, FALSE, 0, 0, s_folder.c_str(), &startup, &info))
    {
        fprintf(stderr, "menubench: cannot start %s (%lu)\n", path.c_str(), GetLastError());
        return false;
    }
    double shown = 0;
    DWORD waited = 0;
    while (WaitForSingleObject(info.hProcess, 1) == WAIT_TIMEOUT && ++waited < limit)
    {
        sSearch search = {info.dwProcessId, false};
        if (!shown)
            EnumWindows(&FindShown, (LPARAM)&search);
        if (search.found)
        {
            shown = BenchNow();
            if (closeWhenShown)
                CloseWindows(info.dwProcessId);
        }
    }
    double ended = BenchNow();
    bool done = waited < limit;
    if (!done)
        TerminateProcess(info.hProcess, 1);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    if (!done)
    {
        fprintf(stderr, "menubench: %s did not end in time\n", program.c_str());
        return false;
    }
    std::string group = "start-up, from the moment before CreateProcess|" + row + "|";
    if (shown)
        figures.Add(group + "window seen", shown - start);
    figures.Add(group + "ended", ended - start);
    FILE* file = fopen(report.c_str(), "rb");
    char text[256];
    while (file && fgets(text, sizeof(text), file))
    {
        std::string entry(text);
        size_t space = entry.rfind(' ');
        if (space == std::string::npos)
            continue;
        double value = atof(entry.c_str() + space + 1);
        std::string name = entry.substr(0, space);
        if (name[0] == '@')
            figures.Add(group + name.substr(1), value - start);
        else
            figures.Add(name, value);
    }
    if (file)
        fclose(file);
    DeleteFileA(report.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    int startRuns = argc > 1 ? atoi(argv[1]) : 10, frameRuns = argc > 2 ? atoi(argv[2]) : 3;
    char module[MAX_PATH];
    GetModuleFileNameA(0, module, sizeof(module));
    s_folder = module;
    s_folder.erase(s_folder.rfind('\\') + 1);
    Figures figures;
    bool ok = true;
    for (int run = 0; run < startRuns && ok; ++run)
    {
        ok = Run("barewindow.exe", "", "bare Win32 window (barewindow.exe)", false, 60000, figures) &&
             Run("barewindowimports.exe", "", "the same, importing the menu's DLLs", false, 60000, figures) &&
             Run("menuprobe.exe", "", "menu (menuprobe.exe)", false, 60000, figures) &&
             Run("Vantora.exe", "", "menu (Vantora.exe)", true, 60000, figures);
        fprintf(stderr, "start-up run %d of %d\n", run + 1, startRuns);
    }
    for (int run = 0; run < frameRuns && ok; ++run)
    {
        ok = Run("menuprobe.exe", "frames", "menu, frames mode (menuprobe.exe)", false, 300000, figures);
        fprintf(stderr, "frames run %d of %d\n", run + 1, frameRuns);
    }
    figures.Print();
    return ok ? 0 : 1;
}
