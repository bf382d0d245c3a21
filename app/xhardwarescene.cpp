/*
 * Fills the root sprite with two columns of hardware pages by handing each column's description to
 * XNewsScene::AddColumn.
 */
#include "xhardwarescene.h"

#include "xnewsscene.h"
#include "xspmdispatch.h"
#include "xsprite.h"
#include "xtestpresentation.h"

XBEGIN_DISPATCH_MAP(XHardwareScene, XSpMDispatch::s_id, &XScene::s_dispatchMap)
XEND_DISPATCH_MAP()

XHardwareScene::XHardwareScene(XScenario* scenario) : XScene(scenario)
{
}

XHardwareScene::~XHardwareScene()
{
    ReleaseContent();
}

int XHardwareScene::Create(XSprite* layer)
{
    BeginCreate(layer, XRect(0, 0, 800, 600));
    for (int column = 1; column <= 2; ++column)
    {
        XNewsScene::sColumn pages = {"Hardware\\Soft%i%c", column, 350, 0, column == 1 ? 40 : 410, 48, false};
        XNewsScene::AddColumn(this, pages);
    }
    NotifyCreated();
    return 0;
}

void XHardwareScene::ReleaseContent()
{
    // Without a root sprite there is nothing to release, and NotifyDone is not sent for a scene
    // that was never created.
    if (!m_rootSprite)
        return;
    ReleaseRootSprite();
    XScene::ReleaseContent();
    NotifyDone();
}
