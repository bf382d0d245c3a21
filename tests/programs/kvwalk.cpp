// kvwalk: walks a running menu program through a walk file, from beside it.
//   kvwalk.exe [--post] [--pid N | --exe PATH] [--out DIR] [--seed N] [--timeout MS] WALKFILE
// It finds the program's visible stage window (class KV_STAGE) of the process with that id or
// of the program at that path (waiting for it to start), else the first one on the screen.
//   --post     posts the mouse and key messages to the stage window instead of moving the
//              real pointer and pressing real keys (SendInput): several programs can then be
//              walked at once on one screen; pixels may then show other windows
//   --out      folder of the screenshots (default: the build tree's test-output)
//   --seed     seed of the random steps (default 1)
//   --timeout  longest wait of settle, expect, box, save and close (default 10000 ms)
// Walk file: one step a line; '#' starts a comment; points are stage points (800x600, also
// in full screen); %NAME% in a line is the environment variable NAME.
//   click X Y            left click (move there, press, release)
//   move X Y             pointer to the point
//   key NAME             press and release: F1..F12, ESCAPE, RETURN, SPACE, TAB, BACK,
//                        LEFT, RIGHT, UP, DOWN, PRIOR, NEXT, HOME, END, or one character
//   wheel DELTA X Y      wheel turned by DELTA (120 a notch, negative: towards the user)
//   wait MS              time passes
//   settle               the program has handled what was sent; then it draws two frames
//                        (its frame timer's message, sent to the stage window); a box that
//                        the program shows meanwhile ends the settling (the next step answers it)
//   expect X Y RRGGBB [TOLERANCE [TIMEOUT]]  the stage point shows the colour within
//                        TOLERANCE a channel (default 12) before TIMEOUT ms (default --timeout)
//   shot NAME            the stage as NAME.bmp in the output folder
//   box [OK|CANCEL|YES|NO] [TEXT]  waits for a box or dialog of the program (with TEXT, one
//                        whose caption or text contains it), prints its caption and text and
//                        answers it with the button (default OK)
//   save PATH            a save dialog of the program shows; PATH goes into its name field, OK
//   close                the stage window is asked to close; the program ends
//   mark                 the program's private memory, GDI and user objects, handles and
//                        windows are noted (Wine counts no GDI or user objects of another
//                        process, nor its private usage: then its committed private memory)
//   grown KB GDI USER [HANDLES [WINDOWS]]  they have grown by at most these since the mark
//   avoid X1 Y1 X2 Y2    random steps never click or hover inside this rectangle
//   random N             N random clicks, moves, wheel turns and keys; boxes are answered
// After every step the program settles; a box that no step waits for is a miss (and is
// answered), but for boxes before the stage window shows, which are printed and answered. The exit code is 0 when every step passed, 1 when any missed (each miss is
// printed with its line), 2 for a bad command line or walk file, 3 when no window showed.
#include <windows.h>
#include <psapi.h>
#include <winternl.h>
#include <tlhelp32.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <functional>
#include <string>
#include <vector>
#include "kvprocess.h"
#include "kvscreen.h"

namespace {

const int STAGE_WIDTH = 800, STAGE_HEIGHT = 600;
const UINT_PTR FRAME_TIMER_ID = 1;  // the graphics layer's frame timer

struct sOptions
{
    bool post = false;
    DWORD pid = 0;
    std::string exe;
    std::string out;
    unsigned int seed = 1;
    DWORD timeout = 10000;
    std::string walkFile;
};

// What the program holds: private memory in KB, GDI and user objects, handles, windows.
const int FIGURES = 5;
const char* const kFigureNames[FIGURES] = {"private KB", "GDI objects", "user objects", "handles", "windows"};
struct sFigures
{
    long values[FIGURES];
};

// The figures, and with a mark how far each has grown since.
std::string Describe(const sFigures& figures, const sFigures* mark)
{
    std::string text;
    for (int i = 0; i < FIGURES; ++i)
    {
        char part[96];
        snprintf(part, sizeof(part), "%s%s %ld", i ? ", " : "", kFigureNames[i], figures.values[i]);
        text += part;
        if (mark)
        {
            snprintf(part, sizeof(part), " (%+ld)", figures.values[i] - mark->values[i]);
            text += part;
        }
    }
    return text;
}

std::string Utf8(const std::wstring& text)
{
    int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, 0, 0, 0, 0);
    std::string result(size > 0 ? size - 1 : 0, '\0');
    if (size > 1)
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &result[0], size, 0, 0);
    return result;
}

std::wstring Wide(const std::string& text)
{
    int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, 0, 0);
    std::wstring result(size > 0 ? size - 1 : 0, L'\0');
    if (size > 1)
        MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, &result[0], size);
    return result;
}

std::string Expanded(const std::string& line)
{
    char buffer[4096];
    DWORD length = ExpandEnvironmentStringsA(line.c_str(), buffer, sizeof(buffer));
    return length > 0 && length <= sizeof(buffer) ? buffer : line;
}

std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    size_t at = 0;
    while ((at = line.find_first_not_of(" \t", at)) != std::string::npos)
    {
        size_t end = line.find_first_of(" \t", at);
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// The rest of the line after the first count words.
std::string Rest(const std::string& line, size_t count)
{
    size_t at = 0;
    for (size_t i = 0; i < count && at != std::string::npos; ++i)
    {
        at = line.find_first_not_of(" \t", at);
        at = at == std::string::npos ? at : line.find_first_of(" \t", at);
    }
    at = at == std::string::npos ? at : line.find_first_not_of(" \t", at);
    return at == std::string::npos ? "" : line.substr(at);
}

bool Number(const std::string& word, long* value, int base = 10)
{
    char* end = 0;
    *value = strtol(word.c_str(), &end, base);
    return !word.empty() && *end == 0;
}

// Virtual keys by name; a single character is looked up in the keyboard layout.
bool KeyCode(const std::string& name, WORD* vk, bool* shift)
{
    static const struct
    {
        const char* name;
        WORD vk;
    } keys[] = {{"ESCAPE", VK_ESCAPE}, {"RETURN", VK_RETURN}, {"SPACE", VK_SPACE}, {"TAB", VK_TAB},
                {"BACK", VK_BACK},     {"LEFT", VK_LEFT},     {"RIGHT", VK_RIGHT}, {"UP", VK_UP},
                {"DOWN", VK_DOWN},     {"PRIOR", VK_PRIOR},   {"NEXT", VK_NEXT},   {"HOME", VK_HOME},
                {"END", VK_END}};
    *shift = false;
    for (const auto& key : keys)
        if (name == key.name)
            return (*vk = key.vk), true;
    long function = 0;
    if (name.size() > 1 && name[0] == 'F' && Number(name.substr(1), &function) && function >= 1 && function <= 12)
        return (*vk = (WORD)(VK_F1 + function - 1)), true;
    if (name.size() != 1)
        return false;
    SHORT scan = VkKeyScanA(name[0]);
    if (scan == -1)
        return false;
    *vk = LOBYTE(scan);
    *shift = (HIBYTE(scan) & 1) != 0;
    return true;
}

// The box's text: its static texts, once it has made them.
std::wstring BoxText(HWND box)
{
    wchar_t text[1024] = L"";
    for (int i = 0; i < 100 && !text[0]; ++i)
    {
        GetDlgItemTextW(box, 0xFFFF, text, 1024);
        if (!text[0])
            Sleep(10);
    }
    return text;
}

std::string Caption(HWND window)
{
    wchar_t caption[256] = L"";
    GetWindowTextW(window, caption, 256);
    return Utf8(caption);
}

// One line of the walk file: its step, numbers and text.
struct sStep
{
    int line;
    std::string name;
    std::vector<long> numbers;
    std::string text;
};

// Each step's numbers (the least and most) and whether it takes a text (2: it must).
const struct
{
    const char* name;
    size_t least, most;
    int text;
} kGrammar[] = {
    {"avoid", 4, 4, 0}, {"box", 0, 0, 1},    {"click", 2, 2, 0}, {"close", 0, 0, 0}, {"expect", 3, 5, 0},
    {"grown", 3, 5, 0}, {"key", 0, 0, 2},    {"mark", 0, 0, 0},  {"move", 2, 2, 0},  {"random", 1, 1, 0},
    {"save", 0, 0, 2},  {"settle", 0, 0, 0}, {"shot", 0, 0, 2},  {"wait", 1, 1, 0},  {"wheel", 3, 3, 0},
};

// The step of a line (comment and blanks gone); false when it is not one.
bool ParseStep(const std::string& line, sStep* step)
{
    std::vector<std::string> words = Words(line);
    for (const auto& grammar : kGrammar)
    {
        if (words.empty() || words[0] != grammar.name)
            continue;
        step->name = words[0];
        if (grammar.text)
        {
            step->text = Rest(line, 1);
            return grammar.text == 1 || !step->text.empty();
        }
        for (size_t i = 1; i < words.size(); ++i)
        {
            long value = 0;
            bool colour = step->name == "expect" && i == 3;
            if ((colour && words[i].size() != 6) || !Number(words[i], &value, colour ? 16 : 10))
                return false;
            step->numbers.push_back(value);
        }
        return step->numbers.size() >= grammar.least && step->numbers.size() <= grammar.most;
    }
    return false;
}

typedef std::function<bool(HWND)> BoxTest;

class Walker
{
public:
    Walker(const sOptions& options, const std::vector<sStep>& steps)
        : m_options(options), m_steps(steps), m_random(options.seed ? options.seed : 1)
    {
    }
    ~Walker()
    {
        if (m_process)
            CloseHandle(m_process);
    }

    bool Attach();
    int Run();

private:
    struct sRect
    {
        long left, top, right, bottom;
    };

    bool Step(const sStep& step);
    void Input(const sStep& step);
    void Check(const sStep& step);
    bool Miss(const std::string& what);
    void UnexpectedBox();
    void StartBoxes();

    // Where things are.
    POINT ScreenPoint(long x, long y) const;
    POINT ClientPoint(long x, long y) const;
    DWORD Pixel(long x, long y) const;
    HWND FindStage() const;
    HWND FindBox(const BoxTest& wanted = BoxTest()) const;

    // What is sent.
    void SendMouse(DWORD flags, const POINT& at, DWORD data = 0);
    void Move(long x, long y);
    void Click(long x, long y);
    void Wheel(long delta, long x, long y);
    bool Key(const std::string& name);
    bool Settle();
    bool Handled(UINT message, WPARAM wParam);
    bool Ended() const { return WaitForSingleObject(m_process, 0) == WAIT_OBJECT_0; }

    // Steps that check.
    bool Expect(const std::vector<long>& numbers);
    bool Shot(const std::string& name);
    bool Box(const std::string& text);
    bool Save(const std::string& path);
    bool Close();
    bool Figures(sFigures* figures);
    bool Grown(const std::vector<long>& bounds);
    bool Random(long count);
    void RandomStep();
    HWND WaitForBox(const BoxTest& wanted) const;
    void Answer(HWND box, int button);
    bool Avoided(long x, long y) const;
    unsigned int NextRandom();

    sOptions m_options;
    std::vector<sStep> m_steps;
    DWORD m_pid = 0;
    HANDLE m_process = 0;
    HWND m_stage = 0;
    int m_line = 0;
    int m_misses = 0;
    bool m_closed = false;
    unsigned int m_random;
    sFigures m_mark = {};
    std::vector<sRect> m_avoid;
};

// The process of the program at the path: the first of its name whose image is that file.
DWORD FindProcess(const std::string& exe)
{
    char full[MAX_PATH];
    if (!GetFullPathNameA(exe.c_str(), sizeof(full), full, 0))
        return 0;
    const char* name = strrchr(full, '\\') ? strrchr(full, '\\') + 1 : full;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return 0;
    DWORD found = 0;
    PROCESSENTRY32 entry;
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32First(snapshot, &entry); more && !found; more = Process32Next(snapshot, &entry))
    {
        if (_stricmp(entry.szExeFile, name) != 0)
            continue;
        HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, entry.th32ProcessID);
        char image[MAX_PATH] = "";
        if (process && GetModuleFileNameExA(process, 0, image, sizeof(image)) && _stricmp(image, full) == 0)
            found = entry.th32ProcessID;
        if (process)
            CloseHandle(process);
    }
    CloseHandle(snapshot);
    return found;
}

struct sSearch
{
    DWORD pid;
    const char* className;
    std::vector<HWND> found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM data)
{
    sSearch* search = (sSearch*)data;
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    char name[64] = "";
    GetClassNameA(window, name, sizeof(name));
    if ((!search->pid || pid == search->pid) && strcmp(name, search->className) == 0 && IsWindowVisible(window))
        search->found.push_back(window);
    return TRUE;
}

// The visible top-level windows of the class, of the process when one is given.
std::vector<HWND> FindWindowsOf(DWORD pid, const char* className)
{
    sSearch search = {pid, className, {}};
    EnumWindows(&MatchWindow, (LPARAM)&search);
    return search.found;
}

HWND Walker::FindStage() const
{
    std::vector<HWND> stages = FindWindowsOf(m_pid, "KV_STAGE");
    return stages.empty() ? 0 : stages[0];
}

// The first box or dialog of the program that is wanted (any without a test).
HWND Walker::FindBox(const BoxTest& wanted) const
{
    for (HWND box : FindWindowsOf(m_pid, "#32770"))
        if (!wanted || wanted(box))
            return box;
    return 0;
}

bool Walker::Attach()
{
    m_pid = m_options.pid;
    for (DWORD waited = 0; waited < m_options.timeout * 3; waited += 50)
    {
        if (!m_pid && !m_options.exe.empty())
            m_pid = FindProcess(m_options.exe);
        StartBoxes();
        m_stage = m_pid || m_options.exe.empty() ? FindStage() : 0;
        if (m_stage)
            break;
        Sleep(50);
    }
    if (!m_stage)
        return false;
    GetWindowThreadProcessId(m_stage, &m_pid);
    m_process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, m_pid);
    if (!m_options.post)
        SetForegroundWindow(m_stage);
    return m_process != 0;
}

int Walker::Run()
{
    bool going = true;
    for (size_t i = 0; i < m_steps.size() && going; ++i)
    {
        m_line = m_steps[i].line;
        going = Step(m_steps[i]);
    }
    if (going && !Ended())
        UnexpectedBox();
    printf("kvwalk: %s, %d miss%s\n", going || m_closed ? "walked" : "stopped", m_misses, m_misses == 1 ? "" : "es");
    return m_misses ? 1 : 0;
}

bool Walker::Miss(const std::string& what)
{
    ++m_misses;
    printf("%s:%d: %s\n", m_options.walkFile.c_str(), m_line, what.c_str());
    fflush(stdout);
    return true;
}

// A box that shows before a step that does not wait for one is a miss, and is answered.
// Boxes the program shows while it starts (before its stage shows) are printed and answered.
void Walker::StartBoxes()
{
    for (HWND box = m_pid ? FindBox() : 0; box; box = FindBox())
    {
        printf("box at the start: %s | %s\n", Caption(box).c_str(), Utf8(BoxText(box)).c_str());
        Answer(box, IDOK);
    }
}

void Walker::UnexpectedBox()
{
    HWND box = FindBox();
    if (!box)
        return;
    Miss("a box nothing waits for: " + Caption(box) + " | " + Utf8(BoxText(box)));
    Answer(box, IDOK);
}

// False stops the walk: the program ended or hangs.
bool Walker::Step(const sStep& step)
{
    bool input = step.name == "click" || step.name == "move" || step.name == "wheel" || step.name == "key" ||
                 step.name == "random" || step.name == "close";
    if (input)
        UnexpectedBox();
    if (step.name == "close")
    {
        m_closed = Close();
        return false;
    }
    Input(step);
    Check(step);
    if (Ended())
        return !Miss("the program ended");
    if (!Settle())
        return !Miss("the program does not answer (hangs)");
    return true;
}

// The steps that send something.
void Walker::Input(const sStep& step)
{
    const std::vector<long>& n = step.numbers;
    if (step.name == "click")
        Click(n[0], n[1]);
    else if (step.name == "move")
        Move(n[0], n[1]);
    else if (step.name == "wheel")
        Wheel(n[0], n[1], n[2]);
    else if (step.name == "key" && !Key(step.text))
        Miss("no such key: " + step.text);
    else if (step.name == "wait")
        Sleep((DWORD)n[0]);
    else if (step.name == "avoid")
        m_avoid.push_back({n[0], n[1], n[2], n[3]});
    else if (step.name == "random")
        Random(n[0]);
}

// The steps that look at the program.
void Walker::Check(const sStep& step)
{
    const std::vector<long>& n = step.numbers;
    if (step.name == "expect")
        Expect(n);
    else if (step.name == "shot")
        Shot(step.text);
    else if (step.name == "box")
        Box(step.text);
    else if (step.name == "save")
        Save(step.text);
    else if (step.name == "mark" && Figures(&m_mark))
        printf("mark: %s\n", Describe(m_mark, 0).c_str());
    else if (step.name == "grown")
        Grown(n);
}

// A stage point in the window's client area, which shows the stage scaled in full screen.
POINT Walker::ClientPoint(long x, long y) const
{
    RECT client = {0, 0, STAGE_WIDTH, STAGE_HEIGHT};
    GetClientRect(m_stage, &client);
    POINT point = {(LONG)(x * client.right / STAGE_WIDTH), (LONG)(y * client.bottom / STAGE_HEIGHT)};
    return point;
}

POINT Walker::ScreenPoint(long x, long y) const
{
    POINT point = ClientPoint(x, y);
    ClientToScreen(m_stage, &point);
    return point;
}

void Walker::SendMouse(DWORD flags, const POINT& at, DWORD data)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    input.mi.dx = (LONG)((at.x * 65536LL + 32768) / GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = (LONG)((at.y * 65536LL + 32768) / GetSystemMetrics(SM_CYSCREEN));
    input.mi.mouseData = data;
    SendInput(1, &input, sizeof(input));
}

void Walker::Move(long x, long y)
{
    if (!m_options.post)
        return SendMouse(0, ScreenPoint(x, y));
    POINT at = ClientPoint(x, y);
    PostMessageA(m_stage, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
}

// The stage takes the pointer's place from each message, so the press needs no frame first.
void Walker::Click(long x, long y)
{
    Move(x, y);
    if (!m_options.post)
    {
        SendMouse(MOUSEEVENTF_LEFTDOWN, ScreenPoint(x, y));
        SendMouse(MOUSEEVENTF_LEFTUP, ScreenPoint(x, y));
        return;
    }
    POINT at = ClientPoint(x, y);
    PostMessageA(m_stage, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    PostMessageA(m_stage, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

void Walker::Wheel(long delta, long x, long y)
{
    Move(x, y);
    POINT at = ScreenPoint(x, y);
    if (!m_options.post)
        return SendMouse(MOUSEEVENTF_WHEEL, at, (DWORD)delta);
    PostMessageA(m_stage, WM_MOUSEWHEEL, MAKEWPARAM(0, (short)delta), MAKELPARAM(at.x, at.y));
}

// Posted keys reach the program's own translation, which gives the unshifted character:
// a shifted character is posted as the character alone.
bool Walker::Key(const std::string& name)
{
    WORD vk = 0;
    bool shift = false;
    if (!KeyCode(name, &vk, &shift))
        return false;
    if (m_options.post)
    {
        LPARAM scan = (LPARAM)MapVirtualKeyA(vk, MAPVK_VK_TO_VSC) << 16;
        if (shift)
            return PostMessageA(m_stage, WM_CHAR, (WPARAM)(unsigned char)name[0], 1 | scan) != 0;
        PostMessageA(m_stage, WM_KEYDOWN, vk, 1 | scan);
        return PostMessageA(m_stage, WM_KEYUP, vk, 1 | scan | 0xC0000000) != 0;
    }
    if (GetForegroundWindow() != m_stage && !FindBox())
        SetForegroundWindow(m_stage);
    std::vector<INPUT> inputs;
    auto add = [&inputs](WORD key, DWORD flags) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.dwFlags = flags;
        inputs.push_back(input);
    };
    if (shift)
        add(VK_SHIFT, 0);
    add(vk, 0);
    add(vk, KEYEVENTF_KEYUP);
    if (shift)
        add(VK_SHIFT, KEYEVENTF_KEYUP);
    return SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT)) == inputs.size();
}

// A message sent is handled before the input and posted messages waiting, and each of these
// round trips lets the program take at least one more of them; then two frames are run
// through the frame timer's message, so what they drew has been presented.
bool Walker::Settle()
{
    for (int i = 0; i < 6; ++i)
        if (!Handled(WM_NULL, 0))
            return false;
    for (int i = 0; i < 2; ++i)
        if (!Handled(WM_TIMER, FRAME_TIMER_ID))
            return false;
    return true;
}

// The message sent to the stage has been handled, the program has ended, or a box of the
// program shows: a frame this sends may show one and wait in it, and the next step answers it.
bool Walker::Handled(UINT message, WPARAM wParam)
{
    const DWORD slice = 200;
    DWORD_PTR result = 0;
    if (SendMessageTimeoutA(m_stage, message, wParam, 0, SMTO_NORMAL, slice, &result))
        return true;
    for (DWORD start = GetTickCount(); GetTickCount() - start < m_options.timeout;)
        if (!IsWindow(m_stage) || FindBox() || SendMessageTimeoutA(m_stage, WM_NULL, 0, 0, SMTO_NORMAL, slice, &result))
            return true;
    return false;
}

DWORD Walker::Pixel(long x, long y) const
{
    POINT at = ScreenPoint(x, y);
    RECT spot = {at.x, at.y, at.x + 1, at.y + 1};
    std::vector<DWORD> pixels = KvScreenPixels(spot);
    return pixels.empty() ? 0xFFFFFFFF : pixels[0];
}

bool Near(DWORD a, DWORD b, long tolerance)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (abs((int)((a >> shift) & 0xFF) - (int)((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

bool Walker::Expect(const std::vector<long>& numbers)
{
    long x = numbers[0], y = numbers[1], tolerance = numbers.size() > 3 ? numbers[3] : 12;
    DWORD colour = (DWORD)numbers[2], timeout = numbers.size() > 4 ? (DWORD)numbers[4] : m_options.timeout;
    DWORD start = GetTickCount(), seen = Pixel(x, y);
    while (!Near(seen, colour, tolerance) && GetTickCount() - start < timeout)
    {
        Sleep(20);
        seen = Pixel(x, y);
    }
    if (Near(seen, colour, tolerance))
        return true;
    char text[128];
    snprintf(text, sizeof(text), "expected %06lX at (%ld, %ld), saw %06lX", (unsigned long)colour, x, y,
             (unsigned long)seen);
    return !Miss(text);
}

bool Walker::Shot(const std::string& name)
{
    std::string folder = m_options.out.empty() ? KvTestOutputDir() : m_options.out;
    POINT origin = {0, 0};
    ClientToScreen(m_stage, &origin);
    RECT client = {0, 0, 0, 0};
    GetClientRect(m_stage, &client);
    OffsetRect(&client, origin.x, origin.y);
    if (KvSaveScreenBmp(folder + "\\" + name + ".bmp", client))
        return true;
    return !Miss("cannot write " + folder + "\\" + name + ".bmp");
}

HWND Walker::WaitForBox(const BoxTest& wanted) const
{
    DWORD start = GetTickCount();
    HWND box = FindBox(wanted);
    while (!box && GetTickCount() - start < m_options.timeout && !Ended())
    {
        Sleep(20);
        box = FindBox(wanted);
    }
    return box;
}

void Walker::Answer(HWND box, int button)
{
    PostMessageA(box, WM_COMMAND, (WPARAM)button, 0);
    DWORD start = GetTickCount();
    while (IsWindow(box) && IsWindowVisible(box) && GetTickCount() - start < m_options.timeout)
        Sleep(10);
}

// The text may start with the button that answers (OK, CANCEL, YES, NO; default OK); the
// rest, when given, is what the caption or the text contains.
bool Walker::Box(const std::string& text)
{
    static const struct
    {
        const char* name;
        int id;
    } buttons[] = {{"OK", IDOK}, {"CANCEL", IDCANCEL}, {"YES", IDYES}, {"NO", IDNO}};
    int id = IDOK;
    std::string wanted = text;
    for (const auto& button : buttons)
        if (Words(text).size() > 0 && Words(text)[0] == button.name)
            id = button.id, wanted = Rest(text, 1);
    HWND box = WaitForBox([&wanted](HWND box) {
        return wanted.empty() || Caption(box).find(wanted) != std::string::npos ||
               Utf8(BoxText(box)).find(wanted) != std::string::npos;
    });
    if (!box)
        return !Miss(wanted.empty() ? "no box showed" : "no box says: " + wanted);
    printf("box: %s | %s\n", Caption(box).c_str(), Utf8(BoxText(box)).c_str());
    Answer(box, id);
    return true;
}

BOOL CALLBACK FindEdit(HWND child, LPARAM data)
{
    char name[32] = "";
    GetClassNameA(child, name, sizeof(name));
    if (_stricmp(name, "Edit") != 0 || !IsWindowVisible(child))
        return TRUE;
    *(HWND*)data = child;
    return FALSE;
}

// The name field of a file dialog; null for a box.
HWND NameField(HWND dialog)
{
    HWND edit = 0;
    EnumChildWindows(dialog, &FindEdit, (LPARAM)&edit);
    return edit;
}

bool Walker::Save(const std::string& path)
{
    HWND dialog = WaitForBox([](HWND box) { return NameField(box) != 0; });
    if (!dialog)
        return !Miss("no save dialog showed");
    printf("save: %s | %s\n", Caption(dialog).c_str(), path.c_str());
    std::wstring name = Wide(path);
    DWORD_PTR result = 0;
    SendMessageTimeoutW(NameField(dialog), WM_SETTEXT, 0, (LPARAM)name.c_str(), SMTO_NORMAL, m_options.timeout,
                        &result);
    Answer(dialog, IDOK);
    return true;
}

// A box the program shows while it ends is a miss, and is answered.
bool Walker::Close()
{
    PostMessageA(m_stage, WM_CLOSE, 0, 0);
    DWORD start = GetTickCount();
    while (WaitForSingleObject(m_process, 20) == WAIT_TIMEOUT)
    {
        UnexpectedBox();
        if (GetTickCount() - start > m_options.timeout * 3)
            return !Miss("the program did not end");
    }
    return true;
}

// The process's committed private memory, region by region.
SIZE_T CommittedPrivate(HANDLE process)
{
    SIZE_T total = 0;
    MEMORY_BASIC_INFORMATION info;
    BYTE* at = 0;
    while (VirtualQueryEx(process, at, &info, sizeof(info)) == sizeof(info))
    {
        if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE)
            total += info.RegionSize;
        BYTE* next = (BYTE*)info.BaseAddress + info.RegionSize;
        if (next <= at)
            break;
        at = next;
    }
    return total;
}

// The process's handles in the system's handle table (Wine answers 0 to the process's own
// handle count when asked from another process).
long CountHandles(HANDLE process, DWORD pid)
{
    DWORD count = 0;
    if (GetProcessHandleCount(process, &count) && count)
        return (long)count;
    std::vector<BYTE> table(1 << 16);
    ULONG needed = 0;
    NTSTATUS status;
    while ((status = NtQuerySystemInformation(SystemHandleInformation, table.data(), (ULONG)table.size(), &needed)) ==
           (NTSTATUS)0xC0000004L)
        table.resize(table.size() * 2);
    if (status != 0)
        return -1;
    const SYSTEM_HANDLE_INFORMATION* info = (const SYSTEM_HANDLE_INFORMATION*)table.data();
    long handles = 0;
    for (ULONG i = 0; i < info->Count; ++i)
        handles += info->Handle[i].OwnerPid == pid;
    return handles;
}

BOOL CALLBACK CountWindow(HWND window, LPARAM data)
{
    sSearch* search = (sSearch*)data;
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == search->pid)
        search->found.push_back(window);
    EnumChildWindows(window, &CountWindow, data);
    return TRUE;
}

// The process's windows, top-level and children.
long CountWindows(DWORD pid)
{
    sSearch search = {pid, "", {}};
    EnumWindows(&CountWindow, (LPARAM)&search);
    return (long)search.found.size();
}

// Private memory as the system counts it; where it counts none (Wine, for another process),
// the committed private regions.
bool Walker::Figures(sFigures* figures)
{
    PROCESS_MEMORY_COUNTERS_EX memory = {};
    memory.cb = sizeof(memory);
    if (!GetProcessMemoryInfo(m_process, (PROCESS_MEMORY_COUNTERS*)&memory, sizeof(memory)))
        return !Miss("the program's memory cannot be read");
    SIZE_T privateBytes = memory.PrivateUsage ? memory.PrivateUsage : CommittedPrivate(m_process);
    sFigures now = {{(long)(privateBytes / 1024), (long)GetGuiResources(m_process, GR_GDIOBJECTS),
                     (long)GetGuiResources(m_process, GR_USEROBJECTS), CountHandles(m_process, m_pid),
                     CountWindows(m_pid)}};
    *figures = now;
    return true;
}

// Each figure the bounds name has grown by at most its bound since the mark.
bool Walker::Grown(const std::vector<long>& bounds)
{
    sFigures now;
    if (!Figures(&now))
        return false;
    printf("grown: %s\n", Describe(now, &m_mark).c_str());
    for (size_t i = 0; i < bounds.size(); ++i)
        if (now.values[i] - m_mark.values[i] > bounds[i])
            Miss(std::string(kFigureNames[i]) + " grown past " + std::to_string(bounds[i]));
    return true;
}

unsigned int Walker::NextRandom()
{
    // xorshift32
    m_random ^= m_random << 13;
    m_random ^= m_random >> 17;
    m_random ^= m_random << 5;
    return m_random;
}

bool Walker::Avoided(long x, long y) const
{
    for (const sRect& rect : m_avoid)
        if (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom)
            return true;
    return false;
}

// Clicks most often, then moves, keys and wheel turns; a box that shows is answered, a save
// dialog refused.
void Walker::RandomStep()
{
    static const char* const keys[] = {"LEFT", "RIGHT", "UP", "DOWN", "PRIOR", "NEXT", "RETURN", "ESCAPE",
                                       "1",    "2",     "3",  "4",    "5",     "h",    "z",      "?"};
    long x = 0, y = 0;
    do
    {
        x = (long)(NextRandom() % STAGE_WIDTH);
        y = (long)(NextRandom() % STAGE_HEIGHT);
    } while (Avoided(x, y));
    unsigned int kind = NextRandom() % 10;
    if (kind < 6)
        Click(x, y);
    else if (kind < 8)
        Move(x, y);
    else if (kind < 9)
        Key(keys[NextRandom() % (sizeof(keys) / sizeof(keys[0]))]);
    else
        Wheel(NextRandom() % 2 ? 120 : -120, x, y);
}

bool Walker::Random(long count)
{
    long boxes = 0;
    for (long i = 0; i < count; ++i)
    {
        RandomStep();
        if (Ended() || !Settle())
            return !Miss("random step " + std::to_string(i + 1) + ": the program ended or hangs");
        for (HWND box = FindBox(); box; box = FindBox(), ++boxes)
        {
            Answer(box, NameField(box) ? IDCANCEL : IDOK);
            Settle();
        }
    }
    printf("random: %ld steps, %ld boxes and dialogs answered\n", count, boxes);
    return true;
}

bool Options(int argc, char** argv, sOptions* options)
{
    for (int i = 1; i < argc; ++i)
    {
        std::string arg = argv[i];
        bool value = i + 1 < argc;
        if (arg == "--post")
            options->post = true;
        else if (arg == "--pid" && value)
            options->pid = strtoul(argv[++i], 0, 10);
        else if (arg == "--exe" && value)
            options->exe = argv[++i];
        else if (arg == "--out" && value)
            options->out = argv[++i];
        else if (arg == "--seed" && value)
            options->seed = strtoul(argv[++i], 0, 10);
        else if (arg == "--timeout" && value)
            options->timeout = strtoul(argv[++i], 0, 10);
        else if (arg.compare(0, 2, "--") != 0 && options->walkFile.empty())
            options->walkFile = arg;
        else
            return false;
    }
    return !options->walkFile.empty();
}

// The walk file's steps; false when it cannot be read or a line is no step (printed).
bool ReadSteps(const std::string& path, std::vector<sStep>* steps)
{
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::string text;
    char buffer[4096];
    for (size_t got; (got = fread(buffer, 1, sizeof(buffer), file)) > 0;)
        text.append(buffer, got);
    fclose(file);
    bool good = true;
    int number = 0;
    for (size_t at = 0; at < text.size();)
    {
        size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end;
        std::string raw = text.substr(at, end - at);
        std::string line = Expanded(raw.substr(0, raw.find('#')));
        at = end + 1;
        ++number;
        line = line.substr(0, line.find_last_not_of(" \t\r") + 1);
        sStep step = {number, "", {}, ""};
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        if (ParseStep(line, &step))
            steps->push_back(step);
        else
            good = !fprintf(stderr, "%s:%d: not a step: %s\n", path.c_str(), number, line.c_str());
    }
    return good;
}

}  // namespace

int main(int argc, char** argv)
{
    sOptions options;
    std::vector<sStep> steps;
    if (!Options(argc, argv, &options))
    {
        fprintf(stderr, "usage: kvwalk [--post] [--pid N | --exe PATH] [--out DIR] [--seed N] [--timeout MS] "
                        "WALKFILE\n");
        return 2;
    }
    if (!ReadSteps(options.walkFile, &steps))
    {
        fprintf(stderr, "kvwalk: cannot walk %s\n", options.walkFile.c_str());
        return 2;
    }
    Walker walker(options, steps);
    if (!walker.Attach())
    {
        fprintf(stderr, "kvwalk: no stage window showed\n");
        return 3;
    }
    return walker.Run();
}
