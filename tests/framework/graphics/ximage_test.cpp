/*
 * Exercises the bare image base class: simple queries answer with empty values silently, while the
 * operations a derived class has to supply raise assertions.
 */
#include <gtest/gtest.h>
#include "kvtest.h"
#include "ximage.h"

namespace {

TEST(XImage, TheBaseAnswersEmptyAndReportsWhatASubclassMustProvide)
{
    XImage image;
    KvAssertRecorder recorder;
    EXPECT_EQ(nullptr, image.GetPalette());
    EXPECT_EQ(0u, image.GetPixelFormat().GetWord());
    EXPECT_EQ(0, image.GetChannel(0, 0, 0));
    EXPECT_EQ(0u, image.GetCaps());
    // Zero here means the five counted at the end come from the calls below.
    EXPECT_EQ(0u, recorder.AssertCount());
    int bitOffset = 5;
    EXPECT_EQ(nullptr, image.GetPixelPtrEx(0, 0, bitOffset));
    EXPECT_EQ(nullptr, image.GetPixelPtr(0, 0));
    image.Reserved9(0, 0, 0, 0);
    image.GetSize();
    EXPECT_EQ(0, image.CopyTo(&image, XPoint(0, 0), XRect(0, 0, 1, 1)));
    EXPECT_EQ(5u, recorder.AssertCount());
    EXPECT_EQ("ximage.cpp", recorder.Asserts()[0].file);
}

}  // namespace
