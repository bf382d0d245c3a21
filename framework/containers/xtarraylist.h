// Doubly linked list whose nodes live in an XTArray and link each other by index.
#ifndef XTARRAYLIST_H
#define XTARRAYLIST_H

#include "xtarray.h"

// Links are indexes because XTArray moves its nodes to a new block when it grows. An index or
// iterator therefore stays good across an insertion, while a pointer or reference to the data may
// not.
template <class TYPE, class ALLOCATOR = XDataAllocator<TYPE>>
class XTArrayList : public XObject
{
public:
    static constexpr unsigned int NONE = 0xFFFFFFFFu;

    struct sNode
    {
        unsigned int m_previous;
        unsigned int m_next;
        TYPE m_data;
    };

    class Iterator
    {
    public:
        Iterator(unsigned int index = NONE, XTArrayList* list = 0) : m_index(index), m_list(list) {}
        Iterator& operator++()
        {
            XASSERT(m_list != 0);
            if (m_list)
                m_index = m_list->GetNext(m_index);
            return *this;
        }
        // Only the index is compared, so iterators of different lists can be equal; compare those
        // of one list.
        bool operator==(const Iterator& other) const { return m_index == other.m_index; }
        bool operator!=(const Iterator& other) const { return m_index != other.m_index; }
        TYPE& operator*() const { return *m_list->GetData(m_index); }
        TYPE* operator->() const { return m_list->GetData(m_index); }
        unsigned int GetIndex() const { return m_index; }

    private:
        unsigned int m_index;
        XTArrayList* m_list;
    };

    explicit XTArrayList(const ALLOCATOR& allocator = ALLOCATOR())
        : m_head(NONE), m_tail(NONE), m_firstFree(NONE), m_count(0), m_allocator(allocator)
    {
    }
    ~XTArrayList() { m_nodes.Resize(0, sNode()); }

    Iterator Begin() { return Iterator(m_head, this); }
    // m_firstFree stays NONE, which is also the m_next of the last node, so stepping past the tail
    // arrives at the end.
    Iterator End() { return Iterator(m_firstFree, this); }
    Iterator Insert(Iterator position, const TYPE& element);
    // The end position lies outside the array and yields its scratch node, not list data.
    TYPE* GetData(unsigned int index) { return &m_nodes.ElementAt(index).m_data; }
    unsigned int GetNext(unsigned int index) const
    {
        XASSERT(index != NONE);
        if (index == NONE)
            return NONE;
        return m_nodes.ElementAt(index).m_next;
    }

private:
    XTArrayList(const XTArrayList&);
    XTArrayList& operator=(const XTArrayList&);

    XTArray<sNode> m_nodes;
    unsigned int m_head;
    unsigned int m_tail;
    unsigned int m_firstFree;
    unsigned int m_count;
    ALLOCATOR m_allocator;
};

// Inserts before the position; the end position appends. Nodes are never removed,
// so there is no free node to reuse and a new node goes to the end of the array.
template <class TYPE, class ALLOCATOR>
typename XTArrayList<TYPE, ALLOCATOR>::Iterator XTArrayList<TYPE, ALLOCATOR>::Insert(Iterator position,
                                                                                     const TYPE& element)
{
    // Inserting before node 1 in the list 0, 1 gives the new node index 2, with previous 0 and
    // next 1. Nodes 0 and 1 are then pointed at 2, and the list reads 0, 2, 1 although the array
    // order is 0, 1, 2.
    bool atEnd = position == End();
    unsigned int next = position.GetIndex();
    unsigned int previous = atEnd ? m_tail : m_nodes.ElementAt(next).m_previous;
    unsigned int index = m_nodes.GetCount();
    // The element is copied into a local node first, so it may itself live in m_nodes when the
    // array relocates.
    sNode node = {previous, next, element};
    m_nodes.Add(node);
    if (previous != NONE)
        m_nodes.ElementAt(previous).m_next = index;
    if (next != NONE)
        m_nodes.ElementAt(next).m_previous = index;
    if (atEnd)
        m_tail = index;
    // The new node leads the list when it is the first one or was put before the old head.
    if (m_count == 0 || next == m_head)
        m_head = index;
    ++m_count;
    return Iterator(index, this);
}

#endif
