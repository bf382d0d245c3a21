// A worker's data root for the sweep's cases: hard links to the generated CD, made once. For a
// case only the damaged file's folder is made afresh (links to its other files, its sub-folders
// moved in, the damaged file written), while the folder as it was waits aside.
// Wine checks sharing by a file's inode, so deleting a link would refuse the other cases'
// programs their files while the deletion runs: links are never deleted here. A case's folder
// goes to <work>\done\ afterwards, which run.sh empties from outside Wine.
#ifndef CASEROOT_H
#define CASEROOT_H

#include <string>
#include "damagedcase.h"

// A file's bytes; empty when it cannot be read.
std::string FileBytes(const std::string& path);

class KvCaseRoot
{
public:
    // cd and work end with a backslash; worker names the root.
    KvCaseRoot(const std::string& cd, const std::string& work, int worker);

    // The root holds the case's damage and its program; problem says what failed.
    bool Damage(const sCase& one, std::string& problem);
    // The folder as it was back in its place; the case's folder and the temporary folder
    // moved to done\.
    void Restore();
    // Ends with a backslash.
    const std::string& Path() const { return m_root; }
    // The case's own temporary folder, fresh for each case; ends with a backslash.
    const std::string& Temp() const { return m_temp; }

private:
    bool Build(std::string& problem);
    bool Link(const std::string& relative, const std::string& source, std::string& problem) const;
    bool Rebuild(const std::string& name, std::string& problem);
    std::string Done(const std::string& name) const;

    std::string m_cd, m_work, m_name, m_root, m_stash, m_temp;
    std::string m_folder;  // the damaged file's folder, below the root, while a case runs
    int m_cases;
    bool m_built;
};

#endif
