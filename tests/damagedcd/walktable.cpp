/*
 * Reads the walk table and finds the walk for a data file. Load turns each line into a rule and
 * keeps the rules in file order; Find goes through them in that order, so a narrow pattern must
 * stand above a wider one.
 */
#include "walktable.h"

#include <ctype.h>
#include <stdio.h>
#include <sstream>

namespace {

// Compares the whole text, not a part of it. A '*' first tries to stand for nothing, then takes
// one character and tries again: in "a*c" against "abc" it takes the b.
bool Matches(const char* pattern, const char* text)
{
    if (*pattern == '*')
        return Matches(pattern + 1, text) || (*text && Matches(pattern, text + 1));
    if (!*pattern || !*text)
        return !*pattern && !*text;
    char p = *pattern == '/' ? '\\' : (char)tolower((unsigned char)*pattern);
    return p == (char)tolower((unsigned char)*text) && Matches(pattern + 1, text + 1);
}

std::string WindowsPath(std::string path)
{
    if (!path.empty() && path[0] == '/')
        path = "Z:" + path;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

}  // namespace

bool KvWalkTable::Load(const std::string& path)
{
    std::string file = WindowsPath(path);
    m_folder = file.substr(0, file.find_last_of('\\') + 1);
    FILE* in = fopen(file.c_str(), "rb");
    if (!in)
    {
        fprintf(stderr, "damagedcd: cannot read %s\n", file.c_str());
        return false;
    }
    char line[1024];
    while (fgets(line, sizeof(line), in))
    {
        std::istringstream fields(line);
        sRule rule;
        // A blank line yields no pattern and is skipped like a comment.
        if (!(fields >> rule.pattern) || rule.pattern[0] == '#')
            continue;
        fields >> rule.walk.file >> rule.walk.program;
        for (std::string argument; fields >> argument;)
            rule.walk.arguments.push_back(argument);
        // The program is read last, so this also catches a missing walk file.
        if (rule.walk.program.empty())
        {
            fprintf(stderr, "damagedcd: %s: a rule without its walk and program: %s", file.c_str(), line);
            fclose(in);
            return false;
        }
        m_rules.push_back(rule);
    }
    fclose(in);
    return !m_rules.empty();
}

bool KvWalkTable::Find(const std::string& file, sWalk& walk) const
{
    for (const sRule& rule : m_rules)
        if (Matches(rule.pattern.c_str(), file.c_str()))
        {
            walk = rule.walk;
            return true;
        }
    return false;
}
