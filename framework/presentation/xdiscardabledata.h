// Data that its owner loads on the first lock and may free while nobody holds a lock.
#ifndef XDISCARDABLEDATA_H
#define XDISCARDABLEDATA_H

#include "xexobject.h"

class XDiscardableData : public XExObject
{
public:
    // Filled by the owner; handed to its callback.
    struct sInfo
    {
        DWORD m_owner[8];
        DWORD m_size;
        void* m_data;
        DWORD m_extra;
        const char* m_name;
    };

    // The owner's callback, called on the owner object.
    typedef DWORD (XObject::*Handler)(DWORD operation, XDiscardableData* data, sInfo* info);

    enum
    {
        OP_LOAD = 0x501,
        OP_RELOCK = 0x401,
        OP_UNLOCK = 0x802,
        OP_DISCARD = 0x202,
        OP_DESTROY = 4,
        OP_PREPARE = 0x100
    };

    XDiscardableData();
    virtual ~XDiscardableData();

    void SetHandler(XObject* owner, Handler handler);
    sInfo* GetInfo() { return &m_info; }
    void* GetData() const { return m_info.m_data; }
    DWORD GetSize() const { return m_info.m_size; }
    DWORD GetLockCount() const { return m_lockCount; }
    DWORD IsLoaded() const { return m_loaded; }

    void* Lock();
    void Unlock();
    void Discard();
    void MakeDiscardable();
    void Prepare();
    DWORD CallOwner(DWORD operation);

private:
    const char* Name() const { return m_info.m_name ? m_info.m_name : ""; }

    sInfo m_info;
    XObject* m_owner;
    Handler m_handler;
    DWORD m_lockCount;
    DWORD m_loaded;
};

#endif
