// Scene 8, a software section (1 antivirus programs, 2 service tools, 3 top programs, 4 the
// theme of the CD, 5 programs worth trying), and scene 4, the drivers (section 10). Reads
// "Data\SoftList\%s.ini" (Antiviry, Servis, Topware, TemaCD, Vyzkousejte) or
// "Data\SoftList\Ovladace.ini", the export template "Data\Print.tmp", the drivers' pages
// "Hardware\Linky" and "Hardware\Topy", and the pictures below "SoftList\".
#ifndef XSOFTLISTSCENE_H
#define XSOFTLISTSCENE_H

#include "xrect.h"
#include "xscene.h"
#include "xsoftlist.h"

class XFormatedTextRenderer;
class XImageSprite;
class XString;

class XSoftListScene : public XScene
{
    XDECLARE_DISPATCH_MAP(XSoftListScene)
public:
    enum
    {
        DRIVERS = 10,
        SECTION_BUTTONS = 5,
        DETAIL_ROWS = 7,
        ACTIONS = 5
    };
    enum
    {
        ID_RUN = 10,
        ID_INSTALL = 11,
        ID_SAVE = 12,
        ID_WWW = 13,
        ID_EXPORT = 14,
        ID_LINE = 100
    };

    explicit XSoftListScene(XScenario* scenario);
    virtual ~XSoftListScene();

    void ReleaseContent() override;

    // section: 1-5, or 10 for the drivers; any other number shows an empty section.
    virtual int Create(XSprite* layer, DWORD section);
    virtual const char* GetField(int n);
    virtual bool ExpandTemplate(XStream* templateStream, XStream* output);
    virtual void SelectItem(int index);
    virtual void ShowSection(unsigned int slot);

    // Appends one system of the detail row "System" (column 1-9) to text.
    static void AppendSystem(XString& text, bool supported, const char* name, int column);

    void OnCommand(XDispatchState* state, XPoint point);
    void OnButtonState(XDispatchState* state, DWORD oldState, DWORD newState);
    void OnWheel(XDispatchState* state, DWORD notches, XPoint point);
    void OnKey(XDispatchState* state, DWORD key, UINT low, UINT high);

    XSoftList& GetList() { return m_list; }
    int GetSelected() const { return m_list.GetSelected(); }
    bool IsDrivers() const { return m_drivers != 0; }
    XSprite* GetListSprite() const { return m_listSprite; }
    XScrollSprite* GetListBar() const { return m_listBar; }
    XSprite* GetListBarBackground() const { return m_listBarBackground; }
    XScrollSprite* GetDescriptionBar() const { return m_descriptionBar; }
    XSprite* GetDescriptionBarBackground() const { return m_descriptionBarBackground; }
    XSprite* GetDescriptionPane() const { return m_descriptionPane; }
    XHypertextSC* GetDescription() const { return m_description; }
    XSprite* GetDetailLabel(int row) const { return m_labels[row]; }
    XSprite* GetDetailValue(int row) const { return m_values[row]; }
    XFormatedTextRenderer* GetDetailRenderer(int row) const { return m_renderers[row]; }
    XButtonSC* GetAction(int index) const { return m_actions[index]; }
    XSprite* GetActionHint(int index) const { return m_hints[index]; }
    XButtonSC* GetSectionButton(int index) const { return m_sectionButtons[index]; }
    XImageSprite* GetScreenshot() const { return m_screenshot; }
    XSprite* GetDriversPage(int index) const { return m_pages[index]; }
    const XRect& GetListRect() const { return m_listRect; }
    const XRect& GetDescriptionRect() const { return m_descriptionRect; }

private:
    XSoftListScene(const XSoftListScene&) = delete;
    XSoftListScene& operator=(const XSoftListScene&) = delete;

    void CreateSectionButtons(DWORD section);
    void CreateDetailRows();
    void CreateListAndDescription();
    void CreateActions();
    void LoadList(DWORD section);
    void ShowDetails(const XSoftList::sSoftItem& item);
    void ShowDescription(const XSoftList::sSoftItem& item);
    void ShowScreenshot(const XSoftList::sSoftItem& item);
    // The program's folder below the data root, ending with a backslash, then file.
    void ProgramPath(XString& path, const char* file);
    void Perform(DWORD id);
    void Export();
    void ReleaseSprite(XSprite*& sprite);

    XSoftList m_list;
    DWORD m_drivers;
    XSprite* m_listSprite;
    XScrollSprite* m_listBar;
    XScrollSprite* m_descriptionBar;
    XSprite* m_listBarBackground;
    XSprite* m_descriptionBarBackground;
    XSprite* m_descriptionPane;
    XHypertextSC* m_description;
    XSprite* m_labels[DETAIL_ROWS];
    XSprite* m_values[DETAIL_ROWS];
    XFormatedTextRenderer* m_renderers[DETAIL_ROWS];
    XButtonSC* m_actions[ACTIONS];
    XSprite* m_hints[ACTIONS];
    XButtonSC* m_sectionButtons[SECTION_BUTTONS];
    XSprite* m_pages[2];
    XRect m_listRect;
    XRect m_descriptionRect;
    XImageSprite* m_screenshot;
    XDiscardableData* m_screenshotData;
    DWORD m_registered;
};

#endif
