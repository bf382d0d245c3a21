// Draws an image: one it holds a reference to, or the image of discardable data that it
// keeps locked.
#ifndef XIMAGERENDERER_H
#define XIMAGERENDERER_H

#include "xrenderer.h"

class XDiscardableData;

class XImageRenderer : public XRenderer
{
    XDECLARE_RUNTIME_CLASS(XImageRenderer)
public:
    XImageRenderer();
    virtual ~XImageRenderer();

    int Render(XImage* destination, const XPoint& position, const XRect& area) override;
    unsigned int GetCaps() const override;
    virtual int SetImage(XImage* image);
    virtual int SetData(XDiscardableData* data);

private:
    // Gives up what is kept: unlocks the data, or releases the image held without data.
    void Drop();

    XDiscardableData* m_data;
    XImage* m_image;
};

#endif
