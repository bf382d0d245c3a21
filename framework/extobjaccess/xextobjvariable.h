// The script engine's typed value: empty, 32-bit or 64-bit integer, double, string, word pair,
// or an external object with its interface and id. It never owns what it points to.
#ifndef XEXTOBJVARIABLE_H
#define XEXTOBJVARIABLE_H

#include "xexobject.h"

class XExtObjAccess;

// Copying takes over the tag, both words and the id, so copies of a string or object value share
// the same target. The getters for a specific type throw XExtObjException on a mismatch.
class XExtObjVariable : public XExObject
{
public:
    enum
    {
        TYPE_EMPTY = 0,
        TYPE_INT32 = 1,
        TYPE_INT64 = 2,
        TYPE_DOUBLE = 3,
        TYPE_STRING = 4,
        TYPE_WORD_PAIR = 5,
        TYPE_OBJECT = 6
    };

    XExtObjVariable();
    XExtObjVariable(const XExtObjVariable& other);
    XExtObjVariable& operator=(const XExtObjVariable& other);

    virtual double ToDouble() const;
    virtual int IsSet() const;
    // Throws unless the value is an object; the id pointer may be null when the id is not wanted.
    virtual XExtObjAccess* GetInterface(unsigned short* id) const;
    virtual const char* GetString() const;
    virtual void* GetObject() const;
    virtual void Clear();
    virtual void SetObject(void* object, XExtObjAccess* access, unsigned short id);
    virtual long long ToInt64() const;
    virtual void* GetObjectRaw(unsigned short* id) const;
    virtual void Stub14(unsigned int, unsigned int);
    virtual void SetProperty(unsigned int property, XExtObjVariable* value);
    virtual int ToBool() const;
    virtual void SetType5(unsigned int a, unsigned int b);
    virtual unsigned int SetType5Combined(unsigned int a, unsigned int b);
    virtual void SetString(const char* text);
    virtual void SetDouble(double value);
    virtual void SetInt64(unsigned int low, unsigned int high);
    virtual void SetInt(int value);

    // Lets a caller look at the type first and avoid a getter that would throw.
    unsigned int GetType() const { return m_type; }

private:
    // Being marked as not returning, it can end a function that has a result without a return
    // statement.
    [[noreturn]] static void Refuse(const char* message);
    void Set(unsigned int type, unsigned int low, unsigned int high);
    unsigned long long Word64() const;
    void* Pointer(int word) const;

    unsigned int m_type;
    // Low word first for 64-bit integers and word pairs; text pointer and length for strings;
    // object and interface for objects.
    unsigned int m_value[2];
    // Meaningful only while the type is TYPE_OBJECT.
    unsigned short m_id;
};

#endif
