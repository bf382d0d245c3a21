// The CD menu program: its one application object. The entry point is the framework's.
#include "xtestapp.h"

XTestApp theApp;
