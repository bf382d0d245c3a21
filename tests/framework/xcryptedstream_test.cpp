/*
 * Checks an encrypting stream that wraps another stream and passes data on in blocks of up to 256
 * bytes. Data goes through one stream object to be encrypted and through a second one to be
 * decrypted, over memory and over a file, and must come back unchanged. Read and Write return the
 * number of bytes moved, where the file stream returns a status.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "kvmemorystream.h"
#include "kvtempfolder.h"
#include "kvtest.h"
#include "xcryptedstream.h"
#include "xfilestream.h"

namespace {

typedef std::vector<unsigned int> Blocks;

std::string Pattern(size_t size)
{
    // The added block number makes neighbouring blocks differ, so swapped or repeated blocks
    // cannot pass for the right ones.
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = (char)(i * 37 + (i >> 8));
    return bytes;
}

// A transfer is cut into full blocks and a rest: 300 bytes reach the inner stream as 256 and 44,
// and 0 bytes cause no inner call. The inner stream's lists of call sizes prove this in both
// directions.
TEST(XCryptedStream, WorksInBlocksOf256Bytes)
{
    struct Case
    {
        unsigned int count;
        Blocks blocks;
    };
    const Case cases[] = {
        {0, {}}, {1, {1}}, {255, {255}}, {256, {256}}, {300, {256, 44}}, {512, {256, 256}}, {513, {256, 256, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.count);
        std::string plain = Pattern(c.count);
        KvMemoryStream inner;
        XCryptedStream writer;
        writer.Attach(&inner);
        unsigned int written = 99;
        EXPECT_EQ(c.count, writer.Write(plain.data(), c.count, &written));
        EXPECT_EQ(c.count, written);
        EXPECT_EQ(c.blocks, inner.m_writes);
        ASSERT_EQ(c.count, inner.Bytes().size());
        for (unsigned int i = 0; i < c.count; ++i)
            ASSERT_NE(plain[i], inner.Bytes()[i]) << "byte " << i << " left plain";

        // Writing left the inner position at the end, so it goes back before a new stream object
        // decrypts from the first byte.
        inner.Seek(0, 0);
        XCryptedStream reader;
        reader.Attach(&inner);
        std::string back(c.count, '\0');
        unsigned int read = 99;
        EXPECT_EQ(c.count, reader.Read(&back[0], c.count, &read));
        EXPECT_EQ(c.count, read);
        EXPECT_EQ(c.blocks, inner.m_reads);
        EXPECT_TRUE(plain == back);
    }
}

// A block that moves fewer bytes than asked ends the loop, and the total so far is returned.
// Reading 600 from 100 bytes makes one inner call for 256 and stops.
TEST(XCryptedStream, AShortBlockEndsTheTransfer)
{
    KvMemoryStream inner(Pattern(100));
    XCryptedStream reader;
    reader.Attach(&inner);
    std::string buffer(600, '\0');
    unsigned int read = 99;
    EXPECT_EQ(100u, reader.Read(&buffer[0], 600, &read));
    EXPECT_EQ(100u, read);
    // Braces make this a list with the one element 256, not a list of 256 zeros.
    EXPECT_EQ(Blocks{256}, inner.m_reads);

    KvMemoryStream sink;
    // The sink takes 256 bytes and then 44 of the next 256, which gives 300. The last 88 bytes are
    // never offered.
    sink.LimitWrites(300);
    XCryptedStream writer;
    writer.Attach(&sink);
    unsigned int written = 99;
    EXPECT_EQ(300u, writer.Write(buffer.data(), 600, &written));
    EXPECT_EQ(300u, written);
    EXPECT_EQ((Blocks{256, 256}), sink.m_writes);
}

TEST(XCryptedStream, RoundTripsThroughAFile)
{
    KvTempFolder folder;
    std::string plain = Pattern(70000);
    {
        XFileStream* file = XNEW(XFileStream)();
        ASSERT_EQ(0u, file->Open(folder.Path("secret.bin").c_str(), 0x202, 0));
        XCryptedStream writer;
        writer.Attach(file);
        // Attach took its own reference, so the writer now holds the only one and the file ends
        // with it.
        file->Release();
        EXPECT_EQ(70000u, writer.Write(plain.data(), 70000, nullptr));
        writer.Close();
    }
    std::string stored = folder.Read("secret.bin");
    ASSERT_EQ(70000u, stored.size());
    EXPECT_NE(plain, stored);
    XFileStream file;
    ASSERT_EQ(0u, file.Open(folder.Path("secret.bin").c_str(), 0x1, 0));
    XCryptedStream reader;
    reader.Attach(&file);
    // 70,000 is 273 full blocks and 112 bytes. Asking for ten more checks that the end of the file
    // stops the read without an error.
    std::string back(70010, '\0');
    EXPECT_EQ(70000u, reader.Read(&back[0], 70010, nullptr));
    back.resize(70000);
    EXPECT_TRUE(plain == back);
}

TEST(XCryptedStream, HoldsItsInnerStreamAndNeedsOne)
{
    KvAssertRecorder recorder;
    KvMemoryStream inner("abc");
    {
        XCryptedStream stream;
        char buffer[4];
        EXPECT_EQ(0u, stream.Read(buffer, 4, nullptr));
        EXPECT_EQ(0u, stream.Write(buffer, 4, nullptr));
        stream.Attach(nullptr);
        // One assertion each for the read, the write and the null Attach.
        EXPECT_EQ(3u, recorder.AssertCount());
        stream.Attach(&inner);
        EXPECT_EQ(2, inner.GetRefCount());
        // Size and seek answer 0 even with an inner stream attached, so callers cannot use them to
        // find their place.
        EXPECT_EQ(0u, stream.GetSize());
        EXPECT_EQ(0u, stream.Seek(1, 0));
        stream.Close();
        EXPECT_EQ(1, inner.Closed());
    }
    EXPECT_EQ(1, inner.GetRefCount());
}

}  // namespace
