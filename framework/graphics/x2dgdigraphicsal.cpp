/*
 * Puts a stage on the screen through GDI. Create completes a settings record, registers the window
 * classes, builds the surfaces, then the windows, and starts a frame timer on the stage window.
 * Drawing goes to the draw surface; the Present calls first zoom it into the back buffer if a zoom
 * is set, then copy the back buffer to the stage window. Without a zoom both surfaces are one
 * object held by two references. The effective settings, the zoom source size and the stage origin
 * serve the surfaces, the windows and the coordinate conversions alike, so ChangeSettings has to
 * replace them together.
 */
#include "x2dgdigraphicsal.h"
#include "xapp.h"
#include "xbasewinbehaviour.h"
#include "xdc.h"
#include "xjoystickwinbehaviour.h"
#include "xkeywinbehaviour.h"
#include "xmouseinputwinbehaviour.h"
#include "xpaintdc.h"
#include "xrectarea.h"
#include "xrenderer.h"
#include "xsectiondibimage.h"
#include "xsmoothzoomrenderer.h"
#include "xstagewinbehaviour.h"
#include "xwindow.h"

#include <string.h>

// Two of the words are pointers, so this also stops a build whose pointers are not four bytes
// wide.
static_assert(sizeof(X2dGDIGraphicsAl::sDisplaySettings) == 17 * 4, "the display record is seventeen words");

namespace {

const unsigned int kBehaviourParameter = 100;
const int kIconResource = 104;

// Gives up the reference the caller got from XNEW, so the behaviour must not be used after this
// call through that pointer.
void Attach(XWindow* window, XMessageReceiver* behaviour)
{
    window->AddReceiver(behaviour, 1, kBehaviourParameter);
    behaviour->Release();
}

// A row of 24-bit pixels as 32-bit ones (blue, green, red, 0), four pixels from three words.
void WidenRow(const unsigned char* source, DWORD* target, int width)
{
    int x = 0;
    for (; x + 4 <= width; x += 4, source += 12)
    {
        // Copied with memcpy because a row part can start at any byte: a rectangle with left 1
        // begins three bytes into its row.
        DWORD a, b, c;
        memcpy(&a, source, 4);
        memcpy(&b, source + 4, 4);
        memcpy(&c, source + 8, 4);
        target[x] = a & 0xFFFFFF;
        // This pixel straddles two words: its blue is the top byte of a, its green and red the low
        // bytes of b. Source bytes 1 to 8 make a 0x04030201 and b 0x08070605, which gives
        // 0x060504.
        target[x + 1] = (a >> 24 | b << 8) & 0xFFFFFF;
        target[x + 2] = (b >> 16 | c << 16) & 0xFFFFFF;
        target[x + 3] = c >> 8;
    }
    // The last one to three pixels go byte by byte, since reading twelve bytes for them would run
    // past the end of the row; a width of 6 leaves two.
    for (; x < width; ++x, source += 3)
        target[x] = source[0] | (DWORD)source[1] << 8 | (DWORD)source[2] << 16;
}

}  // namespace

// Leaves the members in the empty state that DestroyWindows and DestroySurfaces accept, so the
// destructor works even if Create was not called or stopped halfway.
X2dGDIGraphicsAl::X2dGDIGraphicsAl()
    : m_frameWindow(0),
      m_stageWindow(0),
      m_inputWindow(0),
      m_drawSurface(0),
      m_backBuffer(0),
      m_presentBits(0),
      m_zoomRenderer(0),
      m_memoryDC(0),
      m_previousBitmap(0),
      m_zoomFactor(1.0)
{
    memset(&m_presentHeader, 0, sizeof(m_presentHeader));
    memset(&m_requested, 0, sizeof(m_requested));
    memset(&m_effective, 0, sizeof(m_effective));
}

// Normally the windows are gone by now (Close); a layer dropped while they exist destroys
// them, so that no window is left with a freed window object.
X2dGDIGraphicsAl::~X2dGDIGraphicsAl()
{
    // The windows go first, so that messages handled while they are destroyed still find the
    // surfaces.
    DestroyWindows();
    DestroySurfaces();
}

// Destroying the frame window takes its child windows with it, so one DestroyWindow is enough for
// either layout. IsWindow covers a handle whose window has already gone.
void X2dGDIGraphicsAl::DestroyWindows()
{
    HWND frame = m_frameWindow ? m_frameWindow->GetHwnd() : 0;
    if (frame && IsWindow(frame))
        DestroyWindow(frame);
    Keep(m_inputWindow, 0);
    Keep(m_stageWindow, 0);
    Keep(m_frameWindow, 0);
}

// Works in unzoomed stage coordinates; the window shows nothing of it until a Present call or a
// repaint.
int X2dGDIGraphicsAl::DrawRenderer(XRenderer* renderer, const XPoint& destination, const XRect& source)
{
    XASSERT(m_drawSurface != 0 && renderer != 0);
    if (m_drawSurface && renderer)
        renderer->Render(m_drawSurface, destination, source);
    return 0;
}

// In zoom mode the conversions use the stage sizes before and after the zoom, which is
// exactly what the zoom shows; the factor alone is inexact (160 / 1.6 gives 99.99...).
XPoint& X2dGDIGraphicsAl::StageToWindow(XPoint& out, const XPoint& stagePoint)
{
    // Multiplying before dividing keeps the integer result exact where it can be: a stage 640 wide
    // shown 960 wide at origin 20 maps x 100 to 100 * 960 / 640 + 20 = 170.
    if (IsZoomed())
        out = XPoint(stagePoint.x * m_effective.m_stageWidth / m_zoomSourceSize.cx + m_stageOrigin.x,
                     stagePoint.y * m_effective.m_stageHeight / m_zoomSourceSize.cy + m_stageOrigin.y);
    else
        out = stagePoint + m_stageOrigin;
    return out;
}

// The inverse of StageToWindow, so the origin comes off before scaling: 170 gives (170 - 20) * 640
// / 960 = 100. The division truncates towards zero, so a point just left of the stage can also map
// to 0.
XPoint& X2dGDIGraphicsAl::WindowToStage(XPoint& out, const XPoint& windowPoint)
{
    if (IsZoomed())
        out = XPoint((windowPoint.x - m_stageOrigin.x) * m_zoomSourceSize.cx / m_effective.m_stageWidth,
                     (windowPoint.y - m_stageOrigin.y) * m_zoomSourceSize.cy / m_effective.m_stageHeight);
    else
        out = XPoint(windowPoint.x - m_stageOrigin.x, windowPoint.y - m_stageOrigin.y);
    return out;
}

XWindow* X2dGDIGraphicsAl::GetWindow(int which)
{
    // The pointer is returned without an added reference, and in the one-window layout both
    // answers are the same object.
    return which == 0 ? m_stageWindow : m_inputWindow;
}

// Only asks the frame window to close; SendMessage returns once WM_CLOSE has been handled. The
// window objects stay referenced until DestroyWindows.
void X2dGDIGraphicsAl::Close()
{
    if (!m_frameWindow || !m_frameWindow->GetHwnd())
        return;
    m_frameWindow->ShowWindow(SW_HIDE);
    SendMessageA(m_frameWindow->GetHwnd(), WM_CLOSE, 0, 0);
}

int X2dGDIGraphicsAl::PresentFull()
{
    XASSERT(m_drawSurface != 0);
    if (!m_drawSurface || !m_stageWindow || !m_stageWindow->GetHwnd())
        return 0;
    XTrace("Swap1\r\n");
    XDC dc;
    dc.Attach(m_stageWindow->GetDC(), XDC::KIND_BORROWED);
    if (!dc.GetHdc())
        return 0;
    XRect whole(StageSize());
    // The zoom has to run before Show, which reads only the back buffer. Without a zoom renderer
    // the drawing is already there.
    if (m_zoomRenderer)
        m_zoomRenderer->Render(m_backBuffer, XPoint(0, 0), whole);
    Show(&dc, m_stageOrigin, whole);
    // Detach hands back the borrowed handle, so that it is released through the window it came
    // from.
    m_stageWindow->ReleaseDC(dc.Detach());
    return 0;
}

// Left and top round down, right and bottom round down plus one, so that partly covered pixels are
// included: at factor 1.5 the span 3 to 5 becomes 4 to 8. Left and top are not limited, so a
// rectangle beyond the right or bottom edge comes out without area, and PresentDirty skips it.
XRect X2dGDIGraphicsAl::ZoomedRect(const RECT& rect) const
{
    XRect zoomed;
    zoomed.left = (int)(rect.left * m_zoomFactor);
    zoomed.top = (int)(rect.top * m_zoomFactor);
    zoomed.right = (int)(rect.right * m_zoomFactor) + 1;
    zoomed.bottom = (int)(rect.bottom * m_zoomFactor) + 1;
    if (zoomed.right > m_effective.m_stageWidth)
        zoomed.right = m_effective.m_stageWidth;
    if (zoomed.bottom > m_effective.m_stageHeight)
        zoomed.bottom = m_effective.m_stageHeight;
    return zoomed;
}

int X2dGDIGraphicsAl::PresentDirty(XRectArea& dirtyArea)
{
    XASSERT(m_drawSurface != 0);
    if (!m_drawSurface || !m_stageWindow || !m_stageWindow->GetHwnd())
        return 0;
    XDC dc;
    dc.Attach(m_stageWindow->GetDC(), XDC::KIND_BORROWED);
    if (!dc.GetHdc())
        return 0;
    // Sorted before the count and the rectangles are read, so that both zoom loops below go
    // through the same order, from the top down.
    dirtyArea.SortByTop();
    unsigned int count = dirtyArea.GetCount();
    if (m_zoomRenderer)
    {
        // All rectangles are zoomed before the first is shown. The enlarged rectangles of
        // neighbours overlap, and this way each copy already contains the finished pixels of both.
        for (unsigned int i = 0; i < count; ++i)
        {
            XRect zoomed = ZoomedRect(*dirtyArea.GetAt(i));
            if (!zoomed.IsEmpty())
                m_zoomRenderer->Render(m_backBuffer, zoomed.TopLeft(), zoomed);
        }
        for (unsigned int i = 0; i < count; ++i)
        {
            XRect zoomed = ZoomedRect(*dirtyArea.GetAt(i));
            if (!zoomed.IsEmpty())
                Show(&dc, zoomed.TopLeft() + m_stageOrigin, zoomed);
        }
    }
    else
    {
        // Unzoomed rectangles are neither enlarged nor limited here, so they must already lie
        // inside the stage: Show indexes pixel memory with them.
        for (unsigned int i = 0; i < count; ++i)
        {
            XRect rect(*dirtyArea.GetAt(i));
            Show(&dc, rect.TopLeft() + m_stageOrigin, rect);
        }
    }
    m_stageWindow->ReleaseDC(dc.Detach());
    return 0;
}

// Shows the back buffer as it stands, without running the zoom. With a zoom that is the last
// presented picture; without one it includes whatever has been drawn since.
int X2dGDIGraphicsAl::Repaint()
{
    XASSERT(m_drawSurface != 0);
    if (!m_drawSurface || !m_stageWindow)
        return 0;
    XPaintDC dc;
    dc.Begin(m_stageWindow);
    Show(&dc, m_stageOrigin, XRect(StageSize()));
    dc.End();
    return 0;
}

int X2dGDIGraphicsAl::DrawImage(XImage* image, const XPoint& destination, const XRect& source)
{
    XASSERT(m_drawSurface != 0 && image != 0);
    if (m_drawSurface && image)
        image->CopyTo(m_drawSurface, destination, source);
    return 0;
}

// The order of the steps matters, because each reads what earlier ones filled in: window size,
// window position, stage size, zoom, and last the stage position, which needs the zoomed size.
int X2dGDIGraphicsAl::AdjustSettings(sDisplaySettings* s)
{
    int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    if (s->m_width == 0)
        s->m_width = screenWidth;
    if (s->m_height == 0)
        s->m_height = screenHeight;
    // This comes before the test of the reserved word, so a record without a depth succeeds
    // whatever that word holds.
    if (s->m_bitsPerPixel == 0)
        return 0;
    if (s->m_reserved != 0)
        return 1;
    // Each coordinate is centred on its own: a window 1280 wide on a screen 1920 wide gets x 320.
    // As -1 is the marker, it cannot be used as a real position.
    if (s->m_x == -1)
        s->m_x = (screenWidth - s->m_width) / 2;
    if (s->m_y == -1)
        s->m_y = (screenHeight - s->m_height) / 2;
    if (s->m_stageWidth == 0)
        s->m_stageWidth = s->m_width;
    if (s->m_stageHeight == 0)
        s->m_stageHeight = s->m_height;
    if (s->m_zoomMode == ZOOM_FIT)
    {
        // From here on the record's stage size is the size on the window, and the size drawn at is
        // kept only in m_zoomSourceSize. A completed record must therefore not be passed through
        // here again, or the zoomed size would be taken as the source.
        m_zoomSourceSize = XSize(s->m_stageWidth, s->m_stageHeight);
        double fx = (double)s->m_width / s->m_stageWidth, fy = (double)s->m_height / s->m_stageHeight;
        // The smaller ratio lets the stage fit both ways and keep its proportions. A 640 by 480
        // stage in a 1920 by 1080 window has ratios 3 and 2.25, so it becomes 1440 by 1080 and is
        // later centred at x 240.
        m_zoomFactor = fx < fy ? fx : fy;
        s->m_stageWidth = (int)(s->m_stageWidth * m_zoomFactor);
        s->m_stageHeight = (int)(s->m_stageHeight * m_zoomFactor);
    }
    if (s->m_stageX == -1)
        s->m_stageX = (s->m_width - s->m_stageWidth) / 2;
    if (s->m_stageY == -1)
        s->m_stageY = (s->m_height - s->m_stageHeight) / 2;
    return 0;
}

int X2dGDIGraphicsAl::Create(const sDisplaySettings* settings)
{
    m_requested = *settings;
    sDisplaySettings effective = *settings;
    int result = AdjustSettings(&effective);
    if (result)
        return result;
    // Set before the steps below, which read the settings from this member and not from arguments.
    m_effective = effective;
    result = RegisterClasses();
    if (!result)
        result = CreateSurfaces();
    if (!result)
        result = CreateWindows();
    // What the earlier steps made stays in the members after a failure, and the destructor
    // releases it.
    if (result)
        return result;
    // The timer belongs to the stage window and ends with it; 40 ms asks for up to 25 ticks a
    // second.
    if (!SetTimer(m_stageWindow->GetHwnd(), FRAME_TIMER_ID, FRAME_TIMER_MS, 0))
        return ERROR_NO_TIMER;
    return 0;
}

int X2dGDIGraphicsAl::RegisterOneClass(const char* name, HICON icon, int brush)
{
    XApp* app = XApp::GetApp();
    XASSERT(app != 0);
    if (!app)
        return ERROR_NO_CLASS;
    WNDCLASSA existing;
    // A class already registered under this instance is accepted, so a second layer in the process
    // does not fail on the duplicate name. It keeps the icon and brush of its first registration.
    if (GetClassInfoA(app->GetInstance(), name, &existing))
        return 0;
    if (!app->RegisterWindowClass(name, icon, 0, 0, (HBRUSH)GetStockObject(brush)))
        return ERROR_NO_CLASS;
    return 0;
}

int X2dGDIGraphicsAl::RegisterClasses()
{
    XApp* app = XApp::GetApp();
    HINSTANCE instance = app ? app->GetInstance() : 0;
    int result = 0;
    if (m_effective.m_layout == LAYOUT_THREE_WINDOWS)
    {
        HICON logo = LoadIconA(0, (LPCSTR)IDI_WINLOGO);
        result = RegisterOneClass("KV_FRAME", logo, BLACK_BRUSH);
        // The null brush erases nothing, so the input window does not paint a background over the
        // stage.
        if (!result)
            result = RegisterOneClass("KV_INPUT", logo, NULL_BRUSH);
    }
    if (!result)
        result = RegisterOneClass("KV_STAGE", LoadIconA(instance, MAKEINTRESOURCEA(kIconResource)), BLACK_BRUSH);
    return result;
}

int X2dGDIGraphicsAl::CreateSurfaces()
{
    XPixelFormat format;
    XSize stage = StageSize();
    m_memoryDC = XNEW(XDC)();
    m_memoryDC->CreateCompatible(0);
    // Either failure gives the error: || binds tighter than the conditional operator. SetBpp
    // reports failure with a non-zero value.
    int result = format.SetBpp(m_effective.m_bitsPerPixel) || !m_memoryDC->GetHdc() ? ERROR_NO_SURFACE : 0;
    if (!result)
    {
        m_backBuffer = XNEW(XSectionDibImage)();
        result = m_backBuffer->Create(stage, format, m_memoryDC) ? ERROR_NO_SURFACE : 0;
    }
    if (!result && IsZoomed())
    {
        // With a zoom the stage is drawn at its own size into a separate image, which the zoom
        // renderer reads when presenting; the back buffer has the zoomed size.
        m_drawSurface = XNEW(XDibImage)();
        result = m_drawSurface->Create(m_zoomSourceSize, format) ? ERROR_NO_SURFACE : 0;
        if (m_effective.m_smoothZoom)
        {
            XSmoothZoomRenderer* smooth = XNEW(XSmoothZoomRenderer)();
            smooth->SetQuality(m_effective.m_smoothZoom);
            m_zoomRenderer = smooth;
        }
        else
            m_zoomRenderer = XNEW(XZoomRenderer)();
        m_zoomRenderer->SetSource(m_drawSurface);
        m_zoomRenderer->SetZoomSize(stage);
    }
    else if (!result)
    {
        m_drawSurface = m_backBuffer;
        // The second reference lets DestroySurfaces drop both members separately, whether or not
        // they are one object.
        m_drawSurface->AddRef();
    }
    if (result)
    {
        // Clears partly built surfaces and leaves m_memoryDC null, which tells ChangeSettings that
        // there is something to rebuild.
        DestroySurfaces();
        return result;
    }
    if (m_effective.m_bitsPerPixel == 24)
        CreatePresentSurface();
    // The bitmap that was selected before is kept, because it must be put back before the back
    // buffer's bitmap can be deleted.
    m_previousBitmap = SelectObject(m_memoryDC->GetHdc(), m_backBuffer->GetBitmap());
    return 0;
}

// Plain BI_RGB: GDI copies it straight to a 32-bit screen, while colour masks make it convert.
// Without memory for it the back buffer is drawn as it is.
void X2dGDIGraphicsAl::CreatePresentSurface()
{
    XSize size = m_backBuffer->GetSize();
    // A positive height makes the image bottom-up: the first row in memory is the lowest on the
    // screen.
    m_presentHeader = {sizeof(m_presentHeader), size.cx, size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    m_presentBits = static_cast<DWORD*>(XDebugAlloc((unsigned int)(size.cx * size.cy * 4), 0, XFILE, __LINE__));
}

// Every rectangle is widened into the present surface just before it is drawn, so what the
// window gets is always the back buffer's.
void X2dGDIGraphicsAl::Show(XDC* dc, const XPoint& point, const XRect& rect)
{
    if (!m_presentBits)
    {
        m_backBuffer->Draw(dc, point, rect);
        return;
    }
    int width = m_presentHeader.biWidth, height = m_presentHeader.biHeight;
    // Row y lands at height - 1 - y, so with height 480 the top row goes to row 479. Rows of
    // 32-bit pixels need no padding, so width alone is the step between them.
    for (int y = rect.top; y < rect.bottom; ++y)
        WidenRow(m_backBuffer->GetPixelPtr(rect.left, y), m_presentBits + (height - 1 - y) * width + rect.left,
                 rect.Width());
    // The source y of a bottom-up image counts from its lowest row: rows 10 to 29 of 480 lie in
    // memory rows 450 to 469, hence 480 - 30 = 450. Equal sizes on both sides mean a copy without
    // scaling.
    StretchDIBits(dc->GetHdc(), point.x, point.y, rect.Width(), rect.Height(), rect.left, height - rect.bottom,
                  rect.Width(), rect.Height(), m_presentBits, reinterpret_cast<const BITMAPINFO*>(&m_presentHeader),
                  DIB_RGB_COLORS, SRCCOPY);
}

// Accepts missing and partly built surfaces and can be called repeatedly, since it leaves every
// pointer it handles null.
void X2dGDIGraphicsAl::DestroySurfaces()
{
    // GDI does not delete a bitmap while it is selected into a context, so the old one goes back
    // first.
    if (m_memoryDC && m_previousBitmap)
        SelectObject(m_memoryDC->GetHdc(), m_previousBitmap);
    m_previousBitmap = 0;
    Keep(m_zoomRenderer, 0);
    Keep(m_drawSurface, 0);
    if (m_presentBits)
        XDebugFree(m_presentBits);
    m_presentBits = 0;
    Keep(m_backBuffer, 0);
    delete m_memoryDC;
    m_memoryDC = 0;
}

int X2dGDIGraphicsAl::MakeWindow(XWindow* window, const char* className, DWORD style, const RECT& rect, XWindow* parent,
                                 DWORD exStyle)
{
    return window->Create(className, m_effective.m_title, style, rect, parent, exStyle, 0, 0) ? 0 : ERROR_NO_WINDOW;
}

int X2dGDIGraphicsAl::CreateWindows()
{
    const sDisplaySettings& s = m_effective;
    RECT frame = {s.m_x, s.m_y, s.m_x + s.m_width, s.m_y + s.m_height};
    int result;
    if (s.m_layout == LAYOUT_THREE_WINDOWS)
    {
        m_frameWindow = XNEW(XWindow)();
        m_inputWindow = XNEW(XWindow)();
        m_stageWindow = XNEW(XWindow)();
        // The behaviours are attached before any window exists, so they are in place for the
        // messages sent during creation.
        CreateBehaviours();
        RECT inner = {0, 0, s.m_width, s.m_height};
        result = MakeWindow(m_frameWindow, "KV_FRAME", WS_POPUP | WS_VISIBLE, frame, 0, 0);
        if (!result)
            result =
                MakeWindow(m_inputWindow, "KV_INPUT", WS_CHILD | WS_VISIBLE, inner, m_frameWindow, WS_EX_TRANSPARENT);
        if (!result)
            result =
                MakeWindow(m_stageWindow, "KV_STAGE", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, inner, m_frameWindow, 0);
    }
    else
    {
        m_frameWindow = XNEW(XWindow)();
        // One window plays all three roles. Each member holds its own reference, so DestroyWindows
        // need not know the layout.
        m_inputWindow = m_frameWindow;
        m_inputWindow->AddRef();
        m_stageWindow = m_frameWindow;
        m_stageWindow->AddRef();
        CreateBehaviours();
        // STAGE_STYLE has no WS_VISIBLE, so this window stays hidden until it is shown, while
        // those of the other layout appear when created.
        result = MakeWindow(m_frameWindow, "KV_STAGE", STAGE_STYLE, frame, 0, 0);
    }
    m_stageOrigin = XPoint(s.m_stageX, s.m_stageY);
    return result;
}

// Needs all three window members set. In the one-window layout all five behaviours end up on the
// same window, in this order.
int X2dGDIGraphicsAl::CreateBehaviours()
{
    XPresentation* presentation = m_effective.m_presentation;
    Attach(m_frameWindow, XNEW(XBaseWinBehaviour)(presentation));
    Attach(m_frameWindow, XNEW(XKeyWinBehaviour)(presentation));
    Attach(m_inputWindow, XNEW(XMouseInputWinBehaviour)(presentation, m_frameWindow));
    Attach(m_stageWindow, XNEW(XStageWinBehaviour)(presentation));
    Attach(m_stageWindow, XNEW(XJoystickWinBehaviour)());
    return 0;
}

void X2dGDIGraphicsAl::ClearBackBuffer()
{
    // Going through GetPixelPtr for each row makes the clearing independent of row order and
    // padding in memory.
    XSize size = m_backBuffer->GetSize();
    for (int y = 0; y < size.cy; ++y)
        memset(m_backBuffer->GetPixelPtr(0, y), 0, size.cx * 3);
}

int X2dGDIGraphicsAl::ChangeSettings(const sDisplaySettings* settings)
{
    XASSERT(m_memoryDC != 0);
    if (!m_memoryDC)
        return ERROR_NO_SURFACE;
    // AdjustSettings measures the zoom; what it had is kept so that a failing record
    // leaves the display as it was.
    const sDisplaySettings previous = m_effective;
    const double previousZoom = m_zoomFactor;
    const XSize previousSource = m_zoomSourceSize;
    sDisplaySettings effective = *settings;
    int result = AdjustSettings(&effective);
    if (!result)
    {
        // The old surfaces go first because CreateSurfaces overwrites the members without
        // releasing them, and it reads its sizes from m_effective, set in between.
        DestroySurfaces();
        m_effective = effective;
        result = CreateSurfaces();
    }
    if (result)
    {
        m_effective = previous;
        m_zoomFactor = previousZoom;
        m_zoomSourceSize = previousSource;
        // If AdjustSettings refused the record, the old surfaces are untouched and the context
        // still exists. Only a failed CreateSurfaces leaves it null, and then they are built again
        // from the restored settings.
        if (!m_memoryDC)
            CreateSurfaces();
        return result;
    }
    m_requested = *settings;
    m_stageOrigin = XPoint(effective.m_stageX, effective.m_stageY);
    ClearBackBuffer();
    if (m_frameWindow && m_frameWindow->GetHwnd())
        SetWindowPos(m_frameWindow->GetHwnd(), 0, effective.m_x, effective.m_y, effective.m_width, effective.m_height,
                     SWP_NOZORDER);
    return 0;
}
