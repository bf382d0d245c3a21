// The test environment that ./test and wine-run give every test program.
#include <gtest/gtest.h>
#include <windows.h>
#include <mmsystem.h>
#include <cstring>
#include <fstream>
#include <vector>
#include "kvprocess.h"
#include "kvscreen.h"
#include "kvtest.h"

namespace {

TEST(TestEnvironment, RunsWithTheCzechCodePage)
{
    // Byte strings passed to the ANSI functions of Windows are read in this code page, so Czech
    // letters depend on it.
    EXPECT_EQ(1250u, GetACP());
}

TEST(TestEnvironment, WindowsReallyDrawAndCanBeSaved)
{
    ASSERT_TRUE(KvHasDisplay());
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(NULL);
    windowClass.hbrBackground = CreateSolidBrush(RGB(200, 10, 30));
    windowClass.lpszClassName = "KvRedWindow";
    ASSERT_TRUE(RegisterClassA(&windowClass));
    // A popup without a border has a client area equal to the window, so the saved picture is
    // exactly 40 by 30. Topmost keeps other windows from covering it.
    HWND window = CreateWindowExA(WS_EX_TOPMOST, "KvRedWindow", "", WS_POPUP | WS_VISIBLE, 100, 80, 40, 30, NULL, NULL,
                                  GetModuleHandleA(NULL), NULL);
    ASSERT_TRUE(window != NULL);
    // Gives the window time to handle its paint messages; DefWindowProcA then fills it with the
    // class brush.
    KvPumpMessages(200);
    // The picture is taken while the window exists, and the path is checked only after
    // DestroyWindow so that a failure leaves no window behind.
    std::string path = KvSaveScreenshot("environment-window", window);
    DestroyWindow(window);
    ASSERT_FALSE(path.empty());

    std::ifstream in(path.c_str(), std::ios::binary);
    std::vector<unsigned char> bmp((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // File header, info header and four bytes a pixel: 14 + 40 + 4800 = 4854 bytes.
    ASSERT_EQ(14u + 40u + 40u * 30u * 4u, bmp.size());
    // Row 15, column 20, in the middle of the window, so the check holds whichever way up the rows
    // are stored. The bytes of a pixel are in the order blue, green, red, the reverse of RGB(200,
    // 10, 30).
    const unsigned char* pixel = &bmp[14 + 40 + (15 * 40 + 20) * 4];
    EXPECT_EQ(30, pixel[0]);
    EXPECT_EQ(10, pixel[1]);
    EXPECT_EQ(200, pixel[2]);
}

// A short silent WAV in memory: mono, 8 bits, 8000 Hz, 0.2 s.
std::vector<char> SilentWave()
{
    const DWORD samples = 1600;
    // Samples of 8 bits are unsigned, so silence is the middle value 0x80 and not 0. The 44 bytes
    // in front are overwritten with the header below.
    std::vector<char> wave(44 + samples, (char)0x80);
    WAVEFORMATEX format = {WAVE_FORMAT_PCM, 1, 8000, 8000, 1, 8, 0};
    // The RIFF size leaves out its own first 8 bytes: 1644 - 8 = 1636 = 36 + 1600.
    DWORD riffSize = 36 + samples, formatSize = 16;
    memcpy(&wave[0], "RIFF", 4);
    memcpy(&wave[4], &riffSize, 4);
    memcpy(&wave[8], "WAVEfmt ", 8);
    memcpy(&wave[16], &formatSize, 4);
    // Copies 16 bytes to match formatSize, which leaves off the trailing cbSize member.
    memcpy(&wave[20], &format, 16);
    memcpy(&wave[36], "data", 4);
    memcpy(&wave[40], &samples, 4);
    return wave;
}

TEST(TestEnvironment, SoundPlaysToTheEnd)
{
    EXPECT_GT(waveOutGetNumDevs(), 0u);
    std::vector<char> wave = SilentWave();
    DWORD start = GetTickCount();
    // SND_SYNC returns only when the sound has ended, and SND_NODEFAULT prevents a default sound
    // from hiding a failure.
    EXPECT_TRUE(PlaySoundA(&wave[0], NULL, SND_MEMORY | SND_SYNC | SND_NODEFAULT));
    EXPECT_LT(GetTickCount() - start, 5000u);
}

// Probes for the test main's listener, run only by the test below.
TEST(KvTestGuardProbe, DISABLED_LeavesAnAssertionUnchecked)
{
    XASSERT(false);
}

TEST(KvTestGuardProbe, DISABLED_ChecksItsAssertion)
{
    KvAssertRecorder recorder;
    XASSERT(false);
    EXPECT_EQ(1u, recorder.AssertCount());
}

TEST(KvTestGuardProbe, DISABLED_ExpectsAssertions)
{
    KvExpectAsserts();
    XASSERT(false);
}

TEST(KvTestGuardProbe, DISABLED_LeavesABlockLive)
{
    // The returned pointer is dropped on purpose, so the block is still live when the test ends.
    XDebugAlloc(12, 0, XFILE, __LINE__);
}

TEST(KvTestGuardProbe, DISABLED_KeepsABlock)
{
    static void* kept = XDebugAlloc(12, 0, XFILE, __LINE__);
    (void)kept;
    KvKeepBlocks();
}

// A test fails when it leaves an assertion unchecked or a tracked block live, unless it
// says that it expects them.
TEST(KvTestGuard, FailsTestsThatLeaveAssertionsOrBlocks)
{
    char self[MAX_PATH];
    ASSERT_NE(0u, GetModuleFileNameA(NULL, self, sizeof self));
    const struct
    {
        const char* probe;
        int exitCode;
    } cases[] = {
        {"LeavesAnAssertionUnchecked", 1}, {"ChecksItsAssertion", 0}, {"ExpectsAssertions", 0},
        {"LeavesABlockLive", 1},           {"KeepsABlock", 0},
    };
    // Each probe runs in a child process of this same program, so its expected failure shows up as
    // exit code 1 and does not fail this run. The DISABLED_ prefix keeps the probes out of
    // ordinary runs, hence the extra flag.
    for (const auto& c : cases)
    {
        std::string filter = std::string("--gtest_filter=KvTestGuardProbe.DISABLED_") + c.probe;
        std::string line = KvCommandLine({self, "--gtest_also_run_disabled_tests", filter});
        EXPECT_EQ(c.exitCode, KvRunCaptured(line.c_str(), nullptr)) << c.probe;
    }
}

}  // namespace
