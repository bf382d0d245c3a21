/*
 * Builds the fixed chrome of an 800 x 600 stage once and then serves the section scenes that draw
 * into its content layer. Create sets up the layers, the hidden backdrop with its two pages, the
 * hint bubble, a timer and the key receiver. After that the class reacts to messages: OnCommand
 * turns a button's id into a page, a setting, an address or a scenario call, the key handlers do
 * the same for shortcuts, and the timer keeps a shown hint at the pointer. Settings take effect at
 * each click, and Cancel puts back the copy taken when the page opened. ReleaseContent undoes
 * Create.
 */
#include "xframescene.h"

#include <initializer_list>
#include <stdio.h>
#include <string.h>
#include "xbuttonsc.h"
#include "xbuttonstatebehaviour.h"
#include "xformatedtextrenderer.h"
#include "xscenario.h"
#include "xspmdispatch.h"

XBEGIN_DISPATCH_MAP(XFrameScene, XSpMDispatch::s_id, &XScene::s_dispatchMap)
XSPM_POINT(XSpMDispatch::MSG_BUTTON_CLICK, &XThisClass::OnCommand)
XSPM_VALUES(XSpMDispatch::MSG_BUTTON_STATE, &XThisClass::OnButtonState)
XSPM_VALUE_HALVES(XSpMDispatch::MSG_KEY_DOWN, &XThisClass::OnKey)
XSPM_VALUE_HALVES(XSpMDispatch::MSG_CHAR, &XThisClass::OnChar)
XSPM_VALUE(XSpMDispatch::MSG_TIMER, &XThisClass::OnTimer)
XEND_DISPATCH_MAP()

namespace {

// The addresses behind the About page's links (50 and 60 have no button); none is shown.
struct sAddress
{
    DWORD m_id;
    const char* m_address;
};

const sAddress s_addresses[] = {
    {XFrameScene::ID_MAKER_MAIL, "kontakt@ravel.example"},    {XFrameScene::ID_MAIL, "redakce@vantora.example"},
    {XFrameScene::ID_MAKER_WEB, "http://www.ravel.example/"}, {XFrameScene::ID_WEB, "http://www.vantora.example/"},
    {XFrameScene::ID_WEB_2, "http://www.vantora.example/"},
};

const int STAGE_WIDTH = 800;
const int STAGE_HEIGHT = 600;
// Place and size: 66 + 534 = 600, so the content layer takes the stage below the top 66 rows.
const XRect CONTENT_AREA(0, 66, 800, 534);

struct sSectionButton
{
    const char* m_name;
    int m_x;
};

// The order fixes the ids: entry k gets ID_FIRST_SECTION + k. "Hardware", entry 3, becomes 2004
// and leads to scene 4; the last entry becomes 2007, which is ID_SETTINGS and opens a page instead
// of a scene.
const sSectionButton s_sectionButtons[XFrameScene::SECTION_BUTTONS] = {
    {"Uvod", 0},      {"Novinky", 56},  {"Komunikace", 129}, {"Hardware", 230},
    {"Komerce", 310}, {"Ostatni", 444}, {"Nastaveni", 571},
};
const int SECTION_BUTTON_DX = 4;
const int SECTION_BUTTON_Y = 36;

// Backgrounds of sections 1 to 10; any other section shows the first.
const char* const s_backgrounds[10] = {
    "Uvod", "Novinky", "Komunikace", "Hardware", "SoftKomerce", "Software", "SoftInfo", "SoftList", "Viewer", "Akce",
};

// The software list category of each submenu button.
const DWORD s_submenuCategories[XFrameScene::SUBMENU_BUTTONS] = {1, 3, 5, 4, 2};
// The submenu's category goes along as the second argument of GoTo: button 4003 has index 2 and so
// asks for scene 8 with category 5.
const DWORD SOFTWARE_LIST_SCENE = 8;

// The check buttons in the order of their ids (30 to 33).
struct sCheck
{
    int m_x;
    int m_y;
};
// Entry 1, the sound check, stands above entry 0, the music check: the rows on the page do not
// follow the ids.
const sCheck s_checks[XFrameScene::CHECKS] = {{132, 24}, {132, 7}, {132, 42}, {132, 60}};

// The hint bubble: its size, the tails' anchors, the text's width and place.
const int BUBBLE_WIDTH = 180;
const int BUBBLE_HEIGHT = 102;
// The anchor is the point of the bubble that lands on the pointer, so 10 makes the bubble extend
// to the right of it and 169 to the left.
const int ANCHOR_LEFT = 10;
const int ANCHOR_RIGHT = 169;
// From these limits on the bubble changes sides to stay on the stage. At x 599 it spans 589 to
// 769; at x 600 it spans 431 to 611.
const int HINT_SPLIT_X = 600;
const int HINT_SPLIT_Y = 450;
const int HINT_TEXT_WIDTH = 134;
const int HINT_TEXT_UP_SHIFT = 13;
// Fourteen characters, which makes the limit below 256 - 14 - 3 = 239.
const char HINT_MARKUP[] = "<c=#696969><b>";
// What the buffer holds after the markup, leaving room for two line feeds and the end.
const int HINT_TEXT_LIMIT = XFrameScene::HINT_BUFFER - (int)(sizeof(HINT_MARKUP) - 1) - 3;

// Answers a pointer into the caller's own structure, so writing through it changes that copy alone
// until ApplySettings gets it. The order must match the ids from ID_MUSIC on; the index, 0 to 3,
// is not checked.
int* SettingWord(XTestPresentation::sSettings& settings, int index)
{
    int* words[XFrameScene::CHECKS] = {&settings.m_music, &settings.m_sound, &settings.m_fullscreen,
                                       &settings.m_stored};
    return words[index];
}

// A missing state or sender gives 0, which matches no case or range in OnCommand.
DWORD SenderId(const XDispatchState* state)
{
    return state && state->m_sender ? static_cast<XSprite*>(state->m_sender)->GetId() : 0;
}

}  // namespace

// The null pointers matter before Create: IsPanelHidden, ShowSubmenu, SetSection, SetCheckMark and
// ShowHint test them and leave the missing sprites alone.
XFrameScene::XFrameScene(XScenario* scenario)
    : XScene(scenario),
      m_root(0),
      m_contentLayer(0),
      m_topLayer(0),
      m_backdrop(0),
      m_backButton(0),
      m_submenu(0),
      m_aboutPage(0),
      m_settingsPage(0),
      m_hintBubble(0),
      m_hintTextSprite(0),
      m_hintRenderer(0),
      m_hintKind(HINT_NONE),
      m_hintTimer(0),
      m_section(0),
      m_savedSettings(),
      m_layerFlags(INITIAL_LAYER_FLAGS),
      m_background(0),
      m_created(0)
{
    for (XButtonSC*& button : m_sectionButtons)
        button = 0;
    for (XSprite*& mark : m_checkMarks)
        mark = 0;
    for (XSprite*& bubble : m_bubbles)
        bubble = 0;
}

XFrameScene::~XFrameScene()
{
    // The timer and the key receiver both refer to this object, so they have to be given up before
    // it goes.
    ReleaseContent();
}

const char* XFrameScene::GetAddress(DWORD id)
{
    for (const sAddress& entry : s_addresses)
        if (entry.m_id == id)
            return entry.m_address;
    return 0;
}

// ---- building

int XFrameScene::Create(XSprite* root)
{
    XASSERT(root != 0);
    if (!root)
        return 0;
    m_root = root;
    XTestPresentation::sSettings settings;
    GetPresentation()->GetSettings(&settings);
    BeginCreate(root, XRect(0, 0, STAGE_WIDTH, STAGE_HEIGHT));
    AddPicture(m_rootSprite, "Backgrounds\\Top", 0, 0);
    // Both layers keep the reference they were created with in their members, beside the one in
    // the sprite tree; ReleaseContent gives it up.
    m_contentLayer = XNEW(XSprite)(GetPresentation());
    m_contentLayer->SetRect(CONTENT_AREA);
    m_topLayer = XNEW(XSprite)(GetPresentation());
    m_topLayer->SetRect(XRect(0, 0, STAGE_WIDTH, STAGE_HEIGHT));
    for (XSprite* layer : {m_contentLayer, m_topLayer})
    {
        layer->LockInput(0);
        m_rootSprite->AddChild(layer);
    }
    // The order counts: the back button needs the top layer, and both pages are added to the
    // backdrop.
    BuildTopLayer();
    BuildBackdrop();
    AddButton(m_topLayer, "Frame\\BackHi", "Frame\\BackLo", 717, 564, ID_BACK, &m_backButton);
    BuildAboutPage();
    BuildSettingsPage(settings);
    BuildHintBubble();
    m_hintKind = HINT_NONE;
    // OnTimer compares against this id and ReleaseContent kills it. The hint kind is set first, so
    // a tick finds no hint to move.
    m_hintTimer = GetPresentation()->SetTimer(this, 0, (DWORD)-1, 0);
    m_section = INITIAL_SECTION;
    GetPresentation()->AddKeyReceiver(this);
    // Records that the key receiver is registered, so ReleaseContent removes it only after a
    // complete Create.
    m_created = 1;
    return 0;
}

// With out given, the creation reference passes to the caller, who must release it; otherwise it
// is dropped here and the parent alone keeps the button.
void XFrameScene::AddButton(XSprite* parent, const char* normal, const char* hover, int x, int y, DWORD id,
                            XButtonSC** out)
{
    XButtonSC* button = CreateButton(normal, hover, 0, id);
    parent->AddChild(button);
    button->Move(XSprite::MOVE_TOP_LEFT, x, y);
    if (out)
        *out = button;
    else
        button->Release();
}

void XFrameScene::AddPicture(XSprite* parent, const char* name, int x, int y, XSprite** out)
{
    XSprite* sprite = CreateSprite(name);
    parent->AddChild(sprite);
    sprite->Move(XSprite::MOVE_TOP_LEFT, x, y);
    if (out)
        *out = sprite;
    else
        sprite->Release();
}

void XFrameScene::BuildTopLayer()
{
    // The logo does without AddButton, which passes no offset: here the offset goes to
    // CreateButton and no Move follows.
    const XPoint logoOffset(10, 3);
    XButtonSC* logo = CreateButton("Frame\\VantoraHi", "Frame\\VantoraLo", &logoOffset, ID_LOGO);
    m_topLayer->AddChild(logo);
    logo->Release();
    AddButton(m_topLayer, "AppMenu\\HelpHi", "AppMenu\\HelpLo", 727, 6, ID_HELP);
    AddButton(m_topLayer, "AppMenu\\MinimHi", "AppMenu\\MinimLo", 750, 6, ID_MINIMIZE);
    AddButton(m_topLayer, "AppMenu\\CloseHi", "AppMenu\\CloseLo", 772, 6, ID_CLOSE);
    for (int k = 0; k < SECTION_BUTTONS; ++k)
    {
        char normal[64], hover[64];
        snprintf(normal, sizeof(normal), "CatMenu\\%sHi", s_sectionButtons[k].m_name);
        snprintf(hover, sizeof(hover), "CatMenu\\%sLo", s_sectionButtons[k].m_name);
        // For k = 2 this loads "CatMenu\KomunikaceHi" and "CatMenu\KomunikaceLo" and places the
        // button at x 129 + 4 = 133 with id 2003.
        AddButton(m_topLayer, normal, hover, s_sectionButtons[k].m_x + SECTION_BUTTON_DX, SECTION_BUTTON_Y,
                  ID_FIRST_SECTION + k, &m_sectionButtons[k]);
    }
    AddPicture(m_topLayer, "Frame\\Number", 350, 7);
    AddPicture(m_topLayer, "CatMenu\\Submenu\\Submenu", 415, 62, &m_submenu);
    for (int k = 0; k < SUBMENU_BUTTONS; ++k)
    {
        char hover[64];
        snprintf(hover, sizeof(hover), "CatMenu\\Submenu\\Btn%iLo", k + 1);
        // Three buttons to a row: k = 4 stands at x 12 + 121 = 133, y 11 + 25 = 36, with id 4005.
        AddButton(m_submenu, 0, hover, 12 + 121 * (k % 3), 11 + 25 * (k / 3), ID_FIRST_SUBMENU + k);
    }
}

// An invisible button over the whole stage: it carries the pages and catches every click
// beside them while a page is open.
void XFrameScene::BuildBackdrop()
{
    XButtonImageSet set;
    set.m_size = XSize(STAGE_WIDTH, STAGE_HEIGHT);
    m_backdrop = XNEW(XButtonSC)(GetPresentation());
    m_backdrop->Create(set);
    m_backdrop->SetId(ID_BACKDROP);
    // This button is made by hand, so its id and target are set here; without the target its
    // clicks would not reach OnCommand.
    m_backdrop->SetNotifyTarget(this);
    m_rootSprite->AddChild(m_backdrop);
    // This visibility is also the state that IsPanelHidden reports; there is no separate flag for
    // an open page.
    m_backdrop->SetVisible(0);
}

void XFrameScene::BuildAboutPage()
{
    AddPicture(m_backdrop, "About\\QEL", 5, 34, &m_aboutPage);
    AddButton(m_aboutPage, 0, "About\\QELW1", 256, 30, ID_WEB);
    AddButton(m_aboutPage, 0, "About\\QELM", 57, 210, ID_MAIL);
    AddButton(m_aboutPage, 0, "About\\QELW2", 53, 222, ID_WEB_2);
    // Both pages share the backdrop, so each has a visibility of its own and OpenPanel shows the
    // backdrop together with one page.
    m_aboutPage->SetVisible(0);
}

void XFrameScene::BuildSettingsPage(const XTestPresentation::sSettings& settings)
{
    AddPicture(m_backdrop, "Config\\Config", 0, CONTENT_AREA.top, &m_settingsPage);
    // The width is known only once the picture's sprite exists, so the page is first put at x 0
    // and then moved to touch the right edge: a page 300 wide goes to x 500.
    m_settingsPage->Move(XSprite::MOVE_TOP_LEFT, STAGE_WIDTH - m_settingsPage->GetRect().Width(), CONTENT_AREA.top);
    for (int i = 0; i < CHECKS; ++i)
    {
        XButtonSC* check = 0;
        // The button is held for the loop's length because its mark becomes its child and it may
        // have to be disabled.
        AddButton(m_settingsPage, "Config\\CheckHi", "Config\\CheckLo", s_checks[i].m_x, s_checks[i].m_y, ID_MUSIC + i,
                  &check);
        AddPicture(check, "Config\\CheckMark", 1, 3, &m_checkMarks[i]);
        m_checkMarks[i]->LockInput(0);
        // Only the music and sound checks depend on audio; the other two stay usable.
        if (settings.m_audioAllowed == 0 && (i == 0 || i == 1))
            check->Disable(XButtonStateBehaviour::VISUAL_NORMAL);
        check->Release();
    }
    SetCheckMark(0, settings.m_music);
    SetCheckMark(1, settings.m_sound);
    // These two marks need no real value yet: opening the page calls RefreshConfigChecks, which
    // sets all four from the current settings.
    SetCheckMark(2, 0);
    SetCheckMark(3, 0);
    AddButton(m_settingsPage, 0, "Config\\OKLo", 168, 110, ID_OK);
    AddButton(m_settingsPage, 0, "Config\\CancelLo", 108, 110, ID_CANCEL);
    m_settingsPage->SetVisible(0);
}

void XFrameScene::BuildHintBubble()
{
    m_hintBubble = XNEW(XSprite)(GetPresentation());
    m_hintBubble->SetRect(XRect(0, 0, BUBBLE_WIDTH, BUBBLE_HEIGHT));
    // The names must stay in the order of the BUBBLE_ constants, by which ShowHint picks the
    // picture.
    const char* const names[BUBBLES] = {"Hints\\HintDL", "Hints\\HintDR", "Hints\\HintUL", "Hints\\HintUR"};
    for (int i = 0; i < BUBBLES; ++i)
        AddPicture(m_hintBubble, names[i], 0, 0, &m_bubbles[i]);
    // Kept in a member besides being given to the sprite, because ShowHint sets the text and reads
    // its size through it.
    m_hintRenderer = GetPresentation()->CreateTextRenderer(3);
    m_hintTextSprite = XNEW(XSprite)(GetPresentation());
    m_hintTextSprite->SetRenderer(m_hintRenderer);
    m_hintBubble->AddChild(m_hintTextSprite);
    m_hintTextSprite->Move(XSprite::MOVE_TOP_LEFT, 25, 10);
    m_rootSprite->AddChild(m_hintBubble);
    m_hintBubble->SetVisible(0);
    m_hintBubble->LockInput(0);
    m_hintBubble->LockInput(1);
}

// ---- tearing down

void XFrameScene::ReleaseContent()
{
    for (XSprite*& bubble : m_bubbles)
        Keep(bubble, 0);
    Keep(m_hintTextSprite, 0);
    Keep(m_hintRenderer, 0);
    Keep(m_hintBubble, 0);
    Keep(m_backButton, 0);
    Keep(m_aboutPage, 0);
    Keep(m_settingsPage, 0);
    for (XSprite*& mark : m_checkMarks)
        Keep(mark, 0);
    for (XButtonSC*& button : m_sectionButtons)
        Keep(button, 0);
    Keep(m_submenu, 0);
    Keep(m_contentLayer, 0);
    Keep(m_topLayer, 0);
    Keep(m_backdrop, 0);
    ReleaseRootSprite();
    // The timer id and m_created are cleared once used, so a second call, such as the destructor's
    // after an explicit release, does not kill or remove anything twice.
    if (m_hintTimer)
        GetPresentation()->KillTimer(m_hintTimer);
    m_hintTimer = 0;
    if (m_created)
        GetPresentation()->RemoveKeyReceiver(this);
    m_created = 0;
    // The background shown stays locked only while it is shown.
    if (m_background)
        m_background->Unlock();
    m_background = 0;
    XScene::ReleaseContent();
}

// ---- the frame's services

XSprite* XFrameScene::GetContentLayer()
{
    return m_contentLayer;
}

XSprite* XFrameScene::GetTopLayer()
{
    return m_topLayer;
}

int XFrameScene::GetSection()
{
    return m_section;
}

int XFrameScene::IsPanelHidden()
{
    return m_backdrop && m_backdrop->IsVisible() ? 0 : 1;
}

void XFrameScene::ShowSubmenu(bool show)
{
    if (m_submenu)
        m_submenu->SetVisible(show ? 1 : 0);
}

// The previous background is unlocked once the new one shows, so going round the
// sections keeps one background locked, not one per section visited.
int XFrameScene::SetSection(int section)
{
    // Done before the early return below, since the history can change while the section stays the
    // same, as between two categories of the software list.
    if (m_backButton)
        m_backButton->SetVisible(m_scenario->IsHistoryEmpty() ? 0 : 1);
    if (section == m_section || !m_contentLayer)
        return 0;
    m_section = section;
    char name[64];
    // Section 4 gives "Backgrounds\Hardware"; 0 or 11 gives "Backgrounds\Uvod".
    snprintf(name, sizeof(name), "Backgrounds\\%s",
             section >= 1 && section <= 10 ? s_backgrounds[section - 1] : s_backgrounds[0]);
    XDiscardableData* background = LoadImageData(name);
    m_contentLayer->SetImage((XImage*)background->Lock(), 1);
    // The layer used the old picture's data until SetImage above, so the old lock cannot be given
    // up any earlier.
    if (m_background)
        m_background->Unlock();
    m_background = background;
    return 0;
}

// No frame element is bound to these bits.
void XFrameScene::SetLayerFlags(DWORD set, DWORD clear)
{
    // Clearing wins for a bit in both masks: 0x7F with set 0x80 and clear 0x81 becomes 0xFF and
    // then 0x7E.
    m_layerFlags = (m_layerFlags | set) & ~clear;
}

void XFrameScene::SetCheckMark(int index, int value)
{
    // Only exactly 1 counts as on, the same test FlipSetting uses to toggle.
    if (m_checkMarks[index])
        m_checkMarks[index]->SetVisible(value == 1 ? 1 : 0);
}

void XFrameScene::RefreshConfigChecks()
{
    // Read afresh, because the H and Z keys change settings while the page is closed.
    XTestPresentation::sSettings settings;
    GetPresentation()->GetSettings(&settings);
    for (int i = 0; i < CHECKS; ++i)
        SetCheckMark(i, *SettingWord(settings, i));
}

void XFrameScene::FlipSetting(DWORD id)
{
    // The id must be one of the four check ids, as the index is used without a test.
    int index = (int)(id - ID_MUSIC);
    XTestPresentation::sSettings settings;
    GetPresentation()->GetSettings(&settings);
    int* word = SettingWord(settings, index);
    *word = *word == 1 ? 0 : 1;
    // The mark shows what was applied: an option that cannot be switched keeps its state.
    GetPresentation()->ApplySettings(&settings);
    SetCheckMark(index, *SettingWord(settings, index));
}

// ---- the hint

// Hint texts are markup like every text of the CD; one longer than the bubble's buffer
// holds is cut, which is safe in a single-byte code page.
void XFrameScene::ShowHint(int kind, const char* text, int x, int y)
{
    // Stored first because OnTimer goes by the kind: with HINT_NONE it leaves the bubble alone.
    m_hintKind = kind;
    if (!m_hintBubble)
        return;
    if (kind == HINT_NONE)
    {
        m_hintBubble->SetVisible(0);
        return;
    }
    // The timer's call passes null text while the bubble shows, so it skips this and only moves
    // the bubble. Null text for a hidden bubble shows it empty.
    if (!m_hintBubble->IsVisible() || text)
    {
        const char* shown = text ? text : "";
        size_t length = strnlen(shown, HINT_TEXT_LIMIT);
        char formatted[HINT_BUFFER];
        bool endsLine = length > 0 && shown[length - 1] == '\n';
        // A text that ends its own line gets no line feeds added. The longest case fills the
        // buffer exactly: 14 + 239 + 2 and the final zero make 256.
        snprintf(formatted, sizeof(formatted), "%s%.*s%s", HINT_MARKUP, (int)length, shown, endsLine ? "" : "\n\n");
        m_hintRenderer->SetWidth(HINT_TEXT_WIDTH);
        m_hintRenderer->SetText(formatted);
        m_hintTextSprite->SetRenderer(m_hintRenderer);
        m_hintBubble->SetVisible(1);
    }
    int height = m_hintRenderer->CalcSize();
    for (XSprite* bubble : m_bubbles)
        bubble->SetVisible(0);
    // "Up" here means a bubble hanging below the pointer. A pointer at (650, 500) is neither up
    // nor left, so it gets BUBBLE_DR with anchor (169, 102) and the bubble's corner goes to (481,
    // 398).
    bool up = y < HINT_SPLIT_Y, left = x < HINT_SPLIT_X;
    m_bubbles[up ? (left ? BUBBLE_UL : BUBBLE_UR) : (left ? BUBBLE_DL : BUBBLE_DR)]->SetVisible(1);
    XPoint anchor(left ? ANCHOR_LEFT : ANCHOR_RIGHT, up ? 0 : BUBBLE_HEIGHT);
    int width = m_hintRenderer->GetSize().cx;
    // Centred in the bubble: a text 100 x 40 goes to (40, 31), or to (40, 44) in an up bubble.
    m_hintTextSprite->Move(XSprite::MOVE_TOP_LEFT, (BUBBLE_WIDTH - width) / 2,
                           (BUBBLE_HEIGHT - height) / 2 + (up ? HINT_TEXT_UP_SHIFT : 0));
    m_hintBubble->Move(XSprite::MOVE_TOP_LEFT, x - anchor.x, y - anchor.y);
}

// ---- messages

void XFrameScene::ClosePanel()
{
    // The cast gives the list a single element type. There are no null tests, so Create must have
    // run.
    for (XSprite* sprite : {(XSprite*)m_backdrop, m_settingsPage, m_aboutPage})
        sprite->SetVisible(0);
}

void XFrameScene::OpenPanel(XSprite* page)
{
    m_backdrop->SetVisible(1);
    page->SetVisible(1);
}

void XFrameScene::OnCommand(XDispatchState* state, XPoint)
{
    GetPresentation()->PlayClickSound(1);
    DWORD id = SenderId(state);
    switch (id)
    {
    case ID_OK:
    case ID_BACKDROP:
        // OK and a click beside the page just close it, since each flipped check has already been
        // applied.
        ClosePanel();
        return;
    case ID_PANEL:
        m_backdrop->SetVisible(1);
        return;
    case ID_CANCEL:
        ClosePanel();
        GetPresentation()->ApplySettings(&m_savedSettings);
        return;
    case ID_MUSIC:
    case ID_SOUND:
    case ID_FULLSCREEN:
    case ID_STORE:
        FlipSetting(id);
        return;
    case ID_MAKER_MAIL:
    case ID_MAIL:
        // The first argument tells mail (0) from web pages (1).
        GetPresentation()->OpenAddress(0, GetAddress(id));
        return;
    case ID_MAKER_WEB:
    case ID_WEB:
    case ID_WEB_2:
        GetPresentation()->OpenAddress(1, GetAddress(id));
        return;
    case ID_CLOSE:
    case ID_MINIMIZE:
    case ID_HELP:
        // Ids 1001 to 1003 become scenario commands 1 to 3.
        m_scenario->Command((int)(id - 1000));
        return;
    case ID_LOGO:
        OpenPanel(m_aboutPage);
        return;
    case ID_SETTINGS:
        OpenPanel(m_settingsPage);
        // Taken at each opening, before a check on the page can be clicked, so Cancel returns to
        // this state.
        GetPresentation()->GetSettings(&m_savedSettings);
        RefreshConfigChecks();
        return;
    case ID_BACK:
        m_scenario->Back();
        return;
    default:
        break;
    }
    // ID_SETTINGS was handled above, so this covers 2001 to 2006, scenes 1 to 6.
    if (id >= ID_FIRST_SECTION && id < ID_SETTINGS)
    {
        m_scenario->GoTo(id - 2000, 1);
        m_backdrop->SetVisible(0);
    }
    else if (id >= ID_FIRST_SUBMENU && id <= ID_LAST_SUBMENU)
        m_scenario->GoTo(SOFTWARE_LIST_SCENE, s_submenuCategories[id - ID_FIRST_SUBMENU]);
}

void XFrameScene::OnButtonState(XDispatchState*, DWORD, DWORD newState)
{
    GetPresentation()->ShowHoverFeedback(newState);
}

void XFrameScene::OnKey(XDispatchState*, DWORD key, UINT, UINT)
{
    // A digit's virtual key code in the main row equals its character; the numeric keypad sends
    // other codes and does not match.
    if (key >= '1' && key <= '5')
        m_scenario->OnNumberKey((int)(key - '0'));
    else if (key == VK_F1)
        m_scenario->Command(XScenario::COMMAND_HELP);
}

void XFrameScene::OnChar(XDispatchState*, DWORD character, UINT, UINT)
{
    switch (character)
    {
    // Taken as a character because the key that types it depends on the keyboard layout.
    case '?':
        m_scenario->Command(XScenario::COMMAND_HELP);
        break;
    // Both cases are listed so that Shift and Caps Lock make no difference.
    case 'H':
    case 'h':
        FlipSetting(ID_MUSIC);
        break;
    case 'Z':
    case 'z':
        FlipSetting(ID_SOUND);
        break;
    default:
        break;
    }
}

void XFrameScene::OnTimer(XDispatchState*, DWORD id)
{
    if (id != m_hintTimer || m_hintKind == HINT_NONE)
        return;
    XPoint pointer;
    GetPresentation()->GetMousePos(pointer);
    ShowHint(m_hintKind, 0, pointer.x, pointer.y);
}
