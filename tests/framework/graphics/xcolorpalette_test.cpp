/*
 * Checks how a palette of four-byte entries fills itself with colour masks, a grey ramp or given
 * colours, and who owns its memory. Tests that attach a vector read the results straight from it,
 * since the palette writes into that storage in place. Tests that call Create with no storage go
 * through GetEntry instead. Storage is prefilled with a marker value, so an entry that changes
 * without being asked for shows up.
 */
#include <gtest/gtest.h>
#include <vector>
#include "kvtest.h"
#include "xcolorpalette.h"

namespace {

XPixelFormat Format(int depth)
{
    XPixelFormat format;
    format.SetBpp(depth);
    return format;
}

// Joins the bytes lowest first, so bytes 1, 2, 3, 0 read as 0x00030201. The fourth byte is cast
// before its shift because a value of 0x80 or more would not fit a signed int.
unsigned int Word(XColorPalette& palette, unsigned int index)
{
    const unsigned char* entry = palette.GetEntry(index);
    return entry[0] | entry[1] << 8 | entry[2] << 16 | (unsigned int)entry[3] << 24;
}

TEST(XColorPalette, BitfieldMasksByDepth)
{
    struct Case
    {
        int depth;
        int result;
        unsigned int masks[3];
    };
    const Case cases[] = {
        {15, 0, {0x001F, 0x03E0, 0x7C00}},
        {16, 0, {0x001F, 0x07E0, 0xF800}},
        {32, 0, {0x000000FF, 0x0000FF00, 0x00FF0000}},
        {24, 0x4001, {0xAAAAAAAA, 0xAAAAAAAA, 0xAAAAAAAA}},
        {8, 0x4001, {0xAAAAAAAA, 0xAAAAAAAA, 0xAAAAAAAA}},
    };
    for (const Case& c : cases)
    {
        // Eight entries are given although three are used. The marker proves that the refused
        // depths 24 and 8 write nothing and that the accepted ones leave entry 3 alone.
        std::vector<unsigned int> storage(8, 0xAAAAAAAA);
        XColorPalette palette;
        palette.Attach(Format(32), 8, storage.data());
        EXPECT_EQ(c.result, palette.SetBitfieldMasks(c.depth)) << c.depth;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(c.masks[i], storage[i]) << c.depth << " entry " << i;
        EXPECT_EQ(0xAAAAAAAAu, storage[3]) << c.depth;
    }
}

TEST(XColorPalette, MasksNeedThreeEntriesOfTheWordFormat)
{
    std::vector<unsigned int> storage(4, 0);
    XColorPalette palette;
    // The count passed to Attach decides, not the size of the vector: two entries cannot hold
    // three masks, so the call fails although four words exist.
    palette.Attach(Format(32), 2, storage.data());
    EXPECT_EQ(0x4002, palette.SetBitfieldMasks(16));
    palette.Attach(Format(24), 4, storage.data());
    EXPECT_EQ(0x4000, palette.SetBitfieldMasks(16));
    EXPECT_EQ(std::vector<unsigned int>(4, 0), storage);
}

TEST(XColorPalette, GreyRamp)
{
    XColorPalette palette;
    // A ramp needs 256 entries. With 16 the call fails and the palette does not report itself as
    // grey.
    ASSERT_EQ(0, palette.Create(Format(32), 16, 0));
    EXPECT_EQ(0x4002, palette.SetGrayRamp());
    EXPECT_EQ(0, palette.IsGrayRamp());
    ASSERT_EQ(0, palette.Create(Format(32), 256, 0));
    EXPECT_EQ(0, palette.SetGrayRamp());
    EXPECT_EQ(1, palette.IsGrayRamp());
    EXPECT_EQ(0x00000000u, Word(palette, 0));
    EXPECT_EQ(0x00808080u, Word(palette, 128));
    EXPECT_EQ(0x00FFFFFFu, Word(palette, 255));
    ASSERT_EQ(0, palette.Create(Format(24), 256, 0));
    EXPECT_EQ(0x4000, palette.SetGrayRamp());
    EXPECT_EQ(0, palette.IsGrayRamp());
}

TEST(XColorPalette, SetEntriesTakesThreeBytesAndClearsTheFourth)
{
    std::vector<unsigned int> storage(8, 0xFFFFFFFF);
    XColorPalette palette;
    palette.Attach(Format(32), 8, storage.data());
    const unsigned char colours[] = {1, 2, 3, 4, 5, 6};
    // The source is packed at three bytes a colour while the entries are four apart, so bytes 4,
    // 5, 6 land in entry 6.
    palette.SetEntries(5, 2, colours, 0);
    EXPECT_EQ(0xFFFFFFFFu, storage[4]);
    EXPECT_EQ(0x00030201u, storage[5]);
    EXPECT_EQ(0x00060504u, storage[6]);
    EXPECT_EQ(0xFFFFFFFFu, storage[7]);
}

// A colour map read from a file may claim more entries than the palette has.
TEST(XColorPalette, SetEntriesNeverWritesPastTheEntries)
{
    std::vector<unsigned int> storage(8, 0xFFFFFFFF);
    XColorPalette palette;
    palette.Attach(Format(32), 4, storage.data());
    std::vector<unsigned char> colours(30, 7);
    KvAssertRecorder recorder;
    // Starting at entry 2 of 4, just two of the ten colours fit. Entry 3 is the last one written
    // and the overrun is reported once.
    palette.SetEntries(2, 10, colours.data(), 0);
    EXPECT_EQ(1u, recorder.DataCheckCount());
    EXPECT_EQ(0x00070707u, storage[3]);
    EXPECT_EQ(0xFFFFFFFFu, storage[4]);
    // Start plus count wraps in 32 bits here, to 1, and to 0 in the next call. A range check on
    // that sum would let both through, so the test wants a report for each and no write.
    palette.SetEntries(0xFFFFFFFF, 2, colours.data(), 0);
    palette.SetEntries(1, 0xFFFFFFFF, colours.data(), 0);
    EXPECT_EQ(3u, recorder.DataCheckCount());
    EXPECT_EQ(0u, recorder.AssertCount());
    EXPECT_EQ(0xFFFFFFFFu, storage[0]);
    EXPECT_EQ(0xFFFFFFFFu, storage[4]);
}

TEST(XColorPalette, AttachedStorageIsNeverFreed)
{
    // The serial is compared at the end to show that neither Create with given storage nor Attach
    // allocates.
    unsigned long long serial = XGetAllocationSerial();
    std::vector<unsigned int> storage(4, 0x12345678);
    {
        XColorPalette palette;
        palette.Create(Format(32), 4, storage.data());
        EXPECT_EQ(reinterpret_cast<unsigned char*>(storage.data()) + 8, palette.GetEntry(2));
        palette.Free();
        EXPECT_EQ(0u, palette.GetCount());
        palette.Attach(Format(32), 4, storage.data());
    }
    EXPECT_EQ(std::vector<unsigned int>(4, 0x12345678), storage);
    EXPECT_EQ(serial, XGetAllocationSerial());
}

TEST(XColorPalette, CreateAllocatesAndReplacesTheEntries)
{
    XColorPalette palette;
    ASSERT_EQ(0, palette.Create(Format(32), 256, 0));
    EXPECT_EQ(256u, palette.GetCount());
    EXPECT_EQ(0x01110082u, palette.GetEntryFormat().GetWord());
    unsigned char* first = palette.GetEntry(0);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first + 4 * 255, palette.GetEntry(255));
    palette.SetGrayRamp();
    // Creating again drops the 256 grey entries, so both the count and the grey state must follow
    // the new, smaller palette.
    ASSERT_EQ(0, palette.Create(Format(32), 2, 0));
    EXPECT_EQ(2u, palette.GetCount());
    EXPECT_EQ(0, palette.IsGrayRamp());
}

TEST(XColorPalette, OperationsWithoutEntriesAreReported)
{
    KvAssertRecorder recorder;
    XColorPalette palette;
    EXPECT_EQ(nullptr, palette.GetEntry(0));
    palette.SetEntries(0, 1, reinterpret_cast<const unsigned char*>("abc"), 0);
    EXPECT_NE(0, palette.SetGrayRamp());
    EXPECT_NE(0, palette.SetBitfieldMasks(16));
    palette.Attach(Format(32), 4, 0);
    // One report for each of the five calls above, the last being Attach with a null pointer for
    // four entries.
    EXPECT_EQ(5u, recorder.AssertCount());
    EXPECT_EQ("xcolorpalette.cpp", recorder.Asserts()[0].file);
}

}  // namespace
