// Presents a rectangle of another image as an image of its own.
#ifndef XCROPFILTER_H
#define XCROPFILTER_H

#include "ximage.h"

class XCropFilter : public XImage
{
public:
    XCropFilter();
    virtual ~XCropFilter();

    unsigned char* GetPixelPtrEx(int x, int y, int& bitOffset) override;
    unsigned char GetChannel(int x, int y, int channel) const override;
    XSize GetSize() const override;
    int CopyTo(XImage* destination, const XPoint& point, const XRect& rect) override;
    unsigned int GetCaps() const override;

    virtual void SetSource(XImage* image);
    virtual void SetRect(const XRect& rect);

private:
    // x and y count from the crop's own corner, and the far edges are exclusive: a crop 10 wide
    // takes x from 0 to 9.
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_rect.Width() && y < m_rect.Height(); }

    XImage* m_source;
    // In source coordinates; SetRect does not compare it with the source's size.
    XRect m_rect;
};

#endif
