/*
 * Builds the application from the bottom up and takes it down in reverse: the memory manager with
 * its budget, then the media manager, then the presentation that runs on both. The leak report
 * comes last, when these have been released.
 */
#include "xtestapp.h"

#include "xmediamanager.h"
#include "xmemorymanager.h"
#include "xtestpresentation.h"

namespace {

// The allocation serial at the start: the leak report lists what was made after it.
unsigned long long s_leakCheckpoint = 0;
XMediaManager* s_mediaManager = 0;

}  // namespace

XTestApp::XTestApp() : m_presentation(0)
{
}

XTestApp::~XTestApp()
{
}

int XTestApp::InitInstance()
{
    // Taken before the first allocation here, so that the manager and the presentation are covered
    // by the report too.
    s_leakCheckpoint = XGetAllocationSerial();
    XMemoryManager* manager = XNEW(XMemoryManager)();
    SetMemoryManager(manager);
    manager->SetBudget(3072, 16384, 30);
    s_mediaManager = XMediaManager::Acquire();
    m_presentation = CreatePresentation();
    // Init reports success with 0, InitInstance with 1.
    if (m_presentation->Init() != 0)
        return 0;
    m_presentation->Start();
    return 1;
}

XTestPresentation* XTestApp::CreatePresentation()
{
    return XNEW(XTestPresentation)();
}

void XTestApp::ExitInstance(int initResult)
{
    if (initResult == 1)
    {
        m_presentation->Exit();
        delete m_presentation;
        m_presentation = 0;
        XMediaManager::Release(s_mediaManager);
        s_mediaManager = 0;
        XMemoryManager* manager = static_cast<XMemoryManager*>(GetMemoryManager());
        SetMemoryManager(0);
        delete manager;
    }
    XDumpMemoryLeaks(s_leakCheckpoint);
}
