// Reads a scene script (".scn"): a sequence of IMAGE, TEXT, BUTTON, SOFT and SOLID elements
// cut into tokens by the script tokenizer, and the action strings of links and buttons.
// The reader checks the grammar and every bound; the sprites are made by its builder.
// The script is outside data: whatever is wrong is reported once (the Czech box when an
// element cannot begin, a data error otherwise), the rest of the script is not read, and
// what was built stays.
#ifndef XSCENESCRIPTREADER_H
#define XSCENESCRIPTREADER_H

#include "kvplatform.h"
#include "xrect.h"
#include "xtarray.h"

class XScriptTokenizer;
class XStream;

class XSceneScriptReader
{
public:
    enum
    {
        NAME_SIZE = 125,
        ACTION_SIZE = 200,
        COPY_NAME_SIZE = 32,
        TEXT_FILE_SIZE = 16384,
        PATH_SIZE = 1024
    };
    // Positions and sizes above this are refused: the page is 800 x 600.
    enum
    {
        MAX_COORDINATE = 32767
    };
    // The digits of the A action that name a document type.
    enum
    {
        FIRST_DOCUMENT = 2,
        LAST_DOCUMENT = 13
    };

    // One action. letter 0: an action that was refused; it does nothing.
    struct sCommand
    {
        int m_letter;
        int m_digit;  // A and S: the second character - 48; C: the second character
        char m_text[ACTION_SIZE];
        char m_name[COPY_NAME_SIZE];  // C: the name proposed for the copy
    };

    // What the scene makes of the elements. Commands count from 1.
    class XBuilder
    {
    public:
        virtual ~XBuilder() {}
        // A file below the data root's System folder, or null.
        virtual XStream* OpenFile(const char* path) = 0;
        virtual void AddImage(int x, int y, const char* image) = 0;
        // The text sprite; returns how many links the text has (the link groups that follow).
        virtual unsigned int BeginText(int x, int y, int width, const char* markup) = 0;
        // Link (from 0) of the current text performs the command; mark: where its mark goes, or null.
        virtual void AddLink(unsigned int link, DWORD command, const XPoint* mark) = 0;
        virtual void EndText() = 0;
        virtual void AddButton(int x, int y, const char* prefix, DWORD command) = 0;
        virtual void AddSoft(int x, int y, const char* name) = 0;
        virtual void AddSolid(int x, int y, int width, int height, DWORD color) = 0;
        // The syntax message (Windows-1250) in its box.
        virtual void ShowScriptError(const char* message) = 0;
    };

    static const char s_errorCaption[];

    XSceneScriptReader(XBuilder* builder, XTArray<sCommand>& commands);
    ~XSceneScriptReader();

    // Reads "Data\<scene>.scn"; 1 when the whole script was read.
    int Read(const char* scene);
    // Reads the script from the stream; scene names the folder of its text files.
    int ReadStream(XStream* stream, const char* scene);

    // The command made of the action (the record is filled either way); 0 when it is refused.
    static int ParseAction(const char* action, unsigned int length, sCommand& command);
    // The document type of an A digit, or null outside the table.
    static const char* GetDocumentType(int digit);
    // "Data\<scene>" cut after its last backslash, with the file appended; 0 when too long.
    static int TextFilePath(const char* scene, const char* file, char* path, unsigned int size);
    // The syntax message for a token that cannot begin an element.
    static void FormatSyntaxError(char* message, unsigned int size, int line, int token);

private:
    XSceneScriptReader(const XSceneScriptReader&);
    XSceneScriptReader& operator=(const XSceneScriptReader&);

    int Next();
    void PutBack(int token) { m_pending = token; }
    bool Fail();
    bool Expect(int token);
    bool Comma() { return Expect(','); }
    bool Coordinate(int& value);
    bool Number(DWORD& value);
    bool String(char* text, unsigned int size);
    DWORD AddCommand();

    bool ReadElement();
    bool ReadImage();
    bool ReadText();
    bool ReadTextFile(char*& markup);
    bool ReadLinks(unsigned int links, bool build);
    bool ReadButton();
    bool ReadSoft();
    bool ReadSolid();

    XBuilder* m_builder;
    XTArray<sCommand>& m_commands;
    XScriptTokenizer* m_tokenizer;
    const char* m_scene;
    int m_pending;
    bool m_failed;
    bool m_soft;
    char* m_textBuffer;
};

#endif
