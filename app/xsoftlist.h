// A software section's program list file in memory, the export fields of its selected
// program and the export template.
//
// The file: a string (the section folder), then program records, each a u32 size (bytes
// from the size to the next record) and its fields, ended by a size of 0. A string is a u32
// length and that many bytes ending with a 0 byte. Records and strings are checked against
// the file; a damaged record ends the list, the records before it stay.
#ifndef XSOFTLIST_H
#define XSOFTLIST_H

#include "xfiledata.h"
#include "xtarray.h"

class XButtonSC;
class XStream;

class XSoftList : public XObject
{
public:
    enum
    {
        SECTION_COUNT = 5,
        SYSTEM_COUNT = 9,
        FIELD_COUNT = 10,
        FIELD_NUMBER_SIZE = 31
    };
    // System flags, in the file's order.
    enum
    {
        SYSTEM_WIN31,
        SYSTEM_WIN95,
        SYSTEM_WIN98,
        SYSTEM_WINME,
        SYSTEM_WINNT,
        SYSTEM_WIN2000,
        SYSTEM_WINXP,
        SYSTEM_MACOS,
        SYSTEM_LINUX
    };

    struct sSoftItem
    {
        XButtonSC* m_button;  // the list line, set by the scene that shows the list
        const char* m_name;
        const char* m_version;
        const char* m_type;
        unsigned char m_flag;
        const char* m_text;
        const char* m_folder;
        const char* m_size;
        const char* m_installer;
        const char* m_program;
        unsigned char m_systems[SYSTEM_COUNT];
        const char* m_licence;
        const char* m_price;
        const char* m_time;
        const char* m_www;
        const char* m_description;
        const char* m_screenshot;
    };

    struct sSection
    {
        sSection() : m_folder("") {}
        const char* m_folder;
        XTArray<sSoftItem> m_items;
    };

    XSoftList();

    // Reads the whole list file and fills section 0; nothing is selected.
    bool Load(XStream* stream);
    // Fills section slot from data, which the texts point into (strings without their 0
    // byte are ended in place); data must outlive the section.
    void ParseList(unsigned int slot, unsigned char* data, unsigned int size);
    void Free();

    sSection& GetSection(unsigned int slot);
    unsigned int GetCount() const { return m_sections[0].m_items.GetCount(); }
    sSoftItem* GetItem(unsigned int index);
    // The program whose fields GetField gives: an index of section 0, or -1 for none.
    void Select(int index);
    int GetSelected() const { return m_selected; }

    // Field n (1-10) of the selected program; empty for other n or without a selection.
    // Valid until the next call.
    const char* GetField(int n);
    // False only for field 2 (the version) when it is empty.
    bool HasField(int n);
    // Copies the template to the output, replacing ~#n~ by field n and keeping the text
    // between ~?n~ and ~@~ only when field n exists. False when the output took less
    // than it was given.
    bool ExpandTemplate(XStream* templateStream, XStream* output);

private:
    XSoftList(const XSoftList&) = delete;
    XSoftList& operator=(const XSoftList&) = delete;

    const char* SystemsText();

    XFileData m_file;
    sSection m_sections[SECTION_COUNT];
    int m_selected;
    char m_systems[64];
};

#endif
