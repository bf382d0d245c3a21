/*
 * Runs the kvcompile program on small scripts in a temporary folder and checks exit code, debug
 * output and compiled file. The cases share one folder and their order matters: the good script
 * leaves the OutputStream.kvc that the failing one must not touch.
 */
#include <gtest/gtest.h>
#include <string>
#include "kvprocess.h"
#include "kvscriptcompile.h"
#include "kvtempfolder.h"

namespace {

TEST(KvCompile, CompilesASourceIntoTheFolderAndKeepsItOnErrors)
{
    std::string tool = KvFindProgram("kvcompile.exe");
    ASSERT_FALSE(tool.empty());
    KvTempFolder folder;
    const std::string good = "Begin Scene \"S\"\r\n  x = 1\r\nEnd\r\n";
    folder.Write("good.txt", good);
    folder.Write("bad.txt", "Begin Scene \"S\"\r\n  x = 1\r\n  y = 2 3\r\nEnd\r\n");
    std::string debug;
    EXPECT_EQ(0, KvRunCaptured(KvCommandLine({tool, folder.Path("good.txt"), folder.Path()}).c_str(), &debug));
    EXPECT_EQ(KvCompileScript(good).bytes, folder.Read("OutputStream.kvc"));
    EXPECT_EQ("", debug);

    // The stray 3 after "y = 2" is on the third line of bad.txt, which is the line the message has
    // to name.
    EXPECT_EQ(1, KvRunCaptured(KvCommandLine({tool, folder.Path("bad.txt"), folder.Path()}).c_str(), &debug));
    EXPECT_EQ("Error at line 3\r\n", debug);
    EXPECT_EQ(KvCompileScript(good).bytes, folder.Read("OutputStream.kvc"));

    EXPECT_EQ(1, KvRunCaptured(KvCommandLine({tool, folder.Path("missing.txt"), folder.Path()}).c_str(), 0));
    EXPECT_EQ(2, KvRunCaptured(KvCommandLine({tool}).c_str(), 0));
}

}  // namespace
