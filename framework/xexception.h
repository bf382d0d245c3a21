// Base of the exceptions thrown (as pointers) by the script engine.
#ifndef XEXCEPTION_H
#define XEXCEPTION_H

#include "xobject.h"

class XException : public XObject
{
public:
    explicit XException(const char* /*message*/) {}
};

#endif
