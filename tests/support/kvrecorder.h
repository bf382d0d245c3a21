// The recorder program's log: the shell of the test prefix starts the recorder for text and
// help files, web and mail addresses and folder exploring, and tests run it as a program
// from a data root. Each run logs its command line and its current folder.
#ifndef KVRECORDER_H
#define KVRECORDER_H

#include <string>
#include <vector>
#include "kvprocess.h"
#include "kvtempfolder.h"

class KvRecorderLog
{
public:
    struct sRun
    {
        std::string commandLine;
        std::string folder;
    };

    // Programs started from this process while the log lives write into it.
    KvRecorderLog() { SetEnvironmentVariableA("KV_RECORDER_LOG", Path().c_str()); }
    ~KvRecorderLog() { SetEnvironmentVariableA("KV_RECORDER_LOG", NULL); }

    std::string Path() const { return m_folder.Path("recorder.log"); }

    std::vector<sRun> Runs() const
    {
        std::vector<sRun> runs;
        std::string text = m_folder.Read("recorder.log");
        if (text == "<missing>")
            return runs;
        size_t at = 0;
        for (;;)
        {
            size_t first = text.find('\n', at);
            size_t second = first == std::string::npos ? first : text.find('\n', first + 1);
            if (second == std::string::npos)
                return runs;
            runs.push_back({text.substr(at, first - at), text.substr(first + 1, second - first - 1)});
            at = second + 1;
        }
    }

    // Waits until at least count runs are logged (at most timeout milliseconds).
    std::vector<sRun> Wait(size_t count, DWORD timeout = 15000) const
    {
        DWORD start = GetTickCount();
        std::vector<sRun> runs = Runs();
        while (runs.size() < count && GetTickCount() - start < timeout)
        {
            Sleep(50);
            runs = Runs();
        }
        return runs;
    }

    // The recorder program of the build tree.
    static std::string Program() { return KvFindProgram("recorder.exe"); }

private:
    KvTempFolder m_folder;
};

#endif
