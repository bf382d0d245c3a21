// Presents a rectangle of another image as an image of its own.
#ifndef XCROPFILTER_H
#define XCROPFILTER_H

#include "ximage.h"

class XCropFilter : public XImage
{
public:
    XCropFilter();
    virtual ~XCropFilter();

    virtual unsigned char* GetPixelPtrEx(int x, int y, int& bitOffset);
    virtual unsigned char GetChannel(int x, int y, int channel) const;
    virtual XSize GetSize() const;
    virtual int CopyTo(XImage* destination, const XPoint& point, const XRect& rect);
    virtual unsigned int GetCaps() const;

    virtual void SetSource(XImage* image);
    virtual void SetRect(const XRect& rect);

private:
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_rect.Width() && y < m_rect.Height(); }

    XImage* m_source;
    XRect m_rect;
};

#endif
