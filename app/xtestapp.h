// The application object of the CD menu: the memory budget, the media manager and the
// application presentation, from start to the leak report at the end.
#ifndef XTESTAPP_H
#define XTESTAPP_H

#include "xapp.h"

class XMemoryManager;
class XTestPresentation;

class XTestApp : public XApp
{
public:
    XTestApp();
    virtual ~XTestApp();

    void ExitInstance(int initResult) override;
    int InitInstance() override;

    XTestPresentation* GetPresentation() const { return m_presentation; }

protected:
    // The presentation InitInstance starts; programs built on the menu may make their own.
    virtual XTestPresentation* CreatePresentation();

    XTestPresentation* m_presentation;
};

#endif
