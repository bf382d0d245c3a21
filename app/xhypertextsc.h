// Shows one hypertext page: the page's tags become formatted-text markup and a record per
// link, the text is laid out at a width, and an invisible button lies over every hot
// rectangle of every link. Hovering a link shows its hint, clicking it performs it.
// Conversion (xhypertextsc.cpp) is platform-neutral; layout and the links' actions, which
// reach the scene, the scenario and the presentation, are in xhypertextsc_layout.cpp.
#ifndef XHYPERTEXTSC_H
#define XHYPERTEXTSC_H

#include "xmemoryhelper.h"
#include "xscriptparse.h"
#include "xspritecomponent.h"
#include "xtarray.h"

class XFormatedTextRenderer;
class XImage;
class XScene;
class XStream;

class XHypertextSC : public XSpriteComponent
{
    XDECLARE_DISPATCH_MAP(XHypertextSC)
public:
    // 0xAARRGGBB colours, then the text's place inside the component and the bands' width.
    struct sColors
    {
        DWORD m_title;
        DWORD m_text;
        DWORD m_link;
        DWORD m_highlight;
        DWORD m_textX;
        DWORD m_textY;
        DWORD m_bandWidth;  // 0: the layout width (written back by Layout)
    };

    enum
    {
        KIND_LIGHT = 0,  // value 0 at a light text's begin, the light start at its end
        KIND_IMAGE = 1,  // a title or link mark; value is its sprite
        KIND_WWW = 256,
        KIND_EMAIL,
        KIND_GOTO,
        KIND_FCOPY,
        KIND_DCOPY,
        KIND_PVIEW,
        KIND_EXPLORE,
        KIND_EXEC,
        KIND_ASSOC,
        KIND_ASSOC_RUN
    };
    enum
    {
        MAX_ARGUMENTS = 4,
        HINT_SIZE = 256,
        EXTENSION_SIZE = 16,
        SCENE_NAME_SIZE = 32
    };
    enum
    {
        MARKUP_RESERVE = 16384,
        MAX_COORDINATE = 0x7FFF
    };

    struct sLinkInfo
    {
        DWORD m_kind;
        DWORD m_value;
        DWORD m_titleMark;
        // One block: four text pointers, then the texts; null without arguments.
        char** m_arguments;
    };

    explicit XHypertextSC(XPresentation* presentation);
    virtual ~XHypertextSC();

    virtual void Clear();
    virtual void SetColors(const DWORD* colors);
    virtual void SetScene(XScene* scene);
    virtual DWORD GetHeight();
    virtual void SetText(const char* text, int length);
    virtual void Load(XStream* stream);
    // Lines below yLimit wrap at secondWidth (0: none).
    virtual void Layout(int width, int yLimit, int secondWidth);
    virtual void SetColor(DWORD color);
    // 1 and the scene id and parameter of a goto name; 0 (a data error) for an unknown name.
    virtual int ParseSceneName(const char* name, DWORD& id, DWORD& param);
    // The hint of the link at index into text (HINT_SIZE bytes); 0 when it is not a link.
    virtual int GetLinkHint(int& kind, char* text, unsigned int index);
    virtual void AddImageLink(const char* imageName, DWORD titleMark);

    void Append(const char* text);
    void AppendEscaped(const char* text);
    // 1 and the value (null for a flag) of the first attribute of that name; 0 and null.
    static int GetAttribute(const XScriptParse::sTag* tag, const char* name, const char*& value);
    void AddLink(const sLinkInfo& record, const char* const* texts, unsigned int count);
    // The extension of an assoc path, upper case when upper is set ("????" without one).
    static void GetExtension(const char* path, char* extension, bool upper);

    void OnTitle(DWORD event, const XScriptParse::sTag* tag, const char* data);
    void OnLink(DWORD event, const XScriptParse::sTag* tag, const char* data);
    void OnText(DWORD event, const XScriptParse::sTag* tag, const char* data);
    void OnBold(DWORD event, const XScriptParse::sTag* tag, const char* data);
    void OnItalic(DWORD event, const XScriptParse::sTag* tag, const char* data);
    void OnSpace(DWORD event, const XScriptParse::sTag* tag, const char* data);
    void OnNewline(DWORD event, const XScriptParse::sTag* tag, const char* data);
    void OnImage(DWORD event, const XScriptParse::sTag* tag, const char* data);
    void OnBracket(DWORD event, const XScriptParse::sTag* tag, const char* data);

    void OnLinkCommand(XDispatchState* state, XPoint point);
    void OnLinkHover(XDispatchState* state, DWORD oldState, DWORD newState);

    // A read-only view for the scenes and tests.
    const char* GetMarkup() { return m_markup.GetSize() ? (const char*)m_markup.GetData(0) : ""; }
    unsigned int GetLinkCount() const { return m_links.GetCount(); }
    const sLinkInfo& GetLink(unsigned int index) const { return m_links.ElementAt(index); }
    const sColors& GetColors() const { return m_colors; }
    XScene* GetScene() const { return m_scene; }
    XSprite* GetTextSprite() const { return m_textSprite; }

protected:
    // What the component takes from its scene: a picture the scene keeps locked, a sprite
    // showing a picture, and the text renderer of the layout.
    virtual XImage* LoadPageImage(const char* name);
    virtual XSprite* CreateImageSprite(const char* name);
    virtual XFormatedTextRenderer* CreateLayoutRenderer();
    // The link's action on a click.
    virtual void Perform(const sLinkInfo& link);
    // Shows (kind >= 0) or hides (kind -1) the hint at the stage point.
    virtual void ShowHint(int kind, const char* text, const XPoint& point);

private:
    void Convert();
    void RegisterTags();
    // The link kind of a type and the attributes it keeps; false (a data error) when the type
    // is unknown or a required attribute is missing.
    bool ReadLink(const XScriptParse::sTag* tag, DWORD& kind, const char* texts[], unsigned int& count);
    void AddLight(DWORD value);
    // Removes and releases the children made by conversion (images) or by layout.
    static void RemoveChildren(XSprite* parent, XTArray<XSprite*>& children);
    void ReleaseLayout();
    // Layout steps.
    void AddBand(int top, int bottom);
    void PlaceMark(const sLinkInfo& link, const XRect& area);
    void AddLinkButton(DWORD id, const XRect& area);
    XSprite* AddMadeChild(XSprite* child);

    XMemoryHelper m_markup;
    XTArray<sLinkInfo> m_links;
    DWORD m_lightStart;
    XScriptParse m_parser;
    DWORD m_firstTitle;
    DWORD m_height;
    XScene* m_scene;
    XSprite* m_textSprite;
    sColors m_colors;
    DWORD m_currentColor;
    // One entry per open link tag: 1 when it was skipped (no hot pair, no record).
    XTArray<unsigned char> m_skippedLinks;
    XTArray<XSprite*> m_images;
    XTArray<XSprite*> m_layoutChildren;
};

#endif
