/*
 * Keeps the message pointer for the catcher, with an empty text replacing null.
 */
#include "xextobjexception.h"

XExtObjException::XExtObjException(const char* message) : XException(message), m_message(message ? message : "")
{
}
