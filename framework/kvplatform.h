// The one platform header: Windows' own declarations in the Windows build, the native
// build's shim (native/kvshim.h: locks, interlocked counts, files, debug output) elsewhere.
#ifndef KVPLATFORM_H
#define KVPLATFORM_H

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <mmsystem.h>
// The ANSI/wide switch macros of these calls would rename the framework's members of the same
// names in some files and not in others; calls of the Windows functions name GetObjectA,
// LoadImageA and PlaySoundA.
#undef GetObject
#undef LoadImage
#undef PlaySound
#else
#include "kvshim.h"
#endif

#endif
