// The sweep's table from data-file patterns to walks: one line a rule, the first that matches
// a file wins:   <pattern> <walk file> <program> [arguments...]
// A pattern is a path below the data root with '/' between folders; '*' stands for any run of
// characters, '/' included; case does not matter. '#' starts a comment line.
#ifndef WALKTABLE_H
#define WALKTABLE_H

#include <string>
#include <vector>
#include "damagedcase.h"

class KvWalkTable
{
public:
    // A Unix path is read through Wine's drive Z:.
    bool Load(const std::string& path);
    // The walk for the file (a path below the data root with backslashes).
    bool Find(const std::string& file, sWalk& walk) const;
    // The table's folder, which holds the walk files; ends with a backslash.
    const std::string& Folder() const { return m_folder; }

private:
    struct sRule
    {
        std::string pattern;
        sWalk walk;
    };
    std::vector<sRule> m_rules;
    std::string m_folder;
};

#endif
