// The optional hit lookup of a sprite: a hit value for each local point; 0 is no hit.
#ifndef XHITMAP_H
#define XHITMAP_H

#include "xexobject.h"

class XHitMap : public XExObject
{
public:
    virtual DWORD Lookup(int x, int y) const = 0;
};

#endif
