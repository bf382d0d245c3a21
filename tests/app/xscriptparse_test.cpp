/*
 * Feeds small pages of tags to XScriptParse and compares what comes back as plain text. Tags are
 * registered with a log object and a callback, the text is set, and Parse then calls the log,
 * which turns each event into one string for comparison. Failures are judged by a recorder that
 * counts data errors and by the captured trace; both must exist before Parse runs, or they miss
 * what it reports. A table covers the syntax and its errors, and the tests after it cover
 * registration order, appended texts, streams, reset and nesting depth.
 */
#include <gtest/gtest.h>
#include <chrono>
#include <future>
#include <string>
#include <vector>
#include "kvmemorystream.h"
#include "kvtest.h"
#include "xscriptparse.h"

namespace {

// Registers the tags a test parses and logs their events, copying every text at once.
class KvTagLog : public XObject
{
public:
    // Event 0 opens a tag, 1 closes it and 2 carries text. Attributes are read only for event 0
    // and data only for event 2.
    void OnEvent(DWORD event, const XScriptParse::sTag* tag, const char* data)
    {
        std::string entry = event == 0 ? "begin " : event == 1 ? "end " : "data ";
        entry += tag->m_name;
        if (event == 0)
            for (DWORD i = 0; i < tag->m_count; ++i)
            {
                const XScriptParse::sAttribute& a = tag->m_attributes[i];
                // A null value marks an attribute written without one, so only its name is added:
                // type="www" mark becomes " type=[www] mark". An empty value would still show, as
                // "=[]".
                entry += std::string(" ") + a.m_name + (a.m_value ? "=[" + std::string(a.m_value) + "]" : "");
            }
        if (event == 2)
            entry += " >" + std::string(data) + "<";
        m_entries.push_back(entry);
    }
    std::string Joined() const
    {
        std::string text;
        for (const std::string& e : m_entries)
            text += (text.empty() ? "" : "; ") + e;
        return text;
    }

    // One string per event, in the order of arrival; a tag with text between its ends adds three.
    std::vector<std::string> m_entries;
};

// The cast turns a KvTagLog member into a callback on the base class, so the object registered
// with it must be a KvTagLog.
const XScriptParse::Callback kLog = static_cast<XScriptParse::Callback>(&KvTagLog::OnEvent);

// The first group needs closing tags, the second stands alone. "h" is there for the "<h1>" case:
// the name ends before the digit, so the error is a missing close and not an unknown tag.
void RegisterPageTags(XScriptParse& parser, KvTagLog& log)
{
    for (const char* name : {"text", "title", "link"})
        parser.RegisterTag(name, &log, kLog);
    for (const char* name : {"b", "a", "h", "abcdefghijklmno"})
        parser.RegisterStandaloneTag(name, &log, kLog);
}

struct sParseCase
{
    const char* input;
    const char* events;
    const char* error;  // the traced message of a failed parse, or null
};

// A failed parse traces its message, then the data error.
std::string ErrorOf(const std::string& trace)
{
    // The last report counts, and its message must be a single line. For "Begin\r\nMsg\r\nData
    // error in file" the report starts at 12, the search back from 9 finds the line break at 5,
    // and the 3 characters from 7 are "Msg".
    size_t report = trace.rfind("Data error in file");
    if (report == std::string::npos || report < 2)
        return "?";
    size_t from = trace.rfind("\r\n", report - 3);
    from = from == std::string::npos ? 0 : from + 2;
    return trace.substr(from, report - 2 - from);
}

void PrintTo(const sParseCase& c, std::ostream* out)
{
    *out << "[" << c.input << "]";
}

// A backslash before n or r gives the control character in an attribute value, and before other
// characters in these rows it gives the character itself, so \q becomes q. Text is handed out only
// once a "<" ends it: "<text>abc" logs no data. The end event comes before the ">" of the closing
// tag is checked, so "<text>a</text" still logs "end text".
const sParseCase kCases[] = {
    {"", "", 0},
    {" \r\n\t", "", 0},
    {"  <b>\r\n <B>  ", "begin b; begin B", 0},
    {"<>", "", 0},
    {"<text>a<b>c</text>", "begin text; data text >a<; begin b; data text >c<; end text", 0},
    {"<TEXT>x</text>", "begin TEXT; data TEXT >x<; end TEXT", 0},
    {"<text>a<>b</text>", "begin text; data text >a<; data text >b<; end text", 0},
    {"<text></text>", "begin text; data text ><; end text", 0},
    {"<link type=\"www\" Url = \"a\\\"b\\\\c\\td\" mark>t</link>",
     "begin link type=[www] Url=[a\"b\\c\td] mark; data link >t<; end link", 0},
    {"<b v=\"x\\ny\\rz\\q\">", "begin b v=[x\ny\rzq]", 0},
    {"<text>a\\<b\\\\c\\>d</text>", "begin text; data text >a<b\\c>d<; end text", 0},
    {"<text>x\r\n<title>y</title>z</text>",
     "begin text; data text >x\r\n<; begin title; data title >y<; end title; data text >z<; end text", 0},
    {"<abcdefghijklmno>", "begin abcdefghijklmno", 0},
    // Failures: what came before the error stands.
    {"abc", "", XScriptParse::s_noTag},
    {"<b> x", "begin b", XScriptParse::s_noTag},
    {"<b size=3>", "", XScriptParse::s_quoteExpected},
    {"<text>x</text >", "begin text; data text >x<; end text", XScriptParse::s_closeExpected},
    {"<text>x</txt>", "begin text; data text >x<", XScriptParse::s_wrongClosingTag},
    {"<unknown>", "", XScriptParse::s_unknownTag},
    {"< >", "", XScriptParse::s_unknownTag},
    {"<text>abc", "begin text", XScriptParse::s_unexpectedEnd},
    {"<text>abc\\", "begin text", XScriptParse::s_unexpectedEnd},
    {"<b v=\"abc", "", XScriptParse::s_unexpectedEnd},
    {"<b v=\"abc\\", "", XScriptParse::s_unexpectedEnd},
    {"<b", "", XScriptParse::s_unexpectedEnd},
    {"<text>a</text", "begin text; data text >a<; end text", XScriptParse::s_closeExpected},
    // Bytes that can neither start an attribute name nor end the tag.
    {"<a 1>", "", XScriptParse::s_closeExpected},
    {"<a ->", "", XScriptParse::s_closeExpected},
    {"<a \"x\">", "", XScriptParse::s_closeExpected},
    {"<a =\"x\">", "", XScriptParse::s_closeExpected},
    {"<h1>", "", XScriptParse::s_closeExpected},
    {"</x>", "", XScriptParse::s_closeExpected},
    {"<b/>", "", XScriptParse::s_closeExpected},
};

class XScriptParseTest : public ::testing::TestWithParam<sParseCase>
{
};

TEST_P(XScriptParseTest, EventsAndErrors)
{
    const sParseCase& c = GetParam();
    KvAssertRecorder checks;
    KvTagLog log;
    XScriptParse parser;
    RegisterPageTags(parser, log);
    parser.SetText(c.input, -1);
    KvTraceCapture trace;
    // A parse that never ends fails here instead of hanging the run.
    std::future<void> done = std::async(std::launch::async, [&parser] { parser.Parse(); });
    if (done.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
    {
        // Returning is not enough here: the destructor of a future from std::async waits for its
        // task, so only ending the process gets out of an endless parse.
        ADD_FAILURE() << "the parse of " << c.input << " does not end";
        std::abort();
    }
    EXPECT_EQ(c.events, log.Joined());
    EXPECT_EQ(0u, checks.AssertCount());
    // A failed parse reports exactly one data error, since it stops at the first.
    EXPECT_EQ(c.error ? 1u : 0u, checks.DataCheckCount());
    if (c.error)
    {
        EXPECT_EQ(c.error, ErrorOf(trace.Text()));
    }
}

// The rows are named by their index, so a row inserted in the middle renames the tests behind it.
INSTANTIATE_TEST_SUITE_P(Table, XScriptParseTest, ::testing::ValuesIn(kCases));

TEST(XScriptParse, DispatchTracesEveryEvent)
{
    KvTagLog log;
    XScriptParse parser;
    RegisterPageTags(parser, log);
    parser.SetText("<link type=\"www\" mark>go</link>", -1);
    // The whole trace is compared below, so the capture starts only after the setup.
    KvTraceCapture trace;
    parser.Parse();
    EXPECT_EQ("Begin tag: \"link\" with 2 params\r\n    [type]=\"www\"\r\n    [mark]\r\n"
              "Tag data: \"link\"\r\n    >go<\r\nEnd tag: \"link\"\r\n",
              trace.Text());
}

TEST(XScriptParse, AWrongClosingTagTracesBothNames)
{
    KvAssertRecorder checks;
    KvTagLog log;
    XScriptParse parser;
    RegisterPageTags(parser, log);
    parser.SetText("<text>x</txt>", -1);
    KvTraceCapture trace;
    parser.Parse();
    // The literal is split because a hex escape takes every hex digit that follows, and the "e"
    // after \xe8 would become part of it.
    EXPECT_NE(std::string::npos,
              trace.Text().find("O\xe8"
                                "ek\xe1v\xe1n z\xe1v\xecre\xe8n\xfd tag [text], ale m\xedsto n\xecj je [txt]\r\n"));
}

TEST(XScriptParse, TheFirstRegisteredHandlerOfANameTakesTheTag)
{
    KvTagLog first, second;
    XScriptParse parser;
    parser.RegisterStandaloneTag("b", &first, kLog);
    // Names match without regard to case, so this is a second handler for the same name. The log
    // still shows each name as the page wrote it.
    parser.RegisterTag("B", &second, kLog);
    parser.SetText("<b><B>", -1);
    parser.Parse();
    EXPECT_EQ("begin b; begin B", first.Joined());
    EXPECT_EQ("", second.Joined());
}

// A second text set without Reset is appended; the texts handed out while both are parsed
// never move (the name of a tag must survive the attributes parsed behind it).
TEST(XScriptParse, ASecondTextIsAppendedAndTheBufferNeverMoves)
{
    KvAssertRecorder checks;
    std::string page;
    for (int i = 0; i < 40; ++i)
        page += "<link type=\"www\" a b c>x</link>";
    KvTagLog log;
    XScriptParse parser;
    RegisterPageTags(parser, log);
    parser.SetText(page.c_str(), -1);
    parser.SetText(page.c_str(), (int)page.size());
    parser.Parse();
    // Each link gives three events, so 40 links in two texts give 240, and entry 237 begins the
    // 80th and last link.
    ASSERT_EQ(240u, log.m_entries.size());
    EXPECT_EQ("begin link type=[www] a b c", log.m_entries[237]);
    EXPECT_EQ(0u, checks.AssertCount());
    EXPECT_EQ(0u, checks.DataCheckCount());
}

TEST(XScriptParse, ResetForgetsTagsAndText)
{
    KvAssertRecorder checks;
    KvTagLog log;
    XScriptParse parser;
    RegisterPageTags(parser, log);
    parser.SetText("<b>", -1);
    parser.Parse();
    parser.Reset();
    // Only "a" is known from here on, so the "<b>" further down must fail although it parsed
    // before the reset.
    parser.RegisterStandaloneTag("a", &log, kLog);
    parser.SetText("<a>", -1);
    parser.Parse();
    EXPECT_EQ("begin b; begin a", log.Joined());
    parser.SetText("<b>", -1);
    parser.Parse();
    EXPECT_EQ(1u, checks.DataCheckCount());
}

TEST(XScriptParse, TextFromAStream)
{
    KvTagLog log;
    XScriptParse parser;
    RegisterPageTags(parser, log);
    KvMemoryStream* stream = XNEW(KvMemoryStream)("<text>z\xe1hlav\xed</text>");
    parser.SetTextFromStream(stream);
    // The test gives up its reference before Parse, so the parser can't rely on the caller to keep
    // the stream alive.
    stream->Release();
    parser.Parse();
    EXPECT_EQ("begin text; data text >z\xe1hlav\xed<; end text", log.Joined());
}

TEST(XScriptParse, DeepNestingEndsWithAnError)
{
    KvAssertRecorder checks;
    std::string page;
    // No tag is closed, so each one nests a level deeper. The parser must stop at its own depth
    // limit with one data error instead of using up the stack.
    for (int i = 0; i < 100000; ++i)
        page += "<text>";
    KvTagLog log;
    XScriptParse parser;
    RegisterPageTags(parser, log);
    parser.SetText(page.c_str(), -1);
    KvTraceCapture trace;
    parser.Parse();
    EXPECT_EQ(0u, checks.AssertCount());
    EXPECT_EQ(1u, checks.DataCheckCount());
    EXPECT_EQ(XScriptParse::s_tooDeep, ErrorOf(trace.Text()));
}

}  // namespace
