// Common base of the dispatchers: the walk over the handler tables of a route.
#ifndef XDISPATCH_H
#define XDISPATCH_H

#include <type_traits>
#include "xmessagereceiver.h"

// Lets a handler into a map entry only when its signature is the one that the dispatcher's
// SIGNATURE table gives the entry's kind.
template <template <unsigned int> class SIGNATURE, unsigned int KIND, class T, class FUNCTION>
FUNCTION T::*XCheckedHandler(FUNCTION T::*function)
{
    static_assert(std::is_same<FUNCTION, typename SIGNATURE<KIND>::Function>::value,
                  "the handler's signature does not fit the entry's kind");
    return function;
}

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
