// Native builds: the test helper KvTempFolder over POSIX, used in place of
// tests/support/kvtempfolder.h (which is made of Windows calls); the same interface.
#ifndef KVTEMPFOLDER_H
#define KVTEMPFOLDER_H

#include <ftw.h>
#include <stdio.h>
#include <stdlib.h>
#include <string>

class KvTempFolder
{
public:
    KvTempFolder()
    {
        const char* temp = getenv("TMPDIR");
        std::string pattern = std::string(temp && *temp ? temp : "/tmp") + "/kvtest_XXXXXX";
        if (mkdtemp(&pattern[0]))
            m_path = pattern + "/";
    }
    ~KvTempFolder()
    {
        if (!m_path.empty())
            nftw(m_path.c_str(), &RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    }

    // The folder's path ends with a separator.
    const std::string& Path() const { return m_path; }
    std::string Path(const std::string& name) const { return m_path + name; }

    void Write(const std::string& name, const std::string& bytes) const
    {
        FILE* file = fopen(NativePath(name).c_str(), "wb");
        if (!file)
            return;
        fwrite(bytes.data(), 1, bytes.size(), file);
        fclose(file);
    }
    // The file's bytes; "<missing>" when there is no such file.
    std::string Read(const std::string& name) const
    {
        FILE* file = fopen(NativePath(name).c_str(), "rb");
        if (!file)
            return "<missing>";
        std::string bytes;
        char block[4096];
        size_t got;
        while ((got = fread(block, 1, sizeof(block), file)) > 0)
            bytes.append(block, got);
        fclose(file);
        return bytes;
    }

private:
    KvTempFolder(const KvTempFolder&);
    KvTempFolder& operator=(const KvTempFolder&);

    // Names may use backslashes, as the file functions of the shim accept them.
    std::string NativePath(const std::string& name) const
    {
        std::string path = Path(name);
        for (char& c : path)
            if (c == '\\')
                c = '/';
        return path;
    }
    static int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

    std::string m_path;
};

#endif
