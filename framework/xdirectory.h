// Opens streams by name; the caller owns the one reference of a stream it gets.
#ifndef XDIRECTORY_H
#define XDIRECTORY_H

#include "xexobject.h"

class XStream;

class XDirectory : public XExObject
{
public:
    virtual XStream* OpenStream(const char* name, unsigned int mode, unsigned int reserved);
};

#endif
