// A button drawn from a button description: a base picture drawn by the button itself in
// every state, and one child sprite that shows the picture of the current visual state.
// It forwards its behaviour's messages 12 and 13 to its notify target.
#ifndef XBUTTONSC_H
#define XBUTTONSC_H

#include "xbuttoncomponent.h"

class XImage;
class XRenderer;

// One visual state of a button description; copies take no references.
struct XButtonStateImage
{
    XButtonStateImage() : m_image(0), m_renderer(0) {}

    XPoint m_offset;        // inside the button, from its top-left corner
    XImage* m_image;        // shown when set
    XRenderer* m_renderer;  // shown when there is no image
};

// The description of a button, indexed by visual state: 0 base, 1 normal, 2 hover,
// 3 pressed. The bounds always include (0, 0)-(size). It owns nothing.
struct XButtonImageSet
{
    XButtonImageSet() : m_reserved(0) {}

    XButtonStateImage m_pictures[4];
    DWORD m_reserved;
    XSize m_size;
};

class XButtonSC : public XButtonComponent<XButtonSC>
{
    XDECLARE_DISPATCH_MAP(XButtonSC)
public:
    explicit XButtonSC(XPresentation* presentation);
    virtual ~XButtonSC();

    virtual void Destroy();
    virtual int Create(const XButtonImageSet& set);

    void SetVisualState(DWORD visual);
    XButtonStateBehaviour* GetBehaviour() const { return m_behaviour; }

private:
    DWORD m_created;
    XButtonImageSet m_images;
    XRenderer* m_renderers[4];
    XButtonStateBehaviour* m_behaviour;
    XSprite* m_stateSprite;
};

#endif
