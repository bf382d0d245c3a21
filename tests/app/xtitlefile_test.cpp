/*
 * Loads a title from a memory stream and compares the markup XTitleFile returns with the expected
 * text between title tags. A recorder made before each load catches what the code raises: ordinary
 * asserts must never appear, while a data check must appear exactly when the case is marked
 * damaged. Over-long text is thus still loaded and cut, and an empty file still counts as a title.
 * Only the null stream gives no title and empty markup.
 */
#include <gtest/gtest.h>
#include <string>
#include "kvmemorystream.h"
#include "kvtest.h"
#include "xtitlefile.h"

namespace {

TEST(XTitleFile, TitleMarkup)
{
    std::string longText(300, 'x');
    // The trailing run of backslashes loses one when its length is odd, after the cut to 240
    // bytes. 239 letters plus two backslashes make 241 bytes; the cut leaves one backslash, which
    // is dropped, so 239 letters remain.
    struct Case
    {
        const char* what;
        std::string file;
        std::string title;
        bool damaged;
    } cases[] = {
        {"plain", "Kancel\xe1\xf8 2007", "Kancel\xe1\xf8 2007", false},
        {"empty", "", "", false},
        {"240 bytes", longText.substr(0, 240), longText.substr(0, 240), false},
        {"too long", longText, longText.substr(0, 240), true},
        {"lone backslash at the end", "Title\\", "Title", false},
        {"escaped backslash at the end", "Title\\\\", "Title\\\\", false},
        {"three backslashes", "T\\\\\\", "T\\\\", false},
        {"cut before a backslash pair", longText.substr(0, 239) + "\\\\", longText.substr(0, 239), true},
        {"backslash inside", "a\\<b", "a\\<b", false},
        {"0 byte inside", std::string("Top\0hidden", 10), "Top", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        KvAssertRecorder recorder;
        KvMemoryStream stream(c.file);
        XTitleFile title;
        ASSERT_TRUE(title.Load(&stream));
        EXPECT_TRUE(title.HasTitle());
        EXPECT_EQ("<title>" + c.title + "</title>", title.GetMarkup());
        EXPECT_EQ(0u, recorder.AssertCount());
        EXPECT_EQ(c.damaged, recorder.DataCheckCount() != 0);
    }
}

TEST(XTitleFile, MissingFileGivesNoTitle)
{
    KvAssertRecorder recorder;
    XTitleFile title;
    EXPECT_FALSE(title.Load(0));
    EXPECT_FALSE(title.HasTitle());
    EXPECT_EQ(std::string(""), title.GetMarkup());
    EXPECT_EQ(0u, recorder.AssertCount());
}

}  // namespace
