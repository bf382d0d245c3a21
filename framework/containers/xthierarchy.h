// A tree of named nodes; the tree is its own root and interns every node name once.
#ifndef XTHIERARCHY_H
#define XTHIERARCHY_H

#include "xthierarchynode.h"
#include "xtmap.h"

template <class PAYLOAD, class ALLOCATOR = XDataAllocator<PAYLOAD>>
class XTHierarchy : public XTHierarchyNode<PAYLOAD, ALLOCATOR>
{
public:
    explicit XTHierarchy(const ALLOCATOR& allocator = ALLOCATOR())
        : XTHierarchyNode<PAYLOAD, ALLOCATOR>(0, 0, allocator)
    {
        this->SetTree(this);
    }
    ~XTHierarchy()
    {
        for (char** name = m_names.Begin(); name != m_names.End(); ++name)
            XDebugFree(*name);
    }

    // The 1-based id of an interned name; with add 1 a new name is interned, else it gives 0.
    unsigned int GetNameId(const char* name, int add)
    {
        typename XTMap<const char*, unsigned int>::Iterator found = m_nameMap.Find(name);
        if (m_nameMap.IsValid(found))
            return (*found).m_value;
        if (add != 1)
            return 0;
        unsigned int size = (unsigned int)strlen(name) + 1;
        char* copy = (char*)XDebugAlloc(size, 0, XFILE, __LINE__);
        memcpy(copy, name, size);
        m_names.Add(copy);
        unsigned int nameId = m_names.GetCount();
        m_nameMap.SetAt(copy, nameId);
        return nameId;
    }

private:
    XTArray<char*> m_names;
    XTMap<const char*, unsigned int> m_nameMap;
};

#endif
