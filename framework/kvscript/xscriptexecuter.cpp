#include "xscriptexecuter.h"
#include <string.h>
#include "kvwords.h"
#include "xscriptexception.h"
#include "xstream.h"

namespace {

const char kMagic[] = "KVSCRIPT";
const char kNameTag[] = "KVNAME  ";

// Throws unless the condition holds: the file is damaged.
void Require(bool condition)
{
    if (!condition)
        XScriptException::Throw();
}

}  // namespace

XScriptExecuter::XScriptExecuter() : m_image(0), m_header(0), m_names(0), m_size(0)
{
}

XScriptExecuter::~XScriptExecuter()
{
    Free();
}

void XScriptExecuter::Free()
{
    if (m_image)
        XDebugFree(m_image);
    m_image = 0;
    m_header = m_names = 0;
    m_size = 0;
}

int XScriptExecuter::ReturnZero()
{
    return 0;
}

unsigned int XScriptExecuter::EntryCount() const
{
    return m_header ? XGetWord32(m_header + 12) : 0;
}

const unsigned char* XScriptExecuter::Entry(unsigned int index) const
{
    return m_image + HEADER_SIZE + ENTRY_SIZE * index;
}

unsigned int XScriptExecuter::NameCount() const
{
    return m_names ? XGetWord32(m_names + 8) : 0;
}

const char* XScriptExecuter::GetName(unsigned int index)
{
    if (index >= NameCount())
        return "";
    unsigned int table = XGetWord32(m_names + 12);
    return (const char*)m_image + XGetWord32(m_image + table + 4 * index);
}

unsigned int XScriptExecuter::FindName(const char* name)
{
    if (!name)
        return 0;
    unsigned int count = NameCount();
    for (unsigned int index = 0; index < count; ++index)
        if (strcmp(GetName(index), name) == 0)
            return index;
    return 0;
}

// The name table is the first entry and holds no records, so only the other entries are searched.
const unsigned char* XScriptExecuter::Find(const char* section, const char* record)
{
    char tag[8];
    MakeTag(section, tag);
    if (!record)
        record = "";
    unsigned int entries = EntryCount();
    for (unsigned int index = 1; index < entries; ++index)
    {
        const unsigned char* entry = Entry(index);
        if (memcmp(entry, tag, 8) != 0)
            continue;
        const unsigned char* position = m_image + XGetWord32(entry + 12);
        for (unsigned int count = XGetWord32(entry + 8); count; --count)
        {
            if (strcmp(GetName(XGetWord32(position + 4)), record) == 0)
                return position;
            position += XGetWord32(position);
        }
    }
    return 0;
}

void XScriptExecuter::Load(XStream* stream)
{
    Free();
    Require(stream != 0);
    try
    {
        ReadImage(stream);
        Check();
    }
    catch (XScriptException*)
    {
        Free();
        throw;
    }
    m_header = m_image;
    m_names = m_image + HEADER_SIZE;
}

void XScriptExecuter::ReadImage(XStream* stream)
{
    unsigned int size = stream->GetSize();
    m_image = (unsigned char*)XDebugAlloc(size ? size : 1, 0, XFILE, __LINE__);
    Require(m_image != 0);
    Require(stream->ReadFully(m_image, size) == size);
    m_size = size;
}

void XScriptExecuter::Check() const
{
    Require(m_size >= HEADER_SIZE && memcmp(m_image, kMagic, 8) == 0);
    unsigned int entries = XGetWord32(m_image + 12);
    Require(entries >= 1 && entries <= (m_size - HEADER_SIZE) / ENTRY_SIZE);
    Require(memcmp(Entry(0), kNameTag, 8) == 0);
    CheckNames();
    for (unsigned int index = 1; index < entries; ++index)
        CheckSection(Entry(index));
}

// Every name's offset lies in the file and its string ends there.
void XScriptExecuter::CheckNames() const
{
    const unsigned char* entry = Entry(0);
    unsigned int count = XGetWord32(entry + 8), table = XGetWord32(entry + 12);
    Require(table <= m_size && count <= (m_size - table) / 4);
    for (unsigned int index = 0; index < count; ++index)
    {
        unsigned int offset = XGetWord32(m_image + table + 4 * index);
        Require(offset < m_size && memchr(m_image + offset, 0, m_size - offset) != 0);
    }
}

// The section's records follow each other inside the file, each at least its size and
// name words long.
void XScriptExecuter::CheckSection(const unsigned char* entry) const
{
    unsigned int position = XGetWord32(entry + 12);
    Require(position <= m_size);
    for (unsigned int count = XGetWord32(entry + 8); count; --count)
    {
        Require(m_size - position >= 8);
        unsigned int size = XGetWord32(m_image + position);
        Require(size >= 8 && size <= m_size - position);
        position += size;
    }
}
