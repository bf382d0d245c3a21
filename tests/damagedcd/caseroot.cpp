/*
 * Keeps a tree of hard links to the CD, puts one damaged file into it for a case and takes it out
 * again. Damage builds the tree when first called, renames the file's folder to the stash and
 * fills a new folder under the old name; Restore reverses the renames. The two share m_folder and
 * m_temp, so each Damage, even a failed one, needs its Restore before the next. Folders no longer
 * wanted are renamed into done\, which has to exist already, as nothing here makes it.
 */
#include "caseroot.h"

#include <windows.h>
#include <vector>
#include "kvprocess.h"
#include "kvtempfolder.h"

namespace {

struct sEntry
{
    std::string name;
    bool folder;
};

// The folder's entries (a path ending with a backslash), without "." and "..".
std::vector<sEntry> Entries(const std::string& folder)
{
    std::vector<sEntry> entries;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    // A folder that cannot be searched gives the same empty list as one with nothing in it.
    if (search == INVALID_HANDLE_VALUE)
        return entries;
    do
    {
        std::string name = found.cFileName;
        if (name != "." && name != "..")
            entries.push_back({name, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return entries;
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A folder's path without its closing backslash, as MoveFile takes it.
std::string Bare(const std::string& folder)
{
    return folder.substr(0, folder.size() - 1);
}

// CREATE_NEW refuses a name that is already there. Writing through an existing hard link would
// change the CD's own file, as both names share the same data.
bool WriteNewFile(const std::string& path, const std::string& bytes)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, 0, CREATE_NEW, 0, 0);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD put = 0;
    // Empty content skips the write and still succeeds, with put and the size both 0; a one-byte
    // file cut in half ends up like this.
    BOOL good = bytes.empty() || WriteFile(file, bytes.data(), (DWORD)bytes.size(), &put, 0);
    CloseHandle(file);
    return good && put == bytes.size();
}

}  // namespace

std::string FileBytes(const std::string& path)
{
    std::string bytes;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0,
                              OPEN_EXISTING, 0, 0);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    bytes.resize(GetFileSize(file, 0));
    DWORD got = 0;
    if (!bytes.empty())
        ReadFile(file, &bytes[0], (DWORD)bytes.size(), &got, 0);
    // Cut to what was really read, so a failed read gives an empty string and not a run of zero
    // bytes.
    bytes.resize(got);
    CloseHandle(file);
    return bytes;
}

KvCaseRoot::KvCaseRoot(const std::string& cd, const std::string& work, int worker)
    : m_cd(cd), m_work(work), m_name(std::to_string(worker)), m_cases(0), m_built(false)
{
    m_root = work + "root-" + m_name + "\\";
    m_stash = work + "stash-" + m_name;
}

// A place below done\ for what this sweep puts away.
std::string KvCaseRoot::Done(const std::string& name) const
{
    return m_work + "done\\" + std::to_string(GetCurrentProcessId()) + "-" + name;
}

// A hard link needs both paths on one volume, so the work folder must share the CD's.
bool KvCaseRoot::Link(const std::string& relative, const std::string& source, std::string& problem) const
{
    if (CreateHardLinkA((m_root + relative).c_str(), source.c_str(), 0))
        return true;
    problem = m_root + relative + ": error " + std::to_string(GetLastError());
    return false;
}

// Every file of the CD linked, the folders made on the way.
bool KvCaseRoot::Build(std::string& problem)
{
    if (m_built)
        return true;
    // A root left by an earlier sweep may hold an older CD.
    for (const std::string& old : {Bare(m_root), m_stash})
        MoveFileA(old.c_str(), Done("old-" + old.substr(m_work.size())).c_str());
    m_built = true;
    CreateDirectoryA(m_root.c_str(), 0);
    // The folder made last; further files from the same folder skip the loop that makes its
    // parents.
    std::string made;
    KvTempFolder::VisitTree(
        m_cd,
        [&](const std::string& file) {
            std::string folder = file.substr(0, file.find_last_of('\\') + 1);
            for (size_t slash = folder.find('\\'); folder != made && slash != std::string::npos;
                 slash = folder.find('\\', slash + 1))
                CreateDirectoryA((m_root + folder.substr(0, slash)).c_str(), 0);
            made = folder;
            if (problem.empty())
                Link(file, m_cd + file, problem);
        },
        [](const std::string&) {});
    return problem.empty();
}

// The damaged file's folder made afresh without the file; its sub-folders moved in.
bool KvCaseRoot::Rebuild(const std::string& name, std::string& problem)
{
    std::string live = m_root + m_folder;
    // The rename fails if a stash is still there, so a case cannot start over one that was not
    // restored.
    if (!MoveFileA(Bare(live).c_str(), m_stash.c_str()) || !CreateDirectoryA(live.c_str(), 0))
    {
        problem = live + " was not set aside";
        return false;
    }
    for (const sEntry& entry : Entries(m_cd + m_folder))
    {
        // Sub-folders are renamed across, which spares linking their files again; Restore has to
        // carry them back.
        if (entry.folder)
            MoveFileA((m_stash + "\\" + entry.name).c_str(), (live + entry.name).c_str());
        else if (_stricmp(entry.name.c_str(), name.c_str()) != 0 &&
                 !Link(m_folder + entry.name, m_cd + m_folder + entry.name, problem))
            return false;
    }
    return true;
}

bool KvCaseRoot::Damage(const sCase& one, std::string& problem)
{
    ++m_cases;
    m_temp = m_work + "temp-" + m_name + "\\";
    CreateDirectoryA(m_temp.c_str(), 0);
    std::string program = KvFindProgram(one.walk.program.c_str());
    if (!Build(problem) || (!Exists(m_root + one.walk.program) && !Link(one.walk.program, program, problem)))
        return false;
    m_folder = one.file.substr(0, one.file.find_last_of('\\') + 1);
    std::string name = one.file.substr(m_folder.size());
    if (!Rebuild(name, problem))
        return false;
    if (one.damage != DAMAGE_MISSING &&
        !WriteNewFile(m_root + one.file, DamagedBytes(FileBytes(m_cd + one.file), one.damage, one.file)))
        problem = one.file + " was not written";
    return problem.empty();
}

void KvCaseRoot::Restore()
{
    std::string done = Done(m_name + "-" + std::to_string(m_cases));
    // The stash exists only once Rebuild has renamed the folder; without it there is nothing to
    // swap back.
    if (!m_folder.empty() && Exists(m_stash))
    {
        std::string live = m_root + m_folder;
        for (const sEntry& entry : Entries(m_cd + m_folder))
            if (entry.folder)
                MoveFileA((live + entry.name).c_str(), (m_stash + "\\" + entry.name).c_str());
        MoveFileA(Bare(live).c_str(), done.c_str());
        // Works only after the case's folder has given up the name.
        MoveFileA(m_stash.c_str(), Bare(live).c_str());
    }
    MoveFileA(Bare(m_temp).c_str(), (done + "-temp").c_str());
    m_folder.clear();
}
