// Includes the Windows headers before the framework's, the other order from xextobjvariable_test.cpp.
#ifdef _WIN32
#include <windows.h>
#include <mmsystem.h>
#endif
#include <gtest/gtest.h>
#include "windowsnames.h"

#if defined(GetObject) || defined(LoadImage) || defined(PlaySound)
#error "a Windows switch macro is defined"
#endif

// The three members return different numbers, so the test in the other file can tell which one
// ran.
int KvWindowsNames::GetObject()
{
    return 1;
}

int KvWindowsNames::LoadImage()
{
    return 2;
}

int KvWindowsNames::PlaySound()
{
    return 3;
}

// Compiled after the Windows headers, so the GetObject call links only if its name was left
// unchanged.
void* KvWindowsNamesObject(void* object)
{
    XExtObjVariable value;
    value.SetObject(object, 0, 1);
    return value.GetObject();
}

#ifdef _WIN32
TEST(WindowsNames, WindowsFunctionsStayReachableByTheirAnsiNames)
{
    // Taking the address makes the linker need the function.
    EXPECT_NE(nullptr, (void*)&GetObjectA);
    EXPECT_NE(nullptr, (void*)&LoadImageA);
    EXPECT_NE(nullptr, (void*)&PlaySoundA);
}
#endif
