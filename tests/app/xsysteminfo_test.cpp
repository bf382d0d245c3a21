// System information on the processor this runs on, and the arithmetic of the measurements.
#include <gtest/gtest.h>
#include <windows.h>
#include "xsysteminfo.h"

namespace {

const char* const kProcessorKey = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";
// These bounds are wide on purpose: they catch a wrong unit or a failed measurement on whatever
// processor runs the test, not a small error.
const unsigned int kSaneLowMHz = 100;
const unsigned int kSaneHighMHz = 20000;

bool HasTimeStamp()
{
    // Tests that count cycles skip themselves when this is false, since they have no counter to
    // read.
    return (GetCpuFeatures() & CPU_FEATURE_TSC) != 0;
}

// Takes the processor key's "~MHz" value away, or sets it, and puts the old one back.
class XMHzValue
{
public:
    // Needs write access below HKEY_LOCAL_MACHINE, which ordinary accounts usually lack. On
    // failure the key stays 0, Usable is false and the destructor changes nothing, so tests must
    // ask Usable first.
    XMHzValue() : m_key(0), m_had(false), m_old(0)
    {
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kProcessorKey, 0, 0, 0, KEY_READ | KEY_WRITE, 0, &m_key, 0) !=
            ERROR_SUCCESS)
        {
            m_key = 0;
            return;
        }
        DWORD size = sizeof(m_old);
        // Whether the value existed is kept apart from its number, so that the destructor can tell
        // a value to be written back from one to be deleted.
        m_had = RegQueryValueExA(m_key, "~MHz", 0, 0, reinterpret_cast<BYTE*>(&m_old), &size) == ERROR_SUCCESS;
    }
    // Runs also when a failed ASSERT leaves the test early, so the machine gets its own value
    // back. If there was none before, whatever Set wrote is deleted.
    ~XMHzValue()
    {
        if (!m_key)
            return;
        if (m_had)
            Set(m_old);
        else
            Remove();
        RegCloseKey(m_key);
    }
    bool Usable() const { return m_key != 0; }
    bool Set(DWORD value)
    {
        return RegSetValueExA(m_key, "~MHz", 0, REG_DWORD, reinterpret_cast<BYTE*>(&value), sizeof(value)) ==
               ERROR_SUCCESS;
    }
    void Remove() { RegDeleteValueA(m_key, "~MHz"); }

private:
    HKEY m_key;
    bool m_had;
    DWORD m_old;
};

// Within 5 %: both measurements count the same time-stamp counter against the same clock.
void ExpectClose(unsigned int expected, unsigned int actual)
{
    // The twentieth is a whole-number division: 3000 allows 2850 to 3150.
    EXPECT_LE(actual, expected + expected / 20) << expected;
    EXPECT_GE(actual, expected - expected / 20) << expected;
}

}  // namespace

TEST(XSystemInfo, VersionIs0x0101)
{
    EXPECT_EQ(0x0101u, GetSystemInfoVersion());
}

TEST(XSystemInfo, ProcessorCountIsTheBitsOfTheAffinityMask)
{
    DWORD_PTR process = 0, system = 0;
    ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &process, &system));
    // The count follows the process's own mask, not the number of processors in the machine; the
    // cast compares the low 32 bits.
    EXPECT_EQ((unsigned int)__builtin_popcount((unsigned int)process), GetProcessorCount());
    struct
    {
        DWORD_PTR mask;
        unsigned int count;
    } cases[] = {{1, 1}, {3, 2}, {5, 2}, {7, 3}};
    for (const auto& c : cases)
    {
        // Masks naming a processor this system lacks are passed over. Mask 5 is processors 0 and
        // 2, so the count is 2: bits are counted, not the highest position.
        if ((c.mask & system) != c.mask || !SetProcessAffinityMask(GetCurrentProcess(), c.mask))
            continue;
        EXPECT_EQ(c.count, GetProcessorCount()) << c.mask;
    }
    // The mask belongs to the whole process, so without this later tests would stay on the last
    // case's processors.
    SetProcessAffinityMask(GetCurrentProcess(), process);
}

TEST(XSystemInfo, ThisProcessorIsNoneOfTheOldKinds)
{
    EXPECT_EQ(1, HasCpuid());
    EXPECT_EQ((unsigned int)CPU_NO_MATCH, CheckCpu8086());
    EXPECT_EQ((unsigned int)CPU_NO_MATCH, CheckCpu80286());
    EXPECT_EQ((unsigned int)CPU_NO_MATCH, CheckCpu80386());
    int clone = IsCloneCpu();
    EXPECT_TRUE(clone == 0 || clone == 1);
    // The low four bits of GetCpuFamily are the family; the clone flag is carried in the same
    // number, hence the mask.
    EXPECT_EQ(GetCpuFamilyFromCpuid(), GetCpuFamily() & 0xF);
    // CPUID keeps the base family in bits 8 to 11 of the signature: 0x906EA shifted by 8 is 0x906,
    // and masked it is 6.
    EXPECT_EQ(GetCpuFamilyFromCpuid(), (GetCpuSignature() >> 8) & 0xF);
    EXPECT_NE(0u, GetCpuFeatures());
}

TEST(XSystemInfo, TimeStampAdvances)
{
    if (!HasTimeStamp())
        GTEST_SKIP() << "no time-stamp counter";
    unsigned long long first = ReadTimeStamp();
    Sleep(1);
    EXPECT_GT(ReadTimeStamp(), first);
}

TEST(XSystemInfo, SpeedIsReadFromTheRegistryWhenPresent)
{
    XMHzValue value;
    ASSERT_TRUE(value.Usable());
    ASSERT_TRUE(value.Set(1234));
    // The made-up 1234 must come back unchanged, which shows that a registry value is taken as it
    // is, before any measuring.
    EXPECT_EQ(1234u, GetCpuSpeedMHz(0));
}

TEST(XSystemInfo, SpeedIsMeasuredWithoutTheRegistryValue)
{
    if (!HasTimeStamp())
        GTEST_SKIP() << "no time-stamp counter";
    XMHzValue value;
    ASSERT_TRUE(value.Usable());
    value.Remove();
    // With the value deleted the same call has to fall back to measuring; the true value returns
    // when the helper goes out of scope.
    unsigned int measured = GetCpuSpeedMHz(0);
    EXPECT_GE(measured, kSaneLowMHz);
    EXPECT_LE(measured, kSaneHighMHz);
}

TEST(XSystemInfo, CounterWindowsGiveTheRecordsArithmeticAndRestoreThePriority)
{
    if (!HasTimeStamp())
        GTEST_SKIP() << "no time-stamp counter";
    int priority = GetThreadPriority(GetCurrentThread());
    XSystemInfo::sFrequencyInfo f = MeasureCpuFrequency(0);
    // A measurement may change the thread's priority while it runs, but the caller must find it as
    // it was.
    EXPECT_EQ(priority, GetThreadPriority(GetCurrentThread()));
    // This must be an ASSERT, as the next line divides by the microseconds.
    ASSERT_NE(0u, f.microseconds);
    EXPECT_EQ(f.cycles / f.microseconds, f.rawMHz);
    EXPECT_EQ(XNormalisedMHz(f.cycles, f.microseconds), f.normalisedMHz);
    EXPECT_GE(f.rawMHz, kSaneLowMHz);
    EXPECT_LE(f.rawMHz, kSaneHighMHz);
    // At least three windows of 1,000 counter ticks.
    LARGE_INTEGER frequency;
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    // Ticks are turned into microseconds: at 10,000,000 ticks a second, 3,000 ticks are 300
    // microseconds.
    EXPECT_GE((unsigned long long)f.microseconds, 3000ull * 1000000ull / (unsigned long long)frequency.QuadPart);
}

TEST(XSystemInfo, OneSecondMeasurementAgreesWithTheCounterWindows)
{
    if (!HasTimeStamp())
        GTEST_SKIP() << "no time-stamp counter";
    int priority = GetThreadPriority(GetCurrentThread());
    XSystemInfo info;
    unsigned int second = info.GetCpuSpeed();
    EXPECT_EQ(priority, GetThreadPriority(GetCurrentThread()));
    ExpectClose(MeasureCpuFrequency(0).rawMHz, second);
    // An argument of -1 selects the measurement over a full second, where 0 uses the short counter
    // windows. The upper bound leaves half a second for a late wake-up.
    XSystemInfo::sFrequencyInfo f = MeasureCpuFrequency(-1);
    EXPECT_GE(f.microseconds, 1000000u);
    EXPECT_LT(f.microseconds, 1500000u);
    // Normalising may round up by one but never lowers the raw figure.
    EXPECT_TRUE(f.normalisedMHz == f.rawMHz || f.normalisedMHz == f.rawMHz + 1);
}

TEST(XSystemInfo, CallersCyclesAreTimedByTheLoopOrRefused)
{
    struct
    {
        int clocks;
        unsigned int cycles;
    } cases[] = {{1, 4000}, {38, 152000}, {150, 600000}};
    // The loop's clock count is known for genuine processors from family 3 on; elsewhere the
    // result must be all zero.
    bool measurable = !(GetCpuFamily() & CPU_CLONE_FLAG) && (GetCpuFamily() & 0xF) >= 3;
    for (const auto& c : cases)
    {
        XSystemInfo::sFrequencyInfo f = MeasureCpuFrequency(c.clocks);
        if (!measurable)
        {
            // Clones are not timed by the Intel loop.
            EXPECT_EQ(0u, f.cycles | f.microseconds | f.rawMHz | f.normalisedMHz) << c.clocks;
            continue;
        }
        EXPECT_EQ(c.cycles, f.cycles) << c.clocks;
        // A fast processor can finish the loop in less time than the clock resolves; the quotients
        // are then not checked, as they would divide by zero.
        if (f.microseconds)
        {
            EXPECT_EQ(f.cycles / f.microseconds, f.rawMHz);
            // Loop timings round with XRoundedQuotient, unlike the counter windows, which use
            // XNormalisedMHz.
            EXPECT_EQ(XRoundedQuotient(f.cycles, f.microseconds), f.normalisedMHz);
        }
    }
    // 150 clocks is the highest count accepted; 151 gives an empty record, not a clamped one.
    XSystemInfo::sFrequencyInfo beyond = MeasureCpuFrequency(151);
    EXPECT_EQ(0u, beyond.cycles | beyond.microseconds | beyond.rawMHz | beyond.normalisedMHz);
}

// Cycles are clocks times 4,000: family 6 with 38 clocks gives 152,000. A positive count from the
// caller replaces the family's own, so family 3 with 150 gives 600,000. The clone flag makes no
// difference here; clones are turned away in MeasureCpuFrequency.
TEST(XSystemInfo, LoopCyclesByFamilyAndByCaller)
{
    struct
    {
        unsigned int family;
        int clocks;
        unsigned int cycles;
    } cases[] = {
        {0, 0, 0},      {3, 0, 460000},   {4, 0, 188000},
        {5, 0, 172000}, {6, 0, 152000},   {11, -1, 152000},
        {12, 0, 0},     {15, 0, 0},       {6 | CPU_CLONE_FLAG, 0, 152000},
        {6, 1, 4000},   {3, 150, 600000}, {6, 151, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.cycles, XCpuLoopCycles(c.family, c.clocks)) << c.family << " " << c.clocks;
}

TEST(XSystemInfo, RoundingOfTheMeasurements)
{
    struct
    {
        unsigned long long dividend, divisor;
        unsigned int quotient;
    } quotients[] = {
        {10, 4, 2}, {11, 4, 3},          {9, 3, 3},           {7, 2, 3},           {0, 5, 0},
        {5, 0, 0},  {300000, 100, 3000}, {300051, 100, 3001}, {300050, 100, 3000},
    };
    // An exact half goes down: 10 / 4 = 2.5 gives 2, while 11 / 4 = 2.75 gives 3. A divisor of 0
    // gives 0.
    for (const auto& c : quotients)
        EXPECT_EQ(c.quotient, XRoundedQuotient(c.dividend, c.divisor)) << c.dividend << "/" << c.divisor;

    struct
    {
        unsigned long long ticks, frequency;
        unsigned int microseconds;
    } times[] = {
        {1000, 10000000, 100},
        {1050, 3579545, 293},
        {1052, 3579545, 294},
        {10000000, 10000000, 1000000},
        {4294967296ull, 1000000000, 4294967},
        {3, 7, 428571},
    };
    // Rounded to the nearest: 1050 ticks at 3,579,545 a second are 293.3 microseconds, 1052 are
    // 293.9 and give 294. The case of 4,294,967,296 ticks no longer fits in 32 bits.
    for (const auto& c : times)
        EXPECT_EQ(c.microseconds, XTicksToMicroseconds(c.ticks, c.frequency)) << c.ticks << " " << c.frequency;

    struct
    {
        unsigned long long cycles, microseconds;
        unsigned int mhz;
    } normalised[] = {
        {299954, 100, 2999}, {299955, 100, 3000}, {299959, 100, 3000}, {299996, 100, 3000},
        {299949, 100, 2999}, {300000, 100, 3000}, {1, 0, 0},
    };
    // The step up comes at .55, not at .5: 2999.54 stays 2999 and 2999.55 becomes 3000.
    for (const auto& c : normalised)
        EXPECT_EQ(c.mhz, XNormalisedMHz(c.cycles, c.microseconds)) << c.cycles << " " << c.microseconds;

    struct
    {
        unsigned int last[3];
        bool settled;
    } settling[] = {
        {{3000, 3001, 3002}, true}, {{3000, 3000, 3004}, false}, {{3000, 3001, 3003}, false},
        {{3002, 3000, 3001}, true}, {{0, 0, 0}, true},           {{4000000000u, 4000000001u, 4000000000u}, true},
    };
    // The accepted sets lie within 1 of their mean, in whatever order. 3000, 3001, 3003 have the
    // mean 3001.33, and 3000 is too far from it. The last case adds up to more than 32 bits hold.
    for (const auto& c : settling)
        EXPECT_EQ(c.settled, XFrequenciesSettled(c.last)) << c.last[0] << " " << c.last[1] << " " << c.last[2];
}

TEST(XSystemInfo, PhysicalMemory)
{
    XSystemInfo info;
    unsigned int total = info.GetTotalPhysMemory();
    unsigned int available = info.GetAvailPhysMemory();
    // 16u << 20 is 16 MB in bytes, a floor that also catches an answer given in kilobytes.
    EXPECT_GE(total, 16u << 20);
    EXPECT_GT(available, 0u);
    EXPECT_LE(available, total);
}
