// A picture as 0xRRGGBB colours (or 8-bit values), rows top-down. Only standard C++, so the
// tests' file writers can use it without the framework.
#ifndef KVPICTURE_H
#define KVPICTURE_H

#include <stdint.h>
#include <vector>

typedef uint32_t KvColor;

struct KvPicture
{
    KvPicture(int w = 0, int h = 0, KvColor fill = 0) : width(w), height(h), pixels((size_t)(w * h), fill) {}
    KvColor& At(int x, int y) { return pixels[(size_t)(y * width + x)]; }
    KvColor At(int x, int y) const { return pixels[(size_t)(y * width + x)]; }

    int width;
    int height;
    std::vector<KvColor> pixels;
};

#endif
