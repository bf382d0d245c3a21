// The sound layer the stage may own; the stage only stops and shuts it down at exit.
#ifndef XSOUNDAL_H
#define XSOUNDAL_H

#include "xexobject.h"

class XSoundAl : public XExObject
{
public:
    virtual void Stop() = 0;
    virtual void Shutdown() = 0;
};

#endif
