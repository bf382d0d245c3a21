/*
 * Finds out whether windows really reach the screen, and reads pixels back from the screen or a
 * window for tests to compare or save. The display check paints a small window and reads it
 * through the screen's own DC, pumping messages between tries. Every pixel read goes through Grab,
 * which copies a rectangle into a 32-bit top-down bitmap; an empty vector from it means failure,
 * and callers pass that on as an empty result. The savers set the fourth byte before writing the
 * BMP, while the pixel readers clear it.
 */
#include "kvscreen.h"

#include <vector>
#include "kvprocess.h"

namespace {

const COLORREF kProbeColour = RGB(18, 52, 86);

// Test programs run side by side on one screen: each probes its own spot.
POINT ProbeSpot()
{
    // The screen is divided into 16-pixel cells and the process id, scattered by a wrapping 32-bit
    // multiplication, picks one. On a 1920x1080 screen there are 120 x 67 = 8040 cells; process id
    // 4 gives 2027808452, cell 7892, so column 92 and row 65, the point (1472, 1040). With no
    // columns or rows the point is (0, 0).
    int columns = GetSystemMetrics(SM_CXSCREEN) / 16, rows = GetSystemMetrics(SM_CYSCREEN) / 16;
    DWORD spot = (GetCurrentProcessId() * 2654435761u) % (DWORD)(columns > 0 && rows > 0 ? columns * rows : 1);
    POINT point = {(LONG)(spot % (columns ? columns : 1)) * 16, (LONG)(spot / (columns ? columns : 1)) * 16};
    return point;
}

HWND MakeProbeWindow()
{
    POINT spot = ProbeSpot();
    // A popup without a border is all client area, so the fill covers the whole 16x16 square.
    // Topmost keeps ordinary windows from covering the pixel that is read back.
    return CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP | WS_VISIBLE, spot.x, spot.y, 16,
                           16, NULL, NULL, GetModuleHandleA(NULL), NULL);
}

bool ShowsProbeColour(HWND window)
{
    HDC dc = GetDC(window);
    RECT rect = {0, 0, 16, 16};
    HBRUSH brush = CreateSolidBrush(kProbeColour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
    GdiFlush();
    ReleaseDC(window, dc);
    RECT place;
    GetWindowRect(window, &place);
    // The colour is read from the screen, not from the window's DC, since only the screen proves
    // that the drawing arrived.
    HDC screen = GetDC(NULL);
    COLORREF seen = GetPixel(screen, place.left + 8, place.top + 8);
    ReleaseDC(NULL, screen);
    return seen == kProbeColour;
}

// The screen leaves the fourth byte mostly 0, and viewers would take it for transparency.
void MakeOpaque(void* bits, int pixels)
{
    BYTE* pixel = (BYTE*)bits;
    for (int i = 0; bits && i < pixels; ++i)
        pixel[i * 4 + 3] = 0xFF;
}

bool WriteBmp(const std::string& path, int width, int height, const void* bits)
{
    // Rows of 32-bit pixels need no padding: 100 x 50 gives 20000 bytes, after 54 bytes of
    // headers.
    DWORD imageSize = (DWORD)width * height * 4;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + imageSize;
    info.biSize = sizeof info;
    info.biWidth = width;
    // A negative height marks the rows as top-down, the order Grab delivers.
    info.biHeight = -height;
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biCompression = BI_RGB;
    HANDLE out = CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    if (out == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok = WriteFile(out, &file, sizeof file, &written, NULL) &&
              WriteFile(out, &info, sizeof info, &written, NULL) && WriteFile(out, bits, imageSize, &written, NULL) &&
              written == imageSize;
    CloseHandle(out);
    return ok;
}

}  // namespace

void KvPumpMessages(DWORD milliseconds)
{
    DWORD start = GetTickCount();
    // Messages are handled at least once, even for a time of 0. The unsigned difference stays
    // right when the tick count wraps.
    do
    {
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(5);
    } while (GetTickCount() - start < milliseconds);
}

bool KvHasDisplay()
{
    HWND window = MakeProbeWindow();
    if (!window)
        return false;
    UpdateWindow(window);
    bool real = false;
    // A new window may take a while to appear, so it is repainted up to 100 times, at least 20 ms
    // apart, about two seconds before giving up.
    for (int tries = 0; tries < 100 && !real; ++tries)
    {
        KvPumpMessages(20);
        real = ShowsProbeColour(window);
    }
    DestroyWindow(window);
    return real;
}

namespace {

// The pixels of a rectangle of a device context, 32-bit, rows top-down; none when the
// copy cannot be made.
std::vector<DWORD> Grab(HDC source, int x, int y, int width, int height)
{
    std::vector<DWORD> pixels;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = NULL;
    HDC memory = CreateCompatibleDC(source);
    HBITMAP bitmap = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, source, x, y, SRCCOPY);
    // GDI may batch the copy; it must be finished before the bitmap's memory is read directly.
    GdiFlush();
    if (bits)
        pixels.assign((const DWORD*)bits, (const DWORD*)bits + (size_t)width * height);
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return pixels;
}

}  // namespace

std::vector<DWORD> KvWindowPixels(HWND window, const RECT& rect)
{
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0)
        return std::vector<DWORD>();
    HDC source = window ? GetWindowDC(window) : GetDC(NULL);
    std::vector<DWORD> pixels = Grab(source, rect.left, rect.top, width, height);
    ReleaseDC(window, source);
    // The fourth byte is undefined as colour; clearing it lets pixels compare equal to 0xRRGGBB
    // values.
    for (DWORD& pixel : pixels)
        pixel &= 0xFFFFFF;
    return pixels;
}

std::vector<DWORD> KvScreenPixels(const RECT& rect)
{
    return KvWindowPixels(NULL, rect);
}

std::string KvSaveScreenshot(const char* name, HWND window)
{
    RECT rect = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (window)
        GetWindowRect(window, &rect);
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0)
        return std::string();
    // A window is read through its own DC, so other windows on the shared screen do not show.
    HDC source = window ? GetWindowDC(window) : GetDC(NULL);
    // GetWindowRect gives screen coordinates, but a window's DC starts at its own corner: a window
    // at (300, 200) is read from (0, 0).
    std::vector<DWORD> pixels = Grab(source, window ? 0 : rect.left, window ? 0 : rect.top, width, height);
    ReleaseDC(window, source);
    if (pixels.empty())
        return std::string();
    MakeOpaque(pixels.data(), width * height);
    std::string path = KvTestOutputDir() + "\\" + name + ".bmp";
    return WriteBmp(path, width, height, pixels.data()) ? path : std::string();
}

bool KvSaveScreenBmp(const std::string& path, const RECT& rect)
{
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    std::vector<DWORD> pixels = KvScreenPixels(rect);
    // An empty or inverted rectangle also ends here, so the sizes below are positive.
    if (pixels.empty())
        return false;
    MakeOpaque(pixels.data(), width * height);
    return WriteBmp(path, width, height, pixels.data());
}
