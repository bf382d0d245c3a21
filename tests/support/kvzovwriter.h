// Writes "ZOV " animation streams for tests: the 16-byte header, frames of a colour chunk
// and an optional mask chunk, each made of raw or run-length coded blocks, and encoders that
// code whole pictures, raw or run-length coded, optionally as a delta to the previous one.
// Platform-neutral: only standard C++.
#ifndef KVZOVWRITER_H
#define KVZOVWRITER_H

#include <stdint.h>
#include <string>
#include <vector>
#include "kvbytes.h"
#include "kvpicture.h"

// One block: count raw pixels (mode 0) or count control codes (any other mode) in data.
struct KvZovBlock
{
    unsigned int y;
    unsigned int mode;
    unsigned int x;
    unsigned int count;
    std::string data;
};

typedef std::vector<KvZovBlock> KvZovChunk;

inline void KvPut16(std::string& out, unsigned int value)
{
    out += KvLe16(value);
}

inline void KvPut32(std::string& out, uint32_t value)
{
    out += KvLe32(value);
}

// Runs of one colour broken by single pixels, so coded blocks use every control code.
inline KvPicture KvZovPattern(int width, int height, uint32_t seed, uint32_t range = 0xFFFFFF)
{
    KvPicture picture(width, height);
    uint32_t state = seed * 2654435761u + 1;
    for (size_t i = 0; i < picture.pixels.size(); ++i)
    {
        state = state * 1103515245u + 12345u;
        bool repeat = i > 0 && (state >> 28) < 6;
        picture.pixels[i] = repeat ? picture.pixels[i - 1] : (state >> 4) % (range + 1);
    }
    return picture;
}

// The bytes of one pixel: blue, green, red for colour (pixel size 3), the value for a mask.
inline std::string KvPixelBytes(uint32_t value, unsigned int pixelSize)
{
    std::string bytes;
    for (unsigned int i = 0; i < pixelSize; ++i)
        bytes += (char)((value >> (8 * i)) & 0xFF);
    return bytes;
}

inline std::string KvBlockBytes(const KvZovBlock& block)
{
    std::string out;
    KvPut32(out, (uint32_t)block.data.size());
    KvPut16(out, block.y);
    KvPut16(out, block.mode);
    KvPut16(out, block.x);
    KvPut16(out, block.count);
    return out + block.data;
}

inline std::string KvChunkBytes(const KvZovChunk& chunk)
{
    std::string blocks;
    for (const KvZovBlock& block : chunk)
        blocks += KvBlockBytes(block);
    std::string out;
    KvPut32(out, (uint32_t)blocks.size());
    KvPut32(out, 0);
    KvPut16(out, (unsigned int)chunk.size());
    return out + blocks;
}

// Every row as one raw block.
inline KvZovChunk KvRawChunk(const KvPicture& picture, unsigned int pixelSize)
{
    KvZovChunk chunk;
    for (int y = 0; y < picture.height; ++y)
    {
        KvZovBlock block = {(unsigned int)y, 0, 0, (unsigned int)picture.width, ""};
        for (int x = 0; x < picture.width; ++x)
            block.data += KvPixelBytes(picture.At(x, y), pixelSize);
        chunk.push_back(block);
    }
    return chunk;
}

// Every row as one block of control codes: runs of pixels equal to the previous picture
// are skipped (up to 128), runs of one value repeated (up to 64), the rest copied (up to 64).
// Rows without a change are left out.
inline KvZovChunk KvCodedChunk(const KvPicture& picture, unsigned int pixelSize, const KvPicture* previous = 0)
{
    KvZovChunk chunk;
    for (int y = 0; y < picture.height; ++y)
    {
        KvZovBlock block = {(unsigned int)y, 1, 0, 0, ""};
        bool changed = false;
        int x = 0;
        while (x < picture.width)
        {
            int run = 1;
            if (previous && previous->At(x, y) == picture.At(x, y))
            {
                while (x + run < picture.width && run < 128 && previous->At(x + run, y) == picture.At(x + run, y))
                    ++run;
                block.data += (char)(0x80 | (run - 1));
            }
            else if (x + 1 < picture.width && picture.At(x + 1, y) == picture.At(x, y))
            {
                while (x + run < picture.width && run < 64 && picture.At(x + run, y) == picture.At(x, y))
                    ++run;
                block.data += (char)(0x40 | (run - 1));
                block.data += KvPixelBytes(picture.At(x, y), pixelSize);
                changed = true;
            }
            else
            {
                while (x + run < picture.width && run < 64 && picture.At(x + run, y) != picture.At(x + run - 1, y) &&
                       !(previous && previous->At(x + run, y) == picture.At(x + run, y)))
                    ++run;
                block.data += (char)(run - 1);
                for (int i = 0; i < run; ++i)
                    block.data += KvPixelBytes(picture.At(x + i, y), pixelSize);
                changed = true;
            }
            ++block.count;
            x += run;
        }
        if (changed)
            chunk.push_back(block);
    }
    return chunk;
}

class KvZovWriter
{
public:
    KvZovWriter(unsigned int width, unsigned int height, unsigned int maskFlag)
        : m_magic("ZOV "), m_width(width), m_height(height), m_maskFlag(maskFlag), m_frameCount(-1)
    {
    }

    // The bytes of a frame; kind 2 has the mask chunk after the colour chunk.
    static std::string FrameBytes(unsigned int kind, unsigned int visibleWidth, unsigned int visibleHeight,
                                  const std::string& colorChunk, const std::string& maskChunk = std::string())
    {
        std::string frame;
        KvPut32(frame, 0);
        KvPut16(frame, kind);
        KvPut16(frame, visibleWidth);
        KvPut16(frame, visibleHeight);
        return frame + colorChunk + maskChunk;
    }
    void AddFrame(unsigned int kind, unsigned int visibleWidth, unsigned int visibleHeight, const KvZovChunk& color,
                  const KvZovChunk& mask = KvZovChunk())
    {
        m_frames.push_back(FrameBytes(kind, visibleWidth, visibleHeight, KvChunkBytes(color),
                                      kind == 2 ? KvChunkBytes(mask) : std::string()));
    }
    // Bytes as they are, for damaged frames.
    void AddFrameBytes(const std::string& bytes) { m_frames.push_back(bytes); }
    // A whole picture, coded as a delta to the picture before when one is given.
    void AddPicture(const KvPicture& color, bool coded, const KvPicture* previous = 0, const KvPicture* mask = 0,
                    const KvPicture* previousMask = 0)
    {
        KvZovChunk colorChunk = coded ? KvCodedChunk(color, 3, previous) : KvRawChunk(color, 3);
        KvZovChunk maskChunk;
        if (mask)
            maskChunk = coded ? KvCodedChunk(*mask, 1, previousMask) : KvRawChunk(*mask, 1);
        AddFrame(mask ? 2 : 0, (unsigned int)color.width, (unsigned int)color.height, colorChunk, maskChunk);
    }
    void SetMagic(const std::string& magic) { m_magic = magic; }
    // By default the number of frames added.
    void SetFrameCount(uint32_t count) { m_frameCount = (long long)count; }

    std::string Bytes() const
    {
        std::string out = m_magic;
        KvPut32(out, m_frameCount < 0 ? (uint32_t)m_frames.size() : (uint32_t)m_frameCount);
        KvPut16(out, m_width);
        KvPut16(out, m_height);
        KvPut16(out, 0);
        KvPut16(out, m_maskFlag);
        for (const std::string& frame : m_frames)
            out += frame;
        return out;
    }

private:
    std::string m_magic;
    unsigned int m_width;
    unsigned int m_height;
    unsigned int m_maskFlag;
    long long m_frameCount;
    std::vector<std::string> m_frames;
};

#endif
