// The user's settings: what ApplySettings carries out, the registry key and full screen.
// The registry is the test's own: the current user's key is redirected for the process.
#include <windows.h>
#include <algorithm>
#include <map>
#include <string>
#include <vector>
#include "kvapptest.h"
#include "kvimage.h"
#include "xdibimage.h"
#include "xsprite.h"

namespace {

typedef XTestPresentation::sSettings Settings;

// Puts the six fields in one line, in the order the tables list them, so that settings can be
// compared and printed as text.
std::string Text(const Settings& s)
{
    return KvWords(s.m_audioAllowed, s.m_music, s.m_sound, s.m_fullscreen, s.m_stored, s.m_reserved);
}

// The current user's keys go to a fresh key of the test's while it lives.
class XOwnRegistry
{
public:
    XOwnRegistry() : m_root(0)
    {
        // The process id and the tick count keep the key apart from those of other runs.
        m_name =
            "Software\\kvtest_settings_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(GetTickCount());
        HKEY software = 0;
        // Both keys are made before the redirection, while HKEY_CURRENT_USER still means the real
        // one. Only then does "Software\..." resolve below m_root.
        if (RegCreateKeyExA(HKEY_CURRENT_USER, m_name.c_str(), 0, 0, 0, KEY_ALL_ACCESS, 0, &m_root, 0) ==
                ERROR_SUCCESS &&
            RegCreateKeyExA(m_root, "Software", 0, 0, 0, KEY_ALL_ACCESS, 0, &software, 0) == ERROR_SUCCESS)
        {
            RegCloseKey(software);
            RegOverridePredefKey(HKEY_CURRENT_USER, m_root);
        }
    }
    ~XOwnRegistry()
    {
        // The redirection is lifted first, because m_name is a path below the real current user's
        // key.
        RegOverridePredefKey(HKEY_CURRENT_USER, 0);
        if (m_root)
            RegCloseKey(m_root);
        // The innermost key goes first, since RegDeleteKeyA does not delete a key that still has
        // subkeys. The empty suffix removes the test's root key itself.
        for (const char* below : {"\\Software\\Vantora_CD", "\\Software", ""})
            RegDeleteKeyA(HKEY_CURRENT_USER, (m_name + below).c_str());
    }
    // Writes the named REG_DWORD values into the settings key, making it.
    void Seed(const std::map<std::string, DWORD>& values) const
    {
        // The key is opened through HKEY_CURRENT_USER and so lands in the redirected tree. Values
        // already there under other names are left alone.
        HKEY key;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, 0, 0, KEY_WRITE, 0, &key, 0) != ERROR_SUCCESS)
            return;
        for (const auto& value : values)
            RegSetValueExA(key, value.first.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value.second), 4);
        RegCloseKey(key);
    }
    // Every value of the settings key as "name type value", sorted; "<no key>" without it.
    std::vector<std::string> Values() const
    {
        HKEY key;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return {"<no key>"};
        std::vector<std::string> values;
        for (DWORD index = 0;; ++index)
        {
            char name[64];
            // RegEnumValueA overwrites both sizes with the lengths it found, so they are set anew
            // for each value.
            DWORD nameSize = sizeof(name), type = 0, data = 0, dataSize = sizeof(data);
            if (RegEnumValueA(key, index, name, &nameSize, 0, &type, reinterpret_cast<BYTE*>(&data), &dataSize) !=
                ERROR_SUCCESS)
                break;
            values.push_back(KvWords(name, type == REG_DWORD ? "REG_DWORD" : "other", data));
        }
        RegCloseKey(key);
        // The registry promises no order of enumeration, so sorting makes the lists comparable.
        std::sort(values.begin(), values.end());
        return values;
    }

    static constexpr const char* kKey = "Software\\Vantora_CD";

private:
    HKEY m_root;
    std::string m_name;
};

// Logs the options, the display switch and the registry operations that ApplySettings uses.
class XSettingsPresentation : public KvRecordingPresentation
{
public:
    using KvRecordingPresentation::KvRecordingPresentation;
    void EnableOption(int which) override
    {
        calls.push_back(KvWords("EnableOption", which));
        KvRecordingPresentation::EnableOption(which);
    }
    void DisableOption(int which) override
    {
        calls.push_back(KvWords("DisableOption", which));
        KvRecordingPresentation::DisableOption(which);
    }
    void SetFullscreen(int on) override
    {
        // The call is logged in either case but carried out only with realFullscreen, so the table
        // tests never switch the display.
        calls.push_back(KvWords("SetFullscreen", on));
        if (realFullscreen)
            KvRecordingPresentation::SetFullscreen(on);
    }
    void DeleteSettings(Settings* settings) override
    {
        calls.push_back("DeleteSettings");
        KvRecordingPresentation::DeleteSettings(settings);
    }
    void SaveSettings(Settings* settings) override
    {
        // Logs the three values in the order music, sound, full screen, before the base class
        // writes them.
        calls.push_back(KvWords("SaveSettings", settings->m_music, settings->m_sound, settings->m_fullscreen));
        KvRecordingPresentation::SaveSettings(settings);
    }
    // Writes the member directly, so a starting state is set without any option call or registry
    // access being triggered.
    void SetCurrent(const Settings& settings) { m_settings = settings; }
    Settings Current()
    {
        Settings s;
        GetSettings(&s);
        return s;
    }
    // The calls logged since the last look, without the splash steps.
    std::vector<std::string> TakeCalls()
    {
        // Taking the calls also empties the log, so tests call this once before the step they
        // examine, just to drop earlier entries.
        std::vector<std::string> taken;
        for (const std::string& call : calls)
            if (call != "SplashStep")
                taken.push_back(call);
        calls.clear();
        return taken;
    }

    bool realFullscreen = false;
};

class PresentationSettings : public KvAppTest
{
protected:
    void SetUp() override
    {
        KvAppTest::SetUp();
        if (IsSkipped())
            return;
        // The logging presentation takes the place of the fixture's usual one. Both pointers name
        // the same object: settings reaches the logging members, presentation serves the code
        // shared with the base fixture.
        settings = XNEW(XSettingsPresentation)(root.Path());
        presentation = settings;
    }

    // As a member it is built before SetUp and destroyed after TearDown, so the redirection covers
    // the whole life of the application in a test.
    XOwnRegistry registry;
    XSettingsPresentation* settings = nullptr;
};

}  // namespace

// Each row gives the state before, the request, the calls expected in order, and the state after.
// In the first row sound goes from 1 to 0, which is option 0, and nothing is saved because storing
// is off. The requested last word 9 is not taken over; the result keeps 2.
TEST_F(PresentationSettings, ApplyCarriesOutEachDifference)
{
    struct Case
    {
        Settings current, wanted;
        // Decides whether DeleteSettings can succeed: with a key to delete, storing ends; without
        // one, the deletion fails and the values are saved again.
        bool keyBefore;
        std::vector<std::string> calls;
        Settings result;
    } cases[] = {
        {{1, 0, 1, 0, 0, 2}, {1, 0, 0, 0, 0, 9}, false, {"DisableOption 0"}, {1, 0, 0, 0, 0, 2}},
        {{1, 0, 1, 0, 0, 2}, {1, 1, 1, 0, 0, 2}, false, {"EnableOption 1"}, {1, 1, 1, 0, 0, 2}},
        // Audio is decided by the presentation's own word, not the caller's.
        {{0, 0, 0, 0, 0, 2}, {1, 1, 1, 1, 0, 2}, false, {"SetFullscreen 1"}, {0, 0, 0, 1, 0, 2}},
        {{1, 0, 1, 0, 0, 2},
         {1, 1, 0, 1, 1, 2},
         false,
         {"DisableOption 0", "EnableOption 1", "SetFullscreen 1", "SaveSettings 1 0 1"},
         {1, 1, 0, 1, 1, 2}},
        {{1, 1, 0, 1, 1, 2}, {1, 1, 0, 0, 1, 2}, true, {"SetFullscreen 0", "SaveSettings 1 0 0"}, {1, 1, 0, 0, 1, 2}},
        {{1, 1, 0, 1, 1, 2}, {1, 1, 0, 1, 0, 2}, true, {"DeleteSettings"}, {1, 1, 0, 1, 0, 2}},
        // A deletion that fails keeps storing on, and the values are written again.
        {{1, 1, 0, 0, 1, 2}, {1, 1, 0, 0, 0, 2}, false, {"DeleteSettings", "SaveSettings 1 0 0"}, {1, 1, 0, 0, 1, 2}},
        // Any value but 1 switches an option off and is kept as it is.
        {{1, 0, 1, 0, 0, 2}, {1, 2, 1, 0, 1, 2}, false, {"DisableOption 1", "SaveSettings 2 1 0"}, {1, 2, 1, 0, 1, 2}},
        {{1, 0, 1, 0, 1, 2}, {1, 0, 1, 0, 1, 2}, false, {"SaveSettings 0 1 0"}, {1, 0, 1, 0, 1, 2}},
        {{1, 1, 1, 0, 0, 2}, {1, 1, 1, 0, 0, 2}, false, {}, {1, 1, 1, 0, 0, 2}},
    };
    for (const Case& c : cases)
    {
        // The previous row may have stored its values, and a leftover key would change the outcome
        // of a deletion.
        RegDeleteKeyA(HKEY_CURRENT_USER, XOwnRegistry::kKey);
        if (c.keyBefore)
            registry.Seed({{"Music", 0}, {"Sound", 0}, {"Fullscreen", 0}});
        settings->SetCurrent(c.current);
        settings->TakeCalls();
        // ApplySettings writes the outcome back into its argument, so the row is copied and the
        // copy is compared as well.
        Settings wanted = c.wanted;
        settings->ApplySettings(&wanted);
        SCOPED_TRACE(Text(c.current) + " -> " + Text(c.wanted));
        EXPECT_EQ(c.calls, settings->TakeCalls());
        EXPECT_EQ(Text(c.result), Text(wanted));
        EXPECT_EQ(Text(c.result), Text(settings->Current()));
    }
}

// One struct goes through four calls, each building on the registry left by the one before: store,
// change a value, withdraw, store again.
TEST_F(PresentationSettings, StoringMakesTheKeyWithExactlyThreeValuesAndWithdrawingDeletesIt)
{
    settings->SetCurrent({1, 0, 1, 0, 0, 2});
    Settings s = {1, 1, 0, 0, 1, 2};
    settings->ApplySettings(&s);
    EXPECT_EQ((std::vector<std::string>{"Fullscreen REG_DWORD 0", "Music REG_DWORD 1", "Sound REG_DWORD 0"}),
              registry.Values());
    EXPECT_EQ(1, s.m_stored);

    s.m_sound = 1;
    settings->ApplySettings(&s);
    EXPECT_EQ((std::vector<std::string>{"Fullscreen REG_DWORD 0", "Music REG_DWORD 1", "Sound REG_DWORD 1"}),
              registry.Values());

    // Withdrawing removes the key itself and not just its values, which is why Values reports "<no
    // key>".
    s.m_stored = 0;
    settings->ApplySettings(&s);
    EXPECT_EQ(std::vector<std::string>{"<no key>"}, registry.Values());
    EXPECT_EQ(0, s.m_stored);

    s.m_stored = 1;
    settings->ApplySettings(&s);
    EXPECT_EQ(3u, registry.Values().size());
}

// With any of the three values absent, nothing is taken: Music 1 and Sound 0 without Fullscreen
// leave music at 0 and sound at 1. A full set is copied unchanged, even 7 and 3, and turns
// m_stored on. The first and last words stay as the caller set them.
TEST_F(PresentationSettings, LoadTakesTheValuesOnlyWhenAllThreeAreThere)
{
    struct Case
    {
        std::map<std::string, DWORD> values;
        Settings result;
    } cases[] = {
        {{{"Music", 1}, {"Sound", 0}, {"Fullscreen", 1}}, {1, 1, 0, 1, 1, 2}},
        {{{"Music", 7}, {"Sound", 3}, {"Fullscreen", 0}}, {1, 7, 3, 0, 1, 2}},
        {{{"Music", 1}, {"Sound", 0}}, {1, 0, 1, 0, 0, 2}},
        {{{"Sound", 0}, {"Fullscreen", 1}}, {1, 0, 1, 0, 0, 2}},
        {{}, {1, 0, 1, 0, 0, 2}},
    };
    for (const Case& c : cases)
    {
        RegDeleteKeyA(HKEY_CURRENT_USER, XOwnRegistry::kKey);
        // Seed would create the key even for an empty map, so that row skips it and runs with no
        // key at all.
        if (!c.values.empty())
            registry.Seed(c.values);
        Settings s = {1, 0, 1, 0, 0, 2};
        settings->LoadSettings(&s);
        EXPECT_EQ(Text(c.result), Text(s)) << c.values.size();
    }
    RegDeleteKeyA(HKEY_CURRENT_USER, XOwnRegistry::kKey);
    Settings s = {1, 0, 1, 0, 0, 2};
    settings->LoadSettings(&s);
    EXPECT_EQ("1 0 1 0 0 2", Text(s));
}

// Start-up loads the stored values and applies them. Whether the program had arguments is
// the presentation's first word, which Init sets from the command line.
TEST_F(PresentationSettings, StartAppliesWhatIsStored)
{
    // In the "an argument" row the first word is 0, so the stored music and sound of 1 are
    // refused, and saving then overwrites them with 0. In "two of three" nothing is loaded or
    // applied, and the incomplete key stays as it was.
    struct Case
    {
        const char* what;
        Settings initial;
        std::map<std::string, DWORD> stored;
        std::vector<std::string> calls;
        Settings result;
        std::vector<std::string> after;
    } cases[] = {
        {"no arguments",
         {1, 0, 1, 0, 0, 2},
         {{"Music", 1}, {"Sound", 0}, {"Fullscreen", 1}},
         {"DisableOption 0", "EnableOption 1", "SetFullscreen 1", "SaveSettings 1 0 1"},
         {1, 1, 0, 1, 1, 2},
         {"Fullscreen REG_DWORD 1", "Music REG_DWORD 1", "Sound REG_DWORD 0"}},
        {"an argument",
         {0, 0, 0, 0, 0, 2},
         {{"Music", 1}, {"Sound", 1}, {"Fullscreen", 0}},
         {"SaveSettings 0 0 0"},
         {0, 0, 0, 0, 1, 2},
         {"Fullscreen REG_DWORD 0", "Music REG_DWORD 0", "Sound REG_DWORD 0"}},
        {"two of three",
         {1, 0, 1, 0, 0, 2},
         {{"Music", 1}, {"Sound", 0}},
         {},
         {1, 0, 1, 0, 0, 2},
         {"Music REG_DWORD 1", "Sound REG_DWORD 0"}},
        {"music 2",
         {1, 0, 1, 0, 0, 2},
         {{"Music", 2}, {"Sound", 1}, {"Fullscreen", 0}},
         {"DisableOption 1", "SaveSettings 2 1 0"},
         {1, 2, 1, 0, 1, 2},
         {"Fullscreen REG_DWORD 0", "Music REG_DWORD 2", "Sound REG_DWORD 1"}},
    };
    // Init runs once and before the loop, because it sets the first word, which SetCurrent then
    // replaces for each row. Start is repeated.
    ASSERT_EQ(0, presentation->Init());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RegDeleteKeyA(HKEY_CURRENT_USER, XOwnRegistry::kKey);
        registry.Seed(c.stored);
        settings->SetCurrent(c.initial);
        settings->TakeCalls();
        EXPECT_EQ(0, presentation->Start());
        EXPECT_EQ(c.calls, settings->TakeCalls());
        EXPECT_EQ(Text(c.result), Text(settings->Current()));
        EXPECT_EQ(c.after, registry.Values());
    }
}

// Full screen on the shared 1280x1024 screen: the stage scaled by 1.6 into a 1280x960
// window, drawn whole; back to the 800x600 window.
TEST_F(PresentationSettings, FullScreenScalesTheStageAndComesBack)
{
    // The window positions and sample points below are worked out for this screen size only.
    if (GetSystemMetrics(SM_CXSCREEN) != 1280 || GetSystemMetrics(SM_CYSCREEN) != 1024)
        GTEST_SKIP() << "made for a 1280x1024 screen";
    ASSERT_EQ(0, presentation->Init());
    settings->realFullscreen = true;
    // A grey stage with a red square at (400, 300)-(480, 360).
    XDibImage* picture = KvMakeImage(XSize(800, 600), 0x808080);
    for (int y = 300; y < 360; ++y)
        for (int x = 400; x < 480; ++x)
        {
            // The bytes of a pixel are blue, green, red, so this is pure red.
            unsigned char* p = picture->GetPixelPtr(x, y);
            p[0] = 0, p[1] = 0, p[2] = 0xFF;
        }
    XSprite* sprite = XNEW(XSprite)(presentation);
    // The sprite keeps its own reference to the picture, so the test can release its one at once.
    // The root sprite does the same for the sprite below.
    sprite->SetImage(picture, 0);
    picture->Release();
    presentation->GetRootSprite()->AddChild(sprite);
    sprite->Release();
    HWND window = presentation->GetMainWindow();
    ShowWindow(window, SW_SHOWNOACTIVATE);
    presentation->Frame(40, 0);

    struct Step
    {
        int on;
        // Full screen: 600 * 1.6 is 960 and (1024 - 960) / 2 is 32, so the window spans 32 to 992.
        // Windowed: (1280 - 800) / 2 is 240 and (1024 - 600) / 2 is 212.
        RECT window;
        // Points in the window just inside and just outside the square's upper left corner. In
        // full screen, (700, 520) divided by 1.6 is stage point (437.5, 325), inside; (630, 470)
        // is (393.75, 293.75), outside.
        POINT red, grey;
        const char* screenshot;
    } steps[] = {
        {1, {0, 32, 1280, 992}, {700, 520}, {630, 470}, "settings_fullscreen_1280x1024"},
        {0, {240, 212, 1040, 812}, {440, 330}, {390, 290}, "settings_windowed_1280x1024"},
    };
    for (const Step& step : steps)
    {
        // Starting from the current settings leaves full screen as the only field that can differ.
        Settings s = settings->Current();
        s.m_fullscreen = step.on;
        settings->ApplySettings(&s);
        // The window needs its messages handled, painting among them, before its pixels are read.
        KvPumpMessages(100);
        RECT rect;
        GetWindowRect(window, &rect);
        EXPECT_EQ(step.window.left, rect.left) << step.on;
        EXPECT_EQ(step.window.top, rect.top) << step.on;
        EXPECT_EQ(step.window.right, rect.right) << step.on;
        EXPECT_EQ(step.window.bottom, rect.bottom) << step.on;
        HDC dc = GetDC(window);
        EXPECT_EQ(RGB(0xFF, 0, 0), GetPixel(dc, step.red.x, step.red.y)) << step.on;
        EXPECT_EQ(RGB(0x80, 0x80, 0x80), GetPixel(dc, step.grey.x, step.grey.y)) << step.on;
        ReleaseDC(window, dc);
        KvSaveScreenshot(step.screenshot, window);
    }
    EXPECT_EQ(0u, asserts.AssertCount());
}
