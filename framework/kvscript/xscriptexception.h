// Thrown (as a new'd pointer; the catcher deletes it) when a script source or a compiled
// script is wrong.
#ifndef XSCRIPTEXCEPTION_H
#define XSCRIPTEXCEPTION_H

#include "xexception.h"
#include "xextobjexception.h"

class XScriptException : public XException
{
public:
    XScriptException();

    // Throws a new exception.
    [[noreturn]] static void Throw();

    // Runs call, catching either script exception: the exception is deleted and the failure
    // goes the soft data-error way. For every place where a window callback (a timer, a click,
    // a scene's Create) enters a script. Returns 1 when call returned normally, else 0.
    template <class CALL>
    static int Guard(CALL call)
    {
        try
        {
            call();
            return 1;
        }
        catch (XScriptException* exception)
        {
            delete exception;
        }
        catch (XExtObjException* exception)
        {
            delete exception;
        }
        XDATA_CHECK(false);
        return 0;
    }
};

#endif
