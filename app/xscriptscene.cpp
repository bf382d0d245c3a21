/*
 * Builds a page from a scene script and performs the action behind each link or button that is
 * clicked. Create passes this object to the reader as the builder, along with m_commands, and the
 * page's elements come back through the Add and Text methods, which hang sprites under the root
 * sprite. A button's sprite id is the 1-based place of its command in m_commands: OnCommand
 * follows it to Perform, and OnButtonState uses the same id to find a link's mark. BeginText,
 * AddLink and EndText share one current text and must run in that order.
 */
#include "xscriptscene.h"

#include <stdio.h>
#include <string.h>
#include "xarchive.h"
#include "xbuttonsc.h"
#include "xformatedtextrenderer.h"
#include "xhypertextsc.h"
#include "xscenario.h"
#include "xsoftwarescene.h"
#include "xsolidrenderer.h"
#include "xspmdispatch.h"
#include "xstream.h"
#include "xtestpresentation.h"

XBEGIN_DISPATCH_MAP(XScriptScene, XSpMDispatch::s_id, &XScene::s_dispatchMap)
XSPM_POINT(XSpMDispatch::MSG_BUTTON_CLICK, &XThisClass::OnCommand)
XSPM_VALUES(XSpMDispatch::MSG_BUTTON_STATE, &XThisClass::OnButtonState)
XEND_DISPATCH_MAP()

const char XScriptScene::s_sampleText[] = "<text color=\"1e1e1e\">Ukázka skriptované stránky: </text>"
                                          "<link type=\"www\" url=\"http://www.vantora.example/\">web časopisu</link>";
const char XScriptScene::s_markImage[] = "Global\\Mark";

XScriptScene::XScriptScene(XScenario* scenario)
    : XScene(scenario), m_softwareScene(0), m_sampleText(0), m_created(0), m_textSprite(0), m_textRenderer(0)
{
    // An empty name means that none was restored; Create tests this before it takes the name from
    // its caller.
    m_name[0] = 0;
}

XScriptScene::~XScriptScene()
{
    // Inside the destructor this call resolves to this class's own ReleaseContent, and it does
    // nothing if the content was already released.
    ReleaseContent();
    m_commands.RemoveAll();
    m_marks.RemoveAll();
}

int XScriptScene::Create(XSprite* parent, const char* name)
{
    BeginCreate(parent, XRect(0, 0, PAGE_WIDTH, PAGE_HEIGHT));
    m_created = 1;
    // A name restored by SaveLoadState wins over the argument. A name that does not fit with its
    // terminator is not copied, so m_name stays empty, no script is read and the page shows just
    // the sample text.
    if (!m_name[0] && name && XDATA_CHECK(strlen(name) < NAME_SIZE))
        strcpy(m_name, name);
    if (m_name[0])
    {
        XSceneScriptReader reader(this, m_commands);
        reader.Read(m_name);
    }
    AddSampleText();
    NotifyCreated();
    return 0;
}

// The hypertext takes its scene before its text: links and pictures reach the scene.
void XScriptScene::AddSampleText()
{
    // Unlike the sprites of AddImage, this one is not released after AddChild: the scene keeps its
    // reference in m_sampleText until ReleaseContent.
    m_sampleText = XNEW(XHypertextSC)(GetPresentation());
    m_sampleText->SetScene(this);
    m_sampleText->SetText(s_sampleText, -1);
    m_sampleText->Layout(SAMPLE_WIDTH, 0, 0);
    m_rootSprite->AddChild(m_sampleText);
    m_sampleText->Move(XSprite::MOVE_TOP_LEFT, SAMPLE_X, SAMPLE_Y);
}

// Only what Create built is taken down: the embedded scene was never created.
void XScriptScene::ReleaseContent()
{
    // The flag makes a repeated call harmless, such as the destructor's after an explicit release,
    // and keeps NotifyDone to one call for each Create.
    if (!m_created)
        return;
    m_created = 0;
    if (m_softwareScene)
        Keep(m_softwareScene, 0);
    Keep(m_sampleText, 0);
    ReleaseRootSprite();
    XScene::ReleaseContent();
    NotifyDone();
}

DWORD XScriptScene::SaveLoadState(XArchive* archive, int loading)
{
    // Only the value 1 loads; any other value of loading writes the name.
    if (loading == 1)
        archive->ReadString(m_name, sizeof(m_name));
    else
        archive->WriteString(m_name);
    return 0;
}

// ---- building

XStream* XScriptScene::OpenFile(const char* path)
{
    return GetPresentation()->OpenSystemFile(path);
}

// The creating reference is dropped at the end, so from then on the sprite lives through its
// parent, the root sprite. AddSolid and AddButton follow the same pattern.
void XScriptScene::AddImage(int x, int y, const char* image)
{
    XSprite* sprite = CreateSprite(image);
    m_rootSprite->AddChild(sprite);
    sprite->Move(XSprite::MOVE_TOP_LEFT, x, y);
    sprite->LockInput(0);
    sprite->Release();
}

// Returns the highest link number found in the hot areas, which is the link count when links are
// numbered from 1. Areas numbered 1, 1 and 2 give 2, and a text without areas gives 0. The width
// and the markup must be set before CalcSize, whose result becomes the sprite's height.
unsigned int XScriptScene::BeginText(int x, int y, int width, const char* markup)
{
    m_textRenderer = GetPresentation()->CreateTextRenderer(3);
    m_textRenderer->SetWidth((unsigned int)width);
    m_textRenderer->SetText(markup);
    int height = m_textRenderer->CalcSize();
    m_textSprite = XNEW(XSprite)(GetPresentation());
    m_textSprite->SetRenderer(m_textRenderer);
    m_rootSprite->AddChild(m_textSprite);
    m_textSprite->SetRect(XRect(x, y, width, height));
    m_textRenderer->BuildHotAreas();
    const XFormatedTextRenderer::sHotAreaInfo* first = 0;
    const XFormatedTextRenderer::sHotAreaInfo* end = 0;
    m_textRenderer->GetHotAreas(&first, &end);
    unsigned int links = 0;
    for (const XFormatedTextRenderer::sHotAreaInfo* area = first; area && area != end; ++area)
        if (area->m_index > links)
            links = area->m_index;
    return links;
}

// Link k of the text owns the hot areas numbered k + 1.
void XScriptScene::AddLink(unsigned int link, DWORD command, const XPoint* mark)
{
    // The mark starts hidden and OnButtonState shows it. The entry in m_marks holds a bare pointer
    // without a reference of its own; the root sprite keeps the mark alive.
    if (mark)
    {
        XSprite* sprite = CreateSprite(s_markImage);
        m_rootSprite->AddChild(sprite);
        sprite->Move(XSprite::MOVE_TOP_LEFT, mark->x, mark->y);
        sprite->SetVisible(0);
        sprite->LockInput(0);
        sMark entry = {command, sprite};
        m_marks.Add(entry);
        sprite->Release();
    }
    const XFormatedTextRenderer::sHotAreaInfo* area = 0;
    const XFormatedTextRenderer::sHotAreaInfo* end = 0;
    // Several areas can carry one link's number, and each gets its own button with the same
    // command, so all parts of the link react alike. Link 0 takes the areas numbered 1. The
    // buttons are children of the text sprite, so the area coordinates are used without adding the
    // text's position.
    m_textRenderer->GetHotAreas(&area, &end);
    for (; area && area != end; ++area)
        if (area->m_index == link + 1)
            AddInvisibleButton(
                m_textSprite,
                XRect(area->m_left, area->m_top, area->m_right - area->m_left, area->m_bottom - area->m_top), command);
}

void XScriptScene::EndText()
{
    Keep(m_textSprite, 0);
    Keep(m_textRenderer, 0);
}

void XScriptScene::AddInvisibleButton(XSprite* parent, const XRect& area, DWORD command)
{
    // An empty area gets no button. Otherwise the button has a size but no pictures, so the text
    // below it stays visible.
    if (area.Width() <= 0 || area.Height() <= 0)
        return;
    XButtonImageSet set;
    set.m_reserved = 0;
    set.m_size = area.Size();
    XButtonSC* button = XNEW(XButtonSC)(GetPresentation());
    button->Create(set);
    button->SetId(command);
    button->SetNotifyTarget(this);
    parent->AddChild(button);
    button->Move(XSprite::MOVE_TOP_LEFT, area.left, area.top);
    button->Release();
}

void XScriptScene::AddButton(int x, int y, const char* prefix, DWORD command)
{
    // The two extra bytes hold the suffix: a prefix "Global\Ok" gives the images "Global\OkHi" and
    // "Global\OkLo". A longer prefix is cut by snprintf instead of overrunning the buffer.
    char normal[XSceneScriptReader::PATH_SIZE + 2];
    char hover[XSceneScriptReader::PATH_SIZE + 2];
    snprintf(normal, sizeof(normal), "%sHi", prefix);
    snprintf(hover, sizeof(hover), "%sLo", prefix);
    XPoint offset(0, 0);
    XButtonSC* button = CreateButton(normal, hover, &offset, command);
    m_rootSprite->AddChild(button);
    button->Move(XSprite::MOVE_TOP_LEFT, x, y);
    button->Release();
}

// The position and the name are ignored. MakeSoftwareScene is virtual and an override may return
// null, hence the test.
void XScriptScene::AddSoft(int, int, const char*)
{
    m_softwareScene = MakeSoftwareScene();
    if (m_softwareScene)
        m_softwareScene->SetQuiet();
}

XScene* XScriptScene::MakeSoftwareScene()
{
    return XNEW(XSoftwareScene)(GetScenario());
}

void XScriptScene::AddSolid(int x, int y, int width, int height, DWORD color)
{
    XSprite* sprite = CreateSolidSprite(XSize(width, height), color);
    m_rootSprite->AddChild(sprite);
    sprite->SetRect(XRect(x, y, width, height));
    sprite->LockInput(0);
    sprite->Release();
}

void XScriptScene::ShowScriptError(const char* message)
{
    GetPresentation()->GetModalUI()->ShowMessage(0, message, XSceneScriptReader::s_errorCaption, MB_OK);
}

// ---- actions

void XScriptScene::OnCommand(XDispatchState* state, XPoint)
{
    // The sound plays before the id is checked. A missing sender gives id 0, which fails the
    // check; with three commands the ids 1 to 3 pass and id 3 selects element 2.
    GetPresentation()->PlayClickSound(1);
    DWORD id = state->m_sender ? static_cast<XSprite*>(state->m_sender)->GetId() : 0;
    if (!XDATA_CHECK(id >= 1 && id <= m_commands.GetCount()))
        return;
    // Perform works on a copy, so it does not depend on the array element while an action such as
    // Back or GoToPage changes the page.
    sCommand command = m_commands.ElementAt(id - 1);
    Perform(command);
}

void XScriptScene::Perform(const sCommand& command)
{
    XTestPresentation* presentation = GetPresentation();
    switch (command.m_letter)
    {
    case 'A':
        presentation->OpenDocument(XSceneScriptReader::GetDocumentType(command.m_digit), command.m_text);
        break;
    case 'B':
        GetScenario()->Back();
        break;
    case 'C':
    {
        // The digit 'F' asks for a target file, any other digit for a directory. A null target
        // copies nothing; otherwise the returned string belongs to this code and is freed after
        // the copy.
        char* target = command.m_digit == 'F' ? presentation->ChooseFileTarget(command.m_name)
                                              : presentation->ChooseTargetDirectory(command.m_name);
        if (target)
        {
            presentation->CopyFiles(command.m_text, target, 0);
            XDebugFree(target);
        }
        break;
    }
    case 'D':
        presentation->ExploreFolder(command.m_text);
        break;
    case 'E':
        presentation->OpenAddress(1, command.m_text);
        break;
    case 'M':
        presentation->OpenAddress(0, command.m_text);
        break;
    case 'P':
        GetScenario()->GoToPage(command.m_text, 1, 0);
        break;
    case 'R':
        presentation->RunProgram(command.m_text);
        break;
    default:
        break;
    }
}

// The menu's pointer convention: the hover sound and the own pointer on hovering, the own
// pointer while pressed, the arrow otherwise. A link's mark shows while hovered or pressed.
void XScriptScene::OnButtonState(XDispatchState* state, DWORD, DWORD newState)
{
    bool lit = GetPresentation()->ShowHoverFeedback(newState);
    DWORD id = state->m_sender ? static_cast<XSprite*>(state->m_sender)->GetId() : 0;
    XSprite* mark = FindMark(id);
    if (mark)
        mark->SetVisible(lit ? 1 : 0);
}

// Returns the first mark entered for the command, or null for buttons and links without a mark,
// which OnButtonState then leaves alone.
XSprite* XScriptScene::FindMark(DWORD command) const
{
    for (unsigned int i = 0; i < m_marks.GetCount(); ++i)
        if (m_marks.ElementAt(i).m_command == command)
            return m_marks.ElementAt(i).m_sprite;
    return 0;
}
