// Compiles the "Scene" blocks of a script source into scene records of the section
// "KVSCENE ": properties, objects (nested and inline), behaviours, events, procedures and
// variables. Items go first to the work buffer of their kind; when a block ends they are moved
// behind its header and the work buffers are set back, so each record holds only its own items.
#ifndef XSCENECOMPILER_H
#define XSCENECOMPILER_H

#include "xscriptsubcompiler.h"

class XSceneCompiler : public XScriptSubCompiler
{
public:
    // What a body may hold besides properties, inline objects and events. A behaviour in the
    // scene body would have no place in the scene record, so the scene body refuses it.
    enum
    {
        ALLOW_PROC = 1,
        ALLOW_BEHAVIOUR = 2,
        ALLOW_VAR = 4,
        ALLOW_OBJECT = 8,
        SCENE_BODY = ALLOW_PROC | ALLOW_VAR | ALLOW_OBJECT,
        OBJECT_BODY = ALLOW_PROC | ALLOW_BEHAVIOUR | ALLOW_OBJECT,
        BEHAVIOUR_BODY = 0
    };
    enum
    {
        HEADER_SIZE = 48,
        VARIABLE_SIZE = 32
    };

    XSceneCompiler();
    virtual ~XSceneCompiler();

    void GetTag(char* tag) override;
    int CompileSection() override;
    virtual void CompileBody(int flags);
    virtual void CompileBehaviour();
    virtual void CompileNestedBlock();
    virtual void CompileVars();
    virtual void CompileProc(int isEvent);
    // Copies what source received since start to destination; stores the number of records
    // at count and returns the copy's offset from record, or 0 when there was nothing.
    virtual unsigned int MoveBlock(sSection* destination, const sSection& start, const sSection& source,
                                   unsigned char* record, unsigned char* count);

private:
    void CompileProperty();
    void CompileItem(int flags);
    void ReadFrames(unsigned char* record);
    void ReadName(unsigned char* record);
    void AppendBlock(const sSection& block, unsigned char* count);

    sSection m_properties;
    sSection m_variables;
    sSection m_procedures;
    sSection m_events;
    sSection m_behaviours;
    sSection m_objects[2];
    int m_level;
    unsigned char* m_scene;
};

#endif
