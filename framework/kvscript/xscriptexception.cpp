/*
 * Builds the script exception with an empty message and throws it by pointer.
 */
#include "xscriptexception.h"

XScriptException::XScriptException() : XException("")
{
}

void XScriptException::Throw()
{
    throw XNEW(XScriptException)();
}
