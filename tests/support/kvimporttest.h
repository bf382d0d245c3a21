// Importer tests: formats by depth and leak checks, without any window (platform-neutral).
#ifndef KVIMPORTTEST_H
#define KVIMPORTTEST_H

#include <string>
#include "kvimage.h"
#include "kvmemorystream.h"
#include "kvtest.h"

// A memory stream that, like a file, reads nothing once a seek has gone past its end.
class KvImportStream : public KvMemoryStream
{
public:
    explicit KvImportStream(const std::string& bytes) : KvMemoryStream(bytes) {}
    unsigned int Read(void* buffer, unsigned int count, unsigned int* read) override
    {
        if (Position() <= Bytes().size())
            return KvMemoryStream::Read(buffer, count, read);
        m_reads.push_back(count);
        if (read)
            *read = 0;
        return 0;
    }
};

#endif
