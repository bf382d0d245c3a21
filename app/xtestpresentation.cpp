// Start-up and shut-down of the application presentation, and its main window.
#include "xtestpresentation.h"

#include <stdio.h>
#include <string.h>
#include "xapp.h"
#include "xbitmapfont.h"
#include "xfiledirectory.h"
#include "xfilestream.h"
#include "ximage.h"
#include "xmusicwindow.h"
#include "xpreloadmanager.h"
#include "xscenario.h"
#include "xsplashthread.h"
#include "xwindow.h"

namespace {

// Set by Init: nothing but blanks follows the program's name on the command line.
int s_startedWithoutArguments = 0;

}  // namespace

// The position is the index GetFont takes: four styles of size 12, then of 14, then of 10, so 8 is
// Verdana_R_10. Each name is also the name of a font file, so renaming an entry means renaming its
// file.
const char* const XTestPresentation::s_fontNames[FONT_COUNT] = {
    "Verdana_R_12", "Verdana_I_12",  "Verdana_B_12", "Verdana_BI_12", "Verdana_R_14", "Verdana_I_14",
    "Verdana_B_14", "Verdana_BI_14", "Verdana_R_10", "Verdana_I_10",  "Verdana_B_10", "Verdana_BI_10"};

const char* const XTestPresentation::s_globalImages[GLOBAL_IMAGE_COUNT] = {
    "Global\\Background", "Global\\ObsahLT", "Global\\ObsahT", "Global\\ObsahRT",
    "Global\\ObsahL",     "Global\\ObsahR",  "Global\\ObsahB"};

const char XTestPresentation::s_title[] = "Vantora 3/2007";
const char XTestPresentation::s_system[] = "System";

XTestPresentation::XTestPresentation()
    : m_dataRoot(0),
      m_rootDirectory(0),
      m_imageDirectory(0),
      m_soundDirectory(0),
      m_animDirectory(0),
      m_musicDirectory(0),
      m_preloadManager(0),
      m_scenario(0),
      m_videoWindow(0),
      m_musicOn(0),
      m_clickSoundOn(0),
      m_musicWindow(0),
      m_ownCursor(0),
      m_largeDesktop(0),
      m_exportPath(0),
      m_modal(&m_win32Modal)
{
    memset(&m_saveDialog, 0, sizeof(m_saveDialog));
    memset(m_fonts, 0, sizeof(m_fonts));
    memset(&m_windowedSettings, 0, sizeof(m_windowedSettings));
    memset(&m_fullscreenSettings, 0, sizeof(m_fullscreenSettings));
    memset(&m_settings, 0, sizeof(m_settings));
    // An empty override means that the data root is the executable's folder.
    m_dataRootOverride[0] = 0;
}

// What Exit did not get to (a failed Init, a test that deletes at once) goes here.
XTestPresentation::~XTestPresentation()
{
    ReleaseScenario();
    XSplashThread::EndCurrent();
    Keep(m_musicWindow, 0);
    FreeNode(&m_resources);
    StopPreloading();
    ReleaseFonts();
    ReleaseDirectories();
    FreeText(m_exportPath);
    FreeText(m_dataRoot);
}

void XTestPresentation::FreeText(char*& text)
{
    if (text)
        XDebugFree(text);
    // The caller's own pointer becomes null, so the destructor can come here again after Exit
    // without freeing the text twice.
    text = 0;
}

// Returns 1 when nothing follows the program's name: "menu.exe" with trailing spaces gives 1,
// "menu.exe /s" gives 0. A quoted name may contain spaces, and one without its closing quote takes
// up the whole line. Only spaces count as blanks.
int XTestPresentation::IsWithoutArguments(const char* line)
{
    if (!line)
        return 1;
    if (*line == '"')
    {
        const char* closing = strchr(line + 1, '"');
        line = closing ? closing + 1 : line + strlen(line);
    }
    else
    {
        while (*line && *line != ' ')
            ++line;
    }
    while (*line == ' ')
        ++line;
    return *line == 0 ? 1 : 0;
}

void XTestPresentation::ReadCommandLine()
{
    s_startedWithoutArguments = IsWithoutArguments(GetCommandLineA());
}

int XTestPresentation::StartedWithoutArguments()
{
    return s_startedWithoutArguments;
}

void XTestPresentation::SetDataRoot(const char* root)
{
    // A null root empties the override again; one that is too long is cut to fit.
    snprintf(m_dataRootOverride, sizeof(m_dataRootOverride), "%s", root ? root : "");
}

// The executable's folder with a trailing backslash, unless a root was set beforehand.
void XTestPresentation::FindDataRoot()
{
    if (m_dataRootOverride[0])
    {
        snprintf(m_dataRoot, DATA_ROOT_SIZE, "%s", m_dataRootOverride);
        return;
    }
    DWORD length = GetModuleFileNameA(0, m_dataRoot, DATA_ROOT_SIZE);
    // A path too long for the buffer is reported with the full buffer size, and the cut keeps the
    // terminator inside. If the call fails, the length is 0 and the root becomes an empty string.
    if (length >= DATA_ROOT_SIZE)
        length = DATA_ROOT_SIZE - 1;
    m_dataRoot[length] = 0;
    // C:\Menu\menu.exe becomes C:\Menu\, with the backslash kept because paths are built by
    // appending to the root.
    char* last = strrchr(m_dataRoot, '\\');
    if (last)
        last[1] = 0;
    else
        m_dataRoot[0] = 0;
}

XFileDirectory* XTestPresentation::MakeDirectory(const char* format, const char* name)
{
    char path[DATA_ROOT_SIZE + 64];
    snprintf(path, sizeof(path), format, m_dataRoot, name);
    XFileDirectory* directory = XNEW(XFileDirectory)();
    directory->SetRoot(path);
    return directory;
}

int XTestPresentation::Init()
{
    ReadCommandLine();
    m_musicOn = 0;
    m_clickSoundOn = s_startedWithoutArguments;
    // Music starts switched off even where it is allowed; the click sounds start switched on when
    // there were no arguments.
    sSettings initial = {s_startedWithoutArguments, 0, m_clickSoundOn, 0, 0, 2};
    m_settings = initial;

    // The buffer has to exist before FindDataRoot fills it, and FindDataRoot has to run before the
    // first MakeDirectory.
    m_dataRoot = (char*)XDebugAlloc(DATA_ROOT_SIZE, 0, XFILE, __LINE__);
    XApp* app = XApp::GetApp();
    m_ownCursor = LoadCursorA(app ? app->GetInstance() : 0, MAKEINTRESOURCEA(CURSOR_RESOURCE));
    FindDataRoot();

    m_preloadManager = XNEW(XPreloadManager)();
    m_preloadManager->Create(0, 0, 0);
    m_rootDirectory = MakeDirectory("%s%s", "");
    // The image directory comes before the splash, which loads its picture from it. The sound and
    // music directories and the fonts follow once the splash thread has been created, so the user
    // has something to look at meanwhile.
    m_imageDirectory = MakeDirectory("%s%s\\Image\\", s_system);

    // The splash shows this picture while the rest starts; a missing one was reported.
    XSplashThread* splash = XNEW(XSplashThread)();
    XSplashThread::SetCurrent(splash);
    splash->SetImage(LoadImageFile(m_imageDirectory, "Splash\\Splash", 0));
    splash->Create(0, 0, 0);

    m_soundDirectory = MakeDirectory("%sSound\\%s", "");
    m_musicDirectory = MakeDirectory("%sMusic\\%s", "");
    LoadFonts();

    SplashStep();
    if (XPresentation::Init() != 0)
        return 1;
    SplashStep();
    // One step for each of the seven global images; with the two calls above, Init accounts for
    // nine of the bar's ten steps.
    for (int i = 0; i < GLOBAL_IMAGE_COUNT; ++i)
        SplashStep();

    // Music only without arguments; it starts when the settings switch it on.
    if (s_startedWithoutArguments)
        MakeMusicWindow();

    m_scenario = XNEW(XScenario)(this);
    m_scenario->Start();
    return 0;
}

void XTestPresentation::MakeMusicWindow()
{
    m_musicWindow = XNEW(XMusicWindow)();
    m_musicWindow->ScanFolder(m_dataRoot);
    // The stage window is the parent, so this can run only after the base Init has made the
    // graphics layer.
    m_musicWindow->Create(m_graphicsLayer->GetWindow(0), WS_CHILD, 0);
}

// A font file that does not open leaves its font empty: it measures nothing and draws nothing.
void XTestPresentation::LoadFonts()
{
    for (int i = 0; i < FONT_COUNT; ++i)
    {
        char path[DATA_ROOT_SIZE + 64];
        snprintf(path, sizeof(path), "%s%s\\Fonts\\%s.kvf", m_dataRoot, s_system, s_fontNames[i]);
        XFileStream* stream = XNEW(XFileStream)();
        // The font is made before its file is tried, so a missing file leaves an empty font in the
        // array and not a null pointer.
        m_fonts[i] = XNEW(XBitmapFont)();
        if (stream->Open(path, XFileStream::MODE_READ, 0) == 0)
            m_fonts[i]->Load(stream);
        stream->Close();
        stream->Release();
    }
}

XBitmapFont* XTestPresentation::GetFont(int index) const
{
    return index >= 0 && index < FONT_COUNT ? m_fonts[index] : 0;
}

void XTestPresentation::StopPreloading()
{
    if (!m_preloadManager)
        return;
    // The manager is asked to stop and waited for before it is released, so that its thread does
    // not outlive the object.
    m_preloadManager->Stop();
    m_preloadManager->Wait();
    m_preloadManager->Release();
    m_preloadManager = 0;
}

void XTestPresentation::ReleaseFonts()
{
    for (int i = 0; i < FONT_COUNT; ++i)
        Keep(m_fonts[i], 0);
}

void XTestPresentation::ReleaseDirectories()
{
    Keep(m_rootDirectory, 0);
    Keep(m_imageDirectory, 0);
    Keep(m_soundDirectory, 0);
    Keep(m_musicDirectory, 0);
}

int XTestPresentation::Start()
{
    XPresentation::Start();
    // The first picture is drawn and presented before the stored settings are applied, so a change
    // of display mode or the start of the music comes after it.
    Draw();
    Present();
    // The stored choices are read into a copy that starts with the values from Init, and
    // ApplySettings then gets them all at once.
    sSettings settings = m_settings;
    LoadSettings(&settings);
    ApplySettings(&settings);
    return 0;
}

int XTestPresentation::Exit()
{
    ReleaseScenario();
    // The music's window is a child of the main window: it goes while that still exists.
    Keep(m_musicWindow, 0);
    // The base result is kept and returned at the end; the cleanup below runs whatever it is.
    int result = XPresentation::Exit();
    StopPreloading();
    ReleaseFonts();
    ReleaseDirectories();
    // The exported list does not outlive the program. The file is deleted while its path is still
    // held, then the path is freed.
    if (m_exportPath)
        DeleteFileA(m_exportPath);
    FreeText(m_exportPath);
    FreeText(m_dataRoot);
    return result;
}

// A scene still queued for release goes first, while the scenario and its layers exist, and
// builds nothing.
void XTestPresentation::ReleaseScenario()
{
    if (!m_scenario)
        return;
    m_scenario->CancelChange();
    ReleaseQueued();
    m_scenario->Destroy();
    Keep(m_scenario, 0);
}

void XTestPresentation::MakeDisplaySettings(X2dGDIGraphicsAl* layer)
{
    X2dGDIGraphicsAl::sDisplaySettings windowed = {1, 0, 0, 24, 0, -1, -1, 0, 0, -1, -1, 0, 0, s_title, 1, 0, this};
    m_windowedSettings = windowed;
    // This first adjustment, made before the 800 by 600 size is set, shows how much room the layer
    // finds. A width above 800 or a height above 600 is enough for a large desktop: 1024 by 768
    // counts, 800 by 600 does not.
    X2dGDIGraphicsAl::sDisplaySettings adjusted = windowed;
    layer->AdjustSettings(&adjusted);
    m_largeDesktop = adjusted.m_width > 800 || adjusted.m_height > 600 ? 1 : 0;

    m_windowedSettings.m_width = 800;
    m_windowedSettings.m_height = 600;
    // The second adjustment finds the position for the real size. On a screen 640 pixels wide, a
    // centred window of 800 has its left edge at -80; doubled to -160, it puts the right edge at
    // 640.
    adjusted = m_windowedSettings;
    layer->AdjustSettings(&adjusted);
    // A screen smaller than the window: its right edge on the screen's, its top at the top.
    if (adjusted.m_x < 0)
        m_windowedSettings.m_x = 2 * adjusted.m_x;
    if (adjusted.m_y < 0)
        m_windowedSettings.m_y = 0;

    X2dGDIGraphicsAl::sDisplaySettings full = {
        1, 0, 0, 24, 0, -1, -1, 800, 600, 0, 0, X2dGDIGraphicsAl::ZOOM_FIT, 1, s_title, 1, 0, this};
    m_fullscreenSettings = full;
    adjusted = full;
    layer->AdjustSettings(&adjusted);
    // Only the width and height are taken from the adjusted copy, and they are its stage size; the
    // other full-screen fields keep the values given above.
    m_fullscreenSettings.m_width = adjusted.m_stageWidth;
    m_fullscreenSettings.m_height = adjusted.m_stageHeight;
}

// A layer that cannot make its window is given up: Init then fails instead of running unseen.
X2dGraphicsAl* XTestPresentation::CreateGraphicsAl()
{
    X2dGDIGraphicsAl* layer = XNEW(X2dGDIGraphicsAl)();
    MakeDisplaySettings(layer);
    if (layer->Create(&m_windowedSettings) != 0)
    {
        layer->Release();
        return 0;
    }
    SetStageSize(XSize(800, 600));
    return layer;
}

HWND XTestPresentation::GetMainWindow()
{
    // Null until the layer exists, so a message box shown that early has no owner window.
    XWindow* window = m_graphicsLayer ? m_graphicsLayer->GetWindow(0) : 0;
    return window ? window->GetHwnd() : 0;
}

void XTestPresentation::SetModalUI(XModalUI* modal)
{
    // Null falls back to the built-in dialogs, which is why ShowMessage can call through m_modal
    // without a check.
    m_modal = modal ? modal : &m_win32Modal;
}

int XTestPresentation::ShowMessage(const char* text, const char* caption, unsigned int type)
{
    return m_modal->ShowMessage(GetMainWindow(), text, caption, type);
}

void XTestPresentation::EnableOption(int which)
{
    if (which != 1)
    {
        m_clickSoundOn = 1;
        return;
    }
    // The choice is recorded even without a music window, which Init makes only when the program
    // was started without arguments.
    m_musicOn = 1;
    if (m_musicWindow)
        m_musicWindow->Play();
}

void XTestPresentation::DisableOption(int which)
{
    if (which != 1)
    {
        m_clickSoundOn = 0;
        return;
    }
    // Closing keeps the music window object, so EnableOption can call Play on it again.
    m_musicOn = 0;
    if (m_musicWindow)
        m_musicWindow->Close();
}
