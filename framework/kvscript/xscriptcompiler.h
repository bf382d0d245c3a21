// Compiles a script source into a compiled script file: each top-level block ("Begin" and a
// block kind) goes to the sub-compiler registered for that kind; every name the compiled code
// uses goes into one name table; one output section per section tag. The file is written only
// when the whole source compiled.
#ifndef XSCRIPTCOMPILER_H
#define XSCRIPTCOMPILER_H

#include "xexobject.h"
#include "xtarray.h"
#include "xtmap.h"

class XStream;
class XScriptTokenizer;
class XScriptSubCompiler;

class XScriptCompiler : public XExObject
{
public:
    enum
    {
        MAX_NAMES = 511,
        NAME_BYTES = 32768,
        SECTION_SIZE = 65536,
        MAX_NESTING = 32
    };
    // Compile: a syntax error or a limit passed, a source that could not be read, an output
    // that did not take the whole file.
    enum
    {
        RESULT_ERROR = 0x4000,
        RESULT_READ = 0x4001,
        RESULT_WRITE = 0x4002
    };

    struct sSubCompiler
    {
        const char* m_name;
        unsigned int m_value;
        XScriptSubCompiler* m_compiler;
        int m_topLevel;
    };
    // An output section, also the work buffer of the block compilers.
    struct sSection
    {
        char m_tag[8];
        unsigned char* m_begin;
        unsigned char* m_limit;
        unsigned char* m_write;
        unsigned int m_count;
        unsigned int m_spare;
    };
    struct sSymbol
    {
        unsigned int m_prefix;
        unsigned int m_name;
        int (*m_handler)();
    };

    XScriptCompiler();
    virtual ~XScriptCompiler();

    virtual sSection* FindOrAddSection(const char* tag);
    virtual XScriptTokenizer* GetTokenizer();
    virtual int FindSubCompiler(const char* name, XScriptSubCompiler** compiler, unsigned int* value, int topLevel);
    virtual int NextToken();
    virtual int OfferToken();
    virtual void RegisterSubCompiler(const char* name, unsigned int value, XScriptSubCompiler* compiler, int topLevel);
    virtual unsigned int AddName(const char* name);
    virtual int Init();
    virtual void ParseDefinition(unsigned int id);
    virtual void AddSymbol(const char* prefix, const char* name, int (*handler)());
    virtual void Trace(const char* format, ...);
    virtual unsigned int InternString(const char* text);
    // 0, or one of the RESULT_ codes; a syntax error traces "Error at line %i\r\n".
    virtual int Compile(XStream* input, XStream* output);

    int GetToken() const { return m_token; }
    // The next NextToken keeps the current token.
    void PushBack() { m_pushBack = 1; }
    // Nested blocks, expressions and references count their depth; past MAX_NESTING they throw.
    void Enter();
    void Leave() { --m_nesting; }
    unsigned int GetNameCount() const { return m_nameCount; }
    // A fresh buffer of size bytes, count 0 (freed by whoever holds it, with FreeBuffer).
    static void InitBuffer(sSection* buffer, unsigned int size);
    static void FreeBuffer(sSection* buffer);

private:
    XScriptCompiler(const XScriptCompiler&) = delete;
    XScriptCompiler& operator=(const XScriptCompiler&) = delete;

    void CompileBlocks();
    int WriteFile(XStream* output);
    void Reset();

    XScriptTokenizer* m_tokenizer;
    XTArray<char*> m_interned;
    XTMap<const char*, unsigned int> m_internMap;
    XTArray<sSymbol> m_symbols;
    int m_token;
    int m_pushBack;
    unsigned char* m_nameStrings;
    unsigned char** m_nameOffsets;
    unsigned int m_nameCount;
    XTArray<sSubCompiler> m_subCompilers;
    XTArray<sSection> m_sections;
    int m_nesting;
};

#endif
