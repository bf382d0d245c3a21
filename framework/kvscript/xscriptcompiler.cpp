/*
 * Compiles a script source into one binary file. Compile opens the tokenizer, CompileBlocks hands
 * each "Begin" block to the sub-compiler registered for its keyword, and that writes records into
 * the section of its tag, referring to names by their index in a shared table. Errors unwind as
 * exceptions to Compile, and WriteFile runs only after the whole source has compiled. Reset clears
 * the state of a compilation before and after each run, while registered sub-compilers, symbols
 * and interned strings stay.
 */
#include "xscriptcompiler.h"
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include "xscriptexception.h"
#include "xscriptsubcompiler.h"
#include "xscripttokenizer.h"
#include "xstream.h"

namespace {

const char kNameTag[] = "KVNAME  ";

// A count of 0 succeeds without calling Write; a short write counts as a failure.
bool WriteAll(XStream* output, const void* bytes, unsigned int count)
{
    unsigned int written = 0;
    if (count)
        output->Write(bytes, count, &written);
    return written == count;
}

}  // namespace

XScriptCompiler::XScriptCompiler() : m_tokenizer(0), m_token(0), m_pushBack(0), m_nameCount(0), m_nesting(0)
{
    m_nameStrings = (unsigned char*)XDebugAlloc(NAME_BYTES, 0, XFILE, __LINE__);
    // One entry more than there can be names: the entry after the last name marks the end of the
    // strings, where AddName continues and WriteFile takes their total length.
    m_nameOffsets = (unsigned char**)XDebugAlloc((MAX_NAMES + 1) * sizeof(unsigned char*), 0, XFILE, __LINE__);
}

XScriptCompiler::~XScriptCompiler()
{
    Reset();
    XDebugFree(m_nameStrings);
    XDebugFree(m_nameOffsets);
    // Interned strings live until here, not until Reset, because m_internMap uses these copies as
    // its keys.
    for (char** text = m_interned.Begin(); text != m_interned.End(); ++text)
        XDebugFree(*text);
}

// Drops the tokenizer and the sections of a compilation.
void XScriptCompiler::Reset()
{
    if (m_tokenizer)
        m_tokenizer->Release();
    m_tokenizer = 0;
    // The buffers are freed first, since RemoveAll drops the pointers to them.
    for (sSection* section = m_sections.Begin(); section != m_sections.End(); ++section)
        FreeBuffer(section);
    m_sections.RemoveAll();
    m_nameCount = 0;
    m_nesting = 0;
    m_pushBack = 0;
}

int XScriptCompiler::Init()
{
    return 0;
}

void XScriptCompiler::InitBuffer(sSection* buffer, unsigned int size)
{
    buffer->m_begin = buffer->m_write = (unsigned char*)XDebugAlloc(size, 0, XFILE, __LINE__);
    buffer->m_limit = buffer->m_begin + size;
    buffer->m_count = 0;
}

void XScriptCompiler::FreeBuffer(sSection* buffer)
{
    if (buffer->m_begin)
        XDebugFree(buffer->m_begin);
    buffer->m_begin = buffer->m_limit = buffer->m_write = 0;
    buffer->m_count = 0;
}

void XScriptCompiler::Enter()
{
    if (++m_nesting > MAX_NESTING)
        XScriptException::Throw();
}

XScriptCompiler::sSection* XScriptCompiler::FindOrAddSection(const char* tag)
{
    // A tag is 8 bytes without a terminator, hence memcmp. Blocks with the same tag append to one
    // section.
    for (sSection* section = m_sections.Begin(); section != m_sections.End(); ++section)
        if (memcmp(section->m_tag, tag, 8) == 0)
            return section;
    sSection section;
    memset(&section, 0, sizeof(section));
    memcpy(section.m_tag, tag, 8);
    InitBuffer(&section, SECTION_SIZE);
    return m_sections.Add(section);
}

XScriptTokenizer* XScriptCompiler::GetTokenizer()
{
    return m_tokenizer;
}

int XScriptCompiler::FindSubCompiler(const char* name, XScriptSubCompiler** compiler, unsigned int* value, int topLevel)
{
    for (sSubCompiler* entry = m_subCompilers.Begin(); entry != m_subCompilers.End(); ++entry)
    {
        if (strcmp(entry->m_name, name) != 0)
            continue;
        // A known name in the wrong place throws, while an unknown one returns 0 and leaves the
        // outputs alone. The first entry with the name wins.
        if (topLevel == 1 && !entry->m_topLevel)
            XScriptException::Throw();
        *compiler = entry->m_compiler;
        *value = entry->m_value;
        return 1;
    }
    return 0;
}

// A result of 1 would make NextToken drop the token and read another; here each token is kept.
int XScriptCompiler::OfferToken()
{
    return 0;
}

int XScriptCompiler::NextToken()
{
    // The tokenizer has not moved on, so its text still belongs to the returned token. Only one
    // token can be pushed back.
    if (m_pushBack == 1)
    {
        m_pushBack = 0;
        return m_token;
    }
    do
        m_token = m_tokenizer->NextToken();
    while (m_token != '#' && OfferToken() == 1);
    return m_token;
}

void XScriptCompiler::RegisterSubCompiler(const char* name, unsigned int value, XScriptSubCompiler* compiler,
                                          int topLevel)
{
    sSubCompiler entry = {name, value, compiler, topLevel};
    m_subCompilers.Add(entry);
}

// Names are NUL-terminated and padded with zero bytes to a multiple of 4; past the limits
// (MAX_NAMES names, NAME_BYTES bytes) a name is refused.
unsigned int XScriptCompiler::AddName(const char* name)
{
    for (unsigned int index = 0; index < m_nameCount; ++index)
        if (strcmp((const char*)m_nameOffsets[index], name) == 0)
            return index;
    unsigned char* end = m_nameCount ? m_nameOffsets[m_nameCount] : m_nameStrings;
    size_t length = strlen(name);
    // Rounds up with room for the terminator: length 3 takes 4 bytes, length 4 takes 8.
    size_t padded = (length + 4) & ~(size_t)3;
    if (m_nameCount >= MAX_NAMES || padded > (size_t)(m_nameStrings + NAME_BYTES - end))
        XScriptException::Throw();
    memset(end, 0, padded);
    memcpy(end, name, length);
    m_nameOffsets[m_nameCount] = end;
    m_nameOffsets[m_nameCount + 1] = end + padded;
    return m_nameCount++;
}

unsigned int XScriptCompiler::InternString(const char* text)
{
    XTMap<const char*, unsigned int>::Iterator found = m_internMap.Find(text);
    if (m_internMap.IsValid(found))
        return (*found).m_value;
    size_t length = strlen(text);
    char* copy = (char*)XDebugAlloc((unsigned int)length + 1, 0, XFILE, __LINE__);
    memcpy(copy, text, length + 1);
    m_interned.Add(copy);
    // Counted after Add, so ids start at 1 and 0 is left to mean "no prefix" in AddSymbol and
    // ParseDefinition.
    unsigned int id = m_interned.GetCount();
    m_internMap.SetAt(copy, id);
    return id;
}

void XScriptCompiler::AddSymbol(const char* prefix, const char* name, int (*handler)())
{
    sSymbol symbol = {prefix ? InternString(prefix) : 0, InternString(name), handler};
    m_symbols.Add(symbol);
}

// "." and an identifier make id the prefix of that identifier; the handlers of the symbols
// so named run; a string, a number, or "," and a number may follow.
void XScriptCompiler::ParseDefinition(unsigned int id)
{
    unsigned int prefix = 0;
    int token = NextToken();
    if (token == '.')
    {
        if (NextToken() != XScriptTokenizer::TOKEN_IDENTIFIER)
        {
            Trace("%i", token);
            return;
        }
        // For "Key.Up" with ids 3 and 4, the call starts with id 3; that becomes the prefix and id
        // becomes 4, the pair that AddSymbol("Key", "Up", ...) stored.
        prefix = id;
        id = InternString(m_tokenizer->GetText());
        token = NextToken();
    }
    bool matched = false;
    // The loop has no break: each symbol with this pair runs its handler, and one with a null
    // handler still counts as a match.
    for (sSymbol* symbol = m_symbols.Begin(); symbol != m_symbols.End(); ++symbol)
        if (symbol->m_prefix == prefix && symbol->m_name == id)
        {
            matched = true;
            if (symbol->m_handler)
                symbol->m_handler();
        }
    if (!matched)
        Trace("%i", (int)id);
    if (token == XScriptTokenizer::TOKEN_STRING)
        InternString(m_tokenizer->GetText());
    else if (token == ',')
        token = NextToken();
    // A string or number is part of the definition; any other token goes back for the next
    // NextToken call.
    if (token != XScriptTokenizer::TOKEN_STRING && token != XScriptTokenizer::TOKEN_NUMBER)
        PushBack();
}

void XScriptCompiler::Trace(const char* format, ...)
{
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    // Longer text is cut to 1023 characters.
    vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    XTrace("%s\n", text);
}

void XScriptCompiler::CompileBlocks()
{
    // Each round reads the token after the previous block, so a sub-compiler that has read beyond
    // its "End" must push that token back.
    while (NextToken() != XScriptTokenizer::TOKEN_END)
    {
        if (m_token != XScriptTokenizer::TOKEN_IDENTIFIER || strcmp(m_tokenizer->GetText(), "Begin") != 0)
            XScriptException::Throw();
        XScriptSubCompiler* compiler = 0;
        unsigned int value = 0;
        if (NextToken() != XScriptTokenizer::TOKEN_IDENTIFIER ||
            !FindSubCompiler(m_tokenizer->GetText(), &compiler, &value, 1))
            XScriptException::Throw();
        char tag[8];
        compiler->GetTag(tag);
        if (!compiler->Compile(this, FindOrAddSection(tag)))
            XScriptException::Throw();
    }
}

int XScriptCompiler::Compile(XStream* input, XStream* output)
{
    Reset();
    m_tokenizer = XNEW(XScriptTokenizer)();
    if (!input || m_tokenizer->Open(input) != 0)
    {
        Trace("Cannot read the script source");
        Reset();
        return RESULT_READ;
    }
    int result = 0;
    try
    {
        // Also sets m_nameOffsets[m_nameCount], which WriteFile reads even when the source adds no
        // names.
        AddName("");
        CompileBlocks();
    }
    catch (XScriptException* exception)
    {
        // Exceptions are thrown as pointers, so the handler has to delete them.
        delete exception;
        result = RESULT_ERROR;
    }
    catch (XExtObjException* exception)
    {
        delete exception;
        result = RESULT_ERROR;
    }
    // The line number comes from the tokenizer, so it is read before Reset releases that. After an
    // error the output is not touched.
    if (result)
        XTrace("Error at line %i\r\n", m_tokenizer->GetTokenLine());
    else if (!WriteFile(output))
        result = RESULT_WRITE;
    Reset();
    return result;
}

// Header, directory (the name entry, then the sections in order of first use), the name
// offset table, the strings, the sections' bytes.
int XScriptCompiler::WriteFile(XStream* output)
{
    if (!output)
        return 0;
    // All positions are computed before anything is written. With one section, 3 names and 20
    // bytes of strings there are 2 entries, the offset table starts at 16 + 32 = 48, the strings
    // at 48 + 12 = 60 and the section's bytes at 80.
    unsigned int entries = m_sections.GetCount() + 1;
    unsigned int table = 16 + 16 * entries;
    unsigned int strings = table + 4 * m_nameCount;
    unsigned int stringBytes = (unsigned int)(m_nameOffsets[m_nameCount] - m_nameStrings);
    unsigned char header[16 + 16];
    memcpy(header, "KVSCRIPT\0\0\1\0", 12);
    XScriptSubCompiler::SetWord(header + 12, entries);
    memcpy(header + 16, kNameTag, 8);
    XScriptSubCompiler::SetWord(header + 24, m_nameCount);
    XScriptSubCompiler::SetWord(header + 28, table);
    bool written = WriteAll(output, header, sizeof(header));
    unsigned int position = strings + stringBytes;
    // Positions add up in the order in which the last loop writes the bytes, so both loops must
    // keep the same order. After a failed write the && skips the remaining ones.
    for (sSection* section = m_sections.Begin(); section != m_sections.End(); ++section)
    {
        unsigned char entry[16];
        memcpy(entry, section->m_tag, 8);
        XScriptSubCompiler::SetWord(entry + 8, section->m_count);
        XScriptSubCompiler::SetWord(entry + 12, position);
        written = written && WriteAll(output, entry, sizeof(entry));
        position += (unsigned int)(section->m_write - section->m_begin);
    }
    for (unsigned int index = 0; index < m_nameCount; ++index)
    {
        unsigned char offset[4];
        // m_nameOffsets holds memory addresses; the file gets distances from its own start.
        XScriptSubCompiler::SetWord(offset, strings + (unsigned int)(m_nameOffsets[index] - m_nameStrings));
        written = written && WriteAll(output, offset, sizeof(offset));
    }
    written = written && WriteAll(output, m_nameStrings, stringBytes);
    for (sSection* section = m_sections.Begin(); section != m_sections.End(); ++section)
        written = written && WriteAll(output, section->m_begin, (unsigned int)(section->m_write - section->m_begin));
    return written;
}
