// The interface through which scripts reach a native object. The engine calls only these four
// operations; ids are the object's 16-bit id within its interface, handles 0 mean "none".
#ifndef XEXTOBJACCESS_H
#define XEXTOBJACCESS_H

class XExtObjVariable;

class XExtObjAccess
{
public:
    virtual unsigned int GetMethod(unsigned short id, const char* name) = 0;
    virtual unsigned int GetProperty(unsigned short id, const char* name) = 0;
    // The arguments lie one after the other from arguments on.
    virtual int InvokeMethod(unsigned short id, unsigned int method, void* object, unsigned int count,
                             XExtObjVariable* result, XExtObjVariable* arguments) = 0;
    virtual int AccessProperty(unsigned short id, unsigned int property, void* object, XExtObjVariable* value,
                               unsigned int indexCount, XExtObjVariable* indexes) = 0;

protected:
    virtual ~XExtObjAccess() {}
};

#endif
