/*
 * Packs a width and height into one word, height in the upper half.
 */
#include "xsize.h"

XSize::operator DWORD() const
{
    XASSERT(cx >= -32768 && cx <= 32767 && cy >= -32768 && cy <= 32767);
    return ((DWORD)(cy & 0xFFFF) << 16) | (DWORD)(cx & 0xFFFF);
}
