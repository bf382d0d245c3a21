/*
 * Builds and runs a page of thumbnail buttons with a caption panel beside them. Create loads the
 * captions first, since their count decides how many thumbnails are tried, and adds a scroll bar
 * only when the finished grid is too tall. Hovering a button shows its caption, and a caption too
 * long for the panel brings up a knob whose drag messages move the text. Button ids link it all:
 * an id is the picture index plus one, for captions and page changes alike. ReleaseContent undoes
 * Create and may be called repeatedly.
 */
#include "xthumbailscene.h"
#include <stdio.h>
#include <initializer_list>
#include "xbuttonsc.h"
#include "xbuttonstatebehaviour.h"
#include "xformatedtextrenderer.h"
#include "ximage.h"
#include "xscenario.h"
#include "xscrollsprite.h"
#include "xsolidrenderer.h"
#include "xspmdispatch.h"
#include "xspritedragbehaviour.h"
#include "xstream.h"
#include "xtestpresentation.h"

XBEGIN_DISPATCH_MAP(XThumbailScene, XSpMDispatch::s_id, &XScene::s_dispatchMap)
XSPM_POINT_RESULT(XSpMDispatch::MSG_DRAG_BEGIN, &XThisClass::OnHitTest)
XSPM_POINT_SIZE(XSpMDispatch::MSG_DRAG_MOVE, &XThisClass::OnScroll)
XSPM_POINT(XSpMDispatch::MSG_BUTTON_CLICK, &XThisClass::OnCommand)
XSPM_VALUES(XSpMDispatch::MSG_BUTTON_STATE, &XThisClass::OnButtonState)
XSPM_VALUE_POINT(XSpMDispatch::MSG_MOUSE_WHEEL, &XThisClass::OnWheel)
XEND_DISPATCH_MAP()

namespace {

// Returns 0 when there is no sender; thumbnail ids start at 1, so 0 cannot be mistaken for a
// picture.
DWORD SenderId(const XDispatchState* state)
{
    return state && state->m_sender ? static_cast<XSprite*>(state->m_sender)->GetId() : 0;
}

}  // namespace

XThumbailScene::XThumbailScene(XScenario* scenario)
    : XScene(scenario),
      m_set(0),
      m_grid(0),
      m_captionSprite(0),
      m_captionRenderer(0),
      m_knobTrack(0),
      m_knob(0),
      m_captionFactor(0),
      m_scrollBar(0),
      m_created(0)
{
}

XThumbailScene::~XThumbailScene()
{
    ReleaseContent();
}

int XThumbailScene::Create(XSprite* layer, int set)
{
    m_set = set;
    // Set before anything is built, because ReleaseContent does nothing while this is 0.
    m_created = 1;
    BeginCreate(layer, XRect(0, 0, 800, 600));
    XPoint backgroundAt(BACKGROUND_X, BACKGROUND_Y);
    AddImage("Viewer\\Text", &backgroundAt, 0, true, false);

    m_grid = XNEW(XSprite)(GetPresentation());
    m_grid->SetRect(XRect(GRID_X, GRID_Y, GRID_WIDTH, GRID_HEIGHT));
    m_grid->LockInput(0);
    m_rootSprite->AddChild(m_grid);

    LoadCaptions(GetPresentation(), set, m_captions);
    int contentHeight = 0;
    for (unsigned int i = 0; i < m_captions.GetCount(); ++i)
        AddThumbnail(i, contentHeight);
    // Twelve thumbnails of full cell height fill four rows, so the last ends at 3 * 130 + 120 =
    // 510 and needs the bar; nine end at 380 and fit into 430.
    if (contentHeight > GRID_HEIGHT)
        CreateScrollBar(contentHeight);
    m_captionSprite = CreateCaptionPanel(GetPresentation(), m_rootSprite, &m_captionRenderer);
    CreateKnob();
    GetPresentation()->AddWheelReceiver(this);
    NotifyCreated();
    return 0;
}

// A missing thumbnail leaves its cell empty.
bool XThumbailScene::AddThumbnail(unsigned int index, int& contentHeight)
{
    char name[64];
    // File numbers start at 1 and are padded: index 0 of set 2 gives Viewer\Set_02\Thumb\001.
    snprintf(name, sizeof(name), "Viewer\\Set_%.2i\\Thumb\\%.3u", m_set, index + 1);
    XImage* thumbnail = LoadImage(name);
    if (!thumbnail)
        return false;
    XButtonImageSet set;
    set.m_reserved = 0;
    set.m_size = XSize(0, 0);
    set.m_pictures[XButtonStateBehaviour::VISUAL_BASE].m_image = thumbnail;
    set.m_pictures[XButtonStateBehaviour::VISUAL_BASE].m_offset = XPoint(0, 0);
    XButtonSC* button = XNEW(XButtonSC)(GetPresentation());
    button->Create(set);
    button->SetId(index + 1);
    button->SetNotifyTarget(this);

    XSize size = thumbnail->GetSize();
    int column = (int)(index % COLUMNS), row = (int)(index / COLUMNS);
    // Centres the picture in its cell. For index 4 and a picture of 100 by 80, column 1 and row 1
    // give x = 130 + 10 = 140 and y = 130 + 20 = 150, so the content reaches down to at least 230.
    int x = PITCH * column + (CELL - size.cx) / 2, y = PITCH * row + (CELL - size.cy) / 2;
    m_grid->AddChild(button);
    button->Move(XSprite::MOVE_TOP_LEFT, x, y);
    button->Release();
    if (y + size.cy > contentHeight)
        contentHeight = y + size.cy;
    return true;
}

// Without its pictures the bar cannot be built; the grid is then cut at its area.
void XThumbailScene::CreateScrollBar(int contentHeight)
{
    XScrollSprite::sScrollInfo info;
    info.m_upNormal = LoadImage("SoftList\\UpHi");
    info.m_upLit = LoadImage("SoftList\\UpLo");
    info.m_downNormal = LoadImage("SoftList\\DownHi");
    info.m_downLit = LoadImage("SoftList\\DownLo");
    info.m_thumb = LoadImage("SoftList\\Thumb");
    // All five pictures are needed; if one is missing m_scrollBar stays null, which OnWheel and
    // ReleaseContent check for.
    if (!XDATA_CHECK(info.m_upNormal && info.m_upLit && info.m_downNormal && info.m_downLit && info.m_thumb))
        return;
    info.m_step = SCROLL_STEP;
    info.m_background = 0;
    info.m_size = XSize(SCROLL_WIDTH, SCROLL_HEIGHT);
    info.m_reserved = 0;
    info.m_target = m_grid;
    info.m_contentHeight = (DWORD)contentHeight;
    info.m_visibleHeight = GRID_HEIGHT;
    m_scrollBar = XNEW(XScrollSprite)(GetPresentation());
    m_scrollBar->Create(info);
    m_rootSprite->AddChild(m_scrollBar);
    m_scrollBar->Move(XSprite::MOVE_TOP_LEFT, SCROLL_X, SCROLL_Y);
}

void XThumbailScene::LoadCaptions(XTestPresentation* presentation, int set, XCaptionFile& captions)
{
    char name[64];
    snprintf(name, sizeof(name), "Data\\Viewer\\Set_%.2i.ini", set);
    XStream* stream = presentation->OpenSystemFile(name);
    captions.Load(stream);
    if (stream)
        stream->Release();
}

// Hands back both the sprite and, through renderer, the object that draws its text; the scene
// keeps the two so that it can change the text and scroll it by moving the sprite's origin.
XSprite* XThumbailScene::CreateCaptionPanel(XTestPresentation* presentation, XSprite* root,
                                            XFormatedTextRenderer** renderer)
{
    *renderer = presentation->CreateTextRenderer(0);
    (*renderer)->SetWidth(CAPTION_TEXT_WIDTH);
    (*renderer)->SetText("");
    XSprite* sprite = XNEW(XSprite)(presentation);
    sprite->SetRenderer(*renderer);
    sprite->SetVisible(0);
    root->AddChild(sprite);
    sprite->SetRect(XRect(CAPTION_X, CAPTION_Y, CAPTION_WIDTH, CAPTION_HEIGHT));
    return sprite;
}

void XThumbailScene::CreateKnob()
{
    XSolidRenderer* line = XNEW(XSolidRenderer)();
    line->SetColor(TRACK_COLOR);
    m_knobTrack = XNEW(XSprite)(GetPresentation());
    m_knobTrack->SetRenderer(line);
    line->Release();
    m_rootSprite->AddChild(m_knobTrack);
    m_knobTrack->SetRect(XRect(KNOB_X, KNOB_Y, 1, KNOB_TRACK));
    m_knobTrack->SetVisible(0);

    m_knob = CreateSprite("SoftList\\Thumb");
    m_rootSprite->AddChild(m_knob);
    m_knob->Move(XSprite::MOVE_TOP_LEFT, KNOB_X, KNOB_Y);
    m_knob->SetVisible(0);
    XSpriteDragBehaviour* drag = XNEW(XSpriteDragBehaviour)();
    drag->SetMode(XSpriteDragBehaviour::MODE_INSIDE);
    // The bounds are only as wide as KNOB_WIDTH, so a knob of that width can be dragged up and
    // down but not sideways.
    RECT bounds = {KNOB_X, KNOB_Y, KNOB_X + KNOB_WIDTH, KNOB_Y + KNOB_TRACK};
    drag->SetBounds(bounds);
    m_knob->AddReceiver(drag, 1, 100);
    drag->Release();
    // The scene listens to the knob as well, which is how a drag reaches OnHitTest and OnScroll.
    m_knob->AddReceiver(this, 0, 100);
}

// Another caption starts at its top with the knob back at the track's top.
void XThumbailScene::ShowCaption(unsigned int index)
{
    char text[XCaptionFile::CAPTION_BUFFER_SIZE];
    if (!m_captions.FormatCaption(index, text))
    {
        HideCaption();
        return;
    }
    m_captionRenderer->SetText(text);
    m_captionSprite->SetOrigin(XPoint(0, 0));
    m_captionSprite->SetVisible(1);
    m_captionSprite->Invalidate();
    m_knob->Move(XSprite::MOVE_TOP_LEFT, KNOB_X, KNOB_Y);
    // Measured after SetText, so the height belongs to the new caption.
    int height = m_captionRenderer->CalcSize();
    bool tall = height > KNOB_TRACK;
    // The factor turns knob travel into text travel: a height of 225 gives 225 / 150 - 1 = 0.5.
    // Without the cast the integer division would make that 0. A height of exactly 150 shows no
    // knob.
    if (tall)
        m_captionFactor = (double)height / KNOB_TRACK - 1;
    m_knob->SetVisible(tall ? 1 : 0);
    m_knobTrack->SetVisible(tall ? 1 : 0);
}

void XThumbailScene::HideCaption()
{
    m_captionSprite->SetVisible(0);
    m_knob->SetVisible(0);
    m_knobTrack->SetVisible(0);
}

void XThumbailScene::OnButtonState(XDispatchState* state, DWORD, DWORD newState)
{
    // Called before the id is checked, so buttons that are not thumbnails get the pointer and
    // sound feedback too.
    bool own = GetPresentation()->ShowHoverFeedback(newState);
    DWORD id = SenderId(state);
    // The buttons exist before the caption panel does, so a state change may arrive while there is
    // no panel to show.
    if (id == 0 || id >= FIRST_OTHER_ID || !m_captionSprite)
        return;
    if (own)
        ShowCaption(id - 1);
    else
        HideCaption();
}

DWORD XThumbailScene::OnHitTest(XDispatchState*, XPoint)
{
    return 1;
}

void XThumbailScene::OnScroll(XDispatchState*, XPoint, XSize)
{
    int y = (int)((m_knob->GetRect().top - KNOB_ORIGIN) * m_captionFactor);
    m_captionSprite->SetOrigin(XPoint(0, y));
}

void XThumbailScene::OnCommand(XDispatchState* state, XPoint)
{
    GetPresentation()->PlayClickSound(1);
    DWORD id = SenderId(state);
    // A thumbnail's button opens its picture by index, so id 7 goes to index 6; a click from any
    // other sender leads back.
    if (id >= 1 && id < FIRST_OTHER_ID)
    {
        char set[16];
        snprintf(set, sizeof(set), "%i", m_set);
        m_scenario->GoToPage(set, 0, id - 1);
    }
    else
        m_scenario->Back();
}

void XThumbailScene::OnWheel(XDispatchState*, DWORD notches, XPoint)
{
    // The cast restores the sign of notches, so 0xFFFFFFFF scrolls by -1.
    if (m_scrollBar && GetPresentation()->IsFramePanelHidden())
        m_scrollBar->ScrollBy((int)notches);
}

void XThumbailScene::ReleaseContent()
{
    if (!m_created)
        return;
    // Cleared first, so the destructor's call after an earlier release finds nothing left to do.
    m_created = 0;
    m_captions.Free();
    if (m_scrollBar)
        m_rootSprite->DeleteChild(m_scrollBar);
    Keep(m_scrollBar, 0);
    GetPresentation()->RemoveWheelReceiver(this);
    // The loop takes the addresses of the members, so that Keep changes the members themselves and
    // not copies.
    for (XSprite** sprite : {&m_grid, &m_captionSprite, &m_knobTrack, &m_knob})
    {
        if (*sprite)
            m_rootSprite->DeleteChild(*sprite);
        Keep(*sprite, 0);
    }
    Keep(m_captionRenderer, 0);
    ReleaseRootSprite();
    XScene::ReleaseContent();
    NotifyDone();
}
