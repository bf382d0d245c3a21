/*
 * Keeps an image's pixels in a GDI DIB section, so GDI reaches them through the bitmap and other
 * code through m_bits. Create drops the old image and builds the header before asking GDI for the
 * section.
 */
#include "xsectiondibimage.h"
#include "xdc.h"

XSectionDibImage::XSectionDibImage() : m_bitmap(0)
{
}

XSectionDibImage::~XSectionDibImage()
{
    Destroy();
}

HBITMAP XSectionDibImage::GetBitmap() const
{
    return m_bitmap;
}

int XSectionDibImage::Create(const XSize& size, const XPixelFormat& format, XDC* dc)
{
    Destroy();
    unsigned int bitsSize;
    int result = CreateHeader(size, format, bitsSize);
    if (result)
        return result;
    void* bits = 0;
    m_bitmap = CreateDIBSection(dc ? dc->GetHdc() : 0, reinterpret_cast<const BITMAPINFO*>(m_header), DIB_RGB_COLORS,
                                &bits, 0, 0);
    if (!m_bitmap || !bits)
    {
        if (m_bitmap)
            DeleteObject(m_bitmap);
        m_bitmap = 0;
        FreeHeader();
        return CREATE_NO_MEMORY;
    }
    m_bits = static_cast<unsigned char*>(bits);
    return 0;
}

void XSectionDibImage::Destroy()
{
    // Without a section, the base class frees whatever its own Create made.
    if (!m_bitmap)
    {
        XDibImage::Destroy();
        return;
    }
    // Deleting the bitmap frees the pixels too, so m_bits is only cleared.
    DeleteObject(m_bitmap);
    m_bitmap = 0;
    m_bits = 0;
    FreeHeader();
}
