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
    // Makes slot hold a reference to object (null: none), giving up the one held before.
    // The new reference is taken first, so holding the same object again is safe.
    template <class T>
    struct sSlotType
    {
        typedef T Type;
    };
    template <class T>
    static void Keep(T*& slot, typename sSlotType<T>::Type* object)
    {
        if (object)
            object->AddRef();
        if (slot)
            slot->Release();
        slot = object;
    }

    volatile LONG m_refCount;
};

#endif
