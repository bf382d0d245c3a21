// Members named like Windows' ANSI/wide switch macros, defined in windowsnames_test.cpp.
#ifndef WINDOWSNAMES_H
#define WINDOWSNAMES_H

#include "xextobjvariable.h"

struct KvWindowsNames
{
    virtual ~KvWindowsNames() {}
    virtual int GetObject();
    int LoadImage();
    static int PlaySound();
};

// XExtObjVariable::GetObject of a value holding object, called from the file with the headers first.
void* KvWindowsNamesObject(void* object);

#endif
