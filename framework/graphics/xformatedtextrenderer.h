// A renderer of marked-up text: SetText parses the markup into a plain text and format
// runs, breaks it into lines of the layout width and sizes the renderer; Render draws
// the lines with the registered bitmap fonts; BuildHotAreas finds the rectangles of the
// text between "<h>" tags.
#ifndef XFORMATEDTEXTRENDERER_H
#define XFORMATEDTEXTRENDERER_H

#include "xrenderer.h"
#include "xtarray.h"

class XBitmapFont;

class XFormatedTextRenderer : public XRenderer
{
public:
    enum
    {
        RUN_TEXT,
        RUN_SKIP,
        RUN_POSITION,
        RUN_LINE_SPACE,
        RUN_HOT_BEGIN,
        RUN_HOT_END
    };
    enum
    {
        STYLE_REGULAR,
        STYLE_ITALIC,
        STYLE_BOLD,
        STYLE_BOLD_ITALIC
    };
    enum
    {
        ALIGN_LEFT,
        ALIGN_RIGHT,
        ALIGN_CENTER
    };
    enum
    {
        POSITION_CAPACITY = 4096
    };
    enum
    {
        NO_FONT = 0xFFFFFFFFu
    };

    // A registered font size with its four style variants (each referenced, or null).
    struct sFont
    {
        unsigned int m_family;
        unsigned int m_size;
        XBitmapFont* m_variants[4];
    };

    // A format run. The font is the index of its registry entry (NO_FONT when none is
    // registered), so that later registrations cannot leave runs pointing at moved entries.
    struct sFormatInfo
    {
        unsigned int m_type;
        unsigned int m_line;
        unsigned int m_color;
        unsigned int m_font;
        unsigned int m_style;
        unsigned int m_unused;
        const char* m_text;
        unsigned int m_length;
        int m_value;
    };

    // The runs that open and close one hot area.
    struct sHotInfo
    {
        unsigned int m_start;
        unsigned int m_end;
    };

    struct sLineInfo
    {
        unsigned int m_firstRun;
        unsigned int m_runCount;
        const char* m_text;
        unsigned int m_visibleLength;
        unsigned int m_totalLength;
        int m_y;
        unsigned int m_baseline;
        int m_width;
        unsigned int m_textHeight;
    };

    // One drawable piece of a line.
    struct sLineBlockInfo
    {
        const sFormatInfo* m_run;
        int m_verticalOffset;
        int m_width;
        unsigned int m_positionIndex;
        const char* m_text;
        unsigned int m_count;
        unsigned int m_runIndex;
    };

    // One rectangle of a hot area, in renderer coordinates; index counts the pairs from 1.
    struct sHotAreaInfo
    {
        unsigned int m_index;
        int m_left;
        int m_top;
        int m_right;
        int m_bottom;
    };

    XFormatedTextRenderer();
    virtual ~XFormatedTextRenderer();

    int Render(XImage* destination, const XPoint& position, const XRect& area) override;
    unsigned int GetCaps() const override;

    virtual unsigned int GetLineCount() const;
    virtual void Reserved10(int);
    // The width available to a line starting at y.
    virtual int GetLineWidth(int y) const;
    // Lines below yLimit wrap at width (0: no second width).
    virtual void SetSecondWidth(unsigned int yLimit, unsigned int width);
    virtual int GetHotAreas(const sHotAreaInfo** first, const sHotAreaInfo** end) const;
    virtual int BuildHotAreas();
    // Sets the renderer size to the layout width and the text height; returns the height.
    virtual int CalcSize();
    virtual void SetLineSpacing(int spacing);
    virtual void SetWidth(unsigned int width);
    virtual void SetAlignment(unsigned int alignment);
    virtual int Reserved19(int, int);
    virtual void SetText(const char* markup);
    // Registers font as the style variant (taken modulo 4) of the entry (family, size).
    virtual int SetFont(XBitmapFont* font, unsigned int size, unsigned int family, unsigned int style);
    // Completes line (run count, baseline, text height, line-space tags) and appends it.
    virtual void AddLine(sLineInfo& line);

    sFont* FindFont(unsigned int family, unsigned int size);
    void LayoutLines();
    int GetAlignOffset(const sLineInfo& line) const;
    int BuildLineBlocks(const sLineInfo& line);
    // True when the word ending at position (inclusive, not reaching below low) is one
    // that must not end a line; position then moves to the word's first character.
    bool IsNoBreakWord(unsigned int& position, unsigned int low) const;

    const char* GetText() const { return m_text ? m_text : ""; }
    unsigned int GetRunCount() const { return m_runs.GetCount(); }
    const sFormatInfo& GetRun(unsigned int index) const { return m_runs.ElementAt(index); }
    const sLineInfo& GetLine(unsigned int index) const { return m_lines.ElementAt(index); }
    unsigned int GetHotPairCount() const { return m_hotPairs.GetCount(); }
    const sHotInfo& GetHotPair(unsigned int index) const { return m_hotPairs.ElementAt(index); }

private:
    struct sParser;
    struct sLayout;

    XFormatedTextRenderer(const XFormatedTextRenderer&);
    XFormatedTextRenderer& operator=(const XFormatedTextRenderer&);

    // Markup.
    bool ReserveText(unsigned int size);
    void ParseNext(sParser& parser);
    void ParseTag(sParser& parser);
    void ParseSimpleTag(sParser& parser, char letter);
    void ParseNumberTag(sParser& parser, char letter);
    void ParseExtraTag(sParser& parser);
    void ParseUnknownTag(sParser& parser);
    void FinishText(sParser& parser);
    void Put(sParser& parser, char c, bool pending);
    void Flush(sParser& parser);
    void ToggleHotArea(sParser& parser);
    void AddTextRun(sParser& parser);
    void AddRun(sParser& parser, unsigned int type, int value);
    unsigned int FindFontIndex(unsigned int family, unsigned int size) const;

    // Fonts of runs.
    XBitmapFont* RunFont(const sFormatInfo& run) const;
    unsigned int Measure(const sFormatInfo& run, const char* text, unsigned int count, int maximum,
                         unsigned int positionIndex);

    // Layout.
    unsigned int LayoutLine(sLayout& layout);
    bool LayoutTextRun(sLayout& layout, const sFormatInfo& run, int& avail, int width);
    bool CloseIfDone(sLayout& layout, bool capped, int lineWidth);
    unsigned int EndBeforeTag(sLayout& layout, unsigned int tag, int width, int before);
    unsigned int FindBreak(const sLayout& layout, unsigned int count) const;
    unsigned int BackOverBlanks(unsigned int at, unsigned int low) const;
    void FinishLine(sLayout& layout, unsigned int visibleEnd, int lineWidth, bool broken);
    int VisibleWidth(const sLineInfo& line);
    void EndParagraph(sLayout& layout, int lineWidth);
    void CommitLine(sLayout& layout, sLineInfo& line);
    void NextLine(sLayout& layout, unsigned int firstRun, unsigned int minimumRun);
    unsigned int LineEnd(unsigned int at) const;
    unsigned int Offset(const char* at) const { return (unsigned int)(at - m_text); }

    // Drawing and hot areas.
    int BlockWidth(const sFormatInfo& run, const char* text, unsigned int count, unsigned int& k, int x);
    void RenderLine(XImage* destination, const sLineInfo& line, const XPoint& origin, const XRect& area);
    void BuildHotArea(const sHotInfo& pair, unsigned int index);
    bool HotBoxOfLine(const sLineInfo& line, const sHotInfo& pair, XRect& box, bool& found);
    XRect BlockBox(const sLineBlockInfo& block, int x, int y);
    void AddHotArea(unsigned int index, const XRect& box);

    XTArray<sFont> m_fonts;
    XTArray<sHotAreaInfo> m_hotAreas;
    unsigned int m_textCapacity;
    char* m_text;
    XTArray<sFormatInfo> m_runs;
    XTArray<sLineInfo> m_lines;
    XTArray<sLineBlockInfo> m_blocks;
    XTArray<sHotInfo> m_hotPairs;
    int m_positions[POSITION_CAPACITY];
    unsigned int m_positionCapacity;
    unsigned int m_alignment;
    unsigned int m_width;
    int m_lineSpacing;
    unsigned int m_secondWidthLimit;
    unsigned int m_secondWidth;
};

#endif
