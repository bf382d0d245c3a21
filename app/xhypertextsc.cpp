/*
 * Converts a tagged page into the markup of the text renderer and keeps a record for each of its
 * hot areas. SetText and Load give the page to the parser, whose callbacks append to m_markup, add
 * records to m_links and put pictures straight on the component. Each pair of "<h>" in the markup
 * bounds one hot area, and the records follow in the same order, so a handler that writes a pair
 * must add one record. GetLinkHint later reads a record back to describe it, and Clear drops
 * everything a page has made.
 */
#include "xhypertextsc.h"
#include "ximagesprite.h"
#include "xrenderer.h"
#include "xspmdispatch.h"
#include "xstream.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

const char kTitleMark[] = "Other\\TitleMark";
const char kLinkMark[] = "Other\\LinkMark";

// Link types in kind order, and the attributes each keeps (exec's param may be missing).
struct sLinkType
{
    const char* m_type;
    const char* m_attributes[2];
};

// The position is the meaning: entry k has kind KIND_WWW + k, and kHints is indexed the same way,
// so a new type must take the same place in both tables.
const sLinkType kLinkTypes[] = {
    {"www", {"url", 0}},         {"email", {"address", 0}},  {"goto", {"scene", 0}},   {"fcopy", {"path", 0}},
    {"dcopy", {"path", "name"}}, {"pview", {"set", 0}},      {"explore", {"path", 0}}, {"exec", {"path", "param"}},
    {"assoc", {"path", 0}},      {"assoc_run", {"path", 0}},
};

struct sSceneName
{
    const char* m_name;
    DWORD m_id;
    int m_param;  // -1: from the name
};

// Four names lead to the software list with a fixed category beside "temacd", so "servis" means
// scene 8 with 2, while "softlist" takes its category from the digits behind it.
const sSceneName kSceneNames[] = {
    {"uvod", 1, -1},     {"novinky", 2, -1}, {"komunikace", 3, -1}, {"hardware", 4, -1}, {"komerce", 5, -1},
    {"software", 6, -1}, {"kominfo", 7, -1}, {"softlist", 8, -1},   {"antiviry", 8, 1},  {"servis", 8, 2},
    {"topware", 8, 3},   {"temacd", 8, 4},   {"vyzkousejte", 8, 5}, {"akce", 9, -1},
};

// Windows-1250 texts as escapes, so the native build reads the same bytes.
const char* const kHints[] = {
    "Otev\xf8"
    "e odkaz v Internetov\xe9m prohl\xed\x9e"
    "e\xe8i",
    "Umo\x9en\xed odeslat e-mail",
    "P\xf8"
    "esune se na ",
    "Zkop\xedruje se soubor z CD na harddisk",
    "Zkop\xedruje se adres\xe1\xf8 z CD na harddisk",
    "Otev\xf8"
    "e prohl\xed\x9e"
    "e\xe8ku obr\xe1zk\xf9",
    "Otev\xf8"
    "e adres\xe1\xf8 v exploreru",
    "Spust\xed EXE soubor",
    "Otev\xf8"
    "e dokument v programu asociovan\xe9m s p\xf8\xedponou ",
    "Spust\xed EXE soubor",
};

// Indexed by scene id. Scene 8 is null here because its description depends on the category and
// comes from the next table.
const char* const kSceneDescriptions[] = {
    0,
    "\xfavodn\xed obrazovku",
    "obrazovku novinek",
    "obrazovku o komunikac\xed"
    "ch",
    "obrazovku o hardwaru a ovlada\xe8\xed"
    "ch",
    "obrazovku o komer\xe8n\xed"
    "ch programech",
    "obrazovku o zaj\xedmav\xe9m softwaru",
    "obrazovku o tomto programu",
    0,
    "obrazovku o tomto programu",
};

const char* const kSectionDescriptions[] = {
    "obrazovku o antivirov\xfd"
    "ch programech",
    "obrazovku o d\xf9le\x9eit\xfd"
    "ch syst\xe9mov\xfd"
    "ch knihovn\xe1"
    "ch",
    "obrazovku o topwaru",
    "obrazovku o t\xe9matu CD",
    "obrazovku o programech, co stoj\xed za vyzkou\x9a"
    "en\xed",
};

// Null means there is nothing to say, as for scene 8 with category 0 or an id beyond the table.
const char* SceneDescription(DWORD id, DWORD param)
{
    if (id == 8)
        return param >= 1 && param <= 5 ? kSectionDescriptions[param - 1] : 0;
    return id < sizeof kSceneDescriptions / sizeof *kSceneDescriptions ? kSceneDescriptions[id] : 0;
}

// A decimal number as atoi reads it, without its overflow.
int ReadNumber(const char* text)
{
    // strtol stops at the limits of long, which may be wider than int, so the result is limited
    // again: "3000000000" gives 2147483647. Text without digits gives 0.
    long value = strtol(text, 0, 10);
    return value > 0x7FFFFFFFL ? 0x7FFFFFFF : value < -0x7FFFFFFFL ? -0x7FFFFFFF : (int)value;
}

int Clamp(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}

char Upper(char c)
{
    // Only a to z change; accented bytes of the code page stay as they are, whatever the locale.
    return c >= 'a' && c <= 'z' ? (char)(c - 'a' + 'A') : c;
}

// Converts a handler of the derived class to the parser's callback type. The call is valid only if
// the object registered with it really is a T, as RegisterTags ensures by passing this.
template <class T>
XScriptParse::Callback Handler(void (T::*function)(DWORD, const XScriptParse::sTag*, const char*))
{
    return static_cast<XScriptParse::Callback>(function);
}

}  // namespace

XBEGIN_DISPATCH_MAP(XHypertextSC, XSpMDispatch::s_id, 0)
XSPM_POINT(XSpMDispatch::MSG_BUTTON_CLICK, &XThisClass::OnLinkCommand)
XSPM_VALUES(XSpMDispatch::MSG_BUTTON_STATE, &XThisClass::OnLinkHover)
XEND_DISPATCH_MAP()

XHypertextSC::XHypertextSC(XPresentation* presentation)
    : XSpriteComponent(presentation),
      m_lightStart(0),
      m_firstTitle(1),
      m_height(0),
      m_scene(0),
      m_textSprite(0),
      m_currentColor(0)
{
    m_colors.m_title = 0xff3d3d3d;
    m_colors.m_text = 0xff000000;
    m_colors.m_link = 0xffff0000;
    m_colors.m_highlight = 0x10000000;
    m_colors.m_textX = 0;
    m_colors.m_textY = 0;
    m_colors.m_bandWidth = 0;
    AddReceiver(this, 1, 100);
}

XHypertextSC::~XHypertextSC()
{
    Clear();
}

void XHypertextSC::SetScene(XScene* scene)
{
    // A bare pointer: no reference is taken here.
    m_scene = scene;
}

void XHypertextSC::SetColors(const DWORD* colors)
{
    XASSERT(colors != 0);
    // Copies the whole structure, so the array must be as long as m_colors, with the text's place
    // and the band's width included. The colours are written into the markup during conversion, so
    // they must be set before SetText or Load.
    if (colors)
        memcpy(&m_colors, colors, sizeof m_colors);
}

DWORD XHypertextSC::GetHeight()
{
    return m_height;
}

void XHypertextSC::SetText(const char* text, int length)
{
    // Convert appends to the markup and the records, so a component that already holds a page
    // needs Clear first.
    m_parser.SetText(text, length);
    Convert();
}

void XHypertextSC::Load(XStream* stream)
{
    m_parser.SetTextFromStream(stream);
    Convert();
}

void XHypertextSC::RegisterTags()
{
    // These three enclose text, so their handlers see a begin, data and an end; the standalone
    // ones below ignore the event.
    m_parser.RegisterTag("title", this, Handler(&XHypertextSC::OnTitle));
    m_parser.RegisterTag("link", this, Handler(&XHypertextSC::OnLink));
    m_parser.RegisterTag("text", this, Handler(&XHypertextSC::OnText));
    m_parser.RegisterStandaloneTag("b", this, Handler(&XHypertextSC::OnBold));
    m_parser.RegisterStandaloneTag("i", this, Handler(&XHypertextSC::OnItalic));
    m_parser.RegisterStandaloneTag("space", this, Handler(&XHypertextSC::OnSpace));
    m_parser.RegisterStandaloneTag("newline", this, Handler(&XHypertextSC::OnNewline));
    m_parser.RegisterStandaloneTag("image", this, Handler(&XHypertextSC::OnImage));
    m_parser.RegisterStandaloneTag("bracket", this, Handler(&XHypertextSC::OnBracket));
}

void XHypertextSC::Convert()
{
    RegisterTags();
    m_markup.Reserve(MARKUP_RESERVE);
    m_firstTitle = 1;
    m_parser.Parse();
    m_lightStart = 0;
    m_skippedLinks.RemoveAll();
    const char zero = 0;
    // Append adds text without its final zero, so the markup becomes a C string only here, after
    // the last handler has run.
    m_markup.InsertBytes(&zero, 1, -1);
}

void XHypertextSC::Clear()
{
    for (unsigned int i = 0; i < m_links.GetCount(); ++i)
    {
        sLinkInfo& link = m_links.ElementAt(i);
        // One free is enough: AddLink puts the pointers and their strings into a single block.
        if (link.m_arguments)
            XDebugFree(link.m_arguments);
        // A mark holds its sprite until the record goes.
        if (link.m_kind == KIND_IMAGE && link.m_value)
        {
            XSprite* mark = (XSprite*)link.m_value;
            DeleteChild(mark);
            mark->Release();
        }
    }
    // The marks were released above, so the records must be gone before ReleaseLayout, which walks
    // the same list and would otherwise touch them again.
    m_links.RemoveAll();
    m_parser.Reset();
    m_markup.Empty();
    ReleaseLayout();
    RemoveChildren(this, m_images);
    m_skippedLinks.RemoveAll();
    m_lightStart = 0;
    m_currentColor = 0;
}

// No Release here: the creation reference of these sprites was given up once they became children.
// The pointers in the list are not to be used after DeleteChild.
void XHypertextSC::RemoveChildren(XSprite* parent, XTArray<XSprite*>& children)
{
    for (unsigned int i = 0; i < children.GetCount(); ++i)
        parent->DeleteChild(children.ElementAt(i));
    children.RemoveAll();
}

void XHypertextSC::ReleaseLayout()
{
    RemoveChildren(this, m_layoutChildren);
    for (unsigned int i = 0; i < m_links.GetCount(); ++i)
    {
        // A mark leaves the sprite tree but its record keeps its reference, so another layout can
        // place it again; only Clear lets it go.
        const sLinkInfo& link = m_links.ElementAt(i);
        if (link.m_kind == KIND_IMAGE && link.m_value)
            DeleteChild((XSprite*)link.m_value);
    }
    if (m_textSprite)
    {
        DeleteChild(m_textSprite);
        m_textSprite->Release();
        m_textSprite = 0;
    }
}

// Takes over the creation reference. The pointer answered is borrowed and is good only until
// ReleaseLayout.
XSprite* XHypertextSC::AddMadeChild(XSprite* child)
{
    AddChild(child);
    child->Release();
    m_layoutChildren.Add(child);
    return child;
}

void XHypertextSC::Append(const char* text)
{
    m_markup.InsertBytes(text, (unsigned int)strlen(text), -1);
}

// Keeps page text from being read as renderer tags: "a<b" becomes "a<<>b" and ">" becomes "<>>".
void XHypertextSC::AppendEscaped(const char* text)
{
    for (const char* c = text; *c; ++c)
    {
        if (*c == '<')
            Append("<<>");
        else if (*c == '>')
            Append("<>>");
        else
            m_markup.InsertBytes(c, 1, -1);
    }
}

void XHypertextSC::SetColor(DWORD color)
{
    // The comparison includes the top byte, which the tag leaves out. After Clear the current
    // colour is 0, so even the default black, 0xff000000, differs from it and writes
    // "<c=#000000>".
    if (color == m_currentColor)
        return;
    char tag[16];
    snprintf(tag, sizeof tag, "<c=#%.6x>", (unsigned int)(color & 0xFFFFFF));
    Append(tag);
    m_currentColor = color;
}

// Answers 1 for an attribute that is present, even if its value is null. Flags such as "mark" or
// "small" need just the answer; callers that need the value test it as well.
int XHypertextSC::GetAttribute(const XScriptParse::sTag* tag, const char* name, const char*& value)
{
    for (DWORD i = 0; i < tag->m_count; ++i)
        if (XScriptParse::SameName(tag->m_attributes[i].m_name, name))
        {
            value = tag->m_attributes[i].m_value;
            return 1;
        }
    value = 0;
    return 0;
}

void XHypertextSC::AddLink(const sLinkInfo& record, const char* const* texts, unsigned int count)
{
    sLinkInfo link = record;
    link.m_arguments = 0;
    XASSERT(count <= MAX_ARGUMENTS);
    if (texts && count <= MAX_ARGUMENTS)
    {
        // The block starts with MAX_ARGUMENTS pointers and the strings follow. Arguments "ab" and
        // "c" add 3 + 2 bytes.
        unsigned int size = MAX_ARGUMENTS * sizeof(char*);
        for (unsigned int i = 0; i < count; ++i)
            size += (unsigned int)strlen(texts[i]) + 1;
        link.m_arguments = (char**)XDebugAlloc(size, 0, XFILE, __LINE__);
        char* at = (char*)(link.m_arguments + MAX_ARGUMENTS);
        for (unsigned int i = 0; i < MAX_ARGUMENTS; ++i)
        {
            // Unused places are null, so a reader can tell a missing argument from an empty one.
            link.m_arguments[i] = i < count ? at : 0;
            // strcpy answers its target, so the length is that of the fresh copy and the next
            // string starts right behind its zero.
            if (i < count)
                at += strlen(strcpy(at, texts[i])) + 1;
        }
    }
    XTrace("Type: %d\n", (int)link.m_kind);
    m_links.Add(link);
}

void XHypertextSC::AddImageLink(const char* imageName, DWORD titleMark)
{
    XSprite* sprite = CreateImageSprite(imageName);
    XRenderer* renderer = sprite ? sprite->GetRenderer() : 0;
    char tag[32];
    // The mark gets a hot area of its own with no text, as wide as the picture plus 6: a mark 20
    // wide writes "<h><e +26><h>". A missing picture still writes the pair and adds its record.
    snprintf(tag, sizeof tag, "<h><e +%d><h>", (renderer ? renderer->GetSize().cx : 0) + 6);
    Append(tag);
    // The record takes over the sprite's creation reference, which Clear gives back.
    sLinkInfo link = {KIND_IMAGE, (DWORD)(size_t)sprite, titleMark, 0};
    AddLink(link, 0, 0);
}

void XHypertextSC::OnTitle(DWORD event, const XScriptParse::sTag* tag, const char* data)
{
    const char* value;
    bool small = GetAttribute(tag, "small", value);
    if (event == XScriptParse::EVENT_BEGIN)
    {
        // The mark goes in front of the line break: it ends the line above the title.
        if (GetAttribute(tag, "mark", value))
            AddImageLink(kTitleMark, 1);
        // The first title starts the page, so it gets no line break in front.
        if (m_firstTitle)
            m_firstTitle = 0;
        else if (!GetAttribute(tag, "noBeginSpace", value))
            Append("\r\n");
        if (!small)
            Append("<s=12>");
        Append("<b>");
    }
    else if (event == XScriptParse::EVENT_DATA)
    {
        SetColor(m_colors.m_title);
        AppendEscaped(data);
    }
    else
    {
        // The same tag switches bold on and off, so this ends what the begin event started. A
        // first title "News" gives "<s=12><b>", the colour, "News", "<b>", a line break, "<s=10>"
        // and "<e l5>".
        Append("<b>");
        Append("\r\n<s=10>");
        if (!small)
            Append("<e l5>");
    }
}

bool XHypertextSC::ReadLink(const XScriptParse::sTag* tag, DWORD& kind, const char* texts[], unsigned int& count)
{
    const char* type;
    if (!XDATA_CHECK(GetAttribute(tag, "type", type) && type))
        return false;
    for (unsigned int k = 0; k < sizeof kLinkTypes / sizeof *kLinkTypes; ++k)
    {
        // The type must match exactly, in lower case.
        if (strcmp(kLinkTypes[k].m_type, type))
            continue;
        kind = KIND_WWW + k;
        count = 0;
        for (const char* name : kLinkTypes[k].m_attributes)
        {
            if (!name)
                break;
            const char* value;
            GetAttribute(tag, name, value);
            // Only the second argument of exec may be absent; it then becomes an empty string. Any
            // other missing value rejects the link.
            if (!value && kind == KIND_EXEC && count == 1)
                value = "";
            if (!XDATA_CHECK(value != 0))
                return false;
            // These point at the tag's own values, so they serve only during this event; AddLink
            // makes the copies that last.
            texts[count++] = value;
        }
        return true;
    }
    XDATA_CHECK(false);
    return false;
}

// A link whose type or required attribute is missing keeps its text but gets neither a hot
// area nor a record, so the hot areas and the records stay in step.
void XHypertextSC::OnLink(DWORD event, const XScriptParse::sTag* tag, const char* data)
{
    if (event == XScriptParse::EVENT_BEGIN)
    {
        SetColor(m_colors.m_link);
        DWORD kind = 0;
        const char* texts[MAX_ARGUMENTS];
        unsigned int count = 0;
        bool valid = ReadLink(tag, kind, texts, count);
        // Each link pushes an entry, valid or not, so the end event can pop the one that belongs
        // to it.
        m_skippedLinks.Add(valid ? 0 : 1);
        if (!valid)
            return;
        const char* value;
        // The mark writes its own pair and record before the link's, so both lists have the mark
        // first.
        if (GetAttribute(tag, "mark", value))
            AddImageLink(kLinkMark, 0);
        Append("<h>");
        sLinkInfo link = {kind, 0, 0, 0};
        AddLink(link, texts, count);
    }
    else if (event == XScriptParse::EVENT_DATA)
    {
        SetColor(m_colors.m_link);
        AppendEscaped(data);
    }
    else
    {
        unsigned int open = m_skippedLinks.GetCount();
        bool skipped = open && m_skippedLinks.ElementAt(open - 1);
        if (open)
            m_skippedLinks.EraseCount(m_skippedLinks.End() - 1, 1);
        if (!skipped)
            Append("<h>");
    }
}

// Records one end of a lit passage: 0 marks its start, any other value its end.
void XHypertextSC::AddLight(DWORD value)
{
    sLinkInfo link = {KIND_LIGHT, value, 0, 0};
    AddLink(link, 0, 0);
}

void XHypertextSC::OnText(DWORD event, const XScriptParse::sTag* tag, const char* data)
{
    const char* color;
    bool colored = GetAttribute(tag, "color", color) && color;
    const char* value;
    bool light = GetAttribute(tag, "light", value);
    if (event == XScriptParse::EVENT_BEGIN)
    {
        // The attribute is read as hexadecimal: "ff0000" gives 0xff0000.
        SetColor(colored ? (DWORD)strtol(color, 0, 16) : m_colors.m_text);
        if (light)
        {
            AddLight(0);
            // The count after adding is the start record's index plus one, which leaves 0 free to
            // mean a start. If the start is record 3, the end record carries 4.
            m_lightStart = m_links.GetCount();
            // An empty pair, written so that the light record has its hot area as well.
            Append("<h><h>");
        }
    }
    else if (event == XScriptParse::EVENT_DATA)
    {
        // Set again for each piece of data, since a tag inside the text, such as a link, may have
        // changed the colour.
        if (!colored)
            SetColor(m_colors.m_text);
        AppendEscaped(data);
    }
    else
    {
        if (light)
        {
            AddLight(m_lightStart);
            m_lightStart = 0;
            Append("<h><h>");
        }
        // Plain text is a paragraph and ends its line; coloured text runs on within one.
        if (!colored)
            Append("\r\n");
    }
}

void XHypertextSC::OnBold(DWORD, const XScriptParse::sTag*, const char*)
{
    Append("<b>");
}

void XHypertextSC::OnItalic(DWORD, const XScriptParse::sTag*, const char*)
{
    Append("<i>");
}

void XHypertextSC::OnNewline(DWORD, const XScriptParse::sTag*, const char*)
{
    Append("\r\n");
}

void XHypertextSC::OnSpace(DWORD, const XScriptParse::sTag* tag, const char*)
{
    const char* size;
    if (!XDATA_CHECK(GetAttribute(tag, "size", size) && size))
        return;
    const char* value;
    Append("<e ");
    // Size 12 gives "<e l12>" with "line", "<e 12>" with "absolute" and "<e +12>" with neither;
    // "line" wins if both are there.
    if (GetAttribute(tag, "line", value))
        Append("l");
    else if (!GetAttribute(tag, "absolute", value))
        Append("+");
    Append(size);
    Append(">");
}

void XHypertextSC::OnBracket(DWORD, const XScriptParse::sTag* tag, const char*)
{
    const char* type;
    if (!XDATA_CHECK(GetAttribute(tag, "type", type) && type))
        return;
    // Any type other than "left" gives the right bracket.
    Append(strcmp(type, "left") ? "<>>" : "<<>");
}

void XHypertextSC::OnImage(DWORD, const XScriptParse::sTag* tag, const char*)
{
    const char* path;
    if (!XDATA_CHECK(GetAttribute(tag, "path", path) && path))
        return;
    const char* names[4] = {"x", "y", "width", "height"};
    // The size starts at -1, which stands for not given.
    int numbers[4] = {0, 0, -1, -1};
    for (int i = 0; i < 4; ++i)
    {
        const char* value;
        // Places and sizes stay within what stage coordinates can hold.
        if (GetAttribute(tag, names[i], value) && value)
            numbers[i] = Clamp(ReadNumber(value), -MAX_COORDINATE, MAX_COORDINATE);
    }
    XImageSprite* sprite = XNEW(XImageSprite)(GetPresentation());
    AddChild(sprite);
    // A bare pointer, kept so that Clear can take the picture out; the child link holds the only
    // lasting reference.
    m_images.Add(sprite);
    XImage* image = LoadPageImage(path);
    XSize box(numbers[2], numbers[3]);
    if (image)
        sprite->FitSize(image->GetSize(), box);
    else
    {
        // A missing picture leaves its place empty.
        box.cx = box.cx < 0 ? 0 : box.cx;
        box.cy = box.cy < 0 ? 0 : box.cy;
    }
    sprite->SetRect(XRect(numbers[0], numbers[1], box.cx, box.cy));
    sprite->Init();
    sprite->SetBoxSize(box);
    sprite->SetImage(image, 1);
    char spacing[32];
    // The picture is placed by its own coordinates, not by the text, so the text is moved on by
    // its height plus 10: 120 high writes "<e l130>".
    snprintf(spacing, sizeof spacing, "<e l%d>", box.cy + 10);
    Append(spacing);
    sprite->Release();
}

int XHypertextSC::ParseSceneName(const char* name, DWORD& id, DWORD& param)
{
    char cut[SCENE_NAME_SIZE];
    unsigned int length = 0;
    // As a signed char, an accented byte is negative, so it ends the name just as a digit does.
    while (name[length] && (signed char)name[length] > '9' && length < SCENE_NAME_SIZE - 1)
    {
        cut[length] = name[length];
        ++length;
    }
    cut[length] = 0;
    // The number starts at the first byte that ends a name, however long the name was.
    const char* number = name;
    while (*number && (signed char)*number > '9')
        ++number;
    for (const sSceneName& scene : kSceneNames)
    {
        if (!XScriptParse::SameName(scene.m_name, cut))
            continue;
        id = scene.m_id;
        // "softlist3" gives scene 8 with 3 and "hardware" gives 4 with 0; for "antiviry" the
        // table's 1 wins over any number.
        param = scene.m_param >= 0 ? (DWORD)scene.m_param : *number ? (DWORD)ReadNumber(number) : 0;
        return 1;
    }
    // An unknown name leaves id and param as the caller set them.
    XDATA_CHECK(false);
    return 0;
}

void XHypertextSC::GetExtension(const char* path, char* extension, bool upper)
{
    const char* dot = strrchr(path, '.');
    if (!dot || dot == path)
    {
        strcpy(extension, "????");
        return;
    }
    unsigned int i = 0;
    for (const char* c = dot + 1; *c && i < EXTENSION_SIZE - 1; ++c)
        extension[i++] = upper ? Upper(*c) : *c;
    extension[i] = 0;
}

int XHypertextSC::GetLinkHint(int& kind, char* text, unsigned int index)
{
    // Set before the check, so a refused index leaves an empty text and kind -1. Records of marks
    // and lights are refused as well, since they have no hint.
    text[0] = 0;
    kind = -1;
    if (!XDATA_CHECK(index < m_links.GetCount() && m_links.ElementAt(index).m_kind >= KIND_WWW &&
                     m_links.ElementAt(index).m_kind <= KIND_ASSOC_RUN))
        return 0;
    const sLinkInfo& link = m_links.ElementAt(index);
    // An assoc_run link is reported as 8 instead of by its own number; its hint text is the same
    // as that of exec.
    kind = link.m_kind == KIND_ASSOC_RUN ? 8 : (int)link.m_kind - 255;
    const char* detail = "";
    char extension[EXTENSION_SIZE];
    if (link.m_kind == KIND_GOTO)
    {
        DWORD id = 0, param = 0;
        // "temacd" gives scene 8 with 4 and so the fourth section description. An unknown scene
        // leaves the detail empty and the hint shows its fixed part alone.
        if (ParseSceneName(link.m_arguments[0], id, param) && SceneDescription(id, param))
            detail = SceneDescription(id, param);
    }
    else if (link.m_kind == KIND_ASSOC)
    {
        GetExtension(link.m_arguments[0], extension, true);
        detail = extension;
    }
    // The buffer must hold HINT_SIZE bytes; a longer text is cut. XFrameScene::ShowHint adds no
    // line feeds to a text that ends with one, as this does.
    snprintf(text, HINT_SIZE, "%s%s\n\n", kHints[link.m_kind - KIND_WWW], detail);
    return 1;
}
