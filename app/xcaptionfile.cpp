/*
 * Indexes a caption file without copying its texts. Load keeps the file's block in m_file and
 * fills m_captions with pointers into it, so the captions last until the next Load or Free.
 * FormatCaption builds the displayable markup from one entry.
 */
#include "xcaptionfile.h"
#include <stdio.h>
#include <string.h>
#include "kvwords.h"

namespace {

const char kCaptionPrefix[] = "<c=#ffffff>";

}  // namespace

void XCaptionFile::Free()
{
    m_captions.RemoveAll();
    m_file.Free();
}

bool XCaptionFile::Load(XStream* stream)
{
    Free();
    if (!m_file.Load(stream) || !XDATA_CHECK(m_file.GetSize() >= 4))
    {
        m_file.Free();
        return false;
    }
    const unsigned char* data = m_file.GetData();
    unsigned int size = m_file.GetSize();
    unsigned int count = XGetWord32(data);
    if (!XDATA_CHECK(count <= MAX_COUNT))
        count = MAX_COUNT;
    unsigned int offset = 4;
    for (unsigned int i = 0; i < count; ++i)
    {
        // The offset never passes size, so this subtraction cannot wrap; adding a large length to
        // the offset could.
        if (!XDATA_CHECK(size - offset >= 4))
            break;
        unsigned int length = XGetWord32(data + offset);
        offset += 4;
        if (!XDATA_CHECK(length <= size - offset))
            break;
        const char* text = (const char*)data + offset;
        const char* end = (const char*)memchr(text, 0, length);
        XDATA_CHECK(length == 0 || end != 0);
        // A record "abc" with its 0 byte has length 4 and gives m_length 3.
        sCaption caption = {text, end ? (unsigned int)(end - text) : length};
        m_captions.Add(caption);
        offset += length;
    }
    // Records read before a broken one are kept, and the load still succeeds.
    return true;
}

bool XCaptionFile::FormatCaption(unsigned int index, char* buffer) const
{
    buffer[0] = 0;
    if (index >= GetCount() || !m_captions.ElementAt(index).m_length)
        return false;
    const sCaption& caption = m_captions.ElementAt(index);
    // The prefix's sizeof is 12 with its 0 byte, which leaves 500 for the caption: 11 + 500 + 1 =
    // 512.
    unsigned int room = CAPTION_BUFFER_SIZE - sizeof(kCaptionPrefix);
    unsigned int length = caption.m_length < room ? caption.m_length : room;
    snprintf(buffer, CAPTION_BUFFER_SIZE, "%s%.*s", kCaptionPrefix, (int)length, caption.m_text);
    return true;
}
