// A button whose visual states are whole child sprites, any number per state. It reacts
// only where one of its state sprites lies, shown or not, and shows pressed as hover.
#ifndef XMULTIBUTTONSC_H
#define XMULTIBUTTONSC_H

#include "xbuttoncomponent.h"
#include "xtarray.h"

class XMultiButtonSC : public XButtonComponent<XMultiButtonSC>
{
    XDECLARE_DISPATCH_MAP(XMultiButtonSC)
public:
    struct sState
    {
        DWORD m_id;         // visual state
        XPoint m_position;  // in the button's coordinates
        XSprite* m_sprite;
    };

    explicit XMultiButtonSC(XPresentation* presentation);
    virtual ~XMultiButtonSC();

    int HitTestPoint(const XPoint& point, DWORD& hitValue, int mode) override;
    // After the AddState calls, before the button takes input: the button's rectangle
    // becomes the union of the state sprites' with the origin, then it shows normal.
    virtual void Finish();
    // The child list takes its own reference to the sprite.
    virtual void AddState(DWORD id, XSprite* sprite, const XPoint& position);
    virtual void Destroy();

    void SetVisualState(DWORD visual);
    XButtonStateBehaviour* GetBehaviour() const { return m_behaviour; }

    // On for the whole run: a request to show pressed shows hover.
    static DWORD s_pressedAsHover;

private:
    DWORD m_created;
    XTArray<sState> m_states;
    XButtonStateBehaviour* m_behaviour;
};

#endif
