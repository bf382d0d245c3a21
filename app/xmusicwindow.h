// Background music: an MCI window that plays every file of the data root's System\Music
// folder in turn, in the order the folder lists them, round and round. A one-second timer
// on the creating thread starts the next file when one has ended; a file that does not
// open is passed over.
#ifndef XMUSICWINDOW_H
#define XMUSICWINDOW_H

#include "xmciwindow.h"
#include "xtarray.h"

class XMusicWindow : public XMCIWindow
{
public:
    enum
    {
        TIMER_MS = 1000
    };

    XMusicWindow();
    virtual ~XMusicWindow();

    // Opens and plays the current file, or the next that opens; nothing when none does.
    int Play() override;
    // The MCI window, which shows no error boxes.
    int Create(XWindow* parent, DWORD style, const char* file) override;
    // Moves on when the current file has ended.
    virtual void OnTimer();
    // Lists the files (not the folders) of root's System\Music\ folder.
    virtual void ScanFolder(const char* root);

    unsigned int GetFileCount() const { return m_files.GetCount(); }
    const char* GetFileName(unsigned int index) const;
    // The index of the file playing or to play next; -1 when there is none.
    int GetCurrentIndex() const { return m_current; }

    static void CALLBACK MusicTimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);

private:
    void FreeFiles();
    void Next();

    char* m_dataRoot;
    XTArray<char*> m_files;
    int m_current;
    UINT_PTR m_timer;
};

#endif
