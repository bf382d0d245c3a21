// Saving, printing, copying and wallpapering the shown picture, through a started presentation
// whose boxes and dialogs are recorded.
#include <windows.h>
#include <string.h>
#include <string>
#include <vector>
#include "kvapptest.h"
#include "kvimage.h"
#include "kvimportfiles.h"
#include "kvmemorystream.h"
#include "kvwords.h"
#include "xdc.h"
#include "xdibimage.h"
#include "xfiledirectory.h"
#include "xprintpage.h"

namespace {

const char kCaption[] = "Vantora";
const char kSaveFailed[] = "Chyba při ukládání souboru";
const char kNoPrinter[] = "Nepodařilo se inicializovat tiskárnu!";

// The save and print dialogs as the program filled them, beyond the shared record; print
// dialogs may hand out the two device blocks a real one makes.
class XPictureModal : public KvRecordingModalUI
{
public:
    int ShowSaveDialog(OPENFILENAMEA* dialog) override
    {
        folders.push_back(dialog->lpstrInitialDir ? dialog->lpstrInitialDir : "<none>");
        extensions.push_back(dialog->lpstrDefExt ? dialog->lpstrDefExt : "<none>");
        const char* filter = dialog->lpstrFilter ? dialog->lpstrFilter : "";
        std::string pairs;
        // A filter is a row of strings closed by an empty one. Each part gets a "|" after it, so
        // "Image (*.JPG)" and "*.jpg" become "Image (*.JPG)|*.jpg|".
        for (const char* part = filter; *part; part += strlen(part) + 1)
            pairs += std::string(part) + "|";
        filters.push_back(pairs);
        return KvRecordingModalUI::ShowSaveDialog(dialog);
    }
    int ShowPrintDialog(PRINTDLGA* dialog) override
    {
        // The recorder goes first and the blocks are put into the structure afterwards, so they
        // are what the program finds on return.
        int result = KvRecordingModalUI::ShowPrintDialog(dialog);
        if (withBlocks)
        {
            // As with the real dialog, the two blocks pass to the caller, who has to free them.
            // The handles are noted just so that tests can ask later whether that was done;
            // nothing here frees them.
            dialog->hDevMode = GlobalAlloc(GMEM_MOVEABLE, 156);
            dialog->hDevNames = GlobalAlloc(GMEM_MOVEABLE, 64);
            blocks.push_back(dialog->hDevMode);
            blocks.push_back(dialog->hDevNames);
        }
        return result;
    }

    std::vector<std::string> folders, extensions, filters;
    bool withBlocks = false;
    std::vector<HGLOBAL> blocks;
};

// Gives a picture source that claims more bytes than it delivers.
class XShortDirectory : public XFileDirectory
{
public:
    XStream* OpenStream(const char*, unsigned int, unsigned int) override
    {
        // 50,000 bytes behind a claimed size of 100,000: a copy starts well and runs dry half way,
        // which an absent source cannot bring about.
        KvMemoryStream* stream = XNEW(KvMemoryStream)(std::string(50000, 'j'));
        stream->ClaimSize(100000);
        return stream;
    }
};

// Printing goes to devices of the test's making.
class XPicturePresentation : public KvRecordingPresentation
{
public:
    using KvRecordingPresentation::KvRecordingPresentation;
    HDC GetPrinterDC() override
    {
        // Without the flag the shared recording class supplies the device; with it, each call
        // makes a new metafile context, noted so that a test can see it was deleted.
        if (!metafilePrinter)
            return KvRecordingPresentation::GetPrinterDC();
        HDC dc = CreateEnhMetaFileA(0, 0, 0, 0);
        printers.push_back(dc);
        return dc;
    }
    // Replaces the directory the presentation reads pictures from. The caller still has its own
    // reference to release.
    void UseImageDirectory(XFileDirectory* directory) { Keep(m_imageDirectory, directory); }

    bool metafilePrinter = false;
    std::vector<HDC> printers;
};

// Makes a picture with a fixed pattern; the caller owns the reference and must release it. Depths
// of 8 and 24 are used: below 8 the inner loop would write no pixels.
XDibImage* MakePicture(int width, int height, int depth)
{
    XDibImage* image = XNEW(XDibImage)();
    EXPECT_EQ(0, image->Create(XSize(width, height), KvDepthFormat(depth)));
    if (depth == 8)
    {
        // Three bytes for each of the 256 entries, in three different runs, so that swapped
        // channels or a shifted index change the colours. The product i * 7 wraps at 256: entry 37
        // gives 259, stored as 3.
        unsigned char colours[256 * 3];
        for (int i = 0; i < 256; ++i)
        {
            colours[i * 3] = (unsigned char)i;
            colours[i * 3 + 1] = (unsigned char)(255 - i);
            colours[i * 3 + 2] = (unsigned char)(i * 7);
        }
        image->GetPalette()->SetEntries(0, 256, colours, 0);
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            int bit;
            unsigned char* pixel = image->GetPixelPtrEx(x, y, bit);
            // Neighbours, rows and channels all differ: pixel (1, 2) has 31 + 34 = 65 in its first
            // byte, then 154 and 243. At 8 bits the single byte is the palette index.
            for (int c = 0; c < depth / 8; ++c)
                pixel[c] = (unsigned char)(x * 31 + y * 17 + c * 89);
        }
    return image;
}

// The first call, with a null buffer, gives the size; the second fills a buffer of exactly that
// size.
std::string Exported(XDibImage* image)
{
    std::string bytes(image->ExportDIB(0), '\0');
    image->ExportDIB(&bytes[0]);
    return bytes;
}

unsigned int Word32(const std::string& bytes, size_t at)
{
    // Nothing checks the range: four bytes must exist from the given place on.
    return XGetWord32(reinterpret_cast<const unsigned char*>(bytes.data()) + at);
}

// Noise hardly compresses, so even 160 x 120 pixels give a file longer than one copy block. The
// fixed seed makes the samples the same in each run.
std::string NoisyJpeg(int width, int height)
{
    std::vector<unsigned char> samples(width * height * 3);
    unsigned int seed = 12345;
    for (unsigned char& sample : samples)
    {
        seed = seed * 1103515245u + 12345u;
        // Takes bits 16 to 23, because the lowest bits of such a generator repeat after a few
        // steps.
        sample = (unsigned char)(seed >> 16);
    }
    return KvEncodeJpeg(samples, width, height, 3, KvJpegEncoding{false, true, 0, JCS_YCbCr, 95, false, ""});
}

std::string RegistryWallpaper()
{
    char value[MAX_PATH] = "";
    DWORD size = sizeof(value);
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return "<no key>";
    // A missing value reads as an empty string, while a key that cannot be opened gives "<no
    // key>", so the two cannot be mistaken for each other.
    if (RegQueryValueExA(key, "Wallpaper", 0, 0, reinterpret_cast<BYTE*>(value), &size) != ERROR_SUCCESS)
        value[0] = 0;
    RegCloseKey(key);
    return value;
}

std::string WindowsPath(const std::string& name)
{
    char folder[MAX_PATH];
    GetWindowsDirectoryA(folder, sizeof(folder));
    return std::string(folder) + "\\" + name;
}

std::string FileBytes(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, 0, OPEN_EXISTING, 0, 0);
    // A file that cannot be opened gives "<missing>", which tells it from an empty file, whose
    // result is an empty string.
    if (file == INVALID_HANDLE_VALUE)
        return "<missing>";
    std::string bytes(GetFileSize(file, 0), '\0');
    DWORD read = 0;
    if (!bytes.empty())
        ReadFile(file, &bytes[0], (DWORD)bytes.size(), &read, 0);
    CloseHandle(file);
    return bytes;
}

class PictureOperations : public KvAppTest
{
protected:
    void SetUp() override
    {
        KvAppTest::SetUp();
        // A skip in the base SetUp does not leave this function by itself; without the check a
        // presentation would be started on a set-up that was not finished.
        if (IsSkipped())
            return;
        jpeg = NoisyJpeg(160, 120);
        root.WriteImage("Viewer\\Photo", "jpg", jpeg);
        pictures = XNEW(XPicturePresentation)(root.Path());
        // Both pointers mean the same object: the base class works through presentation, the tests
        // reach the additions of XPicturePresentation through pictures.
        presentation = pictures;
        ASSERT_EQ(0, presentation->Init());
        // From here on boxes and dialogs are answered from the lists in boxes, so no test waits
        // for a user.
        presentation->SetModalUI(&boxes);
    }

    std::vector<KvModalCall> Messages() const { return boxes.Calls("message"); }

    std::string jpeg;
    XPictureModal boxes;
    XPicturePresentation* pictures = nullptr;
    KvTempFolder target;
};

}  // namespace

TEST_F(PictureOperations, SaveCopiesTheJpegAndTheNextDialogOpensInItsFolder)
{
    ASSERT_GT(jpeg.size(), 32768u);  // more than one copy block
    CreateDirectoryA(target.Path("first").c_str(), 0);
    // The answers are used up in order, one for each dialog.
    boxes.files = {target.Path("first\\kept.jpg"), target.Path("second.jpg")};
    presentation->SaveImageAs("Viewer\\Photo", "Vantora.jpg");
    presentation->SaveImageAs("Viewer\\Photo", "Vantora.jpg");

    EXPECT_EQ(jpeg, target.Read("first\\kept.jpg"));
    EXPECT_EQ(jpeg, target.Read("second.jpg"));
    EXPECT_TRUE(Messages().empty());
    std::vector<KvModalCall> saves = boxes.Calls("save");
    ASSERT_EQ(2u, saves.size());
    EXPECT_EQ("Vyberte jméno souboru, do kterého chcete obrázek uložit", saves[0].caption);
    EXPECT_EQ("Vantora.jpg", saves[0].text);
    EXPECT_EQ((unsigned int)(OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_SHOWHELP | OFN_OVERWRITEPROMPT), saves[0].type);
    EXPECT_EQ(presentation->GetMainWindow(), saves[0].owner);
    EXPECT_NE((HWND)0, saves[0].owner);
    EXPECT_EQ("jpg", boxes.extensions[0]);
    EXPECT_EQ("Image (*.JPG)|*.jpg|", boxes.filters[0]);
    // The first dialog names no folder, and the second starts in the one the first save went to,
    // here without a trailing backslash.
    EXPECT_EQ("<none>", boxes.folders[0]);
    EXPECT_EQ(target.Path("first"), boxes.folders[1]);
}

TEST_F(PictureOperations, CancelledSaveWritesNothing)
{
    // An empty name stands for a cancelled dialog; cancelling must not raise the failure box
    // either.
    boxes.files = {""};
    presentation->SaveImageAs("Viewer\\Photo", "Vantora.jpg");
    EXPECT_EQ(1u, boxes.Calls("save").size());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(PictureOperations, MissingSourceShowsTheBoxTouchesNoFileAndKeepsTheFolder)
{
    target.Write("old.jpg", "the user's old file");
    // Four dialogs: a good save, a missing source aimed at an existing file, one aimed at a new
    // file, and a cancelled dialog whose starting folder is what the last check looks at.
    boxes.files = {target.Path("first.jpg"), target.Path("old.jpg"), target.Path("new.jpg"), ""};
    presentation->SaveImageAs("Viewer\\Photo", "Vantora.jpg");
    presentation->SaveImageAs("Viewer\\Missing", "Vantora.jpg");
    presentation->SaveImageAs("Viewer\\Missing", "Vantora.jpg");
    presentation->SaveImageAs("Viewer\\Photo", "Vantora.jpg");

    // The old content survives only if the source is opened before the target is created, since
    // creating the target would empty the file.
    EXPECT_EQ("the user's old file", target.Read("old.jpg"));
    EXPECT_EQ("<missing>", target.Read("new.jpg"));
    std::vector<KvModalCall> messages = Messages();
    ASSERT_EQ(2u, messages.size());
    for (const KvModalCall& box : messages)
    {
        EXPECT_EQ(kSaveFailed, box.text);
        EXPECT_EQ(kCaption, box.caption);
        EXPECT_EQ(presentation->GetMainWindow(), box.owner);
    }
    std::string first = target.Path();
    // Path() ends with a backslash but the remembered folder does not, so the last character is
    // dropped before comparing.
    first.pop_back();
    ASSERT_EQ(4u, boxes.folders.size());
    EXPECT_EQ(first, boxes.folders[3]);
}

TEST_F(PictureOperations, SaveThatFailsPartWayRemovesTheTarget)
{
    target.Write("old.jpg", "the user's old file");
    XShortDirectory* directory = XNEW(XShortDirectory)();
    pictures->UseImageDirectory(directory);
    // The presentation holds its own reference by now; this gives back the one from XNEW.
    directory->Release();
    boxes.files = {target.Path("old.jpg")};
    presentation->SaveImageAs("Viewer\\Photo", "Vantora.jpg");

    // Unlike with a missing source, writing had begun here, so the old content is already lost and
    // the torso is deleted instead of being left as a broken picture.
    EXPECT_EQ("<missing>", target.Read("old.jpg"));
    ASSERT_EQ(1u, Messages().size());
    EXPECT_EQ(kSaveFailed, Messages()[0].text);
}

TEST_F(PictureOperations, SaveFileAsCopiesThePictureAndRemembersTheFolder)
{
    boxes.files = {target.Path("a.jpg"), target.Path("b.jpg")};
    presentation->SaveFileAs(1, "Viewer\\Photo.jpg");
    presentation->SaveFileAs(1, "Viewer\\Photo.jpg");
    EXPECT_EQ(jpeg, target.Read("a.jpg"));
    std::vector<KvModalCall> saves = boxes.Calls("save");
    ASSERT_EQ(2u, saves.size());
    EXPECT_EQ("Vyber, kam chceš obrázek uložit", saves[0].caption);
    EXPECT_EQ("Obrazek", saves[0].text);
    EXPECT_EQ((HWND)0, saves[0].owner);
    EXPECT_EQ("jpg", boxes.extensions[0]);
    EXPECT_EQ("JPG files (*.jpg)|*.jpg|", boxes.filters[0]);
    EXPECT_EQ("C:\\", boxes.folders[0]);
    // This folder keeps its trailing backslash, in contrast to the one SaveImageAs remembers.
    EXPECT_EQ(target.Path(), boxes.folders[1]);

    // The screensaver is not on this data root: nothing is created and nothing is said.
    boxes.files = {target.Path("saver.exe")};
    presentation->SaveFileAs(2, 0);
    EXPECT_EQ("<missing>", target.Read("saver.exe"));
    // Calls add up over the whole test, so the screensaver's dialog is the third, at index 2.
    EXPECT_EQ("Vyber, kam chceš screensaver uložit", boxes.Calls("save")[2].caption);
    EXPECT_EQ("exe", boxes.extensions[2]);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(PictureOperations, WallpaperIsAWholeBitmapFileNamedInTheRegistry)
{
    struct
    {
        int width, height, depth;
    } cases[] = {{5, 3, 24}, {8, 4, 24}, {7, 5, 8}};
    // The sizes cover the row padding: 5 pixels are 15 bytes and need one more, 8 are 24 and need
    // none, 7 are 21 and need three. The last picture has 8 bits and must come out with 24.
    for (const auto& c : cases)
    {
        // The file goes to the Windows folder, which all processes share; the process number keeps
        // test programs running side by side off each other's file.
        std::string name = "kvwall_" + std::to_string(GetCurrentProcessId()) + ".bmp";
        std::string path = WindowsPath(name);
        XDibImage* image = MakePicture(c.width, c.height, c.depth);
        // The file is compared with a 24-bit picture. A 24-bit source serves as its own model, an
        // 8-bit one is copied into a new picture that needs its own release.
        XDibImage* expected = c.depth == 24 ? image : MakePicture(c.width, c.height, 24);
        if (expected != image)
            image->CopyTo(expected, XPoint(0, 0), XRect(XSize(c.width, c.height)));
        boxes.answers = {IDYES};
        presentation->SetWallpaper(image, name.c_str());

        std::string file = FileBytes(path);
        std::string dib = Exported(expected);
        // Rows are rounded up to four bytes: (15 + 3) / 4 * 4 = 16 for 5 pixels. The 5 x 3 file is
        // then 14 + 40 + 48 = 102 bytes.
        unsigned int rowBytes = (c.width * 3 + 3) / 4 * 4;
        ASSERT_EQ(14 + 40 + rowBytes * c.height, file.size()) << c.width;
        EXPECT_EQ("BM", file.substr(0, 2));
        EXPECT_EQ(file.size(), Word32(file, 2));
        // The pixels start at 54, after the 14-byte file header and the 40-byte info header. The
        // depth checked next is at 28, which is 14 bytes into the info header.
        EXPECT_EQ(54u, Word32(file, 10));
        EXPECT_EQ(24u, (unsigned int)(unsigned char)file[28]);
        EXPECT_EQ(dib.substr(0, 40), file.substr(14, 40));
        // The rows' pixels as exported, their padding zero.
        for (int row = 0; row < c.height; ++row)
        {
            // The place is counted within the exported DIB, which has no file header; 14 is added
            // for the same place in the file.
            size_t at = 40 + row * rowBytes, used = c.width * 3;
            EXPECT_EQ(dib.substr(at, used), file.substr(14 + at, used)) << row;
            EXPECT_EQ(std::string(rowBytes - used, '\0'), file.substr(14 + at + used, rowBytes - used)) << row;
        }
        EXPECT_EQ(path, RegistryWallpaper());
        ASSERT_EQ(1u, Messages().size());
        EXPECT_EQ("Opravdu chcete uložit obrázek na pracovní plochu?", Messages()[0].text);
        EXPECT_EQ((unsigned int)MB_YESNO, Messages()[0].type);
        EXPECT_EQ(presentation->GetMainWindow(), Messages()[0].owner);
        // Without clearing, the next round would find this round's question too and its count of
        // one message would fail.
        boxes.calls.clear();
        DeleteFileA(path.c_str());
        if (expected != image)
            expected->Release();
        image->Release();
    }
    // The registry still names the last file, which is deleted by now, so the setting is taken
    // back.
    SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, (void*)"", SPIF_UPDATEINIFILE);
}

TEST_F(PictureOperations, WallpaperAnsweredNoWritesNothing)
{
    std::string name = "kvwall_no_" + std::to_string(GetCurrentProcessId()) + ".bmp";
    // Read before the call, since the machine may have a wallpaper of its own and that name has to
    // remain.
    std::string before = RegistryWallpaper();
    XDibImage* image = MakePicture(4, 4, 24);
    boxes.answers = {IDNO};
    presentation->SetWallpaper(image, name.c_str());
    EXPECT_EQ("<missing>", FileBytes(WindowsPath(name)));
    EXPECT_EQ(before, RegistryWallpaper());
    EXPECT_EQ(1u, Messages().size());
    image->Release();
}

TEST_F(PictureOperations, WallpaperThatCannotBeWrittenSaysSo)
{
    XDibImage* image = MakePicture(4, 4, 24);
    boxes.answers = {IDYES};
    presentation->SetWallpaper(image, "no such folder\\Vantora.bmp");
    // The first message is the question, answered yes; the second reports the folder that does not
    // exist.
    ASSERT_EQ(2u, Messages().size());
    EXPECT_EQ(kSaveFailed, Messages()[1].text);
    EXPECT_EQ(kCaption, Messages()[1].caption);
    image->Release();
}

TEST_F(PictureOperations, ClipboardHoldsTheExportedDib)
{
    XDibImage* image = MakePicture(7, 3, 24);
    presentation->CopyImageToClipboard(image);
    ASSERT_TRUE(OpenClipboard(0));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    HGLOBAL block = GetClipboardData(CF_DIB);
    ASSERT_NE((HGLOBAL)0, block);
    std::string expected = Exported(image);
    // GlobalAlloc may round a block up, so it can be longer than the DIB, and just the DIB's
    // length is compared.
    ASSERT_GE(GlobalSize(block), expected.size());
    const char* bytes = static_cast<const char*>(GlobalLock(block));
    EXPECT_EQ(expected, std::string(bytes, expected.size()));
    // The block belongs to the clipboard, so it is unlocked but not freed here; EmptyClipboard
    // does that.
    GlobalUnlock(block);
    EmptyClipboard();
    CloseClipboard();
    image->Release();
}

TEST_F(PictureOperations, NoPrinterShowsTheBoxWithoutOwner)
{
    XDibImage* image = MakePicture(8, 6, 24);
    boxes.withBlocks = true;
    presentation->PrintImage(image);
    std::vector<KvModalCall> prints = boxes.Calls("print");
    ASSERT_EQ(1u, prints.size());
    // With PD_RETURNDEFAULT the system hands back the default printer without showing a dialog.
    EXPECT_EQ((unsigned int)(PD_RETURNDC | PD_RETURNDEFAULT), prints[0].type);
    ASSERT_EQ(1u, Messages().size());
    EXPECT_EQ(kNoPrinter, Messages()[0].text);
    EXPECT_EQ(kCaption, Messages()[0].caption);
    EXPECT_EQ((unsigned int)MB_ICONHAND, Messages()[0].type);
    EXPECT_EQ((HWND)0, Messages()[0].owner);
    // GlobalFlags answers GMEM_INVALID_HANDLE for a freed block: both blocks must be given back
    // even though there was no device to print on.
    for (HGLOBAL block : boxes.blocks)
        EXPECT_EQ((UINT)GMEM_INVALID_HANDLE, GlobalFlags(block));
    image->Release();
}

TEST_F(PictureOperations, TenPrintsGiveBackEveryDeviceContextAndBlock)
{
    XDibImage* image = MakePicture(8, 6, 24);
    boxes.withBlocks = true;
    for (int i = 0; i < 10; ++i)
    {
        // A metafile context stands in for the printer. PrintImage takes it over and has to delete
        // it, so each round needs a new one.
        boxes.printDC = CreateEnhMetaFileA(0, 0, 0, 0);
        presentation->PrintImage(image);
        // GetObjectType gives 0 for a handle that is no longer an object, which shows that the
        // context was deleted.
        EXPECT_EQ(0u, GetObjectType(boxes.printDC)) << i;
    }
    ASSERT_EQ(20u, boxes.blocks.size());
    for (HGLOBAL block : boxes.blocks)
        EXPECT_EQ((UINT)GMEM_INVALID_HANDLE, GlobalFlags(block));
    EXPECT_TRUE(Messages().empty());

    // A device that refuses the document: the job stops and the device is still given back.
    pictures->metafilePrinter = true;
    presentation->PrintImage(image);
    ASSERT_EQ(1u, pictures->printers.size());
    EXPECT_EQ(0u, GetObjectType(pictures->printers[0]));
    image->Release();
}

// An inch is taken off each side, then the picture fills the rest as far as its proportions allow;
// the last two numbers are width and height. 4962 - 1200 = 3762 wide gives 800 x 600 a height of
// 2821.5, cut to 2821. With 600 x 300 dpi a square stays square in inches: 3600 x 1800 dots, six
// inches each way. A page used up by its margins, or a zero in the resolution or the picture,
// gives an empty rectangle.
TEST(XPrintPage, GeometryKeepsTheProportionsInsideOneInchMargins)
{
    // A4 at 600 dpi leaves 6.27 x 9.69 inches inside the margins.
    struct
    {
        XSize page, dpi, picture;
        XRect expected;
    } cases[] = {
        {XSize(4962, 7014), XSize(600, 600), XSize(800, 600), XRect(600, 600, 3762, 2821)},
        {XSize(4962, 7014), XSize(600, 600), XSize(400, 800), XRect(600, 600, 2907, 5814)},
        {XSize(4962, 7014), XSize(600, 600), XSize(3762, 5814), XRect(600, 600, 3762, 5814)},
        {XSize(2400, 3300), XSize(300, 300), XSize(1, 1), XRect(300, 300, 1800, 1800)},
        {XSize(4800, 3300), XSize(600, 300), XSize(100, 100), XRect(600, 300, 3600, 1800)},
        {XSize(1200, 1200), XSize(600, 600), XSize(800, 600), XRect(0, 0, 0, 0)},
        {XSize(4962, 7014), XSize(0, 600), XSize(800, 600), XRect(0, 0, 0, 0)},
        {XSize(4962, 7014), XSize(600, 600), XSize(0, 600), XRect(0, 0, 0, 0)},
    };
    for (const auto& c : cases)
    {
        XRect r = XPrintPage::Geometry(c.page, c.dpi, c.picture);
        EXPECT_EQ(c.expected, r) << c.picture.cx << "x" << c.picture.cy;
    }
    XRect page = XPrintPage::Geometry(XSize(4962, 7014), XSize(600, 600), XSize(800, 600));
    EXPECT_NEAR(6.27, page.Width() / 600.0, 0.005);
    EXPECT_NEAR(4.70, page.Height() / 600.0, 0.005);
}

TEST(XPrintPage, TheRecordedStretchFillsTheGeometry)
{
    struct
    {
        int width, height;
    } pictures[] = {{800, 600}, {300, 900}};
    for (const auto& p : pictures)
    {
        XDibImage* image = MakePicture(p.width, p.height, 24);
        HDC metafile = CreateEnhMetaFileA(0, 0, 0, 0);
        ASSERT_NE((HDC)0, metafile);
        XDC dc;
        // Borrowed, because the context is ended by CloseEnhMetaFile below and the wrapper must
        // not delete it as well.
        dc.Attach(metafile, XDC::KIND_BORROWED);
        // Computed from what this context reports, so the expected rectangle fits the machine's
        // own device and not a fixed page.
        XRect expected = XPrintPage::Geometry(XSize(dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES)),
                                              XSize(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY)),
                                              XSize(p.width, p.height));
        XPrintPage::Draw(&dc, image);
        // Lets go of the handle before CloseEnhMetaFile makes it invalid.
        dc.Detach();
        HENHMETAFILE recorded = CloseEnhMetaFile(metafile);
        // Asked without a buffer, the function returns the number of bytes needed.
        std::vector<BYTE> bytes(GetEnhMetaFileBits(recorded, 0, 0));
        GetEnhMetaFileBits(recorded, (UINT)bytes.size(), bytes.data());
        DeleteEnhMetaFile(recorded);
        int stretches = 0;
        // Records lie end to end and each gives its own length. The 8 bytes asked for are the type
        // and size that open every record, so both can be read before the length is known.
        for (size_t at = 0; at + 8 <= bytes.size();)
        {
            const ENHMETARECORD* record = reinterpret_cast<const ENHMETARECORD*>(&bytes[at]);
            if (record->iType == EMR_STRETCHDIBITS)
            {
                const EMRSTRETCHDIBITS* stretch = reinterpret_cast<const EMRSTRETCHDIBITS*>(record);
                EXPECT_EQ(expected, XRect(stretch->xDest, stretch->yDest, stretch->cxDest, stretch->cyDest));
                EXPECT_EQ(p.width, stretch->cxSrc);
                EXPECT_EQ(p.height, stretch->cySrc);
                ++stretches;
            }
            // A length of 0 would keep the walk on the same record for ever.
            if (!record->nSize)
                break;
            at += record->nSize;
        }
        EXPECT_EQ(1, stretches);
        // Rules out a pass by two empty rectangles, which would also compare equal above.
        EXPECT_GT(expected.Width(), 0);
        image->Release();
    }
}
