/*
 * Builds a two-column page from files named by column and letter, each column ending at its first
 * missing letter. Create places the upper columns and then the lower ones, each page's height
 * deciding where the next one goes. Clicks and hover changes arrive through the dispatch map, with
 * the sender's id choosing the scene to open.
 */
#include "xfirstdvdscene.h"

#include <stdio.h>
#include "xbuttonstatebehaviour.h"
#include "xfirstscene.h"
#include "xhypertextsc.h"
#include "xscenario.h"
#include "xspmdispatch.h"
#include "xsprite.h"
#include "xtestpresentation.h"

XBEGIN_DISPATCH_MAP(XFirstDvdScene, XSpMDispatch::s_id, &XScene::s_dispatchMap)
XSPM_POINT(XSpMDispatch::MSG_BUTTON_CLICK, &XThisClass::OnCommand)
XSPM_VALUES(XSpMDispatch::MSG_BUTTON_STATE, &XThisClass::OnHover)
XEND_DISPATCH_MAP()

const char* const XFirstDvdScene::s_categories[CATEGORY_COUNT] = {
    "Komercni", "System", "Komunikace", "Domacnost", "Audio", "Video", "Multimedia", "Zabava",
};

namespace {

// Scenes of the ids 1 to 4.
const DWORD TARGETS[] = {2, 4, 6, 3};

}  // namespace

XFirstDvdScene::XFirstDvdScene(XScenario* scenario) : XScene(scenario)
{
}

XFirstDvdScene::~XFirstDvdScene()
{
    ReleaseContent();
}

int XFirstDvdScene::Create(XSprite* layer)
{
    BeginCreate(layer, XRect(0, 0, 800, 600));
    for (int column = 1; column <= 2; ++column)
        AddUpperColumn(column);
    // The count runs on from the left column to the right: after four pages on the left, the right
    // one starts with "Audio".
    int k = 0;
    for (int column = 1; column <= 2; ++column)
        AddLowerColumn(column, k);
    NotifyCreated();
    return 0;
}

void XFirstDvdScene::AddUpperColumn(int column)
{
    XHypertextSC::sColors colors = {0xff3d3d3d, 0xffdee9cc, 0xffffffff, 0x10000000, 0, 0, 0};
    int y = 9;
    for (char letter = 'a'; letter <= 'z'; ++letter)
    {
        char name[64];
        snprintf(name, sizeof(name), "Uvod\\Akce%i%c", column, letter);
        // Column 2 is 35 pixels narrower (350) and starts at 440 instead of 15.
        XHypertextSC* page = CreateHypertext(name, 385 - (column - 1) * 35, 0, 0, &colors.m_title);
        if (!page)
            return;
        m_rootSprite->AddChild(page);
        page->MoveTo(XPoint(15 + (column - 1) * 425, y));
        y += (int)page->GetHeight() + 8;
        page->Release();
    }
}

void XFirstDvdScene::AddLowerColumn(int column, int& k)
{
    int y = 226;
    for (char letter = 'a'; letter <= 'z'; ++letter)
    {
        char name[64];
        snprintf(name, sizeof(name), "Uvod\\Soft%i%c", column, letter);
        XHypertextSC* page = CreateHypertext(name, 310, 0, 0, 0);
        if (!page)
            return;
        int height = (int)page->GetHeight();
        // The background is placed from the page's lower edge: a page 100 high at y 226 puts it at
        // 272, and the next page at 341.
        XPoint at(2 + (column - 1) * 457, y + height - 54);
        AddImage(column == 1 ? "Uvod\\DownBackLeft" : "Uvod\\DownBackRight", &at, 0, true, false);
        if (k < CATEGORY_COUNT)
        {
            snprintf(name, sizeof(name), "Uvod\\%s", s_categories[k]);
            at = XPoint(17 + (column - 1) * 408, y);
            AddImage(name, &at, 0, true, false);
        }
        // The page is added after its pictures so that it lies over them.
        m_rootSprite->AddChild(page);
        page->MoveTo(XPoint(70 + (column - 1) * 393, y));
        y += height + 15;
        ++k;
        page->Release();
    }
}

void XFirstDvdScene::AddHiLoButton(const char* name, const XPoint* offset, int id, const XPoint* position)
{
    XFirstScene::AddHiLoButtonTo(this, name, offset, id, position);
}

// The null hint leaves the frame's hint untouched.
void XFirstDvdScene::OnHover(XDispatchState*, DWORD, DWORD newState)
{
    XFirstScene::ShowFeedback(this, newState, 0);
}

void XFirstDvdScene::OnCommand(XDispatchState* state, XPoint)
{
    GetPresentation()->PlayClickSound(1);
    DWORD id = state->m_sender ? static_cast<XSprite*>(state->m_sender)->GetId() : 0;
    // Id 3 opens scene 6; an id outside 1 to 4 has no entry in the table and just makes the click
    // sound.
    if (id >= 1 && id <= 4)
        GetScenario()->GoTo(TARGETS[id - 1], 0);
}

void XFirstDvdScene::ReleaseContent()
{
    if (!m_rootSprite)
        return;
    ReleaseRootSprite();
    XScene::ReleaseContent();
    NotifyDone();
}
