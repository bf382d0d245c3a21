// The splash screen's thread: it shows the splash window with its own message loop while
// the main thread starts the menu, and ends when the main thread closes the splash. A close
// asked for before the window exists takes effect when it appears.
#ifndef XSPLASHTHREAD_H
#define XSPLASHTHREAD_H

#include "xthread.h"

class XDibImage;
class XImage;
class XSplashWindow;

class XSplashThread : public XThread
{
public:
    XSplashThread();
    virtual ~XSplashThread();

    void ExitInstance(int initResult) override;
    int InitInstance() override;

    // Main thread: one more step of the bar.
    virtual void Step();
    // Main thread: hides the splash and ends its loop; returns once the splash thread has
    // handled it. Later calls do nothing.
    virtual void Close();
    // Before the thread starts: takes over the caller's reference (null: no splash).
    virtual void SetImage(XImage* picture);

    XSplashWindow* GetWindow() const { return m_window; }
    int GetSteps() const { return m_steps; }

    // The splash of the running menu (null when there is none).
    static XSplashThread* GetCurrent();
    static void SetCurrent(XSplashThread* splash);
    // Closes the current splash, waits for its thread and releases it.
    static void EndCurrent();

    static const char s_className[];
    static const char s_title[];

protected:
    RECT CentredRect() const;

    XImage* m_picture;
    XSplashWindow* volatile m_window;
    volatile LONG m_steps;
    volatile LONG m_closing;
    // The picture as a 24-bit image, whatever kind the loader gave.
    XDibImage* m_frame;
};

#endif
