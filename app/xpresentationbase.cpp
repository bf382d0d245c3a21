/*
 * Adds no work of its own to XPresentation's construction and destruction.
 */
#include "xpresentationbase.h"

XPresentationBase::XPresentationBase()
{
}

XPresentationBase::~XPresentationBase()
{
}
