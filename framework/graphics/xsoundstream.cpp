/*
 * Default source without samples: Rewind returns 0 and Read delivers no frames.
 */
#include "xsoundstream.h"

int XSoundStream::Rewind()
{
    return 0;
}

unsigned int XSoundStream::Read(unsigned int, void*)
{
    return 0;
}
