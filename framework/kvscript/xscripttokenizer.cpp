/*
 * Loads a whole stream into memory and cuts it into tokens. Open has to come first, as NextToken
 * gives only TOKEN_END while there is no text. GetChar and PutBack move through the bytes and keep
 * the line count; one character of push-back is enough, because a reader gives back at most the
 * one that ended its token. Identifiers and strings are collected in m_text, numbers in m_number,
 * where the next token of that sort replaces them.
 */
#include "xscripttokenizer.h"
#include <string.h>
#include "xstream.h"

namespace {

const unsigned int kTextCapacity = 2048;

bool IsDigit(int c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

}  // namespace

XScriptTokenizer::XScriptTokenizer()
    : m_length(0), m_capacity(kTextCapacity), m_number(0), m_pushBack(0), m_newlineMode(0), m_tokenLine(1)
{
    m_state.m_start = m_state.m_position = m_state.m_end = 0;
    m_state.m_line = 1;
    m_text = (char*)XDebugAlloc(m_capacity, 0, XFILE, __LINE__);
    ClearText();
}

// Texts are freed only here and not when another is opened, so the positions saved in m_stack keep
// pointing into live memory.
XScriptTokenizer::~XScriptTokenizer()
{
    XDebugFree(m_text);
    for (unsigned char** buffer = m_buffers.Begin(); buffer != m_buffers.End(); ++buffer)
        XDebugFree(*buffer);
}

// Returns the old mode so that a caller can put it back.
int XScriptTokenizer::SetNewlineMode(int mode)
{
    int previous = m_newlineMode;
    m_newlineMode = mode;
    return previous;
}

// The line of the reading position, which can already be past the last token; GetTokenLine gives
// the token's own.
int XScriptTokenizer::GetLine()
{
    return (int)m_state.m_line;
}

const char* XScriptTokenizer::GetTextWithLength(int* length)
{
    if (length)
        *length = (int)m_length;
    return m_text;
}

const char* XScriptTokenizer::GetText()
{
    return m_text;
}

double XScriptTokenizer::GetNumber()
{
    return m_number;
}

// The text ends where the stream really ended; a short read or no stream is reported
// (the stream is outside data) and leaves what could be read. A character given back
// belongs to the replaced text and is dropped.
int XScriptTokenizer::Open(XStream* stream)
{
    if (!XDATA_CHECK(stream != 0))
        return RESULT_NO_STREAM;
    m_stack.Add(m_state);
    m_pushBack = 0;
    unsigned int size = stream->GetSize();
    // An empty stream still gets one byte, so m_start is not null and the text counts as open.
    unsigned char* buffer = (unsigned char*)XDebugAlloc(size ? size : 1, 0, XFILE, __LINE__);
    if (!buffer)
    {
        m_state.m_start = m_state.m_position = m_state.m_end = 0;
        m_state.m_line = 1;
        return RESULT_NO_MEMORY;
    }
    m_buffers.Add(buffer);
    unsigned int total = stream->ReadFully(buffer, size);
    m_state.m_start = m_state.m_position = buffer;
    m_state.m_end = buffer + total;
    m_state.m_line = m_tokenLine = 1;
    return total == size ? 0 : RESULT_SHORT_READ;
}

// A CR given back counts again when it is read again, so the line is always that of the
// last character taken.
void XScriptTokenizer::PutBack(int c)
{
    // Giving back 0 leaves nothing pending, which is harmless at the end, where GetChar gives 0
    // again.
    m_pushBack = (char)c;
    if (c == '\r')
        --m_state.m_line;
}

int XScriptTokenizer::GetChar()
{
    if (m_pushBack)
    {
        // The cast keeps bytes from 0x80 positive where char is signed: 0xE9 comes back as 233,
        // not -23.
        int c = (unsigned char)m_pushBack;
        m_pushBack = 0;
        if (c == '\r')
            ++m_state.m_line;
        return c;
    }
    if (m_state.m_position == m_state.m_end)
        return 0;
    int c = *m_state.m_position++;
    if (c == '\r')
        ++m_state.m_line;
    return c;
}

// Bytes up to 32 and 0x80..0xFF are blanks; CR, CR LF is one line break.
int XScriptTokenizer::SkipBlanks()
{
    int c = GetChar();
    for (;;)
    {
        if (c == 0 || (signed char)c > 32)
            return c;
        if (c != '\r')
        {
            c = GetChar();
            continue;
        }
        // GetChar has already counted the CR, so the line that it ends is one less.
        unsigned int breakLine = m_state.m_line - 1;
        c = GetChar();
        if (c == '\n')
            c = GetChar();
        if (m_newlineMode == 1)
        {
            m_tokenLine = breakLine;
            // The character after the break is given back, so a second CR makes a second token. A
            // bare LF is skipped as a blank and cannot be mistaken for TOKEN_NEWLINE, which is
            // also 10.
            PutBack(c);
            return TOKEN_NEWLINE;
        }
    }
}

void XScriptTokenizer::AppendText(int c)
{
    // The extra 1 keeps room for the NUL written after each character.
    if (m_length + 1 >= m_capacity)
    {
        char* grown = (char*)XDebugAlloc(m_capacity * 2, 0, XFILE, __LINE__);
        if (!grown)
            return;
        memcpy(grown, m_text, m_length);
        XDebugFree(m_text);
        m_text = grown;
        m_capacity *= 2;
    }
    m_text[m_length++] = (char)c;
    m_text[m_length] = 0;
}

int XScriptTokenizer::ReadNumber(int c)
{
    // Only decimal digits are taken, so 12.5 gives 12, "." and 5. The value wraps at 32 bits:
    // 4294967296 becomes 0.
    unsigned int value = (unsigned int)(c - '0');
    while (IsDigit(c = GetChar()))
        value = value * 10 + (unsigned int)(c - '0');
    PutBack(c);
    m_number = value;
    return TOKEN_NUMBER;
}

int XScriptTokenizer::ReadIdentifier(int c)
{
    ClearText();
    do
    {
        AppendText(c);
        c = GetChar();
    } while (IsLetter(c) || IsDigit(c));
    PutBack(c);
    return TOKEN_IDENTIFIER;
}

int XScriptTokenizer::ReadString()
{
    ClearText();
    int c;
    // The opening quote is already taken; the end of the text closes a string just as a quote
    // does.
    while ((c = GetChar()) != 0 && c != '"')
    {
        if (c == '\\')
        {
            int next = GetChar();
            if (next == '"' || next == '\\')
                c = next;
            else if (next == 'n')
                c = '\n';
            else if (next == 'r')
                c = '\r';
            else
            {
                // An unknown escape keeps its backslash, so \t stays two characters. With nothing
                // after the backslash, it alone is kept.
                AppendText(c);
                if (!next)
                    break;
                c = next;
            }
        }
        AppendText(c);
    }
    return TOKEN_STRING;
}

// After a "/": a comment is skipped (*skipped = true) and the result is 0, or TOKEN_NEWLINE
// for a line comment in newline mode, which ends its line as a line break would.
int XScriptTokenizer::SkipComment(int c, bool* skipped)
{
    *skipped = true;
    if (c == '/')
    {
        while ((c = GetChar()) != 0 && c != '\n')
            ;
        return c && m_newlineMode == 1 ? TOKEN_NEWLINE : 0;
    }
    if (c == '*')
    {
        while ((c = GetChar()) != 0)
        {
            while (c == '*')
            {
                c = GetChar();
                if (c == '/')
                    return 0;
            }
            if (!c)
                break;
        }
        return 0;
    }
    *skipped = false;
    PutBack(c);
    return '/';
}

int XScriptTokenizer::NextToken()
{
    if (!m_state.m_start)
        return TOKEN_END;
    for (;;)
    {
        int c = SkipBlanks();
        // SkipBlanks has just taken the token's first character, so m_line is its line. For a line
        // break it has already set m_tokenLine itself.
        if (c != TOKEN_NEWLINE)
            m_tokenLine = m_state.m_line;
        if (c == 0)
            return TOKEN_END;
        if (IsDigit(c))
            return ReadNumber(c);
        if (IsLetter(c))
            return ReadIdentifier(c);
        if (c == '"')
            return ReadString();
        if (c != '/')
            return c;
        bool skipped;
        int token = SkipComment(GetChar(), &skipped);
        // Leaves with a plain "/" or the line break of a comment; any other comment goes round
        // again for the token behind it.
        if (!skipped || token)
            return token;
    }
}
