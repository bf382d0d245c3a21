/*
 * Checks that XScriptManager is reachable as the one instance during its lifetime, and that
 * Compile writes its output file without harming an earlier result. The compile test depends on
 * its order: a good source produces the output first, and the failing runs after it must leave
 * those bytes alone.
 */
#include <gtest/gtest.h>
#include <string>
#include "kvscriptcompile.h"
#include "kvtempfolder.h"
#include "kvtest.h"
#include "xscriptcompiler.h"
#include "xscriptmanager.h"

namespace {

const char kScene[] = "Begin Scene \"S\"\r\n  x = 1\r\nEnd\r\n";

TEST(XScriptManager, OneInstanceWhileItLives)
{
    EXPECT_EQ(nullptr, XScriptManager::GetInstance());
    {
        XScriptManager manager;
        EXPECT_EQ(&manager, XScriptManager::GetInstance());
    }
    EXPECT_EQ(nullptr, XScriptManager::GetInstance());
}

TEST(XScriptManager, CompileWritesTheOutputOnlyAfterSuccess)
{
    KvTempFolder folder;
    folder.Write("good.txt", kScene);
    folder.Write("bad.txt", "Begin Scene \"S\"\r\n\r\n  x = = 1\r\nEnd\r\n");
    // Compiled without the manager, to give the bytes its output file must match.
    std::string compiled = KvCompileScript(kScene).bytes;
    KvAssertRecorder recorder;
    unsigned long long serial = XGetAllocationSerial();
    {
        XScriptManager manager;
        manager.SetOutputFolder(folder.Path().c_str());
        EXPECT_EQ(0, manager.Compile(folder.Path("good.txt").c_str()));
        EXPECT_EQ(compiled, folder.Read("OutputStream.kvc"));

        KvTraceCapture trace;
        EXPECT_EQ(XScriptCompiler::RESULT_ERROR, manager.Compile(folder.Path("bad.txt").c_str()));
        EXPECT_EQ("Error at line 3\r\n", trace.Text());
        EXPECT_EQ(compiled, folder.Read("OutputStream.kvc")) << "the last good output stays";

        EXPECT_EQ(XScriptManager::RESULT_NO_SOURCE, manager.Compile(folder.Path("missing.txt").c_str()));
        EXPECT_EQ(XScriptManager::RESULT_NO_SOURCE, manager.Compile(0));
        EXPECT_EQ(compiled, folder.Read("OutputStream.kvc"));
        // No .new file may be left beside the output after the failed runs.
        EXPECT_EQ("<missing>", folder.Read("OutputStream.kvc.new"));

        manager.SetOutputFolder(folder.Path("no such folder").c_str());
        EXPECT_EQ(XScriptManager::RESULT_NO_OUTPUT, manager.Compile(folder.Path("good.txt").c_str()));
    }
    EXPECT_EQ(0u, recorder.AssertCount());
    EXPECT_EQ("", KvLeaksSince(serial));
}

}  // namespace
