// Cuts a script text into tokens: the end, numbers, strings, identifiers, line breaks (in
// newline mode) and every other printable character as itself; comments are skipped.
#ifndef XSCRIPTTOKENIZER_H
#define XSCRIPTTOKENIZER_H

#include "xexobject.h"
#include "xtarray.h"

class XStream;

class XScriptTokenizer : public XExObject
{
public:
    enum
    {
        TOKEN_NEWLINE = 10,
        TOKEN_END = 258,
        TOKEN_NUMBER = 259,
        TOKEN_STRING = 260,
        TOKEN_IDENTIFIER = 261
    };
    // Open: no stream, a short read, no memory for the text.
    enum
    {
        RESULT_NO_STREAM = 0x4000,
        RESULT_SHORT_READ = 0x4001,
        RESULT_NO_MEMORY = 0x4002
    };

    struct sState
    {
        const unsigned char* m_start;
        const unsigned char* m_position;
        const unsigned char* m_end;
        unsigned int m_line;
    };

    XScriptTokenizer();
    virtual ~XScriptTokenizer();

    virtual int SetNewlineMode(int mode);
    virtual int GetLine();
    virtual const char* GetTextWithLength(int* length);
    virtual const char* GetText();
    virtual double GetNumber();
    virtual int NextToken();
    virtual int Open(XStream* stream);

    // The line the last token stands on (a line break's own line), where a caller reports
    // what is wrong with it.
    int GetTokenLine() const { return (int)m_tokenLine; }
    // The last number as a 32-bit integer (through its unsigned value: 4278190335 is 0xFF0000FF).
    int GetInteger() const { return (int)(unsigned int)m_number; }

private:
    XScriptTokenizer(const XScriptTokenizer&) = delete;
    XScriptTokenizer& operator=(const XScriptTokenizer&) = delete;

    int GetChar();
    void PutBack(int c);
    int SkipBlanks();
    int ReadNumber(int c);
    int ReadIdentifier(int c);
    int ReadString();
    int SkipComment(int c, bool* skipped);
    void ClearText()
    {
        m_length = 0;
        m_text[0] = 0;
    }
    void AppendText(int c);

    sState m_state;
    XTArray<sState> m_stack;
    XTArray<unsigned char*> m_buffers;
    char* m_text;
    unsigned int m_length;
    unsigned int m_capacity;
    double m_number;
    char m_pushBack;
    int m_newlineMode;
    unsigned int m_tokenLine;
};

#endif
