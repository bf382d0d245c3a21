// A fake context and native interface for evaluating compiled scripts: every name the script
// manager asks for is noted in a call log. Numbers come from a table of names, other names are
// the manager's named objects (FindVariable); the interface knows the properties p and w and
// the method m.
#ifndef KVSCRIPTCONTEXT_H
#define KVSCRIPTCONTEXT_H

#include <map>
#include <math.h>
#include <stdio.h>
#include <string>
#include "kvtest.h"
#include "xextobjaccess.h"
#include "xextobjexception.h"
#include "xextobjvariable.h"
#include "xscriptexception.h"
#include "xscriptexecuter.h"
#include "xscriptmanager.h"

// Runs call and names the script exception it threw ("" when none); the exception is deleted.
template <class CALL>
std::string KvScriptThrown(CALL call)
{
    try
    {
        call();
    }
    catch (XScriptException* exception)
    {
        delete exception;
        return "XScriptException";
    }
    catch (XExtObjException* exception)
    {
        delete exception;
        return "XExtObjException";
    }
    return "";
}

// A value as text: a number by %g, a string in quotes, "object" or "empty".
inline std::string KvValueText(const XExtObjVariable& value)
{
    char text[64];
    switch (value.GetType())
    {
    case XExtObjVariable::TYPE_STRING:
        return std::string("'") + value.GetString() + "'";
    case XExtObjVariable::TYPE_OBJECT:
        return "object";
    case XExtObjVariable::TYPE_EMPTY:
        return "empty";
    default:
        if (isnan(value.ToDouble()))
            return "nan";
        snprintf(text, sizeof(text), "%g", value.ToDouble());
        return text;
    }
}

// The values from first on, each as text, separated by commas.
inline std::string KvValuesText(const XExtObjVariable* first, unsigned int count)
{
    std::string text;
    for (unsigned int i = 0; i < count; ++i)
        text += (i ? "," : "") + KvValueText(first[i]);
    return text;
}

class KvFakeAccess : public XExtObjAccess
{
public:
    explicit KvFakeAccess(KvCallLog* log) : m_log(log) {}

    unsigned int GetMethod(unsigned short, const char* name) override { return std::string(name) == "m"; }
    unsigned int GetProperty(unsigned short, const char* name) override
    {
        std::string text(name);
        return text == "p" ? 1 : text == "w" ? 2 : 0;
    }
    int InvokeMethod(unsigned short id, unsigned int method, void*, unsigned int count, XExtObjVariable* result,
                     XExtObjVariable* arguments) override
    {
        m_log->Note("invoke", id, method, KvValuesText(arguments, count));
        result->SetDouble(1);
        return 0;
    }
    int AccessProperty(unsigned short id, unsigned int property, void*, XExtObjVariable* value, unsigned int indexCount,
                       XExtObjVariable*) override
    {
        m_log->Note("property", id, property, KvValueText(*value), indexCount);
        return 0;
    }

private:
    KvCallLog* m_log;
};

class KvScriptContext
{
public:
    explicit KvScriptContext(XScriptManager* manager) : m_manager(manager) {}

    static void Callback(void* context, unsigned int code, unsigned int name, XScriptManager::sCallInfo* info)
    {
        ((KvScriptContext*)context)->OnCall(code, name, info);
    }

    std::map<std::string, double> numbers;
    KvCallLog log;

private:
    void OnCall(unsigned int code, unsigned int name, XScriptManager::sCallInfo* info)
    {
        std::string text = info->script ? info->script->GetName(name) : "?";
        if (code == XScriptManager::CALL_FUNCTION)
            log.Note("call", text, KvValuesText(info->items, info->count));
        else if (code == XScriptManager::CALL_NAME && info->access == 1)
            log.Note("set", text + (info->count ? "[" + KvValuesText(info->items, 1) + "]" : ""),
                     KvValueText(*info->value));
        else if (code == XScriptManager::CALL_NAME && numbers.count(text))
            info->value->SetDouble(numbers[text]);
        else
            m_manager->FindVariable(1, name, info);
    }

    XScriptManager* m_manager;
};

#endif
