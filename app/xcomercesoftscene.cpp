/*
 * Builds a vertical list of numbered program pages and opens the detail scene for the one clicked.
 * Create loads the pages in order and AddItem stacks them, giving each highlight its page number
 * as id. The highlights report to the scene, so OnClick gets that number back from the sender and
 * hands it to the scenario as the parameter.
 */
#include "xcomercesoftscene.h"

#include <stdio.h>
#include "xfirstscene.h"
#include "xhypertextsc.h"
#include "xscenario.h"
#include "xspmdispatch.h"
#include "xsprite.h"
#include "xtestpresentation.h"

XBEGIN_DISPATCH_MAP(XComerceSoftScene, XSpMDispatch::s_id, &XScene::s_dispatchMap)
XSPM_POINT(XSpMDispatch::MSG_BUTTON_CLICK, &XThisClass::OnClick)
XSPM_VALUES(XSpMDispatch::MSG_BUTTON_STATE, &XThisClass::OnButtonState)
XEND_DISPATCH_MAP()

namespace {

const char* const HINT = "Přesune se na  obrazovku o tomto programu";
const DWORD DETAIL_SCENE = 7;

}  // namespace

XComerceSoftScene::XComerceSoftScene(XScenario* scenario) : XScene(scenario)
{
}

XComerceSoftScene::~XComerceSoftScene()
{
    ReleaseContent();
}

int XComerceSoftScene::Create(XSprite* layer)
{
    BeginCreate(layer, XRect(0, 0, 800, 600));
    int y = FIRST_Y;
    for (int number = 1; number > 0; ++number)
    {
        char name[64];
        snprintf(name, sizeof(name), "KomSoft\\%.2i_small", number);
        XHypertextSC* page = CreateHypertext(name, PAGE_WIDTH, 0, 0, 0);
        // The first missing number ends the list, so a gap in the numbering hides the pages after
        // it.
        if (!page)
            break;
        y += AddItem(number, y, page);
        page->Release();
    }
    NotifyCreated();
    return 0;
}

int XComerceSoftScene::AddItem(int number, int y, XHypertextSC* page)
{
    // A page 40 pixels high gets a highlight of 53, with 8 above the text and 5 below. The
    // returned step is 56, which leaves 3 pixels between highlights.
    int height = (int)page->GetHeight() + 13;
    XSize size(ITEM_WIDTH, height);
    XSprite* looks[2] = {CreateSolidSprite(size, FILL), CreateBorderSprite(size, FRAME_WIDTH, FRAME)};
    // AddHighlight gives up the references to both looks, so they are not released here.
    XFirstScene::AddHighlight(this, m_rootSprite, looks, 2, number, XPoint(ITEM_X, y));

    // The page and its links never take the pointer: the highlight under it does.
    m_rootSprite->AddChild(page);
    page->LockInput(0);
    page->LockInput(1);
    page->MoveTo(XPoint(ITEM_X + 10, y + 8));
    return (int)page->GetHeight() + 16;
}

void XComerceSoftScene::OnButtonState(XDispatchState*, DWORD, DWORD newState)
{
    XFirstScene::ShowFeedback(this, newState, HINT);
}

void XComerceSoftScene::OnClick(XDispatchState* state, XPoint)
{
    GetPresentation()->PlayClickSound(1);
    DWORD id = state->m_sender ? static_cast<XSprite*>(state->m_sender)->GetId() : 0;
    GetScenario()->GoTo(DETAIL_SCENE, id);
}

// The destructor calls this too; without a root sprite it returns before NotifyDone.
void XComerceSoftScene::ReleaseContent()
{
    if (!m_rootSprite)
        return;
    ReleaseRootSprite();
    XScene::ReleaseContent();
    NotifyDone();
}
