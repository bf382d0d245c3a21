/*
 * Turns marked-up text into lines and draws them. SetText strips the tags into m_text, records
 * runs that point into it, breaks them into m_lines and computes the size. Render and
 * BuildHotAreas then walk the lines, splitting them into blocks in m_blocks, a scratch list that
 * is emptied after use; m_positions is shared scratch for measurements. Fonts, width and spacing
 * should be set before SetText, since it reads them while parsing and breaking, whereas alignment
 * is read later. GetHotAreas returns what the last BuildHotAreas produced.
 */
#include "xformatedtextrenderer.h"

#include <string.h>
#include "xbitmapfont.h"

namespace {

// The s tag looks for its size in this family alone.
const unsigned int kMarkupFamily = 1;
const unsigned int kNoHotArea = 0xFFFFFFFFu;
// A measurement writes its count + 2 entries.
const unsigned int kMaxLineCharacters = XFormatedTextRenderer::POSITION_CAPACITY - 2;

// FindBreak moves a break in front of these words, so that they start the next line instead of
// ending this one. Case counts: "na" is listed, "Na" is not.
const char* const kNoBreakWords[] = {"a",  "v", "i", "s", "z", "u", "na", "se", "si",
                                     "ve", "k", "o", "V", "A", "I", "Se", "do"};

// Lets AddLine treat a run without a font as one of zero height.
const XBitmapFont::sMetrics kNoMetrics = {0, 0, 0, 0, 0, 0};

bool IsBreakCharacter(char c)
{
    return c == ' ' || c == '/';
}

bool IsWordByte(char c)
{
    // char may be signed; without the cast, bytes from 0x80 up would compare as negative and not
    // count as letters.
    unsigned char u = (unsigned char)c;
    return (u >= 'A' && u <= 'z') || (u >= '0' && u <= '9') || u >= 0x80;
}

// The result -1 is what ends the loop in ParseNumber.
int ValueOfDigit(char c, bool hex)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (hex && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Tag numbers are pixels: larger ones are cut to this.
const unsigned int kMaxTagValue = 0xFFFF;
// Positions and sums of widths stay inside this range, far from overflow.
const long long kMaxCoordinate = 0x3FFFFFFF;

// Callers add in 64 bits and clamp the result. Two clamped values add up to at most 0x7FFFFFFE,
// which still fits an int.
int Clamp(long long value)
{
    if (value > kMaxCoordinate)
        return (int)kMaxCoordinate;
    if (value < -kMaxCoordinate)
        return (int)-kMaxCoordinate;
    return (int)value;
}

}  // namespace

// The state of one SetText pass over the markup.
struct XFormatedTextRenderer::sParser
{
    const char* markup;
    // Read position in markup; out is the write position in m_text and does not overtake it, as
    // tags yield fewer bytes than they take.
    unsigned int at;
    unsigned int out;
    // Where in m_text the next text run will begin.
    unsigned int runStart;
    unsigned int color;
    unsigned int font;
    unsigned int style;
    // Characters have been put since the last flush and still need a run.
    bool pending;
    // Index of the open area's RUN_HOT_BEGIN run, or kNoHotArea.
    unsigned int hotStart;

    // Steps over count bytes of a tag; false (standing on the terminator) when the
    // markup ends first.
    bool Take(unsigned int count)
    {
        // Tests byte by byte, so a tag cut short cannot carry the position past the terminator.
        for (; count; --count, ++at)
            if (!markup[at])
                return XDATA_CHECK(false);
        return true;
    }

    unsigned int ParseNumber()
    {
        // A leading # switches to hexadecimal: #1F gives 31, while 31 gives the same in decimal.
        // No digits at all give 0.
        bool hex = markup[at] == '#';
        if (hex)
            ++at;
        unsigned int value = 0;
        for (int digit; (digit = ValueOfDigit(markup[at], hex)) >= 0; ++at)
            value = value * (hex ? 16 : 10) + (unsigned int)digit;
        return value;
    }
};

// Where the line breaker stands; offsets into the text buffer.
struct XFormatedTextRenderer::sLayout
{
    // The next character to lay; lineStart is the first one of the current line.
    unsigned int p;
    unsigned int lineStart;
    // Index of the newline or terminator that ends the current paragraph.
    unsigned int eol;
    // The run the current line starts with; it may have begun on an earlier line.
    unsigned int run;
    int y;
};

XFormatedTextRenderer::XFormatedTextRenderer()
    : m_textCapacity(0),
      m_text(0),
      m_positionCapacity(POSITION_CAPACITY),
      m_alignment(ALIGN_LEFT),
      m_width(500),
      m_lineSpacing(0),
      m_secondWidthLimit(0),
      m_secondWidth(0)
{
}

XFormatedTextRenderer::~XFormatedTextRenderer()
{
    // Gives back the reference SetFont took for each stored variant.
    for (sFont* entry = m_fonts.Begin(); entry != m_fonts.End(); ++entry)
        for (int style = 0; style < 4; ++style)
            if (entry->m_variants[style])
                entry->m_variants[style]->Release();
    if (m_text)
        XDebugFree(m_text);
}

unsigned int XFormatedTextRenderer::GetCaps() const
{
    return XCAPS_TRANSPARENT;
}

unsigned int XFormatedTextRenderer::GetLineCount() const
{
    return m_lines.GetCount();
}

void XFormatedTextRenderer::Reserved10(int)
{
}

int XFormatedTextRenderer::Reserved19(int, int)
{
    return 0;
}

int XFormatedTextRenderer::GetLineWidth(int y) const
{
    // A second width of 0 switches the feature off. The limit itself still has the first width:
    // with a limit of 100, the line at y 100 uses m_width and the one at 101 uses m_secondWidth.
    return (int)(m_secondWidth && (unsigned int)y > m_secondWidthLimit ? m_secondWidth : m_width);
}

void XFormatedTextRenderer::SetSecondWidth(unsigned int yLimit, unsigned int width)
{
    m_secondWidthLimit = yLimit;
    m_secondWidth = width;
}

void XFormatedTextRenderer::SetLineSpacing(int spacing)
{
    // Stored relative to 2: a spacing of 2 adds nothing to the line pitch, and 0 moves lines two
    // pixels closer.
    m_lineSpacing = spacing - 2;
}

// Lines already laid keep their breaks until the next SetText, but alignment uses the new width at
// once.
void XFormatedTextRenderer::SetWidth(unsigned int width)
{
    m_width = width;
}

void XFormatedTextRenderer::SetAlignment(unsigned int alignment)
{
    m_alignment = alignment;
}

// The pointers refer to m_hotAreas itself, so they should be fetched again after BuildHotAreas;
// end is one past the last record.
int XFormatedTextRenderer::GetHotAreas(const sHotAreaInfo** first, const sHotAreaInfo** end) const
{
    *first = m_hotAreas.Begin();
    *end = m_hotAreas.End();
    return 0;
}

// ---- Fonts

int XFormatedTextRenderer::SetFont(XBitmapFont* font, unsigned int size, unsigned int family, unsigned int style)
{
    XASSERT(font != 0);
    if (!font)
        return 0;
    style %= 4;
    // Taken before the old variant is released, so registering the same font again cannot destroy
    // it in between.
    font->AddRef();
    sFont* entry = FindFont(family, size);
    if (entry)
    {
        if (entry->m_variants[style])
            entry->m_variants[style]->Release();
        entry->m_variants[style] = font;
        return 0;
    }
    sFont added = {family, size, {0, 0, 0, 0}};
    added.m_variants[style] = font;
    // Indexes follow the order of registration, and SetText begins with index 0: the first font
    // added is the default.
    m_fonts.Add(added);
    return 0;
}

unsigned int XFormatedTextRenderer::FindFontIndex(unsigned int family, unsigned int size) const
{
    for (unsigned int i = 0; i < m_fonts.GetCount(); ++i)
        if (m_fonts.Begin()[i].m_family == family && m_fonts.Begin()[i].m_size == size)
            return i;
    return NO_FONT;
}

XFormatedTextRenderer::sFont* XFormatedTextRenderer::FindFont(unsigned int family, unsigned int size)
{
    unsigned int index = FindFontIndex(family, size);
    return index == NO_FONT ? 0 : m_fonts.Begin() + index;
}

// The run's style variant; a style that was not registered falls back to another one.
XBitmapFont* XFormatedTextRenderer::RunFont(const sFormatInfo& run) const
{
    if (run.m_font >= m_fonts.GetCount())
        return 0;
    XBitmapFont* const* variants = m_fonts.Begin()[run.m_font].m_variants;
    if (variants[run.m_style & 3])
        return variants[run.m_style & 3];
    // Takes the lowest registered style number.
    for (int style = 0; style < 4; ++style)
        if (variants[style])
            return variants[style];
    return 0;
}

// Returns how many characters fit into maximum and writes count + 2 entries from positionIndex on.
// The entry at the returned count is the pen after the last fitted glyph.
unsigned int XFormatedTextRenderer::Measure(const sFormatInfo& run, const char* text, unsigned int count, int maximum,
                                            unsigned int positionIndex)
{
    XASSERT(positionIndex + count + 2 <= m_positionCapacity);
    int* positions = m_positions + positionIndex;
    XBitmapFont* font = RunFont(run);
    if (!font)
    {
        // Without a font everything fits and has no width, so layout still gets through the text.
        memset(positions, 0, (count + 2) * sizeof(int));
        return count;
    }
    unsigned int fitted = 0;
    font->MeasureText(text, count, positions, &fitted, maximum < 0 ? 0u : (unsigned int)maximum, 0);
    return fitted;
}

// ---- Markup

bool XFormatedTextRenderer::ReserveText(unsigned int size)
{
    // The buffer does not shrink, and growing discards its contents, so runs must not be carried
    // over from the previous text.
    if (size <= m_textCapacity)
        return true;
    char* text = static_cast<char*>(XDebugAlloc(size, 0, XFILE, __LINE__));
    if (!text)
        return false;
    if (m_text)
        XDebugFree(m_text);
    m_text = text;
    m_textCapacity = size;
    return true;
}

void XFormatedTextRenderer::SetText(const char* markup)
{
    XASSERT(markup != 0);
    m_runs.RemoveAll();
    m_hotPairs.RemoveAll();
    if (!markup)
        markup = "";
    // Markup length plus terminator suffices because parsing does not lengthen the text.
    if (!ReserveText((unsigned int)strlen(markup) + 1))
        return;
    // The pending flag starts cleared: a leading tag must not make an empty run.
    sParser parser = {markup, 0, 0, 0, 0, m_fonts.GetCount() ? 0u : NO_FONT, STYLE_REGULAR, false, kNoHotArea};
    while (markup[parser.at])
        ParseNext(parser);
    // Terminates m_text, which LayoutLines needs for finding line ends; CalcSize in turn needs the
    // finished lines.
    FinishText(parser);
    LayoutLines();
    CalcSize();
}

void XFormatedTextRenderer::ParseNext(sParser& parser)
{
    char c = parser.markup[parser.at];
    if (c == '<')
    {
        ParseTag(parser);
        return;
    }
    ++parser.at;
    if (c != '\r')
    {
        Put(parser, c, true);
        return;
    }
    // A carriage return, alone or with a line feed, becomes one newline. It extends a run under
    // way but does not start one by itself.
    Put(parser, '\n', false);
    if (parser.markup[parser.at] == '\n')
        ++parser.at;
}

void XFormatedTextRenderer::ParseTag(sParser& parser)
{
    // At worst this reads the terminator, which ends up in the default case.
    char letter = parser.markup[parser.at + 1];
    switch (letter)
    {
    case '<':
    case '>':
    case 'b':
    case 'i':
    case 'h':
        ParseSimpleTag(parser, letter);
        break;
    case 'c':
    case 's':
        ParseNumberTag(parser, letter);
        break;
    case 'e':
        ParseExtraTag(parser);
        break;
    case 'f':
        Flush(parser);
        ++parser.at;
        break;
    default:
        ParseUnknownTag(parser);
        break;
    }
}

void XFormatedTextRenderer::ParseSimpleTag(sParser& parser, char letter)
{
    if (!parser.Take(3))
        return;
    if (letter == '<' || letter == '>')
    {
        Put(parser, letter, true);
        return;
    }
    // Closes the run first, so the characters before the tag keep the old style.
    Flush(parser);
    // Bold is bit 2 and italic bit 1. Toggling makes the same tag switch on and off, and both
    // together give style 3 whatever order they come in.
    if (letter == 'b')
        parser.style ^= 2;
    else if (letter == 'i')
        parser.style ^= 1;
    else
        ToggleHotArea(parser);
}

void XFormatedTextRenderer::ParseNumberTag(sParser& parser, char letter)
{
    if (!parser.Take(3))
        return;
    unsigned int value = parser.ParseNumber();
    // The byte after the digits closes the tag. If the markup ends before it, the tag has no
    // effect.
    if (!parser.Take(1))
        return;
    Flush(parser);
    if (letter == 'c')
    {
        parser.color = value;
        return;
    }
    // A size that was not registered leaves the current font in place.
    unsigned int font = FindFontIndex(kMarkupFamily, value);
    if (XDATA_CHECK(font != NO_FONT))
        parser.font = font;
}

void XFormatedTextRenderer::ParseExtraTag(sParser& parser)
{
    if (!parser.Take(3))
        return;
    // A plain number is an absolute position; a + before it makes a relative skip and an l makes
    // extra line space.
    unsigned int type = RUN_POSITION;
    char kind = parser.markup[parser.at];
    if (kind == '+' || kind == 'l')
    {
        type = kind == '+' ? RUN_SKIP : RUN_LINE_SPACE;
        ++parser.at;
    }
    unsigned int number = parser.ParseNumber();
    // Cut while still unsigned, so a huge number cannot turn negative in the cast.
    int value = (int)(number < kMaxTagValue ? number : kMaxTagValue);
    if (!parser.Take(1))
        return;
    // The text before the tag must enter m_runs first, since layout relies on the runs being in
    // reading order.
    Flush(parser);
    AddRun(parser, type, value);
}

// Dropped up to its ">"; the byte after that is text, whatever it is.
void XFormatedTextRenderer::ParseUnknownTag(sParser& parser)
{
    ++parser.at;
    while (parser.markup[parser.at] && parser.markup[parser.at] != '>')
        ++parser.at;
    if (!parser.Take(1))
        return;
    char c = parser.markup[parser.at];
    if (!c)
        return;
    Put(parser, c, true);
    ++parser.at;
}

void XFormatedTextRenderer::Put(sParser& parser, char c, bool pending)
{
    m_text[parser.out++] = c;
    if (pending)
        parser.pending = true;
}

void XFormatedTextRenderer::Flush(sParser& parser)
{
    if (parser.pending)
        AddTextRun(parser);
    parser.pending = false;
    // Moves on even with nothing pending, so newlines put without a run do not slip into the next
    // one.
    parser.runStart = parser.out;
}

void XFormatedTextRenderer::ToggleHotArea(sParser& parser)
{
    if (parser.hotStart == kNoHotArea)
    {
        parser.hotStart = m_runs.GetCount();
        AddRun(parser, RUN_HOT_BEGIN, 0);
        return;
    }
    // The count is taken before the end run is added and is therefore that run's index.
    sHotInfo pair = {parser.hotStart, m_runs.GetCount()};
    AddRun(parser, RUN_HOT_END, 0);
    m_hotPairs.Add(pair);
    parser.hotStart = kNoHotArea;
}

void XFormatedTextRenderer::AddTextRun(sParser& parser)
{
    sFormatInfo run = {
        RUN_TEXT, 0, parser.color, parser.font, parser.style, 0, m_text + parser.runStart, parser.out - parser.runStart,
        0};
    m_runs.Add(run);
}

void XFormatedTextRenderer::AddRun(sParser& parser, unsigned int type, int value)
{
    // Tags become runs of length 0 that stand at the current place in the text.
    sFormatInfo run = {type, 0, parser.color, parser.font, parser.style, 0, m_text + parser.out, 0, value};
    m_runs.Add(run);
}

void XFormatedTextRenderer::FinishText(sParser& parser)
{
    m_text[parser.out] = 0;
    if (parser.pending)
        AddTextRun(parser);
    // An area left open gets its end run but no entry in m_hotPairs, so it yields no hot area.
    if (parser.hotStart != kNoHotArea)
        AddRun(parser, RUN_HOT_END, 0);
}

// ---- Layout

void XFormatedTextRenderer::LayoutLines()
{
    m_lines.RemoveAll();
    if (!m_text || !m_text[0] || !m_runs.GetCount())
        return;
    sLayout layout = {0, 0, LineEnd(0), 0, 0};
    m_runs.Begin()[0].m_line = 0;
    while (m_text[layout.p] && layout.run < m_runs.GetCount())
    {
        sLayout before = layout;
        unsigned int lines = m_lines.GetCount();
        unsigned int minimumRun = LayoutLine(layout);
        NextLine(layout, before.run, minimumRun);
        // A pass that added no line and moved neither the text position nor the run would repeat
        // forever.
        bool stuck = m_lines.GetCount() == lines && layout.lineStart == before.lineStart && layout.run <= before.run;
        if (stuck)
            break;
    }
}

// One line from the layout's run at its y; returns the lowest run the next line may
// start with (0: no limit).
unsigned int XFormatedTextRenderer::LayoutLine(sLayout& layout)
{
    int width = GetLineWidth(layout.y);
    // The room left on the line; width - avail is the room already used.
    int avail = width;
    for (unsigned int r = layout.run; r < m_runs.GetCount(); ++r)
    {
        const sFormatInfo& run = m_runs.Begin()[r];
        if (run.m_type == RUN_TEXT)
        {
            if (LayoutTextRun(layout, run, avail, width))
                return 0;
            continue;
        }
        if (run.m_type != RUN_SKIP && run.m_type != RUN_POSITION)
            continue;
        int before = avail;
        // A skip takes from what is left, a position counts from the line's start. With width 500
        // and 420 left, a skip of 30 leaves 390 and a position of 30 leaves 470.
        avail = Clamp((long long)(run.m_type == RUN_SKIP ? avail : width) - run.m_value);
        if (avail < 1)
            return EndBeforeTag(layout, r, width, before);
    }
    // The runs ended without closing the line, so what was laid becomes a line here.
    if (layout.p > layout.lineStart)
        FinishLine(layout, layout.p, width - avail, false);
    return 0;
}

// Lays what fits of a text run; true when the line is done.
bool XFormatedTextRenderer::LayoutTextRun(sLayout& layout, const sFormatInfo& run, int& avail, int width)
{
    unsigned int end = Offset(run.m_text) + run.m_length;
    // A run continued from an earlier line counts just from p on; one that is already laid gives
    // 0.
    unsigned int n = end > layout.p ? end - layout.p : 0;
    if (n > layout.eol - layout.p)
        n = layout.eol - layout.p;
    // Keeps the whole line within m_positions, because the blocks of a line are later measured one
    // behind the other in it.
    unsigned int room = kMaxLineCharacters - (layout.p - layout.lineStart);
    bool capped = n > room;
    if (capped)
        n = room;
    unsigned int count = n ? Measure(run, m_text + layout.p, n, avail, 0) : 0;
    // The pen must stay below the room left: a text 100 wide does not fit into 100. With n at 0
    // nothing was measured and m_positions is not read.
    if (n == 0 || (count == n && m_positions[count] < avail))
    {
        if (n)
            avail -= m_positions[count];
        layout.p += n;
        return CloseIfDone(layout, capped, width - avail);
    }
    // The width passed here is provisional, as FinishLine measures a broken line again.
    FinishLine(layout, FindBreak(layout, count), width - avail, true);
    return true;
}

// After a run that fitted: the paragraph may end, or the line may be full of characters.
bool XFormatedTextRenderer::CloseIfDone(sLayout& layout, bool capped, int lineWidth)
{
    if (capped)
    {
        XDATA_CHECK(false);
        FinishLine(layout, layout.p, lineWidth, true);
        return true;
    }
    // More runs may follow on the same line until the paragraph's end is reached.
    if (layout.p != layout.eol)
        return false;
    EndParagraph(layout, lineWidth);
    return true;
}

// A skip or position tag left no room: the line ends before it. On a line that holds
// nothing else the tag can never fit: it gets the empty line and is dropped.
unsigned int XFormatedTextRenderer::EndBeforeTag(sLayout& layout, unsigned int tag, int width, int before)
{
    if (layout.p > layout.lineStart)
    {
        FinishLine(layout, layout.p, width - before, false);
        return 0;
    }
    // If an earlier tag had used some of the room, this one is tried again on the next line; with
    // the full width available, another try could not succeed.
    bool dropped = before == width;
    XDATA_CHECK(!dropped);
    FinishLine(layout, layout.p, width - before, false);
    return dropped ? tag + 1 : tag;
}

// The end of the visible part when the line breaks at or before p + count.
unsigned int XFormatedTextRenderer::FindBreak(const sLayout& layout, unsigned int count) const
{
    unsigned int p = layout.p, low = layout.lineStart;
    unsigned int q = p + count;
    // Starts at the first character that did not fit: if that is a blank, everything before it may
    // stay.
    while (q != p && !IsBreakCharacter(m_text[q]))
        --q;
    // A "/" stays on its line, also the one that does not fit itself.
    q = BackOverBlanks(q, low);
    // Repeats for several such words in a row. When "to a house" would break after "a", q steps
    // back over "a" and its blank to the end of "to".
    while (q > low && IsNoBreakWord(q, low))
        q = q > low ? BackOverBlanks(q - 1, low) : low;
    // q is the last visible character, so the end lies one behind it. In "ab cd ef" with 7
    // fitting, q goes from 7 to the blank at 5, then to 4, and the end is 5. If q is p, the line
    // ends before p.
    if (q > low)
        return q == p ? q : q + 1;
    // No break: cut after the last glyph that fitted, at least one glyph per line.
    return p + count > low ? p + count : low + 1;
}

unsigned int XFormatedTextRenderer::BackOverBlanks(unsigned int at, unsigned int low) const
{
    while (at > low && m_text[at] == ' ')
        --at;
    return at;
}

// On a match, position moves to the start of the word, from where FindBreak goes on searching
// backwards.
bool XFormatedTextRenderer::IsNoBreakWord(unsigned int& position, unsigned int low) const
{
    if (!IsWordByte(m_text[position]))
        return false;
    unsigned int start = position;
    // Does not look past low, so what stands on the previous line is not joined to the word.
    while (start > low && IsWordByte(m_text[start - 1]))
        --start;
    unsigned int length = position + 1 - start;
    for (unsigned int i = 0; i < sizeof kNoBreakWords / sizeof kNoBreakWords[0]; ++i)
    {
        const char* word = kNoBreakWords[i];
        if (strlen(word) == length && !memcmp(word, m_text + start, length))
        {
            position = start;
            return true;
        }
    }
    return false;
}

// A broken line drops the blanks after it; its width is that of what it shows.
void XFormatedTextRenderer::FinishLine(sLayout& layout, unsigned int visibleEnd, int lineWidth, bool broken)
{
    sLineInfo line = {layout.run, 0, m_text + layout.lineStart, visibleEnd - layout.lineStart, 0, layout.y, 0,
                      lineWidth,  0};
    // The break may lie before text already measured, so the width is taken anew from the visible
    // part.
    if (broken)
        line.m_width = VisibleWidth(line);
    // This can move p backwards, when the break lies in an earlier run; NextLine then finds the
    // run that holds it.
    layout.p = visibleEnd;
    while (broken && m_text[layout.p] == ' ')
        ++layout.p;
    CommitLine(layout, line);
}

int XFormatedTextRenderer::VisibleWidth(const sLineInfo& line)
{
    BuildLineBlocks(line);
    int width = 0;
    for (const sLineBlockInfo* block = m_blocks.Begin(); block != m_blocks.End(); ++block)
        width = Clamp((long long)width + block->m_width);
    m_blocks.RemoveAll();
    return width;
}

void XFormatedTextRenderer::EndParagraph(sLayout& layout, int lineWidth)
{
    // Built before p passes the newline, so the visible length excludes it; CommitLine counts it
    // in the total length.
    sLineInfo line = {layout.run, 0, m_text + layout.lineStart, layout.p - layout.lineStart, 0, layout.y, 0,
                      lineWidth,  0};
    if (m_text[layout.p] == '\n')
    {
        ++layout.p;
        layout.eol = LineEnd(layout.p);
    }
    CommitLine(layout, line);
}

void XFormatedTextRenderer::CommitLine(sLayout& layout, sLineInfo& line)
{
    // AddLine finds the line's runs through the total length, so it must be set first.
    line.m_totalLength = layout.p - layout.lineStart;
    AddLine(line);
    // Line-space tags may have lowered the line in AddLine; the following lines continue from
    // there.
    layout.y = line.m_y;
    layout.lineStart = layout.p;
}

void XFormatedTextRenderer::AddLine(sLineInfo& line)
{
    line.m_runCount = 0;
    line.m_baseline = 0;
    line.m_textHeight = 0;
    unsigned int index = m_lines.GetCount();
    const char* end = line.m_text + line.m_totalLength;
    unsigned int r = line.m_firstRun;
    // Runs that start exactly at end are left to the next line.
    for (; r < m_runs.GetCount() && m_runs.Begin()[r].m_text < end; ++r)
    {
        sFormatInfo& run = m_runs.Begin()[r];
        // A run begun on an earlier line counts for the heights but keeps its line number and is
        // not counted again.
        bool inside = run.m_text >= line.m_text;
        if (inside)
        {
            run.m_line = index;
            ++line.m_runCount;
        }
        XBitmapFont* font = RunFont(run);
        const XBitmapFont::sMetrics& metrics = font ? font->GetMetrics() : kNoMetrics;
        if ((unsigned int)metrics.baseline > line.m_baseline)
            line.m_baseline = (unsigned int)metrics.baseline;
        if ((unsigned int)metrics.textHeight > line.m_textHeight)
            line.m_textHeight = (unsigned int)metrics.textHeight;
        // Applied just on the line where the tag stands, so the space is not added twice.
        if (inside && run.m_type == RUN_LINE_SPACE)
            line.m_y = Clamp((long long)line.m_y + run.m_value);
    }
    // Tags at the very end of the text belong to the last line.
    for (; !*end && r < m_runs.GetCount(); ++r)
        m_runs.Begin()[r].m_line = index;
    m_lines.Add(line);
}

// Moves down by the tallest line pitch among the runs laid on the line; the next line
// starts with the run that holds p, or the first one from p on.
void XFormatedTextRenderer::NextLine(sLayout& layout, unsigned int firstRun, unsigned int minimumRun)
{
    XBitmapFont* firstFont = RunFont(m_runs.Begin()[firstRun]);
    // Starting with the first run gives an empty line its height even if the loop stops at once.
    int pitch = firstFont ? firstFont->GetMetrics().linePitch : 0;
    unsigned int r = firstRun;
    for (; r < m_runs.GetCount(); ++r)
    {
        const sFormatInfo& run = m_runs.Begin()[r];
        if (Offset(run.m_text) >= layout.p)
            break;
        XBitmapFont* font = RunFont(run);
        if (font && font->GetMetrics().linePitch > pitch)
            pitch = font->GetMetrics().linePitch;
        // This run continues on the next line; its pitch has been counted because part of it
        // stands on this one.
        if (Offset(run.m_text) + run.m_length > layout.p)
            break;
    }
    layout.y = Clamp((long long)layout.y + pitch + m_lineSpacing);
    // minimumRun exceeds r when a tag was dropped: dropping run 3 gives 4, so the tag is not met
    // again.
    layout.run = r > minimumRun ? r : minimumRun;
}

unsigned int XFormatedTextRenderer::LineEnd(unsigned int at) const
{
    while (m_text[at] && m_text[at] != '\n')
        ++at;
    return at;
}

int XFormatedTextRenderer::CalcSize()
{
    if (!m_lines.GetCount())
        return 0;
    // Measures the room given to lines, not their text: a short word in a width of 500 still gives
    // 500.
    int widest = 0;
    for (const sLineInfo* line = m_lines.Begin(); line != m_lines.End(); ++line)
        if (GetLineWidth(line->m_y) > widest)
            widest = GetLineWidth(line->m_y);
    const sLineInfo& last = m_lines.End()[-1];
    // The height ends at the last line's text height; its pitch and the line spacing are not
    // added.
    m_size = XSize(widest, Clamp((long long)last.m_y + last.m_textHeight));
    return m_size.cy;
}

int XFormatedTextRenderer::GetAlignOffset(const sLineInfo& line) const
{
    // With a line width of 500 and a text of 380, right alignment shifts by 120 and centring by
    // 60.
    int free = Clamp((long long)GetLineWidth(line.m_y) - line.m_width);
    if (m_alignment == ALIGN_RIGHT)
        return free;
    if (m_alignment == ALIGN_CENTER)
        return free / 2;
    return 0;
}

// ---- Blocks and drawing

// The blocks of the visible characters, and the tags that stand right at their end.
int XFormatedTextRenderer::BuildLineBlocks(const sLineInfo& line)
{
    unsigned int k = 0;
    int x = 0;
    const char* q = line.m_text;
    unsigned int remaining = line.m_visibleLength;
    for (unsigned int r = line.m_firstRun; r < m_runs.GetCount(); ++r)
    {
        const sFormatInfo& run = m_runs.Begin()[r];
        const char* runEnd = run.m_text + run.m_length;
        unsigned int rest = runEnd > q ? (unsigned int)(runEnd - q) : 0;
        // With the characters used up, tags standing exactly at q still join; text or a later
        // place ends the line.
        if (!remaining && (rest || run.m_text > q))
            break;
        unsigned int n = remaining < rest ? remaining : rest;
        XBitmapFont* font = RunFont(run);
        int verticalOffset = (int)line.m_baseline - (font ? font->GetMetrics().baseline : 0);
        // Records k before BlockWidth advances it, so the block knows where its own positions
        // begin.
        sLineBlockInfo block = {&run, verticalOffset, 0, k, q, n, r};
        block.m_width = BlockWidth(run, q, n, k, x);
        x = Clamp((long long)x + block.m_width);
        m_blocks.Add(block);
        remaining -= n;
        q += n;
    }
    return 0;
}

int XFormatedTextRenderer::BlockWidth(const sFormatInfo& run, const char* text, unsigned int count, unsigned int& k,
                                      int x)
{
    switch (run.m_type)
    {
    case RUN_TEXT:
        if (!count)
            return 0;
        // The layout made the characters fit; measure them whole.
        Measure(run, text, count, 0x7FFFFFFF, k);
        k += count;
        // The entry behind the last character holds the pen, so this is the advance width.
        return m_positions[k];
    case RUN_SKIP:
        return run.m_value;
    case RUN_POSITION:
        // The distance from x to the target, negative when the tag points back: position 80 at x
        // 120 gives -40.
        return Clamp((long long)run.m_value - x);
    default:
        return 0;
    }
}

int XFormatedTextRenderer::Render(XImage* destination, const XPoint& position, const XRect& area)
{
    if (!m_text || !m_text[0])
        return 0;
    // The corner of area lands on position, so the text's own origin lies further left and up:
    // position 100 with area.left 20 puts it at 80.
    XPoint origin(position.x - area.left, position.y - area.top);
    for (const sLineInfo* line = m_lines.Begin(); line != m_lines.End(); ++line)
        RenderLine(destination, *line, origin, area);
    return 0;
}

void XFormatedTextRenderer::RenderLine(XImage* destination, const sLineInfo& line, const XPoint& origin,
                                       const XRect& area)
{
    BuildLineBlocks(line);
    int pen = GetAlignOffset(line);
    // DrawText wants the clip relative to where the block is drawn, so it moves against the pen:
    // with the pen at 50, a left edge of 0 becomes -50.
    XRect clip(area);
    POINT toPen = {-pen, -line.m_y};
    clip.Offset(toPen);
    for (const sLineBlockInfo* block = m_blocks.Begin(); block != m_blocks.End(); ++block)
    {
        XBitmapFont* font = RunFont(*block->m_run);
        if (block->m_run->m_type == RUN_TEXT && block->m_width && font)
            font->DrawText(destination, block->m_text, block->m_count, block->m_run->m_color, 0,
                           XPoint(origin.x + pen, origin.y + line.m_y), clip, 0);
        // Pen and clip advance together, also for blocks that draw nothing; skips and positions
        // take effect this way.
        pen = Clamp((long long)pen + block->m_width);
        POINT step = {-block->m_width, 0};
        clip.Offset(step);
    }
    m_blocks.RemoveAll();
}

// ---- Hot areas

int XFormatedTextRenderer::BuildHotAreas()
{
    // Works on the lines of the last SetText and with the current alignment, so it has to run
    // again after either changes.
    m_hotAreas.RemoveAll();
    if (!m_text || !m_text[0])
        return 0;
    // Areas are numbered from 1 in the order in which they were closed.
    for (unsigned int i = 0; i < m_hotPairs.GetCount(); ++i)
        BuildHotArea(m_hotPairs.Begin()[i], i + 1);
    return 0;
}

// One record per line that shows part of the area; an area that shows nothing gets one
// record on its first line.
void XFormatedTextRenderer::BuildHotArea(const sHotInfo& pair, unsigned int index)
{
    if (pair.m_start >= m_runs.GetCount())
        return;
    bool added = false;
    XRect first(0, 0, 0, 0);
    for (unsigned int i = m_runs.Begin()[pair.m_start].m_line; i < m_lines.GetCount(); ++i)
    {
        XRect box;
        bool found = false;
        bool done = HotBoxOfLine(m_lines.Begin()[i], pair, box, found);
        // Kept for an area that shows nothing on its lines.
        if (i == m_runs.Begin()[pair.m_start].m_line)
            first = box;
        if (found)
            AddHotArea(index, box);
        added = added || found;
        if (done)
            break;
    }
    if (!added && m_runs.Begin()[pair.m_start].m_line < m_lines.GetCount())
        AddHotArea(index, first);
}

// The box of the area's blocks on one line; true when the area ends on it.
bool XFormatedTextRenderer::HotBoxOfLine(const sLineInfo& line, const sHotInfo& pair, XRect& box, bool& found)
{
    BuildLineBlocks(line);
    int x = GetAlignOffset(line);
    box = XRect(0, line.m_y, 0, 0);
    bool done = false;
    for (const sLineBlockInfo* block = m_blocks.Begin(); block != m_blocks.End(); ++block)
    {
        // Both tests leave out the begin and end runs, so the area consists of what stands between
        // them.
        if (block->m_runIndex >= pair.m_end)
        {
            done = true;
            break;
        }
        if (block->m_runIndex > pair.m_start)
        {
            XRect blockBox = BlockBox(*block, x, line.m_y);
            if (found)
                box.Union(blockBox);
            else
                box = blockBox;
            found = true;
        }
        // Blocks before the area move x as well; without that the box would start too far left.
        x = Clamp((long long)x + block->m_width);
    }
    // An area holding just tags has no glyph height and takes that of the line.
    if (box.Height() == 0)
        box.bottom = box.top + (int)line.m_textHeight;
    m_blocks.RemoveAll();
    return done;
}

XRect XFormatedTextRenderer::BlockBox(const sLineBlockInfo& block, int x, int y)
{
    XBitmapFont* font = RunFont(*block.m_run);
    if (block.m_run->m_type != RUN_TEXT || !block.m_count || !font)
        return XRect(x, y, block.m_width, 0);
    XRect bounds;
    // The bounds come back relative to the text's origin and are then moved to the block's place
    // on the line.
    font->GetTextBounds(block.m_text, block.m_count, 0, 0, &bounds);
    POINT offset = {x, y};
    bounds.Offset(offset);
    return bounds;
}

void XFormatedTextRenderer::AddHotArea(unsigned int index, const XRect& box)
{
    // Coordinates are those of the laid-out text; the caller applies its own drawing position.
    sHotAreaInfo area = {index, box.left, box.top, box.right, box.bottom};
    m_hotAreas.Add(area);
}
