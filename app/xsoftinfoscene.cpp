/*
 * Builds one program page: a title, two fact boxes of equal height, a column of photos and a
 * scrolling description. Create measures the fact pages first, because the box height decides how
 * much room is left above for the text area; AddDescription then fills that area, shows or hides
 * the bar and stores the rectangle that OnWheel tests. ReleaseContent undoes Create and does
 * nothing unless a page was built.
 */
#include "xsoftinfoscene.h"

#include <stdio.h>
#include "xhypertextsc.h"
#include "xscrollsprite.h"
#include "xspmdispatch.h"
#include "xsprite.h"
#include "xstream.h"
#include "xtestpresentation.h"

XBEGIN_DISPATCH_MAP(XSoftInfoScene, XSpMDispatch::s_id, &XScene::s_dispatchMap)
XSPM_VALUE_POINT(XSpMDispatch::MSG_MOUSE_WHEEL, &XThisClass::OnWheel)
XEND_DISPATCH_MAP()

namespace {

const XSoftInfoScene::sFiles FILES = {"Data\\KomSoft\\%.2i.hdr", "KomSoft\\%.2i_info", "KomSoft\\%.2i_data",
                                      "KomSoft\\%.2i_text"};
const char* const HEADINGS[2] = {"KomSoft\\Info", "KomSoft\\TechInfo"};
const char* const PHOTO_FORMAT = "KomSoftImg\\%.2i_Photo%i";
const char* const PHOTO_FILES[2] = {"Image\\KomSoftImg\\%.2i_Photo%i.tga", "Image\\KomSoftImg\\%.2i_Photo%i.jpg"};

const DWORD BOX_FILL = 0xB7FFFFFF;
const DWORD BOX_FRAME = 0xFFFFFFFF;
const int BOX_FRAME_WIDTH = 4;
const int CONTENT_TOP = 66;  // the content layer's place on the stage
const int BAR_X = 757;
const int BAR_WIDTH = 11;

// The hypertext colours with the title colour.
XHypertextSC::sColors Colors(DWORD title)
{
    // Create passes the address of m_title on as a DWORD array, so the title must stay the first
    // of these values.
    XHypertextSC::sColors colors = {title, 0xff000000, 0xffff0000, 0x10000000, 0, 0, 0};
    return colors;
}

DWORD HeightOf(XHypertextSC* page)
{
    return page ? page->GetHeight() : 0;
}

}  // namespace

XSoftInfoScene::XSoftInfoScene(XScenario* scenario) : XSoftInfoScene(scenario, FILES)
{
}

XSoftInfoScene::XSoftInfoScene(XScenario* scenario, const sFiles& files)
    : XScene(scenario),
      m_files(files),
      m_textArea(0),
      m_wheelArea(0, 0, 0, 0),
      m_scrollBar(0),
      m_barContainer(0),
      m_created(0)
{
}

XSoftInfoScene::~XSoftInfoScene()
{
    ReleaseContent();
}

XHypertextSC* XSoftInfoScene::CreateNumberedPage(const char* format, int number, int width, int yLimit, int secondWidth,
                                                 const DWORD* colors)
{
    char name[64];
    snprintf(name, sizeof(name), format, number);
    return CreateHypertext(name, width, yLimit, secondWidth, colors);
}

// A missing title file leaves the page without its title; the scene is still built.
int XSoftInfoScene::Create(XSprite* layer, int number)
{
    BeginCreate(layer, XRect(0, 0, 800, 600));
    m_created = 1;
    char name[64];
    snprintf(name, sizeof(name), m_files.m_title, number);
    XStream* stream = GetPresentation()->OpenSystemFile(name);
    if (stream)
    {
        m_title.Load(stream);
        stream->Close();
        stream->Release();
    }
    XHypertextSC::sColors white = Colors(0xFFFFFFFF);
    if (m_title.HasTitle())
    {
        XHypertextSC* title = CreateHypertextFromText(m_title.GetMarkup(), TITLE_WIDTH, 0, 0, &white.m_title);
        m_rootSprite->AddChild(title);
        title->MoveTo(XPoint(TITLE_X, TITLE_Y));
        title->Release();
    }

    XHypertextSC::sColors black = Colors(0xFF000000);
    XHypertextSC* pages[2] = {
        CreateNumberedPage(m_files.m_info, number, PAGE_WIDTH, 0, 0, &black.m_title),
        CreateNumberedPage(m_files.m_data, number, PAGE_WIDTH, 0, 0, &black.m_title),
    };
    DWORD tallest = HeightOf(pages[0]) > HeightOf(pages[1]) ? HeightOf(pages[0]) : HeightOf(pages[1]);
    // The text starts 26 below the box top, which leaves 8 under the taller page. Pages of 180 and
    // 240 give a height of 274 and a top of 478 - 274 = 204; a missing page counts as 0.
    int height = (int)tallest + 34;
    int top = BOX_BOTTOM - height;
    for (int i = 0; i < 2; ++i)
        AddBox(i, top, height, pages[i]);

    m_textArea = XNEW(XSprite)(GetPresentation());
    m_rootSprite->AddChild(m_textArea);
    // Ends 15 above the boxes: with a top of 204 the area is 111 high, from 78 to 189.
    // AddDescription reads this rectangle, so it is set first.
    m_textArea->SetRect(XRect(43, 78, 710, top - 93));
    AddDescription(number, top);
    GetPresentation()->AddWheelReceiver(this);
    NotifyCreated();
    return stream ? 0 : 5;
}

// Releases the caller's reference to page once the page hangs in the tree; without a page the box
// keeps just its heading.
void XSoftInfoScene::AddBox(int index, int top, int height, XHypertextSC* page)
{
    int x = 44 + BOX_STEP * index;
    XSprite* fill = CreateSolidSprite(XSize(BOX_WIDTH, height), BOX_FILL);
    m_rootSprite->AddChild(fill);
    fill->MoveTo(XPoint(x, top));
    fill->Release();
    XSprite* frame = CreateBorderSprite(XSize(BOX_WIDTH, height), BOX_FRAME_WIDTH, BOX_FRAME);
    m_rootSprite->AddChild(frame);
    frame->MoveTo(XPoint(x, top));
    frame->Release();
    XPoint at(x + 4, top + 5);
    AddImage(HEADINGS[index], &at, 0, true, false);
    if (!page)
        return;
    m_rootSprite->AddChild(page);
    page->MoveTo(XPoint(x + 10, top + 26));
    page->Release();
}

int XSoftInfoScene::AddPhotos(int number, int& bottom)
{
    int widest = 0;
    bottom = PHOTO_TOP;
    // Counts from 1 to the first number without a file, so with photos 1, 2 and 4 the last is not
    // shown. Two photos of height 100 move bottom from 85 to 195 and then to 305.
    for (int photo = 1; PhotoExists(number, photo); ++photo)
    {
        char name[64];
        snprintf(name, sizeof(name), PHOTO_FORMAT, number, photo);
        XPoint at(PHOTO_X, bottom);
        XSprite* sprite = 0;
        AddImage(name, &at, &sprite, true, false);
        const XRect& rect = sprite->GetRect();
        if (rect.Width() > widest)
            widest = rect.Width();
        bottom += rect.Height() + PHOTO_GAP;
        sprite->Release();
    }
    return widest;
}

void XSoftInfoScene::AddDescription(int number, int boxesTop)
{
    int photosBottom = 0;
    int widest = AddPhotos(number, photosBottom);
    // The bottom passes PHOTO_TOP only when a photo was placed, so the comparison tells whether
    // there are any. A widest photo of 180 and a bottom of 305 give the text a width of 520 and a
    // y limit of 241.
    XHypertextSC* text = photosBottom > PHOTO_TOP ? CreateNumberedPage(m_files.m_text, number, TEXT_WIDTH - widest,
                                                                       photosBottom - 64, SECOND_WIDTH, 0)
                                                  : CreateNumberedPage(m_files.m_text, number, TEXT_WIDTH, 0, 0, 0);
    if (text)
        m_textArea->AddChild(text);
    int visible = m_textArea->GetRect().Height();
    XRect barRect(BAR_X, 78, BAR_WIDTH, visible);
    m_scrollBar = CreateScrollList(m_textArea, &barRect, visible, &m_barContainer);
    DWORD height = HeightOf(text);
    // A short text hides the bar, and the wheel rectangle stays empty. For boxes starting at 204
    // this holds up to a height of 113.
    if (height + 70 < (DWORD)(boxesTop - 20))
        m_barContainer->SetVisible(0);
    else
    {
        if (m_scrollBar)
            m_scrollBar->SetContentHeight(height);
        XRect area = m_textArea->GetRect();
        // Wheel points count from the stage, so the top moves down by CONTENT_TOP. The 17 extra
        // pixels take the right edge from 753 to 770, past the bar at 757 to 768.
        m_wheelArea = XRect(area.left, area.top + CONTENT_TOP, area.Width() + 17, area.Height());
    }
    if (text)
        text->Release();
}

bool XSoftInfoScene::PhotoExists(int number, int photo)
{
    for (const char* format : PHOTO_FILES)
    {
        char name[64];
        snprintf(name, sizeof(name), format, number, photo);
        XStream* stream = GetPresentation()->OpenSystemFile(name);
        if (stream)
        {
            stream->Close();
            stream->Release();
            return true;
        }
    }
    return false;
}

// Takes the place of the scene base's wheel handling.
void XSoftInfoScene::OnWheel(XDispatchState*, DWORD notches, XPoint point)
{
    if (GetPresentation()->IsFramePanelHidden() != 1 || !m_barContainer || !m_barContainer->IsVisible())
        return;
    // notches is unsigned in the message; the cast brings back the negative values that scroll
    // down.
    if (m_wheelArea.Contains(point) && m_scrollBar)
        m_scrollBar->ScrollBy((int)notches);
}

void XSoftInfoScene::ReleaseContent()
{
    if (!m_created)
        return;
    // Cleared first, so the destructor's call finds nothing left to do after an earlier one.
    m_created = 0;
    GetPresentation()->RemoveWheelReceiver(this);
    Keep(m_textArea, 0);
    Keep(m_scrollBar, 0);
    Keep(m_barContainer, 0);
    ReleaseRootSprite();
    XScene::ReleaseContent();
    NotifyDone();
}
