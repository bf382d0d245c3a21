/*
 * Turns a "Scene" block into a binary record: a zeroed 48-byte header followed by one block per
 * kind of item. CompileSection drives it; CompileBody reads items until "End", CompileItem chooses
 * a method by keyword, and finished items collect in shared work buffers until AppendBlock copies
 * them behind the header. Objects and behaviours pass through the same buffers, so they save the
 * write positions, move out what was added and restore the positions. An item's method must return
 * with the token after the item current.
 */
#include "xscenecompiler.h"
#include <string.h>
#include "xscriptexception.h"
#include "xscripttokenizer.h"

XSceneCompiler::XSceneCompiler() : m_level(0), m_scene(0)
{
    sSection* buffers[] = {&m_properties, &m_variables,  &m_procedures, &m_events,
                           &m_behaviours, &m_objects[0], &m_objects[1]};
    for (sSection* buffer : buffers)
    {
        memset(buffer, 0, sizeof(*buffer));
        InitBuffer(buffer, XScriptCompiler::SECTION_SIZE);
    }
}

XSceneCompiler::~XSceneCompiler()
{
    sSection* buffers[] = {&m_properties, &m_variables,  &m_procedures, &m_events,
                           &m_behaviours, &m_objects[0], &m_objects[1]};
    for (sSection* buffer : buffers)
        XScriptCompiler::FreeBuffer(buffer);
}

void XSceneCompiler::GetTag(char* tag)
{
    memcpy(tag, "KVSCENE ", 8);
}

void XSceneCompiler::AppendBlock(const sSection& block, unsigned char* count)
{
    Put(m_section, block.m_begin, (unsigned int)(block.m_write - block.m_begin));
    SetWord(count, block.m_count);
}

// One scene: a 48-byte header, then its properties, objects, procedures, events and variables.
// The token after the scene's "End" stays for the top level.
int XSceneCompiler::CompileSection()
{
    sSection* buffers[] = {&m_properties, &m_variables,  &m_procedures, &m_events,
                           &m_behaviours, &m_objects[0], &m_objects[1]};
    // The buffers still hold the previous scene, or half a record if an exception ended the last
    // compilation; m_level may then be 1 as well.
    for (sSection* buffer : buffers)
    {
        buffer->m_write = buffer->m_begin;
        buffer->m_count = 0;
    }
    m_level = 0;
    m_scene = Put(m_section, 0, HEADER_SIZE);
    ++m_section->m_count;
    NextToken();
    Expect(XScriptTokenizer::TOKEN_STRING);
    SetWord(m_scene + 4, m_compiler->AddName(GetText()));
    NextToken();
    CompileBody(SCENE_BODY);
    // The properties start right behind the header, so only their count is stored. The other
    // blocks get an offset from the scene's start, even when empty: 100 bytes of properties put
    // 148 at +32 for the objects.
    AppendBlock(m_properties, m_scene + 12);
    SetWord(m_scene + 32, Written(m_section, m_scene));
    AppendBlock(m_objects[0], m_scene + 16);
    SetWord(m_scene + 36, Written(m_section, m_scene));
    AppendBlock(m_procedures, m_scene + 20);
    SetWord(m_scene + 40, Written(m_section, m_scene));
    AppendBlock(m_events, m_scene + 24);
    SetWord(m_scene + 44, Written(m_section, m_scene));
    AppendBlock(m_variables, m_scene + 28);
    SetWord(m_scene, Written(m_section, m_scene));
    m_compiler->PushBack();
    return 1;
}

// Items up to "End", which is consumed.
void XSceneCompiler::CompileBody(int flags)
{
    // An object takes two nesting levels, one here and one in CompileNestedBlock. A throw skips
    // Leave; XScriptCompiler::Reset sets the count back to 0.
    m_compiler->Enter();
    for (;;)
    {
        Expect(XScriptTokenizer::TOKEN_IDENTIFIER);
        if (IsIdentifier("End"))
            break;
        if (IsIdentifier("Begin"))
            CompileItem(flags);
        else
            CompileProperty();
    }
    NextToken();
    m_compiler->Leave();
}

// After "Begin": an event, a procedure, a behaviour, variables or an object, as flags allow.
void XSceneCompiler::CompileItem(int flags)
{
    NextToken();
    Expect(XScriptTokenizer::TOKEN_IDENTIFIER);
    // The value 0 skips the flag test, so events pass in each body, even BEHAVIOUR_BODY. A word
    // that is none of these keywords is taken as an object's type name.
    int needed = IsIdentifier("Event")       ? 0
                 : IsIdentifier("Proc")      ? ALLOW_PROC
                 : IsIdentifier("Behaviour") ? ALLOW_BEHAVIOUR
                 : IsIdentifier("Var")       ? ALLOW_VAR
                                             : ALLOW_OBJECT;
    if (needed && !(flags & needed))
        XScriptException::Throw();
    switch (needed)
    {
    case 0:
    case ALLOW_PROC:
        CompileProc(needed == 0);
        break;
    case ALLOW_BEHAVIOUR:
        NextToken();
        CompileBehaviour();
        break;
    case ALLOW_VAR:
        CompileVars();
        break;
    default:
        CompileNestedBlock();
    }
}

// reference "=" expression to the end of its line, or reference "=" "@" inline object.
void XSceneCompiler::CompileProperty()
{
    // record and kind are written through later, so m_properties must not move while the value is
    // compiled. Kind 0 marks an expression, 1 an inline object.
    unsigned char* record = PutWord(&m_properties, 0);
    unsigned char* kind = Put(&m_properties, 0, 1);
    WriteReference(&m_properties);
    Expect('=');
    // The mode has to be set before the NextToken it should govern: on for the value, off again
    // for an inline object, which spans lines, and for the next item.
    m_tokenizer->SetNewlineMode(1);
    NextToken();
    if (m_token == '@')
    {
        m_tokenizer->SetNewlineMode(0);
        *kind = 1;
        NextToken();
        // The object is compiled like a child at the current level. Its bytes then go into the
        // property, and restoring the saved section removes it, count included, from the children.
        sSection objects = m_objects[m_level];
        CompileNestedBlock();
        Put(&m_properties, objects.m_write, (unsigned int)(m_objects[m_level].m_write - objects.m_write));
        m_objects[m_level] = objects;
    }
    else
    {
        CompileExpression(&m_properties);
        m_tokenizer->SetNewlineMode(0);
        NextToken();
    }
    SetWord(record, Written(&m_properties, record));
    ++m_properties.m_count;
}

// No number: frames 1 to -1 (no end); N: N to N; N "," M: N to M; N "," and no number: N to -1.
void XSceneCompiler::ReadFrames(unsigned char* record)
{
    int start = 1, end = -1;
    if (m_token == XScriptTokenizer::TOKEN_NUMBER)
    {
        start = end = m_tokenizer->GetInteger();
        if (NextToken() == ',')
        {
            end = -1;
            if (NextToken() == XScriptTokenizer::TOKEN_NUMBER)
            {
                end = m_tokenizer->GetInteger();
                NextToken();
            }
        }
    }
    SetWord(record + 12, (unsigned int)start);
    SetWord(record + 16, (unsigned int)end);
}

void XSceneCompiler::ReadName(unsigned char* record)
{
    // The name is optional; without a string the header keeps its zero at +4 and the token stays
    // current.
    if (m_token != XScriptTokenizer::TOKEN_STRING)
        return;
    SetWord(record + 4, m_compiler->AddName(GetText()));
    NextToken();
}

// An object: header, type, properties, children (in the other level's buffer), behaviours and
// events, into the current level's buffer.
void XSceneCompiler::CompileNestedBlock()
{
    m_compiler->Enter();
    // m_procedures is not saved: a procedure inside an object stays in the scene's own list.
    sSection properties = m_properties, events = m_events, behaviours = m_behaviours;
    sSection* own = &m_objects[m_level];
    unsigned char* record = Put(own, 0, HEADER_SIZE);
    WriteDottedName(own);
    ReadFrames(record);
    ReadName(record);
    // Children go into the other buffer because this object's record is still open in own.
    // Grandchildren land in own behind it and are moved out again before the blocks below are
    // appended.
    m_level ^= 1;
    sSection children = m_objects[m_level];
    CompileBody(OBJECT_BODY);
    // The properties follow the type name directly, so their offset is dropped. Offsets count from
    // the record's own start and stay right when the record is moved into its parent.
    MoveBlock(own, properties, m_properties, record, record + 20);
    SetWord(record + 44, MoveBlock(own, children, m_objects[m_level], record, record + 40));
    SetWord(record + 36, MoveBlock(own, behaviours, m_behaviours, record, record + 32));
    SetWord(record + 28, MoveBlock(own, events, m_events, record, record + 24));
    m_properties = properties;
    m_events = events;
    m_behaviours = behaviours;
    m_objects[m_level] = children;
    m_level ^= 1;
    SetWord(record, Written(own, record));
    ++own->m_count;
    m_compiler->Leave();
}

// A behaviour: header, type, properties and events, into the behaviour buffer.
void XSceneCompiler::CompileBehaviour()
{
    m_compiler->Enter();
    sSection properties = m_properties, events = m_events;
    unsigned char* record = Put(&m_behaviours, 0, HEADER_SIZE);
    WriteDottedName(&m_behaviours);
    ReadName(record);
    CompileBody(BEHAVIOUR_BODY);
    MoveBlock(&m_behaviours, properties, m_properties, record, record + 20);
    SetWord(record + 28, MoveBlock(&m_behaviours, events, m_events, record, record + 24));
    m_properties = properties;
    m_events = events;
    SetWord(record, Written(&m_behaviours, record));
    ++m_behaviours.m_count;
    m_compiler->Leave();
}

// Names up to "End"; each a 32-byte record {32, name index, 24 zero bytes}.
void XSceneCompiler::CompileVars()
{
    while (NextToken() == XScriptTokenizer::TOKEN_IDENTIFIER && !IsIdentifier("End"))
    {
        unsigned char* record = Put(&m_variables, 0, VARIABLE_SIZE);
        SetWord(record, VARIABLE_SIZE);
        SetWord(record + 4, m_compiler->AddName(GetText()));
        ++m_variables.m_count;
    }
    // A token that is no identifier ends the loop too and is refused here, so only "End" gets
    // through.
    Expect(XScriptTokenizer::TOKEN_IDENTIFIER);
    NextToken();
}

// name "(" parameters ")" statements "End": {size, name index, count, parameter indexes,
// statements}.
void XSceneCompiler::CompileProc(int isEvent)
{
    sSection* out = isEvent ? &m_events : &m_procedures;
    NextToken();
    Expect(XScriptTokenizer::TOKEN_IDENTIFIER);
    // With name indexes 5, 6 and 7, "Move(x, y)" becomes the words size, 5, 2, 6, 7, followed by
    // the statements; the size includes its own word.
    unsigned char* record = PutWord(out, 0);
    PutWord(out, m_compiler->AddName(GetText()));
    unsigned char* count = PutWord(out, 0);
    NextToken();
    Expect('(');
    unsigned int parameters = 0;
    if (NextToken() != ')')
        for (;;)
        {
            Expect(XScriptTokenizer::TOKEN_IDENTIFIER);
            PutWord(out, m_compiler->AddName(GetText()));
            SetWord(count, ++parameters);
            if (NextToken() == ')')
                break;
            Expect(',');
            NextToken();
        }
    CompileStatements(out);
    SetWord(record, Written(out, record));
    ++out->m_count;
}

unsigned int XSceneCompiler::MoveBlock(sSection* destination, const sSection& start, const sSection& source,
                                       unsigned char* record, unsigned char* count)
{
    // start and source describe one buffer at two moments: 100 bytes and 2 records then, 160 and 3
    // now, move 60 bytes and store 1. With nothing added, the header's zeros stand.
    unsigned int bytes = (unsigned int)(source.m_write - start.m_write);
    if (!bytes)
        return 0;
    unsigned int offset = Written(destination, record);
    Put(destination, start.m_write, bytes);
    SetWord(count, source.m_count - start.m_count);
    return offset;
}
