// The native build has no scene, presentation or scenario: a component there converts pages
// (pictures and marks stay empty) and reports that it cannot lay them out or act on links.
#include "xhypertextsc.h"

XImage* XHypertextSC::LoadPageImage(const char*)
{
    return 0;
}

XSprite* XHypertextSC::CreateImageSprite(const char*)
{
    return XNEW(XSprite)(GetPresentation());
}

XFormatedTextRenderer* XHypertextSC::CreateLayoutRenderer()
{
    return 0;
}

void XHypertextSC::Layout(int, int, int)
{
    XTrace("Hypertext layout needs the application\r\n");
}

void XHypertextSC::Perform(const sLinkInfo&)
{
}

void XHypertextSC::ShowHint(int, const char*, const XPoint&)
{
}

void XHypertextSC::OnLinkCommand(XDispatchState*, XPoint)
{
}

void XHypertextSC::OnLinkHover(XDispatchState*, DWORD, DWORD)
{
}
