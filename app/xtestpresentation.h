// The application presentation: the data root and its directories, the twelve bitmap fonts,
// the resource tree of loaded images, the user's settings, the preload thread, the splash,
// the background music and the scenario, and the services that scenes call.
// One class; its sources are split by concern: xtestpresentation.cpp (start-up, shut-down),
// _resources (images, sounds, fonts, data files), _settings (settings, registry, display
// modes), _useroperations (programs, documents, copies, dialogs, cursor, click sounds) and
// _pictures (save, wallpaper, print, clipboard).
#ifndef XTESTPRESENTATION_H
#define XTESTPRESENTATION_H

#include <windows.h>
#include <commdlg.h>
#include "x2dgdigraphicsal.h"
#include "xdiscardabledata.h"
#include "xwin32modalui.h"
#include "xpresentationbase.h"
#include "xthierarchy.h"

class XBitmapFont;
class XDibImage;
class XDirectory;
class XFileDirectory;
class XFormatedTextRenderer;
class XImage;
class XMCIWindow;
class XMusicWindow;
class XPreloadManager;
class XScenario;
class XSoundStream;
class XSplashThread;
class XStream;
class XWavImport;

class XTestPresentation : public XPresentationBase
{
public:
    // The user's settings: six words, callers work on copies.
    struct sSettings
    {
        int m_audioAllowed;  // 1 when started without arguments
        int m_music;
        int m_sound;  // click sounds
        int m_fullscreen;
        int m_stored;    // 1 while the choices are kept in the registry
        int m_reserved;  // 2, carried along
    };

    typedef XTHierarchy<XDiscardableData*> XResourceTree;
    typedef XTHierarchyNode<XDiscardableData*> XResourceNode;

    enum
    {
        FONT_COUNT = 12,
        GLOBAL_IMAGE_COUNT = 7,
        DATA_ROOT_SIZE = 2048
    };
    enum
    {
        CURSOR_RESOURCE = 116
    };
    enum
    {
        RESULT_OK = 0,
        RESULT_FAILED = 5
    };

    static const char* const s_fontNames[FONT_COUNT];
    static const char* const s_globalImages[GLOBAL_IMAGE_COUNT];
    static const char s_title[];
    static const char s_system[];
    static const char s_loadFailed[];

    XTestPresentation();
    virtual ~XTestPresentation();

    X2dGraphicsAl* CreateGraphicsAl() override;
    void FreeResources() override;
    int InitResources() override;
    int Exit() override;
    int Start() override;
    int Init() override;

    // User operations; 0 on success, 5 on failure.
    virtual int RunProgram(const char* path);
    virtual int RunProgramWithArgs(const char* path, const char* arguments);
    virtual const char* GetExportFilePath();
    // Opens the written export list with the shell; 5 (no box) when the shell cannot.
    virtual int OpenExportFile(const char* path);
    // Settings.
    virtual void ApplySettings(sSettings* settings);
    virtual void GetSettings(sSettings* settings);
    virtual int IsFramePanelHidden();
    virtual XScenario* GetScenario();
    // The chosen target path (the caller frees it with XDebugFree), or null when cancelled.
    virtual char* ChooseFileTarget(const char* path);
    virtual int IsLargeDesktop();
    virtual void ExploreFolder(const char* path);
    // Picture operations.
    virtual void SaveImageAs(const char* imageName, const char* suggestedName);
    virtual void SetWallpaper(XDibImage* image, const char* fileName);
    virtual void PrintImage(XDibImage* image);
    virtual void CopyImageToClipboard(XDibImage* image);
    virtual void SplashStep();
    virtual int CopyFiles(const char* source, const char* target, int report);
    // The chosen folder (the caller frees it with XDebugFree), or null when cancelled.
    virtual char* ChooseTargetDirectory(const char* name);
    virtual void BringToFront();
    // kind 1: a web address, otherwise a mail address.
    virtual int OpenAddress(int kind, const char* address);
    virtual int OpenDocument(const char* typeName, const char* path);
    virtual void Minimize();
    // 1: the arrow, otherwise the program's own pointer.
    virtual void SetCursorKind(int kind);
    // 1: "Click", otherwise "Text".
    virtual void PlayClickSound(int kind);
    // A control's hover change: the sound on entering, the program's own pointer over it, the
    // arrow after it. True (with the pointer's place) when the control is hovered or pressed.
    bool ShowHoverFeedback(DWORD newState);
    bool ShowHoverFeedback(DWORD newState, XPoint& pointer);
    // A new stream on a file below System\ (the caller releases it), or null.
    virtual XStream* OpenSystemFile(const char* name);
    // Font sets: 0 size 10, 1 size 12, 2 size 14, 3 all three; the caller releases it.
    virtual XFormatedTextRenderer* CreateTextRenderer(int set);
    virtual XImage* LoadTga(XStream* stream);
    virtual XImage* LoadJpg(XStream* stream);
    virtual HDC GetPrinterDC();
    virtual void SaveFileAs(int kind, const char* imageName);
    virtual XMCIWindow* PlayVideo(const XPoint* position, const char* name);
    virtual DWORD OnAnimData(DWORD operation, XDiscardableData* data, XDiscardableData::sInfo* info);
    virtual XDiscardableData* GetAnim(const char* name);
    virtual XDiscardableData** AddAnim(const char* name, DWORD a, DWORD b, DWORD c, XDirectory* directory);
    virtual DWORD OnSoundData(DWORD operation, XDiscardableData* data, XDiscardableData::sInfo* info);
    virtual XDiscardableData* GetSound(const char* name);
    virtual XDiscardableData** AddSound(const char* name, DWORD a, DWORD b, DWORD c, XDirectory* directory);
    // The image's handle, never null; the picture loads on the first lock.
    virtual XDiscardableData* GetImage(const char* name);
    virtual DWORD OnImageData(DWORD operation, XDiscardableData* data, XDiscardableData::sInfo* info);
    virtual int PlaySound(XSoundStream* sound, const XPoint& point);
    virtual void EmptyHook();
    virtual XImage* LoadTgaFile(const char* name);
    virtual void DeleteSettings(sSettings* settings);
    virtual void SaveSettings(sSettings* settings);
    virtual void LoadSettings(sSettings* settings);
    virtual void SetFullscreen(int on);
    virtual int StartedWithoutArguments();
    // which 1: the music, otherwise the click sounds.
    virtual void EnableOption(int which);
    virtual void DisableOption(int which);
    // A picture with one reference, or null; "name.tga" first, then "name.jpg".
    virtual XImage* LoadImageFile(XDirectory* directory, const char* name, DWORD unused);
    virtual XWavImport* LoadSound(const char* name);

    XDiscardableData** AddImage(const char* name, DWORD word, XDirectory* directory);
    void AddImageSequence(const char* prefix, int count);
    XImage* LoadJpgFile(const char* path);

    // Colours divided by the alpha (c * 255 / a); pixels with alpha 0 become black.
    static void UnpremultiplyAlpha(XImage* color, XImage* alpha);
    // Whether a command line names anything after the program.
    static int IsWithoutArguments(const char* commandLine);

    // The clock and the player of the click sounds (null: the real ones); the throttle starts again.
    typedef DWORD (*XTickSource)();
    typedef void (*XSoundPlayer)(const char* path);
    static void SetClickSoundHooks(XTickSource clock, XSoundPlayer player);
    // How often SetCursorKind really changed the main window's cursor.
    static unsigned int GetCursorChanges();

    // Every message box and common dialog goes through this; null restores the real one.
    void SetModalUI(XModalUI* modal);
    XModalUI* GetModalUI() const { return m_modal; }
    // The stage window, the owner of every box and dialog; null before it exists.
    HWND GetMainWindow();
    int ShowMessage(const char* text, const char* caption, unsigned int type);
    // Before Init: use this folder (ending with a backslash) as the data root.
    void SetDataRoot(const char* root);

    const char* GetDataRoot() const { return m_dataRoot; }
    XFileDirectory* GetRootDirectory() const { return m_rootDirectory; }
    XFileDirectory* GetImageDirectory() const { return m_imageDirectory; }
    XBitmapFont* GetFont(int index) const;
    XResourceTree& GetResourceTree() { return m_resources; }
    const X2dGDIGraphicsAl::sDisplaySettings& GetWindowedSettings() const { return m_windowedSettings; }
    const X2dGDIGraphicsAl::sDisplaySettings& GetFullscreenSettings() const { return m_fullscreenSettings; }
    HCURSOR GetOwnCursor() const { return m_ownCursor; }

protected:
    void ReadCommandLine();
    void FindDataRoot();
    void LoadFonts();
    void ReleaseFonts();
    void StopPreloading();
    static void FreeText(char*& text);
    void ReleaseDirectories();
    XFileDirectory* MakeDirectory(const char* format, const char* name);
    XResourceNode* FindGroup(const char* group);
    XDiscardableData** AddResource(const char* group, const char* name, XDiscardableData::Handler handler,
                                   XDirectory* directory, DWORD a, DWORD b, DWORD c);
    XDiscardableData* FindResource(const char* group, const char* name);
    void FreeNode(XResourceNode* node);
    DWORD OnResourceData(DWORD operation, XDiscardableData* data, XDiscardableData::sInfo* info);
    void MakeDisplaySettings(X2dGDIGraphicsAl* layer);
    // The background music's window over the music folder, an invisible child of the stage.
    void MakeMusicWindow();
    void ReleaseScenario();
    char* ChooseTarget(const char* fileName, const char* filter, const char* title, const char* defaultExtension);
    void CloseSplash();

    char* m_dataRoot;
    XFileDirectory* m_rootDirectory;
    XFileDirectory* m_imageDirectory;
    XFileDirectory* m_soundDirectory;
    XDirectory* m_animDirectory;
    XFileDirectory* m_musicDirectory;
    XResourceTree m_resources;
    XPreloadManager* m_preloadManager;
    XScenario* m_scenario;
    XMCIWindow* m_videoWindow;
    OPENFILENAMEA m_saveDialog;
    XBitmapFont* m_fonts[FONT_COUNT];
    int m_musicOn;
    int m_clickSoundOn;
    XMusicWindow* m_musicWindow;
    HCURSOR m_ownCursor;
    int m_largeDesktop;
    X2dGDIGraphicsAl::sDisplaySettings m_windowedSettings;
    X2dGDIGraphicsAl::sDisplaySettings m_fullscreenSettings;
    sSettings m_settings;
    char* m_exportPath;

    XModalUI* m_modal;
    XWin32ModalUI m_win32Modal;
    char m_dataRootOverride[DATA_ROOT_SIZE];

private:
    XTestPresentation(const XTestPresentation&);
    XTestPresentation& operator=(const XTestPresentation&);
};

#endif
