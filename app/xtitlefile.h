// The title of a program detail or offer page: a plain text file read whole, shown as the
// markup "<title>%s</title>" in a 256-byte buffer. A longer text is cut to fit, and a lone
// backslash at its end is dropped so that it cannot take the "<" of "</title>".
#ifndef XTITLEFILE_H
#define XTITLEFILE_H

#include "xobject.h"

class XStream;

class XTitleFile : public XObject
{
public:
    enum
    {
        TITLE_BUFFER_SIZE = 256
    };

    XTitleFile();

    // False (and no title) for a null stream.
    bool Load(XStream* stream);
    bool HasTitle() const { return m_markup[0] != 0; }
    // The title markup, or an empty text.
    const char* GetMarkup() const { return m_markup; }

private:
    char m_markup[TITLE_BUFFER_SIZE];
};

#endif
