// The script compiler for people writing scenes: compiles a script source into the compiled
// script file OutputStream.kvc in a folder (the current folder by default).
//   kvcompile SOURCE [FOLDER]
// Prints the compiler's messages ("Error at line N") and the file written; exit code 0 when
// the source compiled, 1 when it did not (an earlier OutputStream.kvc is then left as it was),
// 2 for a wrong command line.
#include <stdio.h>
#include "xscriptmanager.h"

namespace {

// The compiler's messages go to the console and, as everywhere, to the debug output.
void PrintTrace(const char* text)
{
    fputs(text, stderr);
    OutputDebugStringA(text);
}

void PrintAssert(const char* file, int line)
{
    fprintf(stderr, "kvcompile: internal error in file %s at line %i\n", file, line);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3)
    {
        fprintf(stderr, "usage: kvcompile SOURCE [FOLDER]\n");
        return 2;
    }
    XSetTraceSink(&PrintTrace);
    XSetAssertHandler(&PrintAssert);
    XScriptManager* manager = XNEW(XScriptManager)();
    manager->SetOutputFolder(argc > 2 ? argv[2] : "");
    int result = manager->Compile(argv[1]);
    char output[XScriptManager::MAX_PATH_LENGTH];
    manager->GetOutputPath(output, "");
    if (result)
        fprintf(stderr, "kvcompile: %s was not compiled (0x%X)\n", argv[1], result);
    else
        printf("kvcompile: wrote %s\n", output);
    manager->Release();
    return result ? 1 : 0;
}
