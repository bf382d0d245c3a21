// Base of the block compilers: statement lists, references, dotted names and expressions,
// written into section buffers. Every write is checked against its buffer's limit; a write
// that does not fit throws XScriptException, as every syntax error does.
#ifndef XSCRIPTSUBCOMPILER_H
#define XSCRIPTSUBCOMPILER_H

#include "xscriptcompiler.h"

class XScriptSubCompiler : public XExObject
{
public:
    typedef XScriptCompiler::sSection sSection;

    XScriptSubCompiler();

    virtual unsigned int CompileStatements(sSection* out);
    virtual unsigned int WriteReference(sSection* out);
    virtual unsigned int WriteDottedName(sSection* out);
    virtual unsigned int CompileExpression(sSection* out);
    virtual void InitBuffer(sSection* buffer, unsigned int size);
    virtual void GetTag(char* tag);
    virtual int NextToken();
    virtual int CompileSection();
    virtual int Compile(XScriptCompiler* compiler, sSection* section);

    // Stores a little-endian 32-bit word.
    static void SetWord(unsigned char* where, unsigned int value);

protected:
    // Appends count bytes (zeros when bytes is null) to out; where they went.
    static unsigned char* Put(sSection* out, const void* bytes, unsigned int count);
    static unsigned char* PutWord(sSection* out, unsigned int value);
    static unsigned int Written(const sSection* out, const unsigned char* from)
    {
        return (unsigned int)(out->m_write - from);
    }
    bool IsIdentifier(const char* text) const;
    // Throws unless the current token is token.
    void Expect(int token) const;
    const char* GetText() const;

    XScriptCompiler* m_compiler;
    sSection* m_section;
    XScriptTokenizer* m_tokenizer;
    int m_token;
};

#endif
