// The one place where platform-neutral framework code gets its Windows declarations:
// critical sections, interlocked counts, files, debug output, the message box, Sleep.
#ifndef KVPLATFORM_H
#define KVPLATFORM_H

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include "kvshim.h"
#endif

#endif
