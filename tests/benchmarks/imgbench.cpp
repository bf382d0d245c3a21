// Times the TGA and JPEG importers on one 800 x 600 picture, decoded as the image loader
// does it (file stream, Open, image creation, Read), beside their limits: the file read with
// one ReadFile and decoded (libjpeg, rows straight into the picture) or copied into a fresh
// picture. Writes the picture files into the current folder first, so that other decoders
// can be timed on the same files.
//   imgbench [iterations]        (tests/benchmarks/run-imgbench runs it beside djpeg)
#include <stdio.h>
#include <stdlib.h>
#include <math.h>
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>
#include <windows.h>
#include "kvimage.h"
#include "kvimportfiles.h"
#include "xdibimage.h"
#include "xfilestream.h"
#include "xjpgimport.h"
#include "xtgaimport.h"

namespace {

const int kWidth = 800;
const int kHeight = 600;

// Something like a photograph: soft gradients, waves, edges and grain; B, G, R, A per pixel.
std::vector<unsigned char> MakePhoto()
{
    std::vector<unsigned char> pixels;
    // A fixed seed gives the same grain, and so the same picture, on every run.
    unsigned int noise = 12345;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            noise = noise * 1103515245u + 12345u;
            // The top four bits give 0 to 15, so the grain runs from -8 to 7. One value serves all
            // three colours of a pixel, which changes its brightness and not its hue.
            int grain = (int)(noise >> 28) - 8;
            double wave = 40 * sin(x / 37.0) * cos(y / 23.0);
            bool disc = (x - 500) * (x - 500) + (y - 260) * (y - 260) < 120 * 120;
            int r = disc ? 210 : 60 + x * 150 / kWidth;
            int g = disc ? 90 : 120 + (int)wave;
            int b = 200 - y * 160 / kHeight + (x / 100 % 2) * 20;
            // Alpha is 255 inside the disc and elsewhere rises from 0 at the left edge to 254 at x
            // = 799 (799 * 255 / 800). It gets no grain.
            int channels[4] = {b + grain, g + grain, r + grain, disc ? 255 : x * 255 / kWidth};
            for (int value : channels)
                pixels.push_back((unsigned char)std::min(255, std::max(0, value)));
        }
    return pixels;
}

bool SaveFile(const char* name, const std::string& bytes)
{
    FILE* file = fopen(name, "wb");
    if (!file)
        return false;
    bool written = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first in the condition so that the file is closed even after a short write. It
    // also flushes buffered bytes, so its failure means the file is incomplete.
    return fclose(file) == 0 && written;
}

std::string EncodeJpeg(const std::vector<unsigned char>& photo, bool progressive)
{
    std::vector<unsigned char> samples;
    // Each four-byte B, G, R, A pixel becomes three samples in R, G, B order; alpha is dropped.
    for (size_t i = 0; i < photo.size(); i += 4)
    {
        samples.push_back(photo[i + 2]);
        samples.push_back(photo[i + 1]);
        samples.push_back(photo[i]);
    }
    return KvEncodeJpeg(samples, kWidth, kHeight, 3, {progressive, false, 0, JCS_YCbCr, 85});
}

// Bottom-up true colour, raw or in run-length packets.
std::string EncodeTga(const std::vector<unsigned char>& photo, int bytesPerPixel, bool compressed)
{
    KvTgaLayout layout = {2,  compressed, false, kWidth, kHeight, bytesPerPixel * 8, bytesPerPixel == 4 ? 8 : 0,
                          "", 0,          ""};
    // The photo already has its bytes in B, G, R, A order, so the first three make a 24-bit pixel
    // and all four a 32-bit one.
    return KvTga(layout, [&photo, bytesPerPixel](int x, int y) {
        return std::string((const char*)&photo[((size_t)y * kWidth + x) * 4], bytesPerPixel);
    });
}

bool DecodeTga(const char* name)
{
    XFileStream* file = XNEW(XFileStream);
    XTgaImport import;
    XTgaImport::sImageInfo info;
    XDibImage* color = XNEW(XDibImage);
    XDibImage* alpha = XNEW(XDibImage);
    bool hasAlpha = false;
    // The chain stops at the first failure, so info is read only after Open has filled it.
    bool decoded = file->Open(name, XFileStream::MODE_READ, 0) == 0 && import.Open(file, info) == 0;
    if (decoded)
    {
        // An alpha format of zero bits means the file has no alpha. The alpha image is then never
        // created, and Read gets a null pointer in its place.
        hasAlpha = info.m_alphaFormat.GetBitCount() != 0;
        decoded = color->Create(info.m_size, info.m_colorFormat) == 0 &&
                  (!hasAlpha || alpha->Create(info.m_size, info.m_alphaFormat) == 0) &&
                  import.Read(color, hasAlpha ? alpha : 0) == 0;
    }
    import.Close();
    // Success and failure both come through here, so each object made with XNEW gets its one
    // Release, even if Open or Create failed.
    color->Release();
    alpha->Release();
    file->Release();
    return decoded;
}

// Follows the same steps as DecodeTga with a single image, as no alpha is asked for.
bool DecodeJpg(const char* name)
{
    XFileStream* file = XNEW(XFileStream);
    XJpgImport import;
    XJpgImport::sJpgImageInfo info;
    XDibImage* image = XNEW(XDibImage);
    bool decoded = file->Open(name, XFileStream::MODE_READ, 0) == 0 && import.Open(file, info) == 0 &&
                   image->Create(info.m_size, info.m_colorFormat) == 0 && import.Read(image) == 0;
    import.Close();
    image->Release();
    file->Release();
    return decoded;
}

// The whole file with one ReadFile into a fresh block (not cleared first).
struct sWhole
{
    std::unique_ptr<unsigned char[]> bytes;
    // Stays 0 unless the whole file was read; JpgLimit and TgaLimit take that as failure.
    DWORD size = 0;
};

sWhole ReadWhole(const char* name)
{
    sWhole whole;
    HANDLE file = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, 0, OPEN_EXISTING, 0, 0);
    if (file == INVALID_HANDLE_VALUE)
        return whole;
    DWORD size = GetFileSize(file, 0), got = 0;
    whole.bytes.reset(new unsigned char[size]);
    if (ReadFile(file, whole.bytes.get(), size, &got, 0) && got == size)
        whole.size = size;
    CloseHandle(file);
    return whole;
}

bool JpgLimit(const char* name)
{
    sWhole file = ReadWhole(name);
    if (!file.size)
        return false;
    jpeg_decompress_struct decompress;
    jpeg_error_mgr error;
    // The error manager has to be in place before jpeg_create_decompress, which may already report
    // through it.
    decompress.err = jpeg_std_error(&error);
    jpeg_create_decompress(&decompress);
    // libjpeg reads from this block without copying it, so file must live until decompression
    // ends.
    jpeg_mem_src(&decompress, file.bytes.get(), file.size);
    jpeg_read_header(&decompress, TRUE);
    // Set after jpeg_read_header, which puts in default values, and before jpeg_start_decompress,
    // which uses it. libjpeg-turbo then writes B, G, R itself, and the rows need no second pass to
    // swap colours.
    decompress.out_color_space = JCS_EXT_BGR;
    XDibImage* image = XNEW(XDibImage);
    bool made = image->Create(XSize((int)decompress.image_width, (int)decompress.image_height), KvDepthFormat(24)) == 0;
    jpeg_start_decompress(&decompress);
    // The library moves output_scanline on by the rows it really delivered, which may be fewer
    // than asked for, so the loop goes by that and not by count.
    while (made && decompress.output_scanline < decompress.output_height)
    {
        JSAMPROW rows[16];
        // The last group is cut to what remains: of 600 rows, 37 groups of 16 cover 592 and leave
        // 8.
        JDIMENSION count = std::min<JDIMENSION>(16, decompress.output_height - decompress.output_scanline);
        for (JDIMENSION i = 0; i < count; ++i)
            rows[i] = image->GetPixelPtr(0, (int)(decompress.output_scanline + i));
        jpeg_read_scanlines(&decompress, rows, count);
    }
    jpeg_finish_decompress(&decompress);
    jpeg_destroy_decompress(&decompress);
    image->Release();
    return made;
}

// A bottom-up 24-bit file's pixels are the picture's rows in memory order.
bool TgaLimit(const char* name)
{
    sWhole file = ReadWhole(name);
    XDibImage* image = XNEW(XDibImage);
    size_t pixels = (size_t)kWidth * kHeight * 3;
    // The pixels follow the 18-byte TGA header directly, as the layout has no extra text or colour
    // map before them. The file needs at least 18 + 1,440,000 bytes; more after the pixels does no
    // harm.
    bool made = file.size >= 18 + pixels && image->Create(XSize(kWidth, kHeight), KvDepthFormat(24)) == 0;
    // The file starts with the bottom row, so the copy starts at the address of row 599. A row is
    // 800 * 3 = 2400 bytes, a multiple of four, so there is no padding between rows and one memcpy
    // covers them all.
    if (made)
        memcpy(image->GetPixelPtr(0, kHeight - 1), file.bytes.get() + 18, pixels);
    image->Release();
    return made;
}

struct Entry
{
    const char* name;
    const char* importer;
    // Empty for an entry that decodes the file an earlier entry of the same name has written.
    std::string bytes;
    bool (*decode)(const char*);
};

}  // namespace

int main(int argc, char** argv)
{
    // Text that is not a number gives 0 from atoi and is raised to one iteration below.
    int iterations = argc > 1 ? atoi(argv[1]) : 20;
    if (iterations < 1)
        iterations = 1;
    std::vector<unsigned char> photo = MakePhoto();
    // Order matters: each limit entry must come after the importer entry that writes its file.
    Entry entries[] = {
        {"picture.jpg", "XJpgImport", EncodeJpeg(photo, false), DecodeJpg},
        {"picture.jpg", "limit", "", JpgLimit},
        {"picture-progressive.jpg", "XJpgImport", EncodeJpeg(photo, true), DecodeJpg},
        {"picture24.tga", "XTgaImport", EncodeTga(photo, 3, false), DecodeTga},
        {"picture24.tga", "limit", "", TgaLimit},
        {"picture24rle.tga", "XTgaImport", EncodeTga(photo, 3, true), DecodeTga},
        {"picture32rle.tga", "XTgaImport", EncodeTga(photo, 4, true), DecodeTga},
    };
    printf("%d x %d, %d decodes each (file stream, Open, image creation, Read)\n", kWidth, kHeight, iterations);
    int failures = 0;
    for (const Entry& entry : entries)
    {
        // Writing happens before the clock starts, so it is not part of the figures.
        if (!entry.bytes.empty() && !SaveFile(entry.name, entry.bytes))
        {
            printf("%s: cannot write the file\n", entry.name);
            return 2;
        }
        double best = 1e9, total = 0;
        for (int i = 0; i < iterations; ++i)
        {
            // Each timing covers the full decode call, with opening and reading the file and
            // making and releasing the images. steady_clock is not moved by changes to the system
            // time.
            auto start = std::chrono::steady_clock::now();
            bool decoded = entry.decode(entry.name);
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (!decoded)
            {
                printf("%s: decoding failed\n", entry.name);
                ++failures;
                // A failed decode ends only this entry; the others still run, and the failure
                // shows in the exit code.
                break;
            }
            best = std::min(best, ms);
            total += ms;
        }
        printf("%-12s %-24s %8u bytes  min %7.2f ms  mean %7.2f ms\n", entry.importer, entry.name,
               (unsigned int)entry.bytes.size(), best, total / iterations);
    }
    // The exit code is 0 when every decode worked and 1 when one failed; 2 is returned earlier if
    // a picture file cannot be written.
    return failures ? 1 : 0;
}
