// The abstract picture: size, pixel format, addressable pixels and channels, copies.
// Coordinates count rows from the top. Channels: 0 blue, 1 green, 2 red, 3 alpha, 4 palette index.
#ifndef XIMAGE_H
#define XIMAGE_H

#include "xexobject.h"
#include "xcolorpalette.h"
#include "xpixelformat.h"
#include "xrect.h"

// Capability bit: the object does not cover its rectangle opaquely.
#define XCAPS_TRANSPARENT 0x10000u

class XImage : public XExObject
{
public:
    enum
    {
        CHANNEL_BLUE,
        CHANNEL_GREEN,
        CHANNEL_RED,
        CHANNEL_ALPHA,
        CHANNEL_INDEX
    };

    virtual XColorPalette* GetPalette();
    virtual XPixelFormat GetPixelFormat() const;
    virtual unsigned char* GetPixelPtr(int x, int y);
    // The byte holding the pixel and, for pixels smaller than a byte, the pixel's first
    // bit counted from the byte's most significant bit.
    virtual unsigned char* GetPixelPtrEx(int x, int y, int& bitOffset);
    virtual void Reserved9(int, int, int, int);
    virtual unsigned char GetChannel(int x, int y, int channel) const;
    virtual XSize GetSize() const;
    // Copies rect of this image to point in destination.
    virtual int CopyTo(XImage* destination, const XPoint& point, const XRect& rect);
    virtual unsigned int GetCaps() const;

protected:
    // Cuts rect to the source size and the area at point to the destination's size; a cut
    // is a programming error and is reported. False when nothing is left to copy.
    static bool ClipCopy(const XSize& sourceSize, const XImage* destination, XRect& rect, XPoint& point);
    // Holds a reference to image in slot, giving up the one held before.
};

#endif
