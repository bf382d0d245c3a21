// Writes compiled script files (".kvc") for tests: a name table and sections of records,
// laid out as the executer reads them (header, directory, name offsets, strings, sections).
#ifndef KVSCRIPTFILE_H
#define KVSCRIPTFILE_H

#include <string>
#include <utility>
#include <vector>
#include "kvbytes.h"

class KvScriptFile
{
public:
    KvScriptFile() { m_names.push_back(""); }

    // The index of the name, added when it is new.
    unsigned int Name(const std::string& name)
    {
        for (size_t index = 0; index < m_names.size(); ++index)
            if (m_names[index] == name)
                return (unsigned int)index;
        m_names.push_back(name);
        return (unsigned int)m_names.size() - 1;
    }

    // Appends a record to the section with the tag (8 characters), which is made on first use.
    void Record(const std::string& tag, const std::string& record)
    {
        for (Section& section : m_sections)
            if (section.tag == tag)
            {
                section.records += record;
                ++section.count;
                return;
            }
        m_sections.push_back(Section{tag, record, 1});
    }

    // A record of its size word, the name's index and the payload.
    std::string NamedRecord(const std::string& name, const std::string& payload = std::string())
    {
        return KvLe32(8 + (unsigned int)payload.size()) + KvLe32(Name(name)) + payload;
    }

    // An empty scene record: its 48-byte header, every block offset 48.
    std::string SceneRecord(const std::string& name)
    {
        return KvLe32(48) + KvLe32(Name(name)) + std::string(24, '\0') + KvLe32(48) + KvLe32(48) + KvLe32(48) +
               KvLe32(48);
    }

    std::string Bytes() const
    {
        unsigned int entries = 1 + (unsigned int)m_sections.size();
        std::string strings, offsets;
        unsigned int position = 16 + 16 * entries + 4 * (unsigned int)m_names.size();
        for (const std::string& name : m_names)
        {
            offsets += KvLe32(position + (unsigned int)strings.size());
            strings += name + std::string(4 - name.size() % 4, '\0');
        }
        std::string directory =
            std::string("KVNAME  ") + KvLe32((unsigned int)m_names.size()) + KvLe32(16 + 16 * entries);
        position += (unsigned int)strings.size();
        std::string data;
        for (const Section& section : m_sections)
        {
            directory += section.tag + KvLe32(section.count) + KvLe32(position + (unsigned int)data.size());
            data += section.records;
        }
        return std::string("KVSCRIPT") + KvLe16(0) + KvLe16(1) + KvLe32(entries) + directory + offsets + strings + data;
    }

private:
    struct Section
    {
        std::string tag;
        std::string records;
        unsigned int count;
    };
    std::vector<std::string> m_names;
    std::vector<Section> m_sections;
};

#endif
