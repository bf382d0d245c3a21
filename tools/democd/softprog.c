/* The programs and installers of the demo CD's software sections. When run, it writes the
   marker file "Vantora_run_<its own file name>.txt" into the temporary folder, holding its
   own path and its working folder, one a line, and ends; so a run can be seen. */
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show)
{
    char self[MAX_PATH], folder[MAX_PATH], temp[MAX_PATH], marker[2 * MAX_PATH + 32], text[2 * MAX_PATH + 8];
    const char* name;
    HANDLE file;
    DWORD written;
    (void)instance, (void)previous, (void)commandLine, (void)show;
    if (!GetModuleFileNameA(0, self, MAX_PATH) || !GetCurrentDirectoryA(MAX_PATH, folder) ||
        !GetTempPathA(MAX_PATH, temp))
        return 1;
    name = self;
    for (const char* p = self; *p; ++p)
        if (*p == '\\' || *p == '/')
            name = p + 1;
    wsprintfA(marker, "%sVantora_run_%s.txt", temp, name);
    wsprintfA(text, "%s\r\n%s\r\n", self, folder);
    file = CreateFileA(marker, GENERIC_WRITE, 0, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, 0);
    if (file == INVALID_HANDLE_VALUE)
        return 2;
    WriteFile(file, text, lstrlenA(text), &written, 0);
    CloseHandle(file);
    return 0;
}
