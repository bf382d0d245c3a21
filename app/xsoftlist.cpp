/*
 * Parses a program list into items whose texts point straight into the file's bytes, gives the
 * fields of the selected item by number and expands an export template with them. Load keeps the
 * bytes in m_file and parses them into section 0; Select then picks the item that GetField,
 * HasField and ExpandTemplate work on. The texts live only as long as the bytes, so Free and a new
 * Load end them. Template output goes through a small buffer that remembers a failed write until
 * the end.
 */
#include "xsoftlist.h"
#include <stdlib.h>
#include <string.h>
#include "kvwords.h"
#include "xstream.h"

namespace {

const char kEmpty[] = "";

// Reading inside one part of the file: [m_cursor, m_end).
struct XListCursor
{
    unsigned char* m_cursor;
    unsigned char* m_end;

    unsigned int Left() const { return (unsigned int)(m_end - m_cursor); }

    bool Word(unsigned int* value)
    {
        if (Left() < 4)
            return false;
        *value = XGetWord32(m_cursor);
        m_cursor += 4;
        return true;
    }

    bool Flag(unsigned char* flag)
    {
        if (Left() < 1)
            return false;
        *flag = *m_cursor++ ? 1 : 0;
        return true;
    }

    // A length-prefixed string; one without its 0 byte loses its last byte to it.
    bool Text(const char** text)
    {
        unsigned int length;
        if (!Word(&length) || length > Left())
            return false;
        *text = kEmpty;
        if (length)
        {
            // The bytes are changed in place: a length of 3 holding abc without a 0 byte becomes
            // ab. Texts are later read up to their first 0, so this keeps them inside the record.
            if (!XDATA_CHECK(memchr(m_cursor, 0, length) != 0))
                m_cursor[length - 1] = 0;
            *text = (const char*)m_cursor;
        }
        m_cursor += length;
        return true;
    }
};

bool ReadItem(XListCursor& record, XSoftList::sSoftItem* item)
{
    // Also leaves m_button at 0, which the scene takes as no line yet.
    memset(item, 0, sizeof(*item));
    if (!record.Text(&item->m_name) || !record.Text(&item->m_version) || !record.Text(&item->m_type) ||
        !record.Flag(&item->m_flag) || !record.Text(&item->m_text) || !record.Text(&item->m_folder) ||
        !record.Text(&item->m_size) || !record.Text(&item->m_installer) || !record.Text(&item->m_program))
        return false;
    for (int i = 0; i < XSoftList::SYSTEM_COUNT; ++i)
        if (!record.Flag(&item->m_systems[i]))
            return false;
    return record.Text(&item->m_licence) && record.Text(&item->m_price) && record.Text(&item->m_time) &&
           record.Text(&item->m_www) && record.Text(&item->m_description) && record.Text(&item->m_screenshot);
}

// The template, read a byte at a time with one byte of look-ahead, and the output.
class XTemplateExpansion
{
public:
    XTemplateExpansion(XStream* input, XStream* output)
        : m_input(input), m_output(output), m_pending(-1), m_used(0), m_failed(false)
    {
    }

    // The next byte, or -1 at the end of the template.
    int Next()
    {
        // A byte given to Keep comes first. Bytes are returned as 0 to 255, so 0xFF is not taken
        // for the end.
        int byte = m_pending;
        m_pending = -1;
        if (byte >= 0)
            return byte;
        unsigned char read = 0;
        unsigned int got = 0;
        m_input->Read(&read, 1, &got);
        return got == 1 ? read : -1;
    }
    void Keep(int byte) { m_pending = byte; }

    void Put(const char* text, unsigned int length)
    {
        while (length)
        {
            if (m_used == sizeof(m_buffer))
                Flush();
            // Fills the buffer before writing it out: with 500 of 512 bytes used, a text of 30
            // goes in as 12 and, after the flush, 18.
            unsigned int part = length < sizeof(m_buffer) - m_used ? length : sizeof(m_buffer) - m_used;
            memcpy(m_buffer + m_used, text, part);
            m_used += part;
            text += part;
            length -= part;
        }
    }
    void Put(const char* text) { Put(text, (unsigned int)strlen(text)); }
    void Put(int byte)
    {
        char c = (char)byte;
        Put(&c, 1);
    }

    // False when the output took less than it was given.
    bool Flush()
    {
        unsigned int written = 0;
        if (m_used)
            m_output->Write(m_buffer, m_used, &written);
        if (written != m_used)
            m_failed = true;
        // Emptied even after a short write, or Put would wait for room without end; m_failed keeps
        // the failure for the last Flush.
        m_used = 0;
        return !m_failed;
    }

    // The bytes up to the next "~" (at most FIELD_NUMBER_SIZE of them are kept) and their
    // number; at the end of the template the kept bytes are written and the result is false.
    bool Number(int* number)
    {
        char digits[XSoftList::FIELD_NUMBER_SIZE + 1];
        unsigned int length = 0;
        for (;;)
        {
            int byte = Next();
            if (byte < 0)
            {
                Put(digits, length);
                return false;
            }
            if (byte == '~')
                break;
            // Further bytes are read and dropped, so the marker is still passed whole. Text that
            // is no number becomes 0, which GetField answers with an empty text.
            if (length < XSoftList::FIELD_NUMBER_SIZE)
                digits[length++] = (char)byte;
        }
        digits[length] = 0;
        *number = (int)strtol(digits, 0, 10);
        return true;
    }

    // Skips up to and including the next "~@" and the byte after it; false at the end.
    bool SkipBlock()
    {
        for (;;)
        {
            int byte = Next();
            if (byte < 0)
                return false;
            // A ~ that does not lead to @ may itself begin the marker, so ~~@~ ends the block too.
            // Blocks do not nest: the first ~@ ends the skip.
            while (byte == '~')
            {
                byte = Next();
                if (byte < 0)
                    return false;
                if (byte == '@')
                    return Next() >= 0;
            }
        }
    }

private:
    XStream* m_input;
    XStream* m_output;
    int m_pending;
    char m_buffer[512];
    unsigned int m_used;
    bool m_failed;
};

}  // namespace

XSoftList::XSoftList() : m_selected(-1)
{
    m_systems[0] = 0;
}

// The items go before m_file, whose bytes those of section 0 point to. Buttons in the items are
// not released here; their owner has to do that first.
void XSoftList::Free()
{
    for (int i = 0; i < SECTION_COUNT; ++i)
    {
        m_sections[i].m_folder = kEmpty;
        m_sections[i].m_items.RemoveAll();
    }
    m_selected = -1;
    m_file.Free();
}

bool XSoftList::Load(XStream* stream)
{
    // Done first, so a failed load leaves an empty list and no selection.
    Free();
    if (!m_file.Load(stream))
        return false;
    ParseList(0, m_file.GetData(), m_file.GetSize());
    return true;
}

void XSoftList::ParseList(unsigned int slot, unsigned char* data, unsigned int size)
{
    XASSERT(slot < SECTION_COUNT);
    if (slot >= SECTION_COUNT)
        return;
    sSection& section = m_sections[slot];
    section.m_folder = kEmpty;
    section.m_items.RemoveAll();
    if (slot == 0)
        m_selected = -1;
    XListCursor file = {data, data + (data ? size : 0)};
    if (!XDATA_CHECK(file.Text(&section.m_folder)))
        return;
    for (;;)
    {
        unsigned char* start = file.m_cursor;
        unsigned int recordSize;
        if (!XDATA_CHECK(file.Word(&recordSize)) || !recordSize)
            return;
        // The size counts its own 4 bytes, so 100 means 96 bytes of fields. The test for 4 comes
        // first, as a smaller size would wrap the subtraction.
        if (!XDATA_CHECK(recordSize >= 4 && recordSize - 4 <= file.Left()))
            return;
        XListCursor record = {file.m_cursor, start + recordSize};
        sSoftItem item;
        if (!XDATA_CHECK(ReadItem(record, &item)))
            return;
        section.m_items.Add(item);
        // Goes by the stated size and not by where ReadItem stopped, so extra bytes after the last
        // field are passed over.
        file.m_cursor = record.m_end;
    }
}

XSoftList::sSection& XSoftList::GetSection(unsigned int slot)
{
    XASSERT(slot < SECTION_COUNT);
    return m_sections[slot < SECTION_COUNT ? slot : 0];
}

XSoftList::sSoftItem* XSoftList::GetItem(unsigned int index)
{
    // A selection of -1 arrives as a huge unsigned index and gives null, which the scene's callers
    // rely on.
    return index < GetCount() ? &m_sections[0].m_items.ElementAt(index) : 0;
}

void XSoftList::Select(int index)
{
    m_selected = index >= 0 && (unsigned int)index < GetCount() ? index : -1;
}

const char* XSoftList::SystemsText()
{
    static const char* const windows[] = {"3.1/", "95/", "98/", "ME/", "NT/", "2000/", "XP/"};
    const unsigned char* systems = GetItem(m_selected)->m_systems;
    // Each name brings its own slash and the last one is cut: 98, XP and Linux give Win
    // 98/XP/Linux. With all nine flags set 41 characters are written, which fits m_systems.
    m_systems[0] = 0;
    for (int i = SYSTEM_WIN31; i <= SYSTEM_WINXP; ++i)
        if (systems[i])
        {
            if (!m_systems[0])
                strcat(m_systems, "Win ");
            strcat(m_systems, windows[i]);
        }
    if (systems[SYSTEM_MACOS])
        strcat(m_systems, "Mac OS/");
    if (systems[SYSTEM_LINUX])
        strcat(m_systems, "Linux/");
    size_t length = strlen(m_systems);
    if (length)
        m_systems[length - 1] = 0;
    return m_systems;
}

const char* XSoftList::GetField(int n)
{
    const sSoftItem* item = m_selected < 0 ? 0 : GetItem(m_selected);
    if (!item)
        return kEmpty;
    switch (n)
    {
    case 1:
        return item->m_name;
    case 2:
        return item->m_version;
    case 3:
        return item->m_type;
    case 4:
        return SystemsText();
    case 5:
        return item->m_size;
    case 6:
        return item->m_licence;
    case 7:
        return strcmp(item->m_price, "0") == 0 ? "Zdarma" : item->m_price;
    case 8:
        return item->m_time;
    case 9:
        return item->m_www;
    case 10:
        return item->m_description;
    default:
        return kEmpty;
    }
}

bool XSoftList::HasField(int n)
{
    // Other numbers count as present, even unknown ones, so their blocks are kept.
    return n != 2 || *GetField(2) != 0;
}

bool XSoftList::ExpandTemplate(XStream* templateStream, XStream* output)
{
    XASSERT(templateStream != 0 && output != 0);
    if (!templateStream || !output)
        return false;
    XTemplateExpansion expansion(templateStream, output);
    for (;;)
    {
        int byte = expansion.Next();
        if (byte < 0)
            break;
        if (byte != '~')
        {
            expansion.Put(byte);
            continue;
        }
        int kind = expansion.Next();
        int number;
        if (kind < 0)
        {
            expansion.Put('~');
            break;
        }
        if (kind == '#')
        {
            if (!expansion.Number(&number))
                break;
            expansion.Put(GetField(number));
        }
        else if (kind == '?')
        {
            if (!expansion.Number(&number) || (!HasField(number) && !expansion.SkipBlock()))
                break;
        }
        else if (kind == '@')
        {
            // ~@~ closes a kept block and writes nothing. Another byte after ~@ is put back, and
            // the two characters are written as text.
            int next = expansion.Next();
            if (next == '~')
                continue;
            expansion.Put("~@");
            if (next < 0)
                break;
            expansion.Keep(next);
        }
        else
        {
            // The ~ was plain text, but the byte after it may start a marker: in ~~#1~ the first ~
            // is written and the rest becomes field 1.
            expansion.Put('~');
            expansion.Keep(kind);
        }
    }
    return expansion.Flush();
}
