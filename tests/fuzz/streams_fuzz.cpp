// The streams over memory, driven by the input and compared with plain models: reads and seeks
// of an XBufferedStream, XMemoryHelper loading from streams that claim other sizes than they
// hold, XCryptedStream writing into a stream that takes only so much and reading it back, and
// XStackStream pushes and pops.
#include <fuzzer/FuzzedDataProvider.h>
#include <string.h>
#include <algorithm>
#include <string>
#include <vector>
#include "kvfuzz.h"
#include "kvmemorystream.h"
#include "xbufferedstream.h"
#include "xcryptedstream.h"
#include "xmemoryhelper.h"
#include "xstackstream.h"

namespace {

// Caps the operations one input can drive. Each loop also stops once the input is used up, because
// the provider then keeps returning the lowest value of a range and further steps would only
// repeat one operation.
const int kSteps = 64;

// Model of a read: up to count bytes from position, fewer near the end. With 10 bytes, position 8
// and count 5 give the last 2 bytes.
std::string Slice(const std::string& bytes, long long position, unsigned int count)
{
    // Seeks may leave the position past the end, where substr would throw, so this case gives an
    // empty string.
    if (position < 0 || position >= (long long)bytes.size())
        return std::string();
    return bytes.substr((size_t)position, count);
}

// The model is the byte string plus one position; every read must return exactly what Slice cuts
// out there.
void BufferedReadsAndSeeks(FuzzedDataProvider& input)
{
    unsigned int bufferSize = input.ConsumeIntegralInRange<unsigned int>(1, 4096);
    std::string bytes = input.ConsumeRandomLengthString(1 << 16);
    KvFuzzStream* inner = XNEW(KvFuzzStream)(bytes.data(), bytes.size());
    XBufferedStream* stream = XNEW(XBufferedStream)();
    stream->SetBufferSize(bufferSize);
    stream->Attach(inner);
    // From here on the buffered stream's own reference must keep inner alive, as the reads below
    // still go through it.
    inner->Release();
    long long position = 0;
    for (int step = 0; step < kSteps && input.remaining_bytes() > 0; ++step)
    {
        if (input.ConsumeBool())
        {
            // Up to three buffers' worth, so one read can be served within the buffer or has to
            // span several fills.
            unsigned int count = input.ConsumeIntegralInRange<unsigned int>(0, 3 * bufferSize);
            std::string expected = Slice(bytes, position, count);
            std::vector<char> buffer(count + 1);
            // An impossible count, so a Read that leaves got unset fails the check below.
            unsigned int got = ~0u;
            KvFuzzExpectResult("XBufferedStream::Read", stream->Read(buffer.data(), count, &got), {});
            KVFUZZ_CHECK(got == expected.size() && memcmp(buffer.data(), expected.data(), got) == 0);
            position += got;
        }
        else
        {
            // Callers seek within the stream or past its end, never before its start.
            long long target = input.ConsumeIntegralInRange<long long>(0, (long long)bytes.size() + 2 * bufferSize);
            int origin = input.ConsumeIntegralInRange<int>(0, 2);
            // The same target is reached from the start, the current position or the end. With 100
            // bytes, position 30 and target 20, the offsets are 20, -10 and -80.
            long long base = origin == 0 ? 0 : origin == 1 ? position : (long long)bytes.size();
            KvFuzzExpectResult("XBufferedStream::Seek", stream->Seek((int)(target - base), origin), {});
            position = target;
        }
    }
    stream->Release();
}

// A std::string takes each load, insert and removal alongside the helper; size and content are
// compared after every step.
void MemoryHelperLoads(FuzzedDataProvider& input)
{
    XMemoryHelper* helper = XNEW(XMemoryHelper)();
    std::string model;
    for (int step = 0; step < kSteps && input.remaining_bytes() > 0; ++step)
    {
        int operation = input.ConsumeIntegralInRange<int>(0, 3);
        if (operation <= 1)
        {
            std::string bytes = input.ConsumeRandomLengthString(4096);
            unsigned int claimed = input.ConsumeIntegralInRange<unsigned int>(0, (unsigned int)bytes.size() + 4096);
            KvFuzzStream* stream = XNEW(KvFuzzStream)(bytes.data(), bytes.size());
            stream->ClaimSize(claimed);
            // The lower of the claimed and the held size counts: of 10 bytes, a claim of 4
            // delivers 4 and a claim of 50 delivers 10.
            std::string delivered = bytes.substr(0, claimed);
            if (operation == 0)
            {
                helper->LoadStream(stream);
                model = delivered;
            }
            else
            {
                // Position -1 appends; 0 up to the size inserts before that byte.
                int position = input.ConsumeIntegralInRange<int>(-1, (int)model.size());
                helper->InsertStream(stream, position);
                model.insert(position < 0 ? model.size() : (size_t)position, delivered);
            }
            stream->Release();
        }
        else if (operation == 2)
        {
            unsigned int position = input.ConsumeIntegralInRange<unsigned int>(0, (unsigned int)model.size());
            // 0xFFFFFFFF stands for everything from position on; erase clamps it the same way.
            // Otherwise the count stays within the bytes that are left.
            unsigned int count =
                input.ConsumeBool()
                    ? 0xFFFFFFFF
                    : input.ConsumeIntegralInRange<unsigned int>(0, (unsigned int)model.size() - position);
            helper->Remove(position, count);
            model.erase(position, count);
        }
        else
        {
            std::string pattern = input.ConsumeRandomLengthString(8);
            unsigned int start = input.ConsumeIntegralInRange<unsigned int>(0, (unsigned int)model.size());
            // An empty pattern is found at start itself, even when start equals the size, and
            // FindBytes must agree.
            size_t found = model.find(pattern, start);
            KVFUZZ_CHECK(helper->FindBytes(pattern.data(), (unsigned int)pattern.size(), start) ==
                         (found == std::string::npos ? -1 : (int)found));
            if (!pattern.empty())
            {
                found = model.find(pattern[0], start);
                KVFUZZ_CHECK(helper->FindByte((unsigned char)pattern[0], start) ==
                             (found == std::string::npos ? -1 : (int)found));
            }
        }
        KVFUZZ_CHECK(helper->GetSize() == model.size());
        KVFUZZ_CHECK(model.empty() || memcmp(helper->GetData(0), model.data(), model.size()) == 0);
    }
    helper->Release();
}

// Writes through one crypted stream into a limited store, then reads the store back through a
// second one.
void CryptedRoundTrip(FuzzedDataProvider& input)
{
    std::string bytes = input.ConsumeRandomLengthString(4096);
    unsigned int limit = input.ConsumeIntegralInRange<unsigned int>(0, (unsigned int)bytes.size() + 16);
    size_t stored = std::min<size_t>(bytes.size(), limit);
    KvMemoryStream* store = XNEW(KvMemoryStream)();
    store->LimitWrites(limit);
    XCryptedStream* writer = XNEW(XCryptedStream)();
    writer->Attach(store);
    unsigned int written = ~0u;
    unsigned int total = writer->Write(bytes.data(), (unsigned int)bytes.size(), &written);
    writer->Release();
    KVFUZZ_CHECK(total == stored && written == total && store->Bytes().size() == stored);
    const std::string& scrambled = store->Bytes();
    // Every stored byte must differ from its source by the same nonzero XOR value: if 0x41 is
    // stored as 0x61, 0x42 must become 0x62. With nothing stored the loop does not run, so index 0
    // is never touched.
    for (size_t i = 0; i < stored; ++i)
        KVFUZZ_CHECK((scrambled[i] ^ bytes[i]) == (scrambled[0] ^ bytes[0]) && scrambled[i] != bytes[i]);

    store->Seek(0, XStream::SEEK_FROM_START);
    XCryptedStream* reader = XNEW(XCryptedStream)();
    reader->Attach(store);
    std::string back;
    for (int step = 0; step < kSteps && input.remaining_bytes() > 0; ++step)
    {
        unsigned int count = input.ConsumeIntegralInRange<unsigned int>(0, 600);
        std::vector<char> buffer(count + 1);
        unsigned int got = ~0u;
        unsigned int result = reader->Read(buffer.data(), count, &got);
        // Once everything stored has been read, the expected count is 0.
        KVFUZZ_CHECK(result == got && got == std::min<size_t>(count, stored - back.size()));
        back.append(buffer.data(), got);
    }
    // The steps may end before the store is read out, so only the part read so far is compared.
    KVFUZZ_CHECK(back == bytes.substr(0, back.size()));
    reader->Release();
    store->Release();
}

// Invariant: top stays at or below BUFFER_SIZE - 1, so the room computed for a push cannot wrap
// below zero.
void StackPushesAndPops(FuzzedDataProvider& input)
{
    XStackStream* stack = XNEW(XStackStream)();
    std::vector<int> cells;  // what each byte below the highest push holds; -1: never written
    unsigned int top = 0;
    for (int step = 0; step < kSteps && input.remaining_bytes() > 0; ++step)
    {
        int operation = input.ConsumeIntegralInRange<int>(0, 2);
        if (operation == 0)
        {
            unsigned int room = XStackStream::BUFFER_SIZE - 1 - top;
            std::vector<unsigned char> bytes =
                input.ConsumeBytes<unsigned char>(input.ConsumeIntegralInRange<unsigned int>(0, room));
            KVFUZZ_CHECK(stack->Write(bytes.data(), (unsigned int)bytes.size(), 0) == bytes.size());
            // Cells only grow. Popped bytes stay recorded because SetTop can expose them again,
            // and a gap left by raising top is filled with -1.
            cells.resize(std::max<size_t>(cells.size(), top + bytes.size()), -1);
            std::copy(bytes.begin(), bytes.end(), cells.begin() + top);
            top += (unsigned int)bytes.size();
        }
        else if (operation == 1)
        {
            unsigned int count = input.ConsumeIntegralInRange<unsigned int>(0, XStackStream::BUFFER_SIZE + 16);
            unsigned int expected = std::min(count, top);
            std::vector<unsigned char> buffer(count + 1);
            unsigned int got = ~0u;
            KVFUZZ_CHECK(stack->Read(buffer.data(), count, &got) == expected && got == expected);
            top -= expected;
            // A pop returns the topmost bytes in the order they were pushed: after pushing 1 2 3
            // 4, popping 2 gives 3 4. Cells with unknown content are skipped.
            for (unsigned int i = 0; i < expected; ++i)
                KVFUZZ_CHECK(top + i >= cells.size() || cells[top + i] < 0 || cells[top + i] == buffer[i]);
        }
        else
        {
            // Moves top up or down without writing, so later pops may reach bytes that were never
            // pushed.
            top = input.ConsumeIntegralInRange<unsigned int>(0, XStackStream::BUFFER_SIZE - 1);
            stack->SetTop(top);
        }
        KVFUZZ_CHECK(stack->GetSize() == top);
    }
    stack->Release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KvFuzzScope scope;
    FuzzedDataProvider input(data, size);
    // The first value taken picks the one test this input drives; the rest of the input feeds it.
    switch (input.ConsumeIntegralInRange<int>(0, 3))
    {
    case 0:
        BufferedReadsAndSeeks(input);
        break;
    case 1:
        MemoryHelperLoads(input);
        break;
    case 2:
        CryptedRoundTrip(input);
        break;
    default:
        StackPushesAndPops(input);
        break;
    }
    return 0;
}
