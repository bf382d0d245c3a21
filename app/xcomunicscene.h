// Communication programs (scene 3): two columns of pages "Komunikace\Soft<column><letter>"
// with separators; the second column scrolls with its own bar and the wheel.
#ifndef XCOMUNICSCENE_H
#define XCOMUNICSCENE_H

#include "xscene.h"

class XComunicScene : public XScene
{
    XDECLARE_DISPATCH_MAP(XComunicScene)
public:
    explicit XComunicScene(XScenario* scenario);
    virtual ~XComunicScene();

    void ReleaseContent() override;
    virtual int Create(XSprite* layer);

    XSprite* GetColumn(int index) const { return m_columns[index]; }
    XScrollSprite* GetScrollBar() const { return m_scrollBars[1]; }
    XSprite* GetBarContainer() const { return m_barContainers[1]; }

protected:
    XSprite* m_columns[2];
    XScrollSprite* m_scrollBars[2];
    XSprite* m_barContainers[2];
};

#endif
