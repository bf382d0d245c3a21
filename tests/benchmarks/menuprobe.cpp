// The menu itself (the application library with an application object of its own) with
// clocks on its start-up, its frames and its section changes; menubench starts it from a
// copy of the demo CD and reads what it reports (benchreport.h). Without KV_BENCH_MODE it
// closes once its window has shown the first frame; with KV_BENCH_MODE=frames it then
// times frames while the pointer is on a button of the frame, a change to each section,
// full presents and full screen, calling the stage's frame itself, and closes (a mode
// naming some of hover, sections, presents and fullscreen times only those, e.g. to profile).
#include <windows.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>
#include "benchreport.h"
#include "kvutils.h"
#include "x2dgdigraphicsal.h"
#include "xbuttonsc.h"
#include "xframescene.h"
#include "xrectarea.h"
#include "xscenario.h"
#include "xsectiondibimage.h"
#include "xtestapp.h"
#include "xtestpresentation.h"
#include "xwindow.h"

namespace {

BenchReport s_report;

// Adds the time from its making to its end to a total.
class Stopwatch
{
public:
    explicit Stopwatch(double& total) : m_total(total), m_start(BenchNow()) {}
    ~Stopwatch() { m_total += BenchNow() - m_start; }

private:
    double& m_total;
    double m_start;
};

// Milliseconds spent in the timed parts since the last Reset.
struct sClocks
{
    double pictures;  // loading pictures, their decoding included
    double decode;    // decoding JPEG and TGA files
    double draw;
    double present;
    double trace;  // writing traces out
    double traces;
};

sClocks s_clocks;

// The trace's own way out, timed.
void TimedTrace(const char* text)
{
    Stopwatch watch(s_clocks.trace);
    s_clocks.traces += 1;
    XTraceOut(text);
}

class XProbePresentation : public XTestPresentation
{
public:
    X2dGraphicsAl* CreateGraphicsAl() override
    {
        X2dGraphicsAl* layer = XTestPresentation::CreateGraphicsAl();
        s_report.Moment("@layer");
        return layer;
    }
    void SplashStep() override
    {
        if (!m_stepped)
            s_report.Moment("@first splash step");
        m_stepped = true;
        XTestPresentation::SplashStep();
    }
    int Start() override
    {
        s_report.Moment("@init");
        return XTestPresentation::Start();
    }
    XImage* LoadImageFile(XDirectory* directory, const char* name, DWORD unused) override
    {
        Stopwatch watch(s_clocks.pictures);
        return XTestPresentation::LoadImageFile(directory, name, unused);
    }
    XImage* LoadJpg(XStream* stream) override
    {
        Stopwatch watch(s_clocks.decode);
        return XTestPresentation::LoadJpg(stream);
    }
    XImage* LoadTga(XStream* stream) override
    {
        Stopwatch watch(s_clocks.decode);
        return XTestPresentation::LoadTga(stream);
    }
    int Draw() override
    {
        Stopwatch watch(s_clocks.draw);
        return XTestPresentation::Draw();
    }
    int Present() override
    {
        int result;
        {
            Stopwatch watch(s_clocks.present);
            result = XTestPresentation::Present();
        }
        if (!m_presented)
            s_report.Moment("@present");
        m_presented = true;
        return result;
    }
    void BringToFront() override
    {
        XTestPresentation::BringToFront();
        s_report.Moment("@shown");
        m_shown = true;
    }
    void Repaint() override
    {
        XTestPresentation::Repaint();
        if (m_shown && !m_painted)
            s_report.Moment("@painted");
        m_painted = m_painted || m_shown;
    }

    X2dGDIGraphicsAl* Layer() const { return static_cast<X2dGDIGraphicsAl*>(m_graphicsLayer); }
    HWND Window() { return GetMainWindow(); }
    void ResetClocks() { s_clocks = sClocks(); }

    bool m_stepped = false;
    bool m_presented = false;
    bool m_shown = false;
    bool m_painted = false;
};

void Report(const std::string& key, double value)
{
    s_report.Add(key.c_str(), value);
}

void ReportClocks(const std::string& row, const sClocks& clocks)
{
    Report(row + "|pictures", clocks.pictures);
    Report(row + "|decode", clocks.decode);
    Report(row + "|draw", clocks.draw);
    Report(row + "|present", clocks.present);
    Report(row + "|trace", clocks.trace);
    Report(row + "|traces", clocks.traces);
}

// Handles what is waiting; the window surface reaches the screen when the program is idle.
void Idle()
{
    MSG message;
    while (PeekMessageA(&message, 0, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

XPoint StagePoint(XSprite* sprite, const XPoint& local)
{
    XPoint point = local;
    for (XSprite* s = sprite; s->GetParent(); s = s->GetParent())
        s->LocalToParent(point, point);
    return point;
}

// The back buffer's pixels as GDI takes them, 24-bit or converted to 32-bit.
class XRawCopy
{
public:
    XRawCopy(XSectionDibImage* buffer, int bits) : m_size(buffer->GetSize())
    {
        m_header = {sizeof(m_header), m_size.cx, m_size.cy, 1, (WORD)bits, BI_RGB, 0, 0, 0, 0, 0};
        if (bits == 24)
        {
            m_bits = buffer->GetPixelPtr(0, m_size.cy - 1);
            return;
        }
        m_pixels.resize((size_t)m_size.cx * m_size.cy * 4);
        for (int y = 0; y < m_size.cy; ++y)
            for (int x = 0; x < m_size.cx; ++x)
                memcpy(&m_pixels[((size_t)(m_size.cy - 1 - y) * m_size.cx + x) * 4], buffer->GetPixelPtr(x, y), 3);
        m_bits = m_pixels.data();
    }
    // Milliseconds to copy the rectangles to the window, as a present does (its own context).
    double Copy(HWND window, const std::vector<RECT>& rects) const
    {
        double start = BenchNow();
        HDC dc = GetDC(window);
        for (const RECT& r : rects)
            StretchDIBits(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, r.left, m_size.cy - r.bottom,
                          r.right - r.left, r.bottom - r.top, m_bits, (const BITMAPINFO*)&m_header, DIB_RGB_COLORS,
                          SRCCOPY);
        ReleaseDC(window, dc);
        return BenchNow() - start;
    }

private:
    XSize m_size;
    BITMAPINFOHEADER m_header;
    std::vector<unsigned char> m_pixels;
    const void* m_bits;
};

std::vector<RECT> Rects(const XRectArea& area)
{
    std::vector<RECT> rects;
    for (unsigned int i = 0; i < area.GetCount(); ++i)
        rects.push_back(*area.GetAt(i));
    return rects;
}

double Pixels(const std::vector<RECT>& rects)
{
    double pixels = 0;
    for (const RECT& r : rects)
        pixels += (double)(r.right - r.left) * (r.bottom - r.top);
    return pixels;
}

struct sSection
{
    const char* name;
    DWORD id;
    DWORD param;
};

// In an order that leaves each scene for another one; the introduction is the start's scene.
const sSection kSections[] = {
    {"news", 2, 0},          {"communication", 3, 0}, {"hardware", 4, 0}, {"commercial", 5, 0},
    {"software", 6, 0},      {"list Antiviry", 8, 1}, {"detail 2", 7, 2}, {"offer 0", 9, 0},
    {"thumbnails", 10, 0},   {"viewer 1", 11, 0},     {"introduction", 1, 1},
};

class XProbeApp : public XTestApp
{
public:
    int InitInstance() override
    {
        s_report.Moment("@entry");
        int result = XTestApp::InitInstance();
        s_report.Moment("@started");
        if (result != 1)
            return result;
        WaitForPaint();
        ReportClocks("start parts|menu", s_clocks);
        const char* mode = getenv("KV_BENCH_MODE");
        if (mode && *mode)
            TimeFrames(mode);
        m_presentation->CloseWindow();
        return 1;
    }
    void ExitInstance(int initResult) override
    {
        XTestApp::ExitInstance(initResult);
        s_report.Flush();
    }

protected:
    XTestPresentation* CreatePresentation() override
    {
        m_probe = XNEW(XProbePresentation)();
        XSetTraceSink(&TimedTrace);
        return m_probe;
    }

private:
    // The message loop until the shown window has painted (a minute at most).
    void WaitForPaint()
    {
        DWORD start = GetTickCount();
        MSG message;
        while (!m_probe->m_painted && GetTickCount() - start < 60000 && GetMessageA(&message, 0, 0, 0) > 0)
        {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }

    // "frames" times everything, a mode naming parts (hover, sections, presents, fullscreen)
    // only those.
    void TimeFrames(const char* mode)
    {
        bool all = strcmp(mode, "frames") == 0;
        SetCursorPos(0, 0);  // the real pointer off the stage, so that it moves nothing
        Idle();
        if (all || strstr(mode, "hover"))
        {
            TimeHover("hover|pointer onto and off the button each frame", true);
            TimeHover("hover|pointer kept on the button", false);
        }
        if (all || strstr(mode, "sections"))
            TimeSections("section change, first", "section change, again", 4);
        if (all || strstr(mode, "presents"))
            TimePresents();
        if (all || strstr(mode, "fullscreen"))
            TimeFullScreen();
    }

    void Frame()
    {
        m_probe->Frame(40, 0);
    }

    void TimeHover(const std::string& row, bool swap)
    {
        XButtonSC* button = m_presentation->GetScenario()->GetFrame()->GetSectionButton(1);
        XSize size;
        button->GetSize(size);
        XPoint on = StagePoint(button, XPoint(size.cx / 2, size.cy / 2));
        XPoint off = StagePoint(button, XPoint(size.cx / 2, -3));
        X2dGDIGraphicsAl* layer = m_probe->Layer();
        XRawCopy raw24(layer->GetBackBuffer(), 24), raw32(layer->GetBackBuffer(), 32);
        m_probe->MouseInput(0, 0, on);
        Frame();
        for (int i = 0; i < 400; ++i)
        {
            if (swap)
                m_probe->MouseInput(0, 0, i % 2 ? on : off);
            m_probe->ResetClocks();
            double start = BenchNow();
            Frame();
            Report(row + "|frame", BenchNow() - start);
            ReportClocks(row, s_clocks);
            std::vector<RECT> rects = Rects(m_probe->GetDirtyArea());
            Report(row + "|raw 24-bit", raw24.Copy(m_probe->Window(), rects));
            Report(row + "|raw 32-bit", raw32.Copy(m_probe->Window(), rects));
            Report(row + "|rects", (double)rects.size());
            Report(row + "|pixels", Pixels(rects));
            if (i % 50 == 49)
                Idle();
        }
        m_probe->MouseInput(0, 0, off);
        Frame();
    }

    // Each change as a click asks for it, then the frame that builds the scene and the one
    // that draws and presents it.
    // The first pass goes under the group first, the others under again.
    void TimeSections(const char* first, const char* again, int passes)
    {
        for (int pass = 0; pass < passes; ++pass)
            for (const sSection& section : kSections)
            {
                std::string row = std::string(pass ? again : first) + "|" + section.name;
                Idle();
                m_probe->ResetClocks();
                double start = BenchNow();
                m_presentation->GetScenario()->GoTo(section.id, section.param);
                Frame();
                double built = BenchNow();
                Frame();
                Report(row + "|total", BenchNow() - start);
                Report(row + "|build", built - start);
                ReportClocks(row, s_clocks);
                Report(row + "|pixels", Pixels(Rects(m_probe->GetDirtyArea())));
                XScenario* scenario = m_presentation->GetScenario();
                if (scenario->IsChangePending() || scenario->GetSceneId() != section.id)
                    Report(row + "|not built", 1);
            }
    }

    void TimePresents()
    {
        X2dGDIGraphicsAl* layer = m_probe->Layer();
        XRawCopy raw24(layer->GetBackBuffer(), 24), raw32(layer->GetBackBuffer(), 32);
        XSize size = layer->GetBackBuffer()->GetSize();
        std::vector<RECT> whole(1, RECT{0, 0, size.cx, size.cy});
        for (int i = 0; i < 100; ++i)
        {
            double start = BenchNow();
            layer->PresentFull();
            Report("full present|800x600|PresentFull", BenchNow() - start);
            Report("full present|800x600|raw 24-bit", raw24.Copy(m_probe->Window(), whole));
            Report("full present|800x600|raw 32-bit", raw32.Copy(m_probe->Window(), whole));
            if (i % 20 == 19)
                Idle();
        }
    }

    void TimeFullScreen()
    {
        m_probe->SetFullscreen(1);
        TimeSections("section change in full screen", "section change in full screen", 2);
        m_probe->SetFullscreen(0);
        for (int i = 0; i < 6; ++i)
        {
            const char* row = i % 2 ? "full screen|back to the window" : "full screen|to full screen";
            Idle();
            m_probe->ResetClocks();
            double start = BenchNow();
            m_probe->SetFullscreen(i % 2 ? 0 : 1);
            Report(std::string(row) + "|total", BenchNow() - start);
            ReportClocks(row, s_clocks);
        }
    }

    XProbePresentation* m_probe = nullptr;
};

XProbeApp theApp;

}  // namespace
