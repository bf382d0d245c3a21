/*
 * Runs a stage and its GDI display layer on real windows and judges them by the pixels read back.
 * The stage draws into the layer's buffers, Present or Frame copies them to the window, and some
 * tests first paint the window with a marker colour, so that a pixel that was not copied gives
 * itself away. Tests that look at pixels call Start, or Init and then ShowWindow, before reading
 * any. Expectations that depend on the screen size are computed from it or skipped.
 */
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>
#include "kvgdistagetest.h"
#include "kvimage.h"
#include "kvscreen.h"
#include "kvtest.h"
#include "xbasewinbehaviour.h"
#include "xjoystickwinbehaviour.h"
#include "xkeywinbehaviour.h"
#include "xmouseinputwinbehaviour.h"
#include "xrectarea.h"
#include "xsectiondibimage.h"
#include "xstagewinbehaviour.h"

namespace {

// Colours are written with red in the high byte, as the pixel readers return them. RGB(1, 2, 3)
// puts red in the low byte instead, so the marker filled with it reads back as 0x010203.
const DWORD kBackground = 0x204060;
const DWORD kRed = 0xE03020;

int ScreenWidth()
{
    return GetSystemMetrics(SM_CXSCREEN);
}
int ScreenHeight()
{
    return GetSystemMetrics(SM_CYSCREEN);
}

bool Is1280x1024()
{
    return ScreenWidth() == 1280 && ScreenHeight() == 1024;
}

BOOL CALLBACK CountStageWindow(HWND window, LPARAM count)
{
    char name[32] = "";
    GetClassNameA(window, name, sizeof name);
    if (!strcmp(name, "KV_STAGE"))
        ++*(int*)count;
    return TRUE;
}

// Stage windows of this test (other tests run at the same time).
int StageWindows()
{
    int count = 0;
    // Visits the thread's top-level windows, hidden ones too, but no child windows. The callback
    // gets the address of count as its LPARAM.
    EnumThreadWindows(GetCurrentThreadId(), &CountStageWindow, (LPARAM)&count);
    return count;
}

RECT WindowRect(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

// A picture in which neighbouring pixels and the three channels all differ.
XSprite* AddPattern(KvGdiStage* stage, XSprite* parent, const XRect& rect, int seed)
{
    XDibImage* image = KvMakeImage(rect.Size());
    for (int y = 0; y < rect.Height(); ++y)
        for (int x = 0; x < rect.Width(); ++x)
        {
            unsigned char* p = image->GetPixelPtr(x, y);
            // The bytes wrap modulo 256. With seed 1, pixel (0, 0) gets 1, 1, 31 and its right
            // neighbour 8, 10, 44; seed 2 starts with 2, 2, 62, so a piece stands out from the
            // picture below it and a copy shifted by one pixel is noticed.
            p[0] = (unsigned char)(x * 7 + y * 3 + seed);
            p[1] = (unsigned char)((x * 11) ^ (y * 5 + seed));
            p[2] = (unsigned char)((x + y) * 13 + seed * 31);
        }
    XImageRenderer* renderer = XNEW(XImageRenderer)();
    renderer->SetImage(image);
    image->Release();
    return stage->Add(parent, rect, renderer);
}

// The first pixel where the window does not show what it should: the back buffer inside the
// rectangles shown (everywhere when shown is null), the marker elsewhere. Empty when none.
std::string Mismatch(HWND window, XImage* backBuffer, const std::vector<RECT>* shown, DWORD marker)
{
    XSize size = backBuffer->GetSize();
    RECT all = {0, 0, size.cx, size.cy};
    std::vector<DWORD> seen = KvWindowPixels(window, all);
    // Without one value for each pixel the index below would run past the end, so a failed read
    // ends here with a text of its own.
    if (seen.size() != (size_t)size.cx * size.cy)
        return "the window could not be read";
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
        {
            POINT point = {x, y};
            // With no list each pixel counts as inside and the search loop does not run. PtInRect
            // leaves out the right and bottom edge, so {0, 0, 10, 10} covers 0 to 9.
            bool inside = !shown;
            for (size_t i = 0; shown && i < shown->size() && !inside; ++i)
                inside = PtInRect(&(*shown)[i], point) != 0;
            DWORD expected = inside ? KvPixel(backBuffer, x, y) : marker;
            if (seen[(size_t)y * size.cx + x] == expected)
                continue;
            char text[96];
            snprintf(text, sizeof text, "(%d, %d) shows %06lX instead of %06lX", x, y, seen[(size_t)y * size.cx + x],
                     expected);
            return text;
        }
    return "";
}

std::vector<RECT> Rects(const XRectArea& area)
{
    std::vector<RECT> rects;
    for (unsigned int i = 0; i < area.GetCount(); ++i)
        rects.push_back(*area.GetAt(i));
    return rects;
}

// A real stage with the layer's window shown: a background picture and a red one on it.
class GdiLayerTest : public KvGdiStageTest
{
protected:
    // Starts the stage as the menu does and shows its window.
    void Start()
    {
        ASSERT_EQ(0, stage->Init());
        XSprite* root = stage->GetRootSprite();
        background = stage->AddPicture(root, XRect(0, 0, 800, 600), kBackground);
        // XRect takes width and height: the red picture covers (100, 120) to (219, 199), and (220,
        // 200) is the first point outside.
        red = stage->AddPicture(background, XRect(100, 120, 120, 80), kRed);
        stage->Draw();
        stage->Present();
        ShowWindow(stage->Hwnd(), SW_SHOWNOACTIVATE);
        KvPumpMessages(100);
    }
    DWORD Pixel(int x, int y) { return KvWindowPixel(stage->Hwnd(), x, y); }

    XSprite* background = nullptr;
    XSprite* red = nullptr;
};

TEST(X2dGDIGraphicsAl, AdjustSettingsCompletesTheRecords)
{
    X2dGDIGraphicsAl layer;
    int sw = ScreenWidth(), sh = ScreenHeight();

    KvDisplay windowed = KvWindowedRecord(0);
    EXPECT_EQ(0, layer.AdjustSettings(&windowed));
    // Centred on the screen: 1280 x 1024 gives x = (1280 - 800) / 2 = 240 and y = (1024 - 600) / 2
    // = 212.
    EXPECT_EQ((sw - 800) / 2, windowed.m_x);
    EXPECT_EQ((sh - 600) / 2, windowed.m_y);
    EXPECT_EQ(800, windowed.m_stageWidth);
    EXPECT_EQ(600, windowed.m_stageHeight);
    EXPECT_EQ(0, windowed.m_stageX);
    EXPECT_EQ(0, windowed.m_stageY);

    KvDisplay full = KvFullScreenRecord(0);
    EXPECT_EQ(0, layer.AdjustSettings(&full));
    EXPECT_EQ(sw, full.m_width);
    EXPECT_EQ(sh, full.m_height);
    // The smaller ratio wins, so that the whole stage fits. On 1280 x 1024 the ratios are 1.6 and
    // about 1.71; zoom 1.6 makes the stage 1280 x 960. The casts below cut off fractions, as the
    // layer's result must.
    double zoom = (double)sw / 800 < (double)sh / 600 ? (double)sw / 800 : (double)sh / 600;
    EXPECT_DOUBLE_EQ(zoom, layer.GetZoomFactor());
    EXPECT_EQ((int)(800 * zoom), full.m_stageWidth);
    EXPECT_EQ((int)(600 * zoom), full.m_stageHeight);

    // Centred stage inside a larger window; a record without depth gets only its size.
    KvDisplay centred = KvWindowedRecord(0);
    centred.m_width = 1000;
    centred.m_height = 700;
    centred.m_stageWidth = 800;
    centred.m_stageHeight = 600;
    EXPECT_EQ(0, layer.AdjustSettings(&centred));
    EXPECT_EQ(100, centred.m_stageX);
    EXPECT_EQ(50, centred.m_stageY);
    KvDisplay noDepth = KvWindowedRecord(0);
    noDepth.m_width = 0;
    noDepth.m_bitsPerPixel = 0;
    EXPECT_EQ(0, layer.AdjustSettings(&noDepth));
    EXPECT_EQ(sw, noDepth.m_width);
    EXPECT_EQ(-1, noDepth.m_x);
    EXPECT_EQ(0, noDepth.m_stageWidth);
}

TEST(X2dGDIGraphicsAl, FullScreenOn1280x1024ZoomsBy1point6)
{
    if (!Is1280x1024())
        GTEST_SKIP() << "needs a 1280x1024 screen";
    X2dGDIGraphicsAl layer;
    KvDisplay full = KvFullScreenRecord(0);
    layer.AdjustSettings(&full);
    EXPECT_DOUBLE_EQ(1.6, layer.GetZoomFactor());
    EXPECT_EQ(1280, full.m_stageWidth);
    EXPECT_EQ(960, full.m_stageHeight);
}

TEST_F(GdiLayerTest, BadRecordsFailTheStartAndMakeNoWindow)
{
    struct Case
    {
        const char* what;
        int reserved;
        int bitsPerPixel;
        int result;
    };
    const Case cases[] = {
        {"reserved word set", 1, 24, 1},
        {"no back buffer of that depth", 0, 7, X2dGDIGraphicsAl::ERROR_NO_SURFACE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        KvAssertRecorder asserts;
        X2dGDIGraphicsAl* layer = XNEW(X2dGDIGraphicsAl)();
        KvDisplay record = KvWindowedRecord(0);
        record.m_reserved = c.reserved;
        record.m_bitsPerPixel = c.bitsPerPixel;
        // The two checks report differently: the reserved word gives 1, a depth without a surface
        // gives ERROR_NO_SURFACE. After either the layer has no window but still has to be
        // released.
        EXPECT_EQ(c.result, layer->Create(&record));
        EXPECT_EQ(nullptr, layer->GetWindow(0));
        EXPECT_EQ(0, StageWindows());
        layer->Release();
    }
    // The stage then has no layer and does not start.
    stage->m_windowed.m_reserved = 1;
    EXPECT_EQ((int)XPresentation::NO_GRAPHICS_LAYER, stage->Init());
    EXPECT_EQ(1, stage->m_createResult);
    EXPECT_EQ(0, StageWindows());
}

TEST_F(GdiLayerTest, MakesOneHiddenPopupWithTheFiveBehavioursAndItsTimer)
{
    ASSERT_EQ(0, stage->Init());
    HWND window = stage->Hwnd();
    ASSERT_NE(nullptr, window);
    char className[32] = "";
    GetClassNameA(window, className, sizeof className);
    EXPECT_STREQ("KV_STAGE", className);
    EXPECT_EQ((LONG)0x860A0000, GetWindowLongA(window, GWL_STYLE));
    EXPECT_FALSE(IsWindowVisible(window));
    RECT expected = {(ScreenWidth() - 800) / 2, (ScreenHeight() - 600) / 2, 0, 0};
    expected.right = expected.left + 800;
    expected.bottom = expected.top + 600;
    RECT rect = WindowRect(window);
    EXPECT_TRUE(EqualRect(&expected, &rect));

    X2dGDIGraphicsAl* layer = stage->m_layer;
    XWindow* frame = layer->GetWindow(0);
    EXPECT_EQ(frame, layer->GetWindow(1));
    // The type checks below go by index, so the order of the behaviours is fixed: base, key,
    // mouse, stage, joystick. A wrong count stops here, before GetEntry is called.
    ASSERT_EQ(5u, frame->GetReceiverCount());
    EXPECT_NE(nullptr, dynamic_cast<XBaseWinBehaviour*>(frame->GetEntry(0)->m_receiver));
    EXPECT_NE(nullptr, dynamic_cast<XKeyWinBehaviour*>(frame->GetEntry(1)->m_receiver));
    EXPECT_NE(nullptr, dynamic_cast<XMouseInputWinBehaviour*>(frame->GetEntry(2)->m_receiver));
    EXPECT_NE(nullptr, dynamic_cast<XStageWinBehaviour*>(frame->GetEntry(3)->m_receiver));
    EXPECT_NE(nullptr, dynamic_cast<XJoystickWinBehaviour*>(frame->GetEntry(4)->m_receiver));
    for (unsigned int i = 0; i < 5; ++i)
        EXPECT_EQ(100u, frame->GetEntry(i)->m_parameter);

    // The 40 ms timer drives the frames, two per tick.
    KvPumpMessages(400);
    // 400 ms hold about ten ticks and so about twenty frames. Four are enough here, since Windows
    // merges WM_TIMER messages when the thread is late.
    EXPECT_GE(stage->m_frames, 4);
    EXPECT_EQ(0, stage->m_frames % 2);
    EXPECT_EQ(24, layer->GetBackBuffer()->GetPixelFormat().GetBpp());
    EXPECT_EQ(layer->GetBackBuffer(), layer->GetDrawSurface());
}

TEST_F(GdiLayerTest, ShowsTheStageAndCopiesOnlyWhatChanged)
{
    Start();
    EXPECT_EQ(kBackground, Pixel(10, 10));
    EXPECT_EQ(kRed, Pixel(100, 120));
    EXPECT_EQ(kRed, Pixel(219, 199));
    EXPECT_EQ(kBackground, Pixel(220, 199));

    // Paint over two places; a frame that changes nothing copies nothing.
    RECT distant = {600, 400, 700, 500};
    RECT old = {100, 120, 220, 200};
    // These fills go to the window only, behind the stage's back. They stay visible until
    // something copies the back buffer over them.
    KvFillWindow(stage->Hwnd(), distant, RGB(1, 2, 3));
    KvFillWindow(stage->Hwnd(), old, RGB(1, 2, 3));
    stage->Frame(0, 0);
    EXPECT_EQ(0x010203u, Pixel(650, 450));

    // Moving the red picture copies its old and its new place, nothing else.
    red->MoveTo(XPoint(300, 250));
    stage->Frame(0, 0);
    EXPECT_EQ(kBackground, Pixel(150, 150));
    EXPECT_EQ(kRed, Pixel(300, 250));
    EXPECT_EQ(kRed, Pixel(419, 329));
    EXPECT_EQ(kBackground, Pixel(420, 330));
    EXPECT_EQ(0x010203u, Pixel(650, 450));
}

TEST_F(GdiLayerTest, TheWindowShowsTheBackBufferExactlyAfterFullPartialZoomedAndPaintedPresents)
{
    ASSERT_EQ(0, stage->Init());
    XSprite* background = AddPattern(stage, stage->GetRootSprite(), XRect(0, 0, 800, 600), 1);
    XSprite* piece = AddPattern(stage, background, XRect(101, 77, 37, 23), 2);
    HWND window = stage->Hwnd();
    ShowWindow(window, SW_SHOWNOACTIVATE);
    stage->SetDrawMode(XPresentation::DRAW_FULL);
    stage->Draw();
    stage->Present();
    // Valid until SetFullscreen only, which replaces the back buffer; the checks after it ask the
    // layer again.
    XImage* backBuffer = stage->m_layer->GetBackBuffer();
    EXPECT_EQ("", Mismatch(window, backBuffer, nullptr, 0));
    stage->SetDrawMode(XPresentation::DRAW_DIRTY);
    stage->Frame(0, 0);

    // Dirty rectangles of every width modulo four, at odd places and at the stage's edges;
    // nothing outside them is copied.
    const DWORD marker = 0x010203;
    // The first place overlaps the starting one by all but one column. (797, 598) with 3 x 2 ends
    // exactly at the stage's corner (800, 600).
    const XRect places[] = {XRect(102, 77, 37, 23), XRect(103, 79, 1, 5),  XRect(1, 0, 2, 21),
                            XRect(797, 598, 3, 2),  XRect(400, 301, 6, 7), XRect(0, 590, 37, 10)};
    RECT all = {0, 0, 800, 600};
    for (const XRect& place : places)
    {
        SCOPED_TRACE(testing::Message() << "piece at " << place.left << ", " << place.top);
        KvFillWindow(window, all, RGB(1, 2, 3));
        piece->SetRect(place);
        stage->Frame(0, 0);
        std::vector<RECT> shown = Rects(stage->GetDirtyArea());
        XRect bounds;
        stage->GetDirtyArea().GetBounds(bounds);
        // Guards the check below: with an empty list Mismatch would expect the marker everywhere
        // and pass although nothing was copied.
        EXPECT_TRUE(bounds.left <= place.left && bounds.top <= place.top && place.right <= bounds.right &&
                    place.bottom <= bounds.bottom);
        EXPECT_EQ("", Mismatch(window, backBuffer, &shown, marker));
    }

    // A paint copies all of it again.
    KvFillWindow(window, all, RGB(1, 2, 3));
    // UpdateWindow sends WM_PAINT straight to the window procedure, so the paint is over when it
    // returns and no messages need pumping.
    InvalidateRect(window, 0, FALSE);
    UpdateWindow(window);
    EXPECT_EQ("", Mismatch(window, backBuffer, nullptr, 0));

    // Zoomed to the screen: whole, then the zoomed pieces of a move.
    stage->SetFullscreen(true);
    EXPECT_EQ("", Mismatch(window, stage->m_layer->GetBackBuffer(), nullptr, 0));
    piece->SetRect(XRect(250, 150, 37, 23));
    stage->Frame(0, 0);
    EXPECT_EQ("", Mismatch(window, stage->m_layer->GetBackBuffer(), nullptr, 0));
    stage->SetFullscreen(false);
    EXPECT_EQ("", Mismatch(window, stage->m_layer->GetBackBuffer(), nullptr, 0));
}

TEST_F(GdiLayerTest, PaintMessageCopiesTheBackBufferAgain)
{
    Start();
    RECT all = {0, 0, 800, 600};
    KvFillWindow(stage->Hwnd(), all, RGB(1, 2, 3));
    InvalidateRect(stage->Hwnd(), 0, FALSE);
    UpdateWindow(stage->Hwnd());
    EXPECT_EQ(kBackground, Pixel(10, 10));
    EXPECT_EQ(kRed, Pixel(150, 150));
    RECT update;
    // The paint handler has to validate the window. With an update region left over, Windows would
    // go on sending WM_PAINT.
    EXPECT_FALSE(GetUpdateRect(stage->Hwnd(), &update, FALSE));
}

TEST_F(GdiLayerTest, FullScreenOn1280x1024AndBackToWindowed)
{
    if (!Is1280x1024())
        GTEST_SKIP() << "needs a 1280x1024 screen";
    Start();
    X2dGDIGraphicsAl* layer = stage->m_layer;
    EXPECT_EQ(0, stage->SetFullscreen(true));
    // The zoomed stage is 600 * 1.6 = 960 high, so (1024 - 960) / 2 = 32 rows stay free above and
    // below.
    RECT expected = {0, 32, 1280, 992};
    RECT rect = WindowRect(stage->Hwnd());
    EXPECT_TRUE(EqualRect(&expected, &rect));
    EXPECT_EQ(XSize(1280, 960), layer->GetBackBuffer()->GetSize());
    // The stage still draws at 800 x 600; the zoom happens between this surface and the larger
    // back buffer.
    EXPECT_EQ(XSize(800, 600), layer->GetDrawSurface()->GetSize());
    EXPECT_EQ(XPoint(0, 0), layer->GetStageOrigin());

    XPoint point;
    // 100 / 1.6 = 62.5 is cut to 62. The other way 100 * 1.6 = 160 and 120 * 1.6 = 192 come out
    // whole.
    EXPECT_EQ(XPoint(62, 62), layer->WindowToStage(point, XPoint(100, 100)));
    EXPECT_EQ(XPoint(160, 192), layer->StageToWindow(point, XPoint(100, 120)));
    // The red picture (100, 120)-(220, 200) lies at (160, 192)-(352, 320) in the window.
    EXPECT_EQ(kRed, Pixel(162, 194));
    EXPECT_EQ(kRed, Pixel(349, 317));
    EXPECT_EQ(kBackground, Pixel(157, 194));
    EXPECT_EQ(kBackground, Pixel(355, 317));
    EXPECT_EQ(kBackground, Pixel(1279, 959));

    // A dirty rectangle (0, 0)-(10, 10) is copied as (0, 0)-(17, 17).
    RECT corner = {0, 0, 40, 40};
    KvFillWindow(stage->Hwnd(), corner, RGB(1, 2, 3));
    XRectArea area;
    RECT dirty = {0, 0, 10, 10};
    area.Add(dirty);
    // 10 * 1.6 = 16, and one more column and row are copied. Pixel 16 is therefore new and pixel
    // 17 still shows the marker.
    layer->PresentDirty(area);
    EXPECT_EQ(kBackground, Pixel(16, 16));
    EXPECT_EQ(0x010203u, Pixel(17, 5));
    EXPECT_EQ(0x010203u, Pixel(5, 17));

    // Back to windowed: every pixel is drawn again into the new, cleared back buffer.
    EXPECT_EQ(0, stage->SetFullscreen(false));
    RECT windowed = {240, 212, 1040, 812};
    rect = WindowRect(stage->Hwnd());
    EXPECT_TRUE(EqualRect(&windowed, &rect));
    EXPECT_EQ(XSize(800, 600), layer->GetBackBuffer()->GetSize());
    EXPECT_EQ(layer->GetBackBuffer(), layer->GetDrawSurface());
    EXPECT_EQ(XPoint(100, 100), layer->WindowToStage(point, XPoint(100, 100)));
    EXPECT_EQ(kBackground, Pixel(10, 10));
    EXPECT_EQ(kBackground, Pixel(799, 599));
    EXPECT_EQ(kRed, Pixel(100, 120));
    EXPECT_EQ(kRed, Pixel(219, 199));
}

TEST_F(GdiLayerTest, ABadRecordLeavesTheDisplayAsItWas)
{
    Start();
    KvAssertRecorder asserts;
    X2dGDIGraphicsAl* layer = stage->m_layer;
    // Works on copies, so the stage's own record stays good. Each copy has one fault only, which
    // keeps the two results apart.
    KvDisplay bad = stage->m_fullScreen;
    bad.m_reserved = 1;
    EXPECT_EQ(1, layer->ChangeSettings(&bad));
    bad = stage->m_fullScreen;
    bad.m_bitsPerPixel = 7;
    EXPECT_EQ((int)X2dGDIGraphicsAl::ERROR_NO_SURFACE, layer->ChangeSettings(&bad));
    // Buffer size, settings and coordinate conversion have to belong together: had the zoom alone
    // changed, (100, 100) would give (62, 62) on a 1280 x 1024 screen.
    EXPECT_EQ(XSize(800, 600), layer->GetBackBuffer()->GetSize());
    EXPECT_EQ(0, layer->GetSettings().m_zoomMode);
    XPoint point;
    EXPECT_EQ(XPoint(100, 100), layer->WindowToStage(point, XPoint(100, 100)));
    stage->Frame(0, 0);
    EXPECT_EQ(0u, asserts.AssertCount());
}

TEST_F(GdiLayerTest, CloseHidesTheWindowAndEndsTheLoopWithCode1)
{
    Start();
    HWND window = stage->Hwnd();
    MSG msg;
    // Drops waiting messages without handling them, so that the WM_QUIT found below comes from
    // CloseWindow. PM_REMOVE does not take out a WM_PAINT with an open update region, which is why
    // the paints have to be handled in Start first.
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE))
        ;
    stage->CloseWindow();
    EXPECT_FALSE(IsWindow(window));
    ASSERT_TRUE(PeekMessageA(&msg, 0, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(1u, msg.wParam);
}

TEST_F(GdiLayerTest, ThreeWindowLayoutRunsOneFramePerTick)
{
    stage->m_windowed.m_layout = X2dGDIGraphicsAl::LAYOUT_THREE_WINDOWS;
    ASSERT_EQ(0, stage->Init());
    X2dGDIGraphicsAl* layer = stage->m_layer;
    HWND stageWindow = layer->GetWindow(0)->GetHwnd(), input = layer->GetWindow(1)->GetHwnd();
    ASSERT_NE(stageWindow, input);
    HWND frame = GetParent(stageWindow);
    EXPECT_EQ(frame, GetParent(input));
    char className[32] = "";
    GetClassNameA(frame, className, sizeof className);
    EXPECT_STREQ("KV_FRAME", className);
    GetClassNameA(input, className, sizeof className);
    EXPECT_STREQ("KV_INPUT", className);
    // Without the timer the one message sent below is the only tick. SendMessage calls the window
    // procedure directly, so the frame has run when it returns. A tick gives one frame here,
    // against two in the single window.
    KillTimer(stageWindow, X2dGDIGraphicsAl::FRAME_TIMER_ID);
    int frames = stage->m_frames;
    SendMessageA(stageWindow, WM_TIMER, X2dGDIGraphicsAl::FRAME_TIMER_ID, 0);
    EXPECT_EQ(frames + 1, stage->m_frames);
}

}  // namespace
