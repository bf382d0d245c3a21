#include "xdirectory.h"

XStream* XDirectory::OpenStream(const char*, unsigned int, unsigned int)
{
    return 0;
}
