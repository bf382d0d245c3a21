// Opens file streams by name below a root folder (the root ends with a separator).
#ifndef XFILEDIRECTORY_H
#define XFILEDIRECTORY_H

#include "xdirectory.h"

class XFileDirectory : public XDirectory
{
public:
    enum
    {
        NAME_BUFFER_SIZE = 1024
    };

    XFileDirectory();
    virtual ~XFileDirectory();

    XStream* OpenStream(const char* name, unsigned int mode, unsigned int reserved) override;
    virtual void SetRoot(const char* path);

    const char* GetRoot() const { return m_root; }

private:
    XFileDirectory(const XFileDirectory&) = delete;
    XFileDirectory& operator=(const XFileDirectory&) = delete;

    char* m_root;
    char* m_nameBuffer;
};

#endif
