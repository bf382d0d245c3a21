/*
 * Parses tagged text in place and reports it to registered handlers as begin, data and end events.
 * Handlers are registered and the text is set first; Parse then runs ParseTag, which dispatches
 * the begin event, lets ReadContent send the data and recurse into child tags, and checks the
 * closing name. Names, values and data go out as pointers into m_text, ended by zero bytes written
 * there, so the buffer must not move during a parse, and a parse leaves the text altered. A
 * grammar error is thrown from whatever depth and ends the parse.
 */
#include "xscriptparse.h"
#include "xstream.h"

#include <string.h>

// Windows-1250 bytes as escapes, so the native build reads the same texts.
const char XScriptParse::s_noTag[] = "";
const char XScriptParse::s_unexpectedEnd[] = "Konec kde nemel byt";
const char XScriptParse::s_cannotStepBack[] = "Nelze vr\xe1tit prvn\xed znak";
const char XScriptParse::s_quoteExpected[] = "Tady m\xe1 b\xfdt uvozovka";
const char XScriptParse::s_unknownTag[] = "Nezn\xe1m\xed tag";
const char XScriptParse::s_wrongClosingTag[] = "Nespr\xe1vn\xfd z\xe1v\xecre\xe8n\xfd tag";
// A hex escape takes in every hex digit behind it, so the literal is split where an e follows;
// joined, that e would become part of the escape.
const char XScriptParse::s_closeExpected[] = "O\xe8"
                                             "ek\xe1v\xe1no >";
const char XScriptParse::s_tooDeep[] = "P\xf8\xedli\x9a hluboko vno\xf8"
                                       "en\xe9 tagy";

namespace {

// Thrown by the reading functions, caught by Parse.
struct sParseError
{
    const char* m_message;
};

[[noreturn]] void Fail(const char* message)
{
    throw sParseError{message};
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? (char)(c - 'A' + 'a') : c;
}

bool IsNameByte(unsigned int c)
{
    // Digits are not name bytes: a tag written h1 is read as the name h and then fails on the 1.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

}  // namespace

XScriptParse::XScriptParse() : m_position(0), m_depth(0)
{
}

XScriptParse::~XScriptParse()
{
}

bool XScriptParse::SameName(const char* a, const char* b)
{
    for (; *a && Lower(*a) == Lower(*b); ++a, ++b)
    {
    }
    return Lower(*a) == Lower(*b);
}

void XScriptParse::Reset()
{
    m_tags.RemoveAll();
    m_text.Empty();
}

void XScriptParse::AddHandler(const char* name, XObject* context, Callback callback, DWORD standalone)
{
    sTagHandler handler;
    strncpy(handler.m_name, name ? name : "", NAME_SIZE - 1);
    handler.m_name[NAME_SIZE - 1] = 0;
    handler.m_standalone = standalone;
    handler.m_context = context;
    handler.m_callback = callback;
    m_tags.Add(handler);
}

void XScriptParse::RegisterTag(const char* name, XObject* context, Callback callback)
{
    AddHandler(name, context, callback, 0);
}

void XScriptParse::RegisterStandaloneTag(const char* name, XObject* context, Callback callback)
{
    AddHandler(name, context, callback, 1);
}

bool XScriptParse::ReserveFor(unsigned int added)
{
    unsigned int size = m_text.GetSize();
    // The limit keeps twice the sum within a signed 32-bit int, and comparing with the difference
    // keeps the sum from overflowing. An element a with the content x and its closing tag has 8
    // bytes, gets room for 16 and grows to 11: one terminator for each of the two names and one
    // for the data.
    if (!XDATA_CHECK(added <= 0x3FFFFFFFu - size))
        return false;
    m_text.Reserve(2 * (size + added));
    return true;
}

void XScriptParse::SetText(const char* text, int length)
{
    XASSERT(text != 0 || length == 0);
    if (!text)
        return;
    unsigned int count = length < 0 ? (unsigned int)strlen(text) : (unsigned int)length;
    if (ReserveFor(count))
        m_text.InsertBytes(text, count, -1);
}

void XScriptParse::SetTextFromStream(XStream* stream)
{
    XASSERT(stream != 0);
    if (stream && ReserveFor(stream->GetSize()))
        m_text.InsertStream(stream, -1);
}

void XScriptParse::Parse()
{
    m_position = 0;
    m_depth = 0;
    try
    {
        while (m_position < m_text.GetSize())
        {
            SkipSpaces();
            if (m_position >= m_text.GetSize())
                break;
            ParseTag(0);
            SkipSpaces();
        }
    }
    catch (const sParseError& error)
    {
        // Events sent before the error stay delivered. Only sParseError is caught, so other
        // exceptions from a callback pass through to the caller of Parse.
        XTrace("%s\r\n", error.m_message);
        XDataCheckFailed(XFILE, __LINE__);
    }
}

unsigned int XScriptParse::GetChar()
{
    unsigned int size = m_text.GetSize();
    if (m_position >= size)
    {
        // The first read at the end yields 0 and still advances, so SkipSpaces and ReadName can
        // look past the last byte and step back. With 8 bytes, position 8 gives 0 and moves to 9;
        // a read at 9 fails.
        if (m_position == 0 || m_position - 1 >= size)
            Fail(s_unexpectedEnd);
        ++m_position;
        return 0;
    }
    return (unsigned char)*At(m_position++);
}

void XScriptParse::UngetChar()
{
    if (m_position == 0)
        Fail(s_cannotStepBack);
    --m_position;
}

void XScriptParse::SkipSpaces()
{
    unsigned int c;
    do
        c = GetChar();
    while (c >= 1 && c <= 32);
    UngetChar();
}

void XScriptParse::InsertTerminator(unsigned int index)
{
    // The reserve covers every terminator a parse can insert; growing here would move the
    // texts already handed out.
    XASSERT(m_text.GetSize() < m_text.GetCapacity());
    if (m_text.GetSize() >= m_text.GetCapacity())
        Fail(s_unexpectedEnd);
    const char zero = 0;
    // Each caller passes an index at or before m_position, so the position has to move along with
    // the bytes it points at.
    m_text.InsertBytes(&zero, 1, (int)index);
    ++m_position;
}

char* XScriptParse::ReadName()
{
    unsigned int start = m_position;
    while (IsNameByte(GetChar()))
    {
    }
    UngetChar();
    // The byte behind a name, such as an equals sign, is still to be read, so the terminator is
    // inserted. ReadQuotedValue is done with its closing quote and overwrites it instead.
    InsertTerminator(m_position);
    return At(start);
}

// The byte behind a backslash stands in the backslash's place.
void XScriptParse::TakeEscaped()
{
    if (m_position >= m_text.GetSize())
        Fail(s_unexpectedEnd);
    m_text.Remove(m_position - 1, 1);
    --m_position;
}

char* XScriptParse::ReadQuotedValue()
{
    if (GetChar() != '"')
        Fail(s_quoteExpected);
    unsigned int start = m_position;
    for (unsigned int c = GetChar(); c != '"'; c = GetChar())
    {
        if (c != '\\')
            continue;
        // In a value, n, r and t behind a backslash become control characters and any other byte
        // stands for itself, so an escaped quote does not end the value. ReadContent drops the
        // backslash too but translates nothing.
        TakeEscaped();
        char& taken = *At(m_position);
        taken = taken == 'n' ? '\n' : taken == 'r' ? '\r' : taken == 't' ? '\t' : taken;
        ++m_position;
    }
    *At(m_position - 1) = 0;
    return At(start);
}

void XScriptParse::ParseTag(const sTag*)
{
    if (GetChar() != '<')
        Fail(s_noTag);
    // Nesting recurses; a hostile page must not exhaust the stack.
    if (m_depth >= MAX_DEPTH)
        Fail(s_tooDeep);
    sDepth depth(m_depth);
    if (GetChar() == '>')
        return;
    UngetChar();
    XTArray<sAttribute> attributes;
    const char* name = ReadName();
    SkipSpaces();
    for (unsigned int c = GetChar(); c != '>'; c = GetChar())
    {
        // A byte that can neither start a name nor end the tag.
        if (!IsNameByte(c))
            Fail(m_position > m_text.GetSize() ? s_unexpectedEnd : s_closeExpected);
        UngetChar();
        // The value stays null for an attribute without an equals sign, which sets it apart from
        // an empty quoted value.
        sAttribute attribute = {ReadName(), 0};
        SkipSpaces();
        if (GetChar() == '=')
        {
            SkipSpaces();
            attribute.m_value = ReadQuotedValue();
        }
        else
            UngetChar();
        SkipSpaces();
        attributes.Add(attribute);
    }
    sTag tag = {name, attributes.Begin(), attributes.GetCount()};
    // A standalone tag is finished here: neither content nor a closing tag is read for it.
    if (Dispatch(EVENT_BEGIN, &tag, 0))
        return;
    ReadContent(&tag);
    const char* closing = ReadName();
    if (!SameName(name, closing))
    {
        XTrace("O\xe8"
               "ek\xe1v\xe1n z\xe1v\xecre\xe8n\xfd tag [%s], ale m\xedsto n\xecj je [%s]\r\n",
               name, closing);
        Fail(s_wrongClosingTag);
    }
    Dispatch(EVENT_END, &tag, 0);
    if (GetChar() != '>')
        Fail(s_closeExpected);
}

void XScriptParse::ReadContent(const sTag* tag)
{
    unsigned int start = m_position;
    for (;;)
    {
        unsigned int c = GetChar();
        if (c == '\\')
        {
            TakeEscaped();
            ++m_position;
            continue;
        }
        if (c != '<')
            continue;
        if (GetChar() == '/')
        {
            InsertTerminator(m_position - 2);
            Dispatch(EVENT_DATA, tag, At(start));
            return;
        }
        // Two steps back put the position on the opening bracket of the child. The text so far
        // goes out before the child is parsed, so x, a child and z give this tag the data events x
        // and z with the child's events between them. A piece can be empty.
        UngetChar();
        UngetChar();
        InsertTerminator(m_position);
        Dispatch(EVENT_DATA, tag, At(start));
        ParseTag(tag);
        start = m_position;
    }
}

DWORD XScriptParse::Dispatch(DWORD event, const sTag* tag, const char* data)
{
    if (event == EVENT_BEGIN)
    {
        XTrace("Begin tag: \"%s\" with %i params\r\n", tag->m_name, (int)tag->m_count);
        for (DWORD i = 0; i < tag->m_count; ++i)
        {
            const sAttribute& attribute = tag->m_attributes[i];
            if (attribute.m_value)
                XTrace("    [%s]=\"%s\"\r\n", attribute.m_name, attribute.m_value);
            else
                XTrace("    [%s]\r\n", attribute.m_name);
        }
    }
    else if (event == EVENT_END)
        XTrace("End tag: \"%s\"\r\n", tag->m_name);
    else
        XTrace("Tag data: \"%s\"\r\n    >%s<\r\n", tag->m_name, data);
    for (unsigned int i = 0; i < m_tags.GetCount(); ++i)
    {
        // The first handler registered for a name wins. The reference is used again after the
        // callback returns, so a callback must not register tags or call Reset.
        const sTagHandler& handler = m_tags.ElementAt(i);
        if (!SameName(handler.m_name, tag->m_name))
            continue;
        (handler.m_context->*handler.m_callback)(event, tag, data);
        return handler.m_standalone;
    }
    Fail(s_unknownTag);
}
