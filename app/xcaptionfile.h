// A gallery set's caption file in memory: a u32 count, then one record per picture, a u32
// length and that many bytes of markup ending with a 0 byte (length 0: no caption).
// Records are checked against the file: the set ends before the first record that does not
// fit, and it holds at most 999 pictures (their names have three digits).
#ifndef XCAPTIONFILE_H
#define XCAPTIONFILE_H

#include "xfiledata.h"
#include "xtarray.h"

class XStream;

class XCaptionFile : public XObject
{
public:
    enum
    {
        MAX_COUNT = 999,
        CAPTION_BUFFER_SIZE = 512
    };

    // Reads the whole file; false (and no pictures) for a missing or short file.
    bool Load(XStream* stream);
    void Free();

    unsigned int GetCount() const { return m_captions.GetCount(); }
    // Writes "<c=#ffffff>" and caption index into buffer (CAPTION_BUFFER_SIZE bytes, ended
    // with a 0 byte; a longer caption is cut). False, writing only the 0 byte, for a picture
    // without a caption or outside the set.
    bool FormatCaption(unsigned int index, char* buffer) const;

private:
    struct sCaption
    {
        const char* m_text;
        unsigned int m_length;  // up to the text's 0 byte or the record's end
    };

    XFileData m_file;
    XTArray<sCaption> m_captions;
};

#endif
