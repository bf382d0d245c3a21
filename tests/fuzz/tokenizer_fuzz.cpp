// Script texts through XScriptTokenizer, with and without newline mode, then once more over a
// stream that claims more than it holds (a short read). Every token must be one of the
// documented codes with a text or value that fits it, the line count may not pass the CR bytes
// of the input, and the tokens must come to their end.
#include <string.h>
#include "kvfuzz.h"
#include "xscripttokenizer.h"

namespace {

bool IsWordCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

void CheckToken(XScriptTokenizer* tokenizer, int token, int newlineMode)
{
    int length = -1;
    const char* text = tokenizer->GetTextWithLength(&length);
    KVFUZZ_CHECK(length >= 0 && strlen(text) == (size_t)length);
    switch (token)
    {
    case XScriptTokenizer::TOKEN_NEWLINE:
        KVFUZZ_CHECK(newlineMode == 1);
        return;
    case XScriptTokenizer::TOKEN_NUMBER:
    {
        double value = tokenizer->GetNumber();
        KVFUZZ_CHECK(value >= 0 && value < 4294967296.0 && value == (double)(unsigned int)value);
        return;
    }
    case XScriptTokenizer::TOKEN_IDENTIFIER:
        KVFUZZ_CHECK(length > 0 && !(text[0] >= '0' && text[0] <= '9'));
        for (int i = 0; i < length; ++i)
            KVFUZZ_CHECK(IsWordCharacter(text[i]));
        return;
    case XScriptTokenizer::TOKEN_STRING:
        return;
    }
    KVFUZZ_CHECK(token >= 33 && token <= 127 && token != '"' && !IsWordCharacter((char)token));
}

void Tokenize(const uint8_t* data, size_t size, int newlineMode, unsigned int claimed)
{
    KvFuzzStream* stream = XNEW(KvFuzzStream)(data, size);
    stream->ClaimSize(claimed);
    XScriptTokenizer* tokenizer = XNEW(XScriptTokenizer)();
    tokenizer->SetNewlineMode(newlineMode);
    KvFuzzExpectResult("XScriptTokenizer::Open", tokenizer->Open(stream), {XScriptTokenizer::RESULT_SHORT_READ});
    unsigned int lines = 1;
    for (size_t i = 0; i < size; ++i)
        lines += data[i] == '\r';
    // Every token but the end takes at least one byte; the end comes twice at the text's end.
    size_t tokens = 0;
    bool ended = false;
    for (;;)
    {
        int token = tokenizer->NextToken();
        if (token == XScriptTokenizer::TOKEN_END && ended)
            break;
        ended = token == XScriptTokenizer::TOKEN_END;
        KVFUZZ_CHECK(++tokens <= 2 * size + 2);
        if (!ended)
            CheckToken(tokenizer, token, newlineMode);
        KVFUZZ_CHECK((unsigned int)tokenizer->GetLine() <= lines);
    }
    tokenizer->Release();
    stream->Release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KvFuzzScope scope;
    Tokenize(data, size, 0, (unsigned int)size);
    Tokenize(data, size, 1, (unsigned int)size);
    Tokenize(data, size, 1, (unsigned int)size + 7);
    return 0;
}
