// The evaluating half of the script manager: nodes, references, calls and statement lists of a
// loaded compiled file, every name answered by the caller's context.
#include "xscriptmanager.h"
#include <string.h>
#include "kvwords.h"
#include "xextobjaccess.h"
#include "xextobjvariable.h"
#include "xscriptexception.h"
#include "xscriptexecuter.h"

namespace {

// Counts the nesting of evaluations; a file nested deeper than the limit is refused.
class XDepthGuard
{
public:
    // A constructor that throws gets no destructor call, so the count is given back before the
    // throw; otherwise m_depth would stay one too high.
    XDepthGuard(unsigned int* depth, unsigned int limit) : m_depth(depth)
    {
        if (++*m_depth > limit)
        {
            --*m_depth;
            XScriptException::Throw();
        }
    }
    ~XDepthGuard() { --*m_depth; }

private:
    unsigned int* m_depth;
};

// A reference's part: name index, index count, then that many expression records.
const unsigned char* NextPart(const unsigned char* part)
{
    // Each expression record starts with its own total size, so the walk needs no look inside. A
    // part with one index record of 13 bytes ends 8 + 13 = 21 bytes on.
    const unsigned char* expression = part + 8;
    for (unsigned int i = XGetWord32(part + 4); i; --i)
        expression += XGetWord32(expression);
    return expression;
}

}  // namespace

// Finds the executer whose image contains the address, or 0. Name indexes count per file, so this
// leads from a bare node pointer back to the names it uses.
XScriptExecuter* XScriptManager::OwnerOf(const unsigned char* where) const
{
    for (const sExecuter* entry = m_executers.Begin(); entry != m_executers.End(); ++entry)
    {
        const unsigned char* image = entry->executer->GetImage();
        if (image && where >= image && where < image + entry->executer->GetImageSize())
            return entry->executer;
    }
    return 0;
}

// Sets the owning script before the callback runs, because name is only an index and code such as
// FindVariable needs the script to get its text.
void XScriptManager::Call(void* context, ContextCallback callback, unsigned int code, unsigned int name,
                          sCallInfo* info, const unsigned char* where) const
{
    info->script = OwnerOf(where);
    callback(context, code, name, info);
}

const char* XScriptManager::NameOf(const unsigned char* where, unsigned int name) const
{
    XScriptExecuter* owner = OwnerOf(where);
    if (!owner)
        XScriptException::Throw();
    return owner->GetName(name);
}

// Returns the node's length in bytes, by which the caller finds what follows. Nested operands come
// back through here, so m_depth counts the levels now open.
unsigned int XScriptManager::Evaluate(const unsigned char* node, void* context, ContextCallback callback,
                                      XExtObjVariable* result)
{
    XDepthGuard guard(&m_depth, MAX_DEPTH);
    return EvaluateNode(node, context, callback, result);
}

unsigned int XScriptManager::EvaluateNode(const unsigned char* node, void* context, ContextCallback callback,
                                          XExtObjVariable* result)
{
    switch (node[0])
    {
    case 0x01:
    {
        double number;
        // The number follows the type byte unaligned, so it is copied out and not read through a
        // double pointer.
        memcpy(&number, node + 1, sizeof(number));
        result->SetDouble(number);
        return 9;
    }
    case 0x02:
        result->SetString((const char*)node + 5);
        // The word covers itself and the characters; the 2 are the type byte and the closing NUL.
        // For abc the word is 7 and the node 9 bytes long.
        return XGetWord32(node + 1) + 2;
    case 0x03:
        ApplyProperty(node + 1, context, callback, 0, result);
        return 1 + XGetWord32(node + 1);
    case 0x04:
        CallFunction(node + 1, context, callback, result);
        // Reference and argument list each start with a size that includes itself. A one-name
        // reference of 16 bytes and an empty list of 8 give 1 + 16 + 8 = 25.
        return 1 + XGetWord32(node + 1) + XGetWord32(node + 1 + XGetWord32(node + 1));
    case 0x40:
    case 0x41:
    case 0x42:
    case 0x43:
    {
        XExtObjVariable left, right;
        // After the left operand, length is the offset of the right one: with two number nodes 1 +
        // 9 = 10, then 19 for the whole node.
        unsigned int length = 1 + Evaluate(node + 1, context, callback, &left);
        length += Evaluate(node + length, context, callback, &right);
        double a = left.ToDouble(), b = right.ToDouble();
        result->SetDouble(node[0] == 0x40 ? a + b : node[0] == 0x41 ? a - b : node[0] == 0x42 ? a * b : a / b);
        return length;
    }
    case 0x45:
    {
        // The value comes first, its target after it. result also serves as the value of the whole
        // node, so one assignment can be the value of another.
        unsigned int length = 1 + Evaluate(node + 1, context, callback, result);
        if (node[length] != 0x03)
            XScriptException::Throw();
        ApplyProperty(node + length + 1, context, callback, 1, result);
        return length + 1 + XGetWord32(node + length + 1);
    }
    default:
        XScriptException::Throw();
    }
}

void XScriptManager::EvaluateRecord(const unsigned char* expression, void* context, ContextCallback callback,
                                    unsigned int, XExtObjVariable* result)
{
    Evaluate(expression + 4, context, callback, result);
}

// One part: the name with its one index (more are refused). Two parts: the object that the first
// names gets the value for its property of the second name. Longer references are refused.
void XScriptManager::ApplyProperty(const unsigned char* reference, void* context, ContextCallback callback,
                                   unsigned int access, XExtObjVariable* value)
{
    unsigned int parts = XGetWord32(reference + 4);
    const unsigned char* part = reference + 8;
    if (parts == 1)
    {
        unsigned int indexes = XGetWord32(part + 4);
        if (indexes > 1)
            XScriptException::Throw();
        XExtObjVariable index;
        if (indexes)
            EvaluateRecord(part + 8, context, callback, 0, &index);
        // index lives in this frame, so the callback may use its pointer only until it returns.
        sCallInfo info = {access, value, indexes, indexes ? &index : 0, {0, 0}, 0};
        Call(context, callback, CALL_NAME, XGetWord32(part), &info, reference);
        return;
    }
    if (parts != 2)
        XScriptException::Throw();
    XExtObjVariable object;
    unsigned short id = 0;
    const char* member = 0;
    XExtObjAccess* objectAccess = ResolveObject(CALL_NAME, reference, context, callback, &object, &id, &member);
    unsigned int property = objectAccess->GetProperty(id, member);
    if (!property)
        XScriptException::Throw();
    object.SetProperty(property, value);
}

// The object that the reference's first part names (asked for with code) and the name of its
// second part.
XExtObjAccess* XScriptManager::ResolveObject(unsigned int code, const unsigned char* reference, void* context,
                                             ContextCallback callback, XExtObjVariable* object, unsigned short* id,
                                             const char** member)
{
    const unsigned char* part = reference + 8;
    sCallInfo info = {0, object, 0, 0, {0, 0}, 0};
    Call(context, callback, code, XGetWord32(part), &info, reference);
    // The callback has filled object through info.value, so the interface can be asked for only
    // now.
    XExtObjAccess* access = object->GetInterface(id);
    *member = NameOf(reference, XGetWord32(NextPart(part)));
    return access;
}

// Each argument of the list into its own value, in order.
void XScriptManager::EvaluateArguments(const unsigned char* arguments, XExtObjVariable* values, void* context,
                                       ContextCallback callback)
{
    const unsigned char* argument = arguments + 8;
    // values must have room for the whole list; both callers compare the count with their array's
    // size first.
    for (unsigned int i = 0; i < XGetWord32(arguments + 4); ++i, argument += XGetWord32(argument))
        EvaluateRecord(argument, context, callback, 0, &values[i]);
}

// A function of one name gets at most three arguments; object.method at most two. The call's
// own result stays apart from result.
void XScriptManager::CallFunction(const unsigned char* payload, void* context, ContextCallback callback,
                                  XExtObjVariable*)
{
    const unsigned char* arguments = payload + XGetWord32(payload);
    unsigned int parts = XGetWord32(payload + 4);
    // Methods leave before the count is tested, as CallMethod applies its own limit.
    if (parts == 2)
    {
        CallMethod(payload, arguments, context, callback);
        return;
    }
    unsigned int count = XGetWord32(arguments + 4);
    if (parts != 1 || count > MAX_ARGUMENTS)
        XScriptException::Throw();
    XExtObjVariable values[MAX_ARGUMENTS], returned;
    EvaluateArguments(arguments, values, context, callback);
    sCallInfo info = {0, &returned, count, values, {0, 0}, 0};
    Call(context, callback, CALL_FUNCTION, XGetWord32(payload + 8), &info, payload);
}

void XScriptManager::CallMethod(const unsigned char* reference, const unsigned char* arguments, void* context,
                                ContextCallback callback)
{
    unsigned int count = XGetWord32(arguments + 4);
    if (count > MAX_METHOD_ARGUMENTS)
        XScriptException::Throw();
    XExtObjVariable object;
    unsigned short id = 0;
    const char* member = 0;
    XExtObjAccess* objectAccess = ResolveObject(CALL_OBJECT, reference, context, callback, &object, &id, &member);
    // The method is looked up before the arguments are evaluated, so an unknown name throws before
    // any of their calls have run.
    unsigned int method = objectAccess->GetMethod(id, member);
    if (!method)
        XScriptException::Throw();
    // The arguments start at slot 1; slot 0 is handed over separately, hence the extra element.
    XExtObjVariable values[1 + MAX_METHOD_ARGUMENTS];
    EvaluateArguments(arguments, values + 1, context, callback);
    objectAccess->InvokeMethod(id, method, object.GetObject(), count, &values[0], &values[1]);
}

// Statements start behind the parameter names and end at the end record.
void XScriptManager::RunStatements(const unsigned char* record, void* context, ContextCallback callback)
{
    // Skips 12 fixed bytes, the last 4 holding the parameter count, and 4 for each name: with two
    // parameters the first statement is at 20.
    const unsigned char* statement = record + 12 + 4 * XGetWord32(record + 8);
    for (;;)
    {
        unsigned int size = XGetWord32(statement);
        // A size word and a type byte make 5 the smallest record; a size of 0 would keep the loop
        // on the same spot for ever.
        if (size < 5)
            XScriptException::Throw();
        if (statement[4] == 0)
            return;
        if (statement[4] == 1)
        {
            // The statement's value is dropped; the expression is evaluated for its effects.
            XExtObjVariable value;
            EvaluateRecord(statement + 5, context, callback, 0, &value);
        }
        statement += size;
    }
}

// Answers a name with an object from m_objects. It needs bit 0 of flags and the script that Call
// put into info, since the index counts only in that file. The first equal name wins; without a
// match it throws.
void XScriptManager::FindVariable(unsigned int flags, unsigned int name, sCallInfo* info)
{
    if ((flags & 1) && info->script)
    {
        const char* text = info->script->GetName(name);
        for (const sObject* object = m_objects.Begin(); object != m_objects.End(); ++object)
            if (!strcmp(object->name, text))
            {
                info->value->SetObject(0, object->access, 0);
                return;
            }
    }
    XScriptException::Throw();
}
