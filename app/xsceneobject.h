// One node of a compiled scene's object tree: alive for its range of frames, it drives one
// native object made by the script manager from the node's type name and set up by the node's
// property assignments. The root node has no record; its object is the scene's parent sprite.
#ifndef XSCENEOBJECT_H
#define XSCENEOBJECT_H

#include "xexobject.h"
#include "xextobjvariable.h"
#include "xscriptmanager.h"
#include "xtarray.h"

class XScriptScene2;

class XSceneObject : public XExObject
{
public:
    XSceneObject(XScriptScene2* owner, XSceneObject* parent);
    virtual ~XSceneObject();

    // The event of that name of the node's record, or null.
    virtual const unsigned char* FindFunction(const char* name);
    virtual void EmptyHook(DWORD, DWORD);
    // Depth first, the first node below this one that drives object.
    virtual void FindNodeOf(XSceneObject** node, void* object);
    virtual void Deactivate();
    virtual void* GetObject();
    virtual void OnExternalCall(unsigned int code, unsigned int name, XScriptManager::sCallInfo* info);
    virtual void GetValue(XExtObjVariable* value);
    virtual void Activate();
    virtual void Update(unsigned int previous, unsigned int current);
    // The root: count object records from record on; another node: its record and its children.
    virtual void Load(const unsigned char* record, unsigned int count);
    // Creates the native object of the dotted type name into value.
    virtual void CallFunction(XExtObjVariable* value, const unsigned char* typeName);

    void RunScripts(const unsigned char* record);

    static void Callback(void* context, unsigned int code, unsigned int name, XScriptManager::sCallInfo* info);

    unsigned int GetChildCount() const { return m_childCount; }
    XSceneObject* GetChild(unsigned int index) const { return m_children.ElementAt(index); }
    bool IsActive() const { return m_value.IsSet() != 0; }

private:
    XSceneObject(const XSceneObject&) = delete;
    XSceneObject& operator=(const XSceneObject&) = delete;

    bool Contains(unsigned int frame) const;
    void UpdateChildren(unsigned int previous, unsigned int current);
    void ApplyPropertyRecord(const unsigned char* property);
    void AddChild(const unsigned char* record);
    // The nearest sprite among the ancestors' objects, else the scene's parent sprite.
    class XSprite* ParentSprite() const;
    class XSprite* Sprite() const;

    XScriptScene2* m_owner;
    XSceneObject* m_parent;
    XTArray<XSceneObject*> m_children;
    XExtObjVariable m_value;
    const unsigned char* m_record;
    unsigned int m_childCount;
};

#endif
