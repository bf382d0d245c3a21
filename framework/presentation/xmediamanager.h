// The shared media thread object: one instance for all users, counted by Acquire and
// Release. Its thread is never started and its media operations do nothing.
#ifndef XMEDIAMANAGER_H
#define XMEDIAMANAGER_H

#include "xthread.h"

class XCriticalSection;

class XMediaManager : public XThread
{
public:
    enum
    {
        ERROR_KIND = 0x4000,
        ERROR_MODE = 0x4001
    };

    // Makes the instance for its first user; every Acquire needs one Release.
    static XMediaManager* Acquire();
    // The last user's Release deletes the instance.
    static void Release(XMediaManager* manager);

    virtual int Reserved1(DWORD) { return 0; }
    virtual int Reserved2() { return 0; }
    virtual int Reserved3() { return 0; }
    virtual int Reserved4(DWORD) { return 0; }
    virtual int Reserved5(DWORD) { return 0; }
    virtual int Reserved6() { return 0; }
    virtual int Reserved7() { return 0; }
    // A record of two words: 0 when the first is 1 and the low four bits of the second are
    // 0, 1 or 2; ERROR_KIND or ERROR_MODE otherwise.
    virtual int ClassifyMessage(const DWORD* record);

protected:
    XMediaManager() {}

private:
    // The instance ends with its last user, not with its reference count.
    using XThread::Release;
    static XCriticalSection& GetLock();

    static XMediaManager* s_instance;
    static unsigned int s_users;
};

#endif
