/*
 * Builds a column of framed boxes from a constant table and opens a section of scene 8 when one is
 * clicked. Creation walks the table, loads the text page of each row and lets its height decide
 * where the next box starts. The button of a box carries the row number, counted from 1, as its
 * id. Hover hints and clicks both go from that id back to the table.
 */
#include "xsoftwarescene.h"
#include <stdio.h>
#include "xframescene.h"
#include "xhypertextsc.h"
#include "xmultibuttonsc.h"
#include "xscenario.h"
#include "xspmdispatch.h"
#include "xtestpresentation.h"

XBEGIN_DISPATCH_MAP(XSoftwareScene, XSpMDispatch::s_id, &XScene::s_dispatchMap)
XSPM_POINT(XSpMDispatch::MSG_BUTTON_CLICK, &XThisClass::OnCommand)
XSPM_VALUES(XSpMDispatch::MSG_BUTTON_STATE, &XThisClass::OnButtonState)
XEND_DISPATCH_MAP()

namespace {

struct sCategory
{
    char m_letter;
    DWORD m_frameColor;
    DWORD m_boxColor;
    DWORD m_section;
    const char* m_hint;
};
// The row is the button id minus 1 and sets the order on screen, which differs from the section
// numbers: id 2 opens section 3. Some hints are split after an escape because a hex escape takes
// in every hex digit that follows, so the c of "ch" would otherwise become part of it.
const sCategory kCategories[XSoftwareScene::CATEGORIES] = {
    {'a', 0x4ab0ceae, 0x366fb24c, 1,
     "obrazovku o antivirov\xfd"
     "ch programech"},
    {'b', 0x4a9bb4e2, 0x362e5fd1, 3, "obrazovku o topwaru"},
    {'c', 0x4ae89494, 0x36d12e34, 5,
     "obrazovku o programech, co stoj\xed za vyzkou\x9a"
     "en\xed"},
    {'d', 0x4adfffad, 0x36a06b38, 4, "obrazovku o t\xe9matu CD"},
    {'e', 0x4ab8c2cd, 0x367d8778, 2,
     "obrazovku o d\xf9le\x9eit\xfd"
     "ch syst\xe9mov\xfd"
     "ch knihovn\xe1"
     "ch"},
};
const DWORD kLitFrame = 0xffffffff;
const int kFrameLine = 4;
// The page starts 40 below the top of its box, so 44 leaves 4 under it, the width of the frame
// line.
const int kBoxPadding = 44;
const int kGap = 6;
const XPoint kHeading(18, 4);
const XPoint kPage(24, 40);
const int kHintKind = 3;

DWORD SenderId(const XDispatchState* state)
{
    return state && state->m_sender ? static_cast<XSprite*>(state->m_sender)->GetId() : 0;
}

// Id 0, which SenderId gives when there is no sender, has no row and yields null.
const sCategory* CategoryOf(DWORD id)
{
    return id >= 1 && id <= XSoftwareScene::CATEGORIES ? &kCategories[id - 1] : 0;
}

}  // namespace

XSoftwareScene::XSoftwareScene(XScenario* scenario) : XScene(scenario)
{
}

XSoftwareScene::~XSoftwareScene()
{
    ReleaseContent();
}

DWORD XSoftwareScene::SectionOf(DWORD id)
{
    const sCategory* category = CategoryOf(id);
    return category ? category->m_section : 0;
}

const char* XSoftwareScene::HintOf(DWORD id)
{
    const sCategory* category = CategoryOf(id);
    return category ? category->m_hint : 0;
}

int XSoftwareScene::Create(XSprite* layer)
{
    BeginCreate(layer, XRect(0, 0, 800, 600));
    int y = FIRST_Y;
    for (DWORD id = 1; id <= CATEGORIES; ++id)
    {
        char name[32], heading[32];
        snprintf(name, sizeof(name), "Software\\Soft1%c", kCategories[id - 1].m_letter);
        XHypertextSC* page = CreateHypertext(name, PAGE_WIDTH, 0, 0, 0);
        // A page that can't be made ends the column: the boxes already added stay, and the scene
        // is still reported as created.
        if (!page)
            break;
        snprintf(heading, sizeof(heading), "SoftOverview\\L%lu", (unsigned long)id);
        // For a page 200 high the box is 244 high and 250 is returned, so the second box starts at
        // 30 + 250 = 280.
        y += AddCategory(id, y, heading, kCategories[id - 1].m_frameColor, kCategories[id - 1].m_boxColor, page);
        page->Release();
    }
    NotifyCreated();
    return 0;
}

int XSoftwareScene::AddCategory(DWORD id, int y, const char* heading, DWORD frameColor, DWORD boxColor,
                                XHypertextSC* page)
{
    XSprite* root = GetRootSprite();
    XSize size(BOX_WIDTH, page->GetRect().Height() + kBoxPadding);
    XSprite* box = CreateSolidSprite(size, boxColor);
    root->AddChild(box);
    box->MoveTo(XPoint(BOX_X, y));
    box->Release();

    XMultiButtonSC* button = XNEW(XMultiButtonSC)(GetPresentation());
    const DWORD frames[2][2] = {{1, frameColor}, {2, kLitFrame}};
    for (const auto& frame : frames)
    {
        XSprite* border = CreateBorderSprite(size, kFrameLine, frame[1]);
        button->AddState(frame[0], border, XPoint(0, 0));
        border->Release();
    }
    // Here x counts from the edge of the scene, but y from the top of the box.
    XPoint headingAt(kHeading.x, y + kHeading.y);
    AddImage(heading, &headingAt, 0, true, false);
    root->AddChild(button);
    button->SetId(id);
    button->SetNotifyTarget(this);
    button->Finish();
    button->MoveTo(XPoint(BOX_X, y));
    button->Release();

    root->AddChild(page);
    page->LockInput(0);
    page->LockInput(1);
    page->MoveTo(XPoint(kPage.x, y + kPage.y));
    return size.cy + kGap;
}

void XSoftwareScene::OnButtonState(XDispatchState* state, DWORD, DWORD newState)
{
    XFrameScene* frame = GetScenario() ? GetScenario()->GetFrame() : 0;
    XPoint point;
    bool over = GetPresentation()->ShowHoverFeedback(newState, point);
    if (frame)
        frame->ShowHint(over ? kHintKind : -1, over ? HintOf(SenderId(state)) : 0, point.x, point.y);
}

void XSoftwareScene::OnCommand(XDispatchState* state, XPoint)
{
    GetPresentation()->PlayClickSound(1);
    DWORD section = SectionOf(SenderId(state));
    if (section)
        GetScenario()->GoTo(8, section);
}

void XSoftwareScene::ReleaseContent()
{
    // The destructor calls this too; without a root sprite there is nothing to release and no
    // NotifyDone is sent.
    if (!GetRootSprite())
        return;
    ReleaseRootSprite();
    XScene::ReleaseContent();
    NotifyDone();
}
