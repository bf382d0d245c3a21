// Lean vector over three pointers, growing by at least 16 elements.
// Elements are relocated with a byte copy and never destroyed by the array.
#ifndef XTARRAY_H
#define XTARRAY_H

#include "xobject.h"
#include "xallocators.h"

inline unsigned int Max(unsigned int a, unsigned int b)
{
    return a > b ? a : b;
}

// Elements fill m_begin up to m_end, and spare room reaches to m_capacityEnd; all three are null
// until the first insertion. Insertions pass through MakeRoom and removals through Erase. Erase
// keeps the block, so capacity never shrinks, while an insertion may replace the block and leave
// older element pointers stale.
template <class TYPE, class ALLOCATOR = XDataAllocator<TYPE>>
class XTArray : public XObject
{
public:
    typedef TYPE* Iterator;

    explicit XTArray(const ALLOCATOR& allocator = ALLOCATOR())
        : m_begin(0), m_end(0), m_capacityEnd(0), m_growBy(16), m_allocator(allocator)
    {
    }
    ~XTArray()
    {
        Resize(0, TYPE());
        if (m_begin)
            XDebugFree(m_begin);
    }

    unsigned int GetCount() const { return (unsigned int)(m_end - m_begin); }
    unsigned int GetCapacity() const { return (unsigned int)(m_capacityEnd - m_begin); }
    TYPE* Begin() const { return m_begin; }
    TYPE* End() const { return m_end; }
    // The end counts as valid because it is an insertion position and the close of a range. In an
    // array without a block that position is null.
    bool CheckIterator(const TYPE* position) const
    {
        bool valid = m_begin <= position && position <= m_end;
        XASSERT(valid);
        return valid;
    }
    // An index equal to the count gives the end, a larger one also the end after a failed
    // assertion.
    TYPE* GetIterator(unsigned int index) const
    {
        if (index > GetCount())
        {
            XASSERT(false);
            return m_end;
        }
        return m_begin + index;
    }
    unsigned int IndexOf(const TYPE* position) const
    {
        if (!CheckIterator(position))
            return GetCount();
        return (unsigned int)(position - m_begin);
    }
    TYPE& ElementAt(unsigned int index)
    {
        XASSERT(index < GetCount());
        // A bad index gets a reset scratch element shared by all arrays of this instantiation;
        // writes to it do not reach the array.
        if (index >= GetCount())
        {
            static TYPE scratch;
            scratch = TYPE();
            return scratch;
        }
        return m_begin[index];
    }
    const TYPE& ElementAt(unsigned int index) const { return const_cast<XTArray*>(this)->ElementAt(index); }
    TYPE* Add(const TYPE& element) { return Insert(m_end, element); }
    TYPE* Insert(TYPE* position, const TYPE& element) { return InsertCopies(position, 1, element); }
    TYPE* InsertCopies(TYPE* position, unsigned int n, const TYPE& element);
    void Erase(TYPE* first, TYPE* last);
    void EraseCount(TYPE* first, unsigned int n) { Erase(first, first + n); }
    void RemoveAll() { Erase(m_begin, m_end); }
    // Growing appends copies of fill; shrinking erases the tail but leaves the capacity as it was.
    void Resize(unsigned int n, const TYPE& fill)
    {
        if (n > GetCount())
            InsertCopies(m_end, n - GetCount(), fill);
        else
            Erase(m_begin + n, m_end);
    }
    // Opens a gap of n slots at the position and already counts them in m_end, so the caller must
    // fill them. After success the position may point into a freed block. On false the array is
    // unchanged.
    bool MakeRoom(TYPE* position, unsigned int n);

private:
    XTArray(const XTArray&);
    XTArray& operator=(const XTArray&);

    TYPE* m_begin;
    TYPE* m_end;
    TYPE* m_capacityEnd;
    unsigned int m_growBy;
    ALLOCATOR m_allocator;
};

template <class TYPE, class ALLOCATOR>
bool XTArray<TYPE, ALLOCATOR>::MakeRoom(TYPE* position, unsigned int n)
{
    unsigned int count = GetCount();
    if ((unsigned int)(m_capacityEnd - m_end) >= n)
    {
        if (position != m_end)
            m_allocator.Move(position + n, position, (unsigned int)(m_end - position));
        m_end += n;
        return true;
    }
    // Growth is reckoned from the count, not from the old capacity. With 10 elements in 16 slots,
    // 7 more do not fit, so the new capacity is 10 + 16 = 26; asking for 40 gives 50.
    unsigned int grow = Max(n, m_growBy);
    XASSERT(grow <= 0x7fffffffu / sizeof(TYPE) - count);
    // The count never exceeds this limit, so the subtraction cannot wrap, and passing the test
    // bounds both the sum and its size in bytes.
    if (grow > 0x7fffffffu / sizeof(TYPE) - count)
        return false;
    unsigned int capacity = count + grow;
    TYPE* block = (TYPE*)XDebugAlloc(capacity * sizeof(TYPE), 0, XFILE, __LINE__);
    if (!block)
        return false;
    unsigned int before = (unsigned int)(position - m_begin);
    if (m_begin)
    {
        // The parts before and after the position are copied separately, which leaves the gap
        // between them. The old block is freed only after both.
        m_allocator.Move(block, m_begin, before);
        m_allocator.Move(block + before + n, position, count - before);
        XDebugFree(m_begin);
    }
    m_begin = block;
    m_end = block + count + n;
    m_capacityEnd = block + capacity;
    return true;
}

template <class TYPE, class ALLOCATOR>
TYPE* XTArray<TYPE, ALLOCATOR>::InsertCopies(TYPE* position, unsigned int n, const TYPE& element)
{
    if (!CheckIterator(position))
        return m_end;
    // An index survives a change of block, the pointer does not.
    unsigned int index = (unsigned int)(position - m_begin);
    // The element may live inside the block that MakeRoom moves.
    TYPE copy = element;
    if (!MakeRoom(position, n))
        return m_end;
    TYPE* slot = m_begin + index;
    m_allocator.Construct(slot, n);
    for (unsigned int i = 0; i < n; ++i)
        slot[i] = copy;
    return GetIterator(index);
}

template <class TYPE, class ALLOCATOR>
void XTArray<TYPE, ALLOCATOR>::Erase(TYPE* first, TYPE* last)
{
    if (!CheckIterator(first) || !CheckIterator(last) || last < first)
        return;
    // The erased elements are handed to Destroy before the tail overwrites them. Erasing elements
    // 1 and 2 of 5 moves 3 and 4 down to 1 and 2, leaving 3.
    m_allocator.Destroy(first, (unsigned int)(last - first));
    m_allocator.Move(first, last, (unsigned int)(m_end - last));
    m_end -= last - first;
}

#endif
