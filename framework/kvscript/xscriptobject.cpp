/*
 * Builds blank-padded tags from names; a refused name throws before any byte of tag is written.
 */
#include "xscriptobject.h"
#include <string.h>
#include "xscriptexception.h"

void XScriptObject::MakeTag(const char* name, char* tag)
{
    if (!name)
        XScriptException::Throw();
    size_t length = strlen(name);
    if (length > 8)
        XScriptException::Throw();
    memset(tag, ' ', 8);
    memcpy(tag, name, length);
}
