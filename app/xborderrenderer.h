// Draws a frame of a given width and colour along the edges of its own size; the inside is
// left as it is, so the renderer never covers its rectangle opaquely.
#ifndef XBORDERRENDERER_H
#define XBORDERRENDERER_H

#include "xrenderer.h"

class XBorderRenderer : public XRenderer
{
public:
    XBorderRenderer();

    int Render(XImage* destination, const XPoint& position, const XRect& area) override;
    unsigned int GetCaps() const override;
    // 0xAARRGGBB; an alpha below 0xFF blends over what lies below.
    virtual void SetColor(DWORD color);
    virtual void SetSize(const XSize* size);
    virtual void SetWidth(DWORD width);

private:
    bool IsFrameRow(int y) const;
    bool IsFrameColumn(int x) const;
    void Paint(unsigned char* pixel) const;

    DWORD m_color;
    DWORD m_width;
};

#endif
