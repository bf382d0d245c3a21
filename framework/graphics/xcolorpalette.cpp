/*
 * Keeps a table of four-byte entries that is either allocated by Create or borrowed from the
 * caller through Attach. m_attached records which, so that Free releases just what the palette
 * allocated itself. One of the two has to run before the table is filled or read; while m_entries
 * is null the filling methods report an error or do nothing.
 */
#include "xcolorpalette.h"

#include <string.h>

XColorPalette::XColorPalette() : m_entries(0), m_attached(0), m_count(0), m_grayRamp(0)
{
}

XColorPalette::~XColorPalette()
{
    Free();
}

// The index is not compared with m_count: callers keep it below GetCount().
unsigned char* XColorPalette::GetEntry(unsigned int index)
{
    XASSERT(m_entries != 0);
    return m_entries ? m_entries + index * 4 : 0;
}

void XColorPalette::SetEntries(unsigned int start, unsigned int count, const unsigned char* colours, int)
{
    XASSERT(m_entries != 0);
    if (!m_entries)
        return;
    // Colour maps come from files: only the entries the palette has are written.
    if (!XDATA_CHECK(start <= m_count && count <= m_count - start))
        count = start < m_count ? m_count - start : 0;
    // With 16 entries and a start of 10, a count of 20 has become 6 here; a start of 16 or more
    // leaves nothing to write.
    for (unsigned int i = 0; i < count; ++i)
    {
        unsigned char* entry = m_entries + (start + i) * 4;
        entry[0] = colours[i * 3];
        entry[1] = colours[i * 3 + 1];
        entry[2] = colours[i * 3 + 2];
        entry[3] = 0;
    }
}

int XColorPalette::IsGrayRamp() const
{
    return m_grayRamp;
}

int XColorPalette::SetBitfieldMasks(int depth)
{
    XASSERT(m_entries != 0);
    if (!m_entries || !HasEntryFormat32())
        return PALETTE_BAD_FORMAT;
    if (m_count < 3)
        return PALETTE_NO_ROOM;
    unsigned int masks[3];
    switch (depth)
    {
    case 15:
        masks[0] = 0x001F, masks[1] = 0x03E0, masks[2] = 0x7C00;
        break;
    case 16:
        masks[0] = 0x001F, masks[1] = 0x07E0, masks[2] = 0xF800;
        break;
    case 32:
        masks[0] = 0x000000FF, masks[1] = 0x0000FF00, masks[2] = 0x00FF0000;
        break;
    default:
        return PALETTE_BAD_DEPTH;
    }
    // Fills the first three entries, four bytes apiece, which is why a smaller table was refused
    // above.
    memcpy(m_entries, masks, sizeof masks);
    return 0;
}

void XColorPalette::Free()
{
    if (m_entries && !m_attached)
        XDebugFree(m_entries);
    m_entries = 0;
    m_attached = 0;
    m_count = 0;
    m_grayRamp = 0;
}

// The storage stays the caller's and must outlive its use here.
void XColorPalette::Attach(const XPixelFormat& format, unsigned int count, void* storage)
{
    XASSERT(storage != 0);
    Free();
    m_entryFormat = format;
    m_count = count;
    m_entries = static_cast<unsigned char*>(storage);
    m_attached = 1;
}

int XColorPalette::Create(const XPixelFormat& format, unsigned int count, void* storage)
{
    Free();
    if (storage)
    {
        Attach(format, count, storage);
        return 0;
    }
    // 0x3FFFFFFF entries need 0xFFFFFFFC bytes; one more would wrap the 32-bit size to 0.
    if (count > 0x3FFFFFFFu)
        return PALETTE_NO_ROOM;
    m_entries = static_cast<unsigned char*>(XDebugAlloc(count * 4, 0, XFILE, __LINE__));
    if (!m_entries)
        return PALETTE_NO_ROOM;
    m_entryFormat = format;
    m_count = count;
    return 0;
}

int XColorPalette::SetGrayRamp()
{
    XASSERT(m_entries != 0);
    if (!m_entries || !HasEntryFormat32())
        return PALETTE_BAD_FORMAT;
    if (m_count < 256)
        return PALETTE_NO_ROOM;
    for (unsigned int i = 0; i < 256; ++i)
    {
        unsigned char* entry = m_entries + i * 4;
        entry[0] = entry[1] = entry[2] = (unsigned char)i;
        entry[3] = 0;
    }
    m_grayRamp = 1;
    return 0;
}
