// A 24-bit colour image and an 8-bit alpha mask, blended into the destination when copied.
#ifndef XMASKFILTER_H
#define XMASKFILTER_H

#include "ximage.h"

class XMaskFilter : public XImage
{
public:
    XMaskFilter();
    virtual ~XMaskFilter();

    unsigned char GetChannel(int x, int y, int channel) const override;
    XSize GetSize() const override;
    int CopyTo(XImage* destination, const XPoint& point, const XRect& rect) override;
    unsigned int GetCaps() const override;

    virtual XImage* GetMask() const;
    virtual XImage* GetImage() const;
    virtual void SetMask(XImage* mask);
    virtual void SetImage(XImage* image);

private:
    XImage* m_image;
    XImage* m_mask;
};

#endif
