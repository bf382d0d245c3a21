// The script engine's one entry point. It compiles script sources into the compiled file
// "OutputStream.kvc" in the developer's output folder, holds the loaded compiled files, the
// native object types and the named objects, and evaluates compiled code. Evaluation knows no
// names: each one goes to the caller's context through its callback, with the loaded file that
// owns the evaluated code in the call record.
#ifndef XSCRIPTMANAGER_H
#define XSCRIPTMANAGER_H

#include "xexobject.h"
#include "xtarray.h"

class XExtObjAccess;
class XExtObjVariable;
class XScriptExecuter;
class XStream;

class XScriptManager : public XExObject
{
public:
    enum
    {
        RESULT_NO_SOURCE = 0x4003,
        RESULT_NO_OUTPUT = 0x4004
    };
    // Callback codes: resolve an object name into the value, read or assign a name, call a function.
    enum
    {
        CALL_OBJECT = 1,
        CALL_NAME = 3,
        CALL_FUNCTION = 8
    };
    enum
    {
        MAX_ARGUMENTS = 3,
        MAX_METHOD_ARGUMENTS = 2,
        MAX_DEPTH = 1024
    };

    // Makes a new native object; function may be null (the object is then null).
    struct sCreator
    {
        unsigned int spare[2];
        void* (*function)();
    };

    struct sRegistration
    {
        const char* names[3];
        const sCreator* creator;
        XExtObjAccess* access;
        unsigned int id;
    };

    struct sObject
    {
        const char* name;
        XExtObjAccess* access;
    };

    struct sExecuter
    {
        XScriptExecuter* executer;
        unsigned int spare;
    };

    // What a context's callback receives. access 1 assigns value to the name (code 3), any other
    // reads the name into value; count and items are the index (code 3) or the arguments (code 8);
    // script is the loaded file whose name indexes are in use.
    struct sCallInfo
    {
        unsigned int access;
        XExtObjVariable* value;
        unsigned int count;
        XExtObjVariable* items;
        unsigned int spare[2];
        XScriptExecuter* script;
    };

    typedef void (*ContextCallback)(void* context, unsigned int code, unsigned int name, sCallInfo* info);

    XScriptManager();
    virtual ~XScriptManager();

    static XScriptManager* GetInstance();

    // The first loaded file that holds the record; it is written through executer.
    virtual const unsigned char* FindExecuter(const char* section, const char* record, XScriptExecuter** executer);
    virtual int ReturnZero(int);
    // Loads a compiled file (XScriptException when it is damaged; nothing is kept then).
    virtual void Load(XStream* stream);
    // Creates the object of the first registration with these names into value, or clears value.
    virtual void CallNative(const char* name1, const char* name2, const char* name3, XExtObjVariable* value);
    virtual void Register(const char* name1, const char* name2, const char* name3, const sCreator* creator,
                          XExtObjAccess* access, unsigned int id);

    // Compiles the source file into "OutputStream.kvc" in the output folder: 0, or an error
    // code (XScriptCompiler's, or RESULT_NO_SOURCE, RESULT_NO_OUTPUT). The file is replaced
    // only when the compilation succeeded; until then an earlier output stays as it was.
    virtual int Compile(const char* path);
    // The loaded files, in order of loading.
    unsigned int GetExecuterCount() const { return m_executers.GetCount(); }
    XScriptExecuter* GetExecuter(unsigned int index) const { return m_executers.ElementAt(index).executer; }

    // Evaluates the node into result and gives the bytes the node takes.
    virtual unsigned int Evaluate(const unsigned char* node, void* context, ContextCallback callback,
                                  XExtObjVariable* result);
    // With flag 1, the named object of the info's name into its value; else XScriptException.
    virtual void FindVariable(unsigned int flags, unsigned int name, sCallInfo* info);
    virtual void RegisterObject(const char* name, XExtObjAccess* access);
    // A call node's reference record and argument list; the call's result is not written to result.
    virtual void CallFunction(const unsigned char* payload, void* context, ContextCallback callback,
                              XExtObjVariable* result);
    // The statements of a procedure or event record.
    virtual void RunStatements(const unsigned char* record, void* context, ContextCallback callback);
    // Reads (access 0) or assigns (access 1) the referenced name.
    virtual void ApplyProperty(const unsigned char* reference, void* context, ContextCallback callback,
                               unsigned int access, XExtObjVariable* value);
    virtual void EvaluateRecord(const unsigned char* expression, void* context, ContextCallback callback,
                                unsigned int unused, XExtObjVariable* result);

    // Compiles input with the scene compiler registered as "Scene" into output: 0 or an error code.
    int CompileStreams(XStream* input, XStream* output);

    // The folder the compiled file goes to (a developer setting; the current folder by default).
    void SetOutputFolder(const char* folder);
    // The compiled file's path (in a buffer of at least MAX_PATH_LENGTH bytes); false when it
    // does not fit.
    bool GetOutputPath(char* path, const char* suffix) const;

    enum
    {
        MAX_PATH_LENGTH = 1024
    };

private:
    XScriptManager(const XScriptManager&) = delete;
    XScriptManager& operator=(const XScriptManager&) = delete;

    XScriptExecuter* OwnerOf(const unsigned char* where) const;
    void Call(void* context, ContextCallback callback, unsigned int code, unsigned int name, sCallInfo* info,
              const unsigned char* where) const;
    const char* NameOf(const unsigned char* where, unsigned int name) const;
    unsigned int EvaluateNode(const unsigned char* node, void* context, ContextCallback callback,
                              XExtObjVariable* result);
    XExtObjAccess* ResolveObject(unsigned int code, const unsigned char* reference, void* context,
                                 ContextCallback callback, XExtObjVariable* object, unsigned short* id,
                                 const char** member);
    void EvaluateArguments(const unsigned char* arguments, XExtObjVariable* values, void* context,
                           ContextCallback callback);
    void CallMethod(const unsigned char* reference, const unsigned char* arguments, void* context,
                    ContextCallback callback);

    XTArray<sRegistration> m_registrations;
    XTArray<sExecuter> m_executers;
    XTArray<sObject> m_objects;
    unsigned int m_depth;
    char m_outputFolder[MAX_PATH_LENGTH];
};

#endif
