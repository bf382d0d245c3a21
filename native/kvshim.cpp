// Native builds only: the shim's files, debug output, message box and code-page conversion.
#ifndef _WIN32
#define _FILE_OFFSET_BITS 64
#include "kvplatform.h"

#include <errno.h>
#include <fcntl.h>
#include <iconv.h>
#include <stdio.h>
#include <string.h>
#include <string>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

// Kept per thread, as on Windows, so a failure in one thread cannot replace the code another is
// about to read.
thread_local DWORD g_lastError = 0;

const DWORD kErrorInsufficientBuffer = 122;

// A handle is the descriptor + 1, so no open file has the handle 0.
int Descriptor(HANDLE handle)
{
    // A null handle becomes -1 and INVALID_HANDLE_VALUE becomes -2, so the system calls refuse
    // both with EBADF.
    return (int)(intptr_t)handle - 1;
}

HANDLE HandleOf(int descriptor)
{
    return (HANDLE)(intptr_t)(descriptor + 1);
}

DWORD ErrorOf(int error)
{
    switch (error)
    {
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EEXIST:
        return ERROR_FILE_EXISTS;
    case EBADF:
        return ERROR_INVALID_HANDLE;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    default:
        return ERROR_ACCESS_DENIED;
    }
}

// FALSE is 0, so this also serves MultiByteToWideChar, which reports failure as 0.
BOOL Fail(DWORD error)
{
    g_lastError = error;
    return FALSE;
}

// -1 for a disposition that does not exist or cannot go with the access.
int OpenFlags(DWORD access, DWORD disposition)
{
    // An access with neither bit set opens the file read-only.
    bool read = access & GENERIC_READ, write = access & GENERIC_WRITE;
    int flags = O_CLOEXEC | (read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY);
    switch (disposition)
    {
    case CREATE_NEW:
        return flags | O_CREAT | O_EXCL;
    case CREATE_ALWAYS:
        return flags | O_CREAT | O_TRUNC;
    case OPEN_EXISTING:
        return flags;
    case OPEN_ALWAYS:
        return flags | O_CREAT;
    case TRUNCATE_EXISTING:
        // Truncating needs write access; POSIX leaves O_TRUNC with a read-only open undefined.
        return write ? flags | O_TRUNC : -1;
    default:
        return -1;
    }
}

// Takes each wchar_t as a whole code point, so surrogate pairs are not joined. U+0159 takes the
// two-byte branch and gives C5 99. Null gives an empty string.
std::string Utf8(LPCWSTR text)
{
    std::string out;
    for (; text && *text; ++text)
    {
        unsigned int c = (unsigned int)*text;
        if (c < 0x80)
            out += (char)c;
        else if (c < 0x800)
            out += {(char)(0xC0 | c >> 6), (char)(0x80 | (c & 0x3F))};
        else if (c < 0x10000)
            out += {(char)(0xE0 | c >> 12), (char)(0x80 | (c >> 6 & 0x3F)), (char)(0x80 | (c & 0x3F))};
        else
            out += {(char)(0xF0 | c >> 18), (char)(0x80 | (c >> 12 & 0x3F)), (char)(0x80 | (c >> 6 & 0x3F)),
                    (char)(0x80 | (c & 0x3F))};
    }
    return out;
}

}  // namespace

DWORD GetLastError()
{
    return g_lastError;
}

void SetLastError(DWORD error)
{
    g_lastError = error;
}

HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD, void* security, DWORD disposition, DWORD, HANDLE templateFile)
{
    int flags = OpenFlags(access, disposition);
    // Arguments the shim cannot honour are refused before anything is opened or created.
    if (!name || security || templateFile || flags < 0)
    {
        g_lastError = ERROR_INVALID_PARAMETER;
        return INVALID_HANDLE_VALUE;
    }
    std::string path = name;
    for (char& c : path)
        if (c == '\\')
            c = '/';
    int descriptor = open(path.c_str(), flags, 0666);
    if (descriptor < 0)
    {
        g_lastError = ErrorOf(errno);
        return INVALID_HANDLE_VALUE;
    }
    struct stat status;
    // A read-only open succeeds on a directory, so directories are turned away here, after closing
    // the descriptor.
    if (fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode))
    {
        close(descriptor);
        g_lastError = ERROR_ACCESS_DENIED;
        return INVALID_HANDLE_VALUE;
    }
    g_lastError = 0;
    return HandleOf(descriptor);
}

// Like Windows on a disk file: the whole count, unless the end of the file or an error comes first.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD count, DWORD* read, void*)
{
    DWORD done = 0;
    while (done < count)
    {
        // One read may return fewer bytes than asked, so each pass continues behind those already
        // in the buffer.
        ssize_t got = ::read(Descriptor(file), (char*)buffer + done, count - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
        {
            if (read)
                *read = done;
            return Fail(ErrorOf(errno));
        }
        // The end of the file is a success with a short count: at the very end the result is TRUE
        // and *read is 0.
        if (got == 0)
            break;
        done += (DWORD)got;
    }
    if (read)
        *read = done;
    return TRUE;
}

BOOL WriteFile(HANDLE file, const void* buffer, DWORD count, DWORD* written, void*)
{
    DWORD done = 0;
    while (done < count)
    {
        ssize_t put = ::write(Descriptor(file), (const char*)buffer + done, count - done);
        if (put < 0 && errno == EINTR)
            continue;
        // A write that takes nothing counts as a failure, since retrying it could loop forever;
        // errno is consulted only for a negative result.
        if (put <= 0)
        {
            if (written)
                *written = done;
            return Fail(put < 0 ? ErrorOf(errno) : ERROR_ACCESS_DENIED);
        }
        done += (DWORD)put;
    }
    if (written)
        *written = done;
    return TRUE;
}

DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD method)
{
    // Ordered as FILE_BEGIN, FILE_CURRENT and FILE_END (0, 1, 2), so the checked method is the
    // index.
    static const int origins[3] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (method > FILE_END)
    {
        g_lastError = ERROR_INVALID_PARAMETER;
        return INVALID_SET_FILE_POINTER;
    }
    // With a high half, the two form one signed 64-bit distance: -1 and 0xFFFFFFF0 give -16. The
    // DWORD cast keeps the low half's sign out of the high half. Without one, the low half's own
    // sign counts.
    long long offset = distanceHigh ? (long long)((unsigned long long)(DWORD)*distanceHigh << 32 | (DWORD)distance)
                                    : (long long)distance;
    off_t position = lseek(Descriptor(file), (off_t)offset, origins[method]);
    if (position < 0)
    {
        // The method is already checked, so EINVAL here means a position before the start of the
        // file.
        g_lastError = errno == EINVAL ? ERROR_NEGATIVE_SEEK : ErrorOf(errno);
        return INVALID_SET_FILE_POINTER;
    }
    if (distanceHigh)
        *distanceHigh = (LONG)(position >> 32);
    // The low half of a real position can equal INVALID_SET_FILE_POINTER, as at 0x1FFFFFFFF; a
    // last error of 0 tells the caller it is no failure.
    g_lastError = 0;
    return (DWORD)position;
}

DWORD GetFileSize(HANDLE file, DWORD* sizeHigh)
{
    struct stat status;
    if (fstat(Descriptor(file), &status) != 0)
    {
        g_lastError = ErrorOf(errno);
        return INVALID_FILE_SIZE;
    }
    // A 5 GiB file, 0x140000000 bytes, gives 1 here and returns 0x40000000.
    if (sizeHigh)
        *sizeHigh = (DWORD)((unsigned long long)status.st_size >> 32);
    return (DWORD)status.st_size;
}

BOOL CloseHandle(HANDLE handle)
{
    if (close(Descriptor(handle)) != 0)
        return Fail(ErrorOf(errno));
    return TRUE;
}

void OutputDebugStringA(LPCSTR text)
{
    if (text)
        fputs(text, stderr);
}

int MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT)
{
    fprintf(stderr, "%s: %s\n", Utf8(caption).c_str(), Utf8(text).c_str());
    return IDOK;
}

// Bytes the code page leaves undefined become the code point of the same value, as on Windows.
int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR text, int length, LPWSTR wide, int wideLength)
{
    char name[16];
    snprintf(name, sizeof(name), "CP%u", codePage);
    iconv_t converter = text ? iconv_open("WCHAR_T", name) : (iconv_t)-1;
    if (converter == (iconv_t)-1)
        return Fail(ERROR_INVALID_PARAMETER);
    // A negative length means terminated text; the terminator is then converted too and counted in
    // the result.
    size_t count = length < 0 ? strlen(text) + 1 : (size_t)length;
    std::wstring out(count, L'\0');
    char* from = const_cast<char*>(text);
    size_t fromLeft = count;
    char* to = (char*)&out[0];
    size_t toLeft = count * sizeof(wchar_t);
    // iconv stops with from at the byte it cannot convert. That byte is stored by value, so 0x81
    // in Windows-1250 becomes U+0081, and the conversion resumes behind it. Any other error ends
    // the loop with what was made so far.
    while (fromLeft > 0 && iconv(converter, &from, &fromLeft, &to, &toLeft) == (size_t)-1 && errno == EILSEQ)
    {
        *(wchar_t*)to = (wchar_t)(unsigned char)*from;
        ++from, --fromLeft;
        to += sizeof(wchar_t), toLeft -= sizeof(wchar_t);
    }
    iconv_close(converter);
    int made = (int)((to - (char*)&out[0]) / sizeof(wchar_t));
    // A wideLength of 0 only asks for the size needed, so wide is not touched and may be null.
    if (wideLength == 0)
        return made;
    if (made > wideLength)
        return Fail(kErrorInsufficientBuffer);
    wmemcpy(wide, out.data(), made);
    return made;
}

void Sleep(DWORD milliseconds)
{
    // 1500 milliseconds become 1 second and 500000000 nanoseconds; the nanosecond field must stay
    // below one second.
    struct timespec rest = {(time_t)(milliseconds / 1000), (long)(milliseconds % 1000) * 1000000L};
    // An interrupted nanosleep writes the time left into rest, so the next call sleeps only for
    // the remainder.
    while (nanosleep(&rest, &rest) != 0 && errno == EINTR)
    {
    }
}

#endif
