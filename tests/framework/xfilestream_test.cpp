/*
 * Checks the file stream against real files in a temporary folder. Open returns 0 or an error
 * code, while Read and Write return 0 even when nothing was moved and tell the truth only through
 * the count pointer. The tests run through the open modes, the position after seeks and reads,
 * sharing between several streams, reopening, and the assertions raised by calls on a closed
 * stream.
 */
#include <gtest/gtest.h>
#include <string.h>
#include <string>
#include "kvtempfolder.h"
#include "kvtest.h"
#include "xfilestream.h"

namespace {

// The text that the folder's Read must give for a file that does not exist, so that a case can
// expect no file as easily as its content.
const char kMissing[] = "<missing>";

class XFileStreamTest : public testing::Test
{
protected:
    std::string Path(const char* name) const { return m_folder.Path(name); }
    KvTempFolder m_folder;
};

TEST_F(XFileStreamTest, OpenModesAndResults)
{
    struct Case
    {
        const char* name;
        const char* before;  // null: no file
        unsigned int mode;
        unsigned int result;
        const char* after;
    };
    // Bits 0x1 and 0x2 ask for reading and writing, and one of them is required. The higher bits
    // choose how to open, and when several are set the order is 0x400 before 0x200, and 0x800 or
    // 0x200 before 0x100: 0x602 keeps "old", while 0x302 empties the file. Without a higher bit
    // the file must exist.
    const Case cases[] = {
        {"read existing", "old", 0x1, 0, "old"},
        {"read missing", nullptr, 0x1, 0x4003, kMissing},
        {"write existing keeps content", "old", 0x2, 0, "old"},
        {"write missing", nullptr, 0x2, 0x4003, kMissing},
        {"create new on existing", "old", 0x102, 0x4000, "old"},
        {"create new on missing", nullptr, 0x102, 0, ""},
        {"create always replaces", "old", 0x202, 0, ""},
        {"create always on missing", nullptr, 0x202, 0, ""},
        {"open always on missing", nullptr, 0x402, 0, ""},
        {"open always on existing", "old", 0x403, 0, "old"},
        {"truncate existing", "old", 0x802, 0, ""},
        {"truncate missing", nullptr, 0x802, 0x4003, kMissing},
        {"no access bit", "old", 0x200, 0x4002, "old"},
        {"no access bit creates nothing", nullptr, 0x400, 0x4002, kMissing},
        {"truncate wins over create new", "old", 0x902, 0, ""},
        {"create always wins over create new", "old", 0x302, 0, ""},
        {"open always wins over create always", "old", 0x602, 0, "old"},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new name for each case keeps one case's file from deciding the next one's result.
        std::string name = "file" + std::to_string(index++) + ".bin";
        if (c.before)
            m_folder.Write(name, c.before);
        {
            // The scope closes the stream before the file is read back.
            XFileStream stream;
            EXPECT_EQ(c.result, stream.Open(Path(name.c_str()).c_str(), c.mode, 0));
            EXPECT_EQ(c.result == 0, stream.IsOpen());
        }
        EXPECT_EQ(c.after, m_folder.Read(name));
    }
}

TEST_F(XFileStreamTest, CountsGoThroughTheOutPointerAndSeekGivesThePosition)
{
    XFileStream stream;
    ASSERT_EQ(0u, stream.Open(Path("data.bin").c_str(), 0x203, 0));
    unsigned int written = 99;
    EXPECT_EQ(0u, stream.Write("abcdef", 6, &written));
    EXPECT_EQ(6u, written);
    EXPECT_EQ(0u, stream.Write("gh", 2, nullptr));
    EXPECT_EQ(8u, stream.GetSize());
    struct Seek
    {
        int offset;
        int origin;
        unsigned int position;
        unsigned int ask;
        const char* read;
    };
    // The cases run on one stream and depend on their order. Reading "cde" from 2 leaves the
    // position at 5, so +1 from there gives 6; reading "f" leaves 6, so -2 gives 4. A seek to 20
    // in the 8-byte file succeeds and then reads nothing.
    const Seek seeks[] = {
        {0, 2, 8, 4, ""},   {2, 0, 2, 3, "cde"}, {1, 1, 6, 10, "gh"},
        {-3, 2, 5, 1, "f"}, {-2, 1, 4, 2, "ef"}, {20, 0, 20, 5, ""},
    };
    for (const Seek& s : seeks)
    {
        SCOPED_TRACE(testing::Message() << s.offset << "/" << s.origin);
        EXPECT_EQ(s.position, stream.Seek(s.offset, s.origin));
        char buffer[16] = {};
        unsigned int got = 99;
        EXPECT_EQ(0u, stream.Read(buffer, s.ask, &got));
        EXPECT_EQ(strlen(s.read), got);
        EXPECT_EQ(s.read, std::string(buffer, got));
    }
    stream.Close();
    EXPECT_FALSE(stream.IsOpen());
    // The seek past the end did not lengthen the file.
    EXPECT_EQ("abcdefgh", m_folder.Read("data.bin"));
}

TEST_F(XFileStreamTest, AFailedTransferShowsOnlyInTheCount)
{
    m_folder.Write("read-only.bin", "abc");
    XFileStream stream;
    ASSERT_EQ(0u, stream.Open(Path("read-only.bin").c_str(), 0x1, 0));
    unsigned int written = 99;
    // The file is open for reading only, so nothing is written, yet the result is 0. A caller that
    // ignores the count misses the failure.
    EXPECT_EQ(0u, stream.Write("xyz", 3, &written));
    EXPECT_EQ(0u, written);
    EXPECT_EQ("abc", m_folder.Read("read-only.bin"));
}

// Others may read an open file but not write it; closing lets them.
TEST_F(XFileStreamTest, ShareModeAndClose)
{
    m_folder.Write("shared.bin", "abc");
    XFileStream first;
    XFileStream reader;
    XFileStream writer;
    ASSERT_EQ(0u, first.Open(Path("shared.bin").c_str(), 0x1, 0));
    EXPECT_EQ(0u, reader.Open(Path("shared.bin").c_str(), 0x1, 0));
    // Closed first, so that only the first stream can be what keeps the writer out.
    reader.Close();
    EXPECT_EQ(0x4003u, writer.Open(Path("shared.bin").c_str(), 0x2, 0));
    first.Close();
    EXPECT_EQ(0u, writer.Open(Path("shared.bin").c_str(), 0x2, 0));
}

TEST_F(XFileStreamTest, ReopeningClosesTheOldFile)
{
    m_folder.Write("a.bin", "a");
    XFileStream stream;
    ASSERT_EQ(0u, stream.Open(Path("a.bin").c_str(), 0x1, 0));
    // Open lets go of the old file before it tries the new one, so a failed open leaves the stream
    // closed, not on its former file.
    EXPECT_EQ(0x4003u, stream.Open(Path("missing.bin").c_str(), 0x1, 0));
    EXPECT_FALSE(stream.IsOpen());
    XFileStream writer;
    // Opening for writing would be refused if the first stream still held the file.
    EXPECT_EQ(0u, writer.Open(Path("a.bin").c_str(), 0x202, 0));
}

TEST_F(XFileStreamTest, ClosedStreamAndBadOriginAreAssertions)
{
    KvAssertRecorder recorder;
    XFileStream stream;
    char buffer[4];
    unsigned int count = 99;
    stream.Read(buffer, 4, &count);
    // Even on a closed stream the count is set to 0, so the caller's old value does not survive.
    EXPECT_EQ(0u, count);
    count = 99;
    stream.Write(buffer, 4, &count);
    EXPECT_EQ(0u, count);
    EXPECT_EQ(0u, stream.GetSize());
    stream.Seek(0, 0);
    // One assertion each for Read, Write, GetSize and Seek.
    EXPECT_EQ(4u, recorder.AssertCount());
    EXPECT_EQ("xfilestream.cpp", recorder.Asserts()[0].file);
    recorder.Clear();
    m_folder.Write("b.bin", "bb");
    ASSERT_EQ(0u, stream.Open(Path("b.bin").c_str(), 0x1, 0));
    // Origins run from 0 to 2. The answer for another one is 0xFFFFFFFF, which cannot be mistaken
    // for a position in this small file.
    EXPECT_EQ(0xFFFFFFFFu, stream.Seek(1, 3));
    EXPECT_EQ(0x4003u, stream.Open(nullptr, 0x1, 0));
    EXPECT_EQ(2u, recorder.AssertCount());
}

}  // namespace
