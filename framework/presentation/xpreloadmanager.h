// The preload thread: fills registered preload streams in the background, waiting readers
// first. Slots 0-7 form the first band and are served before slots 8-15.
#ifndef XPRELOADMANAGER_H
#define XPRELOADMANAGER_H

#include "xthread.h"
#include "xcriticalsection.h"

class XPreloadStream;

class XPreloadManager : public XThread
{
public:
    enum
    {
        SLOT_COUNT = 16,
        BAND_SIZE = 8,
        FIRST_BAND = 100,
        STEP_SIZE = 65536
    };

    XPreloadManager();

    // Band value 100 puts the stream into the first band, any other value into the second.
    // Returns the slot taken, or -1 when the band is full. The slots hold no references.
    int AddStream(XPreloadStream* stream, unsigned int band);
    void RemoveStream(XPreloadStream* stream);
    // The thread ends after its current cycle; the owner then waits for it.
    void Stop();

    int Run() override;
    int ThreadProc();
    // One cycle of the thread's loop: serves the bands, returns how long to sleep (ms).
    unsigned int ServeCycle();
    // One pass over slots first..last: 2 when a waiting reader was filled, 1 when any
    // demand was found, 0 when none was.
    int ServeSlots(int first, int last, bool urgentOnly);

private:
    int TakeFreeSlot(XPreloadStream* stream, int first);

    XCriticalSection m_slotLock;
    volatile LONG m_stop;
    XPreloadStream* m_slots[SLOT_COUNT];
};

#endif
