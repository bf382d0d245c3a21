// Scene scripts (".scn") through XSceneScriptReader with a builder that checks what it is
// given: positions and sizes within the page's bounds, links counted within the text's links,
// command ids that exist, at most one SOFT element and at most one syntax box, which only a
// refused script shows. Text files ("#" names) are the input again from an offset taken from
// the name, or missing. Every command record must be refused (letter 0) or complete, with its
// texts terminated inside their fields.
#include <string.h>
#include "kvfuzz.h"
#include "xscenescriptreader.h"

namespace {

bool Inside(int value)
{
    return value >= 0 && value <= XSceneScriptReader::MAX_COORDINATE;
}

class KvFuzzBuilder : public XSceneScriptReader::XBuilder
{
public:
    KvFuzzBuilder(const uint8_t* data, size_t size, XTArray<XSceneScriptReader::sCommand>& commands)
        : m_data(data), m_size(size), m_commands(commands)
    {
    }
    XStream* OpenFile(const char* path) override
    {
        size_t length = strlen(path);
        KVFUZZ_CHECK(length < XSceneScriptReader::PATH_SIZE);
        if (length > 4 && strcmp(path + length - 4, ".scn") == 0)
            return XNEW(KvFuzzStream)(m_data, m_size);
        if (length % 3 == 0)
            return 0;
        size_t offset = (length * 31) % (m_size + 1);
        return XNEW(KvFuzzStream)(m_data + offset, m_size - offset);
    }
    void AddImage(int x, int y, const char*) override { KVFUZZ_CHECK(Inside(x) && Inside(y) && !m_inText); }
    unsigned int BeginText(int x, int y, int width, const char* markup) override
    {
        KVFUZZ_CHECK(Inside(x) && Inside(y) && Inside(width) && !m_inText);
        unsigned int tags = 0;
        for (const char* at = strstr(markup, "<h>"); at; at = strstr(at + 3, "<h>"))
            ++tags;
        m_inText = true;
        m_links = tags / 2;
        m_nextLink = 0;
        return m_links;
    }
    void AddLink(unsigned int link, DWORD command, const XPoint* mark) override
    {
        KVFUZZ_CHECK(m_inText && link == m_nextLink++ && link < m_links);
        CheckCommand(command);
        KVFUZZ_CHECK(!mark || (Inside(mark->x) && Inside(mark->y)));
    }
    void EndText() override
    {
        KVFUZZ_CHECK(m_inText);
        m_inText = false;
    }
    void AddButton(int x, int y, const char* prefix, DWORD command) override
    {
        KVFUZZ_CHECK(Inside(x) && Inside(y) && strlen(prefix) < XSceneScriptReader::PATH_SIZE);
        CheckCommand(command);
    }
    void AddSoft(int x, int y, const char*) override { KVFUZZ_CHECK(Inside(x) && Inside(y) && ++m_softs == 1); }
    void AddSolid(int x, int y, int width, int height, DWORD) override
    {
        KVFUZZ_CHECK(Inside(x) && Inside(y) && Inside(width) && Inside(height));
    }
    void ShowScriptError(const char* message) override
    {
        KVFUZZ_CHECK(++m_boxes == 1 && strncmp(message, "Chyba na ", 9) == 0);
    }

    int m_boxes = 0;

private:
    void CheckCommand(DWORD command)
    {
        KVFUZZ_CHECK(command >= 1 && command == m_commands.GetCount());
        const XSceneScriptReader::sCommand& record = m_commands.ElementAt(command - 1);
        KVFUZZ_CHECK(memchr(record.m_text, 0, sizeof(record.m_text)) &&
                     memchr(record.m_name, 0, sizeof(record.m_name)));
        if (record.m_letter == 0)
            KVFUZZ_CHECK(!record.m_text[0] && !record.m_name[0]);
        if (record.m_letter == 'A')
            KVFUZZ_CHECK(XSceneScriptReader::GetDocumentType(record.m_digit) != 0);
    }

    const uint8_t* m_data;
    size_t m_size;
    XTArray<XSceneScriptReader::sCommand>& m_commands;
    bool m_inText = false;
    unsigned int m_links = 0;
    unsigned int m_nextLink = 0;
    int m_softs = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KvFuzzScope scope;
    XTArray<XSceneScriptReader::sCommand> commands;
    {
        KvFuzzBuilder builder(data, size, commands);
        int whole = 0;
        {
            XSceneScriptReader reader(&builder, commands);
            whole = reader.Read(size % 2 ? "Sekce\\Strana" : "Strana");
        }
        KVFUZZ_CHECK(whole == 0 || whole == 1);
        KVFUZZ_CHECK(!(whole && builder.m_boxes));
    }
    commands.RemoveAll();
    return 0;
}
