// A program without an application object.
#include "xapp.h"
