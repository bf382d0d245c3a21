// The user's settings, the registry and the display modes of the application presentation.
#include "xtestpresentation.h"

void XTestPresentation::ApplySettings(sSettings* settings)
{
    if (settings)
        *settings = m_settings;
}

void XTestPresentation::GetSettings(sSettings* settings)
{
    if (settings)
        *settings = m_settings;
}

int XTestPresentation::IsLargeDesktop()
{
    return m_largeDesktop;
}

void XTestPresentation::DeleteSettings(sSettings*)
{
}

void XTestPresentation::SaveSettings(sSettings*)
{
}

void XTestPresentation::LoadSettings(sSettings*)
{
}

void XTestPresentation::SetFullscreen(int)
{
}
