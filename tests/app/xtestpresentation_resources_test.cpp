// The application presentation's resources: images by name, TGA before JPEG, alpha as a
// mask, the memory budget, data files below System\ and text renderers.
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include "kvapptest.h"
#include "kvimportfiles.h"
#include "xbitmapfont.h"
#include "xdibimage.h"
#include "xformatedtextrenderer.h"
#include "xmaskfilter.h"
#include "xspmdispatch.h"
#include "xstream.h"

namespace {

// A 24-bit TGA of one colour (blue, green, red bytes).
std::string Tga24(int width, int height, const char* bgr)
{
    KvTgaLayout layout = {2, false, false, width, height, 24, 0, "", 0, ""};
    // The explicit length of 3 keeps zero bytes, so a colour such as "\x00\x00\xFF" is not cut off
    // at its first byte.
    return KvTga(layout, [bgr](int, int) { return std::string(bgr, 3); });
}

// A 32-bit TGA whose pixels come from bgra(x) on every row.
std::string Tga32(int width, int height, const std::function<std::string(int)>& bgra)
{
    KvTgaLayout layout = {2, false, false, width, height, 32, 8, "", 0, ""};
    return KvTga(layout, [bgra](int x, int) { return bgra(x); });
}

std::string Jpeg(int width, int height)
{
    // Every sample is the same grey, because the tests look only at the size and the kind of a
    // JPEG. The cast widens the first factor, so the whole product is computed as size_t.
    std::vector<unsigned char> samples((size_t)width * height * 3, 0x80);
    KvJpegEncoding encoding = {false, true, 0, JCS_YCbCr, 95, false, ""};
    return KvEncodeJpeg(samples, width, height, 3, encoding);
}

XSize SizeOf(XImage* image)
{
    // A picture that could not be loaded counts as 0 x 0, which lets the tables state a failure as
    // a size.
    return image ? image->GetSize() : XSize(0, 0);
}

class PresentationResources : public KvAppTest
{
protected:
    void SetUp() override
    {
        KvAppTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be looked for
        // here before the application is started.
        if (IsSkipped())
            return;
        ASSERT_EQ(0, Start());
        // Boxes logged during the start are dropped, so that a test counts only its own.
        modal().calls.clear();
    }
};

}  // namespace

// Which file an image name loads, and when the loading box shows.
TEST_F(PresentationResources, LoadsTheTgaBeforeTheJpegAndReportsOnlyAMissingPicture)
{
    struct Case
    {
        const char* name;
        // An empty string means that the file is not written. The sizes 3 x 2 and 5 x 4 tell which
        // file was read. DamagedTga has a good JPEG beside it and still expects neither a picture
        // nor a box: a TGA that exists is final, even when it cannot be decoded.
        std::string tga, jpg;
        XSize size;  // 0 x 0: no picture
        bool box;
    } cases[] = {
        {"Table\\OnlyTga", Tga24(3, 2, "\x10\x20\x30"), "", XSize(3, 2), false},
        {"Table\\OnlyJpg", "", Jpeg(5, 4), XSize(5, 4), false},
        {"Table\\Both", Tga24(3, 2, "\x10\x20\x30"), Jpeg(5, 4), XSize(3, 2), false},
        {"Table\\DamagedTga", "TGA?", Jpeg(5, 4), XSize(0, 0), false},
        {"Table\\Neither", "", "", XSize(0, 0), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (!c.tga.empty())
            root.WriteImage(c.name, "tga", c.tga);
        if (!c.jpg.empty())
            root.WriteImage(c.name, "jpg", c.jpg);
        modal().calls.clear();
        XDiscardableData* data = presentation->GetImage(c.name);
        // The handle is there even for a name without a file; the failure shows only as a null
        // from Lock.
        ASSERT_NE(nullptr, data);
        XImage* image = (XImage*)data->Lock();
        EXPECT_EQ(c.size, SizeOf(image));
        data->Unlock();
        // ASSERT ends the test here, before calls[0] could be read from an empty list.
        ASSERT_EQ(c.box ? 1u : 0u, modal().calls.size());
        if (c.box)
        {
            EXPECT_EQ("Nepodařilo se nahrát soubor", modal().calls[0].text);
            EXPECT_EQ(c.name, modal().calls[0].caption);
            EXPECT_EQ((unsigned int)MB_OK, modal().calls[0].type);
            EXPECT_EQ(presentation->GetMainWindow(), modal().calls[0].owner);
        }
    }
    EXPECT_EQ(0u, asserts.AssertCount());
}

// "@name" is a file below the data root; it shares one handle with "name", and the first
// request decides where the picture comes from.
TEST_F(PresentationResources, AtNamesShareTheirHandleWithThePlainName)
{
    // Each picture exists twice, 7 x 1 below the data root and 2 x 2 where plain names are looked
    // up, so the size shows which file was loaded.
    root.Write("Top\\Pic.tga", Tga24(7, 1, "\x01\x02\x03"));
    root.WriteImage("Top\\Pic", "tga", Tga24(2, 2, "\x01\x02\x03"));
    root.Write("Low\\Pic.tga", Tga24(7, 1, "\x01\x02\x03"));
    root.WriteImage("Low\\Pic", "tga", Tga24(2, 2, "\x01\x02\x03"));
    struct Case
    {
        const char* first;
        const char* second;
        XSize size;
    } cases[] = {
        {"@Top\\Pic", "Top\\Pic", XSize(7, 1)},
        {"Low\\Pic", "@Low\\Pic", XSize(2, 2)},
    };
    for (const Case& c : cases)
    {
        XDiscardableData* data = presentation->GetImage(c.first);
        // The second spelling must give the same pointer and must not redirect the load: after a
        // plain "Low\Pic", asking for "@Low\Pic" still leaves the 2 x 2 picture.
        EXPECT_EQ(data, presentation->GetImage(c.second));
        EXPECT_EQ(c.size, SizeOf((XImage*)data->Lock())) << c.first;
        data->Unlock();
    }
}

// The two casts must give opposite answers for each picture: one with alpha is an XMaskFilter and
// no XDibImage, one without is a plain XDibImage. The transparency capability has to agree with
// the type.
TEST_F(PresentationResources, OnlyPicturesWithAlphaAreDrawnThroughAMask)
{
    root.WriteImage("Kinds\\Alpha", "tga", Tga32(2, 2, [](int) { return std::string("\x10\x20\x30\x80", 4); }));
    root.WriteImage("Kinds\\Opaque", "tga", Tga24(2, 2, "\x10\x20\x30"));
    root.WriteImage("Kinds\\Photo", "jpg", Jpeg(8, 8));
    struct Case
    {
        const char* name;
        bool mask;
    } cases[] = {{"Kinds\\Alpha", true}, {"Kinds\\Opaque", false}, {"Kinds\\Photo", false}};
    for (const Case& c : cases)
    {
        XDiscardableData* data = presentation->GetImage(c.name);
        XImage* image = (XImage*)data->Lock();
        ASSERT_NE(nullptr, image) << c.name;
        EXPECT_EQ(c.mask, dynamic_cast<XMaskFilter*>(image) != nullptr) << c.name;
        EXPECT_EQ(!c.mask, dynamic_cast<XDibImage*>(image) != nullptr) << c.name;
        EXPECT_EQ(c.mask, (image->GetCaps() & XCAPS_TRANSPARENT) != 0) << c.name;
        if (c.mask)
        {
            // The alpha written to the file has to come back unchanged through the filter.
            EXPECT_EQ(0x80, image->GetChannel(1, 1, XImage::CHANNEL_ALPHA));
        }
        data->Unlock();
    }
}

// Under a budget of nothing, a locked picture stays; unlocked, the next allocation discards
// it and the next lock reads the file again.
TEST_F(PresentationResources, AnUnlockedPictureIsDiscardedAndReloadedFromItsFile)
{
    app->UseMemoryManager();
    root.WriteImage("Budget\\Pic", "tga", Tga24(2, 2, "\x00\x00\xFF"));
    XDiscardableData* data = presentation->GetImage("Budget\\Pic");
    XImage* image = (XImage*)data->Lock();
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(0xFF, image->GetChannel(0, 0, XImage::CHANNEL_RED));
    // The block itself is not used; the allocation only gives the memory manager an occasion to
    // discard something.
    XDebugFree(XDebugAlloc(64, 0, XFILE, __LINE__));
    EXPECT_EQ(image, data->GetData());
    data->Unlock();
    XDebugFree(XDebugAlloc(64, 0, XFILE, __LINE__));
    EXPECT_FALSE(data->IsLoaded());
    // GetData reports the pointer without loading, so it stays null here until the next Lock.
    EXPECT_EQ(nullptr, data->GetData());

    // A different size and colour under the same name prove that the next Lock reads the file and
    // does not revive the old pixels.
    root.WriteImage("Budget\\Pic", "tga", Tga24(4, 4, "\xFF\x00\x00"));
    // The handle outlives the discarded image, but the old image pointer does not and must be
    // fetched again.
    image = (XImage*)data->Lock();
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(XSize(4, 4), image->GetSize());
    EXPECT_EQ(0xFF, image->GetChannel(0, 0, XImage::CHANNEL_BLUE));
    data->Unlock();
    EXPECT_TRUE(modal().calls.empty());
}

// A name that is both a picture and the folder of other pictures frees all of them at exit.
TEST_F(PresentationResources, FreesEveryPictureAtExit)
{
    root.WriteImage("Nest\\A", "tga", Tga24(2, 2, "\x01\x02\x03"));
    root.WriteImage("Nest\\A\\B", "tga", Tga24(2, 2, "\x01\x02\x03"));
    for (const char* name : {"Nest\\A", "Nest\\A\\B"})
    {
        XDiscardableData* data = presentation->GetImage(name);
        // Locking loads the picture; without it there would be no image for the exit to free.
        EXPECT_NE(nullptr, data->Lock());
        data->Unlock();
    }
    // The application keeps the unlocked pictures until it ends, so leaks can be judged only after
    // Stop.
    Stop();
    EXPECT_EQ("", Leaks());
}

// The caller names the file without the System folder and releases the stream it gets. A missing
// data file gives null without a box, unlike a missing picture.
TEST_F(PresentationResources, OpensDataFilesBelowTheSystemFolder)
{
    root.Write("System\\Data\\Page.def", "strana");
    XStream* stream = presentation->OpenSystemFile("Data\\Page.def");
    ASSERT_NE(nullptr, stream);
    char bytes[16] = "";
    unsigned int read = 0;
    stream->Read(bytes, sizeof(bytes), &read);
    EXPECT_EQ("strana", std::string(bytes, read));
    stream->Release();
    EXPECT_EQ(nullptr, presentation->OpenSystemFile("Data\\Missing.def"));
    EXPECT_TRUE(modal().calls.empty());
}

// Sets 0, 1 and 2 carry one size each and set 3 carries all three. The numbers 7 and -1 still give
// a renderer, but one without these sizes.
TEST_F(PresentationResources, TextRenderersTakeTheFontsOfTheirSet)
{
    // Font table indexes of sizes 10, 12 and 14, regular to bold italic.
    const int first[3] = {8, 0, 4};
    const unsigned int sizes[3] = {10, 12, 14};
    struct Case
    {
        int set;
        bool sizes[3];
    } cases[] = {
        {0, {true, false, false}}, {1, {false, true, false}},  {2, {false, false, true}},
        {3, {true, true, true}},   {7, {false, false, false}}, {-1, {false, false, false}},
    };
    for (const Case& c : cases)
    {
        XFormatedTextRenderer* renderer = presentation->CreateTextRenderer(c.set);
        ASSERT_NE(nullptr, renderer);
        for (int s = 0; s < 3; ++s)
        {
            XFormatedTextRenderer::sFont* font = renderer->FindFont(1, sizes[s]);
            ASSERT_EQ(c.sizes[s], font != nullptr) << c.set << " " << sizes[s];
            // Each size has four consecutive fonts in the table: size 14 starts at 4, so its style
            // 3 is font 7. The test of font skips the sizes that the set rightly lacks.
            for (int style = 0; font && style < 4; ++style)
                EXPECT_EQ(presentation->GetFont(first[s] + style), font->m_variants[style]);
        }
        renderer->Release();
    }
    EXPECT_EQ(0u, asserts.AssertCount());
}

// Colours divided by their alpha, kept within a byte; no alpha gives black.
TEST_F(PresentationResources, UnpremultipliesTgaFilesBelowTheDataRoot)
{
    struct Pixel
    {
        // The expected value is color * 255 / alpha, cut to a whole number and limited to 255: 100
        // at alpha 200 gives 127.5 and so 127, while 200 at alpha 100 gives 510 and so 255.
        unsigned char color, alpha, expected;
    } pixels[] = {{100, 200, 127}, {50, 255, 50}, {0, 0, 0}, {90, 0, 0}, {1, 1, 255}, {200, 100, 255}};
    const int count = sizeof(pixels) / sizeof(pixels[0]);
    root.Write("Premultiplied.tga", Tga32(count, 1, [&](int x) {
                   // Braces allow no narrowing from unsigned char to char, hence the casts. They
                   // also build exactly four bytes, zeros included.
                   char c = (char)pixels[x].color;
                   return std::string{c, c, c, (char)pixels[x].alpha};
               }));
    XImage* image = presentation->LoadTgaFile("Premultiplied.tga");
    // The cast gives null for a null image too, so this covers both a failed load and a wrong
    // type.
    ASSERT_NE(nullptr, dynamic_cast<XMaskFilter*>(image));
    for (int x = 0; x < count; ++x)
    {
        for (int channel = XImage::CHANNEL_BLUE; channel <= XImage::CHANNEL_RED; ++channel)
            EXPECT_EQ(pixels[x].expected, image->GetChannel(x, 0, channel)) << x;
        EXPECT_EQ(pixels[x].alpha, image->GetChannel(x, 0, XImage::CHANNEL_ALPHA)) << x;
    }
    image->Release();
    EXPECT_TRUE(modal().calls.empty());
    EXPECT_EQ(nullptr, presentation->LoadTgaFile("Missing.tga"));
    ASSERT_EQ(1u, modal().calls.size());
    EXPECT_EQ("Missing.tga", modal().calls[0].caption);
}

namespace {

// Calls a function on each presentation timer message it receives.
class TimerProbe : public XMessageReceiver
{
    XDECLARE_DISPATCH_MAP(TimerProbe)
public:
    // The probe is its own receiver: a timer message sent to it is looked up in its dispatch map
    // and reaches OnTimer.
    explicit TimerProbe(std::function<void()> onTimer) : m_onTimer(onTimer) { AddReceiver(this, 0, 0); }
    void OnTimer(XDispatchState*, DWORD) { m_onTimer(); }

private:
    std::function<void()> m_onTimer;
};

XBEGIN_DISPATCH_MAP(TimerProbe, XSpMDispatch::s_id, 0)
XSPM_VALUE(XSpMDispatch::MSG_TIMER, &XThisClass::OnTimer)
XEND_DISPATCH_MAP()

struct SeenBox
{
    // The watcher thread fills this, and the test reads it only after joining that thread.
    std::wstring text, caption;
    HWND owner = 0;
};

// Callback for EnumWindows: TRUE goes on to the next window, FALSE ends the search with the handle
// stored through found. If nothing fits, the caller's handle stays 0.
BOOL CALLBACK FindOwnBox(HWND window, LPARAM found)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // "#32770" is the window class of Windows dialogs, message boxes included. A name too long for
    // the buffer is cut and does not match.
    char name[16] = "";
    GetClassNameA(window, name, sizeof(name));
    if (process != GetCurrentProcessId() || strcmp(name, "#32770") != 0 || !IsWindowVisible(window))
        return TRUE;
    *(HWND*)found = window;
    return FALSE;
}

// Waits for a message box of this process, reads it, lets it stay a while and answers OK.
void AnswerTheBox(SeenBox* seen)
{
    // About five seconds in steps of 10 ms, so the thread ends and can be joined even if no box
    // appears.
    for (int i = 0; i < 500; ++i)
    {
        HWND box = 0;
        EnumWindows(&FindOwnBox, (LPARAM)&box);
        if (box)
        {
            wchar_t text[256] = L"", caption[256] = L"";
            GetDlgItemTextW(box, 0xFFFF, text, 256);
            GetWindowTextW(box, caption, 256);
            seen->text = text;
            seen->caption = caption;
            seen->owner = GetWindow(box, GW_OWNER);
            // The frame timer gets half a second to fire while the box is open; without the pause,
            // a count of zero ticks would prove little.
            Sleep(500);
            PostMessageA(box, WM_COMMAND, IDOK, 0);
            return;
        }
        Sleep(10);
    }
}

}  // namespace

// The loading box is modal inside a frame while the window timer goes on: frames in the
// box's loop do nothing, and the box belongs to the main window.
TEST_F(PresentationResources, AMissingPictureDuringAFrameShowsTheRealBoxOwnedByTheMainWindow)
{
    int ticks = 0, ticksInTheBox = -1;
    // A marker that is not null, so a null at the end proves that Lock ran and returned it.
    XImage* loaded = (XImage*)1;
    TimerProbe counter([&] { ++ticks; });
    TimerProbe loader([&] {
        int before = ticks;
        XDiscardableData* data = presentation->GetImage("Missing\\Pic");
        presentation->SetModalUI(0);  // the real box, for this picture only
        loaded = (XImage*)data->Lock();
        presentation->SetModalUI(&modal());
        data->Unlock();
        // Set last, because a value of 0 or more ends the pumping loop below.
        ticksInTheBox = ticks - before;
    });
    DWORD counting = presentation->SetTimer(&counter, 0, XPresentation::REPEAT_FOREVER, 0);
    presentation->SetTimer(&loader, 0, 0, 2);
    SeenBox seen;
    // The answer must come from another thread, since Lock holds this one in the box's own message
    // loop.
    std::thread watcher(AnswerTheBox, &seen);
    for (int i = 0; i < 300 && ticksInTheBox < 0; ++i)
        KvPumpMessages(10);
    watcher.join();
    EXPECT_EQ(0, ticksInTheBox);
    EXPECT_EQ(nullptr, loaded);
    EXPECT_EQ(L"Nepoda\u0159ilo se nahr\u00e1t soubor", seen.text);
    EXPECT_EQ(L"Missing\\Pic", seen.caption);
    EXPECT_EQ(presentation->GetMainWindow(), seen.owner);
    int after = ticks;
    KvPumpMessages(200);
    EXPECT_GT(ticks, after);  // frames go on once the box is answered
    // The counter repeats forever and refers to locals of this test, so its timer has to stop
    // before they go out of scope.
    presentation->KillTimer(counting);
}
