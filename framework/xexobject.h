// An object with an intrusive, interlocked reference count.
#ifndef XEXOBJECT_H
#define XEXOBJECT_H

#include "xobject.h"

class XExObject : public XObject
{
    XDECLARE_RUNTIME_CLASS(XExObject)
public:
    XExObject() : m_refCount(1) {}
    virtual void Release();
    virtual void AddRef();
    long GetRefCount() const { return m_refCount; }

protected:
    volatile LONG m_refCount;
};

#endif
