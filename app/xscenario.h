// Decides which scene fills the content area. It owns the frame, the current scene and the
// navigation history. A change of scene never happens inside the request: the scenario
// locks input, lets the scene save its state, pushes a history record and queues the scene
// for release at the end of the frame; the old scene's message 17 builds the new one, whose
// message 16 unlocks input.
//
// A history record, in push order: the scene's own state, the frame section, the scene id
// and the scene parameter (32-bit words, little-endian). When the 65,535-byte history is
// full the oldest records make room. One change runs at a time: requests that come while
// one is pending are ignored.
#ifndef XSCENARIO_H
#define XSCENARIO_H

#include "xmessagereceiver.h"
#include "xtarray.h"

class XArchive;
class XFrameScene;
class XScene;
class XSprite;
class XStackStream;
class XTestPresentation;

class XScenario : public XMessageReceiver
{
    XDECLARE_DISPATCH_MAP(XScenario)
public:
    enum
    {
        FIRST_SCENE = 1,
        LAST_SCENE = 11,
        OFFER_SCENE = 9,
        VIEWER_SCENE = 11
    };
    enum
    {
        COMMAND_CLOSE = 1,
        COMMAND_MINIMIZE = 2,
        COMMAND_HELP = 3
    };

    explicit XScenario(XTestPresentation* presentation);
    virtual ~XScenario();

    virtual XFrameScene* GetFrame();
    virtual XSprite* GetTopLayer();
    // kind 1: the special offer page param; otherwise the picture viewer on picture param.
    virtual void GoToPage(const char* name, int kind, DWORD param);
    virtual void Command(int command);
    virtual void GoTo(DWORD id, DWORD param);
    // The scene parameter keeps its value; value is not used.
    virtual void GoToWithValue(DWORD id, DWORD value);
    virtual int OnNumberKey(int number);
    virtual void Back();
    // From scene 1 to 2, from scene 2 to 3 with the digit 1; nothing else.
    virtual void Next(int digit);
    virtual void Destroy();
    virtual XTestPresentation* GetPresentation();
    virtual int IsHistoryEmpty();

    // Builds the history, the frame and the first scene.
    void Start();
    // Drops a pending change: the queued scene, when it goes, builds nothing.
    void CancelChange() { m_changePending = 0; }

    // The frame's services the scenes and the presentation use.
    XSprite* GetContentLayer();
    int GetSection();
    int IsFramePanelHidden();

    DWORD GetSceneId() const { return m_sceneId; }
    DWORD GetSceneParameter() const { return m_sceneParameter; }
    XScene* GetCurrentScene() const { return m_currentScene; }
    DWORD IsChangePending() const { return m_changePending; }
    DWORD IsInputLocked() const { return m_inputLocked; }
    XStackStream* GetHistoryStream() const { return m_historyStream; }

    void OnTimer(XDispatchState* state, DWORD id);
    void OnSceneCreated(XDispatchState* state, DWORD scene);
    void OnSceneDone(XDispatchState* state, DWORD scene);

protected:
    static bool IsKnownScene(DWORD id);
    // The common start of GoTo, GoToWithValue and GoToPage; false when the request is refused.
    bool LeaveScene(XScene* scene, DWORD id, DWORD nextId);
    // Builds the scene of the scene id (message 17 of the old scene, or at once).
    void CreateScene();
    XScene* MakeScene(DWORD id, XSprite* layer);
    // A section scene made, restored when Back rebuilds it, and created on the layer.
    template <class T>
    XScene* Built(XSprite* layer);
    template <class T>
    XScene* BuiltPage(XSprite* layer, int number);
    static DWORD ViewerIndex(XScene* viewer);
    void SetScene(XScene* scene);
    void SceneBuilt();
    void ChangeStarted();
    void LockRootInput();
    void UnlockRootInput();
    void PushRecord(XScene* scene);
    void MakeRoom(unsigned int size);

    // The frame's part: built once by Start, released by Destroy.
    void CreateFrame();
    void ReleaseFrame();
    void ShowSection(int section);
    void SetLayerFlags(DWORD set, DWORD clear);

    XTestPresentation* m_presentation;
    DWORD m_sceneId;
    DWORD m_sceneParameter;
    XScene* m_currentScene;
    DWORD m_changePending;
    XArchive* m_historyArchive;
    XStackStream* m_historyStream;
    DWORD m_restoring;
    XFrameScene* m_frame;

    // A record is written here first, so the history can make room for it.
    XArchive* m_recordArchive;
    XStackStream* m_recordStream;
    // Where each record of the history starts.
    XTArray<unsigned int> m_recordStarts;
    // Where the record being restored started.
    unsigned int m_restoreStart;
    DWORD m_inputLocked;
    DWORD m_sceneBuilt;
    // Set until the first scene is built: the splash's last step and the timer that shows the window.
    DWORD m_firstScene;
    DWORD m_timerId;

private:
    XScenario(const XScenario&);
    XScenario& operator=(const XScenario&);
};

#endif
