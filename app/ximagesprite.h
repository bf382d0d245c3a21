// Shows one image scaled smoothly into a box, never enlarged; an image with transparency is
// shown as it is. It reports hover, state and click like a button.
#ifndef XIMAGESPRITE_H
#define XIMAGESPRITE_H

#include "xsprite.h"

class XButtonStateBehaviour;
class XSmoothZoomRenderer;

class XImageSprite : public XSprite
{
    XDECLARE_DISPATCH_MAP(XImageSprite)
public:
    explicit XImageSprite(XPresentation* presentation);
    virtual ~XImageSprite();

    virtual void Init();
    virtual void Reserved57() {}
    virtual void SetImage(XImage* image, int fit);
    // -1 in a dimension: unbounded.
    virtual void SetBoxSize(const XSize& size);
    // Fits the image size into box (in and out).
    virtual void FitSize(const XSize& imageSize, XSize& box);

    XSprite* GetPicture() const { return m_picture; }
    const XSize& GetBoxSize() const { return m_box; }

private:
    using XSprite::SetImage;

    XButtonStateBehaviour* m_behaviour;
    XSmoothZoomRenderer* m_zoom;
    unsigned char m_noEnlarging;
    XSize m_box;
    XSprite* m_picture;
};

#endif
