/*
 * Feeds WAV streams to XWavImport and checks the format it reports, the frames it counts and the
 * bytes it hands out. A typical test builds a header and samples in memory, wraps them in a stream
 * that logs the size of each read, calls Open, and compares what Read delivers with the original
 * samples. Read and GetFrameCount work in frames, so byte counts are frames times the block
 * alignment. Where reports matter, a recorder counts asserts, raised for misuse, apart from data
 * checks, raised for bad input.
 */
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>
#include "kvimportfiles.h"
#include "kvmemorystream.h"
#include "kvtest.h"
#include "xfilestream.h"
#include "xwavimport.h"

namespace {

// Overwrites as many bytes as value holds, so the length and all later offsets stay the same and
// calls can be nested. The range must lie inside bytes: a value running over the end would
// lengthen the string, and an offset past the end throws.
std::string Patch(std::string bytes, size_t offset, const std::string& value)
{
    bytes.replace(offset, value.size(), value);
    return bytes;
}

TEST(XWavImport, CanonicalHeaderIsReadExactlyAndFramesOneByOne)
{
    struct Case
    {
        unsigned int channels, bits, rate;
    } cases[] = {{1, 8, 11025}, {2, 8, 22050}, {1, 16, 8000}, {2, 16, 44100}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.bits << " bits");
        unsigned int block = c.channels * c.bits / 8;
        std::string data = KvWavSamples(10 * block);
        // The LIST chunk behind the samples shows whether the importer stops at the data size or
        // runs on to the end of the stream.
        KvMemoryStream source(KvWavHeader(c.channels, c.bits, c.rate, 10 * block) + data + "LIST" + KvLe32(4) + "INFO");
        KvAssertRecorder recorder;
        XWavImport wav;
        ASSERT_EQ(0, wav.Open(&source));
        // Open takes the header in exactly these pieces, 12 + 24 + 4 + 4 = 44 bytes, which leaves
        // the stream on the first sample.
        EXPECT_EQ((std::vector<unsigned int>{12, 24, 4, 4}), source.m_reads);
        EXPECT_EQ(44u, source.Position());
        const XWavImport::sFormat& format = wav.GetFormat();
        EXPECT_EQ(0, memcmp(format.m_id, "fmt ", 4));
        EXPECT_EQ(16u, format.m_size);
        EXPECT_EQ(1, format.m_formatTag);
        EXPECT_EQ(c.channels, format.m_channels);
        EXPECT_EQ(c.rate, format.m_samplesPerSecond);
        EXPECT_EQ(c.rate * block, format.m_averageBytesPerSecond);
        EXPECT_EQ(block, format.m_blockAlignment);
        EXPECT_EQ(c.bits, format.m_bitsPerSample);
        EXPECT_EQ(10u, wav.GetFrameCount());

        for (unsigned int frame = 0; frame < 10; ++frame)
        {
            // The buffer is larger than the biggest block of 4 bytes, so the filler behind the
            // frame reveals a Read that writes too much.
            char buffer[8];
            memset(buffer, 0x5A, sizeof(buffer));
            ASSERT_EQ(1u, wav.Read(1, buffer));
            EXPECT_EQ(data.substr(frame * block, block), std::string(buffer, block));
            EXPECT_EQ(std::string(8 - block, 0x5A), std::string(buffer + block, 8 - block));
        }
        char rest[64];
        EXPECT_EQ(0u, wav.Read(1, rest));
        EXPECT_EQ(44u + data.size(), source.Position());
        EXPECT_EQ(0u, recorder.AssertCount());
        EXPECT_EQ(0u, recorder.DataCheckCount());
    }
}

TEST(XWavImport, ReadsStopAtTheLastFrameAndRewindStartsAgain)
{
    std::string data = KvWavSamples(400);
    KvMemoryStream source(KvWavHeader(2, 16, 44100, 400) + data);
    XWavImport wav;
    ASSERT_EQ(0, wav.Open(&source));
    // The 400 bytes make 100 frames of 4 bytes, so three requests for 60 frames give 60, 40 and 0.
    std::vector<char> buffer(60 * 4);
    EXPECT_EQ(60u, wav.Read(60, buffer.data()));
    EXPECT_EQ(data.substr(0, 240), std::string(buffer.data(), 240));
    EXPECT_EQ(40u, wav.Read(60, buffer.data()));
    EXPECT_EQ(data.substr(240, 160), std::string(buffer.data(), 160));
    EXPECT_EQ(0u, wav.Read(60, buffer.data()));

    EXPECT_EQ(0, wav.Rewind());
    EXPECT_EQ(44u, source.Position());
    EXPECT_EQ(2u, wav.Read(2, buffer.data()));
    EXPECT_EQ(data.substr(0, 8), std::string(buffer.data(), 8));
}

// Damaged or unsupported headers give an error and no frames; nothing is read past them.
TEST(XWavImport, DamagedHeaders)
{
    // The rows patch fields of the 44-byte header, such as the format tag at 20, channels at 22,
    // block alignment at 32, bits at 34 and data size at 40. Where fields depend on each other
    // both are patched, so that only one thing is wrong: 24-bit stereo gets the matching alignment
    // 2 * 24 / 8 = 6. In the last row 401 bytes give 100 frames, and the odd byte is dropped.
    const std::string good = KvWavHeader(2, 16, 44100, 400) + KvWavSamples(400);
    struct Case
    {
        const char* name;
        std::string bytes;
        int result;
        unsigned int frames;
    } cases[] = {
        {"empty file", "", XWavImport::ERROR_SHORT_HEADER, 0},
        {"ends in the RIFF chunk", good.substr(0, 8), XWavImport::ERROR_SHORT_HEADER, 0},
        {"ends in the format chunk", good.substr(0, 30), XWavImport::ERROR_SHORT_HEADER, 0},
        {"ends in the data size", good.substr(0, 42), XWavImport::ERROR_SHORT_HEADER, 0},
        {"not RIFF", Patch(good, 0, "RIFX"), XWavImport::ERROR_FORMAT, 0},
        {"not WAVE", Patch(good, 8, "AVI "), XWavImport::ERROR_FORMAT, 0},
        {"no format chunk", Patch(good, 12, "LIST"), XWavImport::ERROR_FORMAT, 0},
        {"format chunk of 18 bytes", Patch(good, 16, KvLe32(18)), XWavImport::ERROR_FORMAT, 0},
        {"float samples", Patch(good, 20, KvLe16(3)), XWavImport::ERROR_FORMAT, 0},
        {"extensible format", Patch(good, 20, KvLe16(0xFFFE)), XWavImport::ERROR_FORMAT, 0},
        {"no channels", Patch(Patch(good, 22, KvLe16(0)), 32, KvLe16(0)), XWavImport::ERROR_FORMAT, 0},
        {"block alignment 0", Patch(good, 32, KvLe16(0)), XWavImport::ERROR_FORMAT, 0},
        {"block alignment 3", Patch(good, 32, KvLe16(3)), XWavImport::ERROR_FORMAT, 0},
        {"24-bit samples", Patch(Patch(good, 32, KvLe16(6)), 34, KvLe16(24)), XWavImport::ERROR_FORMAT, 0},
        {"data one byte past the end", Patch(good, 40, KvLe32(401)), XWavImport::ERROR_DATA_SIZE, 0},
        {"data size 0xFFFFFFFF", Patch(good, 40, KvLe32(0xFFFFFFFF)), XWavImport::ERROR_DATA_SIZE, 0},
        {"LIST chunk before the data", Patch(good, 36, "LIST"), 0, 0},
        {"no data", KvWavHeader(2, 16, 44100, 0), 0, 0},
        {"a byte after the last whole frame", KvWavHeader(2, 16, 44100, 401) + KvWavSamples(401), 0, 100},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KvMemoryStream source(c.bytes);
        KvAssertRecorder recorder;
        XWavImport wav;
        EXPECT_EQ(c.result, wav.Open(&source));
        EXPECT_EQ(c.frames, wav.GetFrameCount());
        EXPECT_EQ(0u, recorder.AssertCount());
        EXPECT_EQ(c.result != 0, recorder.DataCheckCount() != 0);
        std::vector<char> buffer(4 * 1000);
        // With a frame count of 0, Read must answer from that count alone, without a single
        // further read on the stream.
        size_t readsBefore = source.m_reads.size();
        EXPECT_EQ(c.frames, wav.Read(1000, buffer.data()));
        if (c.frames == 0)
        {
            EXPECT_EQ(readsBefore, source.m_reads.size());
        }
        EXPECT_EQ(0u, recorder.AssertCount());
    }
}

// A stream that reports no size (as a preload stream) ends the frames where its data ends.
TEST(XWavImport, DataShorterThanItsSizeEndsAtTheLastWholeFrame)
{
    // The header promises 100 frames, but 202 bytes hold only 50 whole ones; the 2 bytes left over
    // must not count as a frame.
    std::string data = KvWavSamples(202);
    KvMemoryStream source(KvWavHeader(2, 16, 44100, 400) + data);
    // Had the stream reported its true size, Open would fail with ERROR_DATA_SIZE as in
    // DamagedHeaders; without a size, the shortage first shows in Read.
    source.ClaimSize(0);
    KvAssertRecorder recorder;
    XWavImport wav;
    ASSERT_EQ(0, wav.Open(&source));
    std::vector<char> buffer(400);
    EXPECT_EQ(50u, wav.Read(100, buffer.data()));
    EXPECT_EQ(data.substr(0, 200), std::string(buffer.data(), 200));
    EXPECT_EQ(1u, recorder.DataCheckCount());
    EXPECT_EQ(0u, wav.Read(100, buffer.data()));
    EXPECT_EQ(0u, recorder.AssertCount());
    EXPECT_EQ(0, wav.Rewind());
    EXPECT_EQ(50u, wav.Read(100, buffer.data()));
}

TEST(XWavImport, AFileWrittenToDiskReadsBack)
{
    const char* name = "xwavimport_test_8bit_mono.wav";
    std::string data = KvWavSamples(1000);
    std::string bytes = KvWavHeader(1, 8, 11025, 1000) + data;
    {
        XFileStream writer;
        ASSERT_EQ(0u, writer.Open(name, XFileStream::MODE_WRITE | XFileStream::MODE_CREATE_ALWAYS, 0));
        unsigned int written = 0;
        writer.Write(bytes.data(), (unsigned int)bytes.size(), &written);
        ASSERT_EQ(bytes.size(), written);
    }
    std::string got;
    {
        XFileStream file;
        ASSERT_EQ(0u, file.Open(name, XFileStream::MODE_READ, 0));
        XWavImport wav;
        ASSERT_EQ(0, wav.Open(&file));
        // A frame of 8-bit mono is one byte, so the buffer size can serve as the frame count. The
        // 1000 bytes arrive as 300, 300, 300 and 100, then 0 ends the loop.
        char buffer[300];
        while (unsigned int frames = wav.Read(sizeof(buffer), buffer))
            got.append(buffer, frames);
    }
    remove(name);
    EXPECT_EQ(data, got);
}

TEST(XWavImport, MissingStreamIsAProgrammingError)
{
    KvAssertRecorder recorder;
    XWavImport wav;
    // Read giving 0 looks like a normal end and Rewind giving 0 like success, so for these two
    // only the asserts reveal the missing stream.
    EXPECT_EQ(XWavImport::ERROR_NO_STREAM, wav.Open(nullptr));
    char buffer[4];
    EXPECT_EQ(0u, wav.Read(1, buffer));
    EXPECT_EQ(0, wav.Rewind());
    EXPECT_EQ(3u, recorder.AssertCount());
}

}  // namespace
