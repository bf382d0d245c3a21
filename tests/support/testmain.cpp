// Test programs run with the recording assertion handler, so a failed check
// never opens a box; a test that expects one asserts on the recorder.
#include <gmock/gmock.h>
#include <stdio.h>
#include "kvtest.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleMock(&argc, argv);
    KvInstallRecorders();
    int result = RUN_ALL_TESTS();
    fflush(stdout);
    fflush(stderr);
#ifdef _WIN32
    // GoogleTest's thread-local watcher threads can fault while the process
    // tears down under Wine; the results are out, so end here.
    TerminateProcess(GetCurrentProcess(), (UINT)result);
#endif
    return result;
}
