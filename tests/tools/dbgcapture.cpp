// dbgcapture <outfile> <program.exe> [args...]
// Runs the program as a debuggee, writes the bytes of its debug-output strings to outfile
// and exits with the program's exit code.
#include <cstdio>
#include <string>
#include <vector>
#include "kvprocess.h"

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        fprintf(stderr, "usage: dbgcapture <outfile> <program.exe> [args...]\n");
        return 2;
    }
    std::vector<std::string> args(argv + 2, argv + argc);
    std::string text;
    int exitCode = KvRunCaptured(KvCommandLine(args).c_str(), &text);
    if (exitCode == -1 && text.empty())
        fprintf(stderr, "dbgcapture: cannot run %s\n", argv[2]);
    FILE* out = fopen(argv[1], "wb");
    if (!out)
    {
        fprintf(stderr, "dbgcapture: cannot write %s\n", argv[1]);
        return 2;
    }
    fwrite(text.data(), 1, text.size(), out);
    fclose(out);
    return exitCode;
}
