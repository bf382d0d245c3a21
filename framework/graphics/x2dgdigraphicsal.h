// The graphics layer over GDI: the windows with their behaviours, the back buffer (a DIB
// section in a memory context), the optional zoom of the stage to the window and the copy
// of the back buffer, whole or by dirty rectangles, to the window. A 24-bit back buffer
// reaches the window through a 32-bit copy of the rectangles shown: GDI copies 32-bit pixels
// to a 32-bit screen several times faster than it converts 24-bit ones.
#ifndef X2DGDIGRAPHICSAL_H
#define X2DGDIGRAPHICSAL_H

#include "kvplatform.h"
#include "x2dgraphicsal.h"

class XDC;
class XDibImage;
class XPresentation;
class XSectionDibImage;
class XZoomRenderer;

class X2dGDIGraphicsAl : public X2dGraphicsAl
{
public:
    // Display settings, seventeen 32-bit words, copied by value.
    struct sDisplaySettings
    {
        DWORD m_kind;
        int m_width;         // 0: the screen width
        int m_height;        // 0: the screen height
        int m_bitsPerPixel;  // 0: take the screen size and complete nothing else
        DWORD m_reserved;    // must be 0
        int m_x;             // -1: centred on the screen
        int m_y;
        int m_stageWidth;  // 0: the window width
        int m_stageHeight;
        int m_stageX;  // -1: centred in the window
        int m_stageY;
        int m_zoomMode;    // ZOOM_FIT, anything else: no zoom
        int m_smoothZoom;  // 0: plain zoom, otherwise the smooth zoom's quality
        const char* m_title;
        int m_layout;  // LAYOUT_THREE_WINDOWS, anything else: one window
        DWORD m_reserved2;
        XPresentation* m_presentation;  // the stage the behaviours call
    };

    enum
    {
        ZOOM_FIT = 2,
        LAYOUT_THREE_WINDOWS = 2
    };
    enum
    {
        FRAME_TIMER_ID = 1,
        FRAME_TIMER_MS = 40
    };
    enum
    {
        STAGE_STYLE = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX
    };
    // Results of Create and ChangeSettings besides 0 and AdjustSettings' 1.
    enum
    {
        ERROR_NO_CLASS = 0x4000,    // a window class could not be registered
        ERROR_NO_SURFACE = 0x4001,  // the memory context or an image could not be made
        ERROR_NO_WINDOW = 0x4002,   // a window could not be made
        ERROR_NO_TIMER = 0x4003     // the frame timer could not be started
    };

    X2dGDIGraphicsAl();
    virtual ~X2dGDIGraphicsAl();

    int DrawRenderer(XRenderer* renderer, const XPoint& destination, const XRect& source) override;
    XPoint& StageToWindow(XPoint& out, const XPoint& stagePoint) override;
    XWindow* GetWindow(int which) override;
    void Close() override;
    int PresentFull() override;
    int PresentDirty(XRectArea& dirtyArea) override;
    XPoint& WindowToStage(XPoint& out, const XPoint& windowPoint) override;
    int Repaint() override;
    int DrawImage(XImage* image, const XPoint& destination, const XRect& source) override;

    // Rebuilds the surfaces for the record and moves the window; on failure the previous
    // settings stay.
    virtual int ChangeSettings(const sDisplaySettings* settings);
    // Completes the record in place from the screen size; 1 when word 4 is not 0.
    virtual int AdjustSettings(sDisplaySettings* settings);
    virtual int Create(const sDisplaySettings* settings);
    virtual int CreateBehaviours();
    virtual int CreateWindows();
    virtual int CreateSurfaces();
    virtual int RegisterClasses();

    const sDisplaySettings& GetSettings() const { return m_effective; }
    const sDisplaySettings& GetRequestedSettings() const { return m_requested; }
    double GetZoomFactor() const { return m_zoomFactor; }
    const XPoint& GetStageOrigin() const { return m_stageOrigin; }
    XSectionDibImage* GetBackBuffer() const { return m_backBuffer; }
    XDibImage* GetDrawSurface() const { return m_drawSurface; }
    // The 32-bit pixels (rows bottom-up) the window is drawn from; null when the back buffer
    // is not 24-bit.
    const DWORD* GetPresentSurface() const { return m_presentBits; }

private:
    bool IsZoomed() const { return m_effective.m_zoomMode == ZOOM_FIT; }
    XSize StageSize() const { return XSize(m_effective.m_stageWidth, m_effective.m_stageHeight); }
    // A stage rectangle as it lies in the zoomed back buffer, one pixel larger to the right
    // and bottom, inside the back buffer.
    XRect ZoomedRect(const RECT& rect) const;
    int RegisterOneClass(const char* name, HICON icon, int brush);
    int MakeWindow(XWindow* window, const char* className, DWORD style, const RECT& rect, XWindow* parent,
                   DWORD exStyle);
    void CreatePresentSurface();
    // Draws a rectangle of the back buffer to the window at the point.
    void Show(XDC* dc, const XPoint& point, const XRect& rect);
    void DestroySurfaces();
    void ClearBackBuffer();
    void DestroyWindows();

    XWindow* m_frameWindow;
    XWindow* m_stageWindow;
    XWindow* m_inputWindow;
    XDibImage* m_drawSurface;
    XSectionDibImage* m_backBuffer;
    DWORD* m_presentBits;
    BITMAPINFOHEADER m_presentHeader;
    XZoomRenderer* m_zoomRenderer;
    XSize m_zoomSourceSize;
    XDC* m_memoryDC;
    HGDIOBJ m_previousBitmap;
    XPoint m_stageOrigin;
    double m_zoomFactor;
    sDisplaySettings m_requested;
    sDisplaySettings m_effective;

    X2dGDIGraphicsAl(const X2dGDIGraphicsAl&);
    X2dGDIGraphicsAl& operator=(const X2dGDIGraphicsAl&);
};

#endif
