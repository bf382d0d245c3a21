/*
 * Stores a script value as a type tag with two 32-bit words and converts it on request. The
 * setters write the tag together with the words, and the checked getters read the tag first and
 * throw through Refuse when that type cannot give the result. Texts and objects are held as bare
 * pointers, so they must outlive their use through the value. SetProperty passes the call on to
 * the interface stored beside the object.
 */
#include "xextobjvariable.h"
#include <math.h>
#include <stdint.h>
#include <string.h>
#include "xextobjaccess.h"
#include "xextobjexception.h"

// In a build with wider pointers, Word would cut off the upper half of an address.
static_assert(sizeof(void*) == sizeof(unsigned int), "values hold pointers in 32-bit words");

namespace {

const char* const kInvalidType = "Invalid type for conversion";

unsigned int Word(const void* pointer)
{
    return (unsigned int)(uintptr_t)pointer;
}

}  // namespace

XExtObjVariable::XExtObjVariable() : m_type(TYPE_EMPTY), m_id(0)
{
    m_value[0] = m_value[1] = 0;
}

XExtObjVariable::XExtObjVariable(const XExtObjVariable& other) : XExObject()
{
    *this = other;
}

XExtObjVariable& XExtObjVariable::operator=(const XExtObjVariable& other)
{
    m_type = other.m_type;
    m_value[0] = other.m_value[0];
    m_value[1] = other.m_value[1];
    m_id = other.m_id;
    return *this;
}

void XExtObjVariable::Refuse(const char* message)
{
    throw XNEW(XExtObjException)(message);
}

// m_id is left alone, so after another type is set it may still hold the id of an earlier object.
void XExtObjVariable::Set(unsigned int type, unsigned int low, unsigned int high)
{
    m_type = type;
    m_value[0] = low;
    m_value[1] = high;
}

unsigned long long XExtObjVariable::Word64() const
{
    // The high word is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    // Low 1 and high 2 give 0x200000001.
    return (unsigned long long)m_value[1] << 32 | m_value[0];
}

void* XExtObjVariable::Pointer(int word) const
{
    return (void*)(uintptr_t)m_value[word];
}

double XExtObjVariable::ToDouble() const
{
    switch (m_type)
    {
    case TYPE_INT32:
        // The cast to int brings the sign back: 0xFFFFFFFF becomes -1.0, not 4294967295.0.
        return (int)m_value[0];
    case TYPE_INT64:
        return (double)(long long)Word64();
    case TYPE_DOUBLE:
    {
        double value;
        memcpy(&value, m_value, sizeof(value));
        return value;
    }
    }
    Refuse(kInvalidType);
}

int XExtObjVariable::IsSet() const
{
    return m_type != TYPE_EMPTY ? 1 : 0;
}

XExtObjAccess* XExtObjVariable::GetInterface(unsigned short* id) const
{
    if (m_type != TYPE_OBJECT)
        Refuse(kInvalidType);
    if (id)
        *id = m_id;
    // Word 0 holds the object and word 1 its interface, as SetObject stored them.
    return (XExtObjAccess*)Pointer(1);
}

const char* XExtObjVariable::GetString() const
{
    if (m_type != TYPE_STRING)
        Refuse(kInvalidType);
    return (const char*)Pointer(0);
}

void* XExtObjVariable::GetObject() const
{
    if (m_type != TYPE_OBJECT)
        Refuse(kInvalidType);
    return Pointer(0);
}

void XExtObjVariable::Clear()
{
    // Only the tag changes; GetObjectRaw still returns the old word and id.
    m_type = TYPE_EMPTY;
}

void XExtObjVariable::SetObject(void* object, XExtObjAccess* access, unsigned short id)
{
    Set(TYPE_OBJECT, Word(object), Word(access));
    m_id = id;
}

long long XExtObjVariable::ToInt64() const
{
    switch (m_type)
    {
    case TYPE_INT32:
        return (int)m_value[0];
    case TYPE_INT64:
    case TYPE_WORD_PAIR:
        return (long long)Word64();
    case TYPE_DOUBLE:
    {
        // Truncated toward zero; outside the 64-bit range the nearest end, a NaN 0.
        double value = ToDouble();
        // Tested first because a NaN fails both range comparisons and would reach the cast, which
        // is undefined for it.
        if (isnan(value))
            return 0;
        // The upper bound is 2^63, one more than the largest result, so it is excluded with >=.
        // The lower bound -2^63 is itself a valid result, hence the plain <.
        if (value >= 9223372036854775808.0)
            return INT64_MAX;
        if (value < -9223372036854775808.0)
            return INT64_MIN;
        return (long long)value;
    }
    }
    Refuse(kInvalidType);
}

// Does not check the type: a string gives its text pointer, and an integer its bits as a pointer.
void* XExtObjVariable::GetObjectRaw(unsigned short* id) const
{
    if (id)
        *id = m_id;
    return Pointer(0);
}

void XExtObjVariable::Stub14(unsigned int, unsigned int)
{
}

void XExtObjVariable::SetProperty(unsigned int property, XExtObjVariable* value)
{
    if (m_type != TYPE_OBJECT)
        Refuse("Must be object for set property");
    ((XExtObjAccess*)Pointer(1))->AccessProperty(m_id, property, Pointer(0), value, 0, 0);
}

int XExtObjVariable::ToBool() const
{
    switch (m_type)
    {
    case TYPE_INT32:
        // Returned as it is, so 5 gives 5; callers should test for nonzero and not compare with 1.
        return (int)m_value[0];
    case TYPE_INT64:
    case TYPE_WORD_PAIR:
        return m_value[0] || m_value[1] ? 1 : 0;
    case TYPE_DOUBLE:
        return ToDouble() != 0.0 ? 1 : 0;
    case TYPE_STRING:
        // Word 1 is the length stored by SetString, so a null or zero-length text is false
        // whatever its characters say.
        return m_value[1] ? 1 : 0;
    }
    Refuse(kInvalidType);
}

void XExtObjVariable::SetType5(unsigned int a, unsigned int b)
{
    Set(TYPE_WORD_PAIR, a, b);
}

unsigned int XExtObjVariable::SetType5Combined(unsigned int a, unsigned int b)
{
    // Both arguments merge into the low word: 1 and 4 store 5 with a high word of 0, and 5 is
    // returned.
    Set(TYPE_WORD_PAIR, a | b, 0);
    return a | b;
}

void XExtObjVariable::SetString(const char* text)
{
    // The length is measured once here, so ToBool does not notice later changes to the text. Null
    // is kept as null with length 0.
    Set(TYPE_STRING, Word(text), text ? (unsigned int)strlen(text) : 0);
}

void XExtObjVariable::SetDouble(double value)
{
    m_type = TYPE_DOUBLE;
    memcpy(m_value, &value, sizeof(value));
}

void XExtObjVariable::SetInt64(unsigned int low, unsigned int high)
{
    Set(TYPE_INT64, low, high);
}

void XExtObjVariable::SetInt(int value)
{
    Set(TYPE_INT32, (unsigned int)value, 0);
}
