/*
 * Checks the reading of a picture set's caption file: a 32-bit count, then for each picture a
 * length and that many bytes of text. The helpers load the bytes from a memory stream and collect
 * the captions as they are formatted for showing, which the tests compare with the texts they put
 * in. Damaged files must keep the captions read before the damage and be reported as data errors,
 * without a failed assert.
 */
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>
#include "kvmemorystream.h"
#include "kvdemocd.h"
#include "kvsoftlistfile.h"
#include "kvtest.h"
#include "xcaptionfile.h"

namespace {

// Put in front by FormatCaption; the file itself holds the bare text.
const std::string kPrefix = "<c=#ffffff>";

bool Load(XCaptionFile& captions, const std::string& bytes)
{
    // The stream is gone once this returns, while the captions are formatted later, so they cannot
    // depend on it.
    KvMemoryStream stream(bytes);
    return captions.Load(&stream);
}

// The caption of a picture as the scenes show it; "-" for none.
std::string Caption(const XCaptionFile& captions, unsigned int index)
{
    char buffer[XCaptionFile::CAPTION_BUFFER_SIZE];
    // Filled with a letter so that an empty result counts only if FormatCaption writes the 0 byte
    // itself, also when it returns false.
    memset(buffer, 'Z', sizeof(buffer));
    bool shown = captions.FormatCaption(index, buffer);
    EXPECT_EQ(shown, buffer[0] != 0);
    return shown ? std::string(buffer) : "-";
}

std::vector<std::string> Captions(const XCaptionFile& captions)
{
    std::vector<std::string> all;
    for (unsigned int i = 0; i < captions.GetCount(); ++i)
        all.push_back(Caption(captions, i));
    return all;
}

TEST(XCaptionFile, GeneratedSet)
{
    std::string bytes = KvReadDemoCdFile("System\\Data\\Viewer\\Set_01.ini");
    KvAssertRecorder recorder;
    XCaptionFile captions;
    ASSERT_TRUE(Load(captions, bytes));
    EXPECT_EQ(0u, recorder.DataCheckCount());
    ASSERT_EQ(10u, captions.GetCount());
    std::vector<std::string> texts;
    for (unsigned int i = 0; i < captions.GetCount(); ++i)
    {
        std::string caption = Caption(captions, i);
        EXPECT_TRUE(caption == "-" || caption.compare(0, kPrefix.size(), kPrefix) == 0) << caption;
        texts.push_back(caption == "-" ? "" : caption.substr(kPrefix.size()));
    }
    // Index 8 is a picture with an empty caption, index 10 lies past the last one; both show
    // nothing.
    EXPECT_EQ("-", Caption(captions, 8));
    EXPECT_EQ("-", Caption(captions, 10));
    // One caption for each picture of the set.
    for (unsigned int picture = 1; picture <= captions.GetCount() + 1; ++picture)
    {
        char thumb[64];
        snprintf(thumb, sizeof(thumb), "System\\Image\\Viewer\\Set_01\\Thumb\\%.3u.jpg", picture);
        EXPECT_EQ(picture <= captions.GetCount(), KvDemoCdFileExists(thumb)) << thumb;
    }
    // Each caption whole: written back they give the file.
    EXPECT_EQ(bytes, KvCaptionFile(texts));
}

TEST(XCaptionFile, DamagedFiles)
{
    // The first letter differs from the rest, so the cut to 500 letters is seen to keep the
    // beginning and not the end.
    std::string overlong(600, 'a');
    overlong[0] = 'b';
    struct Case
    {
        const char* what;
        std::string bytes;
        std::vector<std::string> shown;
        // Whether a data error must be reported. A record without a 0 byte is reported yet shown
        // whole, and the next one is still found by the length; a 0 byte inside a record just ends
        // its text there.
        bool damaged;
    } cases[] = {
        {"whole", KvCaptionFile({"one", "", "three"}), {kPrefix + "one", "-", kPrefix + "three"}, false},
        {"count 0", KvLe32(0) + KvListString("unread"), {}, false},
        {"count past the records",
         KvLe32(5) + KvListString("one") + KvListString("two"),
         {kPrefix + "one", kPrefix + "two"},
         true},
        {"length past the end", KvLe32(3) + KvListString("one") + KvLe32(0x7FFFFFFF) + "two", {kPrefix + "one"}, true},
        {"length of 0xFFFFFFFF", KvLe32(2) + KvLe32(0xFFFFFFFF) + "xx", {}, true},
        {"no 0 byte", KvLe32(2) + KvLe32(3) + "abc" + KvListString("d"), {kPrefix + "abc", kPrefix + "d"}, true},
        {"0 byte inside", KvLe32(1) + KvLe32(5) + std::string("ab\0cd", 5), {kPrefix + "ab"}, false},
        {"overlong caption", KvCaptionFile({overlong}), {kPrefix + overlong.substr(0, 500)}, false},
        {"short file", std::string("\1\0\0", 3), {}, true},
        {"empty file", std::string(), {}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Taken before the inner block, whose end destroys the captions and the recorder, so that
        // whatever is still allocated afterwards is a leak.
        unsigned long long serial = XGetAllocationSerial();
        {
            KvAssertRecorder recorder;
            XCaptionFile captions;
            bool loaded = Load(captions, c.bytes);
            // Loading succeeds as soon as the 4 bytes of the count are there, even if the records
            // after it are damaged.
            EXPECT_EQ(c.bytes.size() >= 4, loaded);
            EXPECT_EQ(c.shown, Captions(captions));
            EXPECT_EQ("-", Caption(captions, (unsigned int)c.shown.size()));
            EXPECT_EQ(0u, recorder.AssertCount());
            EXPECT_EQ(c.damaged, recorder.DataCheckCount() != 0);
        }
        EXPECT_EQ("", KvLeaksSince(serial));
    }
}

TEST(XCaptionFile, AtMost999Pictures)
{
    std::string bytes = KvLe32(1500);
    // The odd indexes get a length of 0 and no bytes, an empty caption; index 998 is the text
    // p999, the last one kept.
    for (int i = 0; i < 1500; ++i)
        bytes += i % 2 ? KvLe32(0) : KvListString("p" + std::to_string(i + 1));
    KvAssertRecorder recorder;
    XCaptionFile captions;
    ASSERT_TRUE(Load(captions, bytes));
    EXPECT_EQ(999u, captions.GetCount());
    EXPECT_EQ(kPrefix + "p999", Caption(captions, 998));
    EXPECT_EQ("-", Caption(captions, 999));
    // One report for the whole surplus, not one for each of the 501 dropped records.
    EXPECT_EQ(1u, recorder.DataCheckCount());
}

TEST(XCaptionFile, CutAtEveryByteKeepsTheWholeRecords)
{
    std::vector<std::string> texts = {"first", "", "third caption", "4"};
    std::string bytes = KvCaptionFile(texts);
    KvAssertRecorder recorder;
    for (size_t cut = 0; cut <= bytes.size(); ++cut)
    {
        XCaptionFile captions;
        // The result is not checked, as cuts below 4 bytes lack the count and fail to load.
        Load(captions, bytes.substr(0, cut));
        std::vector<std::string> shown = Captions(captions);
        size_t whole = 0;
        // Counts the leading captions that fit whole into the cut: a file of only the first n
        // texts is as long as the full file up to the end of its record n.
        while (whole < texts.size() &&
               KvCaptionFile(std::vector<std::string>(texts.begin(), texts.begin() + whole + 1)).size() <= cut)
            ++whole;
        ASSERT_EQ(whole, shown.size()) << cut;
        for (size_t i = 0; i < whole; ++i)
            EXPECT_EQ(texts[i].empty() ? "-" : kPrefix + texts[i], shown[i]);
    }
    EXPECT_EQ(0u, recorder.AssertCount());
}

TEST(XCaptionFile, MissingFile)
{
    KvAssertRecorder recorder;
    XCaptionFile captions;
    // A null stream is an ordinary failure: no assert, and the object stays empty but can still be
    // asked for captions.
    EXPECT_FALSE(captions.Load(0));
    EXPECT_EQ(0u, captions.GetCount());
    EXPECT_EQ("-", Caption(captions, 0));
    EXPECT_EQ(0u, recorder.AssertCount());
}

}  // namespace
