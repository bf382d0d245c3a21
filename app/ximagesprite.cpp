#include "ximagesprite.h"
#include "xbuttonstatebehaviour.h"
#include "xsmoothzoomrenderer.h"
#include "xspmdispatch.h"

XBEGIN_DISPATCH_MAP(XImageSprite, XSpMDispatch::s_id, 0)
XEND_DISPATCH_MAP()

namespace {

// Truncated toward zero; what no size can be (not a number, below zero) gives 0.
int Truncate(double value)
{
    if (!(value > 0))
        return 0;
    return value < 0x7FFFFFFF ? (int)value : 0x7FFFFFFF;
}

}  // namespace

XImageSprite::XImageSprite(XPresentation* presentation)
    : XSprite(presentation), m_behaviour(0), m_zoom(0), m_noEnlarging(1), m_picture(0)
{
}

XImageSprite::~XImageSprite()
{
    Reserved57();
    if (m_zoom)
        m_zoom->Release();
    if (m_picture)
        m_picture->Release();
}

void XImageSprite::Init()
{
    XASSERT(!m_picture);
    if (m_picture)
        return;
    AddReceiver(this, 1, 100);
    m_behaviour = XNEW(XButtonStateBehaviour)();
    m_zoom = XNEW(XSmoothZoomRenderer)();
    m_zoom->SetQuality(3);
    m_zoom->SetZoomSize(m_box);
    m_picture = XNEW(XSprite)(GetPresentation());
    m_picture->SetRenderer(m_zoom);
    // The sprite itself takes the pointer, so its behaviour sees it.
    m_picture->LockInput(0);
    AddChild(m_picture);
    AddReceiver(m_behaviour, 1, 100);
    m_behaviour->Release();
}

void XImageSprite::SetBoxSize(const XSize& size)
{
    m_box = size;
    if (m_zoom)
        m_zoom->SetZoomSize(size);
}

void XImageSprite::FitSize(const XSize& imageSize, XSize& box)
{
    if (box.cx == -1 && box.cy == -1)
    {
        box = imageSize;
        return;
    }
    double across = (double)imageSize.cx / box.cx, down = (double)imageSize.cy / box.cy;
    double r = box.cx == -1 ? down : box.cy == -1 ? across : across > down ? across : down;
    // Not a number (an empty image in an empty box) counts as below 1.
    if (m_noEnlarging && !(r >= 1.0))
        r = 1.0;
    // An unbounded dimension follows the image; a bounded one alone stays as it is.
    bool widthFollows = box.cx == -1 || box.cy != -1;
    bool heightFollows = box.cy == -1 || box.cx != -1;
    if (widthFollows)
        box.cx = Truncate(imageSize.cx / r);
    if (heightFollows)
        box.cy = Truncate(imageSize.cy / r);
}

void XImageSprite::SetImage(XImage* image, int fit)
{
    XASSERT(m_picture != 0);
    if (!m_picture)
        return;
    if (!image)
    {
        m_zoom->SetSource(0);
        m_picture->SetVisible(0);
        return;
    }
    if (image->GetCaps() & XCAPS_TRANSPARENT)
    {
        m_picture->SetImage(image, 1);
        m_picture->SetVisible(1);
        return;
    }
    XSize fitted = m_box;
    if (fit)
        FitSize(image->GetSize(), fitted);
    // After a transparent image the picture shows the zoom again.
    if (m_picture->GetRenderer() != m_zoom)
        m_picture->SetRenderer(m_zoom);
    m_zoom->SetZoomSize(fitted);
    XSize own = m_bounds.Size();
    m_picture->SetRect(XRect((own.cx - fitted.cx) / 2, (own.cy - fitted.cy) / 2, fitted.cx, fitted.cy));
    m_zoom->SetSource(image);
    m_picture->Invalidate();
    m_picture->SetVisible(1);
}
