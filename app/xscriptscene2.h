// A scene compiled by the scene compiler, driven by frames: it starts in frame 1, shows the
// objects whose range holds the current frame, runs an object's "OnClick" event when its
// sprite is clicked, and moves to the frame a script asked for ("GoToFrame") at the next tick.
// Reads: a scene record of a loaded compiled script file (section "KVSCENE ").
#ifndef XSCRIPTSCENE2_H
#define XSCRIPTSCENE2_H

#include "xscene.h"
#include "xscriptmanager.h"

class XSceneObject;
class XScriptExecuter;

class XScriptScene2 : public XScene
{
    XDECLARE_DISPATCH_MAP(XScriptScene2)
public:
    enum
    {
        FIRST_FRAME = 1
    };

    XScriptScene2(XScenario* scenario, const unsigned char* scene, XScriptExecuter* script);
    virtual ~XScriptScene2();

    void ReleaseContent() override;

    virtual void OnExternalCall(unsigned int code, unsigned int name, XScriptManager::sCallInfo* info);
    virtual XSprite* GetParentSprite();
    virtual XScriptExecuter* GetScript();
    virtual int Create(XSprite* parent);
    virtual void EmptyHook();

    static void Callback(void* context, unsigned int code, unsigned int name, XScriptManager::sCallInfo* info);

    unsigned int GetCurrentFrame() const { return m_currentFrame; }
    unsigned int GetPendingFrame() const { return m_pendingFrame; }
    XSceneObject* GetRootNode() const { return m_root; }

private:
    void OnClick(XDispatchState* state, XPoint point);
    void OnTick(XDispatchState* state, DWORD id);
    void Build();

    const unsigned char* m_scene;
    XSprite* m_parentSprite;
    unsigned int m_currentFrame;
    unsigned int m_previousFrame;
    unsigned int m_pendingFrame;
    XSceneObject* m_root;
    XScriptExecuter* m_script;
    DWORD m_timerId;
    DWORD m_created;
};

#endif
