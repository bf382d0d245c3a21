/*
 * Shows one picture of a set at a time, fitted or at natural size, and runs commands on it. Create
 * builds the sprites, loads the captions, whose count is also the number of pictures, and then
 * calls ShowPicture, which later steps go through as well. m_image is valid only while m_picture
 * is locked, so UnlockPicture takes it from the renderer and the overlay before unlocking.
 * Buttons, links and the overlay report to OnCommand, which tells them apart by sender; OnKey
 * reaches the same steps and zoom.
 */
#include "xpictureviewscene.h"
#include <stdio.h>
#include <initializer_list>
#include "xbuttonsc.h"
#include "xbuttonstatebehaviour.h"
#include "xdibimage.h"
#include "xdiscardabledata.h"
#include "xformatedtextrenderer.h"
#include "ximage.h"
#include "xscenario.h"
#include "xsmoothzoomrenderer.h"
#include "xspmdispatch.h"
#include "xtestpresentation.h"
#include "xthumbailscene.h"

XBEGIN_DISPATCH_MAP(XPictureViewScene, XSpMDispatch::s_id, &XScene::s_dispatchMap)
XSPM_POINT_RESULT(XSpMDispatch::MSG_DRAG_BEGIN, &XThisClass::OnHitTest)
XSPM_POINT_SIZE(XSpMDispatch::MSG_DRAG_MOVE, &XThisClass::OnScroll)
XSPM_POINT(XSpMDispatch::MSG_BUTTON_CLICK, &XThisClass::OnCommand)
XSPM_VALUES(XSpMDispatch::MSG_BUTTON_STATE, &XThisClass::OnButtonState)
XSPM_VALUE_HALVES(XSpMDispatch::MSG_KEY_DOWN, &XThisClass::OnKey)
XEND_DISPATCH_MAP()

namespace {

// Pictures count from 1 in names and from 0 in the code: set 3, index 0 is
// Viewer\Set_03\Large\001.
const char kPictureName[] = "Viewer\\Set_%.2i\\Large\\%.3i";

// Answers 0, which is no button's id, when there is no sender; a sender must be a sprite.
DWORD SenderId(const XDispatchState* state)
{
    return state && state->m_sender ? static_cast<XSprite*>(state->m_sender)->GetId() : 0;
}

struct sButtonRow
{
    DWORD m_id;
    const char* m_normal;
    const char* m_hover;
    int m_x, m_y;
};

const XPoint kStepOffset(3, 3);
const sButtonRow kStepButtons[] = {
    {XPictureViewScene::ID_PREVIOUS, "Viewer\\PrevHi", "Viewer\\PrevLo", 236, 77},
    {XPictureViewScene::ID_ZOOM, "Viewer\\ZoomHi", "Viewer\\ZoomLo", 276, 77},
    {XPictureViewScene::ID_NEXT, "Viewer\\NextHi", "Viewer\\NextLo", 316, 77},
};

}  // namespace

XPictureViewScene::XPictureViewScene(XScenario* scenario)
    : XScene(scenario),
      m_set(0),
      m_index(0),
      m_previous(0),
      m_next(0),
      m_pictureSprite(0),
      m_picture(0),
      m_image(0),
      m_captionSprite(0),
      m_captionRenderer(0),
      m_zoomRenderer(0),
      m_zoomed(0),
      m_overlay(0),
      m_overlayBehaviour(0),
      m_created(0)
{
}

XPictureViewScene::~XPictureViewScene()
{
    ReleaseContent();
}

int XPictureViewScene::GetIndex()
{
    return m_index;
}

int XPictureViewScene::Create(XSprite* layer, int set, int index)
{
    m_created = 1;
    BeginCreate(layer, XRect(0, 0, STAGE_WIDTH, STAGE_HEIGHT));
    GetPresentation()->AddKeyReceiver(this);
    m_set = set;
    CreateButtons();
    CreateOverlay();
    m_pictureSprite = XNEW(XSprite)(GetPresentation());
    m_rootSprite->AddChild(m_pictureSprite);
    m_zoomRenderer = XNEW(XSmoothZoomRenderer)();
    m_zoomRenderer->SetQuality(ZOOM_QUALITY);
    m_pictureSprite->SetRenderer(m_zoomRenderer);
    m_captionSprite = XThumbailScene::CreateCaptionPanel(GetPresentation(), m_rootSprite, &m_captionRenderer);
    XThumbailScene::LoadCaptions(GetPresentation(), set, m_captions);
    // The index is a scene parameter, a 32-bit word: past the set is the last picture.
    unsigned int last = GetCount() ? GetCount() - 1 : 0;
    // The comparison is unsigned, so a negative index also ends at the last picture: in a set of
    // 12, both 40 and -1 give 11. ShowPicture comes this late because it uses the buttons,
    // renderers and captions made above.
    ShowPicture((int)((unsigned int)index > last ? last : (unsigned int)index));
    NotifyCreated();
    return 0;
}

void XPictureViewScene::CreateButtons()
{
    for (const sButtonRow& row : kStepButtons)
    {
        XButtonSC* button = CreateButton(row.m_normal, row.m_hover, &kStepOffset, row.m_id);
        m_rootSprite->AddChild(button);
        button->Move(XSprite::MOVE_TOP_LEFT, row.m_x, row.m_y);
        // Previous and next keep their references because ShowPicture shows and hides them; the
        // zoom button is left to the root sprite.
        if (row.m_id == ID_PREVIOUS)
            m_previous = button;
        else if (row.m_id == ID_NEXT)
            m_next = button;
        else
            button->Release();
    }
    XPoint panelAt(PANEL_X, PANEL_Y);
    AddImage("Viewer\\ButtonBack", &panelAt, 0, true, false);
}

// The natural-size view lies over the whole stage in the frame's top layer; a click on it
// reaches the scene through its button behaviour. The four links come after it.
void XPictureViewScene::CreateOverlay()
{
    m_overlay = XNEW(XSprite)(GetPresentation());
    XSprite* top = m_scenario->GetTopLayer();
    // Without a top layer the overlay has no parent but still exists, so the zoom code needs no
    // null test for it.
    if (top)
        top->AddChild(m_overlay);
    m_overlay->SetVisible(0);
    m_overlayBehaviour = XNEW(XButtonStateBehaviour)();
    m_overlay->AddReceiver(m_overlayBehaviour, 1, 100);
    m_overlay->AddReceiver(this, 0, 100);

    // The loop runs over the ids, so save to print must stay consecutive; the links land at y 290,
    // 331, 372 and 413.
    for (DWORD id = ID_SAVE; id <= ID_PRINT; ++id)
    {
        XButtonSC* link = CreateButton(0, "Viewer\\OverLink", 0, id);
        m_rootSprite->AddChild(link);
        link->Move(XSprite::MOVE_TOP_LEFT, LINK_X, LINK_Y + LINK_PITCH * (int)(id - ID_SAVE));
        link->Release();
    }
}

void XPictureViewScene::UnlockPicture()
{
    if (!m_picture)
        return;
    // The holders of m_image let go before the data is unlocked. The overlay has it only while
    // zoomed, as ToggleZoom clears it on the way out.
    m_zoomRenderer->SetSource(0);
    if (m_zoomed)
        m_overlay->SetImage(0, 1);
    m_picture->Unlock();
    m_picture = 0;
    m_image = 0;
}

// The index must not be negative; Create and Step see to that. The old picture is given up first,
// while m_picture still points to it.
void XPictureViewScene::ShowPicture(int index)
{
    UnlockPicture();
    m_index = index;
    ShowCaption();

    char name[64];
    snprintf(name, sizeof(name), kPictureName, m_set, index + 1);
    // A set without pictures (no caption file) shows nothing.
    m_picture = index < (int)GetCount() ? GetPresentation()->GetImage(name) : 0;
    m_image = m_picture ? (XImage*)m_picture->Lock() : 0;
    FitPicture();
    // Stepping while zoomed puts the new picture straight into the overlay.
    if (m_zoomed)
        PlaceOverlay();
    m_previous->SetVisible(index > 0 ? 1 : 0);
    m_next->SetVisible(index + 1 < (int)GetCount() ? 1 : 0);
}

void XPictureViewScene::ShowCaption()
{
    char text[XCaptionFile::CAPTION_BUFFER_SIZE];
    if (!m_captions.FormatCaption((unsigned int)m_index, text))
    {
        m_captionSprite->SetVisible(0);
        return;
    }
    m_captionRenderer->SetText(text);
    m_captionSprite->SetVisible(1);
    m_captionSprite->Invalidate();
}

// Scaled to fill the area on one side, centred on the other; a missing picture hides the sprite.
void XPictureViewScene::FitPicture()
{
    if (!m_image)
    {
        m_pictureSprite->SetVisible(0);
        return;
    }
    XSize size = m_image->GetSize();
    double scaleX = (double)AREA_WIDTH / size.cx, scaleY = (double)AREA_HEIGHT / size.cy;
    // The smaller scale keeps the whole picture inside the area, and small pictures are enlarged
    // too. A 1600 x 1200 picture gets 0.25 from the width and about 0.29 from the height, so it
    // becomes 400 x 300 and starts at y 141 + 25 = 166.
    double scale = scaleX < scaleY ? scaleX : scaleY;
    int width = (int)(size.cx * scale), height = (int)(size.cy * scale);
    m_zoomRenderer->SetSource(m_image);
    m_zoomRenderer->SetZoomSize(XSize(width, height));
    m_pictureSprite->SetRect(
        XRect(AREA_X + (AREA_WIDTH - width) / 2, AREA_Y + (AREA_HEIGHT - height) / 2, width, height));
    m_pictureSprite->SetVisible(m_zoomed ? 0 : 1);
    m_pictureSprite->Invalidate();
}

void XPictureViewScene::PlaceOverlay()
{
    m_overlay->SetImage(m_image, 1);
    if (!m_image)
        return;
    XSize size = m_image->GetSize();
    // A picture larger than the stage gets a negative corner and sticks out evenly on both sides:
    // 1000 x 700 goes to -100, -50.
    m_overlay->Move(XSprite::MOVE_TOP_LEFT, (STAGE_WIDTH - size.cx) / 2, (STAGE_HEIGHT - size.cy) / 2);
}

void XPictureViewScene::ToggleZoom()
{
    if (m_zoomed)
    {
        m_overlay->SetImage(0, 1);
        m_overlay->SetVisible(0);
        m_pictureSprite->SetVisible(m_image ? 1 : 0);
        m_zoomed = 0;
        return;
    }
    m_pictureSprite->SetVisible(0);
    PlaceOverlay();
    m_overlay->SetVisible(1);
    m_zoomed = 1;
}

void XPictureViewScene::Step(int delta)
{
    int index = m_index + delta;
    // Steps past either end are ignored, which matters for the arrow keys, as they do not depend
    // on the buttons being visible.
    if (index >= 0 && index < (int)GetCount())
        ShowPicture(index);
}

XDibImage* XPictureViewScene::MakeDib24(XImage* picture)
{
    XDibImage* dib = XNEW(XDibImage)();
    XPixelFormat format;
    format.SetBpp(24);
    XSize size = picture->GetSize();
    if (dib->Create(size, format) != 0)
    {
        dib->Release();
        return 0;
    }
    for (int y = 0; y < size.cy; ++y)
    {
        // The pointer is fetched anew for each row because DIB rows are padded to four bytes: 3
        // pixels take 9 bytes but the row 12. The channel number is the offset within the pixel,
        // so blue to red must match the DIB's byte order.
        unsigned char* pixel = dib->GetPixelPtr(0, y);
        for (int x = 0; x < size.cx; ++x, pixel += 3)
            for (int channel = XImage::CHANNEL_BLUE; channel <= XImage::CHANNEL_RED; ++channel)
                pixel[channel] = picture->GetChannel(x, y, channel);
    }
    return dib;
}

void XPictureViewScene::RunOperation(DWORD id)
{
    if (!m_image)
        return;
    XDibImage* dib = MakeDib24(m_image);
    if (!dib)
        return;
    // An id other than clipboard or wallpaper prints, so callers pass only the three operations.
    if (id == ID_CLIPBOARD)
        GetPresentation()->CopyImageToClipboard(dib);
    else if (id == ID_WALLPAPER)
        GetPresentation()->SetWallpaper(dib, "Vantora.bmp");
    else
        GetPresentation()->PrintImage(dib);
    dib->Release();
}

void XPictureViewScene::OnCommand(XDispatchState* state, XPoint)
{
    GetPresentation()->PlayClickSound(1);
    // The behaviour is compared before SenderId, which would treat it as a sprite.
    if (m_zoomed && state && state->m_sender == m_overlayBehaviour)
    {
        ToggleZoom();
        return;
    }
    DWORD id = SenderId(state);
    char name[64];
    switch (id)
    {
    case ID_PREVIOUS:
        Step(-1);
        break;
    case ID_NEXT:
        Step(1);
        break;
    case ID_ZOOM:
        ToggleZoom();
        break;
    case ID_SAVE:
        // Saving goes by the picture's name, not by the pixels in m_image, so it needs no DIB.
        snprintf(name, sizeof(name), kPictureName, m_set, m_index + 1);
        GetPresentation()->SaveImageAs(name, "Vantora.jpg");
        break;
    case ID_CLIPBOARD:
    case ID_WALLPAPER:
    case ID_PRINT:
        RunOperation(id);
        break;
    case ID_BACK:
        m_scenario->Back();
        break;
    default:
        break;
    }
}

void XPictureViewScene::OnKey(XDispatchState*, DWORD key, UINT, UINT)
{
    switch (key)
    {
    case VK_RETURN:
        ToggleZoom();
        break;
    case VK_ESCAPE:
        if (m_zoomed)
            ToggleZoom();
        break;
    case VK_LEFT:
    case VK_UP:
        Step(-1);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        Step(1);
        break;
    default:
        break;
    }
}

void XPictureViewScene::OnButtonState(XDispatchState*, DWORD, DWORD newState)
{
    GetPresentation()->ShowHoverFeedback(newState);
}

DWORD XPictureViewScene::OnHitTest(XDispatchState*, XPoint)
{
    return 1;
}

void XPictureViewScene::OnScroll(XDispatchState*, XPoint, XSize)
{
}

void XPictureViewScene::ReleaseContent()
{
    if (!m_created)
        return;
    // Cleared first, so the destructor's call after an earlier release does nothing.
    m_created = 0;
    GetPresentation()->RemoveKeyReceiver(this);
    // This uses the zoom renderer and the overlay, so it runs before they are let go.
    UnlockPicture();
    // The overlay hangs in the scenario's top layer, not under the root sprite, so it is taken out
    // separately.
    if (m_overlay && m_overlay->GetParent())
        m_overlay->GetParent()->DeleteChild(m_overlay);
    Keep(m_overlay, 0);
    for (XSprite* sprite : {(XSprite*)m_previous, (XSprite*)m_next, m_captionSprite, m_pictureSprite})
        if (sprite)
            m_rootSprite->DeleteChild(sprite);
    Keep(m_previous, 0);
    Keep(m_next, 0);
    Keep(m_captionSprite, 0);
    Keep(m_pictureSprite, 0);
    Keep(m_captionRenderer, 0);
    Keep(m_zoomRenderer, 0);
    ReleaseRootSprite();
    Keep(m_overlayBehaviour, 0);
    m_captions.Free();
    XScene::ReleaseContent();
    NotifyDone();
}
