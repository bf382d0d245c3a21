// Scripted scene: Data\<scene>.scn (below System\), read by XSceneScriptReader.
// A page of images, formatted texts with clickable links, image buttons, solid rectangles and
// an embedded software overview; every link and button performs an action string: open a
// document, go back, copy a file or folder, explore a folder, open a web or mail address,
// go to a page or run a program. Text files of TEXT elements ("#" name) are read from the
// folder of the scene's name below Data\. Nothing in the menu creates this scene.
#ifndef XSCRIPTSCENE_H
#define XSCRIPTSCENE_H

#include "xscene.h"
#include "xscenescriptreader.h"

class XFormatedTextRenderer;
class XHypertextSC;

class XScriptScene : public XScene, private XSceneScriptReader::XBuilder
{
    XDECLARE_DISPATCH_MAP(XScriptScene)
public:
    typedef XSceneScriptReader::sCommand sCommand;
    struct sMark
    {
        DWORD m_command;
        XSprite* m_sprite;
    };
    enum
    {
        NAME_SIZE = XSceneScriptReader::NAME_SIZE,
        PAGE_WIDTH = 800,
        PAGE_HEIGHT = 600
    };
    enum
    {
        SAMPLE_WIDTH = 150,
        SAMPLE_X = 50,
        SAMPLE_Y = 50
    };

    static const char s_sampleText[];
    static const char s_markImage[];

    explicit XScriptScene(XScenario* scenario);
    virtual ~XScriptScene();

    DWORD SaveLoadState(XArchive* archive, int loading) override;
    void ReleaseContent() override;

    // Builds the page of the scene name (kept when the name was restored); always ends with
    // message 16.
    virtual int Create(XSprite* parent, const char* name);

    void OnCommand(XDispatchState* state, XPoint point);
    void OnButtonState(XDispatchState* state, DWORD oldState, DWORD newState);

    const XTArray<sCommand>& GetCommands() const { return m_commands; }
    const XTArray<sMark>& GetMarks() const { return m_marks; }
    const char* GetName() const { return m_name; }
    XScene* GetSoftwareScene() const { return m_softwareScene; }
    XHypertextSC* GetSampleText() const { return m_sampleText; }

protected:
    // The software overview the SOFT element embeds (quiet, never created).
    virtual XScene* MakeSoftwareScene();
    void Perform(const sCommand& command);

private:
    XStream* OpenFile(const char* path) override;
    void AddImage(int x, int y, const char* image) override;
    unsigned int BeginText(int x, int y, int width, const char* markup) override;
    void AddLink(unsigned int link, DWORD command, const XPoint* mark) override;
    void EndText() override;
    void AddButton(int x, int y, const char* prefix, DWORD command) override;
    void AddSoft(int x, int y, const char* name) override;
    void AddSolid(int x, int y, int width, int height, DWORD color) override;
    void ShowScriptError(const char* message) override;

    void AddSampleText();
    void AddInvisibleButton(XSprite* parent, const XRect& area, DWORD command);
    XSprite* FindMark(DWORD command) const;

    XTArray<sCommand> m_commands;
    XTArray<sMark> m_marks;
    char m_name[NAME_SIZE];
    XScene* m_softwareScene;
    XHypertextSC* m_sampleText;
    DWORD m_created;
    // The TEXT element being built.
    XSprite* m_textSprite;
    XFormatedTextRenderer* m_textRenderer;
};

#endif
