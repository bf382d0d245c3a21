/*
 * Delivers one sprite message. The two send methods set the sender in the state, Dispatch walks
 * the receiver's tables to the first entry that matches the id, and Call unpacks the two words
 * into the arguments that the entry's kind asks for.
 */
#include "xspmdispatch.h"

const char XSpMDispatch::s_id[] = "XSpMDispatch";

DWORD XSpMDispatch::SendMessage(XDispatchState* state, XMessageReceiver* receiver, UINT id, DWORD p1, DWORD p2)
{
    state->m_sender = 0;
    return Dispatch(state, receiver, id, p1, p2);
}

DWORD XSpMDispatch::SendMessageFrom(XDispatchState* state, XMessageReceiver* receiver, XMessageReceiver* sender,
                                    UINT id, DWORD p1, DWORD p2)
{
    state->m_sender = sender;
    return Dispatch(state, receiver, id, p1, p2);
}

DWORD XSpMDispatch::Dispatch(XDispatchState* state, XMessageReceiver* receiver, UINT id, DWORD p1, DWORD p2)
{
    XASSERT(receiver != 0);
    if (!receiver)
        return 0;
    Start(state, s_id, receiver);
    while (NextTable(state))
    {
        for (const XDispatchEntry* entry; (entry = CurrentEntry(state)) != 0; ++state->m_entryIndex)
        {
            if (!Matches(*entry, id))
                continue;
            // Set before the call because the handler receives this state.
            state->m_step = XDispatchState::STEP_HANDLING;
            ++state->m_handlerCount;
            return Call(state, *entry, p1, p2);
        }
        state->m_step = XDispatchState::STEP_CONTINUE;
    }
    return 0;
}

// The kind must match the handler's real signature, since the stored pointer is cast back by it.
// Only kind 7 passes on a result.
DWORD XSpMDispatch::Call(XDispatchState* state, const XDispatchEntry& entry, DWORD p1, DWORD p2)
{
    XMessageReceiver* receiver = state->m_receiver;
    switch (entry.m_kind)
    {
    case 1:
        (receiver->*HandlerOf<XSpMSignature<1>>(entry))(state);
        return 0;
    case 2:
        (receiver->*HandlerOf<XSpMSignature<2>>(entry))(state, XPoint(p1));
        return 0;
    case 3:
        (receiver->*HandlerOf<XSpMSignature<3>>(entry))(state, XPoint(p1), XSize(p2));
        return 0;
    case 4:
    case 8:
        (receiver->*HandlerOf<XSpMSignature<4>>(entry))(state, p1);
        return 0;
    case 5:
        (receiver->*HandlerOf<XSpMSignature<5>>(entry))(state, p1, LOWORD(p2), HIWORD(p2));
        // A p2 of 0x00020001 arrives as low 1 and high 2.
        return 0;
    case 6:
        (receiver->*HandlerOf<XSpMSignature<6>>(entry))(state, p1, p2);
        return 0;
    case 7:
        return (receiver->*HandlerOf<XSpMSignature<7>>(entry))(state, XPoint(p1));
    case 9:
        (receiver->*HandlerOf<XSpMSignature<9>>(entry))(state, p1, XPoint(p2));
        return 0;
    default:
    {
        // No handler ran, so the count added by Dispatch is taken back.
        --state->m_handlerCount;
        bool knownKind = false;
        XASSERT(knownKind);
        return 0;
    }
    }
}
