// Reads the samples of a RIFF/WAVE file with the canonical 44-byte header through a stream.
// A frame is one block of the file (block alignment bytes: all channels of one sample).
#ifndef XWAVIMPORT_H
#define XWAVIMPORT_H

#include "xsoundstream.h"

class XStream;

class XWavImport : public XSoundStream
{
public:
    enum
    {
        HEADER_SIZE = 44,
        FORMAT_SIZE = 24
    };
    // Results of Open besides 0.
    enum
    {
        ERROR_SHORT_HEADER = 0x4000,  // the stream ends inside the header
        ERROR_FORMAT = 0x4001,        // not a PCM WAVE file of 8 or 16 bits
        ERROR_DATA_SIZE = 0x4002,     // the data size runs past the end of the stream
        ERROR_NO_STREAM = 0x4003
    };

    // The format chunk as the file holds it (file offsets 12-35).
    struct sFormat
    {
        char m_id[4];
        unsigned int m_size;
        unsigned short m_formatTag;
        unsigned short m_channels;
        unsigned int m_samplesPerSecond;
        unsigned int m_averageBytesPerSecond;
        unsigned short m_blockAlignment;
        unsigned short m_bitsPerSample;
    };

    XWavImport();
    virtual ~XWavImport();

    int Rewind() override;
    // Reads frames of block alignment bytes each.
    unsigned int Read(unsigned int frames, void* buffer) override;
    // Reads the header from the stream's current position; a file whose chunk after the
    // format chunk is not "data" opens with no frames.
    virtual int Open(XStream* stream);

    const sFormat& GetFormat() const { return m_format; }
    unsigned int GetFrameCount() const { return m_frameCount; }

private:
    XWavImport(const XWavImport&) = delete;
    XWavImport& operator=(const XWavImport&) = delete;
    int ReadHeader();
    bool ReadBytes(void* buffer, unsigned int count);
    void DecodeFormat(const unsigned char* bytes);
    bool IsKnownFormat() const;
    bool FitsStream(unsigned int dataSize);

    XStream* m_stream;
    sFormat m_format;
    unsigned int m_dataOffset;
    unsigned int m_frameCount;
    unsigned int m_currentFrame;
};

#endif
