/*
 * Forwards key messages to the presentation: the dispatch map picks a handler, which adds its
 * XSpMDispatch message kind and passes everything on through Input.
 */
#include "xkeywinbehaviour.h"
#include "xmsgdispatch.h"
#include "xpresentation.h"
#include "xspmdispatch.h"

XBEGIN_DISPATCH_MAP(XKeyWinBehaviour, XMsgDispatch::s_id, 0)
XMSG_WPARAM_HALVES(WM_KEYUP, &XThisClass::OnKeyUp)
XMSG_WPARAM_HALVES(WM_KEYDOWN, &XThisClass::OnKeyDown)
XMSG_WPARAM_HALVES(WM_CHAR, &XThisClass::OnChar)
XEND_DISPATCH_MAP()

XKeyWinBehaviour::XKeyWinBehaviour(XPresentation* presentation) : m_presentation(presentation)
{
}

void XKeyWinBehaviour::Input(UINT kind, WPARAM key, UINT low, UINT high)
{
    XASSERT(m_presentation != 0);
    // The two halves are joined again into one 32-bit value: low 1 and high 0x1E give 0x1E0001.
    // Without a presentation the key is dropped after the assertion.
    if (m_presentation)
        m_presentation->KeyInput(kind, (DWORD)key, low + high * 65536);
}

void XKeyWinBehaviour::OnKeyUp(XDispatchState*, WPARAM key, UINT low, UINT high)
{
    Input(XSpMDispatch::MSG_KEY_UP, key, low, high);
}

void XKeyWinBehaviour::OnKeyDown(XDispatchState*, WPARAM key, UINT low, UINT high)
{
    Input(XSpMDispatch::MSG_KEY_DOWN, key, low, high);
}

void XKeyWinBehaviour::OnChar(XDispatchState*, WPARAM character, UINT low, UINT high)
{
    Input(XSpMDispatch::MSG_CHAR, character, low, high);
}
