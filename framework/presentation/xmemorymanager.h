// The memory budget: counts what the allocator hands out and discards the longest-offered
// data when the count reaches the budget.
#ifndef XMEMORYMANAGER_H
#define XMEMORYMANAGER_H

#include "xobject.h"
#include "xcriticalsection.h"
#include "xtarray.h"

class XDiscardableData;

class XMemoryManager : public XObject, public XMemoryListener
{
public:
    enum
    {
        DEFAULT_BUDGET = 32 * 1024 * 1024
    };

    XMemoryManager();
    virtual ~XMemoryManager();

    // Kind 0: size bytes are about to be allocated. Kind 1: size bytes were freed.
    void Notify(int kind, void* block, unsigned int size) override;
    virtual void Unregister(XDiscardableData* data);
    virtual void Register(XDiscardableData* data);

    void SetBudget(unsigned int minimumKB, unsigned int maximumKB, unsigned int percent);
    unsigned int GetBudget() const { return m_budget; }
    int IndexOf(XDiscardableData* data);

protected:
    void Count(int kind, unsigned int size);
    unsigned int GetUsed();
    XDiscardableData* TakeOldestUnlocked();
    void DiscardOverBudget();

    MEMORYSTATUS m_status;
    XTArray<XDiscardableData*> m_list;
    unsigned int m_used;
    unsigned int m_budget;
    XCriticalSection m_listLock;
    XCriticalSection m_counterLock;
    // Discards run only on the thread that made the manager (where the owners live), and
    // not while that thread is already changing the list or discarding.
    DWORD m_ownerThread;
    int m_listBusy;
};

#endif
