// A bare Win32 program beside which menubench times the menu's start-up: it opens one
// 800 x 600 popup window, paints it once from a 24-bit picture with StretchDIBits (as the
// menu presents its back buffer), reports when that paint is done and closes. No framework.
// Built with BARE_MENU_IMPORTS it also imports every library the menu imports, so that Wine
// loads them before it starts.
#include <windows.h>
#include <vector>
#include "benchreport.h"
#ifdef BARE_MENU_IMPORTS
#include <commdlg.h>
#include <shellapi.h>
#include <vfw.h>
#endif

namespace {

#ifdef BARE_MENU_IMPORTS
void* const s_imports[] = {(void*)&GetSaveFileNameA, (void*)&ShellExecuteA, (void*)&MCIWndCreateA,
                           (void*)&mciSendStringA, (void*)&RegOpenKeyExA};
#endif

const int kWidth = 800;
const int kHeight = 600;

BenchReport s_report;
std::vector<unsigned char> s_picture;
BITMAPINFOHEADER s_header;
bool s_painted = false;

void MakePicture()
{
    s_picture.resize((size_t)kWidth * kHeight * 3);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            unsigned char* p = &s_picture[((size_t)y * kWidth + x) * 3];
            p[0] = (unsigned char)x, p[1] = (unsigned char)y, p[2] = (unsigned char)(x ^ y);
        }
    s_header = {sizeof(s_header), kWidth, kHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
}

void Paint(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    StretchDIBits(dc, 0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, s_picture.data(), (const BITMAPINFO*)&s_header,
                  DIB_RGB_COLORS, SRCCOPY);
    EndPaint(window, &paint);
    if (s_painted)
        return;
    s_painted = true;
    s_report.Moment("@painted");
    PostMessageA(window, WM_CLOSE, 0, 0);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_PAINT:
        Paint(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    s_report.Moment("@entry");
#ifdef BARE_MENU_IMPORTS
    for (void* function : s_imports)
        if (!function)
            return 1;
#endif
    MakePicture();
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &WindowProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    windowClass.lpszClassName = "KV_BARE";
    RegisterClassA(&windowClass);
    int x = (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
    HWND window = CreateWindowExA(0, "KV_BARE", "Bare window", WS_POPUP, x, y, kWidth, kHeight, 0, 0, instance, 0);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    MSG message;
    while (GetMessageA(&message, 0, 0, 0) > 0)
        DispatchMessageA(&message);
    s_report.Flush();
    return 0;
}
