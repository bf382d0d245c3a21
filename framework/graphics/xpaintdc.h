// The device context of one paint of a window, between BeginPaint and EndPaint.
#ifndef XPAINTDC_H
#define XPAINTDC_H

#include "xdc.h"

class XWindow;

class XPaintDC : public XDC
{
public:
    XPaintDC();
    virtual ~XPaintDC();

    void Delete() override { End(); }
    virtual void Begin(XWindow* window);
    virtual void End();

    const PAINTSTRUCT& GetPaintStruct() const { return m_paint; }

protected:
    PAINTSTRUCT m_paint;
    HWND m_window;
};

#endif
