#include "damagedcase.h"

#include <windows.h>
#include <stdio.h>
#include <string.h>
#include "kvmenuprogram.h"
#include "kvprocess.h"
#include "caseroot.h"

namespace {

const char kLoadFailed[] = u8"Nepodařilo se nahrát soubor";
const char kAssertCaption[] = "!Assert faild!";

std::string Extension(const std::string& file)
{
    size_t dot = file.find_last_of('.');
    std::string extension = dot == std::string::npos ? "" : file.substr(dot + 1);
    for (char& c : extension)
        c = (char)tolower((unsigned char)c);
    return extension;
}

bool StartsWith(const std::string& text, const char* start)
{
    return _strnicmp(text.c_str(), start, strlen(start)) == 0;
}

// This process's environment with TEMP and TMP set to the folder and the recorder's log in it.
std::string Environment(const std::string& temp)
{
    std::string block;
    char* strings = GetEnvironmentStringsA();
    for (const char* entry = strings; *entry; entry += strlen(entry) + 1)
        if (!StartsWith(entry, "TEMP=") && !StartsWith(entry, "TMP=") && !StartsWith(entry, "KV_RECORDER_LOG="))
            block.append(entry, strlen(entry) + 1);
    FreeEnvironmentStringsA(strings);
    for (const char* name : {"TEMP=", "TMP="})
        block += name + temp + '\0';
    block += "KV_RECORDER_LOG=" + temp + "recorder.log" + '\0';
    return block + '\0';
}

std::string Utf8(const std::wstring& wide)
{
    std::string text(wide.size() * 4, '\0');
    text.resize(WideCharToMultiByte(CP_UTF8, 0, wide.data(), (int)wide.size(), &text[0], (int)text.size(), 0, 0));
    return text;
}

std::string Utf8(const std::string& text)
{
    std::wstring wide(text.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_ACP, 0, text.data(), (int)text.size(), &wide[0], (int)wide.size()));
    return Utf8(wide);
}

// A box the program showed, as UTF-8.
struct sBox
{
    std::string caption, text;
};

// The walking tool's run over the program: its exit code and what it printed.
struct sWalkRun
{
    int exitCode;
    bool timedOut;
    std::string output;
};

// The walk tool run with its output into a file of the case's temporary folder.
sWalkRun Walk(const std::string& walker, const std::string& walk, DWORD process, const std::string& temp,
              unsigned int limit)
{
    sWalkRun run = {-1, false, ""};
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), 0, TRUE};
    std::string log = temp + "walk.txt";
    HANDLE out = CreateFileA(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, 0);
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = startup.hStdError = out;
    PROCESS_INFORMATION info = {};
    std::string line = KvCommandLine({walker, "--post", "--pid", std::to_string(process), "--out", temp, walk});
    if (out != INVALID_HANDLE_VALUE && CreateProcessA(0, &line[0], 0, 0, TRUE, 0, 0, 0, &startup, &info))
    {
        run.timedOut = WaitForSingleObject(info.hProcess, limit * 1000) != WAIT_OBJECT_0;
        if (run.timedOut)
            TerminateProcess(info.hProcess, (UINT)-1);
        WaitForSingleObject(info.hProcess, 5000);
        DWORD code = (DWORD)-1;
        GetExitCodeProcess(info.hProcess, &code);
        run.exitCode = (int)code;
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
    }
    if (out != INVALID_HANDLE_VALUE)
        CloseHandle(out);
    run.output = FileBytes(log);
    return run;
}

// The boxes the program showed: those answered before the walk and those the walk answered.
std::vector<sBox> Boxes(const KvMenuProgram& menu, const std::string& walkOutput)
{
    std::vector<sBox> boxes;
    for (const KvMenuBox& box : menu.Boxes())
        boxes.push_back({Utf8(box.caption), Utf8(box.text)});
    for (const char* mark : {"a box nothing waits for: ", "box: "})
        for (size_t at = walkOutput.find(mark); at != std::string::npos; at = walkOutput.find(mark, at + 1))
        {
            size_t start = at + strlen(mark), end = walkOutput.find_first_of("\r\n", start);
            std::string shown = walkOutput.substr(start, end - start);
            size_t bar = shown.find(" | ");
            boxes.push_back({shown.substr(0, bar), bar == std::string::npos ? "" : shown.substr(bar + 3)});
        }
    return boxes;
}

// The name the presentation asks for a picture file by: below System\Image\, no extension.
std::string ImageName(const std::string& file)
{
    std::string name = file.substr(strlen("System\\Image\\"));
    return Utf8(name.substr(0, name.find_last_of('.')));
}

bool Told(const sCase& one, const std::vector<sBox>& boxes, const std::string& debug)
{
    switch (TellOf(one.file, one.damage))
    {
    case TELL_LOAD_BOX:
        for (const sBox& box : boxes)
            if (box.text == kLoadFailed && _stricmp(box.caption.c_str(), ImageName(one.file).c_str()) == 0)
                return true;
        return false;
    case TELL_DATA_TRACE:
        return debug.find("Data error in file ") != std::string::npos;
    default:
        return true;
    }
}

// The boxes and the places of the data errors traced, each once.
std::string Listed(const std::vector<sBox>& boxes, const std::string& debug)
{
    std::string listed;
    for (const sBox& box : boxes)
        listed += " [" + box.caption + ": " + box.text + "]";
    listed = listed.empty() ? " no box" : listed;
    const char mark[] = "Data error in file ";
    std::string places;
    for (size_t at = debug.find(mark); at != std::string::npos; at = debug.find(mark, at + 1))
    {
        size_t start = at + sizeof(mark) - 1;
        std::string place = " " + debug.substr(start, debug.find('.', debug.find(" at line ", start)) - start);
        if (places.find(place) == std::string::npos)
            places += place;
    }
    return listed + (places.empty() ? "" : "; data errors:" + places);
}

std::string ExitProblem(int exitCode)
{
    char text[64];
    snprintf(text, sizeof(text), "ended with exit code %d (0x%08X)\n", exitCode, (unsigned int)exitCode);
    return text;
}

void Judge(const sCase& one, const KvMenuProgram& menu, int exitCode, const sWalkRun& walk, unsigned int limit,
           sVerdict& verdict)
{
    std::string& problems = verdict.problems;
    std::vector<sBox> boxes = Boxes(menu, walk.output);
    bool hung = menu.TimedOut() || walk.timedOut;
    if (hung)
        problems += "did not end within " + std::to_string(limit) + " s\n";
    else if (exitCode != 1)
        problems += ExitProblem(exitCode);
    if (walk.exitCode == 2)
        problems += "the walk file is wrong:\n" + walk.output;
    for (const sBox& box : boxes)
        if (box.caption == kAssertCaption)
            problems += "assertion box: " + box.text + "\n";
    if (!hung && !menu.LeakedNothing())
        problems += "the leak report is not the asterisk line alone\n";
    if (!Told(one, boxes, menu.Debug()))
        problems += TellOf(one.file, one.damage) == TELL_LOAD_BOX ? "no load box captioned with the picture's name\n"
                                                                   : "no data-error trace\n";
    verdict.passed = problems.empty();
    verdict.summary = Listed(boxes, menu.Debug());
    verdict.debug = "Walk, exit code " + std::to_string(walk.exitCode) + ":\n" + walk.output + "\nProgram:\n" + menu.Debug();
}

}  // namespace

unsigned int HeaderOffset(const std::string& file)
{
    std::string extension = Extension(file);
    if (extension == "tga")
        return 2;  // the image type
    if (extension == "jpg")
        return 3;  // the code of the first marker after SOI
    return 0;      // the magic of binary files, the first line's first character of texts
}

std::string DamagedBytes(const std::string& bytes, eDamage damage, const std::string& file)
{
    if (damage == DAMAGE_CUT)
        return bytes.substr(0, bytes.size() / 2);
    std::string damaged = bytes;
    unsigned int at = HeaderOffset(file);
    if (damage == DAMAGE_HEADER && at < damaged.size())
        damaged[at] = (char)~damaged[at];
    return damaged;
}

const char* DamageName(eDamage damage)
{
    static const char* const names[DAMAGE_KINDS] = {"missing", "cut in half", "header byte flipped"};
    return names[damage];
}

// A missing picture has its load box, but for the photos of a detail page, which end at the
// first one missing. The readers of fonts, software lists and captions check
// every record, so their damage is traced. A picture that does not decode stays empty without a
// word; pages, titles, scripts, sounds and tunes are read as far as they go.
eTell TellOf(const std::string& file, eDamage damage)
{
    std::string extension = Extension(file);
    bool picture = StartsWith(file, "System\\Image\\") && (extension == "tga" || extension == "jpg");
    bool photo = StartsWith(file, "System\\Image\\KomSoftImg\\");
    if (damage == DAMAGE_MISSING)
        return picture && !photo ? TELL_LOAD_BOX : TELL_NOTHING;
    return extension == "kvf" || extension == "ini" ? TELL_DATA_TRACE : TELL_NOTHING;
}

sVerdict RunCase(const sCase& one, const sSweep& sweep, KvCaseRoot& root)
{
    sVerdict verdict = {false, "", "", ""};
    DWORD start = GetTickCount();
    std::string problem;
    if (!root.Damage(one, problem))
    {
        verdict.problems = "the data root could not be made: " + problem + "\n";
        root.Restore();
        return verdict;
    }
    std::vector<std::string> line = {root.Path() + one.walk.program};
    line.insert(line.end(), one.walk.arguments.begin(), one.walk.arguments.end());
    DWORD made = GetTickCount();
    {
        KvMenuProgram menu(line, Environment(root.Temp()));
        sWalkRun walk = {-1, false, ""};
        if (menu.WaitForWindow(sweep.limit * 1000))
            walk = Walk(sweep.walker, sweep.walks + one.walk.file, menu.Process(), root.Temp(), sweep.limit);
        // A walk that stopped early did not close the program.
        menu.Close();
        int exitCode = menu.Wait(walk.timedOut ? 20 : sweep.limit * 1000);
        Judge(one, menu, exitCode, walk, sweep.limit, verdict);
    }
    char times[64];
    snprintf(times, sizeof(times), " (root %.1f s, run %.1f s)", (made - start) / 1000.0,
             (GetTickCount() - made) / 1000.0);
    verdict.summary += times;
    root.Restore();
    return verdict;
}
