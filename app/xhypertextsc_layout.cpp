// The hypertext component's layout, and what its links do: everything that reaches the
// scene, the scenario and the application presentation.
#include "xhypertextsc.h"
#include "xbuttonsc.h"
#include "xbuttonstatebehaviour.h"
#include "xformatedtextrenderer.h"
#include "xframescene.h"
#include "xscenario.h"
#include "xscene.h"
#include "xsolidrenderer.h"
#include "xtestpresentation.h"

namespace {

// The cast is unchecked: each sprite passed here must live in an XTestPresentation, since the
// callers use that class's members directly.
XTestPresentation* PresentationOf(XSprite* sprite)
{
    return static_cast<XTestPresentation*>(sprite->GetPresentation());
}

}  // namespace

XImage* XHypertextSC::LoadPageImage(const char* name)
{
    XASSERT(m_scene != 0);
    return m_scene ? m_scene->LoadImage(name) : 0;
}

// Without a scene the caller still gets a sprite, an empty one, where LoadPageImage gives null.
XSprite* XHypertextSC::CreateImageSprite(const char* name)
{
    XASSERT(m_scene != 0);
    return m_scene ? m_scene->CreateSprite(name) : XNEW(XSprite)(GetPresentation());
}

XFormatedTextRenderer* XHypertextSC::CreateLayoutRenderer()
{
    return PresentationOf(this)->CreateTextRenderer(3);
}

// top and bottom are in the text's own coordinates. Only y is shifted by m_textY; x stays 0, so
// the band starts at the component's left edge and not at the text's.
void XHypertextSC::AddBand(int top, int bottom)
{
    XSolidRenderer* renderer = XNEW(XSolidRenderer)();
    renderer->SetColor(m_colors.m_highlight);
    renderer->SetSize(XSize((int)m_colors.m_bandWidth, bottom - top));
    XSprite* band = XNEW(XSprite)(GetPresentation());
    band->SetRenderer(renderer);
    renderer->Release();
    // Under the text, and never hit: the band underlays the light text and its links.
    band->LockInput(0);
    // Layout has already added the text sprite by now, so the band has to go in at index 0 to be
    // drawn beneath it.
    InsertChild(band, 0);
    band->Release();
    band->MoveTo(XPoint(0, top + (int)m_colors.m_textY));
    m_layoutChildren.Add(band);
}

void XHypertextSC::PlaceMark(const sLinkInfo& link, const XRect& area)
{
    // For KIND_IMAGE records m_value holds the sprite pointer itself. The mark is not entered in
    // m_layoutChildren, unlike a band.
    XSprite* mark = (XSprite*)link.m_value;
    if (!mark)
        return;
    AddChild(mark);
    int height = mark->GetRect().Height();
    // Centres the mark on the area's height, then lifts it by 2, or by 5 for a title mark. With
    // top 100, area height 20 and mark height 10, y is 103, or 100 for a title mark. A mark taller
    // than the area sticks out above it.
    int y = area.top + (area.Height() - height) / 2 - 2 - (link.m_titleMark ? 3 : 0);
    mark->MoveTo(XPoint(area.left + (int)m_colors.m_textX, y + (int)m_colors.m_textY));
}

void XHypertextSC::AddLinkButton(DWORD id, const XRect& area)
{
    // A position tag left of the pen gives an inverted area that nothing can click.
    if (area.Width() <= 0 || area.Height() <= 0)
        return;
    XButtonImageSet set;
    set.m_size = area.Size();
    XButtonSC* button = XNEW(XButtonSC)(GetPresentation());
    button->Create(set);
    // The id is the record's number counted from 1, so OnLinkHover and OnLinkCommand subtract 1 to
    // index m_links. Id 0 is left to mean no link.
    button->SetId(id);
    button->SetNotifyTarget(this);
    AddMadeChild(button);
    button->MoveTo(XPoint(area.left + (int)m_colors.m_textX, area.top + (int)m_colors.m_textY));
}

// Record k (counted from 1) owns the hot areas numbered k: the pairs and the records come
// in step, and a record whose areas are missing is passed over.
void XHypertextSC::Layout(int width, int yLimit, int secondWidth)
{
    ReleaseLayout();
    if (m_colors.m_bandWidth == 0)
        m_colors.m_bandWidth = (DWORD)width;
    // A null renderer ends the layout here, after the previous one has already been released.
    XFormatedTextRenderer* renderer = CreateLayoutRenderer();
    if (!renderer)
        return;
    renderer->SetWidth((unsigned int)width);
    renderer->SetSecondWidth((unsigned int)yLimit, (unsigned int)secondWidth);
    renderer->SetText(GetMarkup());
    m_textSprite = XNEW(XSprite)(GetPresentation());
    m_textSprite->SetRenderer(renderer);
    AddChild(m_textSprite);
    m_textSprite->MoveTo(XPoint((int)m_colors.m_textX, (int)m_colors.m_textY));

    // The hot areas depend on the widths and the text, so both are set before they are built.
    renderer->BuildHotAreas();
    const XFormatedTextRenderer::sHotAreaInfo* area = 0;
    const XFormatedTextRenderer::sHotAreaInfo* end = 0;
    renderer->GetHotAreas(&area, &end);
    int lightTop = 0;
    bool lightOpen = false;
    for (unsigned int i = 0; i < m_links.GetCount() && area != end; ++i)
    {
        DWORD number = i + 1;
        // This walk needs the areas in ascending index order. With areas numbered 1, 1, 3 and
        // three records, record 1 takes the first two, record 2 finds 3 and is skipped without
        // consuming it, and record 3 takes it.
        while (area != end && area->m_index < number)
            ++area;
        if (area == end || area->m_index != number)
            continue;
        const sLinkInfo& link = m_links.ElementAt(i);
        XRect first(area->m_left, area->m_top, area->m_right - area->m_left, area->m_bottom - area->m_top);
        // A light text spans two records: the begin stores its top, and the end draws one band
        // down to its own bottom. A begin at top 40 and an end with bottom 90 give a band 50 high.
        // An end with no open begin draws nothing.
        if (link.m_kind == KIND_LIGHT && link.m_value == 0)
        {
            lightTop = first.top;
            lightOpen = true;
        }
        else if (link.m_kind == KIND_LIGHT && lightOpen)
        {
            AddBand(lightTop, first.bottom);
            lightOpen = false;
        }
        else if (link.m_kind == KIND_IMAGE)
            PlaceMark(link, first);
        // A link can own several areas, for instance when it wraps over lines. Each gets its own
        // button with the same id, so all of them act as one link. For other kinds the loop only
        // steps past the areas.
        for (; area != end && area->m_index == number; ++area)
            if (link.m_kind >= KIND_WWW)
                AddLinkButton(number, XRect(area->m_left, area->m_top, area->m_right - area->m_left,
                                            area->m_bottom - area->m_top));
    }
    int height = renderer->CalcSize();
    // The wider of the two widths is used, so lines wrapped at secondWidth below yLimit also fit
    // inside the component.
    SetRect(XRect(0, 0, width > secondWidth ? width : secondWidth, height));
    m_height = (DWORD)height;
    // Drops the reference held since CreateLayoutRenderer; it is kept until here because the hot
    // areas and the height are read from the renderer.
    renderer->Release();
}

// The frame's hint bubble.
void XHypertextSC::ShowHint(int kind, const char* text, const XPoint& point)
{
    // The scenario comes from the presentation here, not from m_scene as in Perform, so hints do
    // not depend on SetScene. Without a scenario or a frame nothing is shown.
    XScenario* scenario = PresentationOf(this)->GetScenario();
    XFrameScene* frame = scenario ? scenario->GetFrame() : 0;
    if (frame)
        frame->ShowHint(kind, text, point.x, point.y);
}

void XHypertextSC::OnLinkHover(XDispatchState* state, DWORD, DWORD newState)
{
    XPoint point;
    // ShowHoverFeedback decides from the new state whether a hint is due and fills in the point; a
    // zero result hides the current hint.
    if (!PresentationOf(this)->ShowHoverFeedback(newState, point))
    {
        ShowHint(-1, 0, XPoint(0, 0));
        return;
    }
    int kind = 0;
    char text[HINT_SIZE];
    DWORD id = state->m_sender ? static_cast<XSprite*>(state->m_sender)->GetId() : 0;
    // With no sender id is 0, and id - 1 wraps to the largest unsigned value, an index that
    // belongs to no link.
    if (GetLinkHint(kind, text, id - 1))
        ShowHint(kind, text, point);
}

void XHypertextSC::OnLinkCommand(XDispatchState* state, XPoint)
{
    PresentationOf(this)->PlayClickSound(1);
    DWORD id = state->m_sender ? static_cast<XSprite*>(state->m_sender)->GetId() : 0;
    // A button of an earlier layout, or a record that is not a link, performs nothing.
    if (!XDATA_CHECK(id >= 1 && id <= m_links.GetCount() && m_links.ElementAt(id - 1).m_kind >= KIND_WWW))
        return;
    // The record is copied so that Perform holds no reference into m_links while the action runs.
    // The copy is shallow: m_arguments still points to the record's own block.
    sLinkInfo link = m_links.ElementAt(id - 1);
    Perform(link);
}

// Expects a link kind whose m_arguments is not null, which is why OnLinkCommand checks the kind
// first. Without a scene the scenario is null and only the goto and page view links do nothing.
void XHypertextSC::Perform(const sLinkInfo& link)
{
    XTestPresentation* presentation = PresentationOf(this);
    char* const* arguments = link.m_arguments;
    XScenario* scenario = m_scene ? m_scene->GetScenario() : 0;
    switch (link.m_kind)
    {
    case KIND_WWW:
        presentation->OpenAddress(1, arguments[0]);
        break;
    case KIND_EMAIL:
        presentation->OpenAddress(0, arguments[0]);
        break;
    case KIND_GOTO:
    {
        DWORD id = 0, param = 0;
        if (scenario && ParseSceneName(arguments[0], id, param))
            scenario->GoTo(id, param);
        break;
    }
    case KIND_FCOPY:
    case KIND_DCOPY:
    {
        // Both kinds copy from argument 0. They differ in how the target is chosen: a file copy
        // passes the source path, a directory copy passes argument 1.
        char* target = link.m_kind == KIND_FCOPY ? presentation->ChooseFileTarget(arguments[0])
                                                 : presentation->ChooseTargetDirectory(arguments[1]);
        // A null target means there is nowhere to copy to, so nothing is copied. Otherwise the
        // string belongs to this method, which frees it after the copy.
        if (!target)
            break;
        presentation->CopyFiles(arguments[0], target, 0);
        XDebugFree(target);
        break;
    }
    case KIND_PVIEW:
        if (scenario)
            scenario->GoToPage(arguments[0], 1, 0);
        break;
    case KIND_EXPLORE:
        presentation->ExploreFolder(arguments[0]);
        break;
    case KIND_EXEC:
        presentation->RunProgramWithArgs(arguments[0], arguments[1]);
        break;
    // KIND_ASSOC and KIND_ASSOC_RUN both end here and are opened alike, by the path's extension
    // with its case left as written.
    default:
    {
        char extension[EXTENSION_SIZE];
        GetExtension(arguments[0], extension, false);
        presentation->OpenDocument(extension, arguments[0]);
        break;
    }
    }
}
