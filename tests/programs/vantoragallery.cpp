// The menu program opened on the gallery, which nothing in the menu opens: without arguments
// on the thumbnail page of set 1, with a number N on the picture viewer showing picture N.
// Like the menu it reads the data root of its own folder.
#include <stdlib.h>
#include <string.h>
#include "xscenario.h"
#include "xtestapp.h"
#include "xtestpresentation.h"

namespace {

// The first argument after the program's name, or null.
const char* FirstArgument(const char* commandLine)
{
    const char* at = commandLine;
    if (*at == '"')
    {
        at = strchr(at + 1, '"');
        at = at ? at + 1 : commandLine + strlen(commandLine);
    }
    else
        while (*at && *at != ' ')
            ++at;
    while (*at == ' ')
        ++at;
    return *at ? at : 0;
}

class GalleryApp : public XTestApp
{
public:
    int InitInstance() override
    {
        int result = XTestApp::InitInstance();
        XScenario* scenario = result == 1 ? m_presentation->GetScenario() : 0;
        if (!scenario)
            return result;
        const char* picture = FirstArgument(GetCommandLineA());
        if (picture && atoi(picture) > 0)
            scenario->GoTo(XScenario::VIEWER_SCENE, (DWORD)(atoi(picture) - 1));
        else
            scenario->GoTo(10, 0);
        return result;
    }
};

GalleryApp theApp;

}  // namespace
