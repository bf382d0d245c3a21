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
int XImageRenderer::Render(XImage* destination, const XPoint& position, const XRect& area)
{
    XASSERT(destination && (m_image || m_data));
    if (destination && m_image)
        m_image->CopyTo(destination, position, area);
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
    if (data) {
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
