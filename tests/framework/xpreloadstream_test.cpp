/*
 * Drives a preload stream from both sides: one side asks GetFillDemand and calls FillStep, the
 * other calls Read and may wait for bytes. The stream keeps the first part of its source as a head
 * that a seek can replay and passes the rest through a ring whose space is used again. Start takes
 * the source, head size, low mark and ring size in that order. Tests without a Filler call
 * FillStep themselves and must fill enough before a Read on the same thread, or it waits.
 */
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include <algorithm>
#include <string>
#include <vector>
#include "kvmemorystream.h"
#include "kvtest.h"
#include "xpreloadstream.h"
#include "xthread.h"

namespace {

const unsigned int kMegabyte = 1 << 20;

// Bytes that differ between positions one ring apart, so an overwritten ring shows.
std::string Pattern(unsigned int size, unsigned int from = 0)
{
    // Each byte depends only on from + i, so Pattern(10, 110) equals bytes 110 to 119 of a longer
    // pattern and a test can check a piece from the middle.
    std::string bytes(size, '\0');
    for (unsigned int i = 0; i < size; ++i)
        bytes[i] = (char)(((from + i) * 2654435761u) >> 24);
    return bytes;
}

// A claim above the held bytes makes a source that runs dry early. The caller owns one reference
// and must release it.
KvMemoryStream* MakeSource(unsigned int held, unsigned int claimed)
{
    KvMemoryStream* source = XNEW(KvMemoryStream)(Pattern(held));
    source->ClaimSize(claimed);
    return source;
}

// The preload thread's loop: fill whenever there is demand, one 64 KB step at a time.
class Filler : public XThread
{
public:
    explicit Filler(XPreloadStream* stream) : m_stream(stream), m_stop(0) { Start(); }
    void Start()
    {
        // Cleared before the thread exists; after an earlier Stop the flag is still 1 and the new
        // loop would end at once.
        m_stop = 0;
        Create();
    }
    int ThreadMain() override
    {
        SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL);
        while (!InterlockedCompareExchange(&m_stop, 0, 0))
        {
            int demand = m_stream->GetFillDemand();
            if (demand != 0)
                m_stream->FillStep(65536);
            Sleep(demand < 0 ? 1 : demand > 0 ? 3 : 5);
        }
        return 0;
    }
    // Returns only after the loop has ended, so no FillStep of this thread runs afterwards and the
    // test may seek or release the stream. Start can then create a new thread.
    void Stop()
    {
        InterlockedExchange(&m_stop, 1);
        Wait();
        CloseHandle(m_thread);
        m_thread = 0;
    }

private:
    XPreloadStream* m_stream;
    volatile LONG m_stop;
};

// Reads in the given piece sizes until limit bytes came or a read came back short,
// pausing now and then so that the filler can also run ahead of it; runs on its own
// thread so that a reader left waiting fails the test instead of hanging it.
struct ReadJob
{
    XPreloadStream* stream;
    std::vector<unsigned int> pieces;
    unsigned int limit;
    std::string data;
    bool countsAgree;
    unsigned int pauseEvery;

    static DWORD WINAPI Run(LPVOID self)
    {
        static_cast<ReadJob*>(self)->ReadAll();
        return 0;
    }
    void ReadAll()
    {
        countsAgree = true;
        std::vector<char> buffer;
        for (size_t i = 0; data.size() < limit; ++i)
        {
            // The pieces repeat in a cycle and the last is cut to the limit: with kPieces and a
            // limit of 204800, four reads give 75097 and the fifth asks for 129703 instead of
            // 131072.
            unsigned int ask = std::min<unsigned int>(pieces[i % pieces.size()], limit - (unsigned int)data.size());
            buffer.resize(ask);
            unsigned int out = 99;
            unsigned int got = stream->Read(buffer.data(), ask, &out);
            countsAgree = countsAgree && got == out;
            data.append(buffer.data(), got);
            if (got < ask)
                break;
            if (pauseEvery && i % pauseEvery == pauseEvery - 1)
                Sleep(10);
        }
    }
    // False when the reader was still waiting after the time.
    bool RunWithin(DWORD milliseconds)
    {
        HANDLE thread = CreateThread(0, 0, &ReadJob::Run, this, 0, 0);
        // Only true means that the thread has ended and that data is complete; closing the handle
        // does not stop a thread that still waits.
        bool done = WaitForSingleObject(thread, milliseconds) == WAIT_OBJECT_0;
        CloseHandle(thread);
        return done;
    }
};

ReadJob Reader(XPreloadStream* stream, unsigned int limit, std::vector<unsigned int> pieces,
               unsigned int pauseEvery = 0)
{
    return ReadJob{stream, pieces, limit, std::string(), false, pauseEvery};
}

// Sizes fall below, on and above the 65536-byte chunk, and 200000 exceeds head and ring together
// (196608), so that read cannot be served from one filling.
const std::vector<unsigned int> kPieces = {1000, 70000, 1, 4096, 131072, 65536, 333, 200000};

TEST(XPreloadStream, FillerDeliversOneMegabyteInOrderThroughTheRing)
{
    KvAssertRecorder recorder;
    KvMemoryStream* source = MakeSource(kMegabyte, kMegabyte);
    XPreloadStream* stream = XNEW(XPreloadStream)();
    stream->Start(source, 65536, 32768, 131072, 0);
    source->Release();
    Filler* filler = XNEW(Filler)(stream);
    // The limit is one byte past the end, so the last read asks for 29404 bytes, gets 29403 and
    // has to notice the end.
    ReadJob job = Reader(stream, kMegabyte + 1, kPieces, 3);
    bool done = job.RunWithin(60000);
    filler->Stop();
    filler->Release();
    ASSERT_TRUE(done) << "the reader is still waiting";  // the stream is left alive for it
    EXPECT_EQ(kMegabyte, job.data.size());
    EXPECT_TRUE(Pattern(kMegabyte) == job.data);
    EXPECT_TRUE(job.countsAgree);
    EXPECT_EQ(0, stream->GetFillDemand());
    EXPECT_EQ(0u, stream->GetSize());
    EXPECT_EQ(0u, recorder.AssertCount());
    stream->Release();
}

TEST(XPreloadStream, SeekToTheStartReplaysTheHeadAndRefillsTheRing)
{
    KvAssertRecorder recorder;
    KvMemoryStream* source = MakeSource(kMegabyte, kMegabyte);
    XPreloadStream* stream = XNEW(XPreloadStream)();
    stream->Start(source, 65536, 32768, 131072, 0);
    Filler* filler = XNEW(Filler)(stream);
    // 204800 bytes go past head and ring together, 196608, so the first ring bytes are already
    // overwritten when the seek comes.
    ReadJob first = Reader(stream, 200 * 1024, kPieces);
    bool done = first.RunWithin(60000);
    filler->Stop();
    ASSERT_TRUE(done) << "the reader is still waiting";
    EXPECT_TRUE(Pattern(200 * 1024) == first.data);

    stream->Seek(0, 0);
    // The source goes back to the end of the head, not to 0, because the head is still in memory.
    // With the filler stopped, nothing else moves this position.
    EXPECT_EQ(65536u, source->Position());
    ReadJob head = Reader(stream, 65536, {65536});
    ASSERT_TRUE(head.RunWithin(10000)) << "the head did not come at once";
    EXPECT_TRUE(Pattern(65536) == head.data);

    filler->Start();
    ReadJob rest = Reader(stream, kMegabyte, kPieces, 3);
    done = rest.RunWithin(60000);
    filler->Stop();
    filler->Release();
    ASSERT_TRUE(done) << "the reader is still waiting";
    EXPECT_TRUE(Pattern(kMegabyte - 65536, 65536) == rest.data);
    EXPECT_EQ(0u, recorder.AssertCount());
    source->Release();
    stream->Release();
}

// A source that delivers less than it claimed ends the stream where it stopped.
TEST(XPreloadStream, ATruncatedSourceEndsTheStreamCleanly)
{
    struct Case
    {
        unsigned int held;
        unsigned int claimed;
    };
    // The ends fall in different places: 1000 inside the head, 65536 exactly at its end, 196613
    // five bytes into the second use of the ring, 0 before the first byte.
    const Case cases[] = {
        {300000, kMegabyte}, {1000, 100000}, {0, 5000}, {65536, 70000}, {196613, kMegabyte}, {500, 800},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.held << " of " << c.claimed);
        KvAssertRecorder recorder;
        KvMemoryStream* source = MakeSource(c.held, c.claimed);
        XPreloadStream* stream = XNEW(XPreloadStream)();
        stream->Start(source, 65536, 32768, 131072, 0);
        source->Release();
        Filler* filler = XNEW(Filler)(stream);
        ReadJob job = Reader(stream, c.claimed, kPieces);
        bool done = job.RunWithin(30000);
        ReadJob after = Reader(stream, 10, {10});
        bool afterDone = done && after.RunWithin(10000);
        filler->Stop();
        filler->Release();
        ASSERT_TRUE(done) << "the reader is still waiting";
        ASSERT_TRUE(afterDone) << "a read after the end is waiting";
        EXPECT_TRUE(Pattern(c.held) == job.data);
        EXPECT_TRUE(job.countsAgree);
        EXPECT_EQ("", after.data);
        EXPECT_EQ(0, stream->GetFillDemand());
        EXPECT_EQ(0u, recorder.AssertCount());
        stream->Release();
    }
}

TEST(XPreloadStream, ASourceSmallerThanTheHeadIsHeldWhole)
{
    KvMemoryStream source(Pattern(1000));
    XPreloadStream stream;
    stream.Start(&source, 65536, 32768, 131072, 0);
    EXPECT_EQ(2, source.GetRefCount());
    // Demand is 1 although nothing is buffered, unlike the -1 that a source larger than the head
    // gets in FillDemandFollowsTheLevel.
    EXPECT_EQ(1, stream.GetFillDemand());
    stream.FillStep(65536);
    EXPECT_EQ(0, stream.GetFillDemand());
    char buffer[1000];
    EXPECT_EQ(995u, stream.Read(buffer, 995, nullptr));
    unsigned int out = 99;
    EXPECT_EQ(5u, stream.Read(buffer, 10, &out));
    EXPECT_EQ(5u, out);
    EXPECT_EQ(Pattern(1000).substr(995), std::string(buffer, 5));
    EXPECT_EQ(0u, stream.Read(buffer, 10, nullptr));
    stream.Seek(0, 0);
    EXPECT_EQ(1000u, stream.Read(buffer, 1000, nullptr));
    EXPECT_EQ(Pattern(1000), std::string(buffer, 1000));

    stream.Close();
    EXPECT_EQ(1, source.GetRefCount());
    EXPECT_EQ(1, source.Closed());
    EXPECT_EQ(0u, stream.Read(buffer, 10, nullptr));
    EXPECT_EQ(0, stream.GetFillDemand());
}

// While a reader waits, the fill is urgent whatever the level; a second read meanwhile (from
// another thread) is reported and neither reads nor disturbs the waiting one.
TEST(XPreloadStream, AWaitingReaderIsUrgentAndASecondReadIsRefused)
{
    struct Reader : XThread
    {
        int ThreadMain() override
        {
            got = stream->Read(buffer, sizeof buffer, nullptr);
            return 0;
        }
        XPreloadStream* stream = nullptr;
        char buffer[200000];
        volatile unsigned int got = 0;
    };
    KvAssertRecorder recorder;
    KvMemoryStream source(Pattern(300000));
    XPreloadStream stream;
    stream.Start(&source, 65536, 32768, 131072, 0);
    // Fills head and ring, 196608 bytes, so a request for 200000 is left waiting for 3392 more.
    while (stream.GetFillDemand() != 0)
        stream.FillStep(65536);
    Reader* reader = XNEW(Reader)();
    reader->stream = &stream;
    reader->Create();
    // The reader takes all that is filled and waits for the rest.
    for (int i = 0; i < 500 && stream.GetFillDemand() != -1; ++i)
        Sleep(10);
    EXPECT_EQ(-1, stream.GetFillDemand());
    char other[16];
    EXPECT_EQ(0u, stream.Read(other, sizeof other, nullptr));
    EXPECT_EQ(1u, recorder.AssertCount());
    EXPECT_EQ(-1, stream.GetFillDemand()) << "the waiting reader's request is untouched";
    while (reader->got == 0)
    {
        stream.FillStep(65536);
        Sleep(1);
    }
    reader->Wait();
    EXPECT_EQ(200000u, reader->got);
    EXPECT_TRUE(Pattern(200000) == std::string(reader->buffer, 200000));
    delete reader;
    stream.Close();
}

// Urgent while a reader waits or the level is below the low mark, read-ahead
// while the ring has room, nothing once it is full or the source is read.
TEST(XPreloadStream, FillDemandFollowsTheLevel)
{
    KvMemoryStream source(Pattern(10000));
    XPreloadStream stream;
    stream.Start(&source, 1000, 2000, 4000, 0);
    char buffer[10000];
    struct Step
    {
        unsigned int fill;
        unsigned int read;
        int demand;
    };
    // With head 1000, low mark 2000 and ring 4000, the third step fills up to 5000. Reading 3000
    // then leaves 2000, exactly the mark, and the demand is -1. The last step ends at level 0 with
    // demand 0, because the source has no more to give.
    const Step steps[] = {
        {0, 0, -1},   {2500, 0, 1},      {65536, 0, 0}, {0, 3000, -1},
        {1500, 0, 1}, {65536, 4000, -1}, {65536, 0, 0}, {0, 3000, 0},
    };
    unsigned int delivered = 0;
    for (const Step& s : steps)
    {
        SCOPED_TRACE(testing::Message() << "fill " << s.fill << " read " << s.read);
        if (s.fill)
            stream.FillStep(s.fill);
        if (s.read)
        {
            ASSERT_EQ(s.read, stream.Read(buffer, s.read, nullptr));
            ASSERT_EQ(Pattern(s.read, delivered), std::string(buffer, s.read));
            delivered += s.read;
        }
        EXPECT_EQ(s.demand, stream.GetFillDemand());
    }
    EXPECT_EQ(10000u, delivered);
}

TEST(XPreloadStream, SeeksStayInsideTheFilledHead)
{
    struct Case
    {
        int offset;
        int origin;
        unsigned int asserts;
        unsigned int nextFrom;
    };
    // Only 500 of the 1000 head bytes are filled and the position is 10. So 600 gives one assert
    // and 1000 two, 100 from the current position leads to 110, and after a refused seek reading
    // goes on at 10.
    const Case cases[] = {
        {0, 0, 0, 0},    {400, 0, 0, 400}, {100, 1, 0, 110}, {1000, 0, 2, 10},
        {600, 0, 1, 10}, {2, 5, 1, 10},    {2, 2, 1, 10},    {-1, 0, 2, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.offset << "/" << c.origin);
        KvAssertRecorder recorder;
        KvMemoryStream source(Pattern(5000));
        XPreloadStream stream;
        stream.Start(&source, 1000, 0, 4000, 0);
        stream.FillStep(500);
        char buffer[10];
        ASSERT_EQ(10u, stream.Read(buffer, 10, nullptr));
        // The result is 0 for accepted and refused seeks alike, so the assert count and the next
        // bytes tell them apart.
        EXPECT_EQ(0u, stream.Seek(c.offset, c.origin));
        EXPECT_EQ(c.asserts, recorder.AssertCount());
        ASSERT_EQ(10u, stream.Read(buffer, 10, nullptr));
        EXPECT_EQ(Pattern(10, c.nextFrom), std::string(buffer, 10));
    }
}

std::vector<unsigned int> BlockSizesSince(unsigned long long checkpoint)
{
    std::vector<unsigned int> sizes;
    std::string text = KvLeaksSince(checkpoint);
    // Each match is followed by a number; 10 is the length of the searched text. Sorting makes the
    // result independent of the order in the report.
    for (size_t at = text.find("with size "); at != std::string::npos; at = text.find("with size ", at + 1))
        sizes.push_back((unsigned int)atoi(text.c_str() + at + 10));
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

// Ring chunks are 64 KB until less than 128 KB is left; the last takes the remainder.
TEST(XPreloadStream, RingChunksAre64KBUntilTheRemainderIsBelow128KB)
{
    struct Case
    {
        unsigned int ring;
        std::vector<unsigned int> chunks;
    };
    // 200000 leaves 134464 after one chunk, still enough for another 65536, and then 68928 as the
    // last.
    const Case cases[] = {
        {100000, {100000}},
        {131071, {131071}},
        {131072, {65536, 65536}},
        {196608, {65536, 65536, 65536}},
        {200000, {65536, 65536, 68928}},
    };
    const unsigned int head = 1000;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ring);
        KvMemoryStream source(Pattern(head + c.ring + 5000));
        XPreloadStream stream;
        // Taken after the source is made, so its blocks stay out of the result.
        unsigned long long checkpoint = XGetAllocationSerial();
        stream.Start(&source, head, 0, c.ring, 0);
        std::vector<char> buffer(c.ring);
        unsigned int delivered = 0;
        while (source.Position() < head + c.ring)
        {
            stream.FillStep(65536);
            // Asks for exactly what is buffered, so Read does not wait and the ring is empty for
            // the next step.
            unsigned int ready = (unsigned int)source.Position() - delivered;
            ASSERT_EQ(ready, stream.Read(buffer.data(), ready, nullptr));
            ASSERT_EQ(Pattern(ready, delivered), std::string(buffer.data(), ready));
            delivered += ready;
        }
        std::vector<unsigned int> expected = c.chunks;
        expected.push_back(head);
        // Besides its bytes each chunk has an sChunk record on the heap, so 200000 gives seven
        // blocks with the head.
        expected.insert(expected.end(), c.chunks.size(), sizeof(XPreloadStream::sChunk));
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(expected, BlockSizesSince(checkpoint));
    }
}

}  // namespace
