/*
 * Brackets one paint of a window: Begin takes the device context from BeginPaint, and End, called
 * directly, through Delete or by the destructor, returns it once.
 */
#include "xpaintdc.h"
#include "xwindow.h"

#include <string.h>

XPaintDC::XPaintDC() : m_window(0)
{
    memset(&m_paint, 0, sizeof(m_paint));
}

XPaintDC::~XPaintDC()
{
    if (m_window)
        End();
}

void XPaintDC::Begin(XWindow* window)
{
    XASSERT(window != 0);
    if (!window)
        return;
    m_window = window->GetHwnd();
    m_hdc = BeginPaint(m_window, &m_paint);
    m_kind = KIND_BORROWED;
}

void XPaintDC::End()
{
    if (m_window)
        EndPaint(m_window, &m_paint);
    m_window = 0;
    m_hdc = 0;
}
