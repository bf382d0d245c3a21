// The oracle shared by the fuzz targets. Data from outside may fail data checks, which are
// quiet here; it must never fail an assertion (those are programming errors), leave a tracked
// block behind, or make an operation give a result outside its documented codes. Each of these
// prints what happened and aborts, so libFuzzer keeps the input.
#ifndef KVFUZZ_H
#define KVFUZZ_H

#include <stddef.h>
#include <initializer_list>
#include "xstream.h"

// Put one on the stack of LLVMFuzzerTestOneInput before anything is made: its destructor
// finds every tracked block allocated since its construction that is still live.
class KvFuzzScope
{
public:
    KvFuzzScope();
    ~KvFuzzScope();

private:
    KvFuzzScope(const KvFuzzScope&);
    KvFuzzScope& operator=(const KvFuzzScope&);

    unsigned long long m_checkpoint;
};

// A read-only stream over the input bytes (not copied), seeking like a file stream: a position
// before the start is refused (0xFFFFFFFF, the position stays), one past the end reads nothing.
// It may claim a size other than the bytes it holds.
class KvFuzzStream : public XStream
{
public:
    KvFuzzStream(const void* data, size_t size);

    void ClaimSize(unsigned int size) { m_claimedSize = size; }
    unsigned int GetSize() override { return m_claimedSize; }
    unsigned int Read(void* buffer, unsigned int count, unsigned int* read) override;
    unsigned int Seek(int offset, int origin) override;

private:
    const unsigned char* m_data;
    unsigned int m_size;
    unsigned int m_claimedSize;
    unsigned int m_position;
};

// Prints the message (printf-style) and aborts.
[[noreturn]] void KvFuzzFail(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Fails unless the condition holds (for targets that compare with a model).
#define KVFUZZ_CHECK(condition)                                                                                        \
    do                                                                                                                 \
    {                                                                                                                  \
        if (!(condition))                                                                                              \
            KvFuzzFail("check failed at %s:%i: %s", XFILE, __LINE__, #condition);                                      \
    } while (0)

// Fails unless result is 0 or one of the documented codes.
void KvFuzzExpectResult(const char* what, unsigned int result, std::initializer_list<unsigned int> codes);

#endif
