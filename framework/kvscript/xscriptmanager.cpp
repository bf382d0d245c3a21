/*
 * Keeps the loaded script files, the native type registrations and the named objects, and runs the
 * compilation of a source into the output file. Load gives each stream its own executer, and
 * FindExecuter searches these in loading order. CallNative picks a registration by its three names
 * and puts the created object into a value. Compile opens the files, hands them to CompileStreams
 * and swaps the result in only on success. The constructor makes the manager reachable through
 * GetInstance and the destructor withdraws it.
 */
#include "xscriptmanager.h"
#include <stdio.h>
#include <string.h>
#include "xextobjvariable.h"
#include "xfilestream.h"
#include "xscenecompiler.h"
#include "xscriptcompiler.h"
#include "xscriptexecuter.h"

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

// The same pointer, or two equal texts.
bool SameName(const char* a, const char* b)
{
    // A null name matches only another null, so unused name slots must be null on both sides.
    return a == b || (a && b && !strcmp(a, b));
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

XScriptManager::XScriptManager() : m_depth(0)
{
    // One manager at a time: a second one needs the first to be destroyed before it.
    XASSERT(g_instance == 0);
    g_instance = this;
    m_outputFolder[0] = 0;
}

// The loaded files go with the manager.
XScriptManager::~XScriptManager()
{
    for (sExecuter* entry = m_executers.Begin(); entry != m_executers.End(); ++entry)
        entry->executer->Release();
    if (g_instance == this)
        g_instance = 0;
}

XScriptManager* XScriptManager::GetInstance()
{
    return g_instance;
}

const unsigned char* XScriptManager::FindExecuter(const char* section, const char* record, XScriptExecuter** executer)
{
    // An earlier file hides a record of the same section and name in a later one. When nothing is
    // found, executer is left unwritten.
    for (sExecuter* entry = m_executers.Begin(); entry != m_executers.End(); ++entry)
        if (const unsigned char* found = entry->executer->Find(section, record))
        {
            if (executer)
                *executer = entry->executer;
            return found;
        }
    return 0;
}

int XScriptManager::ReturnZero(int)
{
    return 0;
}

void XScriptManager::Load(XStream* stream)
{
    XScriptExecuter* executer = XNEW(XScriptExecuter)();
    try
    {
        executer->Load(stream);
    }
    catch (...)
    {
        // The executer is not in the list yet, so it has to be released here before the exception
        // goes on.
        executer->Release();
        throw;
    }
    sExecuter entry = {executer, 0};
    m_executers.Add(entry);
}

void XScriptManager::Register(const char* name1, const char* name2, const char* name3, const sCreator* creator,
                              XExtObjAccess* access, unsigned int id)
{
    XASSERT(creator && access);
    // Incomplete registrations are not stored, so CallNative can follow entry->creator without a
    // test.
    if (!creator || !access)
        return;
    // The name pointers are stored, not the texts, so the texts must stay valid as long as the
    // registration.
    sRegistration registration = {{name1, name2, name3}, creator, access, id};
    m_registrations.Add(registration);
}

void XScriptManager::CallNative(const char* name1, const char* name2, const char* name3, XExtObjVariable* value)
{
    for (const sRegistration* entry = m_registrations.Begin(); entry != m_registrations.End(); ++entry)
        if (SameName(entry->names[0], name1) && SameName(entry->names[1], name2) && SameName(entry->names[2], name3))
        {
            // Without a creator function the value still receives the access and id, with a null
            // object. The id is cut to 16 bits, so 0x10001 would arrive as 1.
            void* object = entry->creator->function ? entry->creator->function() : 0;
            value->SetObject(object, entry->access, (unsigned short)entry->id);
            return;
        }
    value->Clear();
}

void XScriptManager::RegisterObject(const char* name, XExtObjAccess* access)
{
    sObject object = {name, access};
    m_objects.Add(object);
}

void XScriptManager::SetOutputFolder(const char* folder)
{
    // A null folder becomes the empty one, and a text longer than the buffer is cut to fit.
    snprintf(m_outputFolder, sizeof(m_outputFolder), "%s", folder ? folder : "");
}

bool XScriptManager::GetOutputPath(char* path, const char* suffix) const
{
    // A separator is added only after a folder that lacks one: "out" gives "out\OutputStream.kvc",
    // while an empty folder gives the bare file name.
    size_t length = strlen(m_outputFolder);
    const char* separator =
        length && m_outputFolder[length - 1] != '\\' && m_outputFolder[length - 1] != '/' ? "\\" : "";
    int written = snprintf(path, MAX_PATH_LENGTH, "%s%s%s%s", m_outputFolder, separator, kOutputName, suffix);
    // snprintf returns the length the full path needs, so a path that was cut short is reported as
    // false.
    return written > 0 && written < MAX_PATH_LENGTH;
}

int XScriptManager::CompileStreams(XStream* input, XStream* output)
{
    XScriptCompiler* compiler = XNEW(XScriptCompiler)();
    compiler->Init();
    XSceneCompiler* scenes = XNEW(XSceneCompiler)();
    compiler->RegisterSubCompiler("Scene", 0, scenes, 1);
    int result = compiler->Compile(input, output);
    // The compiler's table refers to the scene compiler, so the compiler is released first.
    compiler->Release();
    scenes->Release();
    return result;
}

// The source compiles into a new file beside the output, which then replaces the output.
int XScriptManager::Compile(const char* path)
{
    char target[MAX_PATH_LENGTH], fresh[MAX_PATH_LENGTH];
    // Both paths are tested before a file is opened, so a folder that is too long leaves the disk
    // untouched.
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
                     ? CompileStreams(source, output)
                     : RESULT_NO_OUTPUT;
    // Closed before the swap, because Windows normally refuses to move a file that is still open.
    output->Close();
    source->Close();
    // A failed swap counts as a failed compilation, so the new file is then removed as well.
    if (!result && !ReplaceFile(fresh, target))
        result = RESULT_NO_OUTPUT;
    if (result)
        RemoveFile(fresh);
    output->Release();
    source->Release();
    return result;
}
