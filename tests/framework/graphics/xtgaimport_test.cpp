/*
 * Builds TGA files in memory from a description, decodes them with XTgaImport and compares each
 * pixel with the formula that produced it. The importer is used in a fixed order: Open fills in
 * the size and formats, the caller creates images to match, then Read decodes into them until
 * Close. Tables cover the supported kinds, refused headers and broken packets; further tests cut
 * or flip small files at every position and watch for assertions and leaks. The last test reads
 * the sheets embedded in the font files.
 */
#include <gtest/gtest.h>
#include <string.h>
#include <algorithm>
#include <string>
#include <vector>
#include "kvfonttest.h"
#include "kvimportfiles.h"
#include "kvimporttest.h"
#include "xdibimage.h"
#include "xfilestream.h"
#include "xtgaimport.h"

namespace {

// The values serve as indexes into the type table in MakeTga and the name table in CaseName, so a
// new kind needs an entry at the same place in both.
enum Kind
{
    MAPPED,
    GREY,
    TRUE24,
    TRUE32
};

// What a test file holds, described in image coordinates (row 0 at the top).
struct TgaPicture
{
    Kind kind;
    bool compressed;
    bool topDown;
    int width;
    int height;
    int descriptorAlpha;  // descriptor bits 0-3
    std::string id;
};

// The map covers entries 16 to 55 only, so an importer that ignores the first-entry field gets the
// colours wrong.
const int kMapFirst = 16;
const int kMapLength = 40;

int BytesPerPixel(Kind kind)
{
    return kind == TRUE32 ? 4 : kind == TRUE24 ? 3 : 1;
}

// Runs of equal pixels on the left half, changing pixels on the right, one flat row.
int Pattern(int x, int y, int width)
{
    // At a width of 140 this row is longer than the 128 pixels one packet can hold, so a
    // compressed file needs several packets for it.
    if (y == 1)
        return 77;
    // On the left the value changes every five pixels, on the right at every pixel. It can pass
    // 255; Pixel cuts it down to a byte or wraps it into the map.
    return x < width / 2 ? x / 5 + 3 * y : x * 7 + y * 13;
}

std::string Pixel(const TgaPicture& picture, int x, int y)
{
    int v = Pattern(x, y, picture.width);
    switch (picture.kind)
    {
    case MAPPED:
        // The remainder keeps each index inside the map: a value of 77 gives 16 + 37 = 53.
        return std::string(1, (char)(kMapFirst + v % kMapLength));
    case GREY:
        return std::string(1, (char)(v * 3));
    case TRUE24:
        return {(char)v, (char)(v * 5 + 1), (char)(255 - v)};
    default:
        return {(char)v, (char)(v * 5 + 1), (char)(255 - v), (char)(v * 11 + y)};
    }
}

std::string MapEntry(int i)
{
    return {(char)(i * 3), (char)(200 - i), (char)(i * 17)};
}

std::string MakeTga(const TgaPicture& picture)
{
    // In the order of Kind; both true-colour kinds share type 2 and differ only in depth.
    // Compression is handed over separately in the layout.
    static const int types[] = {1, 3, 2, 2};
    std::string map;
    // For the other kinds the loop ends at once and the map stays empty.
    for (int i = 0; picture.kind == MAPPED && i < kMapLength; ++i)
        map += MapEntry(i);
    KvTgaLayout layout = {types[picture.kind],
                          picture.compressed,
                          picture.topDown,
                          picture.width,
                          picture.height,
                          BytesPerPixel(picture.kind) * 8,
                          picture.descriptorAlpha,
                          picture.id,
                          kMapFirst,
                          map};
    return KvTga(layout, [&picture](int x, int y) { return Pixel(picture, x, y); });
}

// The colour bytes (3) that the 24-bit image gets, or the index (1) that the 8-bit one gets.
std::string ExpectedColor(const TgaPicture& picture, int x, int y, int targetDepth)
{
    // The stored bytes are already in the order the 24-bit image uses, so true colour only loses
    // its fourth byte, the alpha. Grey is repeated three times, and an index is looked up relative
    // to the first map entry.
    std::string p = Pixel(picture, x, y);
    unsigned char v = (unsigned char)p[0];
    if (targetDepth == 8)
        return p;
    if (picture.kind == MAPPED)
        return MapEntry(v - kMapFirst);
    if (picture.kind == GREY)
        return std::string(3, (char)v);
    return p.substr(0, 3);
}

struct TableCase
{
    Kind kind;
    int targetDepth;
    int descriptorAlpha;
    bool compressed;
    bool topDown;
};

void PrintTo(const TableCase& c, std::ostream* out)
{
    *out << "kind " << c.kind << " into " << c.targetDepth << " bits";
}

std::string CaseName(const testing::TestParamInfo<TableCase>& info)
{
    static const char* kinds[] = {"Mapped", "Grey", "True24", "True32"};
    const TableCase& c = info.param;
    // The test framework demands unique names made of letters, digits and underscores. All five
    // fields go in, since some cases differ in the alpha count alone.
    return std::string(kinds[c.kind]) + "To" + std::to_string(c.targetDepth) + "Alpha" +
           std::to_string(c.descriptorAlpha) + (c.compressed ? "Rle" : "Raw") + (c.topDown ? "TopDown" : "BottomUp");
}

std::vector<TableCase> AllCases()
{
    // The two flags are left out here and start as false; the loops below set them to every
    // combination, which gives 8 x 4 = 32 cases.
    const TableCase kinds[] = {
        {MAPPED, 8, 0}, {MAPPED, 24, 0}, {GREY, 8, 0},    {GREY, 24, 0},
        {GREY, 8, 8},   {TRUE24, 24, 0}, {TRUE32, 24, 8}, {TRUE32, 24, 0},
    };
    std::vector<TableCase> cases;
    for (TableCase c : kinds)
        for (int compressed = 0; compressed < 2; ++compressed)
            for (int topDown = 0; topDown < 2; ++topDown)
            {
                c.compressed = compressed;
                c.topDown = topDown;
                cases.push_back(c);
            }
    return cases;
}

class XTgaImportTable : public testing::TestWithParam<TableCase>
{
};

TEST_P(XTgaImportTable, DecodesEveryPixelAsWritten)
{
    const TableCase& c = GetParam();
    // Only top-down files carry an id, so the pixel data is found both with and without one in
    // front of it.
    TgaPicture picture = {c.kind, c.compressed, c.topDown, 140, 5, c.descriptorAlpha, c.topDown ? "picture" : ""};
    KvImportStream stream(MakeTga(picture));
    KvAssertRecorder recorder;
    XTgaImport import;
    XTgaImport::sImageInfo info;
    ASSERT_EQ(0, import.Open(&stream, info));
    EXPECT_EQ(XSize(140, 5), info.m_size);
    // Alpha follows from the 32-bit depth and not from the descriptor: the case with zero alpha
    // bits must deliver it as well.
    bool hasAlpha = c.kind == TRUE32;
    EXPECT_EQ(c.kind == MAPPED || c.kind == GREY ? 8 : 24, info.m_colorFormat.GetBpp());
    EXPECT_EQ(hasAlpha ? 8u : 0u, info.m_alphaFormat.GetBitCount());

    XDibImage color, alpha;
    // The target depth may differ from the one Open reports: mapped and grey files are also read
    // into 24 bits, where Read has to expand each pixel to its colour.
    ASSERT_EQ(0, color.Create(info.m_size, KvDepthFormat(c.targetDepth)));
    ASSERT_EQ(0, alpha.Create(info.m_size, KvDepthFormat(8)));
    ASSERT_EQ(0, import.Read(&color, hasAlpha ? &alpha : 0));
    EXPECT_EQ(0u, recorder.AssertCount());

    int colorBytes = c.targetDepth / 8;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 140; ++x)
        {
            std::string got((const char*)color.GetPixelPtr(x, y), colorBytes);
            ASSERT_EQ(ExpectedColor(picture, x, y, c.targetDepth), got) << "pixel " << x << ", " << y;
            if (hasAlpha)
            {
                ASSERT_EQ(Pixel(picture, x, y)[3], (char)*alpha.GetPixelPtr(x, y)) << "alpha " << x << ", " << y;
            }
        }
    if (c.targetDepth == 8)
    {
        XColorPalette* palette = color.GetPalette();
        for (int i = 0; i < 256; ++i)
        {
            std::string entry((const char*)palette->GetEntry(i), 4);
            bool mapped = i >= kMapFirst && i < kMapFirst + kMapLength;
            // Entries outside the file's map must be black. The appended zero is the fourth byte
            // of a palette entry.
            std::string expected = c.kind == GREY ? std::string(3, (char)i)
                                   : mapped       ? MapEntry(i - kMapFirst)
                                                  : std::string(3, '\0');
            ASSERT_EQ(expected + '\0', entry) << "palette entry " << i;
        }
        EXPECT_EQ(c.kind == GREY, palette->IsGrayRamp() != 0);
    }
    // Compressed rows come through the 4,096-byte read-ahead.
    for (size_t i = 0; c.compressed && i < stream.m_reads.size(); ++i)
    {
        // The first two reads may have other sizes; after them each request must be for a full
        // block.
        EXPECT_TRUE(stream.m_reads[i] == 4096 || i < 2) << "read " << i << " of " << stream.m_reads[i];
    }
}

INSTANTIATE_TEST_SUITE_P(EverySupportedKind, XTgaImportTable, testing::ValuesIn(AllCases()), CaseName);

TgaPicture SmallPicture(Kind kind, bool compressed = false)
{
    // Bottom-up and without an id, so the pixels or the colour map start right after the header,
    // and a test can change one header field without moving anything else.
    return TgaPicture{kind, compressed, false, 4, 3, kind == TRUE32 ? 8 : 0, ""};
}

// A header field changed in a valid file (offset < 0: the file cut to value bytes).
struct HeaderCase
{
    const char* name;
    Kind base;
    int offset;
    int value;
    // Fields of two bytes are stored low byte first; a cut file does not use this.
    int size;
    // Zero marks a header that has to be accepted, which fixes the border on the valid side as
    // well.
    unsigned int code;
};

// Each row changes one field of a valid file, so the code belongs to that field. The limits come
// in pairs: a map starting at 217 with 40 entries would end at 256 and is refused, while one
// starting at 216 ends at 255 and passes. The y origin of 256 has a zero low byte, so it is only
// noticed if both bytes are read.
const HeaderCase kHeaderCases[] = {
    {"header cut short", TRUE24, -1, 17, 0, 0x4000},
    {"x origin", TRUE24, 8, 1, 2, 0x4000},
    {"y origin", TRUE24, 10, 256, 2, 0x4000},
    {"colour-map type 2", TRUE24, 1, 2, 1, 0x4000},
    {"image type 0", TRUE24, 2, 0, 1, 0x4001},
    {"image type 4", TRUE24, 2, 4, 1, 0x4000},
    {"image type 8", TRUE24, 2, 8, 1, 0x4000},
    {"image type 12", TRUE24, 2, 12, 1, 0x4000},
    {"image type 32", TRUE24, 2, 32, 1, 0x4000},
    {"width 0", TRUE24, 12, 0, 2, 0x4001},
    {"height 0", TRUE24, 14, 0, 2, 0x4001},
    {"depth 0", TRUE24, 16, 0, 1, 0x4002},
    {"depth 12", TRUE24, 16, 12, 1, 0x4002},
    {"true colour depth 8", TRUE24, 16, 8, 1, 0x4002},
    {"true colour depth 16", TRUE24, 16, 16, 1, 0x4002},
    {"depth 40", TRUE24, 16, 40, 1, 0x4002},
    {"alpha bits 1", TRUE32, 17, 1, 1, 0x4002},
    {"alpha bits 8 at depth 24", TRUE24, 17, 8, 1, 0x4002},
    {"grey depth 16", GREY, 16, 16, 1, 0x4002},
    {"grey depth 32", GREY, 16, 32, 1, 0x4002},
    {"colour-mapped depth 16", MAPPED, 16, 16, 1, 0x4002},
    {"colour-mapped depth 24", MAPPED, 16, 24, 1, 0x4002},
    {"colour map past 256 entries", MAPPED, 3, 217, 2, 0x4000},
    {"colour map of 257 entries", MAPPED, 5, 257, 2, 0x4000},
    {"colour-mapped without a map", MAPPED, 1, 0, 1, 0x4000},
    {"colour-map entries of 32 bits", MAPPED, 7, 32, 1, 0x4000},
    {"colour-map entries of 16 bits", MAPPED, 7, 16, 1, 0x4000},
    {"true colour behind a colour map", MAPPED, 2, 2, 1, 0x4000},
    {"grey behind a colour map", MAPPED, 2, 3, 1, 0x4000},
    {"colour map that ends at entry 255", MAPPED, 3, 216, 2, 0},
    {"empty colour map before true colour", TRUE24, 1, 1, 1, 0},
    {"alpha bits 8 at depth 8 are ignored", GREY, 17, 8, 1, 0},
};

TEST(XTgaImport, OpenRefusesEveryUnsupportedHeaderWithItsCode)
{
    for (const HeaderCase& c : kHeaderCases)
    {
        std::string file = MakeTga(SmallPicture(c.base));
        if (c.offset < 0)
        {
            file.resize(c.value);
        }
        else
        {
            file[c.offset] = (char)(c.value & 0xFF);
            if (c.size == 2)
                file[c.offset + 1] = (char)(c.value >> 8);
        }
        KvImportStream stream(file);
        KvAssertRecorder recorder;
        XTgaImport import;
        XTgaImport::sImageInfo info;
        EXPECT_EQ(c.code, (unsigned int)import.Open(&stream, info)) << c.name;
        EXPECT_EQ(0u, recorder.AssertCount()) << c.name;
        // A refused file leaves the importer closed.
        XDibImage color;
        ASSERT_EQ(0, color.Create(XSize(4, 3), KvDepthFormat(24)));
        // In the accepted map case the map starts at 216 while the pixels still use low indexes;
        // Read must succeed even though none of them has an entry in the file.
        if (c.code)
            EXPECT_EQ(0x4003, import.Read(&color, 0)) << c.name;
        else
            EXPECT_EQ(0, import.Read(&color, 0)) << c.name;
    }
}

TEST(XTgaImport, OpenReportsAlphaForEvery32BitFile)
{
    // With 0 the descriptor claims no alpha, yet the fourth byte is still there and must be
    // offered.
    for (int alphaBits : {0, 8})
    {
        TgaPicture picture = SmallPicture(TRUE32);
        picture.descriptorAlpha = alphaBits;
        KvImportStream stream(MakeTga(picture));
        XTgaImport import;
        XTgaImport::sImageInfo info;
        ASSERT_EQ(0, import.Open(&stream, info));
        EXPECT_EQ(24, info.m_colorFormat.GetBpp());
        EXPECT_EQ(8, info.m_alphaFormat.GetBpp());
    }
}

TEST(XTgaImport, ReadWithoutAnOpenFileIsRefused)
{
    XDibImage color;
    ASSERT_EQ(0, color.Create(XSize(4, 3), KvDepthFormat(24)));
    XTgaImport import;
    EXPECT_EQ(0x4003, import.Read(&color, 0));
    KvImportStream stream(MakeTga(SmallPicture(TRUE24)));
    XTgaImport::sImageInfo info;
    // After a successful Open, Close must bring back the same refusal as an importer that was
    // never opened.
    ASSERT_EQ(0, import.Open(&stream, info));
    import.Close();
    EXPECT_EQ(0x4003, import.Read(&color, 0));
}

// One row of width 4 at 24 bits: the header, then the packets given.
std::string OneRowFile(const std::string& packets)
{
    TgaPicture picture = {TRUE24, true, true, 4, 1, 0, ""};
    std::string file = MakeTga(picture);
    // Cutting right after the header drops the generated packets. This works because the picture
    // has neither id nor map, which would otherwise sit in between.
    return file.substr(0, XTgaImport::HEADER_SIZE) + packets;
}

TEST(XTgaImport, PacketsMustEndWithinTheRow)
{
    const std::string pixel = "\x10\x20\x30";
    // A packet byte with the top bit set starts a run, otherwise raw pixels follow; the low seven
    // bits plus one give the count, so 0x83 is a run of four. 0x4006 stands for a packet that
    // passes the end of the row although its data is complete, 0x4004 for data that runs out. The
    // run of \x83\x10 has one of its three pixel bytes.
    struct
    {
        const char* name;
        std::string packets;
        int code;
    } cases[] = {
        {"one run of four", "\x83" + pixel, 0},
        {"a run of two and two raw pixels", "\x81" + pixel + '\x01' + pixel + pixel, 0},
        {"a run of five", "\x84" + pixel, 0x4006},
        {"three raw, then a run of two", '\x02' + pixel + pixel + pixel + "\x81" + pixel, 0x4006},
        {"five raw pixels", '\x04' + pixel + pixel + pixel + pixel + pixel, 0x4006},
        {"no packet byte", "", 0x4004},
        {"a run without its pixel", "\x83\x10", 0x4004},
        {"a raw packet cut short", '\x03' + pixel + pixel, 0x4004},
    };
    for (const auto& c : cases)
    {
        KvImportStream stream(OneRowFile(c.packets));
        XTgaImport import;
        XTgaImport::sImageInfo info;
        ASSERT_EQ(0, import.Open(&stream, info)) << c.name;
        XDibImage color;
        ASSERT_EQ(0, color.Create(XSize(4, 1), KvDepthFormat(24)));
        // The filler differs from the expected pixel, so a pixel that Read skipped cannot pass.
        memset(color.GetPixelPtr(0, 0), 0xEE, 12);
        EXPECT_EQ(c.code, import.Read(&color, 0)) << c.name;
        for (int x = 0; !c.code && x < 4; ++x)
        {
            EXPECT_EQ(pixel, std::string((const char*)color.GetPixelPtr(x, 0), 3)) << c.name << " pixel " << x;
        }
    }
}

TEST(XTgaImport, ImagesTooSmallOrOfTheWrongDepthFailTheAssertion)
{
    struct
    {
        const char* name;
        Kind kind;
        int width;
        int height;
        int depth;
        bool withAlpha;
    } cases[] = {
        {"narrower", TRUE24, 3, 3, 24, false},
        {"lower", TRUE24, 4, 2, 24, false},
        {"true colour into 8 bits", TRUE24, 4, 3, 8, false},
        {"alpha missing", TRUE32, 4, 3, 24, false},
    };
    for (const auto& c : cases)
    {
        KvImportStream stream(MakeTga(SmallPicture(c.kind)));
        XTgaImport import;
        XTgaImport::sImageInfo info;
        ASSERT_EQ(0, import.Open(&stream, info));
        XDibImage color;
        ASSERT_EQ(0, color.Create(XSize(c.width, c.height), KvDepthFormat(c.depth)));
        // Created after Open and Create, so the single assertion counted must come from Read.
        KvAssertRecorder recorder;
        EXPECT_NE(0, import.Read(&color, 0)) << c.name;
        EXPECT_EQ(1u, recorder.AssertCount()) << c.name;
    }
}

// LoadTga's steps: images as Open reports them, then Read. 0 or the first code.
int Decode(const std::string& file)
{
    KvImportStream stream(file);
    XTgaImport import;
    XTgaImport::sImageInfo info;
    int result = import.Open(&stream, info);
    // No image exists yet at this point, so there is nothing to release.
    if (result)
        return result;
    // Allocated on the heap so that the leak checks of the callers see them. Both are always
    // created, even when the file has no alpha, and every path from here on reaches the two
    // Release calls.
    XDibImage* color = XNEW(XDibImage);
    XDibImage* alpha = XNEW(XDibImage);
    result = color->Create(info.m_size, info.m_colorFormat);
    bool hasAlpha = info.m_alphaFormat.GetBitCount() != 0;
    if (!result && hasAlpha)
        result = alpha->Create(info.m_size, info.m_alphaFormat);
    if (!result)
        result = import.Read(color, hasAlpha ? alpha : 0);
    import.Close();
    color->Release();
    alpha->Release();
    return result;
}

std::vector<std::string> DamageFiles()
{
    // Together these have an id, a colour map, both row orders, and raw and compressed data. The
    // tests below decode each file once per byte or per bit, so larger pictures would slow them
    // down quickly.
    return {
        MakeTga(TgaPicture{TRUE32, true, true, 20, 4, 8, "id"}),
        MakeTga(TgaPicture{MAPPED, false, false, 20, 4, 0, ""}),
        MakeTga(TgaPicture{GREY, true, false, 20, 4, 0, ""}),
        MakeTga(TgaPicture{TRUE24, false, true, 20, 4, 0, ""}),
    };
}

TEST(XTgaImport, EveryCutOffFileIsAShortReadAndLeavesNothingBehind)
{
    KvAssertRecorder recorder;
    unsigned long long checkpoint = XGetAllocationSerial();
    for (const std::string& file : DamageFiles())
    {
        for (size_t length = 0; length < file.size(); ++length)
        {
            // A cut inside the header is refused by Open, any later one by Read. This relies on
            // the files ending with their last pixel: with trailing bytes, the longest cuts would
            // decode successfully.
            int expected = length < XTgaImport::HEADER_SIZE ? 0x4000 : 0x4004;
            ASSERT_EQ(expected, Decode(file.substr(0, length))) << "cut at " << length << " of " << file.size();
        }
        ASSERT_EQ(0, Decode(file));
    }
    EXPECT_EQ(0u, recorder.AssertCount());
    EXPECT_EQ("", KvLeaksSince(checkpoint));
}

TEST(XTgaImport, BitFlippedFilesAreReadOrRefusedWithoutHarm)
{
    // 0x4003 is absent because Decode calls Read only after a successful Open. Other results are
    // allowed freely, since a flipped bit may also leave a valid file with different pixels.
    const int codes[] = {0, 0x4000, 0x4001, 0x4002, 0x4004, 0x4006};
    KvAssertRecorder recorder;
    unsigned long long checkpoint = XGetAllocationSerial();
    for (const std::string& file : DamageFiles())
        for (size_t bit = 0; bit < file.size() * 8; ++bit)
        {
            std::string damaged = file;
            damaged[bit / 8] ^= (char)(1 << bit % 8);
            int result = Decode(damaged);
            ASSERT_NE(std::end(codes), std::find(std::begin(codes), std::end(codes), result))
                << "bit " << bit << " gave " << result;
        }
    EXPECT_EQ(0u, recorder.AssertCount());
    EXPECT_EQ("", KvLeaksSince(checkpoint));
}

// The fonts' glyph sheets: uncompressed 8-bit grey, top-down, at the end of each .kvf file.
TEST(XTgaImport, ReadsTheGlyphSheetOfEveryDemoFont)
{
    for (const std::string& font : KvFontNames())
    {
        std::string name = KvFontPath(font);
        XFileStream file;
        ASSERT_EQ(0u, file.Open(name.c_str(), XFileStream::MODE_READ, 0)) << name;
        std::string bytes(file.GetSize(), '\0');
        unsigned int got = 0;
        file.Read(&bytes[0], (unsigned int)bytes.size(), &got);
        ASSERT_EQ(bytes.size(), got);
        unsigned int glyphs, pairs;
        // The counts are copied out because the bytes of a string are not guaranteed to be aligned
        // for an integer.
        memcpy(&glyphs, &bytes[0], 4);
        memcpy(&pairs, &bytes[4], 4);
        // The sheet follows a 32-byte header, 28 bytes per glyph and 8 per pair: 95 glyphs and 10
        // pairs would put it at 32 + 2660 + 80 = 2772.
        size_t sheet = 32 + 28 * (size_t)glyphs + 8 * (size_t)pairs;
        ASSERT_LT(sheet + XTgaImport::HEADER_SIZE, bytes.size()) << name;
        // The whole descriptor is compared: the top-down bit is set and the alpha count is zero.
        ASSERT_EQ(0x20, bytes[sheet + 17]) << name;
        // Open reads from the stream's current position, so the stream has to stand at the start
        // of the sheet.
        file.Seek((int)sheet, XStream::SEEK_FROM_START);

        XTgaImport import;
        XTgaImport::sImageInfo info;
        ASSERT_EQ(0, import.Open(&file, info)) << name;
        ASSERT_EQ(8, info.m_colorFormat.GetBpp());
        XDibImage image;
        ASSERT_EQ(0, image.Create(info.m_size, info.m_colorFormat));
        ASSERT_EQ(0, import.Read(&image, 0)) << name;
        EXPECT_TRUE(image.GetPalette()->IsGrayRamp());
        // The first byte of the sheet is the length of the id behind the header. The cast keeps
        // lengths above 127 from turning negative.
        const char* pixels = &bytes[sheet + XTgaImport::HEADER_SIZE + (unsigned char)bytes[sheet]];
        // The pixels must fill the file exactly to its end, which rules out a colour map before
        // them or extra bytes after them. The row comparison below stays within the buffer because
        // of it.
        ASSERT_EQ(bytes.size(), (size_t)(pixels - &bytes[0]) + (size_t)info.m_size.cx * info.m_size.cy) << name;
        for (int y = 0; y < info.m_size.cy; ++y)
            ASSERT_EQ(0, memcmp(pixels + (size_t)y * info.m_size.cx, image.GetPixelPtr(0, y), info.m_size.cx))
                << name << " row " << y;
    }
}

}  // namespace
