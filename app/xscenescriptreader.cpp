/*
 * Turns the tokens of a scene script into calls on the builder and into command records in the
 * caller's array. Read opens the script and ReadStream repeats ReadElement, which picks a reading
 * method by keyword; that method takes its operands through Coordinate, String and the other token
 * helpers. The first grammar error sets m_failed, which ends the loop. Links and buttons refer to
 * their actions by number: AddCommand has ParseAction split the action string, stores the result
 * and returns its position in the array, counted from 1.
 */
#include "xscenescriptreader.h"

#include <stdio.h>
#include <string.h>
#include "kvutils.h"
#include "xscripttokenizer.h"
#include "xstream.h"

namespace {

// Indexed by the digit minus 2. A digit is a character code minus 48, so 10 to 13 are written with
// the four characters that follow 9 in ASCII.
const char* const kDocumentTypes[] = {"HTML", "DOC", "RTF", "PDF", "XLS", "HLP",
                                      "TXT",  "CHM", "XXX", "YYY", "XXX", "YYY"};

// "Chyba na řádce %i. Očekáván token IDENTIFIER a místo něj je %c (%i)" in Windows-1250.
const char kSyntaxError[] = "Chyba na \xF8\xE1"
                            "dce %i. O\xE8"
                            "ek\xE1v\xE1n token IDENTIFIER a m\xEDsto n\xEC"
                            "j je %c (%i)";

// Copies length bytes of text (a NUL-free span) into the field; false when they do not fit.
bool CopySpan(char* field, unsigned int size, const char* text, unsigned int length)
{
    if (length >= size)
        return false;
    memcpy(field, text, length);
    field[length] = 0;
    return true;
}

const char* FindLast(const char* text, unsigned int length, char c)
{
    for (unsigned int i = length; i-- > 0;)
        if (text[i] == c)
            return text + i;
    return 0;
}

}  // namespace

const char XSceneScriptReader::s_errorCaption[] = "Chyba skriptu";

// The commands array belongs to the caller and must outlive the reader. ReadStream resets neither
// it nor m_soft, so command numbers run on, and SOFT stays used up, across scripts read by the
// same reader.
XSceneScriptReader::XSceneScriptReader(XBuilder* builder, XTArray<sCommand>& commands)
    : m_builder(builder),
      m_commands(commands),
      m_tokenizer(0),
      m_scene(""),
      m_pending(0),
      m_failed(false),
      m_soft(false),
      m_textBuffer(0)
{
}

XSceneScriptReader::~XSceneScriptReader()
{
    if (m_textBuffer)
        XDebugFree(m_textBuffer);
}

int XSceneScriptReader::Read(const char* scene)
{
    char path[PATH_SIZE];
    unsigned int length = (unsigned int)snprintf(path, sizeof(path), "Data\\%s.scn", scene ? scene : "");
    // snprintf returns the length it wanted, and its negative error value becomes huge as
    // unsigned, so one test covers both failures.
    if (!XDATA_CHECK(length < sizeof(path)))
        return 0;
    XStream* stream = m_builder->OpenFile(path);
    if (!stream)
    {
        XTrace("Scene script %s does not open\r\n", path);
        return XDATA_CHECK(false);
    }
    int whole = ReadStream(stream, scene);
    stream->Close();
    stream->Release();
    return whole;
}

int XSceneScriptReader::ReadStream(XStream* stream, const char* scene)
{
    m_scene = scene ? scene : "";
    m_failed = false;
    m_pending = 0;
    m_tokenizer = XNEW(XScriptTokenizer)();
    if (m_tokenizer->Open(stream) != 0)
        m_failed = true;
    // ReadElement returns false both at the end of the script and on an error; m_failed tells the
    // two apart afterwards.
    while (!m_failed && ReadElement())
    {
    }
    m_tokenizer->Release();
    m_tokenizer = 0;
    return m_failed ? 0 : 1;
}

// ---- tokens

int XSceneScriptReader::Next()
{
    // 0 means that nothing was put back. Keeping the code alone is enough: no token was read
    // since, so the tokenizer's text and line still belong to it.
    if (m_pending)
    {
        int token = m_pending;
        m_pending = 0;
        return token;
    }
    return m_tokenizer->NextToken();
}

// The one report of a script that breaks its grammar or a bound.
bool XSceneScriptReader::Fail()
{
    if (!m_failed)
    {
        XTrace("Scene script %s: line %i is wrong\r\n", m_scene, m_tokenizer ? m_tokenizer->GetTokenLine() : 0);
        XDATA_CHECK(false);
    }
    m_failed = true;
    return false;
}

bool XSceneScriptReader::Expect(int token)
{
    return Next() == token || Fail();
}

bool XSceneScriptReader::Number(DWORD& value)
{
    if (!Expect(XScriptTokenizer::TOKEN_NUMBER))
        return false;
    value = (DWORD)m_tokenizer->GetInteger();
    return true;
}

bool XSceneScriptReader::Coordinate(int& value)
{
    DWORD number = 0;
    if (!Number(number))
        return false;
    // Number casts to DWORD, so this one bound also catches negative numbers: -1 becomes
    // 4294967295, far above 32767.
    if (number > MAX_COORDINATE)
        return Fail();
    value = (int)number;
    return true;
}

bool XSceneScriptReader::String(char* text, unsigned int size)
{
    if (!Expect(XScriptTokenizer::TOKEN_STRING))
        return false;
    int length = 0;
    const char* token = m_tokenizer->GetTextWithLength(&length);
    return CopySpan(text, size, token, (unsigned int)length) || Fail();
}

// ---- elements

bool XSceneScriptReader::ReadElement()
{
    int token = Next();
    if (token == XScriptTokenizer::TOKEN_END)
        return false;
    if (token != XScriptTokenizer::TOKEN_IDENTIFIER)
    {
        char message[256];
        FormatSyntaxError(message, sizeof(message), m_tokenizer->GetTokenLine(), token);
        XTrace("%s\r\n", message);
        m_builder->ShowScriptError(message);
        m_failed = true;
        return false;
    }
    const char* keyword = m_tokenizer->GetText();
    if (strcmp(keyword, "IMAGE") == 0)
        return ReadImage();
    if (strcmp(keyword, "TEXT") == 0)
        return ReadText();
    if (strcmp(keyword, "BUTTON") == 0)
        return ReadButton();
    if (strcmp(keyword, "SOFT") == 0)
        return ReadSoft();
    if (strcmp(keyword, "SOLID") == 0)
        return ReadSolid();
    return Fail();
}

bool XSceneScriptReader::ReadImage()
{
    int x = 0, y = 0;
    char image[PATH_SIZE];
    // The chain reads the operands in script order and stops at the first bad one, so the builder
    // is called only for a complete element.
    if (!(Coordinate(x) && Comma() && Coordinate(y) && Comma() && String(image, sizeof(image))))
        return false;
    m_builder->AddImage(x, y, image);
    return true;
}

// A text whose file is missing or too large is left out with its link actions, and the
// script goes on.
bool XSceneScriptReader::ReadText()
{
    int x = 0, y = 0, width = 0;
    if (!(Coordinate(x) && Comma() && Coordinate(y) && Comma() && Coordinate(width) && Comma()))
        return false;
    int token = Next();
    char* markup = 0;
    if (token == '#')
    {
        if (!ReadTextFile(markup))
            return false;
    }
    else if (token == XScriptTokenizer::TOKEN_STRING)
        markup = const_cast<char*>(m_tokenizer->GetText());
    else
        return Fail();
    // Without markup the number of links is unknown, so every group that follows is taken. With
    // it, BeginText gives the number, and EndText is called even when a link fails, so the
    // builder's calls stay paired.
    if (!markup)
        return ReadLinks((unsigned int)-1, false);
    unsigned int links = m_builder->BeginText(x, y, width, markup);
    bool read = ReadLinks(links, true);
    m_builder->EndText();
    return read;
}

// markup: the file's text, or null when it cannot be had (reported).
bool XSceneScriptReader::ReadTextFile(char*& markup)
{
    char file[PATH_SIZE];
    char path[PATH_SIZE];
    if (!String(file, sizeof(file)))
        return false;
    markup = 0;
    if (!XDATA_CHECK(TextFilePath(m_scene, file, path, sizeof(path))))
        return true;
    XStream* stream = m_builder->OpenFile(path);
    if (!stream)
    {
        XTrace("Text file %s does not open\r\n", path);
        XDATA_CHECK(false);
        return true;
    }
    unsigned int size = stream->GetSize();
    // The size must stay below the 16384 bytes of the buffer to leave room for the terminator. One
    // buffer serves all text files of this reader, so markup holds only until the next one is
    // read.
    if (XDATA_CHECK(size < TEXT_FILE_SIZE))
    {
        if (!m_textBuffer)
            m_textBuffer = (char*)XDebugAlloc(TEXT_FILE_SIZE, 0, XFILE, __LINE__);
        unsigned int read = 0;
        stream->Read(m_textBuffer, size, &read);
        m_textBuffer[read < size ? read : size] = 0;
        markup = m_textBuffer;
    }
    stream->Close();
    stream->Release();
    return true;
}

// links: the groups to read; (unsigned)-1 reads every group that follows. build: whether
// the links are handed to the builder.
bool XSceneScriptReader::ReadLinks(unsigned int links, bool build)
{
    // A group is a comma, an optional identifier followed by x and y with a comma after each, and
    // the action string. The identifier's word is not checked. When nothing is built, the first
    // token that is no comma is put back, because it belongs to the next element.
    for (unsigned int link = 0; link < links; ++link)
    {
        int token = Next();
        if (token != ',')
        {
            if (!build)
            {
                PutBack(token);
                return true;
            }
            return Fail();
        }
        XPoint mark;
        token = Next();
        bool marked = token == XScriptTokenizer::TOKEN_IDENTIFIER;
        if (marked)
        {
            if (!(Coordinate(mark.x) && Comma() && Coordinate(mark.y) && Comma()))
                return false;
            token = Next();
        }
        if (token != XScriptTokenizer::TOKEN_STRING)
            return Fail();
        // This also runs when nothing is built, so the links of a skipped text still take up
        // command numbers.
        DWORD command = AddCommand();
        if (build)
            m_builder->AddLink(link, command, marked ? &mark : 0);
    }
    return true;
}

bool XSceneScriptReader::ReadButton()
{
    int x = 0, y = 0;
    char prefix[PATH_SIZE];
    if (!(Coordinate(x) && Comma() && Coordinate(y) && Comma() && String(prefix, sizeof(prefix)) && Comma() &&
          Expect(XScriptTokenizer::TOKEN_STRING)))
        return false;
    // The action must still be the tokenizer's current token here, because AddCommand reads it
    // from there; that is why prefix was copied out before it.
    DWORD command = AddCommand();
    m_builder->AddButton(x, y, prefix, command);
    return true;
}

bool XSceneScriptReader::ReadSoft()
{
    if (m_soft)
        return Fail();
    int x = 0, y = 0;
    char name[PATH_SIZE];
    if (!(Coordinate(x) && Comma() && Coordinate(y) && Comma() && String(name, sizeof(name))))
        return false;
    m_soft = true;
    m_builder->AddSoft(x, y, name);
    return true;
}

bool XSceneScriptReader::ReadSolid()
{
    int x = 0, y = 0, width = 0, height = 0;
    DWORD color = 0;
    if (!(Coordinate(x) && Comma() && Coordinate(y) && Comma() && Coordinate(width) && Comma() && Coordinate(height) &&
          Comma() && Number(color)))
        return false;
    m_builder->AddSolid(x, y, width, height, color);
    return true;
}

// ---- actions

// The current token is the action string. A refused action is kept as one that does nothing.
DWORD XSceneScriptReader::AddCommand()
{
    int length = 0;
    const char* action = m_tokenizer->GetTextWithLength(&length);
    sCommand command;
    if (!ParseAction(action, (unsigned int)length, command))
    {
        XTrace("Scene script %s: line %i: the action is refused\r\n", m_scene, m_tokenizer->GetTokenLine());
        XDATA_CHECK(false);
    }
    // Reading goes on after a refusal, as m_failed is not set. The count is taken after Add, so
    // the first command gets number 1.
    m_commands.Add(command);
    return m_commands.GetCount();
}

int XSceneScriptReader::ParseAction(const char* action, unsigned int length, sCommand& command)
{
    memset(&command, 0, sizeof(command));
    if (!action || length == 0 || length >= ACTION_SIZE)
        return 0;
    int letter = (signed char)action[0];
    bool valid = true;
    switch (letter)
    {
    case 'A':
    case 'S':
        // The text starts at the fourth character and the third is skipped unchecked: A2,x gives
        // digit 2 and text x. A needs a digit from 2 to 13, while S takes any.
        command.m_digit = length >= 3 ? action[1] - 48 : 0;
        valid = length >= 3 && CopySpan(command.m_text, ACTION_SIZE, action + 3, length - 3) &&
                (letter == 'S' || GetDocumentType(command.m_digit));
        break;
    case 'B':
        break;
    case 'C':
    {
        command.m_digit = length >= 3 ? action[1] : 0;
        if (length < 3)
        {
            valid = false;
            break;
        }
        const char* rest = action + 3;
        unsigned int restLength = length - 3;
        // CF,dir\a.txt keeps dir\a.txt as the text and a.txt as the name. Any other second
        // character cuts at the last #, so CX,res#a.txt gives the text res and the name a.txt.
        // Without a separator the action is refused, and the test of cut comes first so that a
        // null name is not copied.
        const char* cut = FindLast(rest, restLength, command.m_digit == 'F' ? '\\' : '#');
        const char* name = cut ? cut + 1 : 0;
        unsigned int textLength = command.m_digit == 'F' ? restLength : (unsigned int)(cut ? cut - rest : 0);
        valid = cut && CopySpan(command.m_name, COPY_NAME_SIZE, name, (unsigned int)(action + length - name)) &&
                CopySpan(command.m_text, ACTION_SIZE, rest, textLength);
        break;
    }
    default:
        valid = length >= 2 && CopySpan(command.m_text, ACTION_SIZE, action + 2, length - 2);
        break;
    }
    if (!valid)
    {
        // One field may have been filled before the check of another failed, so the record is
        // cleared again; m_letter 0 then marks the refusal.
        memset(&command, 0, sizeof(command));
        return 0;
    }
    command.m_letter = letter;
    return 1;
}

const char* XSceneScriptReader::GetDocumentType(int digit)
{
    if (digit < FIRST_DOCUMENT || digit > LAST_DOCUMENT)
        return 0;
    return kDocumentTypes[digit - FIRST_DOCUMENT];
}

int XSceneScriptReader::TextFilePath(const char* scene, const char* file, char* path, unsigned int size)
{
    unsigned int length = (unsigned int)snprintf(path, size, "Data\\%s", scene ? scene : "");
    if (length >= size)
        return 0;
    // The literal prefix supplies a backslash, so cut is never null. Scene intro\page1 with file
    // a.txt gives Data\intro\a.txt, and a scene without a folder gives Data\a.txt.
    char* cut = strrchr(path, '\\');
    cut[1] = 0;
    length = (unsigned int)(cut + 1 - path);
    return (unsigned int)snprintf(path + length, size - length, "%s", file ? file : "") < size - length;
}

void XSceneScriptReader::FormatSyntaxError(char* message, unsigned int size, int line, int token)
{
    // Codes outside 32 to 255 are shown as a space, since a 0 given to %c would end the message
    // early; the number printed behind it still tells the token.
    int shown = token < 32 || token > 255 ? ' ' : token;
    snprintf(message, size, kSyntaxError, line, shown, token);
}
