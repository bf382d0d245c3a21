// Reads another stream ahead on the preload thread. The first part (the head) stays
// resident, so the data can be rewound to its start; the rest passes through a ring
// of chunks that the filler refills while the reader consumes it.
#ifndef XPRELOADSTREAM_H
#define XPRELOADSTREAM_H

#include "xstream.h"
#include "xcriticalsection.h"

class XPreloadStream : public XStream
{
public:
    struct sChunk
    {
        unsigned char* m_data;
        unsigned int m_size;
        sChunk* m_next;
    };
    enum
    {
        CHUNK_SIZE = 65536,
        REMAINDER_LIMIT = 131072
    };

    XPreloadStream();
    virtual ~XPreloadStream();

    void Close() override;
    unsigned int Seek(int offset, int origin) override;
    unsigned int Read(void* buffer, unsigned int count, unsigned int* read) override;
    // Reader side, under the lock: 1 while bytes are still owed to the pending read.
    virtual int Serve();
    // Filler side: negative when a reader waits or the level is low, positive when
    // there is room to read ahead, 0 when there is nothing to do.
    virtual int GetFillDemand();
    virtual void FillStep(unsigned int maximum);

    void Start(XStream* source, unsigned int headSize, unsigned int lowMark, unsigned int ringSize, unsigned int word);
    void FillHead();
    void SetSource(XStream* source);
    void ResetToHead();
    void AllocChunk(sChunk** chunk, unsigned int size);
    void AddChunk();
    sChunk* Locate(unsigned int position, unsigned int* offset);

private:
    XPreloadStream(const XPreloadStream&) = delete;
    XPreloadStream& operator=(const XPreloadStream&) = delete;
    unsigned int Available() const;
    void FreeRing();
    sChunk* NextFillChunk(sChunk* chunk);
    void FillFromSource(unsigned int count);
    void CopyOut(unsigned int count);
    void Skip(unsigned int count);

    XStream* m_source;
    unsigned int m_word;
    unsigned int m_size;
    unsigned int m_headSize;
    unsigned int m_lowMark;
    unsigned int m_ringSize;
    sChunk m_head;
    sChunk* m_tail;
    unsigned int m_readPosition;
    unsigned int m_fillPosition;
    unsigned int m_pendingCount;
    unsigned char* m_pendingBuffer;
    unsigned int m_level;
    unsigned int m_allocated;
    unsigned int m_capacity;
    HANDLE m_event;
    XCriticalSection m_lock;
};

#endif
