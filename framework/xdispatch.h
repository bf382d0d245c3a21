// Common base of the dispatchers.
#ifndef XDISPATCH_H
#define XDISPATCH_H

#include "xmessagereceiver.h"

class XDispatch : public XObject
{
};

#endif
