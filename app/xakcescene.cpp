/*
 * Supplies four path patterns to XSoftInfoScene, which does the rest; "%.2i" pads the number, so 3
 * gives "Akce\03_info".
 */
#include "xakcescene.h"

#include "xspmdispatch.h"

XBEGIN_DISPATCH_MAP(XAkceScene, XSpMDispatch::s_id, &XSoftInfoScene::s_dispatchMap)
XEND_DISPATCH_MAP()

namespace {

const XSoftInfoScene::sFiles FILES = {"Data\\Akce\\%.2i.hdr", "Akce\\%.2i_info", "Akce\\%.2i_data", "Akce\\%.2i_text"};

}  // namespace

XAkceScene::XAkceScene(XScenario* scenario) : XSoftInfoScene(scenario, FILES)
{
}

XAkceScene::~XAkceScene()
{
}
