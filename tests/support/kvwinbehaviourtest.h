// Behaviour tests: a window of the tests' framework class with behaviours attached and a
// stage that records what the behaviours call.
#ifndef KVWINBEHAVIOURTEST_H
#define KVWINBEHAVIOURTEST_H

#include <sstream>
#include <string>
#include <vector>
#include "kvwindowtest.h"
#include "kvtest.h"
#include "xpresentation.h"

class KvRecordingStage : public XPresentation, public KvCallLog
{
public:
    void Frame(DWORD, DWORD) override { Note("Frame"); }
    void Repaint() override { Note("Repaint"); }
    void MouseInput(int kind, int value, const XPoint& point) override
    {
        Note("MouseInput", kind, value, point.x, point.y);
    }
    void KeyInput(UINT kind, DWORD key, DWORD lParam) override { Note("KeyInput", kind, key, lParam); }
};

class KvBehaviourTest : public KvWindowTest
{
protected:
    void SetUp() override
    {
        KvWindowTest::SetUp();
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
