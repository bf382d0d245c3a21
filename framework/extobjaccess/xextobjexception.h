// Thrown (as a new'd pointer; the catcher deletes it) when a script value cannot give the
// type asked of it.
#ifndef XEXTOBJEXCEPTION_H
#define XEXTOBJEXCEPTION_H

#include "xexception.h"

class XExtObjException : public XException
{
public:
    // The message must be a text that outlives the exception (a literal).
    explicit XExtObjException(const char* message);
    const char* GetMessage() const { return m_message; }

private:
    const char* m_message;
};

#endif
