/*
 * Builds the introduction from the bottom up: the heights of the loaded pages set the boxes, and
 * the offer gets the space left above them. Each box carries an id on its hover button, which
 * OnHover turns into a hint and OnCommand into a scene. The static helpers take the scene as an
 * argument, so other scenes build their highlights and show their feedback through them too.
 * ReleaseContent undoes Create, including the frame's submenu.
 */
#include "xfirstscene.h"

#include <stdio.h>
#include "xbuttonstatebehaviour.h"
#include "xframescene.h"
#include "xhypertextsc.h"
#include "xmultibuttonsc.h"
#include "xscenario.h"
#include "xscrollsprite.h"
#include "xspmdispatch.h"
#include "xsprite.h"
#include "xtestpresentation.h"

XBEGIN_DISPATCH_MAP(XFirstScene, XSpMDispatch::s_id, &XScene::s_dispatchMap)
XSPM_POINT(XSpMDispatch::MSG_BUTTON_CLICK, &XThisClass::OnCommand)
XSPM_VALUES(XSpMDispatch::MSG_BUTTON_STATE, &XThisClass::OnHover)
XEND_DISPATCH_MAP()

namespace {

// A page's file name and the width it is laid out in. The rows of PAGES must follow the order of
// the PAGE_ constants, since m_pages is filled by row and read by constant.
struct sPage
{
    const char* m_name;
    int m_width;
};

const sPage PAGES[XFirstScene::PAGE_COUNT] = {
    {"Uvod\\Komunikace", 531}, {"Uvod\\Novinky", 257}, {"Uvod\\Hardware", 244}, {"Uvod\\Software", 204},
    {"Uvod\\TemaCD", 182},     {"Uvod\\AkceHdr", 760}, {"Uvod\\Akce", 760},
};

// Indexed by id - 1 and kept in step with TARGETS, so a new box needs a row in both.
const char* const HINTS[] = {
    "Přesune se na obrazovku novinek",
    "Přesune se na obrazovku o hardwaru a ovladačích",
    "Přesune se na obrazovku o ostatním softwaru",
    "Přesune se na obrazovku o komunikacích",
    "Přesune se na obrazovku o tématu CD",
};

// Scene and parameter of each box's id (1 to 5).
const DWORD TARGETS[][2] = {{2, 0}, {4, 0}, {6, 0}, {3, 0}, {8, 4}};

const int TITLE_BAR_HEIGHT = 24;
const int HINT_KIND = 3;

}  // namespace

// The null pointers let ReleaseContent go through both slots although Create fills just the first.
XFirstScene::XFirstScene(XScenario* scenario) : XScene(scenario)
{
    for (int i = 0; i < PAGE_COUNT; ++i)
        m_pages[i] = 0;
    for (int i = 0; i < 2; ++i)
    {
        m_panels[i] = 0;
        m_scrollBars[i] = 0;
        m_barContainers[i] = 0;
    }
}

XFirstScene::~XFirstScene()
{
    ReleaseContent();
}

int XFirstScene::HeightOf(XHypertextSC* page)
{
    return page ? (int)page->GetHeight() : 0;
}

// Takes over the caller's reference: the page is released once the parent has it. A null page is
// skipped, so callers need no test of their own.
void XFirstScene::PlacePage(XSprite* parent, XHypertextSC* page, const XPoint& position)
{
    if (!page)
        return;
    parent->AddChild(page);
    page->MoveTo(position);
    page->Release();
}

// A missing page counts as 0 pixels high and is left out.
int XFirstScene::Create(XSprite* layer)
{
    BeginCreate(layer, XRect(0, 0, 800, 600));
    for (int i = 0; i < PAGE_COUNT; ++i)
        m_pages[i] = CreateHypertext(PAGES[i].m_name, PAGES[i].m_width, 0, 0, 0);
    // Here a is the height of the lower row and b that of the upper one. News and hardware share
    // the taller page's height: pages of 120 and 90 make both boxes 120 + BOX_TITLE.
    int a = HeightOf(m_pages[PAGE_COMMUNICATION]) + BOX_TITLE;
    int news = HeightOf(m_pages[PAGE_NEWS]);
    int hardware = HeightOf(m_pages[PAGE_HARDWARE]);
    int b = (news > hardware ? news : hardware) + BOX_TITLE;
    int upper = ROWS_BOTTOM - a - b - ROW_GAP;

    XPoint at(13, ROWS_BOTTOM - a);
    AddSectionBox(551, a, m_pages[PAGE_COMMUNICATION], &at, "Uvod\\Komunikace", ID_COMMUNICATION);
    at = XPoint(13, upper);
    AddSectionBox(277, b, m_pages[PAGE_NEWS], &at, "Uvod\\Novinky", ID_NEWS);
    at = XPoint(300, upper);
    AddSectionBox(264, b, m_pages[PAGE_HARDWARE], &at, "Uvod\\Hardware", ID_HARDWARE);
    at = XPoint(574, upper);
    // This box stands beside both rows, so its height includes the gap between them and its lower
    // edge falls on ROWS_BOTTOM.
    AddSectionBox(214, a + b + ROW_GAP, m_pages[PAGE_SOFTWARE], &at, "Uvod\\Software", ID_SOFTWARE);
    AddThemeBox(m_pages[PAGE_THEME]);

    // One gap above the upper row; the offer and the dotted lines are placed from here.
    int bottom = ROWS_BOTTOM - (a + b + 2 * ROW_GAP);
    at = XPoint(7, 4);
    AddImage("Uvod\\Title", &at, 0, true, false);
    at = XPoint(18, 34);
    AddImage("Uvod\\AkcePicto", &at, 0, true, false);
    PlacePage(m_rootSprite, m_pages[PAGE_OFFER_HEADER], XPoint(15, 39));
    AddOffer(bottom);

    at = XPoint(5, bottom + 2);
    AddImage("Other\\HPoints", &at, 0, true, false);
    XSprite* line = 0;
    AddImage("Other\\VPoints", &at, &line, true, false);
    // The line ends at 572 wherever it begins: for a bottom of 300 it starts at 307 and is 265
    // high.
    line->SetRect(XRect(568, bottom + 7, 3, 565 - bottom));
    line->Release();
    // The picture for going back appears when there is a scene to go back to.
    if (!GetScenario()->IsHistoryEmpty())
    {
        at = XPoint(713, 494);
        AddImage("Uvod\\BackC", &at, 0, true, false);
    }
    // PlacePage has already given up these references, so the pointers must not be used or
    // released again.
    for (int i = 0; i < PAGE_COUNT; ++i)
        m_pages[i] = 0;
    ShowFrameSubmenu(this, true);
    NotifyCreated();
    return 0;
}

// The offer's panel above the boxes, with a scroll bar that stays hidden.
void XFirstScene::AddOffer(int bottom)
{
    int height = bottom - 68;
    m_panels[0] = XNEW(XSprite)(GetPresentation());
    m_rootSprite->AddChild(m_panels[0]);
    m_panels[0]->SetRect(XRect(15, 68, 770, height));
    XHypertextSC* offer = m_pages[PAGE_OFFER];
    // The height is taken while the scene still holds its reference, because PlacePage releases
    // the page.
    int offerHeight = HeightOf(offer);
    PlacePage(m_panels[0], offer, XPoint(0, 0));

    XRect barRect(785, 68, 11, height);
    m_scrollBars[0] = CreateScrollList(m_panels[0], &barRect, height, &m_barContainers[0]);
    if (m_scrollBars[0])
    {
        m_scrollBars[0]->SetContentHeight((DWORD)offerHeight);
        AddWheelArea(m_barContainers[0], m_scrollBars[0], XRect(15, 126, 781, height));
    }
    m_barContainers[0]->SetVisible(0);
}

// Adds a filled rectangle and leaves it to the parent; one pixel wide or high, it serves as a
// line.
void XFirstScene::AddSolid(XSprite* parent, const XSize& size, DWORD color, const XPoint& position)
{
    XSprite* sprite = CreateSolidSprite(size, color);
    parent->AddChild(sprite);
    sprite->MoveTo(position);
    sprite->Release();
}

// A button whose look is a one-pixel frame. AddHighlight releases the frame, so this method does
// not.
void XFirstScene::AddHoverButton(XSprite* parent, const XSize& size, int id, const XPoint& position)
{
    XSprite* frame = CreateBorderSprite(size, 1, HOVER_FRAME);
    AddHighlight(this, parent, &frame, 1, id, position);
}

// Makes a button that has looks for state 2 and none for another state. It takes over the caller's
// reference to each look, so the sprites must not be released again. The scene becomes the notify
// target and reads the id from the sender, which is why each button needs its own id.
void XFirstScene::AddHighlight(XScene* scene, XSprite* parent, XSprite* const* looks, int count, int id,
                               const XPoint& position)
{
    XMultiButtonSC* button = XNEW(XMultiButtonSC)(scene->GetPresentation());
    for (int i = 0; i < count; ++i)
    {
        button->AddState(2, looks[i], XPoint(0, 0));
        looks[i]->Release();
    }
    parent->AddChild(button);
    button->SetId((DWORD)id);
    button->SetNotifyTarget(scene);
    button->Finish();
    button->MoveTo(position);
    button->Release();
}

// Nests a title bar in a filled box and puts the page below it. The bar is 6 pixels narrower than
// the box, 3 on each side. The page's reference is taken over through PlacePage; a null page
// leaves an empty box.
void XFirstScene::AddSectionBox(int width, int height, XHypertextSC* page, const XPoint* position,
                                const char* titleImage, int id)
{
    XSprite* box = CreateSolidSprite(XSize(width, height), BOX_FILL);
    m_rootSprite->AddChild(box);
    if (position)
        box->MoveTo(*position);
    XSize barSize(width - 6, TITLE_BAR_HEIGHT);
    XSprite* bar = CreateSolidSprite(barSize, TITLE_BAR);
    box->AddChild(bar);
    bar->MoveTo(XPoint(3, 3));
    XSprite* title = CreateSprite(titleImage);
    bar->AddChild(title);
    title->MoveTo(XPoint(5, 3));
    title->Release();
    bar->Release();
    // It has the bar's size and place and is added after it, so the title bar, not the whole box,
    // reacts to the pointer.
    AddHoverButton(box, barSize, id, XPoint(3, 3));
    PlacePage(box, page, XPoint(8, 34));
    box->Release();
}

// Grows upwards from THEME_BOTTOM: a page 100 high gives sides of 120 pixels. The value returned
// is the top of the title picture, 22 pixels above the sides; Create does not use it.
int XFirstScene::AddThemeBox(XHypertextSC* page)
{
    int height = HeightOf(page) + 20;
    int top = THEME_BOTTOM - height;
    AddSolid(m_rootSprite, XSize(1, height), THEME_LINE, XPoint(581, top));
    AddSolid(m_rootSprite, XSize(1, height), THEME_LINE, XPoint(785, top));
    // A width of 205 from 581 reaches column 785, closing the corner under the right side.
    AddSolid(m_rootSprite, XSize(205, 1), THEME_LINE, XPoint(581, THEME_BOTTOM));
    PlacePage(m_rootSprite, page, XPoint(591, top));
    XPoint at(581, top - 22);
    AddImage("Uvod\\TemaCD", &at, 0, true, false);
    // One pixel inside the title picture's left and top edges.
    AddHoverButton(m_rootSprite, XSize(203, 20), ID_THEME, XPoint(582, top - 21));
    return top - 22;
}

void XFirstScene::AddHiLoButton(const char* name, const XPoint* offset, int id, const XPoint* position)
{
    AddHiLoButtonTo(this, name, offset, id, position);
}

// Gives states 1 and 2 a picture each, "<name>Hi" and "<name>Lo", plus an empty sprite of fixed
// size as hit area. A null offset counts as 0, 0, and a null position leaves the button where it
// was created.
void XFirstScene::AddHiLoButtonTo(XScene* scene, const char* name, const XPoint* offset, int id, const XPoint* position)
{
    XPoint shift = offset ? *offset : XPoint(0, 0);
    XMultiButtonSC* button = XNEW(XMultiButtonSC)(scene->GetPresentation());
    const char* suffixes[2] = {"Hi", "Lo"};
    for (int state = 1; state <= 2; ++state)
    {
        char image[64];
        snprintf(image, sizeof(image), "%s%s", name ? name : "", suffixes[state - 1]);
        XSprite* picture = scene->CreateSprite(image);
        // The offset is split: its x moves the picture and its y the hit area. An offset of 5, 4
        // puts the picture at 5, 0 and the area at 0, 4.
        button->AddState((DWORD)state, picture, XPoint(shift.x, 0));
        picture->Release();
        XSprite* area = XNEW(XSprite)(scene->GetPresentation());
        area->SetRect(XRect(0, 0, 163, 23));
        button->AddState((DWORD)state, area, XPoint(0, shift.y));
        area->Release();
    }
    button->SetNotifyTarget(scene);
    button->Finish();
    scene->GetRootSprite()->AddChild(button);
    button->SetId((DWORD)id);
    if (position)
        button->MoveTo(*position);
    button->Release();
}

// Does nothing when the scene has no scenario or the scenario has no frame.
void XFirstScene::ShowFrameHint(XScene* scene, int kind, const char* text, const XPoint& point)
{
    XFrameScene* frame = scene->GetScenario() ? scene->GetScenario()->GetFrame() : 0;
    if (frame)
        frame->ShowHint(kind, text, point.x, point.y);
}

void XFirstScene::ShowFrameSubmenu(XScene* scene, bool show)
{
    XFrameScene* frame = scene->GetScenario() ? scene->GetScenario()->GetFrame() : 0;
    if (frame)
        frame->ShowSubmenu(show);
}

// The presentation decides from the new state whether the pointer is over the button, and fills in
// the point for the hint. When it is not, the frame gets kind -1 and no text. A null hint skips
// the frame altogether, while an empty one is still passed on.
void XFirstScene::ShowFeedback(XScene* scene, DWORD newState, const char* hint)
{
    XPoint point;
    bool over = scene->GetPresentation()->ShowHoverFeedback(newState, point);
    if (hint)
        ShowFrameHint(scene, over ? HINT_KIND : -1, over ? hint : 0, point);
}

void XFirstScene::OnHover(XDispatchState* state, DWORD, DWORD newState)
{
    DWORD id = state->m_sender ? static_cast<XSprite*>(state->m_sender)->GetId() : 0;
    char hint[256];
    hint[0] = 0;
    // The range check guards the table. For other ids the hint stays empty but not null, so the
    // frame is still told of the change.
    if (id >= ID_NEWS && id <= ID_THEME)
        snprintf(hint, sizeof(hint), "%s", HINTS[id - 1]);
    ShowFeedback(this, newState, hint);
}

void XFirstScene::OnCommand(XDispatchState* state, XPoint)
{
    GetPresentation()->PlayClickSound(1);
    DWORD id = state->m_sender ? static_cast<XSprite*>(state->m_sender)->GetId() : 0;
    // ID_THEME, 5, reads row 4 and opens scene 8 with parameter 4. Other ids make the click sound
    // and go nowhere.
    if (id >= ID_NEWS && id <= ID_THEME)
        GetScenario()->GoTo(TARGETS[id - 1][0], TARGETS[id - 1][1]);
}

void XFirstScene::ReleaseContent()
{
    if (!m_rootSprite)
        return;
    for (int i = 0; i < 2; ++i)
    {
        // The wheel area is removed while the bar is still held; the references are given up next,
        // and the root sprite after them.
        if (m_scrollBars[i])
            RemoveWheelArea(m_scrollBars[i]);
        Keep(m_scrollBars[i], 0);
        Keep(m_barContainers[i], 0);
        Keep(m_panels[i], 0);
    }
    ReleaseRootSprite();
    XScene::ReleaseContent();
    // Create showed the submenu for this scene, so it is hidden again before NotifyDone reports
    // the end.
    ShowFrameSubmenu(this, false);
    NotifyDone();
}
