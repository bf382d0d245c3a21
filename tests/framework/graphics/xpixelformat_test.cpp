/*
 * Pins down the pixel-format word by sending depths in through SetBpp and hand-made words in
 * through SetWord, then reading both back through GetWord, GetBpp and GetBitCount. SetBpp and
 * GetBpp have to agree on one set of words, so a changed bit position shows up here as a wrong
 * word or a lost depth. The tests share only the constant table.
 */
#include <gtest/gtest.h>
#include "kvtest.h"
#include "xpixelformat.h"

namespace {

struct DepthCase
{
    int depth;
    unsigned int word;
    unsigned int bitCount;
};

// At 15 bits the word counts one alpha bit beside 5-5-5 colour, so the bit count is 16 while the
// depth stays 15.
const DepthCase kDepths[] = {
    {1, 0x00000104, 1},   {4, 0x00000404, 4},   {8, 0x00000804, 8},   {15, 0x00AAA012, 16},
    {16, 0x00ACA002, 16}, {24, 0x01110002, 24}, {32, 0x01110082, 32},
};

TEST(XPixelFormat, EveryDepthHasItsWord)
{
    for (const DepthCase& c : kDepths)
    {
        XPixelFormat format;
        EXPECT_EQ(0, format.SetBpp(c.depth)) << c.depth;
        EXPECT_EQ(c.word, format.GetWord()) << c.depth;
        EXPECT_EQ(c.depth, format.GetBpp()) << c.depth;
        EXPECT_EQ(c.bitCount, format.GetBitCount()) << c.depth;
    }
}

TEST(XPixelFormat, SetBppReplacesOnlyTheFields)
{
    XPixelFormat format;
    // 0xFE000001 sets bit 0 and bits 25 to 31, which no word in kDepths uses; SetBpp and Clear
    // must carry them over.
    format.SetWord(0xFE000001 | 0x01110002);
    EXPECT_EQ(0, format.SetBpp(8));
    EXPECT_EQ(0xFE000001 | 0x00000804u, format.GetWord());
    format.Clear();
    EXPECT_EQ(0xFE000001u, format.GetWord());
    EXPECT_EQ(0, format.GetBpp());
    EXPECT_EQ(0u, XPixelFormat().GetWord());
}

TEST(XPixelFormat, UnsupportedDepthsChangeNothing)
{
    XPixelFormat format;
    // Starting from a valid 24-bit word shows that a refused depth neither clears nor half-writes
    // it.
    format.SetBpp(24);
    for (int depth : {0, 2, 12, 33, -8})
    {
        EXPECT_EQ(0x4000, format.SetBpp(depth)) << depth;
        EXPECT_EQ(0x01110002u, format.GetWord()) << depth;
    }
}

TEST(XPixelFormat, WordsOutsideTheTableHaveNoDepth)
{
    const unsigned int words[] = {
        0x00000204,  // indexed with 2 index bits
        0x00000814,  // indexed with an alpha bit
        0x01110804,  // indexed with colour widths is still 8-bit
        0x01110802,  // direct with index bits
        0x01110012,  // 8-8-8 with one alpha bit
        0x00ACA012,  // 5-6-5 with an alpha bit
        0x01110006,  // kind 3
    };
    const int depths[] = {0, 0, 8, 0, 0, 0, 0};
    for (size_t i = 0; i < sizeof words / sizeof words[0]; ++i)
    {
        XPixelFormat format;
        format.SetWord(words[i]);
        EXPECT_EQ(depths[i], format.GetBpp()) << std::hex << words[i];
    }
}

TEST(XPixelFormat, CopiesCarryTheWholeWord)
{
    XPixelFormat format;
    format.SetWord(0x80000001 | 0x00ACA002);
    XPixelFormat copy(format);
    XPixelFormat assigned;
    assigned = format;
    EXPECT_EQ(format.GetWord(), copy.GetWord());
    EXPECT_EQ(format.GetWord(), assigned.GetWord());
}

}  // namespace
