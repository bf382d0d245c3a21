/*
 * Supplies the neutral answers of the graphics layer: drawing and presenting report 0 and leave
 * their arguments alone, no window is offered, and the coordinate conversions copy the point, as
 * if stage and window shared origin and scale.
 */
#include "x2dgraphicsal.h"

int X2dGraphicsAl::DrawRenderer(XRenderer*, const XPoint&, const XRect&)
{
    return 0;
}

XPoint& X2dGraphicsAl::StageToWindow(XPoint& out, const XPoint& stagePoint)
{
    out = stagePoint;
    return out;
}

XWindow* X2dGraphicsAl::GetWindow(int)
{
    return 0;
}

void X2dGraphicsAl::Close()
{
}

int X2dGraphicsAl::Reserved9(DWORD, DWORD, DWORD)
{
    return 0;
}

int X2dGraphicsAl::PresentFull()
{
    return 0;
}

int X2dGraphicsAl::PresentDirty(XRectArea&)
{
    return 0;
}

XPoint& X2dGraphicsAl::WindowToStage(XPoint& out, const XPoint& windowPoint)
{
    out = windowPoint;
    return out;
}

int X2dGraphicsAl::Repaint()
{
    return 0;
}

int X2dGraphicsAl::DrawImage(XImage*, const XPoint&, const XRect&)
{
    return 0;
}
