// Application tests: a data root of the test's own in a temporary folder, an application
// object for the test program, the recording form of the modal path and a recording
// application presentation that later tests extend with the slots they watch.
#ifndef KVAPPTEST_H
#define KVAPPTEST_H

#include <gtest/gtest.h>
#include <windows.h>
#include <deque>
#include <string>
#include <vector>
#include "kvprocess.h"
#include "kvscreen.h"
#include "kvtempfolder.h"
#include "kvtest.h"
#include "xapp.h"
#include "xmemorymanager.h"
#include "xmodalui.h"
#include "xplaceholderscene.h"
#include "xtestpresentation.h"

// A data root: a temporary folder whose path ends with a backslash; files are written at
// their places below it (folders are made on the way).
class KvDataRoot
{
public:
    const std::string& Path() const { return m_folder.Path(); }
    std::string Path(const std::string& relative) const { return m_folder.Path(relative); }
    void Write(const std::string& relative, const std::string& bytes) const
    {
        MakeFolders(relative);
        m_folder.Write(relative, bytes);
    }
    // Every folder on the way to the file.
    void MakeFolders(const std::string& relative) const
    {
        for (size_t slash = relative.find('\\'); slash != std::string::npos; slash = relative.find('\\', slash + 1))
            CreateDirectoryA(Path(relative.substr(0, slash)).c_str(), 0);
    }
    void Remove(const std::string& relative) const { DeleteFileA(Path(relative).c_str()); }
    // A picture file below System\Image\ (name without extension, extension given).
    void WriteImage(const std::string& name, const char* extension, const std::string& bytes) const
    {
        Write("System\\Image\\" + name + "." + extension, bytes);
    }
    // Copies the folder's tree (a path ending with a backslash) below the relative folder.
    void CopyTree(const std::string& from, const std::string& relative = "") const
    {
        MakeFolders(relative);
        KvTempFolder::VisitTree(
            from,
            [&](const std::string& file) {
                MakeFolders(relative + file);
                CopyFileA((from + file).c_str(), Path(relative + file).c_str(), FALSE);
            },
            [&](const std::string& sub) { MakeFolders(relative + sub); });
    }
    // The pictures of the frame and the splash of the generated demo CD, below System\Image\.
    void CopyFrameArt() const
    {
        std::string from = KvBuildDir() + "\\democd\\System\\Image\\";
        for (const char* folder : {"Backgrounds", "Frame", "AppMenu", "CatMenu", "About", "Config", "Hints", "Splash"})
            CopyTree(from + folder + "\\", std::string("System\\Image\\") + folder + "\\");
    }
    // The twelve fonts of the generated demo CD, copied below System\Fonts\.
    void CopyGeneratedFonts() const
    {
        std::string from = KvBuildDir() + "\\democd\\System\\Fonts\\";
        MakeFolders("System\\Fonts\\");
        for (const char* name : XTestPresentation::s_fontNames)
        {
            std::string file = std::string(name) + ".kvf";
            CopyFileA((from + file).c_str(), Path("System\\Fonts\\" + file).c_str(), FALSE);
        }
    }

private:
    KvTempFolder m_folder;
};

// The application object of a test program: the program's instance, optionally a memory
// manager as the allocator's listener, and window classes that can be refused (a stage
// layer then cannot make its window).
class KvTestApp : public XApp
{
public:
    KvTestApp() { SetStartupInfo(GetModuleHandleA(0), 0, GetCommandLineA(), SW_SHOW); }
    ~KvTestApp()
    {
        XMemoryManager* manager = static_cast<XMemoryManager*>(GetMemoryManager());
        SetMemoryManager(0);
        delete manager;
    }
    // A memory manager with a budget of 0: every allocation discards whatever is offered.
    XMemoryManager* UseMemoryManager()
    {
        XMemoryManager* manager = XNEW(XMemoryManager)();
        manager->SetBudget(0, 0, 0);
        SetMemoryManager(manager);
        return manager;
    }
    ATOM RegisterClass(const WNDCLASSA* windowClass) override
    {
        return m_refuseClasses ? 0 : XApp::RegisterClass(windowClass);
    }

    bool m_refuseClasses = false;
};

// One box or dialog as the program asked for it; texts are Windows-1250 bytes.
struct KvModalCall
{
    std::string kind;  // "message", "save", "print"
    std::string caption;
    std::string text;  // the message, or the save dialog's suggested file name
    unsigned int type;
    HWND owner;
};

// The recording form: keeps every call and answers as scripted. Message boxes answer the
// next scripted answer (IDOK when none is left); save dialogs choose the next scripted
// path (an empty one cancels, as does none left); the print dialog answers printDC.
class KvRecordingModalUI : public XModalUI
{
public:
    int ShowMessage(HWND owner, const char* text, const char* caption, unsigned int type) override
    {
        calls.push_back({"message", caption ? caption : "", text ? text : "", type, owner});
        if (answers.empty())
            return IDOK;
        int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    int ShowSaveDialog(OPENFILENAMEA* dialog) override
    {
        calls.push_back({"save", dialog->lpstrTitle ? dialog->lpstrTitle : "",
                         dialog->lpstrFile ? dialog->lpstrFile : "", (unsigned int)dialog->Flags, dialog->hwndOwner});
        if (files.empty())
            return 0;
        std::string chosen = files.front();
        files.pop_front();
        if (chosen.empty() || !dialog->lpstrFile || chosen.size() >= dialog->nMaxFile)
            return 0;
        memcpy(dialog->lpstrFile, chosen.c_str(), chosen.size() + 1);
        dialog->nFileOffset = (WORD)(chosen.rfind('\\') == std::string::npos ? 0 : chosen.rfind('\\') + 1);
        return 1;
    }
    int ShowPrintDialog(PRINTDLGA* dialog) override
    {
        calls.push_back({"print", "", "", (unsigned int)dialog->Flags, dialog->hwndOwner});
        dialog->hDC = printDC;
        return printDC ? 1 : 0;
    }
    // The calls of one kind.
    std::vector<KvModalCall> Calls(const std::string& kind) const
    {
        std::vector<KvModalCall> found;
        for (const KvModalCall& call : calls)
            if (call.kind == kind)
                found.push_back(call);
        return found;
    }

    std::vector<KvModalCall> calls;
    std::deque<int> answers;
    std::deque<std::string> files;
    HDC printDC = 0;
};

// The application presentation on a data root of the test's, with the recording modal form.
// Tests that watch further slots override them and log the call into calls.
class KvRecordingPresentation : public XTestPresentation
{
public:
    explicit KvRecordingPresentation(const std::string& dataRoot)
    {
        SetDataRoot(dataRoot.c_str());
        SetModalUI(&modal);
    }
    void SplashStep() override
    {
        calls.push_back("SplashStep");
        XTestPresentation::SplashStep();
    }
    size_t CountCalls(const std::string& line) const
    {
        size_t count = 0;
        for (const std::string& call : calls)
            count += call == line;
        return count;
    }

    KvRecordingModalUI modal;
    std::vector<std::string> calls;
};

// A test with its data root, its application object and, once Start is called, a started
// recording presentation (its window hidden). Everything is gone after the test; the
// tracked blocks made since the test began are in Leaks(). The data root holds no section
// pages, so the introduction, column, commercial, detail and offer scenes are placeholders
// until a test asks for them with XPlaceholderScene::SetEverywhere(false).
class KvAppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!KvHasDisplay())
            GTEST_SKIP() << "no display";
        XPlaceholderScene::SetEverywhere(true);
        app = XNEW(KvTestApp)();
        checkpoint = XGetAllocationSerial();
    }
    void TearDown() override
    {
        Stop();
        delete app;
        app = nullptr;
        XPlaceholderScene::SetEverywhere(false);
    }
    // Makes and starts the presentation; the boxes of the start are kept in modal().
    int Start()
    {
        presentation = XNEW(KvRecordingPresentation)(root.Path());
        return presentation->Init();
    }
    void Stop()
    {
        if (!presentation)
            return;
        if (presentation->GetGraphicsAl())
            presentation->Exit();
        delete presentation;
        presentation = nullptr;
    }
    KvRecordingModalUI& modal() { return presentation->modal; }
    std::string Leaks() const { return KvLeaksSince(checkpoint); }

    KvAssertRecorder asserts;
    KvDataRoot root;
    KvTestApp* app = nullptr;
    KvRecordingPresentation* presentation = nullptr;
    unsigned long long checkpoint = 0;
};

#endif
