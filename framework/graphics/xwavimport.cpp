/*
 * Hands out the samples of a PCM WAVE stream in whole frames. Open takes hold of the stream,
 * clears the old state and lets ReadHeader check the header and work out the frame count. Read
 * then moves on from the stream's own position while m_currentFrame counts along, and Rewind sets
 * both back to the start of the data. m_currentFrame never exceeds m_frameCount, and a count of 0
 * is how a file without usable data reads as empty.
 */
#include "xwavimport.h"
#include "kvwords.h"
#include "xstream.h"

#include <string.h>

namespace {

unsigned int Min(unsigned int a, unsigned int b)
{
    return a < b ? a : b;
}

}  // namespace

XWavImport::XWavImport() : m_stream(0), m_dataOffset(0), m_frameCount(0), m_currentFrame(0)
{
    memset(&m_format, 0, sizeof(m_format));
}

XWavImport::~XWavImport()
{
    // The reference taken by Open ends here.
    if (m_stream)
        m_stream->Release();
}

// A damaged header leaves the stream attached with no frames, so reading finds nothing.
int XWavImport::Open(XStream* stream)
{
    XASSERT(stream != 0);
    if (!stream)
        return ERROR_NO_STREAM;
    Keep(m_stream, stream);
    memset(&m_format, 0, sizeof(m_format));
    m_dataOffset = 0;
    m_frameCount = 0;
    m_currentFrame = 0;
    return ReadHeader();
}

int XWavImport::ReadHeader()
{
    unsigned char riff[12];
    unsigned char format[FORMAT_SIZE];
    unsigned char chunk[4];
    // Reads 12 + 24 + 4 bytes in file order; with the 4 size bytes read below this makes the 44 of
    // HEADER_SIZE.
    if (!XDATA_CHECK(ReadBytes(riff, sizeof(riff)) && ReadBytes(format, sizeof(format)) &&
                     ReadBytes(chunk, sizeof(chunk))))
        return ERROR_SHORT_HEADER;
    // Decoded before the check, so GetFormat shows the file's values even when Open returns
    // ERROR_FORMAT.
    DecodeFormat(format);
    if (!XDATA_CHECK(memcmp(riff, "RIFF", 4) == 0 && memcmp(riff + 8, "WAVE", 4) == 0 && IsKnownFormat()))
        return ERROR_FORMAT;
    if (memcmp(chunk, "data", 4) != 0)
        return 0;
    unsigned char size[4];
    if (!XDATA_CHECK(ReadBytes(size, sizeof(size))))
        return ERROR_SHORT_HEADER;
    unsigned int dataSize = XGetWord32(size);
    if (!XDATA_CHECK(FitsStream(dataSize)))
        return ERROR_DATA_SIZE;
    m_dataOffset = HEADER_SIZE;
    // Rounds down: 1002 bytes in blocks of 4 give 250 frames, and the last 2 bytes are not read.
    // IsKnownFormat has ruled out a division by 0.
    m_frameCount = dataSize / m_format.m_blockAlignment;
    return 0;
}

bool XWavImport::ReadBytes(void* buffer, unsigned int count)
{
    unsigned int got = 0;
    m_stream->Read(buffer, count, &got);
    return got == count;
}

void XWavImport::DecodeFormat(const unsigned char* bytes)
{
    memcpy(m_format.m_id, bytes, 4);
    m_format.m_size = XGetWord32(bytes + 4);
    m_format.m_formatTag = XGetWord16(bytes + 8);
    m_format.m_channels = XGetWord16(bytes + 10);
    m_format.m_samplesPerSecond = XGetWord32(bytes + 12);
    m_format.m_averageBytesPerSecond = XGetWord32(bytes + 16);
    m_format.m_blockAlignment = XGetWord16(bytes + 20);
    m_format.m_bitsPerSample = XGetWord16(bytes + 22);
}

// Plain PCM whose block holds one sample of every channel; the block alignment is never 0.
bool XWavImport::IsKnownFormat() const
{
    const sFormat& format = m_format;
    bool bits = format.m_bitsPerSample == 8 || format.m_bitsPerSample == 16;
    return memcmp(format.m_id, "fmt ", 4) == 0 && format.m_size == 16 && format.m_formatTag == 1 &&
           format.m_channels != 0 && bits &&
           format.m_blockAlignment == format.m_channels * (format.m_bitsPerSample / 8);
}

// A stream that reports no size (a preload stream) is bounded by its reads instead.
bool XWavImport::FitsStream(unsigned int dataSize)
{
    unsigned int size = m_stream->GetSize();
    if (size == 0)
        return true;
    // The first test keeps the subtraction from wrapping round for a stream shorter than the
    // header.
    return size >= HEADER_SIZE && dataSize <= size - HEADER_SIZE;
}

unsigned int XWavImport::Read(unsigned int frames, void* buffer)
{
    XASSERT(m_stream != 0);
    if (!m_stream)
        return 0;
    // Asking for more than is left gives what is left, and 0 at the end. The product with the
    // frame size below stays within the data size, so it cannot overflow.
    unsigned int count = Min(frames, m_frameCount - m_currentFrame);
    if (count == 0)
        return 0;
    XASSERT(buffer != 0);
    if (!buffer)
        return 0;
    unsigned int frameSize = m_format.m_blockAlignment;
    unsigned int got = 0;
    m_stream->Read(buffer, count * frameSize, &got);
    // Only whole frames count: with blocks of 4, 250 bytes got for 100 frames make 62. The frame
    // count then shrinks to the current frame plus 62, and the next Read returns 0. Min guards
    // against a stream that reports more than was asked.
    unsigned int whole = Min(got, count * frameSize) / frameSize;
    // The data ended early: the frames read so far are all the file has.
    if (!XDATA_CHECK(whole == count))
        m_frameCount = m_currentFrame + whole;
    m_currentFrame += whole;
    return whole;
}

int XWavImport::Rewind()
{
    XASSERT(m_stream != 0);
    if (!m_stream)
        return 0;
    m_stream->Seek((int)m_dataOffset, XStream::SEEK_FROM_START);
    m_currentFrame = 0;
    return 0;
}
