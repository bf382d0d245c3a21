// The menu program whose window classes cannot be registered, so its stage layer cannot
// make a window.
#include "xtestapp.h"

namespace {

class NoLayerApp : public XTestApp
{
public:
    ATOM RegisterClass(const WNDCLASSA*) override { return 0; }
};

NoLayerApp theApp;

}  // namespace
