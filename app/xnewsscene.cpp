/*
 * Builds a scene of two text columns from numbered and lettered pages. Create makes the column
 * sprites first, since the second column's pages go into m_columns[1]; AddColumn then stacks pages
 * downwards until a name is missing. The builders are static and work on the scene passed in.
 * References to pages and separators are dropped once they are placed, while the two column
 * references stay until ReleaseContent.
 */
#include "xnewsscene.h"

#include <stdio.h>
#include "xhypertextsc.h"
#include "xspmdispatch.h"
#include "xsprite.h"
#include "xtestpresentation.h"

XBEGIN_DISPATCH_MAP(XNewsScene, XSpMDispatch::s_id, &XScene::s_dispatchMap)
XEND_DISPATCH_MAP()

namespace {

const char* const PAGE_FORMAT = "Novinky\\Soft%i%c";
const XRect COLUMN_RECTS[2] = {XRect(20, 42, 370, 450), XRect(420, 42, 350, 470)};

// A separator above the page at y of the column's container.
void AddSeparator(XScene* scene, const XNewsScene::sColumn& column, int y)
{
    XPoint at(XNewsScene::SEPARATOR_X, y - XNewsScene::SEPARATOR_ABOVE);
    XSprite* line = 0;
    if (column.m_container)
    {
        line = scene->CreateSprite("Other\\HPoints");
        column.m_container->AddChild(line);
        line->MoveTo(at);
    }
    else
        scene->AddImage("Other\\HPoints", &at, &line, true, false);
    const XRect& rect = line->GetRect();
    // Only the width is changed; the height stays that of the picture.
    line->SetRect(XRect(rect.left, rect.top, XNewsScene::SEPARATOR_WIDTH, rect.Height()));
    line->Release();
}

}  // namespace

XNewsScene::XNewsScene(XScenario* scenario) : XScene(scenario)
{
    m_columns[0] = m_columns[1] = 0;
}

XNewsScene::~XNewsScene()
{
    ReleaseContent();
}

int XNewsScene::AddColumn(XScene* scene, const sColumn& column)
{
    XSprite* container = column.m_container ? column.m_container : scene->GetRootSprite();
    int y = column.m_y;
    for (char letter = 'a'; letter <= 'z'; ++letter)
    {
        char name[64];
        snprintf(name, sizeof(name), column.m_format, column.m_column, letter);
        XHypertextSC* page = scene->CreateHypertext(name, column.m_width, 0, 0, 0);
        if (!page)
            break;
        if (column.m_separators && letter != 'a')
            AddSeparator(scene, column, y);
        container->AddChild(page);
        page->MoveTo(XPoint(column.m_x, y));
        // The gap is added after the last page too, so the result includes it. A first page at 42
        // that is 100 high puts the next at 162 and the separator between them at 152.
        y += (int)page->GetHeight() + PAGE_GAP;
        page->Release();
    }
    return y;
}

void XNewsScene::AddColumnSprites(XScene* scene, const XRect rects[2], XSprite* columns[2])
{
    for (int i = 0; i < 2; ++i)
    {
        columns[i] = XNEW(XSprite)(scene->GetPresentation());
        scene->GetRootSprite()->AddChild(columns[i]);
        columns[i]->SetRect(rects[i]);
    }
}

int XNewsScene::Create(XSprite* layer)
{
    BeginCreate(layer, XRect(0, 0, 800, 600));
    AddColumnSprites(this, COLUMN_RECTS, m_columns);
    sColumn first = {PAGE_FORMAT, 1, 350, 0, 20, 42, true};
    AddColumn(this, first);
    // Positions are within m_columns[1], which itself lies at y 42, so this column starts at 0
    // where the first, on the root sprite, starts at 42.
    sColumn second = {PAGE_FORMAT, 2, 330, m_columns[1], 20, 0, true};
    AddColumn(this, second);
    NotifyCreated();
    return 0;
}

void XNewsScene::ReleaseContent()
{
    // Without a root sprite there is no content to release and no end to report.
    if (!m_rootSprite)
        return;
    for (int i = 0; i < 2; ++i)
        Keep(m_columns[i], 0);
    ReleaseRootSprite();
    XScene::ReleaseContent();
    NotifyDone();
}
