/*
 * Shows one section's programs as a scrolling list of line buttons, with the details, description,
 * screenshot and actions of the selected one beside it. Create builds the fixed sprites, then
 * LoadList parses the file, ShowSection makes a line per program and SelectItem fills the rest.
 * Line clicks and arrow keys come back to SelectItem, and m_list holds the selection. The drivers
 * page runs through the same code, where m_drivers swaps the rectangles and puts two text pages in
 * place of the section buttons and the screenshot. ReleaseContent takes it all down.
 */
#include "xsoftlistscene.h"
#include <stdio.h>
#include <string.h>
#include "xbuttonsc.h"
#include "xfilestream.h"
#include "xformatedtextrenderer.h"
#include "xhypertextsc.h"
#include "ximagesprite.h"
#include "xscenario.h"
#include "xscrollsprite.h"
#include "xsolidrenderer.h"
#include "xspmdispatch.h"
#include "xstring.h"
#include "xtestpresentation.h"

XBEGIN_DISPATCH_MAP(XSoftListScene, XSpMDispatch::s_id, &XScene::s_dispatchMap)
XSPM_POINT(XSpMDispatch::MSG_BUTTON_CLICK, &XThisClass::OnCommand)
XSPM_VALUES(XSpMDispatch::MSG_BUTTON_STATE, &XThisClass::OnButtonState)
XSPM_VALUE_POINT(XSpMDispatch::MSG_MOUSE_WHEEL, &XThisClass::OnWheel)
XSPM_VALUE_HALVES(XSpMDispatch::MSG_KEY_DOWN, &XThisClass::OnKey)
XEND_DISPATCH_MAP()

namespace {

const char* const kListFiles[] = {"Antiviry", "Servis", "Topware", "TemaCD", "Vyzkousejte"};
const char kDriversFile[] = "Data\\SoftList\\Ovladace.ini";
const char kTemplateFile[] = "Data\\Print.tmp";
const char kCaption[] = "Vantora";
// A hex escape runs on while hex digits follow, so a changed text must not put 0-9 or a-f right
// after one.
const char kExportFailed[] = "Chyba p\xf8i spu\x9at\x9en\xed tiskov\xe9ho n\xe1hledu";
const char kBlack[] = "<c=#000000>";

const int kSectionX[] = {141, 205, 269, 351, 433};
const int kSectionY = 8;
const XRect kScreenshot(522, 278, 266, 200);

struct sDetailRow
{
    const char* m_name;
    int m_valueX;
    int m_width;
};
// Same order as the values in ShowDetails, where row 2 is the system list. The name picks the
// label image, m_valueX counts from kDetailX and m_width goes to the text renderer.
const sDetailRow kRows[] = {
    {"Verze", 64, 160},   {"Typ", 64, 160},  {"System", 64, 130}, {"Velikost", 90, 160},
    {"Licence", 90, 140}, {"Cena", 90, 160}, {"Doba", 130, 100},
};
const int kDetailX = 286;
const int kLabelY = 35;
const int kValueY = 40;
const int kRowPitch = 50;
const int kRowHeight = 30;

// In the order of the ids from ID_RUN on, and of the indexes SelectItem uses to show or hide the
// actions.
const char* const kActionNames[] = {"Run", "Install", "Save", "WWW", "Export"};
const int kActionX = 293;
const int kActionPitch = 40;
const int kActionY = 479;
const XPoint kHint(286, 460);
const XPoint kWwwHint(286, 461);

// The list and the description, for the sections and for the drivers.
const XRect kList(13, 52, 267, 470);
const XRect kDriversList(13, 279, 267, 243);
const XRect kListBar(269, 52, 11, 470);
const int kListVisible = 472;
const XRect kDriversListBar(269, 279, 11, 243);
const int kDriversListVisible = 243;
const int kLineIndent = 37;
const DWORD kLineBand = 0x26acacac;
const DWORD kLineSeparator = 0x80acacac;
const int kLineTextWiden = 150;
const XPoint kLineText(5, 3);

const int kDescriptionX = 532;
const int kDescriptionY = 58;
const int kDriversDescriptionY = 284;
const int kDescriptionHeight = 215;
const int kDriversDescriptionHeight = 235;
const int kDescriptionWidth = 245;
const int kDescriptionBarWidth = 235;
const int kDescriptionPaneWide = 290;
const int kDescriptionPaneNarrow = 260;
const XRect kDescriptionBar(777, 52, 11, 222);
const int kDescriptionVisible = 220;
const XRect kDriversDescriptionBar(777, 284, 11, 237);

const int kPagesWidth = 245;
const char* const kDriversPages[] = {"Hardware\\Linky", "Hardware\\Topy"};
const XPoint kDriversPagePlaces[] = {XPoint(24, 62), XPoint(532, 62)};

const int kContentTop = 66;
const DWORD kKeyUp = 38;
const DWORD kKeyDown = 40;

// The id of the button that forwarded the message; 0 for none.
DWORD SenderId(XDispatchState* state)
{
    XSprite* sender = static_cast<XSprite*>(state->m_sender);
    return sender ? sender->GetId() : 0;
}

}  // namespace

XSoftListScene::XSoftListScene(XScenario* scenario)
    : XScene(scenario),
      m_drivers(0),
      m_listSprite(0),
      m_listBar(0),
      m_descriptionBar(0),
      m_listBarBackground(0),
      m_descriptionBarBackground(0),
      m_descriptionPane(0),
      m_description(0),
      m_screenshot(0),
      m_screenshotData(0),
      m_registered(0)
{
    // ReleaseContent tests these pointers one by one, so those not filled must be 0, such as the
    // section buttons on the drivers page.
    memset(m_labels, 0, sizeof(m_labels));
    memset(m_values, 0, sizeof(m_values));
    memset(m_renderers, 0, sizeof(m_renderers));
    memset(m_actions, 0, sizeof(m_actions));
    memset(m_hints, 0, sizeof(m_hints));
    memset(m_sectionButtons, 0, sizeof(m_sectionButtons));
    memset(m_pages, 0, sizeof(m_pages));
}

XSoftListScene::~XSoftListScene()
{
    ReleaseContent();
}

int XSoftListScene::Create(XSprite* layer, DWORD section)
{
    BeginCreate(layer, XRect(0, 0, 800, 600));
    m_drivers = section == DRIVERS;
    // The order matters: ShowSection needs the list sprite and its bar as well as the loaded
    // items, and SelectItem needs the lines and the action buttons. With an empty list SelectItem
    // returns at once and the details stay hidden.
    CreateSectionButtons(section);
    CreateDetailRows();
    CreateListAndDescription();
    CreateActions();
    LoadList(section);
    ShowSection(0);
    SelectItem(0);
    GetPresentation()->AddWheelReceiver(this);
    GetPresentation()->AddKeyReceiver(this);
    m_registered = 1;
    NotifyCreated();
    return 0;
}

void XSoftListScene::CreateSectionButtons(DWORD section)
{
    // The drivers page returns early with no section buttons and no screenshot sprite, so
    // m_screenshot stays 0 and ShowScreenshot does nothing.
    if (m_drivers)
    {
        for (int i = 0; i < 2; ++i)
        {
            XHypertextSC* page = CreateHypertext(kDriversPages[i], kPagesWidth, 0, 0, 0);
            if (!page)
                continue;
            GetRootSprite()->AddChild(page);
            page->MoveTo(kDriversPagePlaces[i]);
            m_pages[i] = page;
        }
        return;
    }
    for (int i = 0; i < SECTION_BUTTONS; ++i)
    {
        char normal[64], hover[64];
        snprintf(normal, sizeof(normal), "SoftList\\Sections\\Sect%iHi", i + 1);
        snprintf(hover, sizeof(hover), "SoftList\\Sections\\Sect%iLo", i + 1);
        // The id is the section number, which OnCommand passes to GoTo.
        XButtonSC* button = CreateButton(normal, hover, 0, i + 1);
        GetRootSprite()->AddChild(button);
        button->MoveTo(XPoint(kSectionX[i], kSectionY));
        if (section == (DWORD)i + 1)
            button->Disable(2);
        m_sectionButtons[i] = button;
    }
    m_screenshot = XNEW(XImageSprite)(GetPresentation());
    m_screenshot->SetRect(kScreenshot);
    m_screenshot->Init();
    m_screenshot->SetBoxSize(kScreenshot.Size());
    m_screenshot->SetVisible(0);
    GetRootSprite()->AddChild(m_screenshot);
}

void XSoftListScene::CreateDetailRows()
{
    for (int row = 0; row < DETAIL_ROWS; ++row)
    {
        char name[64];
        snprintf(name, sizeof(name), "SoftList\\Info\\%s", kRows[row].m_name);
        m_labels[row] = CreateSprite(name);
        m_labels[row]->SetVisible(0);
        m_labels[row]->MoveTo(XPoint(kDetailX, kLabelY + kRowPitch * row));
        GetRootSprite()->AddChild(m_labels[row]);
        m_values[row] = XNEW(XSprite)(GetPresentation());
        m_values[row]->SetVisible(0);
        GetRootSprite()->AddChild(m_values[row]);
        m_renderers[row] = GetPresentation()->CreateTextRenderer(3);
        m_renderers[row]->SetWidth(kRows[row].m_width);
    }
}

void XSoftListScene::CreateListAndDescription()
{
    // Kept in a member, as ShowSection takes the line width from it, SelectItem the visible height
    // and OnWheel the area to test.
    m_listRect = m_drivers ? kDriversList : kList;
    m_listSprite = XNEW(XSprite)(GetPresentation());
    m_listSprite->SetRect(m_listRect);
    GetRootSprite()->AddChild(m_listSprite);
    XRect listBar = m_drivers ? kDriversListBar : kListBar;
    m_listBar =
        CreateScrollList(m_listSprite, &listBar, m_drivers ? kDriversListVisible : kListVisible, &m_listBarBackground);

    m_descriptionPane = XNEW(XSprite)(GetPresentation());
    GetRootSprite()->AddChild(m_descriptionPane);
    m_description = XNEW(XHypertextSC)(GetPresentation());
    m_description->SetScene(this);
    m_descriptionPane->AddChild(m_description);
    XRect descriptionBar = m_drivers ? kDriversDescriptionBar : kDescriptionBar;
    m_descriptionBar =
        CreateScrollList(m_descriptionPane, &descriptionBar,
                         m_drivers ? kDriversDescriptionHeight : kDescriptionVisible, &m_descriptionBarBackground);
    if (m_descriptionBarBackground)
        m_descriptionBarBackground->SetVisible(0);
}

void XSoftListScene::CreateActions()
{
    for (int i = 0; i < ACTIONS; ++i)
    {
        char normal[64], hover[64], hint[64];
        snprintf(normal, sizeof(normal), "SoftList\\Actions\\%sHi", kActionNames[i]);
        snprintf(hover, sizeof(hover), "SoftList\\Actions\\%sLo", kActionNames[i]);
        snprintf(hint, sizeof(hint), "SoftList\\Actions\\%sHint", kActionNames[i]);
        m_actions[i] = CreateButton(normal, hover, 0, ID_RUN + i);
        m_actions[i]->MoveTo(XPoint(kActionX + kActionPitch * i, kActionY));
        m_actions[i]->SetVisible(0);
        GetRootSprite()->AddChild(m_actions[i]);
        m_hints[i] = CreateSprite(hint);
        m_hints[i]->MoveTo(ID_RUN + i == ID_WWW ? kWwwHint : kHint);
        m_hints[i]->SetVisible(0);
        GetRootSprite()->AddChild(m_hints[i]);
    }
}

// An unknown section, a missing file or a failed load leaves the list empty, and the scene comes
// up without lines.
void XSoftListScene::LoadList(DWORD section)
{
    char name[64];
    if (m_drivers)
        snprintf(name, sizeof(name), "%s", kDriversFile);
    else if (section >= 1 && section <= SECTION_BUTTONS)
        snprintf(name, sizeof(name), "Data\\SoftList\\%s.ini", kListFiles[section - 1]);
    else
        return;
    XStream* stream = GetPresentation()->OpenSystemFile(name);
    if (!stream)
        return;
    m_list.Load(stream);
    stream->Close();
    stream->Release();
}

void XSoftListScene::ShowSection(unsigned int slot)
{
    XSoftList::sSection& section = m_list.GetSection(slot);
    int width = m_listRect.Width();
    int y = 0;
    for (unsigned int i = 0; i < section.m_items.GetCount(); ++i)
    {
        XSoftList::sSoftItem& item = section.m_items.ElementAt(i);
        XFormatedTextRenderer* text = GetPresentation()->CreateTextRenderer(3);
        // Leaves 230 of the list's 267 pixels for the name. Lines need not be equally high, so
        // each takes its height from CalcSize.
        text->SetWidth(width - kLineIndent);
        XString markup("<s=12>");
        markup.Append(kBlack);
        markup.Append(item.m_name);
        text->SetText(markup.GetText());
        int height = text->CalcSize();

        XSolidRenderer* band = XNEW(XSolidRenderer)();
        band->SetSize(XSize(width, height));
        band->SetColor(kLineBand);
        XButtonImageSet set = XButtonImageSet();
        set.m_size = XSize(width, height);
        for (int state = 2; state <= 3; ++state)
        {
            // The offset cancels the y - 2 at which the button is placed below, so the band starts
            // exactly at y while the button itself begins 2 pixels higher.
            set.m_pictures[state].m_offset = XPoint(0, 2);
            set.m_pictures[state].m_renderer = band;
        }
        XButtonSC* button = XNEW(XButtonSC)(GetPresentation());
        button->Create(set);
        band->Release();
        // OnCommand subtracts ID_LINE again to get the index of the item.
        button->SetId(ID_LINE + i);
        button->SetNotifyTarget(this);
        m_listSprite->AddChild(button);
        button->MoveTo(XPoint(0, y - 2));

        XSprite* label = XNEW(XSprite)(GetPresentation());
        label->SetRenderer(text);
        text->Release();
        XRect rect = label->GetRect();
        rect.right += kLineTextWiden;
        label->SetRect(rect);
        label->LockInput(0);
        button->AddChild(label);
        label->MoveTo(kLineText);
        label->Release();

        XSprite* separator = CreateSolidSprite(XSize(width, 1), kLineSeparator);
        m_listSprite->AddChild(separator);
        separator->MoveTo(XPoint(0, y + height));
        separator->Release();

        // The item keeps the button's first reference; SelectItem uses it to mark the line and
        // ReleaseContent gives it back.
        item.m_button = button;
        y += height;
    }
    // In a section list, 30 lines of 18 make 540, more than the 472 visible, and the bar stays; 20
    // lines make 360 and it goes. OnWheel and SelectItem take a hidden background as a list that
    // does not scroll.
    if (m_listBarBackground && y <= (m_drivers ? kDriversListVisible : kListVisible))
        m_listBarBackground->SetVisible(0);
    if (m_listBar)
        m_listBar->SetContentHeight(y);
}

void XSoftListScene::SelectItem(int index)
{
    int previous = m_list.GetSelected();
    XSoftList::sSoftItem* item = index >= 0 ? m_list.GetItem(index) : 0;
    // A repeated or out-of-range index changes nothing. previous is read before Select replaces
    // it, as it is needed to enable the old line.
    if (index == previous || !item)
        return;
    if (previous >= 0 && m_list.GetItem(previous)->m_button)
        m_list.GetItem(previous)->m_button->Enable();
    XButtonSC* line = item->m_button;
    if (line)
    {
        // The selected line is the disabled one; Enable above brings back the line before it, so
        // at most one is disabled.
        line->Disable(2);
        if (m_listBar && m_listBarBackground && m_listBarBackground->IsVisible())
        {
            const XRect& rect = line->GetRect();
            int position = m_listSprite->GetOrigin().y;
            // Lines are placed 2 pixels above their row, so the first has a top of -2 and needs no
            // scrolling at position 0. Otherwise the list moves by an amount taken from the line's
            // height, a height of 20 giving a ScrollBy of 4: up for a line above the visible part,
            // down for one below it.
            if (rect.top < position - 2)
                m_listBar->ScrollBy(rect.Height() * 2 / 10);
            else if (rect.bottom > position + m_listRect.Height())
                m_listBar->ScrollBy(-(rect.Height() * 2 / 10));
        }
    }
    m_list.Select(index);
    ShowDetails(*item);
    // Run, install and web need a file or an address in the item; save and export are offered for
    // each one.
    m_actions[0]->SetVisible(*item->m_program != 0);
    m_actions[1]->SetVisible(*item->m_installer != 0);
    m_actions[2]->SetVisible(1);
    m_actions[3]->SetVisible(*item->m_www != 0);
    m_actions[4]->SetVisible(1);
    ShowDescription(*item);
    ShowScreenshot(*item);
}

// Columns 6 to 9 form the right half: they put a tag before the name and a line break after it.
// Columns 1 to 5 end without a break, so the right-hand partner follows in the same line.
void XSoftListScene::AppendSystem(XString& text, bool supported, const char* name, int column)
{
    if (column >= 6)
        text.Append("<e 70>");
    text.Append(supported ? "<c=#000000><b>" : "<c=#9b9b9b>");
    text.Append(name);
    if (supported)
        text.Append("<b>");
    if (column >= 6)
        text.Append("\n");
}

void XSoftListScene::ShowDetails(const XSoftList::sSoftItem& item)
{
    // Pairs the halves: Win 3.1 with Win 2000, Win 95 with Win XP, Win 98 with Mac OS, Win ME with
    // Linux, and Win NT alone at the end. The numbers count from 1, so 1 is taken off for the
    // index.
    static const int order[] = {1, 6, 2, 7, 3, 8, 4, 9, 5};
    static const char* const systems[] = {"Win 3.1",  "Win 95", "Win 98", "Win ME", "Win NT",
                                          "Win 2000", "Win XP", "Mac OS", "Linux"};
    // Row 2 has no string, since the system list is built from the flags below; its 0 is never
    // read through.
    const char* values[DETAIL_ROWS] = {
        item.m_version, item.m_type,    0,
        item.m_size,    item.m_licence, strcmp(item.m_price, "0") == 0 ? "Zdarma" : item.m_price,
        item.m_time};
    int shown = 0, extra = 0;
    for (int row = 0; row < DETAIL_ROWS; ++row)
    {
        XString markup;
        if (row == 2)
            for (int column : order)
                AppendSystem(markup, item.m_systems[column - 1] != 0, systems[column - 1], column);
        else if (row > 1 || *values[row])
        {
            markup.Append(kBlack);
            markup.Append(values[row]);
        }
        // Version and type are hidden when empty. The other rows hold at least a colour tag and so
        // are shown even with an empty value.
        bool show = *markup.GetText() != 0;
        m_labels[row]->SetVisible(show);
        m_values[row]->SetVisible(show);
        if (!show)
            continue;
        m_renderers[row]->SetText(markup.GetText());
        int height = m_renderers[row]->CalcSize();
        m_values[row]->SetRenderer(m_renderers[row]);
        // shown counts visible rows, so a hidden one leaves no gap, and extra adds what taller
        // rows need. With the version hidden, a type of normal height and a system text 80 high,
        // extra is 50 and the size label lands at 35 + 100 + 50 = 185.
        m_values[row]->MoveTo(XPoint(kDetailX + kRows[row].m_valueX, kValueY + kRowPitch * shown + extra));
        m_labels[row]->MoveTo(XPoint(kDetailX, kLabelY + kRowPitch * shown + extra));
        if (height > kRowHeight)
            extra += height - kRowHeight;
        ++shown;
    }
}

void XSoftListScene::ShowDescription(const XSoftList::sSoftItem& item)
{
    XString markup("<text>");
    markup.Append(item.m_description);
    markup.Append("</text>");
    int length = (int)strlen(markup.GetText());
    m_description->Clear();
    m_description->SetText(markup.GetText(), length);
    m_description->Layout(kDescriptionWidth, 0, 0);
    int available = m_drivers ? kDriversDescriptionHeight : kDescriptionHeight;
    int top = m_drivers ? kDriversDescriptionY : kDescriptionY;
    int height = (int)m_description->GetHeight();
    // Too tall at the full width: the text is laid out again 10 narrower to make room for the bar,
    // and the bar gets the new height. Sections allow 215, drivers 235.
    if (height > available && m_descriptionBar)
    {
        m_descriptionBar->Reset();
        m_description->Clear();
        m_description->SetText(markup.GetText(), length);
        m_description->Layout(kDescriptionBarWidth, 0, 0);
        m_descriptionBarBackground->SetVisible(1);
        // The narrow pane runs from 532 to 792 and so covers the bar at 777 to 788, which lets the
        // wheel work over the bar too.
        m_descriptionRect = XRect(kDescriptionX, top, kDescriptionPaneNarrow, available);
        m_descriptionBar->SetContentHeight(m_description->GetHeight());
    }
    else
    {
        m_descriptionRect = XRect(kDescriptionX, top, kDescriptionPaneWide, available);
        // The text before may have been scrolled, and without a bar nothing else here would bring
        // the origin back.
        m_descriptionPane->SetOrigin(XPoint(0, 0));
        if (m_descriptionBarBackground)
            m_descriptionBarBackground->SetVisible(0);
    }
    m_descriptionPane->SetRect(m_descriptionRect);
}

void XSoftListScene::ShowScreenshot(const XSoftList::sSoftItem& item)
{
    if (!m_screenshot)
        return;
    // The image stays locked while it is shown; the lock ends with the next selection or in
    // ReleaseContent.
    if (m_screenshotData)
        m_screenshotData->Unlock();
    m_screenshotData = 0;
    XImage* image = 0;
    if (*item.m_screenshot)
    {
        m_screenshotData = LoadImageData(item.m_screenshot);
        image = m_screenshotData ? (XImage*)m_screenshotData->Lock() : 0;
    }
    m_screenshot->SetVisible(image != 0);
    if (image)
        m_screenshot->SetImage(image, 1);
}

const char* XSoftListScene::GetField(int n)
{
    return m_list.GetField(n);
}

bool XSoftListScene::ExpandTemplate(XStream* templateStream, XStream* output)
{
    return m_list.ExpandTemplate(templateStream, output);
}

// Appends to path, which the callers pass empty: section folder A, item folder B and *.* give
// A\B\*.*.
void XSoftListScene::ProgramPath(XString& path, const char* file)
{
    const XSoftList::sSoftItem* item = m_list.GetItem(m_list.GetSelected());
    path.Append(m_list.GetSection(0).m_folder);
    path.Append("\\");
    path.Append(item ? item->m_folder : "");
    path.Append("\\");
    path.Append(file);
}

void XSoftListScene::OnCommand(XDispatchState* state, XPoint)
{
    GetPresentation()->PlayClickSound(1);
    DWORD id = SenderId(state);
    // Line ids have no upper end, so the other ids must stay below ID_LINE.
    if (id >= ID_LINE)
        SelectItem((int)(id - ID_LINE));
    else if (id >= 1 && id <= SECTION_BUTTONS)
        GetScenario()->GoTo(8, id);
    else if (id >= ID_RUN && id <= ID_EXPORT)
        Perform(id);
}

void XSoftListScene::Perform(DWORD id)
{
    const XSoftList::sSoftItem* item = m_list.GetItem(m_list.GetSelected());
    if (!item)
        return;
    XTestPresentation* presentation = GetPresentation();
    XString path;
    switch (id)
    {
    case ID_RUN:
    case ID_INSTALL:
        ProgramPath(path, id == ID_RUN ? item->m_program : item->m_installer);
        presentation->RunProgram(path.GetText());
        break;
    case ID_SAVE:
        // A null target ends the case without copying. Otherwise the string is the scene's to
        // free, once folder has its copy.
        if (char* target = presentation->ChooseTargetDirectory(item->m_name))
        {
            ProgramPath(path, "*.*");
            XString folder(target);
            folder.Append("\\");
            XDebugFree(target);
            presentation->CopyFiles(path.GetText(), folder.GetText(), 1);
        }
        break;
    case ID_WWW:
        presentation->OpenAddress(1, item->m_www);
        break;
    default:
        Export();
    }
}

void XSoftListScene::Export()
{
    XTestPresentation* presentation = GetPresentation();
    XStream* templateStream = presentation->OpenSystemFile(kTemplateFile);
    if (!templateStream)
        return;
    const char* path = presentation->GetExportFilePath();
    XFileStream* file = XNEW(XFileStream)();
    // Open answers 0 on success. Without a path the file is never opened, but the object is still
    // released below.
    bool written = path && file->Open(path, XFileStream::MODE_WRITE | XFileStream::MODE_CREATE_ALWAYS, 0) == 0;
    if (written)
    {
        ExpandTemplate(templateStream, file);
        file->Close();
    }
    file->Release();
    templateStream->Close();
    templateStream->Release();
    // One message covers a file that could not be created and one that could not be opened for the
    // user; path is used only if written holds, so it is not null there.
    if (!written || presentation->OpenExportFile(path) != XTestPresentation::RESULT_OK)
        presentation->ShowMessage(kExportFailed, kCaption, MB_OK);
}

void XSoftListScene::OnButtonState(XDispatchState* state, DWORD, DWORD newState)
{
    XTestPresentation* presentation = GetPresentation();
    presentation->PlayClickSound(1);
    bool lit = presentation->ShowHoverFeedback(newState);
    DWORD id = SenderId(state);
    if (id >= ID_RUN && id <= ID_EXPORT)
        m_hints[id - ID_RUN]->SetVisible(lit);
}

void XSoftListScene::OnWheel(XDispatchState*, DWORD notches, XPoint point)
{
    if (GetPresentation()->IsFramePanelHidden() != 1)
        return;
    // Points count from the stage and the rectangles from the content layer, 66 lower: a point at
    // y 118 is the top of the section list at 52.
    point.y -= kContentTop;
    // The two areas do not overlap, so one message moves at most one of them. Each must have its
    // bar showing.
    if (m_listBar && m_listBarBackground->IsVisible() && m_listRect.Contains(point))
        m_listBar->ScrollBy((int)notches);
    if (m_descriptionBar && m_descriptionBarBackground->IsVisible() && m_descriptionRect.Contains(point))
        m_descriptionBar->ScrollBy((int)notches);
}

void XSoftListScene::OnKey(XDispatchState*, DWORD key, UINT, UINT)
{
    int selected = m_list.GetSelected();
    // Stops at both ends without wrapping. With an empty list selected is -1 and both tests fail.
    if (key == kKeyUp && selected > 0)
        SelectItem(selected - 1);
    else if (key == kKeyDown && selected >= 0 && (unsigned int)selected + 1 < m_list.GetCount())
        SelectItem(selected + 1);
}

// Takes the pointer by reference to clear it. Only an XSprite pointer binds here, so members of
// derived types are released by hand in ReleaseContent.
void XSoftListScene::ReleaseSprite(XSprite*& sprite)
{
    if (sprite)
        sprite->Release();
    sprite = 0;
}

void XSoftListScene::ReleaseContent()
{
    // Without a root sprite there is nothing to take down, as in a scene that was never created.
    if (!GetRootSprite())
        return;
    if (m_registered)
    {
        GetPresentation()->RemoveKeyReceiver(this);
        GetPresentation()->RemoveWheelReceiver(this);
        m_registered = 0;
    }
    // Has to come before m_list.Free, which drops the items and with them the pointers needed to
    // release the buttons.
    for (unsigned int i = 0; i < m_list.GetCount(); ++i)
    {
        XSoftList::sSoftItem* item = m_list.GetItem(i);
        if (item->m_button)
            item->m_button->Release();
        item->m_button = 0;
    }
    m_list.Free();
    ReleaseSprite(m_listSprite);
    XSprite* bars[] = {m_listBar, m_descriptionBar};
    for (XSprite* bar : bars)
        if (bar)
            bar->Release();
    m_listBar = m_descriptionBar = 0;
    ReleaseSprite(m_listBarBackground);
    ReleaseSprite(m_descriptionBarBackground);
    ReleaseSprite(m_descriptionPane);
    if (m_description)
        m_description->Release();
    m_description = 0;
    for (int row = 0; row < DETAIL_ROWS; ++row)
    {
        ReleaseSprite(m_labels[row]);
        ReleaseSprite(m_values[row]);
        if (m_renderers[row])
            m_renderers[row]->Release();
        m_renderers[row] = 0;
    }
    for (int i = 0; i < ACTIONS; ++i)
    {
        if (m_actions[i])
            m_actions[i]->Release();
        m_actions[i] = 0;
        ReleaseSprite(m_hints[i]);
    }
    for (int i = 0; i < SECTION_BUTTONS; ++i)
    {
        if (m_sectionButtons[i])
            m_sectionButtons[i]->Release();
        m_sectionButtons[i] = 0;
    }
    for (XSprite*& page : m_pages)
        ReleaseSprite(page);
    if (m_screenshot)
        m_screenshot->Release();
    m_screenshot = 0;
    if (m_screenshotData)
        m_screenshotData->Unlock();
    m_screenshotData = 0;
    ReleaseRootSprite();
    XScene::ReleaseContent();
    NotifyDone();
}
