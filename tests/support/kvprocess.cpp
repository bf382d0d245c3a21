/*
 * Starts a program under the debug API and pumps its debug events on the calling thread until it
 * exits, turning its debug strings into text and its exit event into the result. Separate helpers
 * quote arguments into a command line and find the build tree by climbing from the running
 * module's folder, which program lookup and the output folder build on. Thread callbacks keep
 * start and end counts that KvEndProcess compares with the system's thread list before it
 * terminates this process.
 */
#include "kvprocess.h"

#include <windows.h>
#include <tlhelp32.h>

namespace {

// Threads that have started and ended, told by the loader's thread callbacks.
volatile LONG g_threadsStarted = 0;
volatile LONG g_threadsEnded = 0;

// Runs on the starting or ending thread itself, hence the interlocked counts. The process's first
// thread arrives as a process attach and is not counted here.
void NTAPI CountThreads(PVOID, DWORD reason, PVOID)
{
    if (reason == DLL_THREAD_ATTACH)
        InterlockedIncrement(&g_threadsStarted);
    else if (reason == DLL_THREAD_DETACH)
        InterlockedIncrement(&g_threadsEnded);
}

// The threads the system lists for this process.
int ListedThreads()
{
    // A thread snapshot covers the whole system whatever process id is passed, so the loop filters
    // by owner.
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    // With 0 threads listed, KvEndProcess stops waiting.
    if (snapshot == INVALID_HANDLE_VALUE)
        return 0;
    THREADENTRY32 entry;
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == GetCurrentProcessId())
            ++count;
    CloseHandle(snapshot);
    return count;
}

std::string ReadDebugString(HANDLE process, const OUTPUT_DEBUG_STRING_INFO& info)
{
    std::string text;
    if (info.fUnicode)
    {
        // The length counts characters here, while ReadProcessMemory takes and reports bytes,
        // hence the factor and the division by sizeof(WCHAR).
        std::wstring wide(info.nDebugStringLength, L'\0');
        SIZE_T got = 0;
        ReadProcessMemory(process, info.lpDebugStringData, &wide[0], wide.size() * sizeof(WCHAR), &got);
        wide.resize(got / sizeof(WCHAR));
        wide.resize(wide.find(L'\0') == std::wstring::npos ? wide.size() : wide.find(L'\0'));
        int size = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), (int)wide.size(), NULL, 0, NULL, NULL);
        text.resize(size);
        if (size > 0)
            WideCharToMultiByte(CP_ACP, 0, wide.c_str(), (int)wide.size(), &text[0], size, NULL, NULL);
        return text;
    }
    text.resize(info.nDebugStringLength);
    SIZE_T got = 0;
    ReadProcessMemory(process, info.lpDebugStringData, &text[0], text.size(), &got);
    text.resize(got);
    // The length received can include the terminating null, which must not end up in the captured
    // text.
    size_t end = text.find('\0');
    if (end != std::string::npos)
        text.resize(end);
    return text;
}

DWORD ExceptionContinueStatus(const EXCEPTION_DEBUG_INFO& info)
{
    // Windows raises a breakpoint in a debuggee as it starts; passed on unhandled, it could end
    // the program. A second-chance breakpoint is not swallowed.
    if (info.dwFirstChance && info.ExceptionRecord.ExceptionCode == EXCEPTION_BREAKPOINT)
        return DBG_CONTINUE;
    return DBG_EXCEPTION_NOT_HANDLED;
}

// The debugger owns the file handles that come with these two events; left open, they would keep
// the program and its DLLs in use.
void CloseEventHandles(const DEBUG_EVENT& event)
{
    if (event.dwDebugEventCode == CREATE_PROCESS_DEBUG_EVENT && event.u.CreateProcessInfo.hFile)
        CloseHandle(event.u.CreateProcessInfo.hFile);
    if (event.dwDebugEventCode == LOAD_DLL_DEBUG_EVENT && event.u.LoadDll.hFile)
        CloseHandle(event.u.LoadDll.hFile);
}

std::string ModuleDir()
{
    char path[MAX_PATH];
    DWORD size = GetModuleFileNameA(NULL, path, MAX_PATH);
    std::string dir(path, size);
    return dir.substr(0, dir.find_last_of("\\/"));
}

bool FileExists(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

int KvRunCaptured(const char* cmdline, std::string* debugText)
{
    return KvRunCaptured(cmdline, debugText, NULL, NULL);
}

int KvRunCaptured(const char* cmdline, std::string* debugText, const char* environment,
                  volatile unsigned long* processId)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::string line(cmdline);
    // The command line goes in as a writable copy because the parameter is not const. Processes
    // the program starts itself are not debugged.
    if (!CreateProcessA(NULL, &line[0], NULL, NULL, TRUE, DEBUG_ONLY_THIS_PROCESS, (LPVOID)environment, NULL,
                        &startup, &process))
        return -1;
    // Stored before the event loop blocks this thread, so another thread can use the id while the
    // program runs.
    if (processId)
        InterlockedExchange((volatile LONG*)processId, (LONG)process.dwProcessId);
    DWORD exitCode = (DWORD)-1;
    for (;;)
    {
        DEBUG_EVENT event;
        // Debug events reach only the thread that created the process, so creation and this loop
        // must stay in one function or thread.
        if (!WaitForDebugEvent(&event, INFINITE))
            break;
        DWORD status = DBG_CONTINUE;
        if (event.dwDebugEventCode == OUTPUT_DEBUG_STRING_EVENT && debugText)
            *debugText += ReadDebugString(process.hProcess, event.u.DebugString);
        else if (event.dwDebugEventCode == EXCEPTION_DEBUG_EVENT)
            status = ExceptionContinueStatus(event.u.Exception);
        else if (event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT)
            exitCode = event.u.ExitProcess.dwExitCode;
        CloseEventHandles(event);
        // The debuggee stands still until this call, so its strings must be read before it. The
        // exit event needs it too, or the process would not finish and the wait below would run
        // its full 5 seconds.
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
        if (event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT)
            break;
    }
    // Gone for good: its files are closed.
    WaitForSingleObject(process.hProcess, 5000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return (int)exitCode;
}

std::string KvCommandLine(const std::vector<std::string>& args)
{
    std::string line;
    for (const std::string& arg : args)
    {
        if (!line.empty())
            line += ' ';
        // An empty argument has to be quoted, or it would vanish from the line.
        if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos)
        {
            line += arg;
            continue;
        }
        line += '"';
        size_t backslashes = 0;
        for (char c : arg)
        {
            if (c == '\\')
            {
                ++backslashes;
                continue;
            }
            // Backslashes are special only before a quote: there each is doubled and one more
            // escapes the quote, so a\"b becomes a\\\"b inside the quotes. Before other characters
            // they stay as they are.
            line.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
            backslashes = 0;
            line += c;
        }
        line.append(backslashes * 2, '\\');
        line += '"';
    }
    return line;
}

std::string KvBuildDir()
{
    std::string dir = ModuleDir();
    for (;;)
    {
        if (FileExists(dir + "\\CMakeCache.txt"))
            return dir;
        // Climbs one folder per round, C:\a\b to C:\a to C:, and gives up when no separator is
        // left.
        size_t slash = dir.find_last_of("\\/");
        if (slash == std::string::npos)
            return std::string();
        dir.resize(slash);
    }
}

std::string KvFindProgram(const char* name)
{
    std::string build = KvBuildDir();
    const std::string places[] = {ModuleDir(),     build + "\\tests\\programs", build + "\\tests\\tools",
                                  build + "\\app", build + "\\tests",           build};
    // The first match wins, so a copy beside the running program hides one in the build tree.
    for (const std::string& place : places)
    {
        std::string path = place + "\\" + name;
        if (FileExists(path))
            return path;
    }
    return std::string();
}

std::string KvTestOutputDir()
{
    std::string build = KvBuildDir();
    std::string dir = (build.empty() ? ModuleDir() : build) + "\\test-output";
    // The result is ignored, since the call also fails when the folder already exists.
    CreateDirectoryA(dir.c_str(), NULL);
    return dir;
}

// The loader calls the function pointers placed in the .CRT$XL sections as TLS callbacks. Nothing
// refers to this one by name, so "used" keeps the compiler from dropping it.
extern "C" __attribute__((section(".CRT$XLK"), used)) const PIMAGE_TLS_CALLBACK kvCountThreads = CountThreads;

void KvEndProcess(int code)
{
    // Every listed thread but this one has passed its start (or is gone).
    for (DWORD start = GetTickCount(); GetTickCount() - start < 2000;)
    {
        // The 1 stands for the first thread. With 3 started and 1 ended, 3 are running; if the
        // system lists 4, one has not reached its callback yet and the loop waits. The exchanges
        // of 0 for 0 are just atomic reads.
        LONG running =
            1 + InterlockedCompareExchange(&g_threadsStarted, 0, 0) - InterlockedCompareExchange(&g_threadsEnded, 0, 0);
        if (ListedThreads() <= running)
            break;
        Sleep(2);
    }
    // Ends at once without running destructors or exit handlers, so buffered output must be
    // flushed before the call.
    TerminateProcess(GetCurrentProcess(), (UINT)code);
    for (;;)
        Sleep(INFINITE);
}
