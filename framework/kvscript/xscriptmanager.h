// The script engine's one entry point. This half compiles script sources into the compiled
// file "OutputStream.kvc" in the developer's output folder.
#ifndef XSCRIPTMANAGER_H
#define XSCRIPTMANAGER_H

#include "xexobject.h"

class XStream;

class XScriptManager : public XExObject
{
public:
    enum { RESULT_NO_SOURCE = 0x4003, RESULT_NO_OUTPUT = 0x4004 };

    XScriptManager();
    virtual ~XScriptManager();

    static XScriptManager* GetInstance();

    // Compiles the source file into "OutputStream.kvc" in the output folder: 0, or an error
    // code (XScriptCompiler's, or RESULT_NO_SOURCE, RESULT_NO_OUTPUT). The file is replaced
    // only when the compilation succeeded; until then an earlier output stays as it was.
    virtual int Compile(const char* path);
    // Compiles input with the scene compiler registered as "Scene" into output: 0 or an error code.
    int CompileStreams(XStream* input, XStream* output);

    // The folder the compiled file goes to (a developer setting; the current folder by default).
    void SetOutputFolder(const char* folder);
    // The compiled file's path (in a buffer of at least MAX_PATH_LENGTH bytes); false when it
    // does not fit.
    bool GetOutputPath(char* path, const char* suffix) const;

    enum { MAX_PATH_LENGTH = 1024 };

private:
    XScriptManager(const XScriptManager&) = delete;
    XScriptManager& operator=(const XScriptManager&) = delete;

    char m_outputFolder[MAX_PATH_LENGTH];
};

#endif
