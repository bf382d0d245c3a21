// The application's stage: the presentation stage as the application builds on it.
#ifndef XPRESENTATIONBASE_H
#define XPRESENTATIONBASE_H

#include "xpresentation.h"

class XPresentationBase : public XPresentation
{
public:
    XPresentationBase();
    virtual ~XPresentationBase();
};

#endif
