// User operations of the application presentation: programs, documents, addresses, folders,
// copies and their dialogs, the window, the pointer and the click sounds.
#include "xtestpresentation.h"

int XTestPresentation::RunProgram(const char*)
{
    return RESULT_FAILED;
}

int XTestPresentation::RunProgramWithArgs(const char*, const char*)
{
    return RESULT_FAILED;
}

const char* XTestPresentation::GetExportFilePath()
{
    return 0;
}

int XTestPresentation::IsFramePanelHidden()
{
    return 0;
}

XScenario* XTestPresentation::GetScenario()
{
    return m_scenario;
}

char* XTestPresentation::ChooseFileTarget(const char*)
{
    return 0;
}

void XTestPresentation::ExploreFolder(const char*)
{
}

void XTestPresentation::SplashStep()
{
}

int XTestPresentation::CopyFiles(const char*, const char*, int)
{
    return RESULT_FAILED;
}

char* XTestPresentation::ChooseTargetDirectory(const char*)
{
    return 0;
}

void XTestPresentation::BringToFront()
{
}

int XTestPresentation::OpenAddress(int, const char*)
{
    return RESULT_FAILED;
}

int XTestPresentation::OpenDocument(const char*, const char*)
{
    return RESULT_FAILED;
}

void XTestPresentation::Minimize()
{
}

void XTestPresentation::SetCursorKind(int)
{
}

void XTestPresentation::PlayClickSound(int)
{
}

XMCIWindow* XTestPresentation::PlayVideo(const XPoint*, const char*)
{
    return m_videoWindow;
}

void XTestPresentation::EmptyHook()
{
}
