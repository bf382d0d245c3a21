// The damaged-CD sweep: every data file of the generated demo CD (below System\) in turn
// missing, cut in half and with one header byte flipped, each case the real program run from
// a copy of the data root along the walk its table line names, several cases at once.
//   damagedcd <walk table> [--jobs N] [--only TEXT] [--limit SECONDS] [--cd FOLDER\]
// Writes test-output\damaged\summary.txt (a line a case) and, for a failing case, its debug
// output; exit code 0 when every case passed.
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>
#include "caseroot.h"
#include "damagedcase.h"
#include "kvprocess.h"
#include "kvtempfolder.h"
#include "walktable.h"

namespace {

// Settings of one run. ReadOptions fills everything but sweep.walks, which main takes from the
// loaded table.
struct sOptions
{
    std::string table;
    // Empty takes every case; otherwise a case is taken when its file and damage name contain this
    // text, with case counting.
    std::string only;
    unsigned int jobs;
    sSweep sweep;
};

// A case and the slot for its verdict. Cases fills the first, one worker of RunAll the second, and
// Summarize reads both after the workers are joined.
struct sResult
{
    sCase one;
    sVerdict verdict;
};

// The default for --jobs; it falls back to 1 because ReadOptions refuses 0 jobs.
unsigned int Cores()
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwNumberOfProcessors ? info.dwNumberOfProcessors : 1;
}

// Sets the defaults, then lets the arguments replace them. False when no table is named or when
// the jobs or the limit come out as 0, which is also what atoi makes of a value that is no number,
// as in "--jobs abc".
bool ReadOptions(int argc, char** argv, sOptions& options)
{
    std::string build = KvBuildDir();
    // The values go by position, so they must keep the field order of sOptions and, in the inner
    // braces, of sSweep.
    options = {"", "", Cores(), {build + "\\democd\\", KvFindProgram("kvwalk.exe"), "", build + "\\damaged-work\\", 120}};
    for (int i = 1; i < argc; ++i)
    {
        std::string arg = argv[i], value = i + 1 < argc ? argv[i + 1] : "";
        // Steps over the option's value, which would otherwise be taken for the walk table in the
        // next round.
        if (arg == "--jobs" || arg == "--only" || arg == "--limit" || arg == "--cd")
            ++i;
        if (arg == "--jobs")
            options.jobs = (unsigned int)atoi(value.c_str());
        else if (arg == "--only")
            options.only = value;
        else if (arg == "--limit")
            options.sweep.limit = (unsigned int)atoi(value.c_str());
        else if (arg == "--cd")
            options.sweep.cd = value;
        else
            options.table = arg;
    }
    return !options.table.empty() && options.jobs > 0 && options.sweep.limit > 0;
}

// The data files: every file below System\, in name order.
std::vector<std::string> DataFiles(const std::string& cd)
{
    std::vector<std::string> files;
    // The visited paths are relative to System\, so the prefix goes back on to give paths below
    // the data root, as the table's patterns and sCase::file have them.
    KvTempFolder::VisitTree(
        cd + "System\\", [&](const std::string& file) { files.push_back("System\\" + file); },
        [](const std::string&) {});
    std::sort(files.begin(), files.end());
    return files;
}

// Makes DAMAGE_KINDS cases of each file, so 10 files give 30 before --only is applied. A file
// without a walk stops the sweep even if --only would leave it out, and a CD without data files is
// an error rather than a sweep with no failures.
bool Cases(const sOptions& options, const KvWalkTable& table, std::vector<sResult>& results)
{
    std::vector<std::string> files = DataFiles(options.sweep.cd);
    for (const std::string& file : files)
    {
        sCase one = {file, DAMAGE_MISSING, {}};
        if (!table.Find(file, one.walk))
        {
            fprintf(stderr, "damagedcd: no walk for %s in %s\n", file.c_str(), options.table.c_str());
            return false;
        }
        for (int damage = 0; damage < DAMAGE_KINDS; ++damage)
        {
            one.damage = (eDamage)damage;
            std::string name = one.file + " " + DamageName(one.damage);
            if (options.only.empty() || name.find(options.only) != std::string::npos)
                results.push_back({one, {}});
        }
    }
    return !files.empty();
}

// Empties the folder of the last run's files, so that a failing case's output found there belongs
// to this run. It must run before RunAll and Summarize write there.
std::string OutputFolder()
{
    std::string folder = KvTestOutputDir() + "\\damaged\\";
    CreateDirectoryA(folder.c_str(), 0);
    KvTempFolder::VisitTree(
        folder, [&](const std::string& file) { DeleteFileA((folder + file).c_str()); }, [](const std::string&) {});
    return folder;
}

// The case's own file name: its path and damage with the separators as dashes.
std::string CaseFileName(const sCase& one)
{
    // System\Images\x.bin becomes System-Images-x.bin- followed by the damage's name and .txt, so
    // all cases lie side by side in one folder.
    std::string name = one.file + "-" + DamageName(one.damage) + ".txt";
    for (char& c : name)
        if (c == '\\' || c == ' ')
            c = '-';
    return name;
}

// Writes a failing case's problems and debug output to its own file. When the file cannot be
// opened the problems are still printed by RunAll.
void Keep(const std::string& folder, const sResult& result)
{
    FILE* out = fopen((folder + CaseFileName(result.one)).c_str(), "wb");
    if (!out)
        return;
    fprintf(out, "%s, %s, walk %s:\n%s\nDebug output:\n", result.one.file.c_str(), DamageName(result.one.damage),
            result.one.walk.file.c_str(), result.verdict.problems.c_str());
    // Written by length, so a zero byte in the debug output does not end it early.
    fwrite(result.verdict.debug.data(), 1, result.verdict.debug.size(), out);
    fclose(out);
}

// Shares the cases among the worker threads and returns when all have a verdict. The workers hold
// references into results, so the vector must not change size meanwhile.
void RunAll(const sOptions& options, std::vector<sResult>& results, const std::string& folder)
{
    std::atomic<size_t> next(0);
    CRITICAL_SECTION lock;
    InitializeCriticalSection(&lock);
    auto worker = [&](int index) {
        // One data root for each worker, told apart by the index, since cases running at the same
        // time damage different files.
        KvCaseRoot root(options.sweep.cd, options.sweep.work, index);
        // The atomic increment gives each index to one worker only. With 2 workers and 3 cases, 0,
        // 1 and 2 are run, and 3 and 4 end the two loops.
        for (size_t i = next++; i < results.size(); i = next++)
        {
            sResult& result = results[i];
            result.verdict = RunCase(result.one, options.sweep, root);
            // Taken only after RunCase, so the cases run side by side and just the reporting waits
            // its turn.
            EnterCriticalSection(&lock);
            if (!result.verdict.passed)
            {
                Keep(folder, result);
                printf("FAILED %s, %s:\n%s", result.one.file.c_str(), DamageName(result.one.damage),
                       result.verdict.problems.c_str());
                fflush(stdout);
            }
            LeaveCriticalSection(&lock);
            // Keep has written what is needed of it; dropping it here stops the debug output of
            // all cases from piling up in memory.
            result.verdict.debug.clear();
        }
    };
    std::vector<std::thread> threads;
    // No more threads than cases: 8 jobs for 3 cases start 3.
    for (unsigned int j = 0; j < std::min<size_t>(options.jobs, results.size()); ++j)
        threads.emplace_back(worker, (int)j);
    // The workers use next, lock and results by reference, so all must end before the lock is
    // deleted and this function returns.
    for (std::thread& thread : threads)
        thread.join();
    DeleteCriticalSection(&lock);
}

// Writes a line for each case, in the order of results and not of finishing, and gives the exit
// code. The failures are counted and printed even when summary.txt cannot be opened.
int Summarize(const std::vector<sResult>& results, const std::string& folder, DWORD ticks)
{
    FILE* out = fopen((folder + "summary.txt").c_str(), "wb");
    size_t failed = 0;
    for (const sResult& result : results)
    {
        failed += result.verdict.passed ? 0 : 1;
        if (out)
            fprintf(out, "%s %s, %s, walk %s:%s\n", result.verdict.passed ? "ok    " : "FAILED",
                    result.one.file.c_str(), DamageName(result.one.damage), result.one.walk.file.c_str(),
                    result.verdict.summary.c_str());
    }
    if (out)
        fclose(out);
    printf("damagedcd: %u of %u cases failed in %lu s; %ssummary.txt\n", (unsigned int)failed,
           (unsigned int)results.size(), (unsigned long)(ticks / 1000), folder.c_str());
    return failed ? 1 : 0;
}

}  // namespace

// Exit code 2 means the sweep could not start, 1 that a case failed.
int main(int argc, char** argv)
{
    sOptions options;
    if (!ReadOptions(argc, argv, options))
    {
        fprintf(stderr, "usage: damagedcd <walk table> [--jobs N] [--only TEXT] [--limit SECONDS] [--cd FOLDER\\]\n");
        return 2;
    }
    KvWalkTable table;
    std::vector<sResult> results;
    if (options.sweep.walker.empty())
    {
        fprintf(stderr, "damagedcd: the walking tool kvwalk.exe is not built\n");
        return 2;
    }
    if (!table.Load(options.table) || !Cases(options, table, results))
        return 2;
    // The folder is known only after Load.
    options.sweep.walks = table.Folder();
    std::string folder = OutputFolder();
    CreateDirectoryA(options.sweep.work.c_str(), 0);
    CreateDirectoryA((options.sweep.work + "done").c_str(), 0);
    DWORD start = GetTickCount();
    RunAll(options, results, folder);
    // The unsigned difference stays right when the tick counter wraps to 0 during the sweep.
    return Summarize(results, folder, GetTickCount() - start);
}
