/*
 * Swaps the held device context, deleting the old one first if it is owned; Detach clears the
 * handle, so a later Delete leaves the detached context alone.
 */
#include "xdc.h"

void XDC::CreateDisplayDC()
{
    Delete();
    m_hdc = CreateDCA("DISPLAY", 0, 0, 0);
    m_kind = KIND_OWNED;
}

HDC XDC::Detach()
{
    HDC hdc = m_hdc;
    m_hdc = 0;
    return hdc;
}

void XDC::Attach(HDC hdc, int kind)
{
    Delete();
    m_hdc = hdc;
    m_kind = kind;
}

void XDC::Delete()
{
    if (m_hdc && m_kind == KIND_OWNED)
        DeleteDC(m_hdc);
    m_hdc = 0;
}

void XDC::CreateCompatible(const XDC* other)
{
    Delete();
    m_hdc = CreateCompatibleDC(other ? other->GetHandle() : 0);
    m_kind = KIND_OWNED;
}
