// The whole of a data file read into one tracked block, followed by one 0 byte.
#ifndef XFILEDATA_H
#define XFILEDATA_H

#include "xobject.h"

class XStream;

class XFileData : public XObject
{
public:
    XFileData();
    virtual ~XFileData();

    // Reads the stream from its current position to the size it reports; the size is what
    // was really read. False (and empty) for a null stream or a block that cannot be made.
    bool Load(XStream* stream);
    void Free();

    unsigned char* GetData() const { return m_data; }
    unsigned int GetSize() const { return m_size; }

private:
    XFileData(const XFileData&) = delete;
    XFileData& operator=(const XFileData&) = delete;

    unsigned char* m_data;
    unsigned int m_size;
};

#endif
