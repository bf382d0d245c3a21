// Picture operations of the application presentation: save, wallpaper, print, clipboard.
#include "xtestpresentation.h"

#include <stdio.h>
#include <string.h>
#include "xapp.h"
#include "xdc.h"
#include "xdibimage.h"
#include "xfiledirectory.h"
#include "xfilestream.h"
#include "xprintpage.h"

namespace {

// Saves pictures to disk, makes them the desktop wallpaper, prints them and puts them on the
// clipboard. Saving copies the stored file's bytes unchanged through CopyStreamToFile, while the
// wallpaper is rebuilt from pixels by WriteBitmapFile. Dialogs go through m_modal, and the folders
// chosen in them live in static buffers that outlast each call. Wherever ExportDIB is used it is
// called twice: first with 0 for the size, then with a buffer of that size.
const char kCaption[] = "Vantora";
const char kSaveFailed[] = "Chyba při ukládání souboru";
const char kWallpaperQuestion[] = "Opravdu chcete uložit obrázek na pracovní plochu?";
const char kNoPrinter[] = "Nepodařilo se inicializovat tiskárnu!";
const char kPictureTitle[] = "Vyberte jméno souboru, do kterého chcete obrázek uložit";
const unsigned int kPathBufferSize = 2048;
const unsigned int kCopyBlock = 32768;
const unsigned int kBitmapFileHeaderSize = 14;
// Longest Windows folder that SetWallpaper accepts; its buffer has one character more for the
// terminator.
const unsigned int kWindowsFolderMax = 250;

// The folder of the last saved picture: the next save dialog opens there.
char g_lastPictureFolder[kPathBufferSize];

// The general save-as: its file name, title and folder carry over from one dialog to the next.
const unsigned int kSaveAsBufferSize = 256;
char g_saveAsFile[kSaveAsBufferSize];
char g_saveAsTitle[kSaveAsBufferSize];
char g_saveAsFolder[kSaveAsBufferSize] = "C:\\";

// Null text becomes an empty string, and text that does not fit is cut, so the target ends up
// terminated in either case.
void CopyText(char* target, unsigned int size, const char* text)
{
    snprintf(target, size, "%s", text ? text : "");
}

// Copies the whole source into a new file at path, created or replaced. A copy that fails
// part way removes what it wrote. The source is released either way.
bool CopyStreamToFile(XStream* source, const char* path)
{
    // Without a source the file at path is not touched, so a failed OpenStream can be passed
    // straight in.
    if (!source)
        return false;
    XFileStream target;
    bool copied = false;
    if (target.Open(path, XFileStream::MODE_WRITE | XFileStream::MODE_CREATE_ALWAYS, 0) == 0)
    {
        unsigned char* block = static_cast<unsigned char*>(XDebugAlloc(kCopyBlock, 0, XFILE, __LINE__));
        unsigned int left = source->GetSize();
        // From here only a failed allocation, read or write makes the result false, so a source of
        // size 0 yields an empty file and true.
        copied = block != 0;
        while (copied && left)
        {
            // The last block is the remainder: 70000 bytes go as 32768, 32768 and 4464. A read or
            // write that moves fewer bytes than count ends the loop as a failure.
            unsigned int count = left < kCopyBlock ? left : kCopyBlock, read = 0, written = 0;
            source->Read(block, count, &read);
            if (read == count)
                target.Write(block, count, &written);
            copied = read == count && written == count;
            left -= count;
        }
        if (block)
            XDebugFree(block);
        // The target is closed before the delete, because Windows refuses to delete a file through
        // a handle that does not share deletion. If Open failed, nothing is deleted.
        target.Close();
        if (!copied)
            DeleteFileA(path);
    }
    source->Close();
    source->Release();
    return copied;
}

// A 24-bit copy of a picture of another depth; the picture itself when it is 24-bit already.
XDibImage* As24Bit(XDibImage* image)
{
    if (image->GetPixelFormat().GetBpp() == 24)
    {
        // The extra reference lets the caller release the result in the same way whether it is the
        // original or a new copy.
        image->AddRef();
        return image;
    }
    XPixelFormat format;
    format.SetBpp(24);
    XDibImage* converted = XNEW(XDibImage)();
    XSize size = image->GetSize();
    if (converted->Create(size, format) != 0)
    {
        // The half-made picture is dropped and the caller gets 0, so the result needs a check
        // before use.
        converted->Release();
        return 0;
    }
    image->CopyTo(converted, XPoint(0, 0), XRect(size));
    return converted;
}

// The bytes that pad each 24-bit row to four hold nothing of the picture: they are written as 0.
void ClearRowPadding(unsigned char* rows, const BITMAPINFOHEADER& info)
{
    // A picture 5 pixels wide uses 15 bytes in a row of 16, so 1 byte is cleared; at 4 pixels the
    // 12 bytes already fit and nothing is. A biHeight of zero or less leaves the rows untouched.
    unsigned int used = (unsigned int)info.biWidth * 3, stride = XRoundUp(used, 4);
    for (int row = 0; row < info.biHeight; ++row)
        memset(rows + (size_t)row * stride + used, 0, stride - used);
}

// A Windows bitmap file of the picture: the file header, then the DIB as ExportDIB gives it.
bool WriteBitmapFile(XDibImage* image, const char* path)
{
    // From here on this function holds one reference to picture, released at the end whether or
    // not the file was written.
    XDibImage* picture = As24Bit(image);
    if (!picture)
        return false;
    unsigned int size = picture->ExportDIB(0);
    unsigned char* file =
        size ? static_cast<unsigned char*>(XDebugAlloc(kBitmapFileHeaderSize + size, 0, XFILE, __LINE__)) : 0;
    bool written = false;
    if (file)
    {
        picture->ExportDIB(file + kBitmapFileHeaderSize);
        const BITMAPINFOHEADER* info = reinterpret_cast<const BITMAPINFOHEADER*>(file + kBitmapFileHeaderSize);
        BITMAPFILEHEADER header;
        memset(&header, 0, sizeof(header));
        header.bfType = 0x4D42;
        header.bfSize = kBitmapFileHeaderSize + size;
        // The pixels start after both headers and the colour table of 4-byte entries. With a
        // 40-byte info header and no colours that is 14 + 40 + 0 = 54.
        header.bfOffBits = kBitmapFileHeaderSize + info->biSize + 4 * info->biClrUsed;
        memcpy(file, &header, kBitmapFileHeaderSize);
        // This has to come after ExportDIB, which fills the rows, and before the single write
        // below.
        ClearRowPadding(file + header.bfOffBits, *info);
        XFileStream target;
        if (target.Open(path, XFileStream::MODE_WRITE | XFileStream::MODE_CREATE_ALWAYS, 0) == 0)
        {
            unsigned int done = 0;
            target.Write(file, kBitmapFileHeaderSize + size, &done);
            written = done == kBitmapFileHeaderSize + size;
            target.Close();
            if (!written)
                DeleteFileA(path);
        }
        XDebugFree(file);
    }
    picture->Release();
    return written;
}

// Falls back to the module handle of the running executable when there is no application object,
// so the dialogs get an instance either way.
HINSTANCE ProgramInstance()
{
    XApp* app = XApp::GetApp();
    return app ? app->GetInstance() : GetModuleHandleA(0);
}

}  // namespace

// Lets the user pick a name and copies the stored JPEG there byte for byte, without encoding it
// again. imageName is looked up without its extension, while suggestedName only fills the dialog's
// name field. Cancelling changes nothing.
void XTestPresentation::SaveImageAs(const char* imageName, const char* suggestedName)
{
    char* file = static_cast<char*>(XDebugAlloc(kPathBufferSize, 0, XFILE, __LINE__));
    char* source = static_cast<char*>(XDebugAlloc(kPathBufferSize, 0, XFILE, __LINE__));
    CopyText(file, kPathBufferSize, suggestedName);
    OPENFILENAMEA dialog;
    memset(&dialog, 0, sizeof(dialog));
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = GetMainWindow();
    dialog.hInstance = ProgramInstance();
    // The filter list has to end in two NULs; the second is the one the compiler adds to the
    // literal.
    dialog.lpstrFilter = "Image (*.JPG)\0*.jpg\0";
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file;
    dialog.nMaxFile = kPathBufferSize;
    dialog.lpstrInitialDir = g_lastPictureFolder[0] ? g_lastPictureFolder : 0;
    dialog.lpstrTitle = kPictureTitle;
    dialog.lpstrDefExt = "jpg";
    dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_SHOWHELP | OFN_OVERWRITEPROMPT;
    if (m_modal->ShowSaveDialog(&dialog))
    {
        snprintf(source, kPathBufferSize, "%s.jpg", imageName ? imageName : "");
        XStream* stream = m_imageDirectory ? m_imageDirectory->OpenStream(source, XFileStream::MODE_READ, 0) : 0;
        if (CopyStreamToFile(stream, file))
        {
            // The file buffer is reused for the folder, which is possible only because the copy is
            // done: "C:\Pics\a.jpg" becomes "C:\Pics". A failed copy leaves the remembered folder
            // as it was.
            char* cut = strrchr(file, '\\');
            if (cut)
                *cut = 0;
            CopyText(g_lastPictureFolder, kPathBufferSize, file);
        }
        else
        {
            ShowMessage(kSaveFailed, kCaption, MB_OK);
        }
    }
    XDebugFree(source);
    XDebugFree(file);
}

// Writes the picture as a bitmap into the Windows folder and points the desktop at it. The file
// has to stay there, because the setting stores its path and not the pixels.
void XTestPresentation::SetWallpaper(XDibImage* image, const char* fileName)
{
    if (!image || ShowMessage(kWallpaperQuestion, kCaption, MB_YESNO) != IDYES)
        return;
    char folder[kWindowsFolderMax + 1];
    UINT length = GetWindowsDirectoryA(folder, sizeof(folder));
    char path[kPathBufferSize];
    // GetWindowsDirectoryA returns 0 on failure and the size it needs when the buffer is too
    // small, so both ends are checked. snprintf returns the uncut length, so a value of
    // sizeof(path) or more means the path was truncated and is rejected.
    bool named = length > 0 && length <= kWindowsFolderMax &&
                 (unsigned int)snprintf(path, sizeof(path), "%s\\%s", folder, fileName ? fileName : "") < sizeof(path);
    if (!named || !WriteBitmapFile(image, path))
    {
        ShowMessage(kSaveFailed, kCaption, MB_OK);
        return;
    }
    // Reached only once the file is complete and closed, since the system reads it during this
    // call. The flags store the setting in the user profile and announce the change to other
    // windows.
    SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, path, SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE);
}

// Prints the picture on one page of the default printer. A missing printer ends it silently here,
// because GetPrinterDC has already told the user.
void XTestPresentation::PrintImage(XDibImage* image)
{
    if (!image)
        return;
    HDC printer = GetPrinterDC();
    if (!printer)
        return;
    XDC dc;
    // Attached as owned, the device context belongs to dc, so none of the returns below deletes
    // it.
    dc.Attach(printer, XDC::KIND_OWNED);
    DOCINFOA document;
    memset(&document, 0, sizeof(document));
    document.cbSize = sizeof(document);
    document.lpszDocName = kCaption;
    if (StartDocA(printer, &document) <= 0)
        return;
    // Once StartDocA succeeds the job must be finished: EndPage and EndDoc complete it, and
    // AbortDoc discards it when no page could be started.
    if (StartPage(printer) > 0)
    {
        XPrintPage::Draw(&dc, image);
        EndPage(printer);
        EndDoc(printer);
    }
    else
    {
        AbortDoc(printer);
    }
}

// Offers the picture as CF_DIB, which is the same block WriteBitmapFile exports but without a file
// header in front.
void XTestPresentation::CopyImageToClipboard(XDibImage* image)
{
    if (!image || !OpenClipboard(GetMainWindow()))
        return;
    // Emptying makes the main window the clipboard owner, which SetClipboardData requires. The
    // previous contents are gone even if a later step fails.
    EmptyClipboard();
    unsigned int size = image->ExportDIB(0);
    // Clipboard memory has to be a movable global block, so the allocator used elsewhere here will
    // not do.
    HGLOBAL block = size ? GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size) : 0;
    void* bits = block ? GlobalLock(block) : 0;
    if (bits)
    {
        image->ExportDIB(bits);
        GlobalUnlock(block);
        // On success the system owns the block and it must not be freed here; only a refused block
        // is still ours.
        if (!SetClipboardData(CF_DIB, block))
            GlobalFree(block);
    }
    else if (block)
    {
        GlobalFree(block);
    }
    CloseClipboard();
}

// Returns a device context for the default printer, owned by the caller, or 0 after a message.
HDC XTestPresentation::GetPrinterDC()
{
    PRINTDLGA dialog;
    memset(&dialog, 0, sizeof(dialog));
    dialog.lStructSize = sizeof(dialog);
    // PD_RETURNDEFAULT fills in the default printer without showing a dialog. It requires hDevMode
    // and hDevNames to be null on entry, which the memset ensures.
    dialog.Flags = PD_RETURNDC | PD_RETURNDEFAULT;
    int chosen = m_modal->ShowPrintDialog(&dialog);
    // The dialog's device blocks are not needed once the device context exists.
    if (dialog.hDevMode)
        GlobalFree(dialog.hDevMode);
    if (dialog.hDevNames)
        GlobalFree(dialog.hDevNames);
    if (!chosen || !dialog.hDC)
    {
        if (dialog.hDC)
            DeleteDC(dialog.hDC);
        m_modal->ShowMessage(0, kNoPrinter, kCaption, MB_ICONHAND);
        return 0;
    }
    return dialog.hDC;
}

// Kind 1 saves a picture and any other kind the screensaver program. Unlike SaveImageAs, imageName
// is used as given, so it must carry its extension.
void XTestPresentation::SaveFileAs(int kind, const char* imageName)
{
    bool picture = kind == 1;
    // The suggested name and the title are set afresh on each call; only the folder is kept from
    // the dialog before.
    CopyText(g_saveAsFile, kSaveAsBufferSize, picture ? "Obrazek" : "ORBSaver");
    g_saveAsTitle[0] = 0;
    memset(&m_saveDialog, 0, sizeof(m_saveDialog));
    m_saveDialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    m_saveDialog.hInstance = ProgramInstance();
    m_saveDialog.lpstrFilter = picture ? "JPG files (*.jpg)\0*.jpg\0" : "EXE files (*.exe)\0*.exe\0";
    m_saveDialog.nFilterIndex = 1;
    m_saveDialog.lpstrFile = g_saveAsFile;
    m_saveDialog.nMaxFile = kSaveAsBufferSize;
    m_saveDialog.lpstrFileTitle = g_saveAsTitle;
    m_saveDialog.nMaxFileTitle = kSaveAsBufferSize;
    m_saveDialog.lpstrInitialDir = g_saveAsFolder;
    m_saveDialog.lpstrTitle = picture ? "Vyber, kam chceš obrázek uložit" : "Vyber, kam chceš screensaver uložit";
    m_saveDialog.lpstrDefExt = picture ? "jpg" : "exe";
    m_saveDialog.Flags = OFN_PATHMUSTEXIST | OFN_SHOWHELP | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    if (!m_modal->ShowSaveDialog(&m_saveDialog))
        return;
    // nFileOffset is where the file name starts in the path: for "C:\Pics\a.jpg" it is 8, so the
    // folder kept is "C:\Pics\". An offset beyond the buffer counts as 0 and leaves the folder
    // empty.
    unsigned int offset = m_saveDialog.nFileOffset < kSaveAsBufferSize ? m_saveDialog.nFileOffset : 0;
    snprintf(g_saveAsFolder, kSaveAsBufferSize, "%.*s", (int)offset, g_saveAsFile);
    XFileDirectory* directory = picture ? m_imageDirectory : m_rootDirectory;
    const char* name = picture ? imageName : "Bin\\ORBSaver.exe";
    XStream* source = directory && name ? directory->OpenStream(name, XFileStream::MODE_READ, 0) : 0;
    CopyStreamToFile(source, g_saveAsFile);
}
