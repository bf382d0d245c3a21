/*
 * Runs an object's ThreadMain on a new Windows thread: Create passes the object to ThreadProc,
 * which calls it back there.
 */
#include "xthread.h"

XThread::XThread() : m_thread(0), m_threadId(0)
{
    ZeroMemory(&m_currentMessage, sizeof(m_currentMessage));
}

void XThread::Wait()
{
    if (m_thread)
        WaitForSingleObject(m_thread, INFINITE);
}

DWORD XThread::Suspend()
{
    XASSERT(m_thread != 0);
    return m_thread ? SuspendThread(m_thread) : (DWORD)-1;
}

DWORD XThread::Resume()
{
    XASSERT(m_thread != 0);
    return m_thread ? ResumeThread(m_thread) : (DWORD)-1;
}

void XThread::Create(DWORD flags, DWORD stackSize, LPSECURITY_ATTRIBUTES security)
{
    // The thread is made suspended whatever the flags, so m_thread and m_threadId are stored
    // before its code runs.
    m_thread = CreateThread(security, stackSize, &XThread::ThreadProc, this, CREATE_SUSPENDED, &m_threadId);
    if (flags != CREATE_SUSPENDED)
        Resume();
}

DWORD WINAPI XThread::ThreadProc(LPVOID thread)
{
    return (DWORD) static_cast<XThread*>(thread)->ThreadMain();
}

int XThread::Run()
{
    // GetMessageA gives 0 for WM_QUIT and -1 for an error; both end the loop.
    while (GetMessageA(&m_currentMessage, 0, 0, 0) > 0)
    {
        TranslateMessage(&m_currentMessage);
        DispatchMessageA(&m_currentMessage);
    }
    return (int)m_currentMessage.wParam;
}

int XThread::ThreadMain()
{
    int init = InitInstance();
    // Stays the exit code when InitInstance returns anything but 1; ExitInstance runs in both
    // cases.
    int code = 103;
    if (init == 1)
    {
        XTrace("Init instance passed TRUE.\r\n");
        code = Run();
    }
    ExitInstance(init);
    return code;
}

void XThread::ExitInstance(int)
{
}

int XThread::InitInstance()
{
    return 1;
}
