// How the programs that menubench starts hand it their figures: lines "name value" kept in
// memory and appended to the file named by KV_BENCH_REPORT at the end. A name starting with
// '@' carries a moment (milliseconds of QueryPerformanceCounter, one clock for every process
// of the machine), any other name a measured length in milliseconds. Needs only Windows.
#ifndef BENCHREPORT_H
#define BENCHREPORT_H

#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string>

inline double BenchNow()
{
    static LARGE_INTEGER frequency;
    if (!frequency.QuadPart)
        QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return (double)now.QuadPart * 1000.0 / (double)frequency.QuadPart;
}

class BenchReport
{
public:
    void Add(const char* name, double value)
    {
        char line[160];
        snprintf(line, sizeof(line), "%s %.4f\n", name, value);
        m_lines += line;
    }
    void Moment(const char* name) { Add(name, BenchNow()); }
    void Flush()
    {
        const char* path = getenv("KV_BENCH_REPORT");
        FILE* file = path ? fopen(path, "ab") : 0;
        if (file)
        {
            fwrite(m_lines.data(), 1, m_lines.size(), file);
            fclose(file);
        }
        m_lines.clear();
    }

private:
    std::string m_lines;
};

#endif
