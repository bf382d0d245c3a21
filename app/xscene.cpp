/*
 * Gives scenes their shared life cycle and the building blocks for their content. A derived
 * scene's Create begins with BeginCreate, which hangs the root sprite under the layer, then fills
 * it through the Create and Add methods and ends with NotifyCreated; ReleaseRootSprite undoes the
 * first step. Pictures obtained through LoadImage are noted in m_lockedImages and unlocked by the
 * destructor. Wheel areas sit in a second list, and the scene joins the presentation's wheel list
 * with its first area and leaves it with its last. Objects that the Create methods return carry a
 * creation reference, which the caller must release.
 */
#include "xscene.h"

#include <stdio.h>
#include "xanimationsc.h"
#include "xarchive.h"
#include "xborderrenderer.h"
#include "xbuttonsc.h"
#include "xdiscardabledata.h"
#include "xhypertextsc.h"
#include "xscenario.h"
#include "xscrollsprite.h"
#include "xsolidrenderer.h"
#include "xspmdispatch.h"
#include "xstream.h"
#include "xtestpresentation.h"

XBEGIN_DISPATCH_MAP(XScene, XSpMDispatch::s_id, 0)
XSPM_VALUE_POINT(XSpMDispatch::MSG_MOUSE_WHEEL, &XThisClass::OnWheel)
XEND_DISPATCH_MAP()

XScene::XScene(XScenario* scenario)
    : m_scenario(scenario), m_parentLayer(0), m_rootSprite(0), m_userData(0), m_quiet(0), m_presentation(0)
{
    XASSERT(scenario != 0);
    if (scenario)
        m_presentation = scenario->GetPresentation();
}

// The presentation's wheel and key lists hold no reference: the scene leaves them here.
XScene::~XScene()
{
    // The root sprite is not touched here, so a derived scene must have run ReleaseRootSprite
    // before this point; otherwise the sprite would stay under the layer.
    XPresentation* presentation = m_presentation;
    if (presentation)
    {
        presentation->RemoveWheelReceiver(this);
        presentation->RemoveKeyReceiver(this);
    }
    // LoadImage adds an entry on each call, so a picture loaded twice is unlocked twice, matching
    // its locks.
    for (unsigned int i = 0; i < m_lockedImages.GetCount(); ++i)
        m_lockedImages.ElementAt(i)->Unlock();
    m_lockedImages.RemoveAll();
    m_wheelAreas.RemoveAll();
}

XScrollSprite* XScene::CreateScrollList(XSprite* target, const XRect* area, int visibleHeight, XSprite** background)
{
    XASSERT(area != 0 && background != 0);
    if (!area || !background)
        return 0;
    XSize size = area->Size();
    XSprite* list = CreateSolidSprite(size, 0xFF9E1E1E);
    if (m_rootSprite)
        m_rootSprite->AddChild(list);
    list->MoveTo(area->TopLeft());

    XScrollSprite::sScrollInfo info = {};
    info.m_upNormal = LoadImage("SoftList\\UpHi");
    info.m_upLit = LoadImage("SoftList\\UpLo");
    info.m_downNormal = LoadImage("SoftList\\DownHi");
    info.m_downLit = LoadImage("SoftList\\DownLo");
    info.m_step = 10;
    info.m_size = size;
    info.m_thumb = LoadImage("SoftList\\Thumb");
    // Without its thumb picture (a damaged CD) the area gets no bar.
    if (!XDATA_CHECK(info.m_thumb != 0))
    {
        *background = list;
        // The caller still owns the background here and must release it, although no bar is
        // returned.
        return 0;
    }
    info.m_target = target;
    // Fixed, whatever the height of target; only the visible height comes from the caller.
    info.m_contentHeight = 1800;
    info.m_visibleHeight = (DWORD)visibleHeight;
    XScrollSprite* bar = XNEW(XScrollSprite)(GetPresentation());
    bar->Create(info);
    list->AddChild(bar);
    bar->MoveTo(XPoint(-1, 0));

    XSprite* border = CreateBorderSprite(size, 1, 0xFF000000);
    list->AddChild(border);
    // The border is as large as the whole list, bar included, so it takes no input and leaves the
    // pointer to the sprites it covers.
    border->LockInput(0);
    border->Release();
    *background = list;
    return bar;
}

void XScene::AddImage(const char* name, const XPoint* position, XSprite** out, bool visible, bool noInput)
{
    XSprite* sprite = CreateSprite(name);
    if (m_rootSprite)
        m_rootSprite->AddChild(sprite);
    if (position)
        sprite->Move(XSprite::MOVE_TOP_LEFT, position->x, position->y);
    if (!visible)
        sprite->SetVisible(0);
    if (noInput)
        sprite->LockInput(0);
    // Without out, the root sprite's reference alone keeps the sprite alive. Before BeginCreate
    // there is no root sprite, and the new sprite would go at once.
    if (out)
        *out = sprite;
    else
        sprite->Release();
}

XHypertextSC* XScene::CreateHypertext(const char* name, int width, int a, int b, const DWORD* colors)
{
    char path[1024];
    snprintf(path, sizeof(path), "Data\\%s.def", name ? name : "");
    XStream* stream = GetPresentation()->OpenSystemFile(path);
    if (!stream)
        return 0;
    XHypertextSC* page = XNEW(XHypertextSC)(GetPresentation());
    // The scene and the colours are set before the content is loaded, and Layout comes last
    // because it arranges what was loaded. The page is returned without a parent, so the caller
    // places it.
    page->SetScene(this);
    if (colors)
        page->SetColors(colors);
    page->Load(stream);
    stream->Release();
    page->Layout(width, a, b);
    return page;
}

XHypertextSC* XScene::CreateHypertextFromText(const char* text, int width, int a, int b, const DWORD* colors)
{
    XHypertextSC* page = XNEW(XHypertextSC)(GetPresentation());
    page->SetScene(this);
    if (colors)
        page->SetColors(colors);
    page->SetText(text ? text : "", -1);
    page->Layout(width, a, b);
    return page;
}

// Per coordinate: a negative offset moves the hover picture, a positive one the normal
// picture, so neither lies at a negative position. Pressed looks like hover.
XButtonSC* XScene::CreateButton(const char* normal, const char* hover, const XPoint* offset, DWORD id)
{
    XButtonImageSet set;
    set.m_reserved = 0;
    set.m_size = XSize(0, 0);
    XPoint shift = offset ? *offset : XPoint(0, 0);
    XButtonStateImage& normalPicture = set.m_pictures[1];
    XButtonStateImage& hoverPicture = set.m_pictures[2];
    normalPicture.m_image = normal ? LoadImage(normal) : 0;
    hoverPicture.m_image = hover ? LoadImage(hover) : 0;
    // An offset of (-3, 4) puts the normal picture at (0, 4) and the hover picture at (3, 0). The
    // normal position minus the hover position is again (-3, 4), with no coordinate below zero.
    normalPicture.m_offset = XPoint(shift.x < 0 ? 0 : shift.x, shift.y < 0 ? 0 : shift.y);
    hoverPicture.m_offset = XPoint(shift.x < 0 ? -shift.x : 0, shift.y < 0 ? -shift.y : 0);
    // Copied after the hover picture has its image and offset; an earlier copy would miss them.
    set.m_pictures[3] = hoverPicture;

    XButtonSC* button = XNEW(XButtonSC)(GetPresentation());
    button->Create(set);
    button->SetId(id);
    button->SetNotifyTarget(this);
    return button;
}

DWORD XScene::SaveLoadState(XArchive*, int)
{
    // A scene that keeps this version adds nothing to its history record, which is then just the
    // section, id and parameter: three words, 12 bytes.
    return 0;
}

void XScene::SetQuiet()
{
    m_quiet = 1;
}

void XScene::SendTicks(int count, DWORD parameter)
{
    for (int i = 0; i < count; ++i)
    {
        XDispatchState state = {};
        XSpMDispatch::SendMessage(&state, this, XSpMDispatch::MSG_TIMER, parameter, 0);
    }
}

void XScene::SetUserData(DWORD value)
{
    m_userData = value;
}

void XScene::Notify(UINT message)
{
    // A quiet scene sends neither message 16 nor 17. Queued by the scenario, it would therefore
    // not set off the building of the next scene.
    if (m_quiet || !m_scenario)
        return;
    XDispatchState state = {};
    XSpMDispatch::SendMessageFrom(&state, m_scenario, this, message, (DWORD)this, 0);
}

void XScene::NotifyDone()
{
    Notify(XSpMDispatch::MSG_SCENE_DONE);
}

void XScene::NotifyCreated()
{
    Notify(XSpMDispatch::MSG_SCENE_BUILT);
}

void XScene::LockInput(int lock)
{
    if (!m_rootSprite)
        return;
    if (lock == 1)
        m_rootSprite->LockInput(1);
    else
        m_rootSprite->UnlockInput(1);
}

XSprite* XScene::CreateSprite(const char* name)
{
    XSprite* sprite = XNEW(XSprite)(GetPresentation());
    sprite->SetImage(LoadImage(name), 1);
    return sprite;
}

XDiscardableData* XScene::LoadImageData(const char* name)
{
    return GetPresentation()->GetImage(name);
}

XAnimationSC* XScene::CreateAnimation(const char* prefix, int count, int loop, DWORD ticks)
{
    XAnimationSC* animation = XNEW(XAnimationSC)(GetPresentation());
    animation->Init();
    for (int i = 0; i < count; ++i)
    {
        char name[1024];
        // The number has at least three digits: the prefix "Walk" and a count of 3 give Walk000,
        // Walk001 and Walk002.
        snprintf(name, sizeof(name), "%s%.3i", prefix, i);
        // The data goes in without passing through LoadImage, so these frames are not in
        // m_lockedImages.
        animation->AddImageFrame(GetPresentation()->GetImage(name), ticks);
    }
    animation->AddLabel(0);
    animation->AddShowFrame(0);
    animation->AddPlayTo(count, 100);
    if (loop == 1)
        animation->AddGotoLabel(0);
    else
        animation->AddStop();
    return animation;
}

XScenario* XScene::GetScenario()
{
    return m_scenario;
}

void XScene::AddLockedImage(XDiscardableData* image)
{
    m_lockedImages.Add(image);
}

XImage* XScene::LoadImage(const char* name)
{
    XDiscardableData* data = LoadImageData(name);
    AddLockedImage(data);
    return (XImage*)data->Lock();
}

void XScene::ReleaseContent()
{
}

DWORD XScene::ReturnZero()
{
    return 0;
}

XTestPresentation* XScene::GetPresentation()
{
    return m_presentation;
}

XSprite* XScene::CreateSolidSprite(const XSize& size, DWORD color)
{
    XSolidRenderer* renderer = XNEW(XSolidRenderer)();
    renderer->SetSize(size);
    renderer->SetColor(color);
    XSprite* sprite = XNEW(XSprite)(GetPresentation());
    sprite->SetRenderer(renderer);
    renderer->Release();
    return sprite;
}

XSprite* XScene::CreateBorderSprite(const XSize& size, int lineWidth, DWORD color)
{
    XBorderRenderer* renderer = XNEW(XBorderRenderer)();
    renderer->SetSize(&size);
    renderer->SetWidth((DWORD)lineWidth);
    renderer->SetColor(color);
    XSprite* sprite = XNEW(XSprite)(GetPresentation());
    sprite->SetRenderer(renderer);
    renderer->Release();
    return sprite;
}

void XScene::AddWheelArea(XSprite* watched, XScrollSprite* scroll, const XRect& area)
{
    for (unsigned int i = 0; i < m_wheelAreas.GetCount(); ++i)
    {
        sWheelArea& entry = m_wheelAreas.ElementAt(i);
        // A pair already listed only gets its new area; a second entry would make one turn of the
        // wheel scroll it twice.
        if (entry.m_scroll == scroll && entry.m_watched == watched)
        {
            entry.m_area = area;
            return;
        }
    }
    sWheelArea entry = {watched, scroll, area};
    m_wheelAreas.Add(entry);
    if (m_wheelAreas.GetCount() == 1)
        GetPresentation()->AddWheelReceiver(this);
}

void XScene::RemoveWheelArea(XScrollSprite* scroll)
{
    // Runs backwards because erasing moves the later entries down; going forwards, the entry after
    // an erased one would be skipped.
    for (unsigned int i = m_wheelAreas.GetCount(); i-- > 0;)
        if (m_wheelAreas.ElementAt(i).m_scroll == scroll)
            m_wheelAreas.EraseCount(m_wheelAreas.GetIterator(i), 1);
    if (m_wheelAreas.GetCount() == 0)
        GetPresentation()->RemoveWheelReceiver(this);
}

// Every area under the point scrolls, unless a panel of the frame is open.
void XScene::OnWheel(XDispatchState*, DWORD notches, XPoint point)
{
    if (GetPresentation()->IsFramePanelHidden() != 1)
        return;
    for (unsigned int i = 0; i < m_wheelAreas.GetCount(); ++i)
    {
        const sWheelArea& entry = m_wheelAreas.ElementAt(i);
        // The turn arrives in an unsigned word and is cast back to keep its direction: 0xFFFFFFFF
        // becomes -1.
        if (entry.m_area.Contains(point) && entry.m_watched && entry.m_watched->IsVisible() && entry.m_scroll)
            entry.m_scroll->ScrollBy((int)notches);
    }
}

void XScene::BeginCreate(XSprite* layer, const XRect& rect)
{
    XASSERT(layer != 0);
    AddReceiver(this, 1, 100);
    m_parentLayer = layer;
    m_rootSprite = XNEW(XSprite)(GetPresentation());
    m_rootSprite->SetRect(rect);
    if (layer)
        layer->AddChild(m_rootSprite);
}

void XScene::ReleaseRootSprite()
{
    if (!m_rootSprite)
        return;
    // The layer drops the sprite while the scene's own reference still keeps it alive.
    // m_parentLayer is stored without taking a reference, so the layer must still exist when a
    // scene releases its content.
    if (m_parentLayer)
        m_parentLayer->DeleteChild(m_rootSprite);
    Keep(m_rootSprite, 0);
}
