// Common base of the dispatchers: the walk over the handler tables of a route.
#ifndef XDISPATCH_H
#define XDISPATCH_H

#include "xmessagereceiver.h"

class XDispatch : public XObject
{
protected:
    // Sets up the state for a new dispatch along the target's route.
    static void Start(XDispatchState* state, const void* dispatcherId, XMessageReceiver* target);
    // Clears the table and asks the target for the next one; null when the route is done.
    static const XDispatchEntry* NextTable(XDispatchState* state);
    // The entry at the state's entry index, or null at the end of the table.
    static const XDispatchEntry* CurrentEntry(const XDispatchState* state);
    // The id range of an entry is inclusive and compared unsigned.
    static bool Matches(const XDispatchEntry& entry, unsigned int id)
    {
        return entry.m_firstId <= id && id <= entry.m_lastId;
    }
    // The stored handler as a member function of the signature's Function type.
    template <class SIGNATURE>
    static typename SIGNATURE::Function XMessageReceiver::*HandlerOf(const XDispatchEntry& entry)
    {
        return reinterpret_cast<typename SIGNATURE::Function XMessageReceiver::*>(entry.m_handler.m_function);
    }
};

#endif
