#include "xpreloadmanager.h"
#include "xpreloadstream.h"

XPreloadManager::XPreloadManager() : m_stop(0)
{
    for (int slot = 0; slot < SLOT_COUNT; ++slot)
        m_slots[slot] = 0;
}

int XPreloadManager::AddStream(XPreloadStream* stream, unsigned int band)
{
    XASSERT(stream != 0);
    if (!stream)
        return -1;
    int slot = TakeFreeSlot(stream, band == FIRST_BAND ? 0 : BAND_SIZE);
    XASSERT(slot >= 0);
    return slot;
}

int XPreloadManager::TakeFreeSlot(XPreloadStream* stream, int first)
{
    XLockGuard guard(m_slotLock);
    for (int slot = first; slot < first + BAND_SIZE; ++slot)
    {
        if (!m_slots[slot])
        {
            m_slots[slot] = stream;
            return slot;
        }
    }
    return -1;
}

// Waits for a fill step of the stream's band that is running; a stream added twice goes
// from both slots, since the caller is about to close it.
void XPreloadManager::RemoveStream(XPreloadStream* stream)
{
    XASSERT(stream != 0);
    if (!stream)
        return;
    XLockGuard guard(m_slotLock);
    for (int slot = 0; slot < SLOT_COUNT; ++slot)
    {
        if (m_slots[slot] == stream)
            m_slots[slot] = 0;
    }
}

void XPreloadManager::Stop()
{
    InterlockedExchange(&m_stop, 1);
}

int XPreloadManager::Run()
{
    return ThreadProc();
}

int XPreloadManager::ThreadProc()
{
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL);
    while (!InterlockedCompareExchange(&m_stop, 0, 0))
        Sleep(ServeCycle());
    return 0;
}

// Waiting readers of the first band, then of the second, then read-ahead in the same order.
unsigned int XPreloadManager::ServeCycle()
{
    if (ServeSlots(0, BAND_SIZE - 1, true) == 2 || ServeSlots(BAND_SIZE, SLOT_COUNT - 1, true) == 2)
        return 5;
    if (ServeSlots(0, BAND_SIZE - 1, false) || ServeSlots(BAND_SIZE, SLOT_COUNT - 1, false))
        return 25;
    return 50;
}

// The slot lock is taken per slot and held through the stream's fill step.
int XPreloadManager::ServeSlots(int first, int last, bool urgentOnly)
{
    XASSERT(first >= 0 && last < SLOT_COUNT);
    int result = 0;
    for (int slot = first < 0 ? 0 : first; slot <= last && slot < SLOT_COUNT; ++slot)
    {
        XLockGuard guard(m_slotLock);
        XPreloadStream* stream = m_slots[slot];
        int demand = stream ? stream->GetFillDemand() : 0;
        if (demand == 0)
            continue;
        if (result == 0)
            result = 1;
        if (demand > 0 && urgentOnly)
            continue;
        stream->FillStep(STEP_SIZE);
        if (demand < 0)
            result = 2;
    }
    return result;
}
