// Scene tests: the application presentation started on a data root of the test's, headless
// (the stage draws into a back buffer of the test layer) or with its real window; the
// scenario it builds; and helpers that click, hover, wheel and press keys at a stage point.
// The presentation logs the slots scenes and the scenario call.
#ifndef KVSCENETEST_H
#define KVSCENETEST_H

#include <string>
#include <vector>
#include "kvstage.h"
#include "kvapptest.h"
#include "kvtest.h"
#include "xplaceholderscene.h"
#include "xscenario.h"
#include "xspmdispatch.h"
#include "xstackstream.h"

// Logs "SetCursorKind 1", "BringToFront", "Minimize", "CloseWindow", "OpenDocument HLP
// System\pomoc.hlp", "PlayClickSound 1" and "SplashStep", and then does what the slot does.
class KvScenePresentation : public KvRecordingPresentation
{
public:
    KvScenePresentation(const std::string& dataRoot, bool headless)
        : KvRecordingPresentation(dataRoot), m_headless(headless) {}

    X2dGraphicsAl* CreateGraphicsAl() override
    {
        if (!m_headless)
            return KvRecordingPresentation::CreateGraphicsAl();
        SetStageSize(XSize(800, 600));
        return XNEW(KvDibGraphicsAl)(GetStageSize());
    }
    void SetCursorKind(int kind) override
    {
        calls.push_back(KvWords("SetCursorKind", kind));
        KvRecordingPresentation::SetCursorKind(kind);
    }
    void BringToFront() override
    {
        calls.push_back("BringToFront");
        KvRecordingPresentation::BringToFront();
    }
    void Minimize() override
    {
        calls.push_back("Minimize");
        KvRecordingPresentation::Minimize();
    }
    int CloseWindow() override
    {
        calls.push_back("CloseWindow");
        return KvRecordingPresentation::CloseWindow();
    }
    int OpenDocument(const char* typeName, const char* path) override
    {
        calls.push_back(KvWords("OpenDocument", typeName, path));
        return KvRecordingPresentation::OpenDocument(typeName, path);
    }
    void PlayClickSound(int kind) override
    {
        calls.push_back(KvWords("PlayClickSound", kind));
        KvRecordingPresentation::PlayClickSound(kind);
    }
    // The call log since the last take, joined by "; ".
    std::string TakeCalls()
    {
        std::string joined;
        for (const std::string& call : calls)
            joined += (joined.empty() ? "" : "; ") + call;
        calls.clear();
        return joined;
    }
    KvDibGraphicsAl* Layer() const { return m_headless ? static_cast<KvDibGraphicsAl*>(GetGraphicsAl()) : 0; }
    // The settings record, as a test wants it (click sounds on or off).
    sSettings& Settings() { return m_settings; }

private:
    bool m_headless;
};

class KvSceneTest : public KvAppTest
{
protected:
    // Starts the presentation, which builds the scenario and its first scene; the boxes of the
    // start (a data root without pictures has no splash picture) are forgotten.
    int StartScenes(bool headless = true)
    {
        scenes = XNEW(KvScenePresentation)(root.Path(), headless);
        presentation = scenes;
        int result = presentation->Init();
        presentation->modal.calls.clear();
        return result;
    }
    XScenario* Scenario() const { return presentation->GetScenario(); }
    // The current scene as the placeholder that stands for every section scene so far.
    XPlaceholderScene* Placeholder() const
    {
        return static_cast<XPlaceholderScene*>(Scenario()->GetCurrentScene());
    }
    // Runs frames of the stage (timers, hover, drawing, the release step).
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            presentation->Frame(40, 0);
    }
    // The history's bytes from the bottom up.
    std::string HistoryBytes() const
    {
        XStackStream* stack = Scenario()->GetHistoryStream();
        unsigned int size = stack->GetSize();
        std::string bytes(size, '\0');
        if (size)
        {
            stack->Read(&bytes[0], size, 0);
            stack->Write(bytes.data(), size, 0);
        }
        return bytes;
    }
    bool RootInputLocked() const
    {
        XSprite* root = presentation->GetRootSprite();
        DWORD value = 0;
        XSprite* probe = XNEW(XSprite)(presentation);
        probe->SetRect(XRect(0, 0, 1, 1));
        root->AddChild(probe);
        bool locked = root->FindSpriteAt(XPoint(0, 0), 0, value, XSprite::HIT_PARENT) != probe;
        root->DeleteChild(probe);
        probe->Release();
        return locked;
    }

    // Pointer and keys through the stage's input, at stage points (the headless layer maps
    // window points one to one).
    void HoverAt(const XPoint& point) { presentation->MouseInput(XPresentation::MOUSE_MOVE, 0, point); }
    void ClickAt(const XPoint& point)
    {
        HoverAt(point);
        presentation->MouseInput(XPresentation::MOUSE_LEFT_DOWN, 0, point);
        presentation->MouseInput(XPresentation::MOUSE_LEFT_UP, 0, point);
    }
    void WheelAt(int notches, const XPoint& point)
    {
        presentation->MouseInput(XPresentation::MOUSE_WHEEL, notches * 120, point);
    }
    void PressKey(DWORD virtualKey) { presentation->KeyInput(XSpMDispatch::MSG_KEY_DOWN, virtualKey, 0); }
    void TypeChar(char character) { presentation->KeyInput(XSpMDispatch::MSG_CHAR, (BYTE)character, 0); }

    KvScenePresentation* scenes = nullptr;
};

#endif
