// The user's settings, the registry and the display modes of the application presentation.
#include "xtestpresentation.h"

namespace {

// Keeps the live settings record in step with the running application and with a key below the
// current user's Software key. ApplySettings switches sound, music and screen mode where they
// differ, then deletes or saves the stored values, and finally copies the resulting state back to
// the caller. Deleting and saving return nothing; they report their outcome in the record's
// m_stored flag, which ApplySettings relies on.
const char kSoftwareKey[] = "Software";
const char kSettingsKey[] = "Vantora_CD";
const char* const kValueNames[3] = {"Music", "Sound", "Fullscreen"};

// The three stored words of a record, in the order of the value names.
int* StoredWords(XTestPresentation::sSettings* settings)
{
    // The callers index three ints from this address, so the record has to keep these fields
    // adjacent, with m_music first.
    return &settings->m_music;
}

}  // namespace

void XTestPresentation::ApplySettings(sSettings* settings)
{
    if (!settings)
        return;
    sSettings& current = m_settings;
    // Each option switched only when it differs; any value but 1 switches it off.
    auto option = [this](int which, int& now, int wanted) {
        if (now == wanted)
            return;
        if (wanted == 1)
            EnableOption(which);
        else
            DisableOption(which);
        now = wanted;
    };
    // When audio is not allowed both options keep their current values, and the copy at the end
    // hands those back instead of the wanted ones.
    if (current.m_audioAllowed == 1)
    {
        option(0, current.m_sound, settings->m_sound);
        option(1, current.m_music, settings->m_music);
    }
    if (current.m_fullscreen != settings->m_fullscreen)
    {
        SetFullscreen(settings->m_fullscreen);
        current.m_fullscreen = settings->m_fullscreen;
    }
    // DeleteSettings writes its outcome into settings. After a failed deletion m_stored is 1
    // again, so the record still counts as stored and is saved below with the current values.
    if (settings->m_stored == 0 && current.m_stored == 1)
        DeleteSettings(settings);
    current.m_stored = settings->m_stored;
    if (settings->m_stored == 1)
        SaveSettings(&current);
    *settings = current;
}

void XTestPresentation::GetSettings(sSettings* settings)
{
    if (settings)
        *settings = m_settings;
}

int XTestPresentation::IsLargeDesktop()
{
    return m_largeDesktop;
}

void XTestPresentation::DeleteSettings(sSettings* settings)
{
    settings->m_stored = 1;
    HKEY software;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSoftwareKey, 0, KEY_READ, &software) != ERROR_SUCCESS)
        return;
    if (RegDeleteKeyA(software, kSettingsKey) == ERROR_SUCCESS)
        settings->m_stored = 0;
    RegCloseKey(software);
}

void XTestPresentation::SaveSettings(sSettings* settings)
{
    if (settings->m_stored == 0)
        return;
    // Stays 0 until all three values are written, so a failure at any step leaves the record
    // marked as not stored.
    settings->m_stored = 0;
    HKEY software, key;
    // A new key needs the right to create it below its parent.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSoftwareKey, 0, KEY_READ | KEY_CREATE_SUB_KEY, &software) != ERROR_SUCCESS)
        return;
    if (RegCreateKeyExA(software, kSettingsKey, 0, 0, REG_OPTION_NON_VOLATILE, KEY_WRITE, 0, &key, 0) == ERROR_SUCCESS)
    {
        const int* words = StoredWords(settings);
        bool written = true;
        for (int i = 0; i < 3 && written; ++i)
        {
            DWORD value = (DWORD)words[i];
            written = RegSetValueExA(key, kValueNames[i], 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                     sizeof(value)) == ERROR_SUCCESS;
        }
        if (written)
            settings->m_stored = 1;
        RegCloseKey(key);
    }
    RegCloseKey(software);
}

void XTestPresentation::LoadSettings(sSettings* settings)
{
    HKEY software, key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSoftwareKey, 0, KEY_READ, &software) != ERROR_SUCCESS)
        return;
    if (RegOpenKeyExA(software, kSettingsKey, 0, KEY_READ, &key) == ERROR_SUCCESS)
    {
        // The values are collected here first, so one that cannot be read leaves the caller's
        // record as it was, m_stored included.
        DWORD values[3] = {0, 0, 0};
        bool read = true;
        for (int i = 0; i < 3 && read; ++i)
        {
            DWORD size = sizeof(values[i]);
            read = RegQueryValueExA(key, kValueNames[i], 0, 0, reinterpret_cast<BYTE*>(&values[i]), &size) ==
                   ERROR_SUCCESS;
        }
        if (read)
        {
            int* words = StoredWords(settings);
            for (int i = 0; i < 3; ++i)
                words[i] = (int)values[i];
            settings->m_stored = 1;
        }
        RegCloseKey(key);
    }
    RegCloseKey(software);
}

// The stage is drawn whole after each switch: the window and its surfaces are new.
void XTestPresentation::SetFullscreen(int on)
{
    X2dGDIGraphicsAl* layer = static_cast<X2dGDIGraphicsAl*>(m_graphicsLayer);
    if (!layer)
        return;
    layer->ChangeSettings(on ? &m_fullscreenSettings : &m_windowedSettings);
    // The previous draw mode is put back after this one full frame.
    int mode = GetDrawMode();
    SetDrawMode(DRAW_FULL);
    Draw();
    Present();
    SetDrawMode(mode);
}
