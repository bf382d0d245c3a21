// Map searched linearly over an XTArrayList of {key, value} pairs.
#ifndef XTMAP_H
#define XTMAP_H

#include <string.h>
#include "xtarraylist.h"

// Key comparison: equality, and the text for text keys.
template <class KEY>
struct XTMapKeyCompare
{
    bool operator()(const KEY& a, const KEY& b) const { return a == b; }
};
template <>
struct XTMapKeyCompare<const char*>
{
    bool operator()(const char* a, const char* b) const { return strcmp(a, b) == 0; }
};

template <class KEY, class VALUE, class COMPARE = XTMapKeyCompare<KEY>>
class XTMap : public XObject
{
public:
    struct sPair
    {
        KEY m_key;
        VALUE m_value;
    };
    typedef typename XTArrayList<sPair>::Iterator Iterator;

    XTMap() : m_reserved1(0), m_reserved2(0) {}

    Iterator Find(const KEY& key)
    {
        Iterator position = m_pairs.Begin();
        for (; position != m_pairs.End(); ++position)
            if (CompareKeys((*position).m_key, key))
                break;
        return position;
    }
    // Replaces the value of an existing key (the stored key stays), else appends the pair.
    Iterator SetAt(const KEY& key, const VALUE& value)
    {
        Iterator position = Find(key);
        if (IsValid(position))
        {
            (*position).m_value = value;
            return position;
        }
        sPair pair = {key, value};
        return m_pairs.Insert(m_pairs.End(), pair);
    }
    int IsValid(const Iterator& position) { return position != End() ? 1 : 0; }
    Iterator End() { return m_pairs.End(); }
    bool CompareKeys(const KEY& a, const KEY& b) const { return m_compare(a, b); }

private:
    XTMap(const XTMap&);
    XTMap& operator=(const XTMap&);

    COMPARE m_compare;
    XTArrayList<sPair> m_pairs;
    unsigned int m_reserved1;
    unsigned int m_reserved2;
};

#endif
