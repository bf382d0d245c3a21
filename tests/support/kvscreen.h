// Window tests: is there a real display, and pictures of what was drawn for a person to look at.
#ifndef KVSCREEN_H
#define KVSCREEN_H

#include "kvplatform.h"
#include <string>
#include <vector>

// True when windows really draw: a small window made here shows a colour and reads it back.
// Without a display Wine draws nothing and reports no error, so window tests check this first.
bool KvHasDisplay();

// Handles this thread's window messages for about the given time, so that what was drawn
// has reached the screen.
void KvPumpMessages(DWORD milliseconds);

// What the screen shows in a rectangle, 0xRRGGBB, rows top-down.
std::vector<DWORD> KvScreenPixels(const RECT& rect);

// What a window shows in a rectangle of its own (window coordinates), read through its DC so
// that other windows on the shared screen do not show.
std::vector<DWORD> KvWindowPixels(HWND window, const RECT& rect);

// Saves what the screen shows (or only the window's rectangle) as <test-output>\<name>.bmp.
// Returns the file's path, or an empty string when it could not be written.
std::string KvSaveScreenshot(const char* name, HWND window = NULL);

// Saves what the screen shows in a rectangle as a BMP file at the path.
bool KvSaveScreenBmp(const std::string& path, const RECT& rect);

#endif
