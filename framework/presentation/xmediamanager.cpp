#include "xmediamanager.h"
#include "xcriticalsection.h"

XMediaManager* XMediaManager::s_instance = 0;
unsigned int XMediaManager::s_users = 0;

// Made on first use and never destroyed, so it outlives every user.
XCriticalSection& XMediaManager::GetLock()
{
    alignas(XCriticalSection) static char storage[sizeof(XCriticalSection)];
    static XCriticalSection* lock = new (storage) XCriticalSection;
    return *lock;
}

XMediaManager* XMediaManager::Acquire()
{
    XLockGuard guard(GetLock());
    if (!s_instance)
        s_instance = XNEW(XMediaManager)();
    ++s_users;
    return s_instance;
}

// The checks report after the lock is released, so other users never wait on a report.
void XMediaManager::Release(XMediaManager* manager)
{
    bool unbalanced = false;
    bool foreign = false;
    {
        XLockGuard guard(GetLock());
        unbalanced = s_users == 0;
        foreign = !unbalanced && manager != s_instance;
        if (!unbalanced && !foreign && --s_users == 0)
        {
            delete s_instance;
            s_instance = 0;
        }
    }
    XASSERT(!unbalanced);
    XASSERT(!foreign);
}

int XMediaManager::ClassifyMessage(const DWORD* record)
{
    XASSERT(record != 0);
    if (!record || record[0] != 1)
        return ERROR_KIND;
    if ((record[1] & 0xF) > 2)
        return ERROR_MODE;
    return 0;
}
