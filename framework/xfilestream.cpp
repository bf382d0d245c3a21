#include "xfilestream.h"

namespace {

// The highest creation bit wins.
DWORD Disposition(unsigned int mode)
{
    if (mode & XFileStream::MODE_TRUNCATE_EXISTING)
        return TRUNCATE_EXISTING;
    if (mode & XFileStream::MODE_OPEN_ALWAYS)
        return OPEN_ALWAYS;
    if (mode & XFileStream::MODE_CREATE_ALWAYS)
        return CREATE_ALWAYS;
    if (mode & XFileStream::MODE_CREATE_NEW)
        return CREATE_NEW;
    return OPEN_EXISTING;
}

// ReadFile or WriteFile on an open file; a failed call counts no bytes.
template <class CALL, class BUFFER>
void Transfer(CALL call, HANDLE file, BUFFER buffer, unsigned int count, unsigned int* out)
{
    DWORD done = 0;
    if (file && !call(file, buffer, count, &done, 0))
        done = 0;
    if (out)
        *out = done;
}

}  // namespace

XFileStream::XFileStream() : m_file(0)
{
}

XFileStream::~XFileStream()
{
    Close();
}

unsigned int XFileStream::Open(const char* name, unsigned int mode, unsigned int)
{
    Close();
    XASSERT(name != 0);
    if (!name)
        return RESULT_FAILED;
    DWORD access = 0;
    if (mode & MODE_READ)
        access |= GENERIC_READ;
    if (mode & MODE_WRITE)
        access |= GENERIC_WRITE;
    if (!access)
        return RESULT_NO_ACCESS;
    HANDLE file = CreateFileA(name, access, FILE_SHARE_READ, 0, Disposition(mode), FILE_ATTRIBUTE_NORMAL, 0);
    if (file == INVALID_HANDLE_VALUE)
    {
        DWORD error = GetLastError();
        return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? RESULT_EXISTS : RESULT_FAILED;
    }
    m_file = file;
    return 0;
}

void XFileStream::Close()
{
    if (!m_file)
        return;
    CloseHandle(m_file);
    m_file = 0;
}

unsigned int XFileStream::Read(void* buffer, unsigned int count, unsigned int* read)
{
    XASSERT(m_file != 0);
    Transfer(ReadFile, m_file, buffer, count, read);
    return 0;
}

unsigned int XFileStream::Write(const void* buffer, unsigned int count, unsigned int* written)
{
    XASSERT(m_file != 0);
    Transfer(WriteFile, m_file, buffer, count, written);
    return 0;
}

unsigned int XFileStream::Seek(int offset, int origin)
{
    static const DWORD methods[3] = {FILE_BEGIN, FILE_CURRENT, FILE_END};
    XASSERT(m_file != 0);
    XASSERT(origin >= 0 && origin <= 2);
    if (!m_file || origin < 0 || origin > 2)
        return INVALID_SET_FILE_POINTER;
    return SetFilePointer(m_file, offset, 0, methods[origin]);
}

unsigned int XFileStream::GetSize()
{
    XASSERT(m_file != 0);
    return m_file ? GetFileSize(m_file, 0) : 0;
}
