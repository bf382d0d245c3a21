/*
 * Drives XScriptTokenizer over texts in memory and compares its tokens as readable lists. A test
 * sets the newline mode if it needs one, calls Open with a stream and then NextToken until the
 * end. Describe turns one token into a short word, and has to run before the next token is fetched
 * because it reads the text and number from the tokenizer's current state. Further tests cover
 * line numbers, long texts, absent or short streams, and opening a second text.
 */
#include <gtest/gtest.h>
#include <stdio.h>
#include <string>
#include "kvmemorystream.h"
#include "kvtest.h"
#include "xscripttokenizer.h"

namespace {

// Control bytes and bytes above 127 as \xNN, so failures stay readable.
std::string Shown(const std::string& text)
{
    std::string shown;
    // Unsigned, since a signed char of 0xEC would widen to a negative int and print as FFFFFFEC
    // instead of EC.
    for (unsigned char c : text)
    {
        char escaped[8];
        snprintf(escaped, sizeof(escaped), "\\x%02X", c);
        shown += c < 32 || c > 126 ? std::string(escaped) : std::string(1, (char)c);
    }
    return shown;
}

std::string Describe(XScriptTokenizer& tokenizer, int token)
{
    switch (token)
    {
    case XScriptTokenizer::TOKEN_END:
        return "end";
    case XScriptTokenizer::TOKEN_NEWLINE:
        return "nl";
    case XScriptTokenizer::TOKEN_NUMBER:
        return "num:" + std::to_string((unsigned long long)tokenizer.GetNumber());
    case XScriptTokenizer::TOKEN_STRING:
    case XScriptTokenizer::TOKEN_IDENTIFIER:
    {
        // The -1 shows up as a mismatch if the call leaves the length unset. The text is read up
        // to its NUL, so both lengths must agree.
        int length = -1;
        std::string text = tokenizer.GetTextWithLength(&length);
        EXPECT_EQ(text.size(), (size_t)length);
        return (token == XScriptTokenizer::TOKEN_STRING ? "str:" : "id:") + Shown(text);
    }
    }
    // A single-character token is its own character code. Shown is not applied, so \x7F stands raw
    // in the expected list.
    return std::string(1, (char)token);
}

// Every token until the end is given twice in a row (the second is not listed).
std::string Tokens(XScriptTokenizer& tokenizer)
{
    std::string list;
    bool ended = false;
    // One end is not enough to stop, because a NUL gives an end with more tokens behind it. The
    // limit keeps a tokenizer that never gives two ends in a row from hanging the test, and the
    // dots then make the comparison fail.
    for (int calls = 0; calls < 10000; ++calls)
    {
        int token = tokenizer.NextToken();
        if (token == XScriptTokenizer::TOKEN_END && ended)
            return list;
        ended = token == XScriptTokenizer::TOKEN_END;
        list += (list.empty() ? "" : " ") + Describe(tokenizer, token);
    }
    return list + " ...";
}

// The rows fix these rules: a carriage return ends a line, a lone line feed does not. Numbers wrap
// at 2^32, so 4294967297 gives 1. A minus sign or a point is its own token, so 1.25 gives three.
// In strings an unknown escape such as \q keeps both characters. The star that opens a block
// comment cannot also close it.
TEST(XScriptTokenizer, TokenTable)
{
    struct Case
    {
        // A std::string, because two rows hold a NUL in the middle and need an explicit length.
        std::string text;
        // With 1 line breaks come as tokens, with 0 they are skipped; the line count goes on
        // either way.
        int newlineMode;
        const char* tokens;
        // The line reached at the end. Breaks inside strings and comments count too: the row with
        // one in a string, one in a block comment and one after a line comment ends on 4.
        int line;
    } cases[] = {
        {"", 0, "end", 1},
        {"IMAGE 10,20", 0, "id:IMAGE num:10 , num:20 end", 1},
        {"_a1 = \"s\" 12; # ( ) [ ] . @ - + * ! { } ~ \x7F", 0,
         "id:_a1 = str:s num:12 ; # ( ) [ ] . @ - + * ! { } ~ \x7F end", 1},
        {"/ x /x", 0, "/ id:x / id:x end", 1},
        // Czech letters (Windows-1250) are blanks outside strings and split identifiers.
        {"m\xECsto \"m\xECsto\"", 0, "id:m id:sto str:m\\xECsto end", 1},
        {"a\xE9"
         "b",
         0, "id:a id:b end", 1},
        {"a\tb\x01"
         "c",
         0, "id:a id:b id:c end", 1},
        {"a\r\nb", 1, "id:a nl id:b end", 2},
        {"a\r\nb", 0, "id:a id:b end", 2},
        {"a\rb", 1, "id:a nl id:b end", 2},
        {"a\nb", 1, "id:a id:b end", 1},
        {"a\r\n\r\n  b", 1, "id:a nl nl id:b end", 3},
        {"a\r\n", 1, "id:a nl end", 2},
        // A line comment ends its line as the line break would.
        {"x // note\r\ny", 1, "id:x nl id:y end", 2},
        {"x // note\r\ny", 0, "id:x id:y end", 2},
        {"x // note", 1, "id:x end", 1},
        {"4294967296 007 4294967295 4294967297", 0, "num:0 num:7 num:4294967295 num:1 end", 1},
        {"-5 1.25", 0, "- num:5 num:1 . num:25 end", 1},
        {"\"a\\\"b\\\\c\\nd\\qe\\rf\"", 0, "str:a\"b\\c\\x0Ad\\qe\\x0Df end", 1},
        {"\"abc", 0, "str:abc end", 1},
        {"\"ab\\", 0, "str:ab\\ end", 1},
        {"\"\" x", 0, "str: id:x end", 1},
        {"\"a\r\nb\" /* \r\n */ x // \r\n", 0, "str:a\\x0D\\x0Ab id:x end", 4},
        {"/* a **/5 /* b * / c */6", 0, "num:5 num:6 end", 1},
        {"a /* b", 0, "id:a end", 1},
        {"/*/ x */y", 0, "id:y end", 1},
        // A NUL ends the tokens of this call; the next call goes on after it.
        {std::string("a \0 b", 5), 0, "id:a end id:b end", 1},
        {std::string("\"a\0b\" c", 7), 0, "str:a id:b str: c end", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Shown(c.text));
        KvMemoryStream source(c.text);
        XScriptTokenizer tokenizer;
        tokenizer.SetNewlineMode(c.newlineMode);
        ASSERT_EQ(0, tokenizer.Open(&source));
        EXPECT_EQ(c.tokens, Tokens(tokenizer));
        EXPECT_EQ(c.line, tokenizer.GetLine());
    }
}

TEST(XScriptTokenizer, TokenLineIsTheLineATokenStandsOn)
{
    // By line: a on 1, nothing on 2, b on 3, the string from 4 to 5, the block comment from 5 to 6
    // with d behind it, and the end on 7.
    KvMemoryStream source("a\r\n\r\n  b // c\r\n\"x\r\ny\" /*\r\n*/ d\r\n");
    XScriptTokenizer tokenizer;
    tokenizer.SetNewlineMode(1);
    ASSERT_EQ(0, tokenizer.Open(&source));
    std::string lines;
    for (int token = tokenizer.NextToken(); token != XScriptTokenizer::TOKEN_END; token = tokenizer.NextToken())
        lines += Describe(tokenizer, token) + "@" + std::to_string(tokenizer.GetTokenLine()) + " ";
    // A string over two lines gives the line it starts on, and a newline token the line it ends.
    // The break inside the block comment counts as a line but gives no token.
    EXPECT_EQ("id:a@1 nl@1 nl@2 id:b@3 nl@3 str:x\\x0D\\x0Ay@4 id:d@6 nl@6 ", lines);
    EXPECT_EQ(7, tokenizer.GetTokenLine());
}

TEST(XScriptTokenizer, NumberKeepsTheLastTextAndGivesItsIntegerThroughUnsigned)
{
    KvMemoryStream source("name 4278190335 \"s\" 12");
    XScriptTokenizer tokenizer;
    ASSERT_EQ(0, tokenizer.Open(&source));
    EXPECT_EQ(XScriptTokenizer::TOKEN_IDENTIFIER, tokenizer.NextToken());
    EXPECT_EQ(XScriptTokenizer::TOKEN_NUMBER, tokenizer.NextToken());
    // A number leaves the text alone, so the last identifier or string stays readable until
    // another one replaces it.
    EXPECT_STREQ("name", tokenizer.GetText());
    EXPECT_EQ(4278190335.0, tokenizer.GetNumber());
    // 4278190335 is 0xFF0000FF, more than an int holds. Through unsigned it becomes -16776961;
    // converting the double straight to int would be undefined.
    EXPECT_EQ((int)0xFF0000FF, tokenizer.GetInteger());
    EXPECT_EQ(XScriptTokenizer::TOKEN_STRING, tokenizer.NextToken());
    EXPECT_EQ(XScriptTokenizer::TOKEN_NUMBER, tokenizer.NextToken());
    EXPECT_STREQ("s", tokenizer.GetText());
    EXPECT_EQ(12, tokenizer.GetInteger());
}

TEST(XScriptTokenizer, LongIdentifiersAndStringsGrowTheText)
{
    // Two lengths next to each other around a power of two and one far above it, so the text has
    // to grow at different points.
    for (size_t length : {2047u, 2048u, 5000u})
    {
        SCOPED_TRACE(length);
        std::string identifier(length, 'k'), text(length, 'x');
        // The ends are marked, with a digit last in the identifier and a byte that is blank
        // outside strings first in the string, so a lost or shifted character shows.
        identifier[length - 1] = '9';
        text[0] = '\xE9';
        unsigned long long serial = XGetAllocationSerial();
        {
            KvMemoryStream source(identifier + " \"" + text + "\" end");
            XScriptTokenizer tokenizer;
            ASSERT_EQ(0, tokenizer.Open(&source));
            int got = 0;
            EXPECT_EQ(XScriptTokenizer::TOKEN_IDENTIFIER, tokenizer.NextToken());
            EXPECT_EQ(identifier, std::string(tokenizer.GetTextWithLength(&got)));
            EXPECT_EQ((int)length, got);
            EXPECT_EQ(XScriptTokenizer::TOKEN_STRING, tokenizer.NextToken());
            EXPECT_EQ(text, std::string(tokenizer.GetTextWithLength(&got)));
            EXPECT_EQ((int)length, got);
            EXPECT_EQ(XScriptTokenizer::TOKEN_IDENTIFIER, tokenizer.NextToken());
            EXPECT_STREQ("end", tokenizer.GetText());
        }
        EXPECT_EQ("", KvLeaksSince(serial));
    }
}

TEST(XScriptTokenizer, OpenReportsNoStreamAndShortReads)
{
    KvAssertRecorder recorder;
    XScriptTokenizer tokenizer;
    EXPECT_EQ(XScriptTokenizer::TOKEN_END, tokenizer.NextToken());
    // A null stream is reported as a data check, not an assertion, and NextToken still answers
    // with an end afterwards.
    EXPECT_EQ(XScriptTokenizer::RESULT_NO_STREAM, tokenizer.Open(0));
    EXPECT_EQ(1u, recorder.DataCheckCount());
    EXPECT_EQ(XScriptTokenizer::TOKEN_END, tokenizer.NextToken());

    // The stream claims more than it holds: the text ends at what was read.
    KvMemoryStream source("a\r\nb");
    source.ClaimSize(100);
    // Only 4 of the 100 claimed bytes arrive. Open reports that, yet the tokens of those 4 can
    // still be read.
    EXPECT_EQ(XScriptTokenizer::RESULT_SHORT_READ, tokenizer.Open(&source));
    EXPECT_EQ("id:a id:b end", Tokens(tokenizer));
    EXPECT_EQ(2, tokenizer.GetLine());
    EXPECT_EQ(0u, recorder.AssertCount());
}

TEST(XScriptTokenizer, SecondOpenReplacesTheTextAndKeepsModeAndLineOfItsOwn)
{
    KvMemoryStream first("one\r\ntwo three"), second("four");
    XScriptTokenizer tokenizer;
    // SetNewlineMode returns the mode it replaces: 0 here, and 1 further down, which shows that
    // the second Open kept the mode.
    EXPECT_EQ(0, tokenizer.SetNewlineMode(1));
    ASSERT_EQ(0, tokenizer.Open(&first));
    EXPECT_EQ("id:one", Describe(tokenizer, tokenizer.NextToken()));
    EXPECT_EQ(XScriptTokenizer::TOKEN_NEWLINE, tokenizer.NextToken());
    EXPECT_EQ(2, tokenizer.GetLine());
    // Opened while the first text still has two words left: they are dropped and the line count
    // starts at 1 again.
    ASSERT_EQ(0, tokenizer.Open(&second));
    EXPECT_EQ(1, tokenizer.GetLine());
    EXPECT_EQ(1, tokenizer.SetNewlineMode(0));
    EXPECT_EQ("id:four end", Tokens(tokenizer));
}

}  // namespace
