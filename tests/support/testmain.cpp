// Test programs run with the recording assertion handler, so a failed check
// never opens a box; a test that expects one asserts on the recorder. A listener fails
// every test that leaves an assertion unchecked or tracked blocks live (kvtest.h).
#include <gmock/gmock.h>
#include <stdio.h>
#include "kvprocess.h"
#include "kvtest.h"

namespace {

// Runs around each test, after the fixture is gone; listeners appended later hear of the
// end first, so the result printed already holds these failures.
class KvTestGuard : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override { KvStartTestRecord(); }
    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        if (test.result()->Skipped())
            return;
        std::string asserts = KvUncheckedAsserts();
        if (!asserts.empty())
            ADD_FAILURE() << "assertions fired that the test did not check:\n" << asserts;
        std::string blocks = KvLiveBlocks();
        if (!blocks.empty())
            ADD_FAILURE() << "tracked blocks made by the test are still live:\n" << blocks;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleMock(&argc, argv);
    KvInstallRecorders();
    ::testing::UnitTest::GetInstance()->listeners().Append(new KvTestGuard);
    int result = RUN_ALL_TESTS();
    fflush(stdout);
    fflush(stderr);
#ifdef _WIN32
    // The results are out: end without the static teardown, once every thread has started.
    KvEndProcess(result);
#endif
    return result;
}
