/*
 * Checks the wrappers around GDI device contexts: which handles they delete, and that a paint is
 * ended however its wrapper goes away. The ownership test runs a table of ways to get a handle
 * against ways to give it up, then asks GDI whether the handle still exists. The paint test sends
 * a real WM_PAINT through the dispatch map to a Painter and looks at the window afterwards.
 */
#include <gtest/gtest.h>
#include "kvtest.h"
#include "kvwindowtest.h"
#include "xdc.h"
#include "xmsgdispatch.h"
#include "xpaintdc.h"

namespace {

// GetObjectType gives zero for a handle that no longer names a GDI object.
bool Alive(HDC dc)
{
    return GetObjectType(dc) != 0;
}

// Who deletes the context: the wrapper only when it made it (or was given it as owned).
TEST(XDCTest, OnlyOwnedContextsAreDeleted)
{
    enum Make
    {
        COMPATIBLE,
        DISPLAY,
        OWNED,
        BORROWED,
        KIND_ZERO
    };
    enum End
    {
        BY_DELETE,
        BY_DESTRUCTOR,
        BY_ATTACH,
        BY_DETACH
    };
    struct Row
    {
        Make make;
        End end;
        bool alive;
    } rows[] = {
        {COMPATIBLE, BY_DELETE, false},  {COMPATIBLE, BY_DESTRUCTOR, false}, {COMPATIBLE, BY_ATTACH, false},
        {COMPATIBLE, BY_DETACH, true},   {DISPLAY, BY_DESTRUCTOR, false},    {DISPLAY, BY_ATTACH, false},
        {OWNED, BY_DELETE, false},       {OWNED, BY_DESTRUCTOR, false},      {BORROWED, BY_DELETE, true},
        {BORROWED, BY_DESTRUCTOR, true}, {BORROWED, BY_ATTACH, true},        {KIND_ZERO, BY_DESTRUCTOR, true},
    };
    for (const Row& row : rows)
    {
        // The tens digit is the make and the units digit the end, so 12 means DISPLAY with
        // BY_ATTACH.
        SCOPED_TRACE(row.make * 10 + row.end);
        XDC* dc = XNEW(XDC)();
        HDC raw = 0;
        if (row.make == COMPATIBLE)
            dc->CreateCompatible(0);
        else if (row.make == DISPLAY)
            dc->CreateDisplayDC();
        else
            dc->Attach(raw = CreateCompatibleDC(0), row.make == OWNED ? 2 : row.make == BORROWED ? 1 : 0);
        // Kept in a local because the wrapper forgets the handle in most of the endings, and its
        // fate is checked after that.
        HDC handle = dc->GetHdc();
        ASSERT_NE(nullptr, handle);
        EXPECT_EQ(handle, dc->GetHandle());
        EXPECT_EQ(GetDeviceCaps(handle, BITSPIXEL), dc->GetDeviceCaps(BITSPIXEL));
        // Made while the first handle is still alive, so the two are sure to differ. It is
        // attached as borrowed and must outlive the wrapper.
        HDC other = CreateCompatibleDC(0);
        // BY_DESTRUCTOR has no branch here; the delete further down is its ending.
        if (row.end == BY_DELETE)
            dc->Delete();
        else if (row.end == BY_ATTACH)
            dc->Attach(other, 1);
        else if (row.end == BY_DETACH)
            EXPECT_EQ(handle, dc->Detach());
        if (row.end != BY_DESTRUCTOR)
            EXPECT_EQ(row.end == BY_ATTACH ? other : nullptr, dc->GetHdc());
        delete dc;
        EXPECT_EQ(row.alive, Alive(handle));
        EXPECT_TRUE(Alive(other));
        DeleteDC(other);
        // Handles the wrapper rightly left alive belong to the test and are deleted here.
        if (Alive(handle))
            DeleteDC(handle);
    }
}

TEST(XDCTest, CompatibleWithAnotherContext)
{
    XDC screen, memory;
    screen.CreateDisplayDC();
    memory.CreateCompatible(&screen);
    ASSERT_NE(nullptr, memory.GetHdc());
    EXPECT_EQ((DWORD)OBJ_MEMDC, GetObjectType(memory.GetHdc()));
    EXPECT_EQ(screen.GetDeviceCaps(BITSPIXEL), memory.GetDeviceCaps(BITSPIXEL));
}

// Paints the part to update red, ending the paint in one of three ways.
class Painter : public XMessageReceiver
{
    XDECLARE_DISPATCH_MAP(Painter)
public:
    enum Finish
    {
        END,
        DESTRUCTOR,
        DELETE_AS_XDC
    };
    Painter(XWindow* window, Finish finish) : m_window(window), m_finish(finish) {}
    void OnPaint(XDispatchState*)
    {
        ++m_paints;
        XPaintDC* dc = XNEW(XPaintDC)();
        dc->Begin(m_window);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(dc->GetHdc(), &dc->GetPaintStruct().rcPaint, red);
        DeleteObject(red);
        if (m_finish == END)
        {
            dc->End();
            m_forgotten = dc->GetHdc() == 0;
        }
        else if (m_finish == DELETE_AS_XDC)
        {
            // Goes through the base type, as code that knows just an XDC would. The paint must be
            // over and the handle forgotten afterwards.
            static_cast<XDC*>(dc)->Delete();
            m_forgotten = dc->GetHdc() == 0;
        }
        // With DESTRUCTOR this is the only thing that ends the paint.
        delete dc;
    }

    XWindow* m_window;
    Finish m_finish;
    int m_paints = 0;
    // Starts true because after DESTRUCTOR there is no wrapper left to ask; the other two endings
    // overwrite it.
    bool m_forgotten = true;
};

XBEGIN_DISPATCH_MAP(Painter, XMsgDispatch::s_id, 0)
XMSG_STATE(WM_PAINT, &Painter::OnPaint)
XEND_DISPATCH_MAP()

using XPaintDCTest = KvWindowTest;

TEST_F(XPaintDCTest, PaintsAndEndsThePaint)
{
    for (Painter::Finish finish : {Painter::END, Painter::DESTRUCTOR, Painter::DELETE_AS_XDC})
    {
        SCOPED_TRACE(finish);
        XWindow window;
        Painter painter(&window, finish);
        // Added before the window is made, so that even the first WM_PAINT finds the painter.
        window.AddReceiver(&painter, 0, 0);
        RECT rect = {900, 60, 960, 120};
        HWND hwnd = MakeWindow(window, rect, WS_POPUP | WS_VISIBLE);
        ASSERT_NE(nullptr, hwnd);
        // Marks the whole client area as needing paint, so that UpdateWindow sends WM_PAINT at
        // once instead of waiting for the queue.
        InvalidateRect(hwnd, 0, TRUE);
        UpdateWindow(hwnd);
        KvPumpMessages(100);
        // A lower bound, since showing the window may cause a paint of its own.
        EXPECT_LE(1, painter.m_paints);
        EXPECT_TRUE(painter.m_forgotten);
        // The paint covered the window: nothing is left to update.
        EXPECT_FALSE(GetUpdateRect(hwnd, 0, FALSE));
        // Read from the window itself: windows of other tests may lie on top of it.
        HDC own = GetDC(hwnd);
        // The window is 60 by 60, so this is a pixel at its middle.
        EXPECT_EQ(RGB(255, 0, 0), GetPixel(own, 30, 30));
        ReleaseDC(hwnd, own);
        // Destroyed while the painter and the window object still exist, as messages sent during
        // destruction may reach them.
        DestroyWindow(hwnd);
    }
}

TEST(XPaintDCNoWindow, BeginWithoutAWindowIsReported)
{
    KvAssertRecorder recorder;
    XPaintDC dc;
    dc.Begin(0);
    EXPECT_EQ(1u, recorder.AssertCount());
    EXPECT_EQ(nullptr, dc.GetHdc());
}

}  // namespace
