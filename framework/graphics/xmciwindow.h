// A window of the MCI window class that plays a media file, one operation per MCI window message.
#ifndef XMCIWINDOW_H
#define XMCIWINDOW_H

#include "xwindow.h"

class XMCIWindow : public XWindow
{
public:
    XMCIWindow();
    virtual ~XMCIWindow();

    virtual LONG GetError();
    virtual int Seek(LONG position);
    virtual LONG GetPosition();
    virtual LONG GetEnd();
    virtual int SetFullSize(int full);
    virtual int SetZoom(int percent);
    virtual int Resume();
    virtual int Pause();
    virtual int Close();
    virtual int Play();
    virtual int Open(const char* file, UINT flags);
    virtual int Create(XWindow* parent, DWORD style, const char* file);

protected:
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam);

    DWORD m_reserved;
    RECT m_rect;
};

#endif
