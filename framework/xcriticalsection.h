// The one lock class: a recursive Windows critical section.
#ifndef XCRITICALSECTION_H
#define XCRITICALSECTION_H

#include "xsyncobject.h"

// The owning thread may lock again without blocking, but each Lock needs its own Unlock before
// another thread gets in. Lock waits as long as it must.
class XCriticalSection : public XSyncObject
{
public:
    XCriticalSection() { InitializeCriticalSection(&m_section); }
    virtual ~XCriticalSection() { DeleteCriticalSection(&m_section); }
    int Unlock() override
    {
        LeaveCriticalSection(&m_section);
        return 1;
    }
    int Lock() override
    {
        EnterCriticalSection(&m_section);
        return 1;
    }

private:
    // Declared private because Windows does not allow a critical section to be copied or moved.
    XCriticalSection(const XCriticalSection&);
    XCriticalSection& operator=(const XCriticalSection&);
    CRITICAL_SECTION m_section;
};

// Holds a lock for one scope.
class XLockGuard
{
public:
    explicit XLockGuard(XSyncObject& lock) : m_lock(lock) { m_lock.Lock(); }
    ~XLockGuard() { m_lock.Unlock(); }

private:
    XLockGuard(const XLockGuard&);
    XLockGuard& operator=(const XLockGuard&);
    // A reference, so the lock must outlive the guard.
    XSyncObject& m_lock;
};

#endif
