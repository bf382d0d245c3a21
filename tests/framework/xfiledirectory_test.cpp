/*
 * Checks a directory object that opens files by joining a root path and a name. A successful open
 * hands the caller a stream with one reference, which the caller must release; a failed one gives
 * null and must free whatever it had allocated. The tests compare allocation checkpoints and
 * recorded reports to show that failures leave nothing behind and that only an overlong path is
 * reported.
 */
#include <gtest/gtest.h>
#include <string>
#include "kvtempfolder.h"
#include "kvtest.h"
#include "xfiledirectory.h"
#include "xfilestream.h"

namespace {

std::string ReadAll(XStream* stream)
{
    // Takes the size first and then trims to the count really read, so a short read cannot pass as
    // zero bytes. The stream must stand at its start.
    std::string bytes(stream->GetSize(), '\0');
    unsigned int got = 0;
    stream->Read(&bytes[0], (unsigned int)bytes.size(), &got);
    bytes.resize(got);
    return bytes;
}

class XFileDirectoryTest : public testing::Test
{
protected:
    void SetUp() override { m_directory.SetRoot(m_folder.Path().c_str()); }
    KvTempFolder m_folder;
    XFileDirectory m_directory;
};

TEST_F(XFileDirectoryTest, OpensRootPlusName)
{
    CreateDirectoryA(m_folder.Path("Image").c_str(), 0);
    m_folder.Write("Image\\Logo.tga", "TGA bytes");
    EXPECT_EQ(m_folder.Path(), m_directory.GetRoot());
    // The name may hold subfolders. Root and name are joined with nothing between them, so the
    // root has to end in a backslash.
    XStream* stream = m_directory.OpenStream("Image\\Logo.tga", 1, 0);
    ASSERT_NE(nullptr, stream);
    EXPECT_EQ(1, stream->GetRefCount());
    EXPECT_EQ("TGA bytes", ReadAll(stream));
    stream->Release();

    XStream* output = m_directory.OpenStream("export.txt", 0x202, 7);
    ASSERT_NE(nullptr, output);
    output->Write("list", 4, nullptr);
    // Drops the only reference, which ends the stream before the file is read back.
    output->Release();
    EXPECT_EQ("list", m_folder.Read("export.txt"));
}

TEST_F(XFileDirectoryTest, AMissingFileGivesNullAndLeavesNothingBehind)
{
    KvAssertRecorder recorder;
    unsigned long long checkpoint = XGetAllocationSerial();
    EXPECT_EQ(nullptr, m_directory.OpenStream("missing.def", 1, 0));
    // 0x200 asks for neither reading nor writing, so the open fails although this mode could
    // create the file.
    EXPECT_EQ(nullptr, m_directory.OpenStream("missing.def", 0x200, 0));
    EXPECT_EQ("", KvLeaksSince(checkpoint));
    // A missing file is a normal answer for the caller to handle, so neither kind of report may
    // appear.
    EXPECT_EQ(0u, recorder.AssertCount() + recorder.DataCheckCount());
}

// The composed path must fit 1,023 characters and its terminator; a longer one opens
// nothing and is reported as a data error.
TEST_F(XFileDirectoryTest, ANameThatDoesNotFitGivesNull)
{
    struct Case
    {
        size_t total;
        bool reported;
    };
    // At 1,023 characters the path fits, and Windows itself refuses so long a name: null again,
    // but no report. From 1,024 on there is no room for the terminator and the data error appears.
    const Case cases[] = {{1023, false}, {1024, true}, {1025, true}, {5000, true}};
    std::string root = m_folder.Path();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.total);
        KvAssertRecorder recorder;
        unsigned long long checkpoint = XGetAllocationSerial();
        // The root's length counts towards the total, so it must be shorter than the smallest case
        // or this subtraction wraps.
        std::string name(c.total - root.size(), 'n');
        EXPECT_EQ(nullptr, m_directory.OpenStream(name.c_str(), 0x202, 0));
        EXPECT_EQ(c.reported ? 1u : 0u, recorder.DataCheckCount());
        EXPECT_EQ(0u, recorder.AssertCount());
        EXPECT_EQ("", KvLeaksSince(checkpoint));
    }
    // A refused name must leave the directory usable for the next one.
    m_folder.Write("short.txt", "s");
    XStream* stream = m_directory.OpenStream("short.txt", 1, 0);
    ASSERT_NE(nullptr, stream);
    stream->Release();
}

TEST(XFileDirectory, RootCopiesAreOwnedAndFreed)
{
    unsigned long long checkpoint = XGetAllocationSerial();
    {
        XFileDirectory directory;
        EXPECT_STREQ("", directory.GetRoot());
        std::string path = "C:\\Data\\";
        directory.SetRoot(path.c_str());
        // Changing the caller's string must not reach the stored root, which is a copy.
        path[0] = 'D';
        EXPECT_STREQ("C:\\Data\\", directory.GetRoot());
        // The second root replaces the first copy, which must be freed here; the leak check at the
        // end would find it.
        directory.SetRoot("E:\\System\\Image\\");
        EXPECT_STREQ("E:\\System\\Image\\", directory.GetRoot());
    }
    EXPECT_EQ("", KvLeaksSince(checkpoint));
}

TEST(XDirectory, BaseOpensNothing)
{
    // The base class has no storage behind it and gives null for a name, so real lookup belongs to
    // derived classes.
    XDirectory directory;
    EXPECT_EQ(nullptr, directory.OpenStream("anything", 1, 0));
}

}  // namespace
