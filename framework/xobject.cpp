/*
 * Implements the run-time class test as a walk along linked class records, and routes object
 * memory through the debug allocator.
 */
#include "xobject.h"

bool XClassRecord::IsDerivedFrom(const XClassRecord* target) const
{
    for (const XClassRecord* record = this;; record = record->m_baseRecord)
    {
        // Compared before the end test, so a null target matches at the end of the chain and gives
        // true.
        if (record == target)
            return true;
        if (!record)
            return false;
    }
}

XObject* XObject::CreateObject()
{
    return XNEW(XObject);
}

const XClassRecord XObject::classXObject = {"XObject", 0, &XObject::CreateObject};

const XClassRecord* XObject::GetRuntimeClass() const
{
    return &classXObject;
}

bool XObject::IsKindOf(const XObject* other) const
{
    return GetRuntimeClass()->IsDerivedFrom(other ? other->GetRuntimeClass() : 0);
}

void* XObject::operator new(size_t size, int objectFlag, const char* file, int line)
{
    return XDebugAlloc((unsigned int)size, objectFlag, file, line);
}

void XObject::operator delete(void* pointer)
{
    XDebugFree(pointer);
}

// C++ calls this form when a constructor throws after the tracked operator new.
void XObject::operator delete(void* pointer, int, const char*, int)
{
    XDebugFree(pointer);
}
