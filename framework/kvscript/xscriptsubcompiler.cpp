/*
 * Turns statements, references and dotted names into size-prefixed records in a section buffer,
 * and passes expressions on to an expression compiler. Compile takes over the compiler, its
 * tokenizer and its current token before it runs CompileSection, so it has to come before any
 * other parsing call. A record begins as a zero word, is filled, and then gets its size written
 * over that word; Put never moves the buffer, so the kept pointers stay valid.
 */
#include "xscriptsubcompiler.h"
#include <string.h>
#include "xexpressioncompiler.h"
#include "xscriptexception.h"
#include "xscripttokenizer.h"

XScriptSubCompiler::XScriptSubCompiler() : m_compiler(0), m_section(0), m_tokenizer(0), m_token(0)
{
}

int XScriptSubCompiler::Compile(XScriptCompiler* compiler, sSection* section)
{
    m_compiler = compiler;
    m_section = section;
    m_tokenizer = compiler->GetTokenizer();
    m_token = compiler->GetToken();
    return CompileSection();
}

int XScriptSubCompiler::CompileSection()
{
    return 0;
}

void XScriptSubCompiler::GetTag(char* tag)
{
    memset(tag, ' ', 8);
}

// Reads through the compiler, not the tokenizer, so that the compiler's current token and the copy
// in m_token stay the same.
int XScriptSubCompiler::NextToken()
{
    m_compiler->NextToken();
    m_token = m_compiler->GetToken();
    return m_token;
}

void XScriptSubCompiler::InitBuffer(sSection* buffer, unsigned int size)
{
    XScriptCompiler::InitBuffer(buffer, size);
}

unsigned char* XScriptSubCompiler::Put(sSection* out, const void* bytes, unsigned int count)
{
    // Comparing with the room left avoids forming a pointer past the limit; a write that exactly
    // fills the buffer still fits.
    if (count > (unsigned int)(out->m_limit - out->m_write))
        XScriptException::Throw();
    unsigned char* where = out->m_write;
    if (bytes)
        memcpy(where, bytes, count);
    else
        memset(where, 0, count);
    out->m_write += count;
    return where;
}

void XScriptSubCompiler::SetWord(unsigned char* where, unsigned int value)
{
    // Shifting makes the byte order independent of the machine: 0x12345678 is stored as 78 56 34
    // 12.
    for (int i = 0; i < 4; ++i)
        where[i] = (unsigned char)(value >> (8 * i));
}

unsigned char* XScriptSubCompiler::PutWord(sSection* out, unsigned int value)
{
    unsigned char* where = Put(out, 0, 4);
    SetWord(where, value);
    return where;
}

const char* XScriptSubCompiler::GetText() const
{
    return m_tokenizer->GetText();
}

bool XScriptSubCompiler::IsIdentifier(const char* text) const
{
    return m_token == XScriptTokenizer::TOKEN_IDENTIFIER && strcmp(GetText(), text) == 0;
}

void XScriptSubCompiler::Expect(int token) const
{
    if (m_token != token)
        XScriptException::Throw();
}

// Statement records {size, 1, expression} each ended by ";", up to "End", which gives the
// end record {5, 0}; the token after "End" is current.
unsigned int XScriptSubCompiler::CompileStatements(sSection* out)
{
    unsigned char* start = out->m_write;
    NextToken();
    while (!IsIdentifier("End"))
    {
        unsigned char* record = PutWord(out, 0);
        Put(out, "\1", 1);
        CompileExpression(out);
        Expect(';');
        // The size counts its own word and the type byte, so a reader gets to the next record by
        // adding it to the record's start.
        SetWord(record, Written(out, record));
        NextToken();
    }
    NextToken();
    PutWord(out, 5);
    Put(out, "", 1);
    return Written(out, start);
}

// {size, part count, parts {name index, index count, index expressions}}.
unsigned int XScriptSubCompiler::WriteReference(sSection* out)
{
    Expect(XScriptTokenizer::TOKEN_IDENTIFIER);
    m_compiler->Enter();
    unsigned char* start = PutWord(out, 0);
    unsigned char* parts = PutWord(out, 0);
    unsigned int partCount = 0;
    for (;;)
    {
        Expect(XScriptTokenizer::TOKEN_IDENTIFIER);
        ++partCount;
        PutWord(out, m_compiler->AddName(GetText()));
        unsigned char* indexes = PutWord(out, 0);
        unsigned int indexCount = 0;
        // The first call moves past the name, later ones past a "]", so each further "[" adds an
        // index to the same part.
        while (NextToken() == '[')
        {
            NextToken();
            CompileExpression(out);
            Expect(']');
            SetWord(indexes, ++indexCount);
        }
        if (m_token != '.')
            break;
        NextToken();
    }
    SetWord(parts, partCount);
    // Both counts are known only now. For a.b the size is 8 + 8 + 8 = 24: two header words, then
    // two words for each part.
    SetWord(start, Written(out, start));
    m_compiler->Leave();
    return Written(out, start);
}

// {size, count, name indexes}; the token after the last name is current.
unsigned int XScriptSubCompiler::WriteDottedName(sSection* out)
{
    Expect(XScriptTokenizer::TOKEN_IDENTIFIER);
    unsigned char* start = PutWord(out, 0);
    unsigned char* count = PutWord(out, 0);
    unsigned int names = 0;
    for (;;)
    {
        Expect(XScriptTokenizer::TOKEN_IDENTIFIER);
        PutWord(out, m_compiler->AddName(GetText()));
        SetWord(count, ++names);
        if (NextToken() != '.')
            break;
        NextToken();
    }
    SetWord(start, Written(out, start));
    return Written(out, start);
}

unsigned int XScriptSubCompiler::CompileExpression(sSection* out)
{
    m_compiler->Enter();
    XExpressionCompiler* expression = XNEW(XExpressionCompiler)();
    unsigned int written = 0;
    try
    {
        written = (unsigned int)expression->Compile(m_compiler, out);
    }
    catch (...)
    {
        // The expression compiler is released on both ways out, so a syntax error does not leak
        // it.
        expression->Release();
        throw;
    }
    expression->Release();
    // The expression compiler has moved the compiler's token on; without this copy the caller's
    // Expect would test an old one.
    m_token = m_compiler->GetToken();
    m_compiler->Leave();
    return written;
}
