// An abstract source of sound samples, read in frames.
#ifndef XSOUNDSTREAM_H
#define XSOUNDSTREAM_H

#include "xexobject.h"

class XSoundStream : public XExObject
{
public:
    virtual int Rewind();
    // Reads up to frames frames into the buffer; returns the number of frames read.
    virtual unsigned int Read(unsigned int frames, void* buffer);
};

#endif
