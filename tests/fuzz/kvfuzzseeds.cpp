// Writes the seeds of the picture, sound, animation and compiled-script targets: small TGA,
// JPEG, WAV, "ZOV " and ".kvc" files of every kind the readers read, and a few they refuse.
//   kvfuzzseeds FOLDER      (writes FOLDER/tga, FOLDER/jpeg, FOLDER/wav, FOLDER/zov and FOLDER/kvc)
#include <errno.h>
#include <stdio.h>
#include <string>
#include <vector>
#include <sys/stat.h>
#include "kvimportfiles.h"
#include "kvscriptfile.h"
#include "kvzovwriter.h"

namespace {

// Set by Save and never cleared, so one failed file makes the exit code 1 while the remaining
// seeds are still written.
bool g_failed = false;

void Save(const std::string& path, const std::string& bytes)
{
    FILE* file = fopen(path.c_str(), "wb");
    bool written = file && fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes before the test of written, so the file is closed after a short write too, and
    // an error that only shows when the buffer is flushed still counts. A file that did not open
    // is never passed to it.
    if (!file || fclose(file) != 0 || !written)
    {
        fprintf(stderr, "kvfuzzseeds: cannot write %s\n", path.c_str());
        g_failed = true;
    }
}

// TGA ----------------------------------------------------------------------------------

enum TgaKind
{
    // The values index types in Tga and names in WriteTgaSeeds, whose loop runs from MAPPED to
    // TRUE32, so a new or moved kind must be matched in both tables.
    MAPPED,
    GREY,
    TRUE24,
    TRUE32
};

const int kTgaWidth = 9;
const int kTgaHeight = 3;
const int kMapFirst = 2;
const int kMapLength = 6;

// Runs on the left, changing pixels on the right.
std::string TgaPixel(TgaKind kind, int x, int y)
{
    // With a width of 9, columns 0 to 3 hold the row number and columns 4 to 8 step by 7: row 1 is
    // 1, 1, 1, 1, 29, 36, 43, 50, 57. Compressed files thus have both runs and literal pixels to
    // code.
    int v = x < kTgaWidth / 2 ? y : x * 7 + y;
    switch (kind)
    {
    case MAPPED:
        // The remainder keeps the index inside the map, which covers 2 to 7: v = 29 gives 2 + 5 =
        // 7.
        return std::string(1, (char)(kMapFirst + v % kMapLength));
    case GREY:
        // The cast keeps the low byte: the largest v, 58 in the last corner, gives 1160, stored as
        // 136.
        return std::string(1, (char)(v * 20));
    case TRUE24:
        return {(char)(v * 9), (char)(v * 5 + 1), (char)(255 - v)};
    default:
        return {(char)(v * 9), (char)(v * 5 + 1), (char)(255 - v), (char)(v * 30)};
    }
}

std::string Tga(TgaKind kind, bool compressed, bool topDown, int alphaBits, const std::string& id)
{
    // Indexed by kind: 1 is colour-mapped, 3 grey and 2 true colour, for 24 and 32 bits alike.
    // Compression is passed separately in the layout.
    static const int types[] = {1, 3, 2, 2};
    std::string map;
    // The test of kind is part of the loop condition, so the map stays empty for the other kinds.
    // Each entry is three bytes; the last one is 200, 50, 85.
    for (int i = 0; kind == MAPPED && i < kMapLength; ++i)
        map += {(char)(i * 40), (char)(200 - i * 30), (char)(i * 17)};
    int depth = kind == TRUE32 ? 32 : kind == TRUE24 ? 24 : 8;
    KvTgaLayout layout = {types[kind], compressed, topDown, kTgaWidth, kTgaHeight,
                          depth,       alphaBits,  id,      kMapFirst, map};
    return KvTga(layout, [kind](int x, int y) { return TgaPixel(kind, x, y); });
}

void WriteTgaSeeds(const std::string& folder)
{
    static const char* names[] = {"mapped", "grey", "true24", "true32"};
    for (int kind = MAPPED; kind <= TRUE32; ++kind)
        for (int compressed = 0; compressed < 2; ++compressed)
            for (int topDown = 0; topDown < 2; ++topDown)
            {
                std::string name =
                    std::string(names[kind]) + (compressed ? "-rle" : "-raw") + (topDown ? "-topdown" : "-bottomup");
                // Of these sixteen files only the 32-bit ones declare alpha bits, and only the
                // top-down ones carry an id, so a reader must both skip an id and do without one.
                int alphaBits = kind == TRUE32 ? 8 : 0;
                Save(folder + "/" + name + ".tga",
                     Tga((TgaKind)kind, compressed, topDown, alphaBits, topDown ? "id" : ""));
            }
    // The pixels still have a fourth byte here, but the header declares no alpha bits for it.
    Save(folder + "/true32-noalphabits-rle.tga", Tga(TRUE32, true, false, 0, ""));
}

// JPEG ---------------------------------------------------------------------------------

struct JpegKind
{
    // The table in WriteJpegSeeds fills these fields by position, so their order must not change
    // without it.
    const char* name;
    int components;       // of the samples given: 1 grey, 3 RGB, 4 CMYK
    J_COLOR_SPACE space;  // of the file
    bool progressive;
    bool arithmetic;
    bool fullChroma;
    int restartRows;
};

std::string Jpeg(const JpegKind& kind)
{
    // Neither side is a multiple of 8, so the last blocks of the rows and columns are only partly
    // covered by the picture.
    const int width = 19, height = 13;
    std::vector<unsigned char> samples;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int k = 0; k < kind.components; ++k)
                samples.push_back((unsigned char)(x * 13 + y * 17 * (k + 1) + (x > 9 ? 90 : 0)));
    KvJpegEncoding encoding = {kind.progressive, kind.fullChroma, kind.restartRows, kind.space, 50,
                               kind.arithmetic,  "seed"};
    return KvEncodeJpeg(samples, width, height, kind.components, encoding);
}

void WriteJpegSeeds(const std::string& folder)
{
    // Most rows change one thing from the baseline. The space is that of the file: "baseline-rgb"
    // stores the RGB samples unconverted, while the other three-component kinds are stored as
    // YCbCr.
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

const unsigned int kWavRate = 22050;

void WriteWavSeeds(const std::string& folder)
{
    // Pairs of channel count and bits per sample.
    const unsigned int layouts[][2] = {{1, 8}, {2, 8}, {1, 16}, {2, 16}};
    for (const auto& layout : layouts)
    {
        // Twelve sample frames in bytes: 12 for 8-bit mono, 48 for 16-bit stereo.
        unsigned int size = 12 * layout[0] * layout[1] / 8;
        std::string name = std::to_string(layout[1]) + "bit-" + (layout[0] == 1 ? "mono" : "stereo");
        Save(folder + "/" + name + ".wav", KvWavHeader(layout[0], layout[1], kWavRate, size) + KvWavSamples(size));
    }
    std::string list = KvWavHeader(2, 16, kWavRate, 16);
    list.replace(36, 4, "LIST");
    Save(folder + "/list-before-data.wav", list + "INFO" + KvWavSamples(12));
    // After the eight bytes of samples comes a complete chunk that holds nothing but the four
    // bytes "INFO".
    Save(folder + "/trailing-chunk.wav",
         KvWavHeader(2, 16, kWavRate, 8) + KvWavSamples(8) + "LIST" + KvLe32(4) + "INFO");
    // The header claims 400 bytes of samples but only 10 follow.
    Save(folder + "/data-past-the-end.wav", KvWavHeader(2, 16, kWavRate, 400) + KvWavSamples(10));
}

// ZOV ----------------------------------------------------------------------------------

std::string Plain(bool coded)
{
    // The second picture is given no predecessor, so both frames stand alone.
    KvZovWriter writer(7, 3, 0);
    writer.AddPicture(KvZovPattern(7, 3, 1), coded);
    writer.AddPicture(KvZovPattern(7, 3, 2), coded);
    return writer.Bytes();
}

std::string Delta()
{
    KvZovWriter writer(9, 4, 0);
    // The third picture is copied from the first, not from the second. Coded against the second,
    // it therefore has two places to change: (2, 1) goes back to its first value and (8, 3), the
    // very last pixel, gets a new one.
    KvPicture first = KvZovPattern(9, 4, 3), second = first, third = first;
    second.At(2, 1) = 0x123456;
    third.At(8, 3) = 0xABCDEF;
    writer.AddPicture(first, true);
    writer.AddPicture(second, true, &first);
    writer.AddPicture(third, true, &second);
    return writer.Bytes();
}

std::string Masked(bool coded)
{
    KvZovWriter writer(6, 5, 1);
    KvPicture color = KvZovPattern(6, 5, 4), mask = KvZovPattern(6, 5, 5, 255);
    KvPicture color2 = KvZovPattern(6, 5, 6), mask2 = KvZovPattern(6, 5, 7, 255);
    writer.AddPicture(color, coded, 0, &mask);
    // Only the coded form refers back to the first colour picture and mask; in the raw form both
    // pointers are null and the second frame is complete in itself.
    writer.AddPicture(color2, coded, coded ? &color : 0, &mask2, coded ? &mask : 0);
    return writer.Bytes();
}

// Frames whose visible part is smaller than the picture, one with a mask and one without.
std::string Parts()
{
    KvZovWriter writer(8, 6, 1);
    KvPicture color = KvZovPattern(8, 6, 8), mask = KvZovPattern(8, 6, 9, 255);
    // The chunks are made from whole 8 x 6 pictures, while the frame shows only 5 x 4 of them, and
    // the next one 3 x 2.
    writer.AddFrame(2, 5, 4, KvCodedChunk(color, 3), KvCodedChunk(mask, 1));
    writer.AddFrame(0, 3, 2, KvRawChunk(KvZovPattern(8, 6, 10), 3));
    return writer.Bytes();
}

// Starts from a valid one-picture file and spoils one thing: kind 0 the magic, kind 1 the frame
// count (5 claimed, 1 present), any other kind adds a frame with a mask to a writer made without
// masks.
std::string Refused(int kind)
{
    KvZovWriter writer(4, 2, 0);
    KvPicture picture = KvZovPattern(4, 2, 11);
    writer.AddPicture(picture, true);
    if (kind == 0)
        writer.SetMagic("ZOW ");
    else if (kind == 1)
        writer.SetFrameCount(5);
    else
        writer.AddFrame(2, 4, 2, KvRawChunk(picture, 3), KvRawChunk(KvZovPattern(4, 2, 12, 255), 1));
    return writer.Bytes();
}

void WriteZovSeeds(const std::string& folder)
{
    Save(folder + "/raw.zov", Plain(false));
    Save(folder + "/coded.zov", Plain(true));
    Save(folder + "/delta.zov", Delta());
    Save(folder + "/masked-raw.zov", Masked(false));
    Save(folder + "/masked-coded.zov", Masked(true));
    Save(folder + "/parts.zov", Parts());
    Save(folder + "/bad-magic.zov", Refused(0));
    Save(folder + "/missing-frames.zov", Refused(1));
    Save(folder + "/mask-without-plane.zov", Refused(2));
}

// Compiled script files: the smallest, and names with records in two sections.
void WriteKvcSeeds(const std::string& folder)
{
    Save(folder + "/smallest.kvc", KvScriptFile().Bytes());
    KvScriptFile file;
    file.Record("KVSCENE ", file.SceneRecord("Intro"));
    file.Record("KVSCENE ", file.SceneRecord("Menu"));
    file.Record("KVOTHER ", file.NamedRecord("Intro", "abcd"));
    // "Intro" has a record in both sections, whereas "Title" is added as a name without a record.
    file.Name("Title");
    Save(folder + "/sections.kvc", file.Bytes());
}

bool MakeFolder(const std::string& path)
{
    // A folder left by an earlier run is accepted. EEXIST is also given when a plain file has the
    // name; Save then fails below it.
    return mkdir(path.c_str(), 0777) == 0 || errno == EEXIST;
}

}  // namespace

// Returns 2 for wrong usage, and 1 when a folder cannot be made or at least one seed could not be
// written.
int main(int argc, char** argv)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: kvfuzzseeds FOLDER\n");
        return 2;
    }
    std::string root = argv[1];
    // mkdir makes one level at a time, so the root must come first; the chain stops at the first
    // failure, before a seed is written.
    if (!MakeFolder(root) || !MakeFolder(root + "/tga") || !MakeFolder(root + "/jpeg") || !MakeFolder(root + "/wav") ||
        !MakeFolder(root + "/zov") || !MakeFolder(root + "/kvc"))
    {
        fprintf(stderr, "kvfuzzseeds: cannot make the folders below %s\n", root.c_str());
        return 1;
    }
    WriteTgaSeeds(root + "/tga");
    WriteJpegSeeds(root + "/jpeg");
    WriteWavSeeds(root + "/wav");
    WriteZovSeeds(root + "/zov");
    WriteKvcSeeds(root + "/kvc");
    return g_failed ? 1 : 0;
}
