// The frame: the chrome of the stage that stays for the whole run (the top bar, logo, issue
// number, section menu, software submenu, window buttons, back button, the About and
// settings pages over a full-stage backdrop, the hint bubble) and the content layer every
// section scene builds into. Reads the pictures of Backgrounds\, Frame\, AppMenu\, CatMenu\,
// About\, Config\ and Hints\.
#ifndef XFRAMESCENE_H
#define XFRAMESCENE_H

#include "xscene.h"
#include "xtestpresentation.h"

class XButtonSC;
class XFormatedTextRenderer;

class XFrameScene : public XScene
{
    XDECLARE_DISPATCH_MAP(XFrameScene)
public:
    enum
    {
        ID_OK = 1,
        ID_PANEL = 2,
        ID_CANCEL = 7,
        ID_MUSIC = 30,
        ID_SOUND = 31,
        ID_FULLSCREEN = 32,
        ID_STORE = 33,
        ID_MAKER_MAIL = 50,
        ID_MAIL = 51,
        ID_MAKER_WEB = 60,
        ID_WEB = 61,
        ID_WEB_2 = 62,
        ID_CLOSE = 1001,
        ID_MINIMIZE = 1002,
        ID_HELP = 1003,
        ID_LOGO = 1004,
        ID_FIRST_SECTION = 2001,
        ID_SETTINGS = 2007,
        ID_BACK = 3001,
        ID_BACKDROP = 3002,
        ID_FIRST_SUBMENU = 4001,
        ID_LAST_SUBMENU = 4005
    };
    enum
    {
        SECTION_BUTTONS = 7,
        SUBMENU_BUTTONS = 5,
        CHECKS = 4,
        BUBBLES = 4
    };
    // Bubble pictures in their order: down-left, down-right, up-left, up-right.
    enum
    {
        BUBBLE_DL,
        BUBBLE_DR,
        BUBBLE_UL,
        BUBBLE_UR
    };
    enum
    {
        HINT_NONE = -1,
        HINT_BUFFER = 256,
        INITIAL_SECTION = 10,
        INITIAL_LAYER_FLAGS = 0x7F
    };

    explicit XFrameScene(XScenario* scenario);
    virtual ~XFrameScene();

    void ReleaseContent() override;

    virtual int IsPanelHidden();
    // kind -1 hides the hint; text null keeps the shown text; (x, y): the pointer on the stage.
    virtual void ShowHint(int kind, const char* text, int x, int y);
    virtual XSprite* GetTopLayer();
    virtual int GetSection();
    virtual int SetSection(int section);
    virtual void SetLayerFlags(DWORD set, DWORD clear);
    virtual XSprite* GetContentLayer();
    virtual int Create(XSprite* root);
    virtual void RefreshConfigChecks();
    virtual void ShowSubmenu(bool show);

    void OnCommand(XDispatchState* state, XPoint point);
    void OnButtonState(XDispatchState* state, DWORD oldState, DWORD newState);
    void OnKey(XDispatchState* state, DWORD key, UINT low, UINT high);
    void OnChar(XDispatchState* state, DWORD character, UINT low, UINT high);
    void OnTimer(XDispatchState* state, DWORD id);

    // The address of a link id (50, 51, 60, 61, 62), or null.
    static const char* GetAddress(DWORD id);

    XButtonSC* GetSectionButton(int index) const { return m_sectionButtons[index]; }
    XSprite* GetSubmenu() const { return m_submenu; }
    XButtonSC* GetBackButton() const { return m_backButton; }
    XButtonSC* GetBackdrop() const { return m_backdrop; }
    XSprite* GetAboutPage() const { return m_aboutPage; }
    XSprite* GetSettingsPage() const { return m_settingsPage; }
    XSprite* GetCheckMark(int index) const { return m_checkMarks[index]; }
    XSprite* GetHintBubble() const { return m_hintBubble; }
    XSprite* GetBubblePicture(int index) const { return m_bubbles[index]; }
    XSprite* GetHintTextSprite() const { return m_hintTextSprite; }
    XFormatedTextRenderer* GetHintRenderer() const { return m_hintRenderer; }
    int GetHintKind() const { return m_hintKind; }
    DWORD GetLayerFlags() const { return m_layerFlags; }
    XDiscardableData* GetBackground() const { return m_background; }

protected:
    // A button of the frame added to parent at (x, y); kept when out is given.
    void AddButton(XSprite* parent, const char* normal, const char* hover, int x, int y, DWORD id, XButtonSC** out = 0);
    // A picture sprite added to parent at (x, y); kept when out is given.
    void AddPicture(XSprite* parent, const char* name, int x, int y, XSprite** out = 0);
    void BuildTopLayer();
    void BuildBackdrop();
    void BuildAboutPage();
    void BuildSettingsPage(const XTestPresentation::sSettings& settings);
    void BuildHintBubble();
    void ClosePanel();
    void OpenPanel(XSprite* page);
    // Flips the setting of a check (30-33), applies it and shows its mark by the value applied.
    void FlipSetting(DWORD id);
    void SetCheckMark(int index, int value);

    XSprite* m_root;
    XSprite* m_contentLayer;
    XSprite* m_topLayer;
    XButtonSC* m_backdrop;
    XButtonSC* m_backButton;
    XSprite* m_submenu;
    XButtonSC* m_sectionButtons[SECTION_BUTTONS];
    XSprite* m_aboutPage;
    XSprite* m_settingsPage;
    XSprite* m_checkMarks[CHECKS];
    XSprite* m_hintBubble;
    XSprite* m_bubbles[BUBBLES];
    XSprite* m_hintTextSprite;
    XFormatedTextRenderer* m_hintRenderer;
    int m_hintKind;
    DWORD m_hintTimer;
    int m_section;
    XTestPresentation::sSettings m_savedSettings;
    DWORD m_layerFlags;
    // The section background shown, locked until another replaces it.
    XDiscardableData* m_background;
    DWORD m_created;

private:
    XFrameScene(const XFrameScene&);
    XFrameScene& operator=(const XFrameScene&);
};

#endif
