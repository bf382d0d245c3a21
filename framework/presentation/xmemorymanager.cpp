/*
 * Keeps a running byte count from allocator notifications and, on the thread that made the
 * manager, discards registered data once the count reaches the budget. Register adds at the end
 * and TakeOldestUnlocked searches from the front, so the data offered earliest goes first. The
 * list lock is taken before the counter lock, and the busy mark stops an allocation made during a
 * list change or a discard from starting another round.
 */
#include "xmemorymanager.h"
#include "xdiscardabledata.h"

#include <string.h>

namespace {

// Marks the list as being changed for one scope; the caller holds the list lock.
class XBusyGuard
{
public:
    explicit XBusyGuard(int& flag) : m_flag(flag), m_previous(flag) { m_flag = 1; }
    // Restoring the earlier value, not 0, keeps the mark set when one guarded scope runs inside
    // another.
    ~XBusyGuard() { m_flag = m_previous; }

private:
    int& m_flag;
    int m_previous;
};

}  // namespace

XMemoryManager::XMemoryManager()
    : m_used(0), m_budget(DEFAULT_BUDGET), m_ownerThread(GetCurrentThreadId()), m_listBusy(0)
{
    memset(&m_status, 0, sizeof(m_status));
    m_status.dwLength = sizeof(m_status);
    GlobalMemoryStatus(&m_status);
}

XMemoryManager::~XMemoryManager()
{
    XLockGuard guard(m_listLock);
    XBusyGuard busy(m_listBusy);
    while (XDiscardableData* data = TakeOldestUnlocked())
        data->Discard();
}

void XMemoryManager::Count(int kind, unsigned int size)
{
    XLockGuard guard(m_counterLock);
    // The sum stops at the top instead of wrapping to a small count that would end discarding:
    // 0xFFFFFFF0 plus 0x20 gives 0xFFFFFFFF.
    if (kind == 0)
        m_used = size > 0xFFFFFFFFu - m_used ? 0xFFFFFFFFu : m_used + size;
    else
        m_used = size > m_used ? 0 : m_used - size;  // blocks made before the manager
}

unsigned int XMemoryManager::GetUsed()
{
    XLockGuard guard(m_counterLock);
    return m_used;
}

// Allocations on other threads are only counted: they never wait for the list lock.
void XMemoryManager::Notify(int kind, void*, unsigned int size)
{
    if (kind == 1)
        Count(1, size);
    if (kind != 0)
        return;
    if (GetCurrentThreadId() != m_ownerThread)
    {
        Count(0, size);
        return;
    }
    XLockGuard guard(m_listLock);
    Count(0, size);
    if (!m_listBusy)
        DiscardOverBudget();
}

void XMemoryManager::DiscardOverBudget()
{
    XBusyGuard busy(m_listBusy);
    while (GetUsed() >= m_budget)
    {
        XDiscardableData* data = TakeOldestUnlocked();
        if (!data)
            break;
        // The entry is already off the list, so the loop moves on even if this discard frees
        // nothing.
        data->Discard();
    }
}

// Removes and returns the oldest entry that nobody holds locked, or null.
XDiscardableData* XMemoryManager::TakeOldestUnlocked()
{
    for (XDiscardableData** entry = m_list.Begin(); entry != m_list.End(); ++entry)
    {
        XDiscardableData* data = *entry;
        if (data->GetLockCount() == 0)
        {
            m_list.Erase(entry, entry + 1);
            return data;
        }
    }
    return 0;
}

void XMemoryManager::Unregister(XDiscardableData* data)
{
    XASSERT(data != 0);
    if (!data)
        return;
    XLockGuard guard(m_listLock);
    XBusyGuard busy(m_listBusy);
    int index = IndexOf(data);
    if (index != -1)
        m_list.EraseCount(m_list.GetIterator(index), 1);
}

// Growing the list allocates; the allocation is counted but discards nothing meanwhile.
void XMemoryManager::Register(XDiscardableData* data)
{
    XASSERT(data != 0);
    if (!data)
        return;
    XLockGuard guard(m_listLock);
    XBusyGuard busy(m_listBusy);
    if (IndexOf(data) == -1)
        m_list.Add(data);
}

void XMemoryManager::SetBudget(unsigned int minimumKB, unsigned int maximumKB, unsigned int percent)
{
    // The product needs 64 bits: 256 MB times 25 percent is 6,710,886,400 before the division,
    // then 64 MB, and a maximum of 49152 KB cuts it to 48 MB.
    unsigned long long value = (unsigned long long)m_status.dwTotalPhys * percent / 100;
    unsigned long long minimum = (unsigned long long)minimumKB * 1024;
    unsigned long long maximum = (unsigned long long)maximumKB * 1024;
    if (value < minimum)
        value = minimum;
    else if (value > maximum)
        value = maximum;
    m_budget = (unsigned int)value;
}

int XMemoryManager::IndexOf(XDiscardableData* data)
{
    // Register and Unregister call this with the list lock held, so the lock must let its own
    // thread in again.
    XLockGuard guard(m_listLock);
    for (unsigned int i = 0; i < m_list.GetCount(); ++i)
        if (m_list.ElementAt(i) == data)
            return (int)i;
    return -1;
}
