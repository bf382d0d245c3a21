// Compiles a script source in memory through the script manager, as the compile tool does,
// capturing the trace.
#ifndef KVSCRIPTCOMPILE_H
#define KVSCRIPTCOMPILE_H

#include <string>
#include "kvmemorystream.h"
#include "kvtest.h"
#include "xscriptmanager.h"

struct KvCompiled
{
    int result;
    std::string bytes;  // what the compiler wrote
    std::string trace;
};

inline KvCompiled KvCompileScript(const std::string& source)
{
    KvMemoryStream input(source), output;
    KvTraceCapture trace;
    XScriptManager manager;
    int result = manager.CompileStreams(&input, &output);
    return KvCompiled{result, output.Bytes(), trace.Text()};
}

#endif
