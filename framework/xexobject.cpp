#include "xexobject.h"

XIMPLEMENT_RUNTIME_CLASS(XExObject, &XObject::classXObject)

void XExObject::Release()
{
    XASSERT(m_refCount != 0);
    if (InterlockedDecrement(&m_refCount) == 0)
        delete this;
}

void XExObject::AddRef()
{
    InterlockedIncrement(&m_refCount);
}
