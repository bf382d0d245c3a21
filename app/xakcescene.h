// Special offer (scene 9): the offer page of number n, laid out as a program detail page
// over "Data\Akce\NN.hdr" and the pages "Akce\NN_info", "_data" and "_text"; its photos and
// headings are the detail page's. Number 0 is the offer the gallery's links open.
#ifndef XAKCESCENE_H
#define XAKCESCENE_H

#include "xsoftinfoscene.h"

class XAkceScene : public XSoftInfoScene
{
    XDECLARE_DISPATCH_MAP(XAkceScene)
public:
    explicit XAkceScene(XScenario* scenario);
    virtual ~XAkceScene();
};

#endif
