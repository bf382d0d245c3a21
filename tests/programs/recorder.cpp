// Stands in for the programs the shell would start (text viewer, help viewer, browser, mail
// program, folder window) and for programs run from the CD: it appends its command line and
// its current folder, one line each, to the log named by KV_RECORDER_LOG (default:
// kvrecorder.log in the temporary folder) and ends.
#include <windows.h>
#include <string>

namespace {

std::string LogPath()
{
    char path[MAX_PATH * 2];
    DWORD length = GetEnvironmentVariableA("KV_RECORDER_LOG", path, sizeof(path));
    if (length > 0 && length < sizeof(path))
        return path;
    length = GetTempPathA(sizeof(path), path);
    if (length == 0 || length >= sizeof(path))
        return "kvrecorder.log";
    return std::string(path) + "kvrecorder.log";
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    char folder[MAX_PATH * 2];
    DWORD length = GetCurrentDirectoryA(sizeof(folder), folder);
    if (length == 0 || length >= sizeof(folder))
        folder[0] = 0;
    std::string record = std::string(GetCommandLineA()) + "\n" + folder + "\n";

    // One write, so a reader never sees half a record.
    HANDLE log = CreateFileA(LogPath().c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, NULL);
    if (log == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    BOOL ok = WriteFile(log, record.data(), (DWORD)record.size(), &written, NULL);
    CloseHandle(log);
    return ok && written == record.size() ? 0 : 1;
}
