// Writes the seeds of the picture and sound targets: small TGA, JPEG and WAV files of every
// kind the importers read, and a few they refuse.
//   kvfuzzseeds FOLDER      (writes FOLDER/tga, FOLDER/jpeg and FOLDER/wav)
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <jpeglib.h>

namespace {

bool g_failed = false;

void Save(const std::string& path, const std::string& bytes)
{
    FILE* file = fopen(path.c_str(), "wb");
    bool written = file && fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (!file || fclose(file) != 0 || !written) {
        fprintf(stderr, "kvfuzzseeds: cannot write %s\n", path.c_str());
        g_failed = true;
    }
}

std::string Le16(unsigned int value)
{
    return std::string{(char)(value & 0xFF), (char)(value >> 8 & 0xFF)};
}

std::string Le32(unsigned int value)
{
    return Le16(value & 0xFFFF) + Le16(value >> 16);
}

// TGA ----------------------------------------------------------------------------------

enum TgaKind { MAPPED, GREY, TRUE24, TRUE32 };

const int kTgaWidth = 9;
const int kTgaHeight = 3;
const int kMapFirst = 2;
const int kMapLength = 6;

// Runs on the left, changing pixels on the right.
std::string TgaPixel(TgaKind kind, int x, int y)
{
    int v = x < kTgaWidth / 2 ? y : x * 7 + y;
    switch (kind) {
    case MAPPED:
        return std::string(1, (char)(kMapFirst + v % kMapLength));
    case GREY:
        return std::string(1, (char)(v * 20));
    case TRUE24:
        return {(char)(v * 9), (char)(v * 5 + 1), (char)(255 - v)};
    default:
        return {(char)(v * 9), (char)(v * 5 + 1), (char)(255 - v), (char)(v * 30)};
    }
}

// Run packets for runs of two or more, raw packets between.
std::string TgaPackets(const std::vector<std::string>& pixels)
{
    std::string out;
    for (size_t i = 0; i < pixels.size();) {
        size_t run = 1;
        while (i + run < pixels.size() && pixels[i + run] == pixels[i])
            ++run;
        if (run >= 2) {
            out += (char)(0x80 | (run - 1));
            out += pixels[i];
            i += run;
            continue;
        }
        size_t length = 1;
        while (i + length < pixels.size() &&
               !(i + length + 1 < pixels.size() && pixels[i + length] == pixels[i + length + 1]))
            ++length;
        out += (char)(length - 1);
        for (size_t k = 0; k < length; ++k)
            out += pixels[i + k];
        i += length;
    }
    return out;
}

std::string Tga(TgaKind kind, bool compressed, bool topDown, int alphaBits, const std::string& id)
{
    static const int types[] = {1, 3, 2, 2};
    bool mapped = kind == MAPPED;
    int depth = kind == TRUE32 ? 32 : kind == TRUE24 ? 24 : 8;
    std::string out;
    out += (char)id.size();
    out += (char)(mapped ? 1 : 0);
    out += (char)(types[kind] + (compressed ? 8 : 0));
    out += Le16(mapped ? kMapFirst : 0) + Le16(mapped ? kMapLength : 0);
    out += (char)(mapped ? 24 : 0);
    out += Le16(0) + Le16(0) + Le16(kTgaWidth) + Le16(kTgaHeight);
    out += (char)depth;
    out += (char)((topDown ? 0x20 : 0) | alphaBits);
    out += id;
    for (int i = 0; mapped && i < kMapLength; ++i)
        out += {(char)(i * 40), (char)(200 - i * 30), (char)(i * 17)};
    for (int row = 0; row < kTgaHeight; ++row) {
        int y = topDown ? row : kTgaHeight - 1 - row;
        std::vector<std::string> pixels;
        for (int x = 0; x < kTgaWidth; ++x)
            pixels.push_back(TgaPixel(kind, x, y));
        if (compressed) {
            out += TgaPackets(pixels);
        } else {
            for (const std::string& pixel : pixels)
                out += pixel;
        }
    }
    return out;
}

void WriteTgaSeeds(const std::string& folder)
{
    static const char* names[] = {"mapped", "grey", "true24", "true32"};
    for (int kind = MAPPED; kind <= TRUE32; ++kind)
        for (int compressed = 0; compressed < 2; ++compressed)
            for (int topDown = 0; topDown < 2; ++topDown) {
                std::string name = std::string(names[kind]) + (compressed ? "-rle" : "-raw") +
                    (topDown ? "-topdown" : "-bottomup");
                int alphaBits = kind == TRUE32 ? 8 : 0;
                Save(folder + "/" + name + ".tga", Tga((TgaKind)kind, compressed, topDown, alphaBits, topDown ? "id" : ""));
            }
    Save(folder + "/true32-noalphabits-rle.tga", Tga(TRUE32, true, false, 0, ""));
}

// JPEG ---------------------------------------------------------------------------------

struct JpegKind
{
    const char* name;
    int components;        // of the samples given: 1 grey, 3 RGB, 4 CMYK
    J_COLOR_SPACE space;   // of the file
    bool progressive;
    bool arithmetic;
    bool fullChroma;
    int restartRows;
};

std::string Jpeg(const JpegKind& kind)
{
    const int width = 19, height = 13;
    jpeg_compress_struct compress;
    jpeg_error_mgr error;
    compress.err = jpeg_std_error(&error);
    jpeg_create_compress(&compress);
    unsigned char* buffer = 0;
    unsigned long size = 0;
    jpeg_mem_dest(&compress, &buffer, &size);
    compress.image_width = width;
    compress.image_height = height;
    compress.input_components = kind.components;
    compress.in_color_space = kind.components == 1 ? JCS_GRAYSCALE : kind.components == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&compress);
    jpeg_set_colorspace(&compress, kind.space);
    jpeg_set_quality(&compress, 50, TRUE);
    compress.arith_code = kind.arithmetic;
    if (kind.fullChroma)
        compress.comp_info[0].h_samp_factor = compress.comp_info[0].v_samp_factor = 1;
    compress.restart_in_rows = kind.restartRows;
    if (kind.progressive)
        jpeg_simple_progression(&compress);
    jpeg_start_compress(&compress, TRUE);
    jpeg_write_marker(&compress, JPEG_COM, (const JOCTET*)"seed", 4);
    std::vector<unsigned char> row((size_t)width * kind.components);
    while (compress.next_scanline < compress.image_height) {
        int y = (int)compress.next_scanline;
        for (int x = 0; x < width; ++x)
            for (int k = 0; k < kind.components; ++k)
                row[(size_t)x * kind.components + k] = (unsigned char)(x * 13 + y * 17 * (k + 1) + (x > 9 ? 90 : 0));
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&compress, rows, 1);
    }
    jpeg_finish_compress(&compress);
    std::string bytes((const char*)buffer, size);
    jpeg_destroy_compress(&compress);
    free(buffer);
    return bytes;
}

void WriteJpegSeeds(const std::string& folder)
{
    const JpegKind kinds[] = {
        {"baseline", 3, JCS_YCbCr, false, false, false, 0},
        {"baseline-444", 3, JCS_YCbCr, false, false, true, 0},
        {"baseline-restart", 3, JCS_YCbCr, false, false, false, 1},
        {"baseline-rgb", 3, JCS_RGB, false, false, false, 0},
        {"progressive", 3, JCS_YCbCr, true, false, false, 0},
        {"arithmetic", 3, JCS_YCbCr, false, true, false, 0},
        {"progressive-arithmetic", 3, JCS_YCbCr, true, true, false, 0},
        {"grey", 1, JCS_GRAYSCALE, false, false, false, 0},
        {"grey-progressive", 1, JCS_GRAYSCALE, true, false, false, 0},
        {"cmyk", 4, JCS_CMYK, false, false, false, 0},
    };
    for (const JpegKind& kind : kinds)
        Save(folder + "/" + kind.name + ".jpg", Jpeg(kind));
}

// WAV ----------------------------------------------------------------------------------

std::string WavHeader(unsigned int channels, unsigned int bits, unsigned int dataSize)
{
    unsigned int block = channels * bits / 8, rate = 22050;
    return "RIFF" + Le32(36 + dataSize) + "WAVE" + "fmt " + Le32(16) + Le16(1) + Le16(channels) + Le32(rate) +
        Le32(rate * block) + Le16(block) + Le16(bits) + "data" + Le32(dataSize);
}

std::string WavSamples(unsigned int size)
{
    std::string bytes(size, '\0');
    for (unsigned int i = 0; i < size; ++i)
        bytes[i] = (char)(i * 37 + 11);
    return bytes;
}

void WriteWavSeeds(const std::string& folder)
{
    const unsigned int layouts[][2] = {{1, 8}, {2, 8}, {1, 16}, {2, 16}};
    for (const auto& layout : layouts) {
        unsigned int size = 12 * layout[0] * layout[1] / 8;
        std::string name = std::to_string(layout[1]) + "bit-" + (layout[0] == 1 ? "mono" : "stereo");
        Save(folder + "/" + name + ".wav", WavHeader(layout[0], layout[1], size) + WavSamples(size));
    }
    std::string list = WavHeader(2, 16, 16);
    list.replace(36, 4, "LIST");
    Save(folder + "/list-before-data.wav", list + "INFO" + WavSamples(12));
    Save(folder + "/trailing-chunk.wav", WavHeader(2, 16, 8) + WavSamples(8) + "LIST" + Le32(4) + "INFO");
    Save(folder + "/data-past-the-end.wav", WavHeader(2, 16, 400) + WavSamples(10));
}

bool MakeFolder(const std::string& path)
{
    return mkdir(path.c_str(), 0777) == 0 || errno == EEXIST;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: kvfuzzseeds FOLDER\n");
        return 2;
    }
    std::string root = argv[1];
    if (!MakeFolder(root) || !MakeFolder(root + "/tga") || !MakeFolder(root + "/jpeg") || !MakeFolder(root + "/wav")) {
        fprintf(stderr, "kvfuzzseeds: cannot make the folders below %s\n", root.c_str());
        return 1;
    }
    WriteTgaSeeds(root + "/tga");
    WriteJpegSeeds(root + "/jpeg");
    WriteWavSeeds(root + "/wav");
    return g_failed ? 1 : 0;
}
