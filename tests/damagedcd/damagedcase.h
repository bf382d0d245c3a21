// One case of the damaged-CD sweep: a data file of the demo CD missing, cut in half or with one
// byte of its header flipped, in a copy of the data root; the program run from that copy along
// a walk through the scenes that read the file, then judged.
#ifndef DAMAGEDCASE_H
#define DAMAGEDCASE_H

#include <string>
#include <vector>

enum eDamage
{
    DAMAGE_MISSING,
    DAMAGE_CUT,
    DAMAGE_HEADER,
    DAMAGE_KINDS
};

// What the user must be told when the file is damaged this way.
enum eTell
{
    TELL_NOTHING,
    TELL_LOAD_BOX,    // the picture's load box, captioned with its image name
    TELL_DATA_TRACE,  // the soft data-error trace
};

struct sWalk
{
    std::string program;               // a program of the build tree, copied into the data root
    std::vector<std::string> arguments;
    std::string file;                  // the walk file
};

struct sCase
{
    std::string file;  // below the data root, with backslashes
    eDamage damage;
    sWalk walk;
};

struct sVerdict
{
    bool passed;
    std::string problems;  // one a line
    std::string summary;   // one line: the boxes shown, the walk's time
    std::string debug;     // the program's debug output
};

// The header byte a damage flips, chosen by the file's kind.
unsigned int HeaderOffset(const std::string& file);
// The file's bytes after the damage (not called for a missing file).
std::string DamagedBytes(const std::string& bytes, eDamage damage, const std::string& file);
const char* DamageName(eDamage damage);
eTell TellOf(const std::string& file, eDamage damage);

// Where a case runs from.
struct sSweep
{
    std::string cd;      // the generated CD, ending with a backslash
    std::string walker;  // the walking tool
    std::string walks;   // the folder of the walk files, ending with a backslash
    std::string work;    // where the cases' data roots are made, ending with a backslash
    unsigned int limit;  // seconds the program and the walk may take
};

class KvCaseRoot;
// Runs the case from the worker's data root and judges it.
sVerdict RunCase(const sCase& one, const sSweep& sweep, KvCaseRoot& root);

#endif
