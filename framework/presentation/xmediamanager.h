// The shared media thread object: one instance for all users, counted by Acquire and
// Release. Its thread is never started and its media operations do nothing.
#ifndef XMEDIAMANAGER_H
#define XMEDIAMANAGER_H

#include "xthread.h"

class XCriticalSection;

class XMediaManager : public XThread
{
public:
    enum { ERROR_KIND = 0x4000, ERROR_MODE = 0x4001 };

    // Makes the instance for its first user; every Acquire needs one Release.
    static XMediaManager* Acquire();
    // The last user's Release deletes the instance.
    static void Release(XMediaManager* manager);

    virtual int Reserved1(DWORD argument);
    virtual int Reserved2();
    virtual int Reserved3();
    virtual int Reserved4(DWORD argument);
    virtual int Reserved5(DWORD argument);
    virtual int Reserved6();
    virtual int Reserved7();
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
