// Running built programs from tests: as a debuggee whose debug output is read exactly.
#ifndef KVPROCESS_H
#define KVPROCESS_H

#include <string>
#include <vector>

// Runs the command line as a debuggee and appends the bytes of every debug-output string
// to *debugText (when not null). Breakpoints are stepped over, other exceptions go to the
// program. Returns the program's exit code, or -1 when it cannot be started.
int KvRunCaptured(const char* cmdline, std::string* debugText);
// The same with the program's environment block (null: this process's) and, when processId is
// not null, the program's process id stored there as soon as it runs.
int KvRunCaptured(const char* cmdline, std::string* debugText, const char* environment,
                  volatile unsigned long* processId);

// One command line from separate arguments, quoted the way the C runtime splits them.
std::string KvCommandLine(const std::vector<std::string>& args);

// The build tree the running program lies in (the nearest folder above it with
// CMakeCache.txt), without a trailing backslash; empty when there is none.
std::string KvBuildDir();

// Full path of a program built into the build tree: beside the running program, then in
// the build tree's program folders. Empty when it is not found.
std::string KvFindProgram(const char* name);

// Ends this process with the code once every thread of it has started (waiting at most two
// seconds). Wine faults when it terminates a process one of whose threads is still starting
// (the thread has no thread block yet when the termination signal reaches it), and
// GoogleTest starts a watcher thread for each thread that first uses its per-thread state
// (SCOPED_TRACE, a failure), which a short test can end before it has started.
[[noreturn]] void KvEndProcess(int code);

// <build>/test-output, made when missing: where tests leave pictures and files for a person.
std::string KvTestOutputDir();

#endif
