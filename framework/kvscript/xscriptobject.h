// Base of the compiled-script reader: turns section names into 8-character tags.
#ifndef XSCRIPTOBJECT_H
#define XSCRIPTOBJECT_H

#include "xexobject.h"

class XScriptObject : public XExObject
{
public:
    // Copies name into the 8 bytes of tag, padded with blanks (no NUL); a null name or one
    // longer than 8 characters throws XScriptException.
    virtual void MakeTag(const char* name, char* tag);
};

#endif
