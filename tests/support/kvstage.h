// A headless stage for tests and benchmarks: a graphics layer that draws into a 24-bit
// XDibImage back buffer and "presents" into a second one standing for the window, and
// renderers of the tests' own (a patterned fill, optionally translucent, and an image copy
// with a transparent key colour).
#ifndef KVSTAGE_H
#define KVSTAGE_H

#include <string.h>
#include <functional>
#include <ostream>
#include <string>
#include <vector>
#include "kvimage.h"
#include "kvtest.h"
#include "x2dgraphicsal.h"
#include "xdibimage.h"
#include "xpresentation.h"
#include "xrenderer.h"

// Every Render outside its destination or outside its own size counts here.
inline int& KvRenderFaults()
{
    static int faults = 0;
    return faults;
}

// A fill whose colour varies with the local coordinate, so a wrong source offset shows.
// Alpha 0xFF covers opaquely; any other alpha blends and makes the renderer transparent.
class KvPatternRenderer : public XRenderer
{
public:
    KvPatternRenderer(const XSize& size, DWORD color) : m_color(color) { m_size = size; }

    void SetColor(DWORD color) { m_color = color; }
    DWORD GetColor() const { return m_color; }
    unsigned int GetCaps() const override { return (m_color >> 24) == 0xFF ? 0 : XCAPS_TRANSPARENT; }

    int Render(XImage* destination, const XPoint& at, const XRect& area) override
    {
        XSize target = destination->GetSize();
        if (at.x < 0 || at.y < 0 || at.x + area.Width() > target.cx || at.y + area.Height() > target.cy)
        {
            ++KvRenderFaults();
            return 0;
        }
        unsigned int alpha = m_color >> 24;
        for (int i = 0; i < area.Height(); ++i)
        {
            unsigned char* d = destination->GetPixelPtr(at.x, at.y + i);
            for (int j = 0; j < area.Width(); ++j, d += 3)
            {
                unsigned char color[3];
                Shade(area.left + j, area.top + i, color);
                for (int c = 0; c < 3; ++c)
                    d[c] = alpha == 0xFF ? color[c] : (unsigned char)((color[c] * alpha + d[c] * (255 - alpha)) >> 8);
            }
        }
        return 0;
    }

    void Shade(int x, int y, unsigned char bgr[3]) const
    {
        bgr[0] = (unsigned char)(m_color ^ (x & 0x3F));
        bgr[1] = (unsigned char)((m_color >> 8) ^ (y & 0x3F));
        bgr[2] = (unsigned char)((m_color >> 16) ^ ((x + 2 * y) & 0x1F));
    }

private:
    DWORD m_color;
};

// Copies an image; pixels of the key colour (0xRRGGBB) are left out, and a renderer with a
// key reports itself transparent.
class KvImageRenderer : public XRenderer
{
public:
    KvImageRenderer(XDibImage* image, bool keyed, DWORD key = 0) : m_image(image), m_keyed(keyed), m_key(key)
    {
        image->AddRef();
        m_size = image->GetSize();
    }
    ~KvImageRenderer() { m_image->Release(); }

    unsigned int GetCaps() const override { return m_keyed ? XCAPS_TRANSPARENT : 0; }

    int Render(XImage* destination, const XPoint& at, const XRect& area) override
    {
        XSize target = destination->GetSize();
        if (area.left < 0 || area.top < 0 || area.right > m_size.cx || area.bottom > m_size.cy || at.x < 0 ||
            at.y < 0 || at.x + area.Width() > target.cx || at.y + area.Height() > target.cy)
        {
            ++KvRenderFaults();
            return 0;
        }
        for (int i = 0; i < area.Height(); ++i)
        {
            unsigned char* d = destination->GetPixelPtr(at.x, at.y + i);
            const unsigned char* s = m_image->GetPixelPtr(area.left, area.top + i);
            if (!m_keyed)
            {
                memcpy(d, s, 3 * area.Width());
                continue;
            }
            for (int j = 0; j < area.Width(); ++j, d += 3, s += 3)
                if (((DWORD)s[2] << 16 | (DWORD)s[1] << 8 | s[0]) != m_key)
                    memcpy(d, s, 3);
        }
        return 0;
    }

private:
    XDibImage* m_image;
    bool m_keyed;
    DWORD m_key;
};

// The graphics layer: renders into the back buffer, records every draw and copies what is
// presented into the screen image. Window points are stage points plus the window offset.
class KvDibGraphicsAl : public X2dGraphicsAl
{
public:
    struct sDraw
    {
        XRenderer* renderer;
        XRect destination;
        XRect source;
    };

    explicit KvDibGraphicsAl(const XSize& stage)
        : m_back(KvMakeImage(stage, 0x000000)),
          m_screen(KvMakeImage(stage, 0x000000)),
          m_fullPresents(0),
          m_dirtyPresents(0),
          m_repaints(0),
          m_closes(0)
    {
    }
    ~KvDibGraphicsAl()
    {
        m_back->Release();
        m_screen->Release();
    }

    int DrawRenderer(XRenderer* renderer, const XPoint& destination, const XRect& source) override
    {
        sDraw draw = {renderer, XRect(destination, source.Size()), source};
        m_draws.push_back(draw);
        return renderer->Render(m_back, destination, source);
    }
    int PresentFull() override
    {
        if (m_onPresent)
            m_onPresent();
        ++m_fullPresents;
        m_presented.push_back(XRect(m_back->GetSize()));
        return m_back->CopyTo(m_screen, XPoint(0, 0), XRect(m_back->GetSize()));
    }
    int PresentDirty(XRectArea& area) override
    {
        if (m_onPresent)
            m_onPresent();
        ++m_dirtyPresents;
        area.SortByTop();
        for (unsigned int i = 0; i < area.GetCount(); ++i)
        {
            XRect rect(*area.GetAt(i));
            m_presented.push_back(rect);
            m_back->CopyTo(m_screen, rect.TopLeft(), rect);
        }
        return 0;
    }
    XPoint& WindowToStage(XPoint& out, const XPoint& point) override
    {
        out = XPoint(point.x - m_windowOffset.x, point.y - m_windowOffset.y);
        return out;
    }
    XPoint& StageToWindow(XPoint& out, const XPoint& point) override
    {
        out = XPoint(point.x + m_windowOffset.x, point.y + m_windowOffset.y);
        return out;
    }
    int Repaint() override
    {
        ++m_repaints;
        return 0;
    }
    void Close() override { ++m_closes; }

    // Forgets the draws and presents recorded so far.
    void Forget()
    {
        m_draws.clear();
        m_presented.clear();
    }
    // The pixels presented in the last frames, counted once per rectangle.
    long PresentedPixels() const
    {
        long pixels = 0;
        for (const XRect& rect : m_presented)
            pixels += (long)rect.Width() * rect.Height();
        return pixels;
    }

    XDibImage* m_back;
    XDibImage* m_screen;
    std::vector<sDraw> m_draws;
    std::vector<XRect> m_presented;
    XPoint m_windowOffset;
    std::function<void()> m_onPresent;
    int m_fullPresents;
    int m_dirtyPresents;
    int m_repaints;
    int m_closes;

private:
    KvDibGraphicsAl(const KvDibGraphicsAl&);
    KvDibGraphicsAl& operator=(const KvDibGraphicsAl&);
};

// The stage with the test layer; Init makes the layer and the root sprite.
class KvStage : public XPresentation
{
public:
    explicit KvStage(const XSize& size = XSize(160, 120)) : m_layer(0) { SetStageSize(size); }

    X2dGraphicsAl* CreateGraphicsAl() override
    {
        m_layer = XNEW(KvDibGraphicsAl)(GetStageSize());
        return m_layer;
    }
    KvDibGraphicsAl* Layer() const { return m_layer; }
    unsigned int TimerCount() const { return m_timers.GetCount(); }
    void SetNextTimerId(DWORD id) { m_nextTimerId = id; }
    unsigned int QueuedReleases() const { return m_releaseQueue.GetCount(); }
    XSprite* Capture() const { return m_captureSprite; }

    // A new sprite with the renderer (may be null) at the point, added on top of parent.
    XSprite* Add(XSprite* parent, XRenderer* renderer, const XPoint& at)
    {
        XSprite* sprite = XNEW(XSprite)(this);
        sprite->SetRenderer(renderer);
        sprite->MoveTo(at);
        parent->AddChild(sprite);
        sprite->Release();
        return sprite;
    }
    // The same with a new pattern renderer of the size and colour.
    XSprite* AddFill(XSprite* parent, const XRect& rect, DWORD color)
    {
        KvPatternRenderer* renderer = XNEW(KvPatternRenderer)(rect.Size(), color);
        XSprite* sprite = Add(parent, renderer, rect.TopLeft());
        renderer->Release();
        return sprite;
    }

private:
    KvDibGraphicsAl* m_layer;
};

#endif
