// Hosts one scene of a kind the menu never creates in the real presentation's content
// layer, over the menu's frame, so it can be seen and clicked:
//     scenehost.exe [kind [name]]      (run from a data root, e.g. the generated demo CD)
// Kinds: "scn" (default) - the scripted scene of System\Data\<name>.scn (default
// Skripty\Ukazka). A new kind is one line of the table below.
#include <string.h>
#include "xscenario.h"
#include "xscriptscene.h"
#include "xsprite.h"
#include "xtestapp.h"
#include "xtestpresentation.h"

namespace {

XScene* MakeScriptScene(XScenario* scenario, XSprite* layer, const char* name)
{
    XScriptScene* scene = XNEW(XScriptScene)(scenario);
    scene->Create(layer, name);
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
        // The menu's own scene stays below, hidden.
        XScene* current = scenario->GetCurrentScene();
        if (current && current->GetRootSprite())
            current->GetRootSprite()->SetVisible(0);
        m_scene = kind->m_make(scenario, scenario->GetContentLayer(), words[1][0] ? words[1] : kind->m_defaultName);
        return 1;
    }
    void ExitInstance(int initResult) override
    {
        if (m_scene)
            m_scene->Release();
        m_scene = 0;
        XTestApp::ExitInstance(initResult);
    }

private:
    XScene* m_scene;
};

XSceneHostApp theApp;

}  // namespace
