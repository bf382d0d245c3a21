// The programs of the demo CD's software sections leave a marker file when they run.
#include <gtest/gtest.h>
#include <windows.h>
#include <fstream>
#include <iterator>
#include <string>
#include "kvdemocd.h"
#include "kvtempfolder.h"

namespace {

// Runs the program in its own folder and waits for it; its exit code, or -1.
int RunAndWait(const std::string& path, const std::string& folder)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    std::string commandLine = "\"" + path + "\"";
    if (!CreateProcessA(0, &commandLine[0], 0, 0, FALSE, 0, 0, folder.c_str(), &startup, &process))
        return -1;
    WaitForSingleObject(process.hProcess, 20000);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return (int)code;
}

// The programs write into a temporary folder of this test's own: other tests run the same
// programs at the same time.
TEST(SoftwareSectionPrograms, LeaveTheirMarkerWhenRun)
{
    const char* programs[][2] = {
        {"Software\\Antiviry\\AVGuard\\", "avguard.exe"},
        {"Software\\Servis\\Obnova\\", "setup.exe"},
    };
    KvTempFolder temp;
    SetEnvironmentVariableA("TEMP", temp.Path().c_str());
    SetEnvironmentVariableA("TMP", temp.Path().c_str());
    for (const auto& program : programs)
    {
        SCOPED_TRACE(program[1]);
        std::string folder = KvDemoCdPath(program[0]), path = folder + program[1];
        std::string marker = temp.Path("Vantora_run_") + program[1] + ".txt";
        DeleteFileA(marker.c_str());
        ASSERT_EQ(0, RunAndWait(path, folder));
        char full[MAX_PATH];
        GetFullPathNameA(path.c_str(), MAX_PATH, full, 0);
        std::ifstream in(marker.c_str(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        EXPECT_EQ(std::string(full) + "\r\n" + folder.substr(0, folder.size() - 1) + "\r\n", text);
        DeleteFileA(marker.c_str());
    }
}

}  // namespace
