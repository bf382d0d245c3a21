// Font tests: .kvf files built in memory, the generated fonts, 24-bit canvases and BMP output.
// Platform-neutral: no window calls.
#ifndef KVFONTTEST_H
#define KVFONTTEST_H

#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>
#include "kvimage.h"
#include "kvmemorystream.h"
#include "kvprocess.h"
#include "xbitmapfont.h"

// The pieces of a .kvf file; Bytes() writes them in file order.
struct KvFontFile
{
    unsigned int glyphCount = XBitmapFont::GLYPH_SLOTS;
    int metrics[6] = {8, 0, 10, 0, 12, 0};
    XBitmapFont::sGlyph glyphs[XBitmapFont::GLYPH_SLOTS] = {};
    std::vector<XBitmapFont::sKerningPair> pairs;
    int sheetWidth = 8;
    int sheetHeight = 10;
    int sheetDepth = 8;
    std::vector<unsigned char> sheet = std::vector<unsigned char>(80, 255);

    void SetGlyph(unsigned char c, unsigned int x, unsigned int width, unsigned int height, int bearing, int top,
                  int advance)
    {
        glyphs[c] = XBitmapFont::sGlyph{x, width, height, bearing, top, advance, 0, 0};
    }
    // Appends a pair for previous; a glyph's pairs must be added together.
    void AddPair(unsigned char previous, unsigned char next, int adjust)
    {
        XBitmapFont::sGlyph& g = glyphs[previous];
        if (!g.pairCount)
            g.firstPair = (unsigned short)pairs.size();
        ++g.pairCount;
        XBitmapFont::sKerningPair pair = {next, {0, 0, 0}, adjust};
        pairs.push_back(pair);
    }
    std::string Sheet() const
    {
        unsigned char header[18] = {0,
                                    0,
                                    3,
                                    0,
                                    0,
                                    0,
                                    0,
                                    0,
                                    0,
                                    0,
                                    0,
                                    0,
                                    (unsigned char)sheetWidth,
                                    (unsigned char)(sheetWidth >> 8),
                                    (unsigned char)sheetHeight,
                                    (unsigned char)(sheetHeight >> 8),
                                    (unsigned char)sheetDepth,
                                    0x20};
        if (sheetDepth != 8)
            header[2] = 2;
        return std::string((const char*)header, 18) + std::string(sheet.begin(), sheet.end());
    }
    std::string Bytes() const
    {
        unsigned int counts[2] = {glyphCount, (unsigned int)pairs.size()};
        std::string out((const char*)counts, 8);
        out.append((const char*)metrics, sizeof metrics);
        unsigned int records = glyphCount < XBitmapFont::GLYPH_SLOTS ? glyphCount : XBitmapFont::GLYPH_SLOTS;
        out.append((const char*)glyphs, records * sizeof(XBitmapFont::sGlyph));
        if (!pairs.empty())
            out.append((const char*)pairs.data(), pairs.size() * sizeof(XBitmapFont::sKerningPair));
        return out + Sheet();
    }
};

// Every printable byte a solid 8 x 10 box (bearing 1, top 8, advance 10); the blank only
// advances 10; "A" followed by "V" is kerned by -1.
inline KvFontFile KvMonoFontFile()
{
    KvFontFile file;
    for (int c = 0x21; c < 0x100; ++c)
        file.SetGlyph((unsigned char)c, 0, 8, 10, 1, 8, 10);
    file.SetGlyph(' ', 0, 0, 0, 0, 0, 10);
    file.AddPair('A', 'V', -1);
    return file;
}

inline XBitmapFont* KvLoadFontBytes(const std::string& bytes)
{
    KvMemoryStream stream(bytes);
    XBitmapFont* font = XNEW(XBitmapFont)();
    font->Load(&stream);
    return font;
}

inline std::string KvFontPath(const std::string& name)
{
    return KvBuildDir() + "\\democd\\System\\Fonts\\" + name + ".kvf";
}

inline std::string KvReadFile(const std::string& path)
{
    std::string bytes;
    FILE* file = KvOpenFile(path, "rb");
    if (!file)
        return bytes;
    char buffer[4096];
    for (size_t got; (got = fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.append(buffer, got);
    fclose(file);
    return bytes;
}

// The twelve generated fonts in the program's order: sizes 12, 14, 10; styles R, I, B, BI.
inline std::vector<std::string> KvFontNames()
{
    std::vector<std::string> names;
    for (const char* size : {"12", "14", "10"})
        for (const char* style : {"R", "I", "B", "BI"})
            names.push_back(std::string("Verdana_") + style + "_" + size);
    return names;
}

// The smallest rectangle of pixels whose colour is not background ({0,0,0,0} when none).
inline XRect KvInkBounds(XImage* image, unsigned int background)
{
    XSize size = image->GetSize();
    XRect ink(0, 0, 0, 0);
    bool any = false;
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
            if (KvPixel(image, x, y) != background)
            {
                if (!any)
                    ink = XRect(x, y, 1, 1);
                ink.Union(XRect(x, y, 1, 1));
                any = true;
            }
    return ink;
}

#endif
