// Images in tests: 24-bit pictures made, read and compared pixel by pixel, pixel formats by
// depth, and BMP files of what was drawn for a person to look at. Platform-neutral.
#ifndef KVIMAGE_H
#define KVIMAGE_H

#include <stdlib.h>
#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>
#include "kvpicture.h"
#include "xdibimage.h"

inline XPixelFormat KvDepthFormat(int depth)
{
    XPixelFormat format;
    format.SetBpp(depth);
    return format;
}

// A tracked 24-bit image filled with one colour.
inline XDibImage* KvMakeImage(const XSize& size, KvColor color = 0)
{
    XDibImage* image = XNEW(XDibImage)();
    image->Create(size, KvDepthFormat(24));
    for (int y = 0; y < size.cy; ++y)
    {
        unsigned char* p = image->GetPixelPtr(0, y);
        for (int x = 0; x < size.cx; ++x, p += 3)
        {
            p[0] = (unsigned char)color;
            p[1] = (unsigned char)(color >> 8);
            p[2] = (unsigned char)(color >> 16);
        }
    }
    return image;
}

// A pixel of a 24-bit image; 0xFFFFFFFF outside it.
inline KvColor KvPixel(XImage* image, int x, int y)
{
    const unsigned char* p = image->GetPixelPtr(x, y);
    return p ? (KvColor)p[2] << 16 | (KvColor)p[1] << 8 | p[0] : 0xFFFFFFFFu;
}

// Pixel for pixel; the first difference goes to *where.
// Each colour channel of two 0xRRGGBB colours differs by at most tolerance.
inline bool KvNearColor(KvColor a, KvColor b, int tolerance)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (abs((int)((a >> shift) & 0xFF) - (int)((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

inline bool KvSameImage(XImage* a, XImage* b, XPoint* where = 0)
{
    XSize size = a->GetSize();
    if (!(size == b->GetSize()))
        return false;
    for (int y = 0; y < size.cy; ++y)
    {
        if (!memcmp(a->GetPixelPtr(0, y), b->GetPixelPtr(0, y), 3 * size.cx))
            continue;
        for (int x = 0; x < size.cx; ++x)
            if (KvPixel(a, x, y) != KvPixel(b, x, y))
            {
                if (where)
                    *where = XPoint(x, y);
                return false;
            }
    }
    return true;
}

inline KvPicture KvTakePicture(XImage& image)
{
    KvPicture picture(image.GetSize().cx, image.GetSize().cy);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.At(x, y) = KvPixel(&image, x, y);
    return picture;
}

// fopen of a path written with backslashes (native builds use slashes).
inline FILE* KvOpenFile(std::string path, const char* mode)
{
#ifndef _WIN32
    for (char& c : path)
        if (c == '\\')
            c = '/';
#endif
    return fopen(path.c_str(), mode);
}

// Writes the image as a BMP file; false when it could not be written.
inline bool KvSaveBmp(XDibImage* image, const std::string& path)
{
    std::vector<unsigned char> dib(image->ExportDIB(0));
    image->ExportDIB(dib.data());
    unsigned int size = 14 + (unsigned int)dib.size(), offset = 14 + 40;
    unsigned char header[14] = {'B',
                                'M',
                                (unsigned char)size,
                                (unsigned char)(size >> 8),
                                (unsigned char)(size >> 16),
                                (unsigned char)(size >> 24),
                                0,
                                0,
                                0,
                                0,
                                (unsigned char)offset,
                                0,
                                0,
                                0};
    FILE* file = KvOpenFile(path, "wb");
    if (!file)
        return false;
    bool written = fwrite(header, 1, 14, file) == 14 && fwrite(dib.data(), 1, dib.size(), file) == dib.size();
    return fclose(file) == 0 && written;
}

#endif
