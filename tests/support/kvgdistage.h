// A stage on the real GDI graphics layer with the display records the menu uses: an
// 800x600 window centred on the screen, and full screen with the stage zoomed to fit.
// Also used by the tests' stage program, so it needs no test framework.
#ifndef KVGDISTAGE_H
#define KVGDISTAGE_H

#include <string.h>
#include "x2dgdigraphicsal.h"
#include "xpresentation.h"
#include "xdibimage.h"
#include "ximagerenderer.h"
#include "xsolidrenderer.h"
#include "xwindow.h"

typedef X2dGDIGraphicsAl::sDisplaySettings KvDisplay;

const char kStageTitle[] = "Vantora test stage";

inline KvDisplay KvWindowedRecord(XPresentation* stage)
{
    KvDisplay d;
    memset(&d, 0, sizeof(d));
    d.m_kind = 1;
    d.m_width = 800;
    d.m_height = 600;
    d.m_bitsPerPixel = 24;
    d.m_x = d.m_y = d.m_stageX = d.m_stageY = -1;
    d.m_title = kStageTitle;
    d.m_layout = 1;
    d.m_presentation = stage;
    return d;
}

// Width and height 0 (the screen); the stage completes them to the zoomed stage size.
inline KvDisplay KvFullScreenRecord(XPresentation* stage)
{
    KvDisplay d = KvWindowedRecord(stage);
    d.m_width = d.m_height = 0;
    d.m_stageWidth = 800;
    d.m_stageHeight = 600;
    d.m_stageX = d.m_stageY = 0;
    d.m_zoomMode = X2dGDIGraphicsAl::ZOOM_FIT;
    d.m_smoothZoom = 1;
    return d;
}

// 0xRRGGBB of a pixel of the window's client area, read from the window itself.
inline DWORD KvWindowPixel(HWND window, int x, int y)
{
    HDC dc = GetDC(window);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return (DWORD)GetRValue(c) << 16 | (DWORD)GetGValue(c) << 8 | GetBValue(c);
}

inline void KvFillWindow(HWND window, const RECT& rect, COLORREF colour)
{
    HDC dc = GetDC(window);
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
    ReleaseDC(window, dc);
    GdiFlush();
}

// What a solid colour 0xAARRGGBB leaves over 0xRRGGBB.
inline DWORD KvBlend(DWORD colour, DWORD below)
{
    DWORD alpha = colour >> 24, result = 0;
    for (int shift = 0; shift < 24; shift += 8)
    {
        DWORD c = (colour >> shift) & 0xFF, b = (below >> shift) & 0xFF;
        result |= (alpha == 0xFF ? c : (c * alpha + b * (255 - alpha)) >> 8) << shift;
    }
    return result;
}

class KvGdiStage : public XPresentation
{
public:
    KvGdiStage() : m_layer(0), m_frames(0), m_createResult(-1)
    {
        SetStageSize(XSize(800, 600));
        m_windowed = KvWindowedRecord(this);
        m_fullScreen = KvFullScreenRecord(this);
    }

    X2dGraphicsAl* CreateGraphicsAl() override
    {
        X2dGDIGraphicsAl* layer = XNEW(X2dGDIGraphicsAl)();
        KvDisplay full = m_fullScreen;
        layer->AdjustSettings(&full);
        m_fullScreen.m_width = full.m_stageWidth;
        m_fullScreen.m_height = full.m_stageHeight;
        m_createResult = layer->Create(&m_windowed);
        if (m_createResult)
        {
            layer->Release();
            return 0;
        }
        m_layer = layer;
        return layer;
    }
    void Frame(DWORD elapsed, DWORD reserved) override
    {
        ++m_frames;
        XPresentation::Frame(elapsed, reserved);
    }

    // Switches the display mode and redraws everything at once, as the menu does.
    int SetFullscreen(bool on)
    {
        int result = m_layer->ChangeSettings(on ? &m_fullScreen : &m_windowed);
        int mode = GetDrawMode();
        SetDrawMode(DRAW_FULL);
        Draw();
        Present();
        SetDrawMode(mode);
        return result;
    }
    HWND Hwnd() const { return m_layer && m_layer->GetWindow(0) ? m_layer->GetWindow(0)->GetHwnd() : 0; }

    // An opaque sprite showing a picture of one colour 0xRRGGBB, on top of parent.
    XSprite* AddPicture(XSprite* parent, const XRect& rect, DWORD colour)
    {
        XPixelFormat format;
        format.SetBpp(24);
        XDibImage* image = XNEW(XDibImage)();
        image->Create(rect.Size(), format);
        for (int y = 0; y < rect.Height(); ++y)
        {
            unsigned char* p = image->GetPixelPtr(0, y);
            for (int x = 0; x < rect.Width(); ++x, p += 3)
                p[0] = (unsigned char)colour, p[1] = (unsigned char)(colour >> 8), p[2] = (unsigned char)(colour >> 16);
        }
        XImageRenderer* renderer = XNEW(XImageRenderer)();
        renderer->SetImage(image);
        image->Release();
        return Add(parent, rect, renderer);
    }
    // A sprite showing a solid colour 0xAARRGGBB (drawn as transparent), on top of parent.
    XSprite* AddSolid(XSprite* parent, const XRect& rect, DWORD colour)
    {
        XSolidRenderer* renderer = XNEW(XSolidRenderer)();
        renderer->SetSize(rect.Size());
        renderer->SetColor(colour);
        return Add(parent, rect, renderer);
    }
    // Takes over the renderer's reference.
    XSprite* Add(XSprite* parent, const XRect& rect, XRenderer* renderer)
    {
        XSprite* sprite = XNEW(XSprite)(this);
        sprite->SetRenderer(renderer);
        sprite->MoveTo(rect.TopLeft());
        parent->AddChild(sprite);
        sprite->Release();
        renderer->Release();
        return sprite;
    }

    X2dGDIGraphicsAl* m_layer;
    KvDisplay m_windowed;
    KvDisplay m_fullScreen;
    int m_frames;
    int m_createResult;
};

#endif
