// The destination image of the picture targets: 8-bit (with a palette of 256 black entries)
// or 24-bit. Each row is a block of its own, exactly as long as the row, made when it is first
// addressed: a write past the end of a row is a sanitizer report, and a picture that claims
// many rows costs nothing until they are read.
#ifndef KVFUZZIMAGE_H
#define KVFUZZIMAGE_H

#include <string.h>
#include <memory>
#include <vector>
#include "ximage.h"

class KvFuzzImage : public XImage
{
public:
    KvFuzzImage(const XSize& size, int depth) : m_size(size), m_depth(depth), m_rows(size.cy), m_addressed(0)
    {
        XPixelFormat entryFormat;
        entryFormat.SetBpp(32);
        if (depth == 8 && m_palette.Create(entryFormat, 256, 0) == 0)
            memset(m_palette.GetEntry(0), 0, 256 * 4);
    }

    XColorPalette* GetPalette() override { return &m_palette; }
    XPixelFormat GetPixelFormat() const override
    {
        XPixelFormat format;
        format.SetBpp(m_depth);
        return format;
    }
    XSize GetSize() const override { return m_size; }
    unsigned char* GetPixelPtrEx(int x, int y, int& bitOffset) override
    {
        bitOffset = 0;
        if (x < 0 || y < 0 || x >= m_size.cx || y >= m_size.cy)
            return 0;
        size_t rowSize = (size_t)m_size.cx * (m_depth / 8);
        if (!m_rows[y])
        {
            m_rows[y].reset(new unsigned char[rowSize]);
            ++m_addressed;
        }
        return m_rows[y].get() + (size_t)x * (m_depth / 8);
    }

    // How many different rows were addressed.
    int AddressedRows() const { return m_addressed; }

private:
    XSize m_size;
    int m_depth;
    XColorPalette m_palette;
    std::vector<std::unique_ptr<unsigned char[]>> m_rows;
    int m_addressed;
};

#endif
