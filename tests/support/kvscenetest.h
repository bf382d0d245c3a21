// Scene tests: the application presentation started on a data root of the test's, headless
// (the stage draws into a back buffer of the test layer) or with its real window; the
// scenario it builds; and helpers that click, hover, wheel and press keys at a stage point
// or on a sprite id.
// The presentation logs the slots scenes and the scenario call.
#ifndef KVSCENETEST_H
#define KVSCENETEST_H

#include <string>
#include <vector>
#include "kvstage.h"
#include "kvapptest.h"
#include "kvimportfiles.h"
#include "kvtest.h"
#include "xplaceholderscene.h"
#include "xscenario.h"
#include "xspmdispatch.h"
#include "xstackstream.h"

// A true-colour TGA of one colour (0xRRGGBB).
inline std::string KvFlatTga(int width, int height, DWORD color)
{
    KvTgaLayout layout = {2, false, false, width, height, 24, 0, "", 0, ""};
    std::string bgr({(char)color, (char)(color >> 8), (char)(color >> 16)});
    return KvTga(layout, [&](int, int) { return bgr; });
}

// Logs "SetCursorKind 1", "BringToFront", "Minimize", "CloseWindow", "OpenDocument HLP
// System\pomoc.hlp", "PlayClickSound 1" and "SplashStep", and then does what the slot does.
class KvScenePresentation : public KvRecordingPresentation
{
public:
    KvScenePresentation(const std::string& dataRoot, bool headless)
        : KvRecordingPresentation(dataRoot), m_headless(headless)
    {
    }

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
        KvCallLog log;
        log.m_calls.swap(calls);
        return log.Take();
    }
    KvDibGraphicsAl* Layer() const { return m_headless ? static_cast<KvDibGraphicsAl*>(GetGraphicsAl()) : 0; }
    // The settings record, as a test wants it (click sounds on or off).
    sSettings& Settings() { return m_settings; }
    // 0 or 1 stands for the frame's answer; -1 asks the scenario.
    int IsFramePanelHidden() override
    {
        return panelHidden >= 0 ? panelHidden : KvRecordingPresentation::IsFramePanelHidden();
    }
    unsigned int WheelReceiverCount() const { return m_wheelReceivers.GetCount(); }
    unsigned int KeyReceiverCount() const { return m_keyReceivers.GetCount(); }

    int panelHidden = -1;

private:
    bool m_headless;
};

// An owner for scenes a test makes itself: it logs "16" and "17" and builds nothing. Local
// to each test file that includes this header (its map is defined here).
namespace {

class KvRecordingScenario : public XScenario
{
    XDECLARE_DISPATCH_MAP(KvRecordingScenario)
public:
    explicit KvRecordingScenario(XTestPresentation* presentation) : XScenario(presentation)
    {
        AddReceiver(this, 1, 100);
    }
    void OnBuilt(XDispatchState*, DWORD) { log.push_back("16"); }
    void OnDone(XDispatchState*, DWORD) { log.push_back("17"); }

    std::vector<std::string> log;
};

XBEGIN_DISPATCH_MAP(KvRecordingScenario, XSpMDispatch::s_id, &XScenario::s_dispatchMap)
XSPM_OBJECT(XSpMDispatch::MSG_SCENE_BUILT, &XThisClass::OnBuilt)
XSPM_OBJECT(XSpMDispatch::MSG_SCENE_DONE, &XThisClass::OnDone)
XEND_DISPATCH_MAP()

}  // namespace

class KvSceneTest : public KvAppTest
{
protected:
    // Starts the presentation, which builds the scenario and its first scene; the boxes of the
    // start (a data root without pictures has no splash picture) are forgotten.
    // folder: the data root below the test's folder (made here), or the folder itself.
    int StartScenes(bool headless = true, const std::string& folder = "")
    {
        root.MakeFolders(folder);
        scenes = XNEW(KvScenePresentation)(root.Path(folder), headless);
        presentation = scenes;
        int result = presentation->Init();
        presentation->modal.calls.clear();
        return result;
    }
    XScenario* Scenario() const { return presentation->GetScenario(); }
    // The current scene as the placeholder that stands for a section scene not built yet;
    // null for a real scene.
    XPlaceholderScene* Placeholder() const { return dynamic_cast<XPlaceholderScene*>(Scenario()->GetCurrentScene()); }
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
    // Where the pointer reaches the sprite with the id (the middle of the stage points at which
    // it is the sprite hit, on a 2-pixel grid); (-1, -1) when it cannot be reached.
    XPoint PointOf(DWORD id) const
    {
        long x = 0, y = 0, count = 0;
        for (int py = 0; py < presentation->GetStageSize().cy; py += 2)
            for (int px = 0; px < presentation->GetStageSize().cx; px += 2)
            {
                DWORD value = 0;
                XSprite* hit = presentation->HitTest(XPoint(px, py), 0, value);
                if (hit && hit->GetId() == id)
                {
                    x += px;
                    y += py;
                    ++count;
                }
            }
        return count ? XPoint((int)(x / count), (int)(y / count)) : XPoint(-1, -1);
    }
    // Clicks the sprite with the id where the pointer reaches it; false when it cannot.
    bool ClickSprite(DWORD id)
    {
        XPoint point = PointOf(id);
        if (point.x < 0)
            return false;
        ClickAt(point);
        return true;
    }

    KvScenePresentation* scenes = nullptr;
};

#endif
