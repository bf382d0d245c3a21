// Root of every class: class records, IsKindOf and the tracked operator new.
#ifndef XOBJECT_H
#define XOBJECT_H

#include "kvutils.h"

class XObject;

// One static record per class; records are compared by address, not by name, so each class must
// have exactly one.
struct XClassRecord
{
    const char* m_className;
    // The base class's record, or 0 for XObject, which ends the walk in IsDerivedFrom.
    const XClassRecord* m_baseRecord;
    XObject* (*m_createObject)();

    bool IsDerivedFrom(const XClassRecord* target) const;
};

// Goes inside the class body and leaves public access in force for whatever follows it.
#define XDECLARE_RUNTIME_CLASS(theClass)                                                                               \
public:                                                                                                                \
    static const XClassRecord class##theClass;                                                                         \
    static XObject* CreateObject();                                                                                    \
    const XClassRecord* GetRuntimeClass() const override;

// Goes into one source file per class. The base is passed as a record pointer, such as
// XRUNTIME_CLASS of the base class. The class needs a constructor callable without arguments,
// because CreateObject makes it with a bare XNEW.
#define XIMPLEMENT_RUNTIME_CLASS(theClass, baseRecord)                                                                 \
    XObject* theClass::CreateObject()                                                                                  \
    {                                                                                                                  \
        return XNEW(theClass);                                                                                         \
    }                                                                                                                  \
    const XClassRecord theClass::class##theClass = {#theClass, baseRecord, &theClass::CreateObject};                   \
    const XClassRecord* theClass::GetRuntimeClass() const                                                              \
    {                                                                                                                  \
        return &theClass::class##theClass;                                                                             \
    }

#define XRUNTIME_CLASS(theClass) (&theClass::class##theClass)

// The operator new forms declared here hide the global ones for derived classes too, so a plain
// new without extra arguments does not compile.
class XObject
{
public:
    static const XClassRecord classXObject;
    static XObject* CreateObject();
    virtual const XClassRecord* GetRuntimeClass() const;
    virtual bool IsKindOf(const XObject* other) const;
    // Virtual, so deleting through an XObject pointer runs the derived destructor.
    virtual ~XObject() {}

    XObject() {}
    // There is no state to copy; a derived class copies its own fields.
    XObject(const XObject&) {}
    XObject& operator=(const XObject&) { return *this; }

    static void* operator new(size_t size, int objectFlag, const char* file, int line);
    // Constructs in memory the caller already owns; the matching delete below therefore frees
    // nothing.
    static void* operator new(size_t, void* where) { return where; }
    static void operator delete(void* pointer);
    static void operator delete(void* pointer, int objectFlag, const char* file, int line);
    static void operator delete(void*, void*) {}
};

// Every framework object is made through this, with its creating file and line.
#define XNEW(type) new (1, XFILE, __LINE__) type

#endif
