// One colour, 0xAARRGGBB: opaque, or blended over what lies below by its alpha.
#ifndef XSOLIDRENDERER_H
#define XSOLIDRENDERER_H

#include "xrenderer.h"

class XSolidRenderer : public XRenderer
{
public:
    XSolidRenderer() : m_color(0) {}

    int Render(XImage* destination, const XPoint& position, const XRect& area) override;
    unsigned int GetCaps() const override;
    virtual void SetSize(const XSize& size);
    virtual void SetColor(DWORD color);

private:
    // Blue, green, red as they lie in memory.
    void FillRow(unsigned char* pixel, int width) const;
    void BlendRow(unsigned char* pixel, int width) const;

    DWORD m_color;
};

#endif
