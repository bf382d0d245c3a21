/*
 * Moves the application from one scene to another and back, using a table of what each scene needs
 * and a byte stack of records. A request to go forward runs LeaveScene, which refuses or saves the
 * old scene, then sets the new id, then calls ChangeStarted, which queues the old scene or builds
 * at once. All paths end in CreateScene, where MakeScene picks the class and SetScene restores
 * saved state. m_changePending, m_restoring and m_inputLocked carry a change from these calls to
 * the messages that resume it. Start must run first, because requests are refused while there is
 * no history stream.
 */
#include "xscenario.h"

#include <string.h>
#include "xakcescene.h"
#include "xarchive.h"
#include "xcomercesoftscene.h"
#include "xcomunicscene.h"
#include "xfirstscene.h"
#include "xframescene.h"
#include "xnewsscene.h"
#include "xpictureviewscene.h"
#include "xplaceholderscene.h"
#include "xsoftinfoscene.h"
#include "xsoftlistscene.h"
#include "xsoftwarescene.h"
#include "xspmdispatch.h"
#include "xstackstream.h"
#include "xtestpresentation.h"
#include "xthumbailscene.h"

XBEGIN_DISPATCH_MAP(XScenario, XSpMDispatch::s_id, 0)
XSPM_VALUE(XSpMDispatch::MSG_TIMER, &XThisClass::OnTimer)
XSPM_OBJECT(XSpMDispatch::MSG_SCENE_BUILT, &XThisClass::OnSceneCreated)
XSPM_OBJECT(XSpMDispatch::MSG_SCENE_DONE, &XThisClass::OnSceneDone)
XEND_DISPATCH_MAP()

namespace {

// What each scene is created with after the layer, and the frame section it shows.
enum
{
    ARG_NONE,
    ARG_CATEGORY,
    ARG_PARAMETER,
    ARG_PICTURE_SET
};

struct sFactoryRow
{
    int m_first;
    int m_second;
    int m_section;
};

// Indexed by scene id minus 1, so the rows must stay in id order: id 11 reads row 10, which gives
// set 1, the scene parameter and section 9.
const sFactoryRow s_factory[XScenario::LAST_SCENE] = {
    {ARG_NONE, ARG_NONE, 1},              // 1 introduction
    {ARG_NONE, ARG_NONE, 2},              // 2 news
    {ARG_NONE, ARG_NONE, 3},              // 3 communication programs
    {ARG_CATEGORY, ARG_NONE, 4},          // 4 hardware drivers: the software list of category 10
    {ARG_NONE, ARG_NONE, 5},              // 5 commercial software
    {ARG_NONE, ARG_NONE, 6},              // 6 software overview
    {ARG_PARAMETER, ARG_NONE, 7},         // 7 program detail
    {ARG_PARAMETER, ARG_NONE, 8},         // 8 software list of a category
    {ARG_PARAMETER, ARG_NONE, 10},        // 9 special offer
    {ARG_PICTURE_SET, ARG_NONE, 10},      // 10 thumbnails of picture set 1
    {ARG_PICTURE_SET, ARG_PARAMETER, 9},  // 11 picture viewer: set 1, the picture
};

const DWORD DRIVER_CATEGORY = 10;
const DWORD PICTURE_SET = 1;
// The timer message comes on the fourth frame: the stage behaviour's frame of the second
// tick, after that tick's top-most check, so the window stays top-most until the next tick.
const int FIRST_TIMER_COUNTDOWN = 3;
const DWORD BRING_TO_FRONT_DELAY = 300;

DWORD Argument(int kind, DWORD parameter)
{
    switch (kind)
    {
    case ARG_CATEGORY:
        return DRIVER_CATEGORY;
    case ARG_PARAMETER:
        return parameter;
    case ARG_PICTURE_SET:
        return PICTURE_SET;
    default:
        return 0;
    }
}

}  // namespace

XScenario::XScenario(XTestPresentation* presentation)
    : m_presentation(presentation),
      m_sceneId(0),
      m_sceneParameter(1),
      m_currentScene(0),
      m_changePending(0),
      m_historyArchive(0),
      m_historyStream(0),
      m_restoring(0),
      m_frame(0),
      m_recordArchive(0),
      m_recordStream(0),
      m_restoreStart(0),
      m_inputLocked(0),
      m_sceneBuilt(0),
      m_firstScene(1),
      m_timerId(0)
{
    XASSERT(presentation != 0);
}

XScenario::~XScenario()
{
    Destroy();
}

XFrameScene* XScenario::GetFrame()
{
    return m_frame;
}

XTestPresentation* XScenario::GetPresentation()
{
    return m_presentation;
}

int XScenario::IsHistoryEmpty()
{
    return !m_historyStream || m_historyStream->GetSize() == 0 ? 1 : 0;
}

bool XScenario::IsKnownScene(DWORD id)
{
    return id >= FIRST_SCENE && id <= LAST_SCENE;
}

// The frame must exist before CreateScene, which asks it for the content layer. Nothing is pushed
// for the first scene, so Back does nothing until a later request has saved a record.
void XScenario::Start()
{
    m_currentScene = 0;
    AddReceiver(this, 1, 100);
    m_historyStream = XNEW(XStackStream)();
    m_historyArchive = XNEW(XArchive)();
    m_historyArchive->Attach(m_historyStream);
    m_recordStream = XNEW(XStackStream)();
    m_recordArchive = XNEW(XArchive)();
    m_recordArchive->Attach(m_recordStream);
    m_sceneId = 1;
    m_sceneParameter = 1;
    m_changePending = 0;
    LockRootInput();
    CreateFrame();
    CreateScene();
}

// ---- requests

void XScenario::GoTo(DWORD id, DWORD param)
{
    if (!LeaveScene(m_currentScene, m_sceneId, id))
        return;
    // Only now may the id and parameter change: LeaveScene has just written the old pair into the
    // history record, and setting them earlier would make Back return to the new scene.
    m_sceneId = id;
    m_sceneParameter = param;
    ChangeStarted();
}

void XScenario::GoToWithValue(DWORD id, DWORD)
{
    if (!LeaveScene(m_currentScene, m_sceneId, id))
        return;
    // The parameter carries over as LeaveScene left it, so from a viewer showing picture 4 the
    // next scene gets 4.
    m_sceneId = id;
    ChangeStarted();
}

void XScenario::GoToPage(const char*, int kind, DWORD param)
{
    DWORD id = kind == 1 ? (DWORD)OFFER_SCENE : (DWORD)VIEWER_SCENE;
    if (!LeaveScene(m_currentScene, m_sceneId, id))
        return;
    m_sceneId = id;
    m_sceneParameter = param;
    ChangeStarted();
}

void XScenario::Next(int digit)
{
    if (m_sceneId == 1)
        GoToWithValue(2, 0);
    else if (m_sceneId == 2 && digit == 1)
        GoToWithValue(3, 0);
}

void XScenario::Command(int command)
{
    switch (command)
    {
    case COMMAND_CLOSE:
        m_presentation->CloseWindow();
        break;
    case COMMAND_MINIMIZE:
        m_presentation->Minimize();
        break;
    case COMMAND_HELP:
        m_presentation->OpenDocument("HLP", "System\\pomoc.hlp");
        break;
    default:
        break;
    }
}

int XScenario::OnNumberKey(int)
{
    return 0;
}

// Refused: a change already pending (the scene is queued once), and an id no scene has,
// which comes from data (a page link) and would leave the content area empty.
bool XScenario::LeaveScene(XScene* scene, DWORD id, DWORD nextId)
{
    if (m_changePending || !m_historyStream)
    {
        XTrace("Scenario: a change is pending, request for scene %lu ignored\r\n", (unsigned long)nextId);
        return false;
    }
    if (!XDATA_CHECK(IsKnownScene(nextId)))
        return false;
    // Input is locked only once the request is accepted, because the unlock comes from the next
    // scene being built and a refused request builds none.
    LockRootInput();
    // m_sceneParameter still holds the picture the viewer was opened on. Opened on 3 and moved on
    // to 7, it becomes 7 here, before PushRecord stores it, so Back reopens picture 7.
    if (scene && id == VIEWER_SCENE)
        m_sceneParameter = ViewerIndex(scene);
    if (scene)
        PushRecord(scene);
    return true;
}

// The scene left goes at the end of the frame and its message 17 builds the next one;
// without a scene the next one is built at once.
void XScenario::ChangeStarted()
{
    XScene* scene = m_currentScene;
    // Clearing the pointer hands the scene over to ReleaseLater, so Destroy will not release the
    // same scene again while it is queued.
    m_currentScene = 0;
    if (!scene)
    {
        CreateScene();
        return;
    }
    m_changePending = 1;
    m_presentation->ReleaseLater(scene);
}

void XScenario::Back()
{
    if (IsHistoryEmpty())
        return;
    if (m_changePending)
    {
        XTrace("Scenario: a change is pending, back ignored\r\n");
        return;
    }
    LockRootInput();
    SetLayerFlags(32, 0);
    // The history is a stack, so the words come off in the reverse of the order PushRecord wrote
    // them: parameter, then id. The section and the scene's own state stay on it until SetScene
    // reads them for the rebuilt scene.
    m_historyArchive->ReadDword(&m_sceneParameter);
    m_historyArchive->ReadDword(&m_sceneId);
    m_restoring = 1;
    unsigned int count = m_recordStarts.GetCount();
    m_restoreStart = count ? m_recordStarts.ElementAt(count - 1) : 0;
    if (count)
        m_recordStarts.EraseCount(m_recordStarts.GetIterator(count - 1), 1);
    // LeaveScene is not called on this path, so the scene being left is not recorded.
    ChangeStarted();
}

// ---- history

void XScenario::PushRecord(XScene* scene)
{
    scene->SaveLoadState(m_recordArchive, 0);
    m_recordArchive->WriteDword((DWORD)GetSection());
    m_recordArchive->WriteDword(m_sceneId);
    m_recordArchive->WriteDword(m_sceneParameter);
    unsigned int size = m_recordStream->GetSize();
    unsigned char* record = (unsigned char*)XDebugAlloc(size ? size : 1, 0, XFILE, __LINE__);
    // Reading takes the bytes off the record stream, which leaves it empty for the next record.
    m_recordStream->Read(record, size, 0);
    MakeRoom(size);
    // Must follow MakeRoom, which may move the top of the history down; a start taken earlier
    // would point past the record.
    m_recordStarts.Add(m_historyStream->GetSize());
    m_historyStream->Write(record, size, 0);
    XDebugFree(record);
}

// Drops the oldest records until size more bytes fit below the stack's limit.
void XScenario::MakeRoom(unsigned int size)
{
    unsigned int top = m_historyStream->GetSize();
    // The comparison is strict, so a record that would exactly fill the buffer also makes older
    // ones go.
    if (size < XStackStream::BUFFER_SIZE - top)
        return;
    unsigned int first = 0;
    unsigned int count = m_recordStarts.GetCount();
    // Finds the oldest record that can stay. With a limit of 1000, top 950, starts 0, 300 and 600
    // and a size of 200, keeping all leaves 50 bytes free, while keeping from 300 leaves 350. So
    // 300 bytes go, and the starts become 0 and 300. When no start will do, the whole history is
    // dropped.
    while (first < count && !(size < XStackStream::BUFFER_SIZE - (top - m_recordStarts.ElementAt(first))))
        ++first;
    unsigned int dropped = first < count ? m_recordStarts.ElementAt(first) : top;
    unsigned int kept = top - dropped;
    unsigned char* bytes = (unsigned char*)XDebugAlloc(top ? top : 1, 0, XFILE, __LINE__);
    m_historyStream->Read(bytes, top, 0);
    m_historyStream->Write(bytes + dropped, kept, 0);
    XDebugFree(bytes);
    m_recordStarts.EraseCount(m_recordStarts.Begin(), first);
    for (unsigned int i = 0; i < m_recordStarts.GetCount(); ++i)
        m_recordStarts.ElementAt(i) -= dropped;
    XTrace("Scenario: history full, %u bytes of the oldest records dropped\r\n", dropped);
}

// ---- building

void XScenario::OnSceneDone(XDispatchState*, DWORD)
{
    // Message 17 can also come from a scene whose change was cancelled or that goes during
    // Destroy. The flag is 0 then, and nothing new is built.
    if (m_changePending != 1)
        return;
    m_changePending = 0;
    CreateScene();
}

void XScenario::CreateScene()
{
    XSprite* layer = GetContentLayer();
    // Reset before the scene is made, because message 16 arrives from inside its Create and sets
    // the flag again. During that message m_currentScene is still null, since it is assigned only
    // after Create returns.
    m_sceneBuilt = 0;
    XScene* scene = IsKnownScene(m_sceneId) ? MakeScene(m_sceneId, layer) : 0;
    m_currentScene = scene;
    ShowSection(scene ? s_factory[m_sceneId - 1].m_section : (int)m_sceneId);
    m_restoring = 0;
    // A scene whose Create ended without message 16 must not leave input locked.
    if (!m_sceneBuilt)
    {
        XTrace("Scenario: scene %lu did not report that it was built\r\n", (unsigned long)m_sceneId);
        SceneBuilt();
    }
}

// The picture the viewer shows; the viewer scene answers it once it exists.
DWORD XScenario::ViewerIndex(XScene* viewer)
{
    // The placeholder can stand for scene 11, so its class is tested first. The static_cast below
    // holds only while MakeScene builds no third class for that id.
    if (XPlaceholderScene* placeholder = dynamic_cast<XPlaceholderScene*>(viewer))
        return placeholder->GetIndex();
    return (DWORD) static_cast<XPictureViewScene*>(viewer)->GetIndex();
}

template <class T>
XScene* XScenario::Built(XSprite* layer)
{
    // SetScene comes between construction and Create, so a restored scene already has its saved
    // state when it builds its content. The creation reference passes to the caller and ends up in
    // m_currentScene.
    T* scene = XNEW(T)(this);
    SetScene(scene);
    scene->Create(layer);
    return scene;
}

template <class T>
XScene* XScenario::BuiltPage(XSprite* layer, int number)
{
    T* scene = XNEW(T)(this);
    SetScene(scene);
    scene->Create(layer, number);
    return scene;
}

// Each section's scene class takes its row here once it exists.
XScene* XScenario::MakeScene(DWORD id, XSprite* layer)
{
    switch (XPlaceholderScene::IsEverywhere() ? 0 : id)
    {
    case 1:
        return Built<XFirstScene>(layer);
    case 2:
        return Built<XNewsScene>(layer);
    case 3:
        return Built<XComunicScene>(layer);
    case 5:
        return Built<XComerceSoftScene>(layer);
    case 7:
        return BuiltPage<XSoftInfoScene>(layer, (int)m_sceneParameter);
    case 9:
        return BuiltPage<XAkceScene>(layer, (int)m_sceneParameter);
    default:
        break;
    }
    // Needs a known id, which CreateScene has checked; 0 or 12 would read outside the table's
    // eleven rows.
    const sFactoryRow& row = s_factory[id - 1];
    if (id == 4 || id == 8)
    {
        XSoftListScene* list = XNEW(XSoftListScene)(this);
        SetScene(list);
        list->Create(layer, Argument(row.m_first, m_sceneParameter));
        return list;
    }
    if (!XPlaceholderScene::StandsForGallery() && id == 10)
    {
        XThumbailScene* thumbnails = XNEW(XThumbailScene)(this);
        SetScene(thumbnails);
        thumbnails->Create(layer, (int)Argument(row.m_first, m_sceneParameter));
        return thumbnails;
    }
    if (!XPlaceholderScene::StandsForGallery() && id == VIEWER_SCENE)
    {
        XPictureViewScene* viewer = XNEW(XPictureViewScene)(this);
        SetScene(viewer);
        viewer->Create(layer, (int)Argument(row.m_first, m_sceneParameter),
                       (int)Argument(row.m_second, m_sceneParameter));
        return viewer;
    }
    if (id == 6)
    {
        XSoftwareScene* overview = XNEW(XSoftwareScene)(this);
        SetScene(overview);
        overview->Create(layer);
        return overview;
    }
    XPlaceholderScene* scene = XNEW(XPlaceholderScene)(this);
    SetScene(scene);
    scene->Create(layer, id, Argument(row.m_first, m_sceneParameter), Argument(row.m_second, m_sceneParameter));
    return scene;
}

// A scene rebuilt by Back reads its saved state before its Create. A scene that reads
// other than it wrote cannot move the history out of step with its records.
void XScenario::SetScene(XScene* scene)
{
    if (m_restoring != 1)
        return;
    m_restoring = 0;
    DWORD section = 0;
    // The section is read only to get it off the stack above the scene's state; the one shown
    // comes from the table in CreateScene.
    m_historyArchive->ReadDword(&section);
    scene->SaveLoadState(m_historyArchive, 1);
    if (m_historyStream->GetSize() != m_restoreStart)
    {
        XTrace("Scenario: scene %lu restored a state of another size\r\n", (unsigned long)m_sceneId);
        // If the record started at 300 and the scene read 4 bytes too few, the top is 304 and goes
        // back to 300, so the next Back finds its own record's parameter on top.
        m_historyStream->SetTop(m_restoreStart);
    }
}

void XScenario::OnSceneCreated(XDispatchState*, DWORD)
{
    SceneBuilt();
}

void XScenario::SceneBuilt()
{
    m_sceneBuilt = 1;
    if (m_firstScene)
    {
        m_firstScene = 0;
        m_presentation->SplashStep();
        m_timerId = m_presentation->SetTimer(this, 0, 0, FIRST_TIMER_COUNTDOWN);
    }
    m_presentation->SetCursorKind(1);
    UnlockRootInput();
}

void XScenario::OnTimer(XDispatchState*, DWORD id)
{
    if (id != m_timerId)
        return;
    // Clearing the id keeps Destroy from killing a timer that has already fired.
    m_timerId = 0;
    // Sleep blocks the calling thread, so nothing else on it runs for these 300 milliseconds.
    Sleep(BRING_TO_FRONT_DELAY);
    m_presentation->BringToFront();
}

// ---- input

void XScenario::LockRootInput()
{
    XSprite* root = m_presentation->GetRootSprite();
    // The flag allows one lock on the root at a time, so a second request adds none and
    // UnlockRootInput releases it once.
    if (m_inputLocked || !root)
        return;
    root->LockInput(1);
    m_inputLocked = 1;
}

void XScenario::UnlockRootInput()
{
    XSprite* root = m_presentation->GetRootSprite();
    if (!m_inputLocked || !root)
        return;
    root->UnlockInput(1);
    m_inputLocked = 0;
}

// ---- the frame's part

void XScenario::CreateFrame()
{
    XSprite* root = m_presentation->GetRootSprite();
    if (!root)
        return;
    m_frame = XNEW(XFrameScene)(this);
    m_frame->Create(root);
}

void XScenario::ReleaseFrame()
{
    Keep(m_frame, 0);
}

XSprite* XScenario::GetTopLayer()
{
    return m_frame ? m_frame->GetTopLayer() : 0;
}

XSprite* XScenario::GetContentLayer()
{
    return m_frame ? m_frame->GetContentLayer() : 0;
}

int XScenario::GetSection()
{
    return m_frame ? m_frame->GetSection() : 0;
}

void XScenario::ShowSection(int section)
{
    if (m_frame)
        m_frame->SetSection(section);
}

void XScenario::SetLayerFlags(DWORD set, DWORD clear)
{
    if (m_frame)
        m_frame->SetLayerFlags(set, clear);
}

int XScenario::IsFramePanelHidden()
{
    // With no frame no panel can be open, hence 1 where the getters above answer 0.
    return m_frame ? m_frame->IsPanelHidden() : 1;
}

// ---- the end

void XScenario::Destroy()
{
    // Cleared first, so a message 17 sent while the scene goes does not build another one during
    // the teardown.
    m_changePending = 0;
    m_restoring = 0;
    if (m_timerId)
        m_presentation->KillTimer(m_timerId);
    m_timerId = 0;
    // The scene goes before the frame, because its root sprite hangs under the frame's content
    // layer. The archives likewise go before the streams they are attached to.
    Keep(m_currentScene, 0);
    ReleaseFrame();
    Keep(m_historyArchive, 0);
    Keep(m_historyStream, 0);
    Keep(m_recordArchive, 0);
    Keep(m_recordStream, 0);
    m_recordStarts.RemoveAll();
}
