// Files for the importers, made in memory: TGA files, WAV samples (the header is in kvbytes.h)
// and JPEG files from libjpeg's own encoder. Only standard C++ and libjpeg, so that the image
// benchmark and the fuzz seed writer share them with the importer tests.
#ifndef KVIMPORTFILES_H
#define KVIMPORTFILES_H

#include <stdio.h>
#include <stdlib.h>
#include <functional>
#include <string>
#include <vector>
#include <jpeglib.h>
#include "kvbytes.h"

// Run packets for runs of two or more equal pixels, raw packets between; at most 128 pixels
// a packet.
inline std::string KvTgaPackets(const std::vector<std::string>& pixels)
{
    std::string out;
    size_t n = pixels.size();
    for (size_t i = 0; i < n;)
    {
        size_t run = 1;
        while (i + run < n && run < 128 && pixels[i + run] == pixels[i])
            ++run;
        if (run >= 2)
        {
            out += (char)(0x80 | (run - 1));
            out += pixels[i];
            i += run;
            continue;
        }
        size_t length = 1;
        while (i + length < n && length < 128 && !(i + length + 1 < n && pixels[i + length] == pixels[i + length + 1]))
            ++length;
        out += (char)(length - 1);
        for (size_t k = 0; k < length; ++k)
            out += pixels[i + k];
        i += length;
    }
    return out;
}

struct KvTgaLayout
{
    int type;  // 1 colour-mapped, 2 true colour, 3 grey
    bool compressed;
    bool topDown;
    int width;
    int height;
    int depth;
    int descriptorAlpha;  // descriptor bits 0-3
    std::string id;
    int mapFirst;
    std::string map;  // three bytes an entry; empty: no colour map
};

// A TGA file; pixel(x, y) gives the bytes of a pixel in image coordinates (row 0 at the top).
inline std::string KvTga(const KvTgaLayout& layout, const std::function<std::string(int x, int y)>& pixel)
{
    bool mapped = !layout.map.empty();
    std::string out;
    out += (char)layout.id.size();
    out += (char)(mapped ? 1 : 0);
    out += (char)(layout.type + (layout.compressed ? 8 : 0));
    out += KvLe16(mapped ? layout.mapFirst : 0) + KvLe16((unsigned int)layout.map.size() / 3);
    out += (char)(mapped ? 24 : 0);
    out += KvLe16(0) + KvLe16(0) + KvLe16(layout.width) + KvLe16(layout.height);
    out += (char)layout.depth;
    out += (char)((layout.topDown ? 0x20 : 0) | layout.descriptorAlpha);
    out += layout.id + layout.map;
    for (int row = 0; row < layout.height; ++row)
    {
        int y = layout.topDown ? row : layout.height - 1 - row;
        std::vector<std::string> pixels;
        for (int x = 0; x < layout.width; ++x)
            pixels.push_back(pixel(x, y));
        if (layout.compressed)
        {
            out += KvTgaPackets(pixels);
        }
        else
        {
            for (const std::string& p : pixels)
                out += p;
        }
    }
    return out;
}

// Sample bytes, each unlike its neighbours.
inline std::string KvWavSamples(unsigned int size)
{
    std::string bytes(size, '\0');
    for (unsigned int i = 0; i < size; ++i)
        bytes[i] = (char)(i * 37 + 11);
    return bytes;
}

struct KvJpegEncoding
{
    bool progressive;
    bool fullChroma;      // no colour subsampling
    int restartRows;      // restart markers every so many MCU rows, 0 none
    J_COLOR_SPACE space;  // the JPEG's own colour space
    int quality;
    bool arithmetic;
    std::string comment;  // a COM marker when not empty
};

// Encodes samples (R, G, B or grey or C, M, Y, K per pixel, rows from the top); the file.
inline std::string KvEncodeJpeg(const std::vector<unsigned char>& samples, int width, int height, int components,
                                const KvJpegEncoding& encoding)
{
    jpeg_compress_struct compress;
    jpeg_error_mgr error;
    compress.err = jpeg_std_error(&error);
    jpeg_create_compress(&compress);
    unsigned char* buffer = 0;
    unsigned long size = 0;
    jpeg_mem_dest(&compress, &buffer, &size);
    compress.image_width = width;
    compress.image_height = height;
    compress.input_components = components;
    compress.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&compress);
    jpeg_set_colorspace(&compress, encoding.space);
    jpeg_set_quality(&compress, encoding.quality, TRUE);
    compress.arith_code = encoding.arithmetic;
    if (encoding.fullChroma)
        compress.comp_info[0].h_samp_factor = compress.comp_info[0].v_samp_factor = 1;
    compress.restart_in_rows = encoding.restartRows;
    if (encoding.progressive)
        jpeg_simple_progression(&compress);
    jpeg_start_compress(&compress, TRUE);
    if (!encoding.comment.empty())
        jpeg_write_marker(&compress, JPEG_COM, (const JOCTET*)encoding.comment.data(),
                          (unsigned int)encoding.comment.size());
    std::vector<unsigned char> row;
    while (compress.next_scanline < compress.image_height)
    {
        const unsigned char* first = &samples[(size_t)compress.next_scanline * width * components];
        row.assign(first, first + (size_t)width * components);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&compress, rows, 1);
    }
    jpeg_finish_compress(&compress);
    std::string bytes((const char*)buffer, size);
    jpeg_destroy_compress(&compress);
    free(buffer);
    return bytes;
}

#endif
