// Debuggee for the capture tool's checks: debug output around a breakpoint and an exception
// that the program handles itself, then the exit code given as the first argument.
#include <windows.h>
#include <cstdlib>

static LONG WINAPI ContinueOwnException(EXCEPTION_POINTERS* pointers)
{
    if (pointers->ExceptionRecord->ExceptionCode != 0xE0000001)
        return EXCEPTION_CONTINUE_SEARCH;
    OutputDebugStringA("|handled");
    return EXCEPTION_CONTINUE_EXECUTION;
}

int main(int argc, char** argv)
{
    OutputDebugStringA("one\r\n");
    __debugbreak();
    OutputDebugStringA("two");
    OutputDebugStringA("\xe8\xed");
    AddVectoredExceptionHandler(1, ContinueOwnException);
    RaiseException(0xE0000001, 0, 0, NULL);
    return argc > 1 ? atoi(argv[1]) : 0;
}
