/*
 * Tests how the preload manager shares its thread among streams. The slot table and the serving
 * order are checked by calling ServeSlots and ServeCycle directly, with scripted streams that
 * report a fixed demand and count their steps. Then the real thread feeds two sounds to blocking
 * readers, and a last test checks that a removed stream is left alone. Streams are removed before
 * they are released, and the manager is released after its thread has ended.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "kvbytes.h"
#include "kvmemorystream.h"
#include "kvtest.h"
#include "xpreloadmanager.h"
#include "xpreloadstream.h"
#include "xwavimport.h"

namespace {

// A stream whose fill demand the test sets; it counts the fill steps it is given.
class ScriptedStream : public XPreloadStream
{
public:
    explicit ScriptedStream(int demand = 0) : m_demand(demand), m_steps(0), m_maximum(0) {}
    int GetFillDemand() override { return m_demand; }
    // Leaves the demand as it is, so a stream asks again in the next cycle. The count is atomic
    // because the manager's thread may call this while a test reads it.
    void FillStep(unsigned int maximum) override
    {
        m_maximum = maximum;
        InterlockedIncrement(&m_steps);
    }
    // An atomic read: exchanging 0 for 0 never changes the value.
    LONG Steps() { return InterlockedCompareExchange(&m_steps, 0, 0); }

    // 0 asks for nothing, 1 for read-ahead, and -1 means that a reader is waiting.
    int m_demand;
    volatile LONG m_steps;
    unsigned int m_maximum;
};

TEST(XPreloadManager, StreamsTakeTheLowestFreeSlotOfTheirBand)
{
    KvAssertRecorder recorder;
    XPreloadManager manager;
    // Sixteen streams fill both bands of eight slots; the last two find them full.
    ScriptedStream streams[18];
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(i, manager.AddStream(&streams[i], 100));
    // Bands 0 and 200 share slots 8 to 15, so mixing them still gives consecutive numbers.
    for (int i = 8; i < 16; ++i)
        EXPECT_EQ(i, manager.AddStream(&streams[i], i % 2 ? 200 : 0));
    EXPECT_EQ(0u, recorder.AssertCount());

    EXPECT_EQ(-1, manager.AddStream(&streams[16], 100));
    EXPECT_EQ(-1, manager.AddStream(&streams[17], 200));
    ASSERT_EQ(2u, recorder.AssertCount());
    EXPECT_EQ("xpreloadmanager.cpp", recorder.Asserts()[0].file);

    // Leaves one hole in each band. The next stream must take that hole, slot 3 or 12, according
    // to its own band.
    manager.RemoveStream(&streams[3]);
    manager.RemoveStream(&streams[12]);
    EXPECT_EQ(3, manager.AddStream(&streams[16], 100));
    EXPECT_EQ(12, manager.AddStream(&streams[17], 200));
    manager.RemoveStream(&streams[16]);
    EXPECT_EQ(3, manager.AddStream(&streams[16], 100));

    recorder.Clear();
    EXPECT_EQ(-1, manager.AddStream(nullptr, 100));
    manager.RemoveStream(nullptr);
    EXPECT_EQ(2u, recorder.AssertCount());
}

// One cycle of the thread: which streams get a fill step and how long the thread sleeps.
TEST(XPreloadManager, ACycleServesWaitingReadersFirstAndTheFirstBandFirst)
{
    struct Stream
    {
        unsigned int band;
        int demand;
        LONG steps;
    };
    // Waiting readers come first, the first band before the second, and read-ahead follows in the
    // same order. A cycle stops at the first group that had work, so {100, 1} gets no step while
    // {200, -1} is served. The sleep is 5 after urgent work, 25 after read-ahead and 50 when idle.
    struct Case
    {
        const char* name;
        std::vector<Stream> streams;
        unsigned int sleep;
    } cases[] = {
        {"no streams", {}, 50},
        {"nothing to do", {{100, 0, 0}, {200, 0, 0}}, 50},
        {"read-ahead in the first band", {{100, 1, 1}}, 25},
        {"read-ahead in the second band", {{200, 1, 1}}, 25},
        {"read-ahead of every first-band stream", {{100, 1, 1}, {100, 1, 1}, {200, 1, 0}}, 25},
        {"a waiting reader in the second band", {{200, -1, 1}}, 5},
        {"waiting readers of the first band before the second", {{100, -1, 1}, {200, -1, 0}}, 5},
        {"a waiting reader before read-ahead", {{100, 1, 0}, {200, -1, 1}}, 5},
        {"only waiting readers in the urgent pass", {{100, 1, 0}, {100, -1, 1}, {100, -1, 1}}, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        XPreloadManager manager;
        // Made at full size at once, because the manager keeps pointers to the elements and a
        // growing vector would move them.
        std::vector<ScriptedStream> streams(c.streams.size());
        for (size_t i = 0; i < streams.size(); ++i)
        {
            streams[i].m_demand = c.streams[i].demand;
            manager.AddStream(&streams[i], c.streams[i].band);
        }
        EXPECT_EQ(c.sleep, manager.ServeCycle());
        for (size_t i = 0; i < streams.size(); ++i)
        {
            EXPECT_EQ(c.streams[i].steps, streams[i].Steps()) << "stream " << i;
            if (streams[i].Steps())
            {
                EXPECT_EQ(65536u, streams[i].m_maximum);
            }
        }
    }
}

TEST(XPreloadManager, APassReportsUrgentFilledAndFoundWork)
{
    XPreloadManager manager;
    ScriptedStream ahead(1);
    manager.AddStream(&ahead, 100);
    // The urgent pass returns 1 to say that it found read-ahead work, but does not do it. The
    // ordinary pass does the step and also returns 1; 2 means that a waiting reader was served.
    EXPECT_EQ(1, manager.ServeSlots(0, 7, true));
    EXPECT_EQ(0, ahead.Steps());
    EXPECT_EQ(1, manager.ServeSlots(0, 7, false));
    EXPECT_EQ(1, ahead.Steps());
    EXPECT_EQ(0, manager.ServeSlots(8, 15, false));
    ScriptedStream waiting(-1);
    manager.AddStream(&waiting, 200);
    EXPECT_EQ(2, manager.ServeSlots(8, 15, true));
    EXPECT_EQ(1, waiting.Steps());
}

std::string Samples(unsigned int size, unsigned int seed)
{
    std::string bytes(size, '\0');
    // Takes the top byte of a wrapping 32-bit product, so the bytes are repeatable yet vary from
    // place to place. The seed shifts the sequence, which makes a mix-up of the two sounds
    // visible.
    for (unsigned int i = 0; i < size; ++i)
        bytes[i] = (char)((i + seed) * 2654435761u >> 24);
    return bytes;
}

// A 16-bit stereo file at 44.1 kHz.
std::string WavFile(const std::string& data)
{
    return KvWavHeader(2, 16, 44100, (unsigned int)data.size()) + data;
}

// Reads a sound through its preload stream on its own thread, so that a reader left
// waiting fails the test instead of hanging it.
struct SoundReader
{
    XPreloadStream* stream;
    XWavImport* wav;
    int opened;
    std::string data;

    static DWORD WINAPI Run(LPVOID self)
    {
        SoundReader* reader = static_cast<SoundReader*>(self);
        reader->opened = reader->wav->Open(reader->stream);
        // Room for 3000 frames of 4 bytes, two channels of 16 bits each. Read returns frames,
        // hence the factor 4 when appending, and 0 ends the loop.
        std::vector<char> buffer(4 * 3000);
        while (unsigned int frames = reader->wav->Read(3000, buffer.data()))
            reader->data.append(buffer.data(), frames * 4);
        return 0;
    }
};

TEST(XPreloadManager, TheThreadServesRegisteredSoundsAndStops)
{
    KvAssertRecorder recorder;
    XPreloadManager* manager = XNEW(XPreloadManager)();
    manager->Create();
    const unsigned int bands[] = {100, 200};
    std::string sounds[2];
    XPreloadStream* streams[2];
    XWavImport* wavs[2];
    SoundReader readers[2];
    HANDLE threads[2];
    for (int i = 0; i < 2; ++i)
    {
        // Too long for a single fill step of 65536 bytes. The second sound has 75001 frames, so
        // its last read returns one frame instead of 3000.
        sounds[i] = Samples(300000 + 4 * i, i);
        KvMemoryStream* source = XNEW(KvMemoryStream)(WavFile(sounds[i]));
        streams[i] = XNEW(XPreloadStream)();
        streams[i]->Start(source, 65536, 32768, 131072, 0);
        // The stream uses the source from now on; only the creator's reference is dropped.
        source->Release();
        manager->AddStream(streams[i], bands[i]);
        wavs[i] = XNEW(XWavImport)();
        readers[i].stream = streams[i];
        readers[i].wav = wavs[i];
        readers[i].opened = -1;
        threads[i] = CreateThread(0, 0, &SoundReader::Run, &readers[i], 0, 0);
    }
    bool done = WaitForMultipleObjects(2, threads, TRUE, 60000) == WAIT_OBJECT_0;
    ASSERT_TRUE(done) << "a reader is still waiting";  // everything is left alive for it
    EXPECT_EQ(THREAD_PRIORITY_ABOVE_NORMAL, GetThreadPriority(manager->GetHandle()));
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(0, readers[i].opened);
        EXPECT_TRUE(sounds[i] == readers[i].data) << "sound " << i;
        // Taken from the manager first, as its thread is still running and must not reach a
        // released stream.
        manager->RemoveStream(streams[i]);
        wavs[i]->Release();
        streams[i]->Release();
        CloseHandle(threads[i]);
    }

    manager->Stop();
    ASSERT_EQ((DWORD)WAIT_OBJECT_0, WaitForSingleObject(manager->GetHandle(), 5000)) << "the thread still runs";
    // Starts at 1, so the 0 expected below has to come from the thread.
    DWORD code = 1;
    GetExitCodeThread(manager->GetHandle(), &code);
    EXPECT_EQ(0u, code);
    EXPECT_EQ(0u, recorder.AssertCount());
    EXPECT_EQ(0u, recorder.DataCheckCount());
    manager->Release();
}

TEST(XPreloadManager, ARemovedStreamGetsNoMoreSteps)
{
    XPreloadManager* manager = XNEW(XPreloadManager)();
    ScriptedStream stream(1);
    manager->AddStream(&stream, 200);
    manager->Create();
    // Waits up to two seconds for two steps, so a slow start of the thread does not fail the test.
    for (int i = 0; i < 200 && stream.Steps() < 2; ++i)
        Sleep(10);
    EXPECT_GE(stream.Steps(), 2);
    manager->RemoveStream(&stream);
    // Read after RemoveStream has returned: a step still under way at that point would raise the
    // count and fail the comparison. The 150 ms sleep covers about three idle cycles.
    LONG steps = stream.Steps();
    Sleep(150);
    EXPECT_EQ(steps, stream.Steps());
    manager->Stop();
    // The stream lives on this function's stack and the thread runs in the manager, so the thread
    // has to end before either goes away.
    manager->Wait();
    manager->Release();
}

}  // namespace
