// The program's resources, read from the tests' stage program, which links them.
#include <gtest/gtest.h>
#include <windows.h>
#include <string.h>
#include <string>
#include "kvprocess.h"

namespace {

// Maps the program as a data file, so its resources can be read without running its code. Each
// test loads it anew.
class ProgramResources : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = KvFindProgram("stageapp.exe");
        ASSERT_FALSE(path.empty());
        module = LoadLibraryExA(path.c_str(), 0, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(nullptr, module);
    }
    void TearDown() override
    {
        // TearDown also runs after a failed assertion in SetUp, when module may still be null.
        if (module)
            FreeLibrary(module);
    }
    // Returns the resource's raw bytes, zeros included, because the length comes from
    // SizeofResource. A missing resource gives an empty string.
    std::string Text(LPCSTR name, LPCSTR type)
    {
        HRSRC found = FindResourceA(module, name, type);
        if (!found)
            return std::string();
        const char* data = (const char*)LockResource(LoadResource(module, found));
        return std::string(data, SizeofResource(module, found));
    }

    std::string path;
    HMODULE module = nullptr;
};

TEST_F(ProgramResources, HaveTheIconAndTheCursor)
{
    HICON icon = (HICON)LoadImageA(module, MAKEINTRESOURCEA(104), IMAGE_ICON, 32, 32, 0);
    ASSERT_NE(nullptr, icon);
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bitmap = {};
    GetObjectA(info.hbmColor, sizeof bitmap, &bitmap);
    EXPECT_EQ(32, bitmap.bmWidth);
    // GetIconInfo makes new bitmaps that belong to the caller, so they are deleted apart from the
    // icon.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
    EXPECT_NE(nullptr, FindResourceA(module, MAKEINTRESOURCEA(104), RT_GROUP_ICON));

    HCURSOR cursor = (HCURSOR)LoadImageA(module, MAKEINTRESOURCEA(116), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE);
    ASSERT_NE(nullptr, cursor);
    ICONINFO hand = {};
    ASSERT_TRUE(GetIconInfo(cursor, &hand));
    // fIcon tells a cursor from an icon; only for a cursor does the resource set the hotspot.
    EXPECT_FALSE(hand.fIcon);
    EXPECT_EQ(10u, hand.xHotspot);
    EXPECT_EQ(1u, hand.yHotspot);
    DeleteObject(hand.hbmColor);
    DeleteObject(hand.hbmMask);
    DestroyCursor(cursor);
}

TEST_F(ProgramResources, ManifestRunsAsInvokerDpiAwareWithCommonControls6)
{
    std::string manifest = Text(MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    ASSERT_FALSE(manifest.empty());
    EXPECT_NE(std::string::npos, manifest.find("level=\"asInvoker\""));
    EXPECT_NE(std::string::npos, manifest.find(">true</dpiAware>"));
    EXPECT_NE(std::string::npos, manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""));
    // Without this element the process keeps the system's ANSI code page.
    EXPECT_EQ(std::string::npos, manifest.find("<activeCodePage"));
}

// Read from the resource itself: the fixed part, then a string value stored in UTF-16.
TEST_F(ProgramResources, CarryVersionInformation)
{
    std::string version = Text(MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(16));
    const DWORD signature = 0xFEEF04BD;
    // Finds the fixed part by its signature, whose bytes lie in memory as BD 04 EF FE.
    size_t at = version.find(std::string((const char*)&signature, 4));
    ASSERT_NE(std::string::npos, at);
    VS_FIXEDFILEINFO fixed;
    // Copied out because an offset within a byte string promises no alignment for the structure.
    memcpy(&fixed, version.data() + at, sizeof fixed);
    // MAKELONG takes the low word first, so the two checks together expect version 3.2007.1.0.
    EXPECT_EQ(MAKELONG(2007, 3), (LONG)fixed.dwFileVersionMS);
    EXPECT_EQ(MAKELONG(0, 1), (LONG)fixed.dwFileVersionLS);
    std::wstring text((const wchar_t*)version.data(), version.size() / 2);
    // The length of 12 takes in the terminator after the 11 letters, so a longer name starting the
    // same way does not match.
    EXPECT_NE(std::wstring::npos, text.find(std::wstring(L"ProductName\0", 12)));
    EXPECT_NE(std::wstring::npos, text.find(L"Vantora CD 3/2007"));
    EXPECT_NE(std::wstring::npos, text.find(L"040504E2"));
}

}  // namespace
