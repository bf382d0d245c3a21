// A fresh folder below the temporary folder, removed with everything in it afterwards.
#ifndef KVTEMPFOLDER_H
#define KVTEMPFOLDER_H

#include <stdio.h>
#include <string>
#include "kvplatform.h"
#ifndef _WIN32
#include <ftw.h>
#include <stdlib.h>
#endif

class KvTempFolder
{
public:
    KvTempFolder() { Make(); }
    ~KvTempFolder() { RemoveTree(m_path); }

    // The folder's path ends with a separator.
    const std::string& Path() const { return m_path; }
    std::string Path(const std::string& name) const { return m_path + name; }

    void Write(const std::string& name, const std::string& bytes) const
    {
        FILE* file = fopen(HostPath(name).c_str(), "wb");
        if (!file)
            return;
        fwrite(bytes.data(), 1, bytes.size(), file);
        fclose(file);
    }
    // The file's bytes; "<missing>" when there is no such file.
    std::string Read(const std::string& name) const
    {
        FILE* file = fopen(HostPath(name).c_str(), "rb");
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

#ifdef _WIN32
    // Visits the tree below folder (a path ending with a backslash): file(relative path) for each
    // file, done(relative path ending with a backslash) for each sub-folder after its contents.
    template <class File, class Done>
    static void VisitTree(const std::string& folder, File file, Done done, const std::string& relative = "")
    {
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((folder + relative + "*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return;
        do
        {
            std::string name = found.cFileName;
            if (name == "." || name == "..")
                continue;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            {
                VisitTree(folder, file, done, relative + name + "\\");
                done(relative + name + "\\");
            }
            else
                file(relative + name);
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
#endif

private:
    KvTempFolder(const KvTempFolder&);
    KvTempFolder& operator=(const KvTempFolder&);

#ifdef _WIN32
    void Make()
    {
        static volatile LONG s_counter = 0;
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        char name[64];
        snprintf(name, sizeof(name), "kvtest_%lu_%ld_%lu\\", GetCurrentProcessId(), InterlockedIncrement(&s_counter),
                 GetTickCount());
        m_path = std::string(temp) + name;
        CreateDirectoryA(m_path.c_str(), 0);
    }
    std::string HostPath(const std::string& name) const
    {
        return Path(name);
    }
    static void RemoveTree(const std::string& folder)
    {
        VisitTree(
            folder, [&](const std::string& file) { DeleteFileA((folder + file).c_str()); },
            [&](const std::string& sub) { RemoveDirectoryA((folder + sub).c_str()); });
        RemoveDirectoryA(folder.c_str());
    }
#else
    // Native builds: a POSIX folder; names may use backslashes, as the shim's file functions do.
    void Make()
    {
        const char* temp = getenv("TMPDIR");
        std::string pattern = std::string(temp && *temp ? temp : "/tmp") + "/kvtest_XXXXXX";
        if (mkdtemp(&pattern[0]))
            m_path = pattern + "/";
    }
    std::string HostPath(const std::string& name) const
    {
        std::string path = Path(name);
        for (char& c : path)
            if (c == '\\')
                c = '/';
        return path;
    }
    static int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
    {
        return remove(path);
    }
    static void RemoveTree(const std::string& folder)
    {
        if (!folder.empty())
            nftw(folder.c_str(), &RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    }
#endif

    std::string m_path;
};

#endif
