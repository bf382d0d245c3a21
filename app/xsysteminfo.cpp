/*
 * Finds out which processor family the program runs on, how fast the processor is and how much
 * physical memory there is. The family comes from CPUID where the flags show that it exists,
 * otherwise from which flag bits can be changed. A frequency is time-stamp cycles divided by
 * microseconds of the performance counter or, without a time stamp, the known cycles of a loop
 * divided by its shortest time. GetCpuSpeedMHz asks the registry first and measures only when that
 * gives no value.
 */
#include "xsysteminfo.h"

#include <cpuid.h>
#include <string.h>
#include <windows.h>

namespace {

typedef XSystemInfo::sFrequencyInfo Frequency;

// Cycles of one timing-loop iteration by processor family.
const unsigned int kFamilyCycles[16] = {0, 0, 0, 115, 47, 43, 38, 38, 38, 38, 38, 38, 0, 0, 0, 0};
const int kMaxCallerClocks = 150;
const int kMaxTries = 20;
// Both are counts of performance counter ticks, not times: at 10 MHz a window of 1000 ticks lasts
// 100 microseconds.
const unsigned long long kStartTicks = 50;
const unsigned long long kWindowTicks = 1000;

const unsigned int kFlagId = 0x200000;
const unsigned int kFlagAlignmentCheck = 0x40000;
const unsigned int kFlagsHighNibble = 0xF000;

// The flags after trying to set (or, with clear, to clear) the given bits; the flags are restored.
unsigned int FlagsAfter(unsigned int bits, bool clear)
{
    unsigned int result;
    unsigned int orMask = clear ? 0 : bits;
    unsigned int andMask = clear ? ~bits : 0xFFFFFFFFu;
    // The AND runs before the OR, and one of the two masks always changes nothing. The original
    // flags wait in ECX and go back before the result is stored, so the code that follows runs
    // with its old flags. The 32-bit pushes and pops tie this to a 32-bit build.
    __asm__ __volatile__("pushfl\n\t"
                         "popl %%eax\n\t"
                         "movl %%eax, %%ecx\n\t"
                         "andl %2, %%eax\n\t"
                         "orl %1, %%eax\n\t"
                         "pushl %%eax\n\t"
                         "popfl\n\t"
                         "pushfl\n\t"
                         "popl %%eax\n\t"
                         "pushl %%ecx\n\t"
                         "popfl\n\t"
                         "movl %%eax, %0"
                         : "=r"(result)
                         : "r"(orMask), "r"(andMask)
                         : "eax", "ecx", "cc", "memory");
    return result;
}

struct sCpuid
{
    unsigned int eax, ebx, ecx, edx;
};

sCpuid Cpuid(unsigned int leaf)
{
    sCpuid r = {0, 0, 0, 0};
    __cpuid(leaf, r.eax, r.ebx, r.ecx, r.edx);
    return r;
}

bool IsGenuineIntel()
{
    sCpuid r = Cpuid(0);
    char vendor[12];
    // The vendor text lies in EBX, EDX and ECX, in that order, and has no terminating null, hence
    // the comparison of exactly 12 bytes.
    memcpy(vendor, &r.ebx, 4);
    memcpy(vendor + 4, &r.edx, 4);
    memcpy(vendor + 8, &r.ecx, 4);
    return memcmp(vendor, "GenuineIntel", 12) == 0;
}

unsigned long long Counter()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return (unsigned long long)now.QuadPart;
}

unsigned long long CounterFrequency()
{
    LARGE_INTEGER frequency;
    if (!QueryPerformanceFrequency(&frequency) || frequency.QuadPart <= 0)
        return 0;
    return (unsigned long long)frequency.QuadPart;
}

// Spins until ticks have passed since start; the counter then.
unsigned long long WaitTicks(unsigned long long start, unsigned long long ticks)
{
    unsigned long long now;
    do
        now = Counter();
    while (now - start < ticks);
    // This may be later than start + ticks, so callers divide by the real difference and not by
    // the ticks they asked for.
    return now;
}

// Raises the calling thread's priority for its lifetime, unless the priority cannot be read.
class XPriorityRaise
{
public:
    XPriorityRaise(int priority, bool relative) : m_previous(GetThreadPriority(GetCurrentThread()))
    {
        // A relative raise of 1 turns priority 0 into 1; an absolute one is set as given.
        if (m_previous != THREAD_PRIORITY_ERROR_RETURN)
            SetThreadPriority(GetCurrentThread(), relative ? m_previous + priority : priority);
    }
    ~XPriorityRaise()
    {
        if (m_previous != THREAD_PRIORITY_ERROR_RETURN)
            SetThreadPriority(GetCurrentThread(), m_previous);
    }

private:
    int m_previous;
};

unsigned int Saturated(unsigned long long value)
{
    return value > 0xFFFFFFFFull ? 0xFFFFFFFFu : (unsigned int)value;
}

Frequency Record(unsigned long long cycles, unsigned long long microseconds, unsigned int raw, unsigned int normalised)
{
    // One second at 5 GHz is 5,000,000,000 cycles, more than 32 bits hold, so the stored counts
    // are capped. The two frequencies arrive ready made, because dividing capped counts would give
    // a wrong speed.
    Frequency f = {Saturated(cycles), Saturated(microseconds), raw, normalised};
    return f;
}

const Frequency kNoMeasurement = {0, 0, 0, 0};

// Time-stamp cycles against short windows of the performance counter, until three agree.
Frequency MeasureWithCounterWindows()
{
    unsigned long long frequency = CounterFrequency();
    if (!frequency)
        return kNoMeasurement;
    unsigned long long totalCycles = 0, totalMicroseconds = 0;
    unsigned int last[3] = {0, 0, 0};
    for (int tries = 1; tries <= kMaxTries; ++tries)
    {
        unsigned long long cycles, ticks;
        {
            // The inner block puts the old priority back before the arithmetic, so the
            // time-critical priority lasts for one window at a time.
            XPriorityRaise raise(THREAD_PRIORITY_TIME_CRITICAL, false);
            // The reading that ends the lead-in is also the start of the window, and the time
            // stamp is read straight after it. Both clocks therefore cover nearly the same span.
            unsigned long long start = WaitTicks(Counter(), kStartTicks);
            unsigned long long s0 = __builtin_ia32_rdtsc();
            unsigned long long end = WaitTicks(start, kWindowTicks);
            cycles = __builtin_ia32_rdtsc() - s0;
            ticks = end - start;
        }
        // At 10 MHz, 1000 ticks give 100 microseconds; 300,000 cycles in that time are 3000 MHz.
        unsigned int microseconds = XTicksToMicroseconds(ticks, frequency);
        totalCycles += cycles;
        totalMicroseconds += microseconds;
        last[0] = last[1];
        last[1] = last[2];
        last[2] = XRoundedQuotient(cycles, microseconds);
        // Before the third try, last still holds zeros from its initialisation. After 20 tries the
        // loop ends whether the values agree or not.
        if (tries >= 3 && XFrequenciesSettled(last))
            break;
    }
    if (!totalMicroseconds)
        return kNoMeasurement;
    // Both frequencies come from the totals of all the tries, including those that did not agree.
    return Record(totalCycles, totalMicroseconds, (unsigned int)(totalCycles / totalMicroseconds),
                  XNormalisedMHz(totalCycles, totalMicroseconds));
}

// Time-stamp cycles over one second of the performance counter.
Frequency MeasureOverOneSecond()
{
    unsigned long long frequency = CounterFrequency();
    if (!frequency)
        return kNoMeasurement;
    unsigned long long cycles, ticks;
    {
        XPriorityRaise raise(1, true);
        unsigned long long start = Counter();
        unsigned long long s0 = __builtin_ia32_rdtsc();
        // The frequency is the number of ticks in a second, so waiting for that many ticks keeps
        // this thread spinning for one second.
        unsigned long long end = WaitTicks(start, frequency);
        cycles = __builtin_ia32_rdtsc() - s0;
        ticks = end - start;
    }
    unsigned long long microseconds = XTicksToMicroseconds(ticks, frequency);
    if (!microseconds)
        return kNoMeasurement;
    unsigned int raw = (unsigned int)(cycles / microseconds);
    // The tenths digit is cut, not rounded: 2999.7 MHz has a 7 and becomes 3000, while 2999.59 has
    // a 5 and stays 2999. XNormalisedMHz would make 3000 of the second one.
    unsigned int tenths = (unsigned int)(cycles * 10 / microseconds % 10);
    return Record(cycles, microseconds, raw, raw + (tenths >= 6 ? 1 : 0));
}

// The shortest of ten timing loops of a bit scan, for the expected cycles.
Frequency MeasureWithoutTimeStamp(unsigned int cycles)
{
    unsigned long long frequency = CounterFrequency();
    if (!frequency)
        return kNoMeasurement;
    // An interruption can only lengthen a run, so the shortest of the ten is the closest to the
    // loop's own time.
    unsigned long long shortest = ~0ull;
    for (int run = 0; run < 10; ++run)
    {
        unsigned long long start = Counter();
        // With only the top bit set, the scan has to pass over 31 zero bits in each iteration.
        unsigned int value = 0x80000000u, index, count = CPU_LOOP_ITERATIONS;
        __asm__ __volatile__("1:\n\t"
                             "bsfl %2, %0\n\t"
                             "decl %1\n\t"
                             "jnz 1b"
                             : "=&r"(index), "+r"(count)
                             : "r"(value)
                             : "cc");
        unsigned long long ticks = Counter() - start;
        if (ticks < shortest)
            shortest = ticks;
    }
    unsigned int microseconds = XTicksToMicroseconds(shortest, frequency);
    if (!microseconds)
        return kNoMeasurement;
    return Record(cycles, microseconds, cycles / microseconds, XRoundedQuotient(cycles, microseconds));
}

MEMORYSTATUS MemoryStatus()
{
    MEMORYSTATUS status;
    memset(&status, 0, sizeof(status));
    status.dwLength = sizeof(status);
    GlobalMemoryStatus(&status);
    return status;
}

}  // namespace

int HasCpuid()
{
    unsigned int flags = FlagsAfter(kFlagId, false);
    unsigned int cleared = FlagsAfter(kFlagId, true);
    // The processor has CPUID when the ID flag follows both attempts; where it cannot be changed,
    // the two readings are equal.
    return (flags & kFlagId) != (cleared & kFlagId) ? 1 : 0;
}

int IsCloneCpu()
{
    // Clear the arithmetic flags, divide 5 by 2 and see whether the flags moved.
    unsigned int flags;
    __asm__ __volatile__("xorl %%eax, %%eax\n\t"
                         "sahf\n\t"
                         "movl $5, %%eax\n\t"
                         "movb $2, %%cl\n\t"
                         "divb %%cl\n\t"
                         "lahf\n\t"
                         "movzbl %%ah, %0"
                         : "=r"(flags)
                         :
                         : "eax", "ecx", "cc");
    // Bit 1 of the flags always reads as one, so 2 means that the sign, zero, adjust, parity and
    // carry flags all stayed clear through the division.
    return flags == 2 ? 1 : 0;
}

unsigned int CheckCpu8086()
{
    // On an 8086 these four bits stay set after an attempt to clear them. A match returns 0, the
    // family code, so callers must compare with 0 and not test for a nonzero result.
    return (FlagsAfter(kFlagsHighNibble, true) & kFlagsHighNibble) == kFlagsHighNibble ? 0 : CPU_NO_MATCH;
}

unsigned int CheckCpu80286()
{
    // Here the same four bits stay clear after an attempt to set them.
    return (FlagsAfter(kFlagsHighNibble, false) & kFlagsHighNibble) == 0 ? 2 : CPU_NO_MATCH;
}

unsigned int CheckCpu80386()
{
    return (FlagsAfter(kFlagAlignmentCheck, false) & kFlagAlignmentCheck) == 0 ? 3 : CPU_NO_MATCH;
}

unsigned int GetCpuFamilyFromCpuid()
{
    // This is the four-bit base family; the extended family bits above it are dropped, so a
    // signature of 0x306C3 gives 6.
    return (Cpuid(1).eax >> 8) & 0xF;
}

unsigned int GetCpuFamily()
{
    if (HasCpuid())
        return GetCpuFamilyFromCpuid() | (IsGenuineIntel() ? 0 : CPU_CLONE_FLAG);
    bool clone = IsCloneCpu() != 0;
    // The tests run from the oldest family upwards, and 4 remains when none of them matches.
    unsigned int family = 4;
    if (CheckCpu8086() == 0)
        family = 0;
    else if (CheckCpu80286() == 2)
        family = 2;
    else if (CheckCpu80386() == 3)
        family = 3;
    return family | (clone ? CPU_CLONE_FLAG : 0);
}

unsigned int GetCpuSignature()
{
    if (!HasCpuid())
        return GetCpuFamily() << 8;
    // The low 16 bits hold the family in bits 8 to 11, which is why the path without CPUID shifts
    // its family by 8: 3 becomes 0x300.
    return Cpuid(1).eax & 0xFFFF;
}

unsigned int GetCpuFeatures()
{
    return HasCpuid() ? Cpuid(1).edx : 0;
}

unsigned long long ReadTimeStamp()
{
    return (GetCpuFeatures() & CPU_FEATURE_TSC) ? __builtin_ia32_rdtsc() : 0;
}

unsigned int GetSystemInfoVersion()
{
    return 0x0101;
}

unsigned int GetProcessorCount()
{
    DWORD_PTR process = 0, system = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system))
        return 0;
    // Counts the processors this process may run on, which can be fewer than the machine has: a
    // mask of 0x0B gives 3.
    return (unsigned int)__builtin_popcount((unsigned int)process);
}

unsigned int XCpuLoopCycles(unsigned int family, int clocks)
{
    // Family 5 without a caller's value gives 43 * 4000 = 172,000 cycles, and 10 clocks give
    // 40,000. The mask drops the clone flag and keeps the index inside the table.
    if (clocks < 1)
        return kFamilyCycles[family & 0xF] * CPU_LOOP_ITERATIONS;
    if (clocks <= kMaxCallerClocks)
        return (unsigned int)clocks * CPU_LOOP_ITERATIONS;
    return 0;
}

unsigned int XRoundedQuotient(unsigned long long dividend, unsigned long long divisor)
{
    if (!divisor)
        return 0;
    unsigned long long quotient = dividend / divisor;
    // An exact half is rounded down: 7 / 2 gives 3, while 5 / 3 gives 2.
    if (dividend % divisor > divisor / 2)
        ++quotient;
    return Saturated(quotient);
}

unsigned int XTicksToMicroseconds(unsigned long long ticks, unsigned long long frequency)
{
    return XRoundedQuotient(ticks * 1000000ull, frequency);
}

unsigned int XNormalisedMHz(unsigned long long cycles, unsigned long long microseconds)
{
    if (!microseconds)
        return 0;
    // For 2999.59 MHz the hundredths are 299959 and round to 29996 tenths; the last digit is 6, so
    // the result is 3000. At 2999.54 the tenths are 29995 and the result stays 2999.
    unsigned long long hundredths = cycles * 100 / microseconds;
    unsigned long long tenths = hundredths / 10 + (hundredths % 10 >= 5 ? 1 : 0);
    return Saturated(tenths / 10 + (tenths % 10 >= 6 ? 1 : 0));
}

bool XFrequenciesSettled(const unsigned int last[3])
{
    long long sum = (long long)last[0] + last[1] + last[2];
    for (int i = 0; i < 3; ++i)
    {
        // This is three times the distance from the mean, so a value may lie at most 1 MHz away
        // from it. 2999, 3000 and 3001 give -3, 0 and 3 and settle; 2998, 3000 and 3001 start with
        // -5 and do not.
        long long difference = 3 * (long long)last[i] - sum;
        if (difference <= -4 || difference >= 4)
            return false;
    }
    return true;
}

XSystemInfo::sFrequencyInfo MeasureCpuFrequency(int clocks)
{
    unsigned int features = GetCpuFeatures();
    // The time-stamp measurements do not depend on the family.
    if ((features & CPU_FEATURE_TSC) && clocks < 1)
        return clocks == 0 ? MeasureWithCounterWindows() : MeasureOverOneSecond();
    unsigned int family = GetCpuFamily();
    // A caller's count of 1 to 150 clocks comes this way even when there is a time stamp. Clones
    // and families below 3 get no measurement.
    if ((family & CPU_CLONE_FLAG) || clocks > kMaxCallerClocks || (family & 0xF) < 3)
        return kNoMeasurement;
    return MeasureWithoutTimeStamp(XCpuLoopCycles(family, clocks));
}

unsigned int GetCpuRawSpeed(int clocks)
{
    return MeasureCpuFrequency(clocks).rawMHz;
}

unsigned int GetCpuSpeedMHz(int clocks)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", 0, KEY_READ, &key) ==
        ERROR_SUCCESS)
    {
        static const char* const names[] = {"~MHz", "~Mhz", "~mhz"};
        for (const char* name : names)
        {
            DWORD value = 0, size = sizeof(value), type = 0;
            // A value of another size is passed over, so that a partly filled number is not
            // returned.
            if (RegQueryValueExA(key, name, 0, &type, reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS &&
                size == sizeof(value))
            {
                RegCloseKey(key);
                return value;
            }
        }
        RegCloseKey(key);
    }
    return MeasureCpuFrequency(clocks).normalisedMHz;
}

unsigned int XSystemInfo::GetCpuSpeed()
{
    // The -1 chooses the one-second measurement, so on a processor with a time stamp this call
    // blocks for about a second.
    return GetCpuRawSpeed(-1);
}

unsigned int XSystemInfo::GetAvailPhysMemory()
{
    return (unsigned int)MemoryStatus().dwAvailPhys;
}

unsigned int XSystemInfo::GetTotalPhysMemory()
{
    return (unsigned int)MemoryStatus().dwTotalPhys;
}
