// Test programs run with the recording assertion handler, so a failed check
// never opens a box; a test that expects one asserts on the recorder.
#include <gmock/gmock.h>
#include "kvtest.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleMock(&argc, argv);
    KvInstallRecorders();
    return RUN_ALL_TESTS();
}
