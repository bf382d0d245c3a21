// Abstract lock.
#ifndef XSYNCOBJECT_H
#define XSYNCOBJECT_H

#include "xexobject.h"

// Lock interface: derived classes implement both calls and define their results.
class XSyncObject : public XExObject
{
public:
    virtual int Unlock() = 0;
    virtual int Lock() = 0;
};

#endif
