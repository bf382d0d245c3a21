// The graphics layer the stage draws and presents through. Every operation of this class
// does nothing, so a stage without a real layer runs and draws nothing.
#ifndef X2DGRAPHICSAL_H
#define X2DGRAPHICSAL_H

#include "xexobject.h"
#include "xrect.h"

class XImage;
class XRectArea;
class XRenderer;
class XWindow;

class X2dGraphicsAl : public XExObject
{
public:
    // Destination in stage coordinates, source in the renderer's coordinates.
    virtual int DrawRenderer(XRenderer* renderer, const XPoint& destination, const XRect& source);
    virtual XPoint& StageToWindow(XPoint& out, const XPoint& stagePoint);
    // 0: the stage window; any other value: the input window.
    virtual XWindow* GetWindow(int which);
    virtual void Close();
    virtual int Reserved9(DWORD, DWORD, DWORD);
    virtual int PresentFull();
    // Copies the frame's dirty area to the window; may reorder its rectangles.
    virtual int PresentDirty(XRectArea& dirtyArea);
    virtual XPoint& WindowToStage(XPoint& out, const XPoint& windowPoint);
    virtual int Repaint();
    virtual int DrawImage(XImage* image, const XPoint& destination, const XRect& source);
};

#endif
