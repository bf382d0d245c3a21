// A stage of the tests' own on the GDI layer: a background picture, two opaque pictures
// and a translucent colour in the 800x600 window, driven by the 40 ms timer.
//   stageapp          shows the stage until the window is closed
//   stageapp check    shows it, moves a sprite, goes full screen and back, and checks what
//                     the screen shows each time (pictures into the test output); then
//                     closes the window
// The exit code is 1 when the message loop ended with the quit code 1 and every check
// passed, 2 when a check failed, 103 when the stage could not start.
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>
#include "kvgdistage.h"
#include "kvscreen.h"
#include "kvtest.h"
#include "xapp.h"
#include "xspmdispatch.h"

namespace {

const DWORD kBackground = 0xFF204060;
const DWORD kRed = 0xFFE03020;
const DWORD kGreen = 0xFF30C050;
const DWORD kVeil = 0x80FFFFFF;
const XRect kRedStart(100, 120, 120, 80);
const XSize kRedMove(150, 100);
const XRect kGreenRect(450, 300, 200, 150);
const XRect kVeilRect(40, 400, 100, 100);

bool Checking()
{
    const char* line = GetCommandLineA();
    const char* space = strrchr(line, ' ');
    return space && strcmp(space + 1, "check") == 0;
}

// The screen's pixels in a rectangle, 0xRRGGBB, rows top-down.
class ScreenGrab
{
public:
    explicit ScreenGrab(const RECT& rect)
        : m_rect(rect), m_width(rect.right - rect.left), m_pixels(KvScreenPixels(rect))
    {
    }
    // At a point relative to the rectangle's top-left.
    DWORD At(int x, int y) const
    {
        bool inside = x >= 0 && y >= 0 && x < m_width && y < m_rect.bottom - m_rect.top &&
                      (size_t)y * m_width + x < m_pixels.size();
        return inside ? m_pixels[(size_t)y * m_width + x] : 0xFFFFFFFFu;
    }

private:
    RECT m_rect;
    int m_width;
    std::vector<DWORD> m_pixels;
};

class StageApp;

// Runs the checks one step at a time from a stage timer.
class Director : public XMessageReceiver
{
    XDECLARE_DISPATCH_MAP(Director)
public:
    explicit Director(StageApp* app) : m_app(app), m_step(0) { AddReceiver(this, 0, 0); }
    void OnTimer(XDispatchState* state, DWORD id);

private:
    StageApp* m_app;
    int m_step;
};

XBEGIN_DISPATCH_MAP(Director, XSpMDispatch::s_id, 0)
XSPM_VALUE(XSpMDispatch::MSG_TIMER, &XThisClass::OnTimer)
XEND_DISPATCH_MAP()

class StageApp : public XApp
{
public:
    StageApp() : m_stage(0), m_director(0), m_failures(0), m_red(0) {}

    int InitInstance() override
    {
        KvInstallRecorders();
        m_stage = XNEW(KvGdiStage)();
        if (m_stage->Init())
        {
            Report(false, "start", "the stage could not start (layer result %i)", m_stage->m_createResult);
            return 0;
        }
        Build();
        m_stage->Start();
        m_stage->Draw();
        m_stage->Present();
        ShowWindow(m_stage->Hwnd(), SW_SHOW);
        // As the menu brings its window to the front: top-most until the next tick.
        SetWindowPos(m_stage->Hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        if (Checking())
        {
            m_director = XNEW(Director)(this);
            m_stage->SetTimer(m_director, 15, XPresentation::REPEAT_FOREVER, 15);
        }
        return 1;
    }

    void ExitInstance(int init) override
    {
        if (m_stage)
        {
            m_stage->Exit();
            delete m_stage;
        }
        if (m_director)
            m_director->Release();
        (void)init;
    }

    int ThreadMain() override
    {
        KvAssertRecorder asserts;
        int code = XApp::ThreadMain();
        if (code == 103)
            return code;
        Report(code == 1, "loop", "the message loop ended with %i", code);
        Report(asserts.AssertCount() == 0, "asserts", "%i assertions failed", (int)asserts.AssertCount());
        XTrace("stageapp: %i checks failed\r\n", m_failures);
        return m_failures ? 2 : 1;
    }

    // One step of the checks; false when they are done.
    bool Step(int step)
    {
        switch (step)
        {
        case 0:
            Report(!(GetWindowLongA(m_stage->Hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST), "topmost",
                   "the window is still top-most after a tick");
            Report(GetClassLongA(m_stage->Hwnd(), GCL_HICON) != 0, "icon", "the stage class has no icon");
            Report(LoadCursorA(GetInstance(), MAKEINTRESOURCEA(116)) != 0, "cursor", "no cursor 116");
            CheckWindowed("windowed");
            m_red->MoveTo(kRedStart.TopLeft() + kRedMove);
            return true;
        case 1:
            CheckWindowed("moved");
            CheckHitTest(false);
            m_stage->SetFullscreen(true);
            return true;
        case 2:
            CheckFullScreen();
            CheckHitTest(true);
            m_stage->SetFullscreen(false);
            return true;
        case 3:
            CheckWindowed("windowed-again");
            m_stage->CloseWindow();
            return false;
        }
        return false;
    }

private:
    void Build()
    {
        XSprite* root = m_stage->GetRootSprite();
        XSprite* background = m_stage->AddPicture(root, XRect(0, 0, 800, 600), kBackground);
        m_red = m_stage->AddPicture(background, kRedStart, kRed);
        m_stage->AddPicture(background, kGreenRect, kGreen);
        m_stage->AddSolid(background, kVeilRect, kVeil);
    }

    void Report(bool ok, const char* what, const char* format, ...)
    {
        if (ok)
        {
            XTrace("check %s: ok\r\n", what);
            return;
        }
        ++m_failures;
        char text[256];
        va_list args;
        va_start(args, format);
        vsnprintf(text, sizeof text, format, args);
        va_end(args);
        XTrace("check %s: FAIL %s\r\n", what, text);
    }

    std::string Name(const char* what) const
    {
        char name[96];
        snprintf(name, sizeof name, "stageapp-%ix%i-%s", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                 what);
        return name;
    }

    XRect RedRect() const { return m_red->GetRect(); }

    // The colour the stage shows at a stage point.
    DWORD StageColour(const XPoint& p) const
    {
        DWORD colour = kBackground & 0xFFFFFF;
        if (RedRect().Contains(p))
            colour = kRed & 0xFFFFFF;
        if (kGreenRect.Contains(p))
            colour = kGreen & 0xFFFFFF;
        if (kVeilRect.Contains(p))
            colour = KvBlend(kVeil, colour);
        return colour;
    }

    // Points inside each sprite and the background, and either side of each sprite's edges.
    std::vector<XPoint> Samples(int margin) const
    {
        std::vector<XPoint> points = {XPoint(10, 10), XPoint(790, 590), XPoint(400, 50)};
        for (const XRect& r : {RedRect(), kGreenRect, kVeilRect, XRect(kRedStart)})
        {
            int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
            points.push_back(XPoint(cx, cy));
            points.push_back(XPoint(r.left + margin, cy));
            points.push_back(XPoint(r.left - 1 - margin, cy));
            points.push_back(XPoint(r.right - 1 - margin, cy));
            points.push_back(XPoint(r.right + margin, cy));
            points.push_back(XPoint(cx, r.top + margin));
            points.push_back(XPoint(cx, r.top - 1 - margin));
            points.push_back(XPoint(cx, r.bottom - 1 - margin));
            points.push_back(XPoint(cx, r.bottom + margin));
        }
        return points;
    }

    // Every sample point shows its colour at the window pixel the layer maps it to.
    void CheckPixels(const char* what, const RECT& window, int margin)
    {
        ScreenGrab grab(window);
        KvSaveScreenshot(Name(what).c_str(), m_stage->Hwnd());
        int bad = 0;
        char first[128] = "";
        for (const XPoint& p : Samples(margin))
        {
            XPoint at;
            m_stage->GetGraphicsAl()->StageToWindow(at, p);
            DWORD seen = grab.At(at.x, at.y), expected = StageColour(p);
            if (seen != expected && !bad++)
                snprintf(first, sizeof first, "stage (%i, %i) at window (%i, %i) shows %06lX, not %06lX", p.x, p.y,
                         at.x, at.y, (unsigned long)seen, (unsigned long)expected);
        }
        Report(bad == 0, what, "%i wrong pixels; %s", bad, first);
    }

    void CheckPlace(const char* what, const RECT& expected)
    {
        RECT seen;
        GetWindowRect(m_stage->Hwnd(), &seen);
        Report(EqualRect(&seen, &expected) != 0, what, "window at (%li, %li)-(%li, %li), not (%li, %li)-(%li, %li)",
               seen.left, seen.top, seen.right, seen.bottom, expected.left, expected.top, expected.right,
               expected.bottom);
    }

    void CheckWindowed(const char* what)
    {
        int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
        RECT place = {(sw - 800) / 2, (sh - 600) / 2, (sw - 800) / 2 + 800, (sh - 600) / 2 + 600};
        CheckPlace((std::string(what) + "-place").c_str(), place);
        CheckPixels(what, place, 0);
    }

    void CheckFullScreen()
    {
        int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
        double zoom = (double)sw / 800 < (double)sh / 600 ? (double)sw / 800 : (double)sh / 600;
        int w = (int)(800 * zoom), h = (int)(600 * zoom);
        RECT place = {(sw - w) / 2, (sh - h) / 2, (sw - w) / 2 + w, (sh - h) / 2 + h};
        CheckPlace("fullscreen-place", place);
        // The smooth zoom blends the one stage pixel either side of an edge.
        CheckPixels("fullscreen", place, 2);
    }

    // The drag strip of the windowed stage; none in full screen or when the window fills
    // the screen's height.
    void CheckHitTest(bool fullScreen)
    {
        RECT window;
        GetWindowRect(m_stage->Hwnd(), &window);
        bool strip = !fullScreen && window.bottom - window.top < GetSystemMetrics(SM_CYSCREEN);
        LRESULT hit = SendMessageA(m_stage->Hwnd(), WM_NCHITTEST, 0, MAKELPARAM(window.left + 200, window.top + 10));
        Report(hit == (strip ? HTCAPTION : HTCLIENT), fullScreen ? "hittest-fullscreen" : "hittest-windowed",
               "WM_NCHITTEST at (200, 10) answers %li", (long)hit);
    }

    KvGdiStage* m_stage;
    Director* m_director;
    int m_failures;
    XSprite* m_red;
};

void Director::OnTimer(XDispatchState*, DWORD id)
{
    if (!m_app->Step(m_step++))
        XPresentation::GetPresentation()->KillTimer(id);
}

StageApp g_app;

}  // namespace
