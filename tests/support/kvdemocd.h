// The generated demo CD in the build tree (<build>/democd), which tests read.
#ifndef KVDEMOCD_H
#define KVDEMOCD_H

#include <string>
#include "kvprocess.h"
#include "xfilestream.h"

// The path of a file below the demo CD's data root, e.g. "System\\Data\\Print.tmp".
inline std::string KvDemoCdPath(const std::string& relative)
{
    return KvBuildDir() + "\\democd\\" + relative;
}

inline bool KvDemoCdFileExists(const std::string& relative)
{
    XFileStream file;
    return file.Open(KvDemoCdPath(relative).c_str(), XFileStream::MODE_READ, 0) == 0;
}

// The file's bytes; empty when it cannot be read.
inline std::string KvReadDemoCdFile(const std::string& relative)
{
    XFileStream file;
    if (file.Open(KvDemoCdPath(relative).c_str(), XFileStream::MODE_READ, 0) != 0)
        return std::string();
    std::string bytes(file.GetSize(), '\0');
    unsigned int got = 0;
    if (!bytes.empty())
        file.Read(&bytes[0], (unsigned int)bytes.size(), &got);
    bytes.resize(got);
    return bytes;
}

#endif
