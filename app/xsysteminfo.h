// System information: the processor (CPUID and the older flag tests), its clock frequency
// measured against the performance counter or read from the registry, the number of
// processors and the physical memory.
#ifndef XSYSTEMINFO_H
#define XSYSTEMINFO_H

#include "xobject.h"

class XSystemInfo : public XObject
{
public:
    // All zero when no measurement could be made.
    struct sFrequencyInfo
    {
        unsigned int cycles;
        unsigned int microseconds;
        unsigned int rawMHz;
        unsigned int normalisedMHz;
    };

    virtual unsigned int GetCpuSpeed();
    virtual unsigned int GetAvailPhysMemory();
    virtual unsigned int GetTotalPhysMemory();
};

enum
{
    CPU_CLONE_FLAG = 0x8000,  // in a family code: not "GenuineIntel", or the division test says clone
    CPU_FEATURE_TSC = 0x10,
    CPU_NO_MATCH = 0xFFFF,
    CPU_LOOP_ITERATIONS = 4000
};

int HasCpuid();
int IsCloneCpu();
unsigned int CheckCpu8086();
unsigned int CheckCpu80286();
unsigned int CheckCpu80386();
unsigned int GetCpuFamilyFromCpuid();
unsigned int GetCpuFamily();
unsigned int GetCpuSignature();
unsigned int GetCpuFeatures();
unsigned long long ReadTimeStamp();
unsigned int GetSystemInfoVersion();
unsigned int GetProcessorCount();

// clocks 0: time-stamp counter against the performance counter in short windows;
// below 0: against one second of the performance counter; 1 to 150: the caller's cycles
// per loop iteration, timed without the time-stamp counter.
XSystemInfo::sFrequencyInfo MeasureCpuFrequency(int clocks);
unsigned int GetCpuRawSpeed(int clocks);
unsigned int GetCpuSpeedMHz(int clocks);

// The arithmetic of the measurements.
unsigned int XCpuLoopCycles(unsigned int family, int clocks);
unsigned int XRoundedQuotient(unsigned long long dividend, unsigned long long divisor);
unsigned int XTicksToMicroseconds(unsigned long long ticks, unsigned long long frequency);
// The frequency in MHz rounded up when its tenths digit, itself rounded at the hundredths, is 6 or more.
unsigned int XNormalisedMHz(unsigned long long cycles, unsigned long long microseconds);
// Whether each of three frequencies lies within 4 of their mean.
bool XFrequenciesSettled(const unsigned int last[3]);

#endif
