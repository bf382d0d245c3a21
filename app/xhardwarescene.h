// Hardware pages: two columns of pages "Hardware\Soft<column><letter>" on the root sprite,
// without separators. The scenario's hardware section is the drivers' software list.
#ifndef XHARDWARESCENE_H
#define XHARDWARESCENE_H

#include "xscene.h"

class XHardwareScene : public XScene
{
    XDECLARE_DISPATCH_MAP(XHardwareScene)
public:
    explicit XHardwareScene(XScenario* scenario);
    virtual ~XHardwareScene();

    void ReleaseContent() override;
    virtual int Create(XSprite* layer);
};

#endif
