/*
 * Wraps the text of a title file in title tags, cut to fit a fixed buffer; a failed load leaves
 * the markup empty.
 */
#include "xtitlefile.h"
#include <stdio.h>
#include <string.h>
#include "xfiledata.h"

namespace {

const char kOpen[] = "<title>";
const char kClose[] = "</title>";

}  // namespace

XTitleFile::XTitleFile()
{
    m_markup[0] = 0;
}

bool XTitleFile::Load(XStream* stream)
{
    m_markup[0] = 0;
    XFileData file;
    if (!file.Load(stream))
        return false;
    const char* text = (const char*)file.GetData();
    size_t room = TITLE_BUFFER_SIZE - sizeof(kOpen) - sizeof(kClose) + 2;
    size_t length = strlen(text);
    if (!XDATA_CHECK(length < room))
        length = room - 1;
    size_t backslashes = 0;
    while (backslashes < length && text[length - 1 - backslashes] == '\\')
        ++backslashes;
    // An odd run would leave a backslash directly before the closing tag, so three become two.
    if (backslashes % 2)
        --length;
    snprintf(m_markup, sizeof(m_markup), "%s%.*s%s", kOpen, (int)length, text, kClose);
    return true;
}
