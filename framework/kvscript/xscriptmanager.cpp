#include "xscriptmanager.h"
#include <stdio.h>
#include <string.h>
#include "xfilestream.h"
#include "xscenecompiler.h"
#include "xscriptcompiler.h"

namespace {

XScriptManager* g_instance = 0;

const char kOutputName[] = "OutputStream.kvc";

// Moves the finished file over the old one in one step.
bool ReplaceFile(const char* from, const char* to)
{
#ifdef _WIN32
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING) != 0;
#else
    return rename(from, to) == 0;
#endif
}

void RemoveFile(const char* path)
{
#ifdef _WIN32
    DeleteFileA(path);
#else
    remove(path);
#endif
}

}  // namespace

XScriptManager::XScriptManager()
{
    XASSERT(g_instance == 0);
    g_instance = this;
    m_outputFolder[0] = 0;
}

XScriptManager::~XScriptManager()
{
    if (g_instance == this)
        g_instance = 0;
}

XScriptManager* XScriptManager::GetInstance()
{
    return g_instance;
}

void XScriptManager::SetOutputFolder(const char* folder)
{
    snprintf(m_outputFolder, sizeof(m_outputFolder), "%s", folder ? folder : "");
}

bool XScriptManager::GetOutputPath(char* path, const char* suffix) const
{
    size_t length = strlen(m_outputFolder);
    const char* separator = length && m_outputFolder[length - 1] != '\\' && m_outputFolder[length - 1] != '/' ? "\\" : "";
    int written = snprintf(path, MAX_PATH_LENGTH, "%s%s%s%s", m_outputFolder, separator, kOutputName, suffix);
    return written > 0 && written < MAX_PATH_LENGTH;
}

int XScriptManager::CompileStreams(XStream* input, XStream* output)
{
    XScriptCompiler* compiler = XNEW(XScriptCompiler)();
    compiler->Init();
    XSceneCompiler* scenes = XNEW(XSceneCompiler)();
    compiler->RegisterSubCompiler("Scene", 0, scenes, 1);
    int result = compiler->Compile(input, output);
    compiler->Release();
    scenes->Release();
    return result;
}

// The source compiles into a new file beside the output, which then replaces the output.
int XScriptManager::Compile(const char* path)
{
    char target[MAX_PATH_LENGTH], fresh[MAX_PATH_LENGTH];
    if (!GetOutputPath(target, "") || !GetOutputPath(fresh, ".new"))
        return RESULT_NO_OUTPUT;
    XFileStream* source = XNEW(XFileStream)();
    if (!path || source->Open(path, XFileStream::MODE_READ, 0) != 0)
    {
        XTrace("Cannot open the script source %s\r\n", path ? path : "");
        source->Release();
        return RESULT_NO_SOURCE;
    }
    XFileStream* output = XNEW(XFileStream)();
    int result = output->Open(fresh, XFileStream::MODE_WRITE | XFileStream::MODE_CREATE_ALWAYS, 0) == 0
        ? CompileStreams(source, output) : RESULT_NO_OUTPUT;
    output->Close();
    source->Close();
    if (!result && !ReplaceFile(fresh, target))
        result = RESULT_NO_OUTPUT;
    if (result)
        RemoveFile(fresh);
    output->Release();
    source->Release();
    return result;
}
