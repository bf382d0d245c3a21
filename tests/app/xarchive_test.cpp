/*
 * Checks how words and texts are laid out on a byte stack and how they are read back. The fixture
 * attaches an archive to a fresh stack stream; the tests push values through the archive, then
 * compare the raw bytes or read the values again. What was written last comes out first, so reads
 * must run in the reverse order of the writes. Texts that are too long are cut, and incomplete
 * data gives empty or zero values.
 */
#include <gtest/gtest.h>
#include <string.h>
#include <string>
#include "kvtest.h"
#include "xarchive.h"
#include "xstackstream.h"

namespace {

class XArchiveTest : public ::testing::Test
{
protected:
    XArchiveTest()
    {
        m_stream = XNEW(XStackStream)();
        m_archive = XNEW(XArchive)();
        m_archive->Attach(m_stream);
    }
    ~XArchiveTest()
    {
        // These give up the fixture's own references from XNEW; the one the archive takes in
        // Attach is counted separately.
        m_archive->Release();
        m_stream->Release();
    }

    // The stack's bytes from the bottom up.
    std::string Bytes()
    {
        unsigned int size = m_stream->GetSize();
        std::string bytes(size, '\0');
        // Reading takes the bytes off the stack, so they are written back for the test to read
        // again.
        m_stream->Read(&bytes[0], size, 0);
        m_stream->Write(bytes.data(), size, 0);
        return bytes;
    }

    KvAssertRecorder m_checks;
    XStackStream* m_stream;
    XArchive* m_archive;
};

TEST_F(XArchiveTest, WordThenTextLieOnTheStackAndComeBackInMirroredOrder)
{
    // The text's bytes go down first and its length on top, so a reader meets the length before
    // the bytes it counts.
    m_archive->WriteDword(7)->WriteString("abc");
    EXPECT_EQ(std::string("\x07\x00\x00\x00"
                          "abc"
                          "\x03\x00\x00\x00",
                          11),
              Bytes());

    char text[16] = "xxxxxxxxxxxxxxx";
    DWORD word = 0;
    m_archive->ReadString(text, sizeof(text))->ReadDword(&word);
    EXPECT_STREQ("abc", text);
    EXPECT_EQ(7u, word);
    EXPECT_EQ(0u, m_stream->GetSize());
    EXPECT_EQ(0u, m_checks.AssertCount());
}

TEST_F(XArchiveTest, WordsAreLittleEndianAndAnEmptyTextIsItsLengthAlone)
{
    // A null text is written like an empty one, as a length of 0.
    m_archive->WriteDword(0x11223344)->WriteString("")->WriteString(0);
    EXPECT_EQ(std::string("\x44\x33\x22\x11"
                          "\0\0\0\0"
                          "\0\0\0\0",
                          12),
              Bytes());
    char text[4] = "zzz";
    m_archive->ReadString(text, sizeof(text));
    EXPECT_STREQ("", text);
}

// A text longer than the buffer keeps its beginning; the rest is read and dropped, so what
// lies below it comes next.
TEST_F(XArchiveTest, ALongTextIsCutToTheBufferAndTheStreamStaysInStep)
{
    const std::string thousand(1000, 'q');
    struct
    {
        const char* text;
        // Counts the ending 0 byte too: a capacity of 4 keeps 3 letters, and 10 letters need 11.
        unsigned int capacity;
        const char* kept;
    } cases[] = {
        {"abcdefghij", 4, "abc"}, {"abcdefghij", 11, "abcdefghij"}, {"abcdefghij", 10, "abcdefghi"},
        {"abcdefghij", 1, ""},    {thousand.c_str(), 3, "qq"},
    };
    for (const auto& c : cases)
    {
        m_archive->WriteDword(0xCAFE)->WriteString(c.text);
        char buffer[32];
        memset(buffer, '#', sizeof(buffer));
        DWORD below = 0;
        m_archive->ReadString(buffer, c.capacity)->ReadDword(&below);
        EXPECT_STREQ(c.kept, buffer) << strlen(c.text) << " bytes into " << c.capacity;
        EXPECT_EQ('#', buffer[c.capacity]) << "wrote past the buffer";
        // With 1000 letters and a capacity of 3, 998 letters must be dropped before this word is
        // reached.
        EXPECT_EQ(0xCAFEu, below);
        EXPECT_EQ(0u, m_stream->GetSize());
    }
}

// A length that claims more than the stack holds takes what is there; a word the stack
// cannot give whole reads as 0.
TEST_F(XArchiveTest, ShortStacksGiveEmptyValues)
{
    // This word is read back as a text's length, with no bytes beneath it.
    m_archive->WriteDword(1000);
    char buffer[8];
    m_archive->ReadString(buffer, sizeof(buffer));
    EXPECT_STREQ("", buffer);
    DWORD word = 99;
    unsigned char two[2] = {1, 2};
    m_stream->Write(two, 2, 0);
    m_archive->ReadDword(&word);
    EXPECT_EQ(0u, word);
    EXPECT_EQ(0u, m_checks.AssertCount());
}

TEST_F(XArchiveTest, AttachHoldsOneReferenceAndGivesItUp)
{
    XStackStream* other = XNEW(XStackStream)();
    EXPECT_EQ(2, m_stream->GetRefCount());
    m_archive->Attach(other);
    EXPECT_EQ(1, m_stream->GetRefCount());
    EXPECT_EQ(2, other->GetRefCount());
    m_archive->Attach(0);
    EXPECT_EQ(1, other->GetRefCount());
    // With no stream attached the write goes nowhere and must do no harm.
    m_archive->WriteDword(5);
    EXPECT_EQ(0u, other->GetSize());
    other->Release();
}

}  // namespace
