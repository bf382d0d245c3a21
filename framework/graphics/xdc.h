// A device context: owned (deleted by the wrapper) or borrowed.
#ifndef XDC_H
#define XDC_H

#include "xobject.h"

class XDC : public XObject
{
public:
    enum
    {
        KIND_BORROWED = 1,
        KIND_OWNED = 2
    };

    XDC() : m_hdc(0), m_kind(0) {}
    // Named in full because a virtual call made in a destructor does not reach the Delete of a
    // derived class.
    virtual ~XDC() { XDC::Delete(); }

    virtual int GetDeviceCaps(int index) { return ::GetDeviceCaps(m_hdc, index); }
    virtual void CreateDisplayDC();
    virtual HDC Detach();
    virtual void Attach(HDC hdc, int kind);
    virtual HDC GetHdc() const { return m_hdc; }
    virtual void Delete();
    virtual void CreateCompatible(const XDC* other);
    virtual HDC GetHandle() const { return m_hdc; }

protected:
    HDC m_hdc;
    // Decides what Delete does: KIND_OWNED calls DeleteDC, other values just forget the handle.
    int m_kind;

private:
    XDC(const XDC&);
    XDC& operator=(const XDC&);
};

#endif
