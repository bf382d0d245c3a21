/*
 * Builds a button from up to four pictures and swaps the one on top as the state changes. Create
 * attaches the behaviour, whose state messages come back through the dispatch map to OnButtonState
 * in the base class and from there to SetVisualState. Destroy takes down what Create built, and
 * the destructor calls it if that is still due.
 */
#include "xbuttonsc.h"
#include "xbuttonstatebehaviour.h"
#include "ximagerenderer.h"
#include "xpresentation.h"
#include "xspmdispatch.h"

XBEGIN_DISPATCH_MAP(XButtonSC, XSpMDispatch::s_id, 0)
XSPM_VALUES(XSpMDispatch::MSG_BUTTON_STATE, &XThisClass::OnButtonState)
XSPM_POINT(XSpMDispatch::MSG_BUTTON_CLICK, &XThisClass::OnClick)
XEND_DISPATCH_MAP()

XButtonSC::XButtonSC(XPresentation* presentation)
    : XButtonComponent<XButtonSC>(presentation), m_created(0), m_behaviour(0), m_stateSprite(0)
{
    for (int i = 0; i < 4; ++i)
        m_renderers[i] = 0;
}

XButtonSC::~XButtonSC()
{
    if (m_created)
        Destroy();
}

int XButtonSC::Create(const XButtonImageSet& set)
{
    XASSERT(!m_created);
    if (m_created)
        return 0;
    m_images = set;
    XRect bounds(0, 0, set.m_size.cx, set.m_size.cy);
    for (int i = 0; i < 4; ++i)
    {
        const XButtonStateImage& picture = set.m_pictures[i];
        if (picture.m_image)
        {
            XImageRenderer* renderer = XNEW(XImageRenderer)();
            renderer->SetImage(picture.m_image);
            m_renderers[i] = renderer;
        }
        else
            Keep(m_renderers[i], picture.m_renderer);
        // A picture may reach outside the given size: size 100x40 with a 20x10 picture at (-5, -5)
        // gives bounds (-5, -5)-(100, 40).
        if (m_renderers[i])
            bounds.Union(XRect(picture.m_offset, m_renderers[i]->GetSize()));
    }
    if (m_renderers[0])
        SetRenderer(m_renderers[0]);
    SetRect(bounds);

    m_behaviour = XNEW(XButtonStateBehaviour)();
    AddReceiver(m_behaviour, 1, 100);
    AddReceiver(this, 1, 100);

    m_stateSprite = XNEW(XSprite)(GetPresentation());
    m_stateSprite->LockInput(0);
    AddChild(m_stateSprite);

    // Has to follow the creation of the state sprite, because SetVisualState returns early without
    // one.
    SetVisualState(XButtonStateBehaviour::VISUAL_NORMAL);
    m_created = 1;
    return 0;
}

void XButtonSC::Destroy()
{
    XASSERT(m_created);
    if (!m_created)
        return;
    for (int i = 0; i < 4; ++i)
    {
        if (m_renderers[i])
            m_renderers[i]->Release();
        m_renderers[i] = 0;
    }
    DeleteChild(m_stateSprite);
    m_stateSprite->Release();
    m_stateSprite = 0;
    m_behaviour->Release();
    m_behaviour = 0;
    m_created = 0;
}

void XButtonSC::SetVisualState(DWORD visual)
{
    // VISUAL_NONE (10) and other values above 3 would index past the four renderers. The sprite is
    // null before Create and after Destroy.
    if (visual == m_shownVisual || !m_stateSprite || visual > 3)
        return;
    m_shownVisual = visual;
    XRenderer* renderer = m_renderers[visual];
    m_stateSprite->SetRenderer(renderer);
    if (renderer)
        m_stateSprite->MoveTo(m_images.m_pictures[visual].m_offset);
}
