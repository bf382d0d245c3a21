#include "ximagerenderer.h"
#include "xdiscardabledata.h"

XIMPLEMENT_RUNTIME_CLASS(XImageRenderer, &XRenderer::classXRenderer)

XImageRenderer::XImageRenderer() : m_data(0), m_image(0)
{
}

XImageRenderer::~XImageRenderer()
{
    Drop();
}

// Data that could not be loaded leaves no image: nothing is drawn and what lies below shows.
// Only the picture's own area is drawn of a larger request (a sprite larger than its picture).
int XImageRenderer::Render(XImage* destination, const XPoint& position, const XRect& area)
{
    XASSERT(destination && (m_image || m_data));
    XRect shown;
    if (!destination || !m_image || !shown.IntersectOf(area, XRect(m_image->GetSize())))
        return 0;
    XPoint at(position.x + shown.left - area.left, position.y + shown.top - area.top);
    m_image->CopyTo(destination, at, shown);
    return 0;
}

unsigned int XImageRenderer::GetCaps() const
{
    XASSERT(m_image || m_data);
    return m_image ? m_image->GetCaps() : XCAPS_TRANSPARENT;
}

int XImageRenderer::SetImage(XImage* image)
{
    if (image)
        image->AddRef();
    Drop();
    m_image = image;
    if (image)
        m_size = image->GetSize();
    return 0;
}

int XImageRenderer::SetData(XDiscardableData* data)
{
    Drop();
    m_data = data;
    if (data)
    {
        m_image = static_cast<XImage*>(data->Lock());
        (void)XDATA_CHECK(m_image != 0);
    }
    m_size = m_image ? m_image->GetSize() : XSize();
    return 0;
}

void XImageRenderer::Drop()
{
    if (m_data)
        m_data->Unlock();
    else if (m_image)
        m_image->Release();
    m_data = 0;
    m_image = 0;
}
