// The build-tree paths of kvprocess.h for native test programs: KvBuildDir() is the MinGW
// tree the native tree was configured for (KV_CROSS_BUILD_DIR), which holds the generated
// data; empty when there is none.
#include <stdio.h>
#include <string.h>
#include <unistd.h>
#include <sys/stat.h>
#include <string>
#include "kvprocess.h"

namespace {

std::string ProgramDir()
{
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return std::string();
    std::string dir(path, (size_t)length);
    return dir.substr(0, dir.find_last_of('/'));
}

// The value of KV_CROSS_BUILD_DIR in the cache of the nearest tree above the program.
std::string CrossBuildDir()
{
    for (std::string dir = ProgramDir(); !dir.empty(); dir.resize(dir.find_last_of('/')))
    {
        FILE* cache = fopen((dir + "/CMakeCache.txt").c_str(), "r");
        if (!cache)
            continue;
        const char key[] = "KV_CROSS_BUILD_DIR:PATH=";
        char line[4096];
        std::string value;
        while (fgets(line, sizeof line, cache))
            if (strncmp(line, key, sizeof key - 1) == 0)
            {
                value = line + sizeof key - 1;
                value.erase(value.find_last_not_of("\r\n") + 1);
            }
        fclose(cache);
        return value;
    }
    return std::string();
}

}  // namespace

std::string KvBuildDir()
{
    static const std::string dir = CrossBuildDir();
    return dir;
}

std::string KvTestOutputDir()
{
    std::string build = KvBuildDir();
    std::string dir = (build.empty() ? ProgramDir() : build) + "/test-output";
    mkdir(dir.c_str(), 0777);
    return dir;
}
