/*
 * Lays out two columns of pages with the column helpers of XNewsScene and adds a scroll bar to the
 * second. Create fills m_columns first, because the second column's pages and its scroll bar both
 * need m_columns[1]. ReleaseContent takes the wheel area away and then gives up the sprites.
 */
#include "xcomunicscene.h"

#include "xnewsscene.h"
#include "xscrollsprite.h"
#include "xspmdispatch.h"
#include "xsprite.h"
#include "xtestpresentation.h"

XBEGIN_DISPATCH_MAP(XComunicScene, XSpMDispatch::s_id, &XScene::s_dispatchMap)
XEND_DISPATCH_MAP()

namespace {

const char* const PAGE_FORMAT = "Komunikace\\Soft%i%c";
const XRect COLUMN_RECTS[2] = {XRect(20, 42, 370, 450), XRect(420, 42, 350, 450)};
const XRect BAR_RECT(775, 42, 11, 450);
const int VISIBLE_HEIGHT = 450;
// Stage coordinates: the content layer lies 66 pixels below the stage's top.
const XRect WHEEL_RECT(420, 108, 366, 450);

}  // namespace

XComunicScene::XComunicScene(XScenario* scenario) : XScene(scenario)
{
    // Bar 0 is not created, yet ReleaseContent goes through both slots, so they must start as
    // null.
    for (int i = 0; i < 2; ++i)
    {
        m_columns[i] = 0;
        m_scrollBars[i] = 0;
        m_barContainers[i] = 0;
    }
}

XComunicScene::~XComunicScene()
{
    ReleaseContent();
}

int XComunicScene::Create(XSprite* layer)
{
    BeginCreate(layer, XRect(0, 0, 800, 600));
    XNewsScene::AddColumnSprites(this, COLUMN_RECTS, m_columns);
    XNewsScene::sColumn first = {PAGE_FORMAT, 1, 350, 0, 20, 42, true};
    XNewsScene::AddColumn(this, first);
    // Its y is 0 because the pages go into m_columns[1], which itself starts at 42, the y of the
    // first column.
    XNewsScene::sColumn second = {PAGE_FORMAT, 2, 330, m_columns[1], 20, 0, true};
    int height = XNewsScene::AddColumn(this, second);

    m_scrollBars[1] = CreateScrollList(m_columns[1], &BAR_RECT, VISIBLE_HEIGHT, &m_barContainers[1]);
    if (m_scrollBars[1])
    {
        m_scrollBars[1]->SetContentHeight((DWORD)height);
        // The wheel area takes in the bar as well: 420 + 366 = 775 + 11 = 786.
        AddWheelArea(m_barContainers[1], m_scrollBars[1], WHEEL_RECT);
    }
    NotifyCreated();
    return 0;
}

void XComunicScene::ReleaseContent()
{
    if (!m_rootSprite)
        return;
    // This needs the bar, so it comes before the loop that clears the pointers.
    if (m_scrollBars[1])
        RemoveWheelArea(m_scrollBars[1]);
    for (int i = 0; i < 2; ++i)
    {
        Keep(m_columns[i], 0);
        Keep(m_scrollBars[i], 0);
        Keep(m_barContainers[i], 0);
    }
    ReleaseRootSprite();
    XScene::ReleaseContent();
    NotifyDone();
}
