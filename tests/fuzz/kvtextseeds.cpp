// Writes the seeds of the zov target: small "ZOV " streams of every kind the decoder reads
// (raw and run-length coded blocks, delta pictures, masks, visible parts smaller than the
// picture) and a few it refuses.
//   kvtextseeds FOLDER      (writes FOLDER/zov)
#include <stdio.h>
#include <string>
#include <sys/stat.h>
#include "kvzovwriter.h"

namespace {

bool g_failed = false;

void Save(const std::string& path, const std::string& bytes)
{
    FILE* file = fopen(path.c_str(), "wb");
    bool written = file && fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (!file || fclose(file) != 0 || !written) {
        fprintf(stderr, "kvtextseeds: cannot write %s\n", path.c_str());
        g_failed = true;
    }
}

// Runs of one colour broken by single pixels, so coded blocks use every control code.
KvPicture Pattern(int width, int height, uint32_t seed, uint32_t range = 0xFFFFFF)
{
    KvPicture picture(width, height);
    uint32_t state = seed * 2654435761u + 1;
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        state = state * 1103515245u + 12345u;
        bool repeat = i > 0 && (state >> 28) < 6;
        picture.pixels[i] = repeat ? picture.pixels[i - 1] : (state >> 4) % (range + 1);
    }
    return picture;
}

std::string Plain(bool coded)
{
    KvZovWriter writer(7, 3, 0);
    writer.AddPicture(Pattern(7, 3, 1), coded);
    writer.AddPicture(Pattern(7, 3, 2), coded);
    return writer.Bytes();
}

std::string Delta()
{
    KvZovWriter writer(9, 4, 0);
    KvPicture first = Pattern(9, 4, 3), second = first, third = first;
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
    KvPicture color = Pattern(6, 5, 4), mask = Pattern(6, 5, 5, 255);
    KvPicture color2 = Pattern(6, 5, 6), mask2 = Pattern(6, 5, 7, 255);
    writer.AddPicture(color, coded, 0, &mask);
    writer.AddPicture(color2, coded, coded ? &color : 0, &mask2, coded ? &mask : 0);
    return writer.Bytes();
}

// Frames whose visible part is smaller than the picture, one with a mask and one without.
std::string Parts()
{
    KvZovWriter writer(8, 6, 1);
    KvPicture color = Pattern(8, 6, 8), mask = Pattern(8, 6, 9, 255);
    writer.AddFrame(2, 5, 4, KvCodedChunk(color, 3), KvCodedChunk(mask, 1));
    writer.AddFrame(0, 3, 2, KvRawChunk(Pattern(8, 6, 10), 3));
    return writer.Bytes();
}

std::string Refused(int kind)
{
    KvZovWriter writer(4, 2, 0);
    KvPicture picture = Pattern(4, 2, 11);
    writer.AddPicture(picture, true);
    if (kind == 0)
        writer.SetMagic("ZOW ");
    else if (kind == 1)
        writer.SetFrameCount(5);
    else
        writer.AddFrame(2, 4, 2, KvRawChunk(picture, 3), KvRawChunk(Pattern(4, 2, 12, 255), 1));
    return writer.Bytes();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: kvtextseeds FOLDER\n");
        return 2;
    }
    std::string folder = std::string(argv[1]) + "/zov/";
    mkdir(argv[1], 0777);
    mkdir(folder.c_str(), 0777);
    Save(folder + "raw.zov", Plain(false));
    Save(folder + "coded.zov", Plain(true));
    Save(folder + "delta.zov", Delta());
    Save(folder + "masked-raw.zov", Masked(false));
    Save(folder + "masked-coded.zov", Masked(true));
    Save(folder + "parts.zov", Parts());
    Save(folder + "bad-magic.zov", Refused(0));
    Save(folder + "missing-frames.zov", Refused(1));
    Save(folder + "mask-without-plane.zov", Refused(2));
    return g_failed ? 1 : 0;
}
