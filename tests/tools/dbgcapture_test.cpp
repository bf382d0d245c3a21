/*
 * Checks the capture code from both ends, by calling KvRunCaptured directly and by running the
 * finished dbgcapture program. Both paths start dbgprobe, whose output is known byte for byte, and
 * pass it a number that has to come back as the exit code. The command lines come from
 * KvCommandLine, which has its own test of quoting.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include "kvprocess.h"

namespace {

const char kProbeOutput[] = "one\r\ntwo\xe8\xed|handled";

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(KvRunCaptured, ReadsDebugOutputExactlyPastBreakpointsAndHandledExceptions)
{
    std::string probe = KvFindProgram("dbgprobe.exe");
    ASSERT_FALSE(probe.empty());
    std::string text;
    EXPECT_EQ(42, KvRunCaptured(KvCommandLine({probe, "42"}).c_str(), &text));
    EXPECT_EQ(kProbeOutput, text);
}

TEST(KvRunCaptured, ReportsAProgramThatCannotStart)
{
    std::string text;
    EXPECT_EQ(-1, KvRunCaptured("no-such-program-here.exe", &text));
    EXPECT_EQ("", text);
}

TEST(KvCommandLine, QuotesArgumentsTheWayTheRuntimeSplitsThem)
{
    EXPECT_EQ("a \"b c\" \"\" \"q\\\"x\" \"d\\\\e f\\\\\"", KvCommandLine({"a", "b c", "", "q\"x", "d\\\\e f\\"}));
    EXPECT_EQ("C:\\dir\\p.exe", KvCommandLine({"C:\\dir\\p.exe"}));
}

TEST(DbgCapture, WritesTheDebugOutputToTheFileAndExitsWithTheProgramsCode)
{
    std::string tool = KvFindProgram("dbgcapture.exe");
    std::string probe = KvFindProgram("dbgprobe.exe");
    ASSERT_FALSE(tool.empty());
    // The space in the file name makes the path arrive whole only if KvCommandLine quotes it.
    std::string out = KvTestOutputDir() + "\\dbgcapture out.txt";
    remove(out.c_str());
    EXPECT_EQ(7, KvRunCaptured(KvCommandLine({tool, out, probe, "7"}).c_str(), NULL));
    EXPECT_EQ(kProbeOutput, ReadFile(out));
}

}  // namespace
