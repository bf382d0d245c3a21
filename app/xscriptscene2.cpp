/*
 * Runs a compiled scene as a sequence of frames. Create loads the object tree from the scene
 * record and shows the first frame; after that a click runs the "OnClick" statements of the object
 * that owns the sprite. Calls those statements make to outside functions return through the static
 * Callback to OnExternalCall. A frame change is only noted there in m_pendingFrame, and the next
 * OnTick carries it out, so the tree is not updated while a script is still running.
 */
#include "xscriptscene2.h"

#include <string.h>
#include "kvwords.h"
#include "xextobjvariable.h"
#include "xscenario.h"
#include "xsceneobject.h"
#include "xscriptexception.h"
#include "xscriptexecuter.h"
#include "xspmdispatch.h"
#include "xsprite.h"
#include "xtestpresentation.h"

XBEGIN_DISPATCH_MAP(XScriptScene2, XSpMDispatch::s_id, &XScene::s_dispatchMap)
XSPM_POINT(XSpMDispatch::MSG_BUTTON_CLICK, &XThisClass::OnClick)
XSPM_VALUE(XSpMDispatch::MSG_TIMER, &XThisClass::OnTick)
XEND_DISPATCH_MAP()

namespace {

// Scene record fields.
enum
{
    OBJECT_COUNT_AT = 16,
    OBJECT_BLOCK_AT = 32
};

const XRect kContentArea(0, 0, 800, 534);

}  // namespace

XScriptScene2::XScriptScene2(XScenario* scenario, const unsigned char* scene, XScriptExecuter* script)
    : XScene(scenario),
      m_scene(scene),
      m_parentSprite(0),
      m_currentFrame(0),
      m_previousFrame(0),
      m_pendingFrame(0),
      m_root(XNEW(XSceneObject)(this, 0)),
      m_script(script),
      m_timerId(0),
      m_created(0)
{
}

XScriptScene2::~XScriptScene2()
{
    // m_root is never null here: the constructor creates a node and ReleaseContent replaces the
    // one it releases.
    ReleaseContent();
    m_root->Release();
}

void XScriptScene2::Callback(void* context, unsigned int code, unsigned int name, XScriptManager::sCallInfo* info)
{
    static_cast<XScriptScene2*>(context)->OnExternalCall(code, name, info);
}

XSprite* XScriptScene2::GetParentSprite()
{
    return m_parentSprite;
}

XScriptExecuter* XScriptScene2::GetScript()
{
    return m_script;
}

void XScriptScene2::EmptyHook()
{
}

// The objects hang under the scene's root sprite; frame 1 shows at once.
int XScriptScene2::Create(XSprite* parent)
{
    BeginCreate(parent, kContentArea);
    m_created = 1;
    m_parentSprite = GetRootSprite();
    m_currentFrame = FIRST_FRAME;
    m_previousFrame = 0;
    m_pendingFrame = 0;
    m_timerId = GetPresentation()->SetTimer(this, 0, XPresentation::REPEAT_FOREVER, 0);
    // Without a record or a script the scene still counts as created and sends its notice, but it
    // stays empty.
    if (m_scene && m_script)
        Build();
    else
        XTrace("A compiled scene without its record\r\n");
    NotifyCreated();
    return 0;
}

void XScriptScene2::Build()
{
    // The record gives the object count at byte 16 and, at byte 32, the block's offset from the
    // record's own start: an offset of 64 means m_scene + 64. Previous frame 0 stands for no frame
    // shown yet.
    XScriptException::Guard([this] {
        m_root->Load(m_scene + XGetWord32(m_scene + OBJECT_BLOCK_AT), XGetWord32(m_scene + OBJECT_COUNT_AT));
        m_root->Update(0, m_currentFrame);
    });
}

// Every active object leaves, the node tree is freed.
void XScriptScene2::ReleaseContent()
{
    if (!m_created)
        return;
    m_created = 0;
    if (m_timerId)
        GetPresentation()->KillTimer(m_timerId);
    m_timerId = 0;
    // The objects are deactivated while the root sprite they hang under still exists. The fresh
    // node afterwards lets Create run again.
    XScriptException::Guard([this] { m_root->Deactivate(); });
    m_root->Release();
    m_root = XNEW(XSceneObject)(this, 0);
    ReleaseRootSprite();
    m_parentSprite = 0;
    XScene::ReleaseContent();
    NotifyDone();
}

// A frame asked for is taken before the objects change, so a failing object is not retried
// at every tick.
void XScriptScene2::OnTick(XDispatchState*, DWORD id)
{
    // Pending frame 0 means no request, so asking for frame 0 has no effect.
    if (id != m_timerId || !m_pendingFrame)
        return;
    // With frame 2 showing and 5 requested, the objects get Update(2, 5).
    m_previousFrame = m_currentFrame;
    m_currentFrame = m_pendingFrame;
    m_pendingFrame = 0;
    XScriptException::Guard([this] { m_root->Update(m_previousFrame, m_currentFrame); });
    XTrace("Now in frame %i\r\n", (int)m_currentFrame);
}

void XScriptScene2::OnClick(XDispatchState* state, XPoint)
{
    XSceneObject* node = 0;
    XExObject* sender = state ? state->m_sender : 0;
    m_root->FindNodeOf(&node, sender);
    // A click on a sprite without a node, or on a node without the event, does nothing.
    const unsigned char* event = node ? node->FindFunction("OnClick") : 0;
    if (event)
        XScriptException::Guard(
            [this, event] { XScriptManager::GetInstance()->RunStatements(event, this, &XScriptScene2::Callback); });
}

// The scene's own functions: "Exit" ends the program, "GoToFrame" asks for a frame.
void XScriptScene2::OnExternalCall(unsigned int code, unsigned int name, XScriptManager::sCallInfo* info)
{
    if (code != XScriptManager::CALL_FUNCTION)
        return;
    const char* text = m_script->GetName(name);
    if (!strcmp(text, "Exit"))
        GetScenario()->Command(XScenario::COMMAND_CLOSE);
    else if (!strcmp(text, "GoToFrame"))
    {
        if (info->count != 1)
            XScriptException::Throw();
        // If several requests arrive before a tick, the last one wins.
        m_pendingFrame = (unsigned int)info->items[0].ToInt64();
    }
}
