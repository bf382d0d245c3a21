/*
 * Runs a tree of nodes over a scene's compiled records and holds a native object for a node while
 * the current frame lies in its range. Load builds the tree on the record bytes, which the nodes
 * point into, so the bytes must outlive them. Update compares the previous and the current frame
 * and calls Activate or Deactivate where a range is entered or left. Activate has the script
 * manager make the object, applies the property records and hangs a sprite below the nearest
 * sprite above it. A set m_value is what marks a node as active.
 */
#include "xsceneobject.h"

#include <string.h>
#include "kvwords.h"
#include "xextobjaccess.h"
#include "xscriptexception.h"
#include "xscriptexecuter.h"
#include "xscriptscene2.h"
#include "xsprite.h"

namespace {

// Object record fields.
enum
{
    // Byte offsets from the start of a record, whose first word is its own size. The two block
    // offsets stored in it count from the record start too. The type name follows at 48 and leads
    // with its size, so the properties begin at 48 plus that size.
    START_AT = 12,
    END_AT = 16,
    PROPERTY_COUNT_AT = 20,
    EVENT_COUNT_AT = 24,
    EVENT_BLOCK_AT = 28,
    CHILD_COUNT_AT = 40,
    CHILD_BLOCK_AT = 44,
    HEADER_SIZE = 48
};

// Creators registered with the script manager return XExObject objects.
XExObject* AsObject(void* object)
{
    return static_cast<XExObject*>(object);
}

XSprite* AsSprite(void* object)
{
    XExObject* known = AsObject(object);
    return known && known->GetRuntimeClass()->IsDerivedFrom(XRUNTIME_CLASS(XSprite)) ? static_cast<XSprite*>(known) : 0;
}

// A node made for one inline object, released however its use ends.
class XTemporaryNode
{
public:
    // The node is not put in the parent's child list, so Update and FindNodeOf on the parent do
    // not reach it, yet it can still search its ancestors for a parent sprite.
    XTemporaryNode(XScriptScene2* owner, XSceneObject* parent) : node(XNEW(XSceneObject)(owner, parent)) {}
    ~XTemporaryNode()
    {
        node->Deactivate();
        node->Release();
    }
    XSceneObject* node;
};

}  // namespace

XSceneObject::XSceneObject(XScriptScene2* owner, XSceneObject* parent)
    : m_owner(owner), m_parent(parent), m_record(0), m_childCount(0)
{
}

XSceneObject::~XSceneObject()
{
    // Only the nodes are let go here. Deactivate has to run before, since it is what takes sprites
    // off their parent and releases the native objects.
    for (XSceneObject** child = m_children.Begin(); child != m_children.End(); ++child)
        (*child)->Release();
}

void XSceneObject::Callback(void* context, unsigned int code, unsigned int name, XScriptManager::sCallInfo* info)
{
    static_cast<XSceneObject*>(context)->OnExternalCall(code, name, info);
}

void XSceneObject::AddChild(const unsigned char* record)
{
    XSceneObject* child = XNEW(XSceneObject)(m_owner, this);
    // The child is in the list before it loads, so if its Load throws, the destructor still
    // releases it.
    m_children.Add(child);
    m_childCount = m_children.GetCount();
    child->Load(record, 0);
}

void XSceneObject::Load(const unsigned char* record, unsigned int count)
{
    const unsigned char* child = record;
    if (m_parent)
    {
        m_record = record;
        count = XGetWord32(record + CHILD_COUNT_AT);
        child = record + XGetWord32(record + CHILD_BLOCK_AT);
    }
    for (unsigned int i = 0; i < count; ++i, child += XGetWord32(child))
        AddChild(child);
}

bool XSceneObject::Contains(unsigned int frame) const
{
    return XGetWord32(m_record + START_AT) <= frame && frame <= XGetWord32(m_record + END_AT);
}

void XSceneObject::UpdateChildren(unsigned int previous, unsigned int current)
{
    for (XSceneObject** child = m_children.Begin(); child != m_children.End(); ++child)
        (*child)->Update(previous, current);
}

// A node that fails to come alive stays inactive, and so do its children; the others go on.
// The children of a node that comes alive were inactive whatever their range: they are
// updated from no frame, as they are updated to none when it leaves.
void XSceneObject::Update(unsigned int previous, unsigned int current)
{
    if (!m_parent)
    {
        UpdateChildren(previous, current);
        return;
    }
    // With a range of 10 to 20, a step from 5 to 12 activates the node and updates its children
    // from 0 to 12; 12 to 15 is only passed on; 15 to 25 sends the children 15 to 0 and then
    // deactivates. A jump from 5 to 25 does nothing. Frame 0 stands for no frame, so ranges have
    // to start at 1 or later.
    if (Contains(current))
    {
        bool entering = !Contains(previous);
        if (entering && !XScriptException::Guard([this] { Activate(); }))
            return;
        // Activate can also return without an object. It is not tried again while the frame stays
        // in the range, because entering is then false.
        if (IsActive())
            UpdateChildren(entering ? 0 : previous, current);
    }
    else if (Contains(previous))
    {
        UpdateChildren(previous, 0);
        Deactivate();
    }
}

void XSceneObject::CallFunction(XExtObjVariable* value, const unsigned char* typeName)
{
    unsigned int count = XGetWord32(typeName + 4);
    XScriptManager* manager = XScriptManager::GetInstance();
    if (count > 3 || !manager)
        XScriptException::Throw();
    const char* names[3] = {0, 0, 0};
    for (unsigned int i = 0; i < count; ++i)
        names[i] = m_owner->GetScript()->GetName(XGetWord32(typeName + 8 + 4 * i));
    manager->CallNative(names[0], names[1], names[2], value);
}

// A type without a native object (unregistered, or a creator that made none) leaves the node
// inactive. An object whose properties fail is released again.
void XSceneObject::Activate()
{
    const unsigned char* typeName = m_record + HEADER_SIZE;
    CallFunction(&m_value, typeName);
    if (!m_value.IsSet() || !m_value.GetObject())
    {
        XTrace("No native object of the type %s\r\n", m_owner->GetScript()->GetName(XGetWord32(typeName + 8)));
        m_value.Clear();
        return;
    }
    try
    {
        // The properties are applied before the sprite is attached, so a failure here has only the
        // object to release and no parent to detach it from.
        RunScripts(m_record);
    }
    catch (...)
    {
        AsObject(m_value.GetObject())->Release();
        m_value.Clear();
        throw;
    }
    if (XSprite* sprite = AsSprite(m_value.GetObject()))
    {
        ParentSprite()->AddChild(sprite);
        sprite->SetNotifyTarget(m_owner);
    }
}

void XSceneObject::RunScripts(const unsigned char* record)
{
    const unsigned char* property = record + HEADER_SIZE + XGetWord32(record + HEADER_SIZE);
    for (unsigned int i = XGetWord32(record + PROPERTY_COUNT_AT); i; --i, property += XGetWord32(property))
        ApplyPropertyRecord(property);
}

void XSceneObject::ApplyPropertyRecord(const unsigned char* property)
{
    XScriptManager* manager = XScriptManager::GetInstance();
    // A property record has its size at 0, a kind byte at 4 and the reference from 5. The
    // reference begins with its own length, so the source lies directly behind it.
    const unsigned char* reference = property + 5;
    const unsigned char* source = reference + XGetWord32(reference);
    XExtObjVariable value;
    if (property[4] == 1)
    {
        // Here the source is a whole object record. The temporary node holds the object until the
        // block ends, after ApplyProperty has used it, and cleans up if a step throws. Update is
        // not called on it, so children in that record are loaded but stay inactive.
        XTemporaryNode inline_(m_owner, this);
        inline_.node->Load(source, 0);
        inline_.node->Activate();
        inline_.node->GetValue(&value);
        manager->ApplyProperty(reference, this, &Callback, 1, &value);
        return;
    }
    manager->EvaluateRecord(source, this, &Callback, 0, &value);
    manager->ApplyProperty(reference, this, &Callback, 1, &value);
}

// Children first: they leave the objects of their ancestors while those still live.
void XSceneObject::Deactivate()
{
    for (XSceneObject** child = m_children.Begin(); child != m_children.End(); ++child)
        (*child)->Deactivate();
    if (!m_parent || !m_value.IsSet())
        return;
    void* object = m_value.GetObject();
    if (XSprite* sprite = AsSprite(object))
        ParentSprite()->DeleteChild(sprite);
    if (object)
        AsObject(object)->Release();
    m_value.Clear();
}

XSprite* XSceneObject::Sprite() const
{
    if (!m_parent)
        return m_owner->GetParentSprite();
    return m_value.IsSet() ? AsSprite(m_value.GetObject()) : 0;
}

XSprite* XSceneObject::ParentSprite() const
{
    // Inactive nodes and objects that are not sprites are passed over: a sprite below a plain
    // object below another sprite hangs on the upper sprite.
    for (XSceneObject* node = m_parent; node; node = node->m_parent)
        if (XSprite* sprite = node->Sprite())
            return sprite;
    return m_owner->GetParentSprite();
}

void* XSceneObject::GetObject()
{
    return m_parent ? m_value.GetObject() : m_owner->GetParentSprite();
}

void XSceneObject::GetValue(XExtObjVariable* value)
{
    *value = m_value;
}

void XSceneObject::FindNodeOf(XSceneObject** node, void* object)
{
    // The caller must pass *node as null. It doubles as the stop flag: once a deeper call has set
    // it, the loop ends at each level.
    for (XSceneObject** child = m_children.Begin(); child != m_children.End() && !*node; ++child)
    {
        if ((*child)->m_value.IsSet() && (*child)->m_value.GetObject() == object)
            *node = *child;
        else
            (*child)->FindNodeOf(node, object);
    }
}

const unsigned char* XSceneObject::FindFunction(const char* name)
{
    if (!m_record)
        return 0;
    const unsigned char* event = m_record + XGetWord32(m_record + EVENT_BLOCK_AT);
    for (unsigned int i = XGetWord32(m_record + EVENT_COUNT_AT); i; --i, event += XGetWord32(event))
        if (!strcmp(m_owner->GetScript()->GetName(XGetWord32(event + 4)), name))
            return event;
    return 0;
}

void XSceneObject::EmptyHook(DWORD, DWORD)
{
}

// Names are the properties of the node's own object; only assignments are answered. Every
// other call goes up the tree to the scene.
void XSceneObject::OnExternalCall(unsigned int code, unsigned int name, XScriptManager::sCallInfo* info)
{
    if (!m_parent)
    {
        m_owner->OnExternalCall(code, name, info);
        return;
    }
    if (!(code & 2))
    {
        m_parent->OnExternalCall(code, name, info);
        return;
    }
    unsigned short id = 0;
    XExtObjAccess* access = m_value.GetInterface(&id);
    unsigned int property = access->GetProperty(id, m_owner->GetScript()->GetName(name));
    // A name that yields property 0 is ignored without an error, and so is an access other than 1.
    if (property && info->access == 1)
        access->AccessProperty(id, property, m_value.GetObject(), info->value, info->count, info->items);
}
