/*
 * Counts locks on one block of data and turns the changes into operation codes for the owner's
 * callback. The first Lock loads or relocks, the last Unlock offers the data back, and Discard
 * drops it. SetHandler must come before the first Lock, since CallOwner needs both owner and
 * handler.
 */
#include "xdiscardabledata.h"

#include <string.h>

XDiscardableData::XDiscardableData() : m_owner(0), m_handler(0), m_lockCount(0), m_loaded(0)
{
    memset(&m_info, 0, sizeof(m_info));
}

XDiscardableData::~XDiscardableData()
{
    Discard();
    if (m_owner)
        CallOwner(OP_DESTROY);
}

void XDiscardableData::SetHandler(XObject* owner, Handler handler)
{
    XASSERT(owner != 0);
    XASSERT(handler != 0);
    m_owner = owner;
    m_handler = handler;
}

void* XDiscardableData::Lock()
{
    if (++m_lockCount == 1)
    {
        if (!m_loaded)
        {
            m_loaded = CallOwner(OP_LOAD);
            XASSERT(m_loaded == 1);
        }
        else
        {
            CallOwner(OP_RELOCK);
        }
    }
    return m_info.m_data;
}

void XDiscardableData::Unlock()
{
    XASSERT(m_lockCount != 0);
    if (m_lockCount == 0)
        return;
    // The owner is called while the count is still 1, and its answer becomes the loaded state:
    // after a 0 the next Lock loads again.
    if (m_lockCount == 1)
        m_loaded = CallOwner(OP_UNLOCK);
    XTrace("Unlock data \"%s\"\n", Name());
    --m_lockCount;
}

// Locked data stays: its user still reads it.
void XDiscardableData::Discard()
{
    XASSERT(m_lockCount == 0);
    if (m_lockCount != 0 || !m_loaded)
        return;
    XTrace("Discarting data \"%s\"\n", Name());
    CallOwner(OP_DISCARD);
    m_loaded = 0;
}

// Repeats the offer of the last Unlock for data that is loaded and unlocked.
void XDiscardableData::MakeDiscardable()
{
    if (m_loaded && m_lockCount == 0)
        m_loaded = CallOwner(OP_UNLOCK);
}

void XDiscardableData::Prepare()
{
    if (!m_loaded)
        CallOwner(OP_PREPARE);
}

DWORD XDiscardableData::CallOwner(DWORD operation)
{
    XASSERT(m_owner != 0 && m_handler != 0);
    if (!m_owner || !m_handler)
        return 0;
    return (m_owner->*m_handler)(operation, this, &m_info);
}
