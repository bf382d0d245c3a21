#include "xfiledirectory.h"
#include "xfilestream.h"

#include <string.h>

namespace {

char g_noRoot[1] = {0};

}  // namespace

XFileDirectory::XFileDirectory() : m_root(g_noRoot), m_nameBuffer(0)
{
    m_nameBuffer = (char*)XDebugAlloc(NAME_BUFFER_SIZE, 0, XFILE, __LINE__);
    m_nameBuffer[0] = 0;
}

XFileDirectory::~XFileDirectory()
{
    if (m_root != g_noRoot)
        XDebugFree(m_root);
    XDebugFree(m_nameBuffer);
}

void XFileDirectory::SetRoot(const char* path)
{
    XASSERT(path != 0);
    if (!path)
        return;
    unsigned int length = (unsigned int)strlen(path) + 1;
    char* copy = (char*)XDebugAlloc(length, 0, XFILE, __LINE__);
    memcpy(copy, path, length);
    if (m_root != g_noRoot)
        XDebugFree(m_root);
    m_root = copy;
}

// A name that does not fit the name buffer behind the root opens nothing.
XStream* XFileDirectory::OpenStream(const char* name, unsigned int mode, unsigned int reserved)
{
    XASSERT(name != 0);
    if (!name)
        return 0;
    size_t rootLength = strlen(m_root);
    size_t nameLength = strlen(name);
    if (!XDATA_CHECK(rootLength + nameLength < NAME_BUFFER_SIZE))
        return 0;
    memcpy(m_nameBuffer, m_root, rootLength);
    memcpy(m_nameBuffer + rootLength, name, nameLength + 1);
    XFileStream* stream = XNEW(XFileStream)();
    if (stream->Open(m_nameBuffer, mode, reserved) != 0)
    {
        stream->Release();
        return 0;
    }
    return stream;
}
