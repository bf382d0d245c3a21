// A test owner of discardable data: records every callback and loads and frees the data
// the way the application's resource tree does (withdraw on lock, offer on the last unlock).
#ifndef KVDATAOWNER_H
#define KVDATAOWNER_H

#include <vector>
#include "xdiscardabledata.h"
#include "xmemorymanager.h"

class KvDataOwner : public XObject
{
public:
    struct sCall
    {
        DWORD operation;
        XDiscardableData* data;
        DWORD thread;
    };

    // The tracked allocator holds the data, or a fixed buffer stands in for it and the
    // owner tells the manager of the release itself (as the allocator would).
    enum Storage
    {
        TRACKED,
        UNTRACKED
    };

    explicit KvDataOwner(XMemoryManager* manager = 0, Storage storage = UNTRACKED)
        : m_manager(manager), m_storage(storage)
    {
    }

    XDiscardableData* Make(const char* name, DWORD size)
    {
        XDiscardableData* data = XNEW(XDiscardableData)();
        data->GetInfo()->m_name = name;
        data->GetInfo()->m_owner[0] = size;
        data->SetHandler(this, static_cast<XDiscardableData::Handler>(&KvDataOwner::OnData));
        return data;
    }

    DWORD OnData(DWORD operation, XDiscardableData* data, XDiscardableData::sInfo* info)
    {
        if (m_record)
            m_calls.push_back({operation, data, GetCurrentThreadId()});
        switch (operation)
        {
        case XDiscardableData::OP_LOAD:
            info->m_size = info->m_owner[0];
            info->m_data = m_storage == TRACKED ? XDebugAlloc(info->m_size, 0, XFILE, __LINE__) : m_buffer;
            if (m_manager)
                m_manager->Unregister(data);
            return m_loadResult;
        case XDiscardableData::OP_RELOCK:
            if (m_manager)
                m_manager->Unregister(data);
            return 1;
        case XDiscardableData::OP_UNLOCK:
            if (m_manager)
                m_manager->Register(data);
            return 1;
        case XDiscardableData::OP_DISCARD:
            if (m_storage == TRACKED)
                XDebugFree(info->m_data);
            else if (m_manager)
                m_manager->Notify(1, 0, info->m_size);
            info->m_data = 0;
            if (m_manager)
                m_manager->Unregister(data);
            return 0;
        default:
            return 1;
        }
    }

    std::vector<DWORD> Operations() const
    {
        std::vector<DWORD> operations;
        for (const sCall& call : m_calls)
            operations.push_back(call.operation);
        return operations;
    }
    std::vector<XDiscardableData*> Discarded() const
    {
        std::vector<XDiscardableData*> discarded;
        for (const sCall& call : m_calls)
            if (call.operation == XDiscardableData::OP_DISCARD)
                discarded.push_back(call.data);
        return discarded;
    }

    XMemoryManager* m_manager;
    Storage m_storage;
    DWORD m_loadResult = 1;
    bool m_record = true;
    std::vector<sCall> m_calls;
    char m_buffer[16] = {};
};

#endif
