// A Windows thread whose body runs InitInstance, a message loop and ExitInstance.
#ifndef XTHREAD_H
#define XTHREAD_H

#include "xmessagereceiver.h"

// Ties a thread handle to the object whose virtual methods form the thread's body. The object must
// outlive the thread, which works through a plain pointer to it.
class XThread : public XMessageReceiver
{
public:
    XThread();

    virtual void Wait();
    virtual DWORD Suspend();
    virtual DWORD Resume();
    virtual void Create(DWORD flags = 0, DWORD stackSize = 0, LPSECURITY_ATTRIBUTES security = 0);
    virtual int Run();
    virtual int ThreadMain();
    virtual void ExitInstance(int initResult);
    virtual int InitInstance();

    static DWORD WINAPI ThreadProc(LPVOID thread);

    HANDLE GetHandle() const { return m_thread; }
    DWORD GetThreadId() const { return m_threadId; }

protected:
    MSG m_currentMessage;
    // Null until Create succeeds; Wait, Suspend and Resume test it first.
    HANDLE m_thread;
    DWORD m_threadId;
};

#endif
