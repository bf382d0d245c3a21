// The tag parser of the hypertext pages: reads a text of tags in angle brackets in place and
// reports every opening tag, text run and closing tag to the callback registered for the tag's
// name. Names, values and runs handed to callbacks are NUL-terminated pointers into the
// parser's own copy of the text; they stay valid until Reset or the next SetText.
// A page that does not parse ends the parse with a traced message (a soft data error); what
// the callbacks received until then stands.
#ifndef XSCRIPTPARSE_H
#define XSCRIPTPARSE_H

#include "xmemoryhelper.h"
#include "xtarray.h"

class XStream;

class XScriptParse : public XExObject
{
public:
    enum
    {
        EVENT_BEGIN = 0,
        EVENT_END = 1,
        EVENT_DATA = 2
    };
    enum
    {
        NAME_SIZE = 16
    };
    enum
    {
        MAX_DEPTH = 200
    };

    struct sAttribute
    {
        const char* m_name;
        const char* m_value;  // null for an attribute written without a value
    };

    struct sTag
    {
        const char* m_name;
        const sAttribute* m_attributes;
        DWORD m_count;
    };

    // (event, tag, data): data is the run for EVENT_DATA, otherwise null.
    typedef void (XObject::*Callback)(DWORD event, const sTag* tag, const char* data);

    struct sTagHandler
    {
        char m_name[NAME_SIZE];
        DWORD m_standalone;  // 1: no content and no closing tag
        XObject* m_context;
        Callback m_callback;
    };

    XScriptParse();
    virtual ~XScriptParse();

    virtual void Reset();
    virtual void RegisterStandaloneTag(const char* name, XObject* context, Callback callback);
    // length -1: up to the terminator. Appends to a text that was not Reset.
    virtual void SetText(const char* text, int length);
    virtual void RegisterTag(const char* name, XObject* context, Callback callback);
    virtual void Parse();
    virtual void SetTextFromStream(XStream* stream);
    virtual char* ReadQuotedValue();
    virtual void UngetChar();
    virtual unsigned int GetChar();
    virtual void ParseTag(const sTag* parent);
    virtual void SkipSpaces();
    virtual char* ReadName();

    void ReadContent(const sTag* tag);
    DWORD Dispatch(DWORD event, const sTag* tag, const char* data);
    void InsertTerminator(unsigned int index);

    // The texts a failed parse traces.
    static const char s_noTag[];
    static const char s_unexpectedEnd[];
    static const char s_cannotStepBack[];
    static const char s_quoteExpected[];
    static const char s_unknownTag[];
    static const char s_wrongClosingTag[];
    static const char s_closeExpected[];
    static const char s_tooDeep[];

    // Case-insensitive for ASCII letters, as tag and attribute names are matched.
    static bool SameName(const char* a, const char* b);

private:
    XScriptParse(const XScriptParse&);
    XScriptParse& operator=(const XScriptParse&);

    void AddHandler(const char* name, XObject* context, Callback callback, DWORD standalone);
    // Makes room for the text's bytes and the terminators a parse inserts (at most one per
    // byte), so the buffer never moves while a parse hands out pointers into it.
    bool ReserveFor(unsigned int added);
    char* At(unsigned int index) { return (char*)m_text.GetData(index); }
    void TakeEscaped();

    // Counts one nesting level while it lives.
    struct sDepth
    {
        explicit sDepth(unsigned int& depth) : m_depth(depth) { ++m_depth; }
        ~sDepth() { --m_depth; }
        unsigned int& m_depth;
    };

    XMemoryHelper m_text;
    unsigned int m_position;
    unsigned int m_depth;
    XTArray<sTagHandler> m_tags;
};

#endif
