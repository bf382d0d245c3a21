// A named node of an XTHierarchy; paths are backslash-separated names.
#ifndef XTHIERARCHYNODE_H
#define XTHIERARCHYNODE_H

#include <string.h>
#include "xtarray.h"

// Nodes call the tree and the tree derives from the node, so the tree is only declared here and
// its header is included at the end.
template <class PAYLOAD, class ALLOCATOR>
class XTHierarchy;

// A node owns its children and refers to its parent and tree without owning them. It stores its
// name as an id from the tree, so comparing names is comparing integers.
template <class PAYLOAD, class ALLOCATOR = XDataAllocator<PAYLOAD>>
class XTHierarchyNode : public XObject
{
public:
    typedef XTHierarchyNode<PAYLOAD, ALLOCATOR> Node;
    typedef XTHierarchy<PAYLOAD, ALLOCATOR> Tree;
    typedef Node** ChildIterator;

    // The payload is value-initialized, so a plain number or pointer starts at zero. The tree
    // stays null until SetTree, and Walk refuses to run before that.
    XTHierarchyNode(unsigned int nameId, Node* parent, const ALLOCATOR& allocator = ALLOCATOR())
        : m_allocator(allocator), m_nameId(nameId), m_parent(parent), m_tree(0), m_data()
    {
    }
    // Deleting a child deletes its whole subtree in turn. For the root, the tree's name texts are
    // already freed by now, which does no harm as nodes hold ids only.
    ~XTHierarchyNode()
    {
        for (ChildIterator child = ChildrenBegin(); child != ChildrenEnd(); ++child)
            if (*child)
                delete *child;
    }

    // The tree can be set once; a later call leaves the first one in place.
    void SetTree(Tree* tree)
    {
        XASSERT(m_tree == 0);
        if (!m_tree)
            m_tree = tree;
    }
    unsigned int GetNameId() const { return m_nameId; }
    PAYLOAD& GetData() { return m_data; }
    ChildIterator ChildrenBegin() const { return m_children.Begin(); }
    ChildIterator ChildrenEnd() const { return m_children.End(); }
    static unsigned int GetSegmentLength(const char* path)
    {
        const char* end = strchr(path, '\\');
        return end ? (unsigned int)(end - path) : (unsigned int)strlen(path);
    }
    // The node at the path, created with every missing node on the way.
    Node* AddPath(const char* path) { return Walk(path, 1); }
    // The node at the path, or null when a segment does not exist.
    Node* FindPath(const char* path) { return Walk(path, 0); }

private:
    XTHierarchyNode(const XTHierarchyNode&);
    XTHierarchyNode& operator=(const XTHierarchyNode&);

    // With add 1, the path "a\b" on an empty tree interns two names, makes two nodes and returns
    // the one for b. With add 0, "a\c" then stops at c, whose name has no id, and returns null. An
    // empty path returns the starting node.
    Node* Walk(const char* path, int add);
    Node* FindChild(unsigned int nameId) const;
    Node* AddChild(unsigned int nameId);

    ALLOCATOR m_allocator;
    unsigned int m_nameId;
    Node* m_parent;
    Tree* m_tree;
    XTArray<Node*> m_children;
    PAYLOAD m_data;
};

// Paths come from data files: a segment too long for the buffer and ".." above the
// root end the walk with null. A leading backslash goes on from the root.
template <class PAYLOAD, class ALLOCATOR>
XTHierarchyNode<PAYLOAD, ALLOCATOR>* XTHierarchyNode<PAYLOAD, ALLOCATOR>::Walk(const char* path, int add)
{
    XASSERT(m_tree != 0 && path != 0);
    if (!m_tree || !path)
        return 0;
    Node* node = this;
    while (*path)
    {
        // The separator after a segment is skipped further down, so a backslash met here leads the
        // path or is doubled; either way the walk restarts at the root.
        if (*path == '\\')
        {
            node = m_tree;
            ++path;
            continue;
        }
        if (path[0] == '.' && path[1] == '.')
        {
            if (!XDATA_CHECK(node->m_parent != 0))
                return 0;
            node = node->m_parent;
            // Steps over the dots and one following backslash, if there is one.
            path += path[2] == '\\' ? 3 : 2;
            continue;
        }
        char segment[256];
        unsigned int length = GetSegmentLength(path);
        // At most 255 characters fit, leaving one byte for the terminator.
        if (!XDATA_CHECK(length < sizeof segment))
            return 0;
        memcpy(segment, path, length);
        segment[length] = 0;
        unsigned int nameId = m_tree->GetNameId(segment, add);
        // Id 0 means the tree has never seen the name, so no child can carry it and the search is
        // skipped.
        Node* child = nameId ? node->FindChild(nameId) : 0;
        if (!child && !add)
            return 0;
        node = child ? child : node->AddChild(nameId);
        path += length;
        if (*path == '\\')
            ++path;
    }
    return node;
}

template <class PAYLOAD, class ALLOCATOR>
XTHierarchyNode<PAYLOAD, ALLOCATOR>* XTHierarchyNode<PAYLOAD, ALLOCATOR>::FindChild(unsigned int nameId) const
{
    // Comparing ids is enough because the tree gives each distinct name one id.
    for (ChildIterator child = ChildrenBegin(); child != ChildrenEnd(); ++child)
        if (*child && (*child)->m_nameId == nameId)
            return *child;
    return 0;
}

template <class PAYLOAD, class ALLOCATOR>
XTHierarchyNode<PAYLOAD, ALLOCATOR>* XTHierarchyNode<PAYLOAD, ALLOCATOR>::AddChild(unsigned int nameId)
{
    Node* child = XNEW(Node)(nameId, this, m_allocator);
    // The child needs the tree before a walk can pass through or start from it.
    child->SetTree(m_tree);
    m_children.Add(child);
    return child;
}

#include "xthierarchy.h"

#endif
