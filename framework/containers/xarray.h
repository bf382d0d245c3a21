// Array with virtual element operations, growing by 8 elements.
// Elements are relocated with a byte copy and never destroyed by the array.
#ifndef XARRAY_H
#define XARRAY_H

#include <string.h>
#include "xobject.h"

// The block m_data has room for m_capacity elements, the first m_count of which are in use; it is
// null while the capacity is 0. Growth goes through SetCapacity, which returns nothing and keeps
// the old block when it cannot grant a size, so callers compare the capacity afterwards. Pointers
// and references into the array go stale whenever the capacity changes.
template <class TYPE, class ARG_TYPE>
class XArray : public XObject
{
public:
    XArray() : m_capacity(0), m_count(0), m_data(0), m_growBy(8) {}
    // During destruction virtual calls stop at this class, so an override of DestroyElements in a
    // derived class is not reached from here. Such a class has to empty the array in its own
    // destructor.
    virtual ~XArray() { RemoveAll(); }

    virtual unsigned int Add(ARG_TYPE element);
    virtual unsigned int Append(const XArray& other);
    virtual void InsertAt(unsigned int index, ARG_TYPE element);
    virtual void RemoveAt(unsigned int index);
    virtual unsigned int GetCount() const { return m_count; }
    virtual void SetCount(unsigned int n);
    virtual unsigned int GetCapacity() const { return m_capacity; }
    virtual void SetCapacity(unsigned int n);
    virtual unsigned int GetGrowBy() const { return m_growBy; }
    virtual void SetGrowBy(unsigned int n) { m_growBy = n; }
    virtual void FreeExtra() { SetCapacity(m_count); }
    virtual void RemoveAll() { SetCapacity(0); }
    virtual TYPE* GetPtr(unsigned int index) { return index < m_count ? m_data + index : 0; }
    virtual const TYPE* GetPtr(unsigned int index) const { return index < m_count ? m_data + index : 0; }
    virtual void SetAt(unsigned int index, ARG_TYPE element);
    virtual TYPE GetAt(unsigned int index) const;
    virtual TYPE& ElementAt(unsigned int index);
    virtual TYPE operator[](int index) const;
    virtual TYPE& operator[](int index);
    virtual void ConstructElements(TYPE*, unsigned int) {}
    // InsertAt and RemoveAt shift elements within one block, where source and destination overlap,
    // hence memmove and not memcpy. An override must cope with overlap too.
    virtual void MoveElements(TYPE* destination, const TYPE* source, unsigned int n)
    {
        memmove((void*)destination, (const void*)source, n * sizeof(TYPE));
    }
    virtual void DestroyElements(TYPE*, unsigned int) {}

private:
    XArray(const XArray&);
    XArray& operator=(const XArray&);
    bool Grow();

    unsigned int m_capacity;
    unsigned int m_count;
    TYPE* m_data;
    unsigned int m_growBy;
};

template <class TYPE, class ARG_TYPE>
bool XArray<TYPE, ARG_TYPE>::Grow()
{
    XASSERT(m_growBy != 0);
    if (m_growBy == 0)
        return false;
    // With 8 elements in a full block of 8 this asks for 16. The comparison below is how a refused
    // request is noticed.
    SetCapacity(m_count + m_growBy);
    return m_count < m_capacity;
}

template <class TYPE, class ARG_TYPE>
unsigned int XArray<TYPE, ARG_TYPE>::Add(ARG_TYPE element)
{
    // The index 0xFFFFFFFF tells the caller that nothing was added.
    if (m_count == m_capacity && !Grow())
        return (unsigned int)-1;
    m_data[m_count] = element;
    return m_count++;
}

template <class TYPE, class ARG_TYPE>
unsigned int XArray<TYPE, ARG_TYPE>::Append(const XArray& other)
{
    // Both counts are read before anything changes, and other.m_data only after the growth, so an
    // array can be appended to itself.
    unsigned int n = other.m_count;
    unsigned int old = m_count;
    XASSERT(n <= 0xFFFFFFFFu - m_count);
    // Written as a subtraction because the sum m_count + n could itself wrap round and pass the
    // test.
    if (n > 0xFFFFFFFFu - m_count)
        return old;
    if (m_count + n > m_capacity)
        SetCapacity(m_count + n);
    // SetCapacity reports a size it cannot grant; nothing is copied then.
    if (m_count + n > m_capacity)
        return old;
    if (n)
        memcpy((void*)(m_data + m_count), (const void*)other.m_data, n * sizeof(TYPE));
    m_count += n;
    // This is the index of the first appended element. A failed call returns the same value, so
    // only the count shows the difference.
    return old;
}

template <class TYPE, class ARG_TYPE>
void XArray<TYPE, ARG_TYPE>::InsertAt(unsigned int index, ARG_TYPE element)
{
    XASSERT(index <= m_count);
    if (index > m_count)
        return;
    if (m_count == m_capacity && !Grow())
        return;
    // Opens the gap: inserting at 1 among 3 elements moves elements 1 and 2 to 2 and 3.
    MoveElements(m_data + index + 1, m_data + index, m_count - index);
    // The count goes up first because SetAt refuses an index that is not below it, as when
    // inserting at the end.
    ++m_count;
    SetAt(index, element);
}

template <class TYPE, class ARG_TYPE>
void XArray<TYPE, ARG_TYPE>::RemoveAt(unsigned int index)
{
    XASSERT(index < m_count);
    if (index >= m_count)
        return;
    DestroyElements(m_data + index, 1);
    // Closes the gap: removing 1 of 4 elements moves 2 and 3 down to 1 and 2. For the last element
    // the length is 0.
    MoveElements(m_data + index, m_data + index + 1, m_count - index - 1);
    --m_count;
}

template <class TYPE, class ARG_TYPE>
void XArray<TYPE, ARG_TYPE>::SetCount(unsigned int n)
{
    if (n > m_capacity)
        SetCapacity(n);
    if (n > m_capacity)
        return;
    // ConstructElements does nothing in this class, so the new slots keep the bytes already in the
    // block unless an override fills them.
    if (n > m_count)
        ConstructElements(m_data + m_count, n - m_count);
    m_count = n;
}

template <class TYPE, class ARG_TYPE>
void XArray<TYPE, ARG_TYPE>::SetCapacity(unsigned int n)
{
    if (n == m_capacity)
        return;
    if (n < m_capacity)
    {
        // The surplus goes before the move below, which copies m_count elements and must not run
        // past the smaller block.
        if (n < m_count)
        {
            DestroyElements(m_data + n, m_count - n);
            m_count = n;
        }
        if (n == 0)
        {
            XDebugFreeAndNull((void**)&m_data);
            m_capacity = 0;
            return;
        }
    }
    XASSERT(n <= 0x7fffffffu / sizeof(TYPE));
    // Keeps the byte size below 2 GB so that the multiplication cannot wrap; 4-byte elements stop
    // at 536870911.
    if (n > 0x7fffffffu / sizeof(TYPE))
        return;
    TYPE* block = (TYPE*)XDebugAlloc(n * sizeof(TYPE), 0, XFILE, __LINE__);
    XASSERT(block != 0);
    if (!block)
        return;
    // The old block is released only after its elements have been moved, and a failed allocation
    // has returned before this point with the old block still in place.
    if (m_data)
    {
        MoveElements(block, m_data, m_count);
        XDebugFree(m_data);
    }
    m_data = block;
    m_capacity = n;
}

template <class TYPE, class ARG_TYPE>
void XArray<TYPE, ARG_TYPE>::SetAt(unsigned int index, ARG_TYPE element)
{
    XASSERT(index < m_count);
    if (index < m_count)
        m_data[index] = element;
}

template <class TYPE, class ARG_TYPE>
TYPE XArray<TYPE, ARG_TYPE>::GetAt(unsigned int index) const
{
    XASSERT(index < m_count);
    if (index >= m_count)
        return TYPE();
    return m_data[index];
}

// A failed check on a changing access hands out a zeroed scratch element
// instead of memory outside the block.
template <class TYPE, class ARG_TYPE>
TYPE& XArray<TYPE, ARG_TYPE>::ElementAt(unsigned int index)
{
    XASSERT(index < m_count);
    if (index >= m_count)
    {
        // One element serves all arrays of this instantiation and is reset on each failed access,
        // so a value written to it is lost.
        static TYPE scratch;
        scratch = TYPE();
        return scratch;
    }
    return m_data[index];
}

template <class TYPE, class ARG_TYPE>
TYPE XArray<TYPE, ARG_TYPE>::operator[](int index) const
{
    XASSERT(index >= 0);
    // A negative index becomes a huge unsigned one, -1 turning into 0xFFFFFFFF, which GetAt then
    // rejects by its range check.
    return GetAt((unsigned int)index);
}

template <class TYPE, class ARG_TYPE>
TYPE& XArray<TYPE, ARG_TYPE>::operator[](int index)
{
    XASSERT(index >= 0);
    return ElementAt((unsigned int)index);
}

#endif
