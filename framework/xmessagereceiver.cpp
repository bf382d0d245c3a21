#include "xmessagereceiver.h"
#include "xcriticalsection.h"

#include <new>

XIMPLEMENT_RUNTIME_CLASS(XMessageReceiver, &XExObject::classXExObject)

XCriticalSection& XMessageReceiver::GetReceiverLock()
{
    alignas(XCriticalSection) static char storage[sizeof(XCriticalSection)];
    static XCriticalSection* lock = new (storage) XCriticalSection;
    return *lock;
}

XMessageReceiver::XMessageReceiver() : m_enabled(1), m_parent(0)
{
    for (int i = 0; i < 3; ++i)
    {
        m_inline[i].m_parameter = 0;
        m_inline[i].m_receiver = 0;
        m_inline[i].m_owned = 0;
    }
}

XMessageReceiver::~XMessageReceiver()
{
    for (unsigned int i = m_overflow.GetCount(); i-- > 0;)
    {
        sReceiverEntry& entry = m_overflow.ElementAt(i);
        if (entry.m_owned)
            entry.m_receiver->Release();
    }
    m_overflow.RemoveAll();
    for (int i = 0; i < 3 && m_inline[i].m_receiver; ++i)
        if (m_inline[i].m_owned)
            m_inline[i].m_receiver->Release();
}

void XMessageReceiver::SetParent(XMessageReceiver* parent, unsigned int)
{
    m_parent = parent;
}

unsigned int XMessageReceiver::IsEnabled() const
{
    XLockGuard guard(GetReceiverLock());
    return m_enabled;
}

void XMessageReceiver::AddReceiver(XMessageReceiver* receiver, unsigned int owned, unsigned int parameter, unsigned int)
{
    XASSERT(receiver != 0);
    if (!receiver)
        return;
    // Only owned 1 holds a reference; the entry is released as it was taken.
    owned = receiver != this && owned == 1 ? 1 : 0;
    XLockGuard guard(GetReceiverLock());
    if (owned == 1)
        receiver->AddRef();
    sReceiverEntry entry = {parameter, receiver, owned};
    int slot = 0;
    while (slot < 3 && m_inline[slot].m_receiver)
        ++slot;
    if (slot < 3)
        m_inline[slot] = entry;
    else
        m_overflow.Add(entry);
    receiver->SetParent(this, 0);
}

void XMessageReceiver::RemoveReceiver(XMessageReceiver* receiver)
{
    XLockGuard guard(GetReceiverLock());
    int i = FindReceiver(receiver);
    XASSERT(i != -1);
    if (i == -1)
        return;
    if (i >= 3)
    {
        sReceiverEntry entry = m_overflow.GetAt(i - 3);
        m_overflow.RemoveAt(i - 3);
        if (entry.m_owned)
            entry.m_receiver->Release();
        return;
    }
    sReceiverEntry removed = m_inline[i];
    for (int j = i; j < 2; ++j)
        m_inline[j] = m_inline[j + 1];
    if (m_overflow.GetCount())
    {
        m_inline[2] = m_overflow.GetAt(0);
        m_overflow.RemoveAt(0);
    }
    else
    {
        m_inline[2].m_parameter = 0;
        m_inline[2].m_receiver = 0;
        m_inline[2].m_owned = 0;
    }
    // Released after the list is consistent again: the release may run a destructor
    // that touches receiver lists.
    if (removed.m_owned)
        removed.m_receiver->Release();
}

int XMessageReceiver::FindReceiver(const XMessageReceiver* receiver) const
{
    for (int i = 0; i < 3; ++i)
        if (m_inline[i].m_receiver && m_inline[i].m_receiver == receiver)
            return i;
    for (unsigned int i = 0; i < m_overflow.GetCount(); ++i)
        if (m_overflow.GetPtr(i)->m_receiver == receiver)
            return (int)i + 3;
    return -1;
}

unsigned int XMessageReceiver::GetReceiverCount() const
{
    unsigned int count = 0;
    while (count < 3 && m_inline[count].m_receiver)
        ++count;
    return count + m_overflow.GetCount();
}

const XMessageReceiver::sReceiverEntry* XMessageReceiver::GetEntry(unsigned int index) const
{
    if (index < 3)
        return m_inline[index].m_receiver ? &m_inline[index] : 0;
    return m_overflow.GetPtr(index - 3);
}

void XMessageReceiver::GetReceiverAt(XDispatchState* state)
{
    const sReceiverEntry* entry = GetEntry(state->m_receiverIndex);
    state->m_receiver = entry ? entry->m_receiver : 0;
}

void XMessageReceiver::SelectReceiver(XDispatchState* state)
{
    for (;;)
    {
        GetReceiverAt(state);
        XMessageReceiver* receiver = state->m_receiver;
        if (!receiver)
            return;
        unsigned int enabled = receiver == this ? m_enabled : receiver->IsEnabled();
        if (enabled == 1)
        {
            state->m_map = receiver->GetDispatchMap();
            state->m_pairIndex = 0;
            return;
        }
        ++state->m_receiverIndex;
    }
}

void XMessageReceiver::FindTable(XDispatchState* state)
{
    while (state->m_map)
    {
        const XDispatchPair* pairs = state->m_map->m_pairs;
        if (pairs)
        {
            for (;; ++state->m_pairIndex)
            {
                const XDispatchPair& pair = pairs[state->m_pairIndex];
                if (!pair.m_dispatcherId && !pair.m_table)
                    break;
                if (pair.m_dispatcherId == state->m_dispatcherId)
                {
                    state->m_table = pair.m_table;
                    return;
                }
            }
        }
        state->m_map = state->m_map->m_baseMap;
        state->m_pairIndex = 0;
    }
    state->m_table = 0;
}

void XMessageReceiver::FindNextTable(XDispatchState* state)
{
    if (state->m_step == XDispatchState::STEP_START)
    {
        state->m_receiverIndex = 0;
        SelectReceiver(state);
    }
    else
    {
        state->m_map = state->m_map ? state->m_map->m_baseMap : 0;
        if (!state->m_map)
        {
            ++state->m_receiverIndex;
            SelectReceiver(state);
        }
    }
    for (;;)
    {
        if (!state->m_receiver)
            return;
        state->m_pairIndex = 0;
        FindTable(state);
        if (state->m_table)
        {
            state->m_entryIndex = 0;
            return;
        }
        ++state->m_receiverIndex;
        SelectReceiver(state);
    }
}

void XMessageReceiver::FindHandler(XDispatchState* state)
{
    XLockGuard guard(GetReceiverLock());
    FindNextTable(state);
}
