// The application object: a thread that runs on the main thread.
#ifndef XAPP_H
#define XAPP_H

#include "xthread.h"
#include "xcriticalsection.h"

// The member below is the framework's own, not the ANSI/wide switch.
#undef RegisterClass

class XApp : public XThread
{
public:
    enum
    {
        VALUE_COUNT = 10
    };

    XApp();
    virtual ~XApp();

    virtual XMemoryListener* GetMemoryManager() const { return m_memoryListener; }
    virtual void SetValue(DWORD key, DWORD value);
    virtual DWORD GetValue(DWORD key);
    virtual HINSTANCE GetInstance() const;
    virtual ATOM RegisterWindowClass(const char* className, HICON icon, UINT style, HCURSOR cursor, HBRUSH background);
    virtual ATOM RegisterClass(const WNDCLASSA* windowClass);
    virtual void AfterRun() {}
    virtual void BeforeRun() {}
    virtual int CanRun() { return 1; }
    virtual void SetStartupInfo(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);

    static XApp* GetApp();

    // Frees the first pair with the key (a destroyed window's).
    void RemoveValue(DWORD key);
    void SetMemoryManager(XMemoryListener* listener) { m_memoryListener = listener; }
    LPSTR GetStartupCommandLine() const { return m_commandLine; }
    int GetShowCommand() const { return m_showCommand; }

private:
    struct sValue
    {
        DWORD m_key;
        DWORD m_value;
    };

    sValue m_values[VALUE_COUNT];
    XCriticalSection m_valueLock;
    XMemoryListener* m_memoryListener;
    HINSTANCE m_instance;
    HINSTANCE m_previousInstance;
    LPSTR m_commandLine;
    int m_showCommand;
};

#endif
