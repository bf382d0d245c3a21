// Builds program list files and caption files as the CD stores them, for tests and seeds.
#ifndef KVSOFTLISTFILE_H
#define KVSOFTLISTFILE_H

#include <string>
#include <vector>
#include "kvbytes.h"

struct KvSoftEntry
{
    std::string name, version, type;
    char flag;
    std::string text, folder, size, installer, program;
    std::string systems;  // nine bytes, one per system in the file's order
    std::string licence, price, time, www, description, screenshot;
};

// A length-prefixed string: the length counts the text and its 0 byte.
inline std::string KvListString(const std::string& text)
{
    return KvLe32((unsigned int)text.size() + 1) + text + std::string(1, '\0');
}

// The fields of one record, without its size word.
inline std::string KvSoftFields(const KvSoftEntry& e)
{
    std::string systems = e.systems;
    systems.resize(9, '\0');
    return KvListString(e.name) + KvListString(e.version) + KvListString(e.type) + std::string(1, e.flag) +
           KvListString(e.text) + KvListString(e.folder) + KvListString(e.size) + KvListString(e.installer) +
           KvListString(e.program) + systems + KvListString(e.licence) + KvListString(e.price) + KvListString(e.time) +
           KvListString(e.www) + KvListString(e.description) + KvListString(e.screenshot);
}

// A record whose size word covers its fields and `padding` bytes more.
inline std::string KvSoftRecord(const KvSoftEntry& e, const std::string& padding = std::string())
{
    std::string fields = KvSoftFields(e) + padding;
    return KvLe32((unsigned int)fields.size() + 4) + fields;
}

inline std::string KvSoftListFile(const std::string& folder, const std::vector<KvSoftEntry>& entries)
{
    std::string file = KvListString(folder);
    for (const KvSoftEntry& e : entries)
        file += KvSoftRecord(e);
    return file + KvLe32(0);
}

// A caption file: the count, then each caption as a record ending with its 0 byte (an
// empty text gives a record of length 0).
inline std::string KvCaptionFile(const std::vector<std::string>& captions)
{
    std::string file = KvLe32((unsigned int)captions.size());
    for (const std::string& caption : captions)
        file += caption.empty() ? KvLe32(0) : KvListString(caption);
    return file;
}

#endif
