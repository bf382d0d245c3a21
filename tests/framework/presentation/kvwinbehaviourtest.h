// Behaviour tests: a window of the tests' framework class with behaviours attached and a
// stage that records what the behaviours call.
#ifndef KVWINBEHAVIOURTEST_H
#define KVWINBEHAVIOURTEST_H

#include <sstream>
#include <string>
#include <vector>
#include "../graphics/kvwindowtest.h"
#include "xpresentation.h"

// Stands in for the presentation: a call appends one string to m_calls, so a test can compare both
// the order and the arguments of what the behaviours passed on.
class KvRecordingStage : public XPresentation
{
public:
    void Frame(DWORD, DWORD) override { m_calls.push_back("Frame"); }
    void Repaint() override { m_calls.push_back("Repaint"); }
    void MouseInput(int kind, int value, const XPoint& point) override
    {
        Note("MouseInput", kind, value, point.x, point.y);
    }
    void KeyInput(UINT kind, DWORD key, DWORD lParam) override { Note("KeyInput", kind, key, lParam); }

    template <class... A>
    void Note(const char* what, A... arguments)
    {
        std::ostringstream text;
        // Values follow the name with one space before each, so Note("KeyInput", 6, 112, 1) stores
        // "KeyInput 6 112 1". The leading 0 in the array keeps it valid when there are no
        // arguments.
        text << what;
        using expand = int[];
        (void)expand{ 0, ((text << " " << arguments), 0)... };
        m_calls.push_back(text.str());
    }

    std::vector<std::string> m_calls;
};

class KvBehaviourTest : public KvWindowTest
{
protected:
    void SetUp() override
    {
        KvWindowTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so it is checked again here.
        // Both pointers then stay null, which TearDown accepts.
        if (IsSkipped())
            return;
        stage = XNEW(KvRecordingStage)();
        window = XNEW(XWindow)();
    }
    void TearDown() override
    {
        KvWindowTest::TearDown();
        if (window)
            window->Release();
        // Deleted after the window is released, because the attached behaviours hold this pointer.
        delete stage;
    }
    // Attaches the behaviour as the graphics layer does (owned, parameter 100).
    template <class T>
    T* Attach(T* behaviour)
    {
        window->AddReceiver(behaviour, 1, 100);
        behaviour->Release();
        return behaviour;
    }
    HWND Make(const RECT& rect) { return MakeWindow(*window, rect); }

    KvRecordingStage* stage = nullptr;
    XWindow* window = nullptr;
};

#endif
