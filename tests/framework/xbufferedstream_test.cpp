/*
 * Checks a buffered reader over real files and over an in-memory stream. The parameterised fixture
 * writes 10,007 patterned bytes, opens them and reads them through the buffer, once each for
 * buffer sizes 1, 3 and 4096, so that reads and seeks meet the buffer's edges at many places. Two
 * plain tests cover the reference held on the inner stream and the assertions for missing parts.
 * The buffer size has to be set before a stream is attached.
 */
#include <gtest/gtest.h>
#include <string>
#include "kvmemorystream.h"
#include "kvtempfolder.h"
#include "kvtest.h"
#include "xbufferedstream.h"
#include "xfilestream.h"

namespace {

std::string Pattern(size_t size)
{
    // The shifted index makes each run of 256 bytes differ from the one before: byte 0 is 0 and
    // byte 256 is 1. Data taken from the wrong block then shows.
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = (char)((i * 131) ^ (i >> 8));
    return bytes;
}

std::string ReadSome(XStream& stream, unsigned int count)
{
    std::string bytes(count, '\0');
    // Starting at 99 makes a count left unset visible. Read returns 0 even at the end of the data,
    // so the length comes from the count alone.
    unsigned int got = 99;
    EXPECT_EQ(0u, stream.Read(&bytes[0], count, &got));
    EXPECT_LE(got, count);
    bytes.resize(got);
    return bytes;
}

class XBufferedStreamTest : public testing::TestWithParam<unsigned int>
{
protected:
    void SetUp() override
    {
        m_bytes = Pattern(10007);
        m_folder.Write("image.tga", m_bytes);
        ASSERT_EQ(0u, m_file.Open(m_folder.Path("image.tga").c_str(), 0x1, 0));
        m_stream.SetBufferSize(GetParam());
        m_stream.Attach(&m_file);
    }

    // Members are destroyed in reverse order: the buffered stream lets go of the file, then the
    // file closes, and the folder goes last.
    KvTempFolder m_folder;
    std::string m_bytes;
    XFileStream m_file;
    XBufferedStream m_stream;
};

TEST_P(XBufferedStreamTest, GivesBackExactlyTheFileAcrossTheEnd)
{
    // The sizes fall below, at and above the buffer sizes. After seven pieces 8,217 bytes are
    // read, so the request for 5,000 gets the last 1,790.
    const unsigned int pieces[] = {1, 7, 4096, 13, 3, 4095, 2, 5000};
    std::string read;
    for (int i = 0; read.size() < m_bytes.size(); ++i)
    {
        unsigned int ask = pieces[i % 8];
        std::string piece = ReadSome(m_stream, ask);
        size_t left = m_bytes.size() - read.size();
        ASSERT_EQ(std::min<size_t>(ask, left), piece.size());
        read += piece;
    }
    EXPECT_TRUE(m_bytes == read);
    EXPECT_EQ("", ReadSome(m_stream, 10));
    EXPECT_EQ("", ReadSome(m_stream, 1));
}

TEST_P(XBufferedStreamTest, ReadsFromWhereSeekPutsIt)
{
    struct Case
    {
        int offset;
        int origin;
        unsigned int start;  // where the next bytes come from
    };
    const Case cases[] = {
        {5000, 0, 5000}, {0, 0, 0}, {-10, 2, 9997}, {100, 1, 200}, {-50, 1, 50}, {9000, 0, 9000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.offset << "/" << c.origin);
        m_stream.Seek(0, 0);
        // Moves the position to 100, so that origin 1 gives 200 for +100 and 50 for -50, however
        // far the buffer has read ahead.
        ReadSome(m_stream, 100);
        EXPECT_EQ(0u, m_stream.Seek(c.offset, c.origin));
        EXPECT_EQ(m_bytes.substr(c.start, 20), ReadSome(m_stream, 20));
    }
}

INSTANTIATE_TEST_SUITE_P(BufferSizes, XBufferedStreamTest, testing::Values(1u, 3u, 4096u));

TEST(XBufferedStream, HoldsItsInnerStreamAndClosesIt)
{
    KvMemoryStream inner("abc");
    {
        XBufferedStream stream;
        // Two bytes of buffer for three bytes of data, so the read below needs more than one
        // filling.
        stream.SetBufferSize(2);
        stream.Attach(&inner);
        EXPECT_EQ(2, inner.GetRefCount());
        EXPECT_EQ(0u, stream.GetSize());
        EXPECT_EQ("abc", ReadSome(stream, 5));
        stream.Close();
        EXPECT_EQ(1, inner.Closed());
    }
    EXPECT_EQ(1, inner.GetRefCount());
}

TEST(XBufferedStream, MissingBufferOrInnerStreamIsAnAssertion)
{
    KvAssertRecorder recorder;
    KvMemoryStream inner("abc");
    XBufferedStream stream;
    EXPECT_EQ("", ReadSome(stream, 3));
    EXPECT_EQ(2u, recorder.AssertCount());
    recorder.Clear();
    stream.Attach(&inner);
    EXPECT_EQ(1u, recorder.AssertCount());
    stream.SetBufferSize(4);
    recorder.Clear();
    stream.Attach(nullptr);
    EXPECT_EQ(1u, recorder.AssertCount());
    // The first inner stream is still in place: Attach took it in spite of the missing buffer, and
    // the null one did not replace it.
    EXPECT_EQ("abc", ReadSome(stream, 3));
}

}  // namespace
