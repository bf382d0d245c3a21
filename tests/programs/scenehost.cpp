// Hosts one scene of a kind the menu never creates in the real presentation's content
// layer, over the menu's frame, so it can be seen and clicked:
//     scenehost.exe [kind [name]]      (run from a data root, e.g. the generated demo CD)
// Kinds: "scn" (default) - the scripted scene of System\Data\<name>.scn (default
// Skripty\Ukazka); "kvc" - the frame-driven scene of the compiled script
// System\Data\<name>.kvc named like the file (default Skripty\Pruvodce), its objects of the
// test sprite type "Sprite" (tests/support/kvscriptsprite.h); "dvd" - the DVD edition's
// two-column introduction on its own background (Backgrounds\UvodDvd); "hw" - the hardware
// columns on the hardware section's background (these two take no name). A new kind is one
// line of the table below.
#include <stdio.h>
#include <string.h>
#include "kvscriptsprite.h"
#include "kvutils.h"
#include "xfirstdvdscene.h"
#include "xframescene.h"
#include "xhardwarescene.h"
#include "xscenario.h"
#include "xscriptexception.h"
#include "xscriptexecuter.h"
#include "xscriptmanager.h"
#include "xscriptscene.h"
#include "xscriptscene2.h"
#include "xsprite.h"
#include "xstream.h"
#include "xtestapp.h"
#include "xtestpresentation.h"

namespace {

XScene* MakeScriptScene(XScenario* scenario, XSprite* layer, const char* name)
{
    XScriptScene* scene = XNEW(XScriptScene)(scenario);
    scene->Create(layer, name);
    return scene;
}

// The compiled file loaded into the program's one script manager (made here, with the test
// sprite type); a missing or damaged file is reported and leaves no record.
const unsigned char* LoadCompiledScene(XTestPresentation* presentation, const char* name, XScriptExecuter** script)
{
    XScriptManager* manager = XScriptManager::GetInstance();
    if (!manager)
    {
        manager = XNEW(XScriptManager)();
        KvRegisterScriptSprite(manager);
    }
    char path[1024];
    snprintf(path, sizeof(path), "Data\\%s.kvc", name);
    XStream* stream = presentation->OpenSystemFile(path);
    if (!XDATA_CHECK(stream != 0))
        return 0;
    XScriptException::Guard([manager, stream] { manager->Load(stream); });
    stream->Release();
    const char* slash = strrchr(name, '\\');
    return manager->FindExecuter("KVSCENE", slash ? slash + 1 : name, script);
}

XScene* MakeCompiledScene(XScenario* scenario, XSprite* layer, const char* name)
{
    XScriptExecuter* script = 0;
    const unsigned char* record = LoadCompiledScene(scenario->GetPresentation(), name, &script);
    XScriptScene2* scene = XNEW(XScriptScene2)(scenario, record, script);
    scene->Create(layer);
    return scene;
}

// The frame's backgrounds are all light; the DVD introduction's upper pages are light text.
XScene* MakeDvdScene(XScenario* scenario, XSprite* layer, const char*)
{
    XFirstDvdScene* scene = XNEW(XFirstDvdScene)(scenario);
    scene->Create(layer);
    scene->GetRootSprite()->SetImage(scene->LoadImage("Backgrounds\\UvodDvd"), 1);
    return scene;
}

XScene* MakeHardwareScene(XScenario* scenario, XSprite* layer, const char*)
{
    if (XFrameScene* frame = scenario->GetFrame())
        frame->SetSection(4);
    XHardwareScene* scene = XNEW(XHardwareScene)(scenario);
    scene->Create(layer);
    return scene;
}

struct sKind
{
    const char* m_kind;
    const char* m_defaultName;
    XScene* (*m_make)(XScenario* scenario, XSprite* layer, const char* name);
};

const sKind s_kinds[] = {
    {"scn", "Skripty\\Ukazka", &MakeScriptScene},
    {"kvc", "Skripty\\Pruvodce", &MakeCompiledScene},
    {"dvd", "", &MakeDvdScene},
    {"hw", "", &MakeHardwareScene},
};

// The words of the command line after the program's name (quotes group, as the shell writes them).
int Words(const char* line, char words[][256], int most)
{
    int count = -1;
    while (*line && count < most)
    {
        while (*line == ' ')
            ++line;
        if (!*line)
            break;
        bool quoted = *line == '"';
        line += quoted;
        char word[256];
        unsigned int length = 0;
        while (*line && (quoted ? *line != '"' : *line != ' '))
        {
            if (length + 1 < sizeof(word))
                word[length++] = *line;
            ++line;
        }
        line += *line == '"';
        word[length] = 0;
        if (count >= 0)
            strcpy(words[count], word);
        ++count;
    }
    return count < 0 ? 0 : count;
}

class XSceneHostApp : public XTestApp
{
public:
    XSceneHostApp() : m_scene(0) {}

    int InitInstance() override
    {
        if (XTestApp::InitInstance() != 1)
            return 0;
        char words[2][256] = {"scn", ""};
        Words(GetCommandLineA(), words, 2);
        const sKind* kind = 0;
        for (const sKind& entry : s_kinds)
            if (strcmp(entry.m_kind, words[0]) == 0)
                kind = &entry;
        XScenario* scenario = m_presentation->GetScenario();
        if (!kind || !scenario)
        {
            XTrace("Scene host: no scene of the kind %s\r\n", words[0]);
            return 1;
        }
        // The menu's own scene stays below, hidden, and so does the frame's submenu it shows.
        XScene* current = scenario->GetCurrentScene();
        if (current && current->GetRootSprite())
            current->GetRootSprite()->SetVisible(0);
        if (XFrameScene* frame = scenario->GetFrame())
            frame->ShowSubmenu(false);
        m_scene = kind->m_make(scenario, scenario->GetContentLayer(), words[1][0] ? words[1] : kind->m_defaultName);
        return 1;
    }
    void ExitInstance(int initResult) override
    {
        if (m_scene)
            m_scene->Release();
        m_scene = 0;
        if (XScriptManager* manager = XScriptManager::GetInstance())
            manager->Release();
        XTestApp::ExitInstance(initResult);
    }

private:
    XScene* m_scene;
};

XSceneHostApp theApp;

}  // namespace
