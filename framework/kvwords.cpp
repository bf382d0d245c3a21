/*
 * Assembles little-endian words byte by byte, so the address needs no alignment.
 */
#include "kvwords.h"

unsigned short XGetWord16(const unsigned char* bytes)
{
    return (unsigned short)(bytes[0] | bytes[1] << 8);
}

unsigned int XGetWord32(const unsigned char* bytes)
{
    return XGetWord16(bytes) | (unsigned int)XGetWord16(bytes + 2) << 16;
}
