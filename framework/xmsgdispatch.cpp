/*
 * Walks the dispatch tables that NextTable yields for a target and calls the handler of each entry
 * that matches the message. Progress is kept in the caller's state, so handlers receive it as
 * their first argument. Call turns wParam and lParam into the arguments that the entry's kind
 * expects.
 */
#include "xmsgdispatch.h"

const char XMsgDispatch::s_id[] = "XMsgDispatch";

LRESULT XMsgDispatch::Dispatch(XDispatchState* state, XMessageReceiver* target, UINT message, WPARAM wParam,
                               LPARAM lParam)
{
    LRESULT result = 0;
    XASSERT(target != 0);
    if (!target)
        return result;
    Start(state, s_id, target);
    while (NextTable(state))
    {
        for (const XDispatchEntry* entry; (entry = CurrentEntry(state)) != 0; ++state->m_entryIndex)
        {
            state->m_step = XDispatchState::STEP_HANDLING;
            if (Matches(*entry, message))
            {
                // Counted before the call, so the handler already sees itself included; Call takes
                // the count back for an unknown kind.
                ++state->m_handlerCount;
                // The result goes by reference: kinds without a return value leave an earlier
                // handler's result standing.
                Call(state, *entry, message, wParam, lParam, result);
            }
            state->m_step = XDispatchState::STEP_START;
        }
        state->m_step = XDispatchState::STEP_CONTINUE;
    }
    return result;
}

void XMsgDispatch::Call(XDispatchState* state, const XDispatchEntry& entry, UINT message, WPARAM wParam, LPARAM lParam,
                        LRESULT& result)
{
    XMessageReceiver* receiver = state->m_receiver;
    // Decoded for every kind, though only 7, 9 and 10 use it: 0x0010FFF0 gives x = -16, y = 16.
    XPoint point((DWORD)lParam);
    switch (entry.m_kind)
    {
    case 1:
        result = (receiver->*HandlerOf<XMsgSignature<1>>(entry))(state, message, wParam, lParam);
        break;
    case 2:
        (receiver->*HandlerOf<XMsgSignature<2>>(entry))(state);
        break;
    case 3:
    case 6:
        break;
    case 4:
        (receiver->*HandlerOf<XMsgSignature<4>>(entry))(state, lParam);
        break;
    case 5:
        (receiver->*HandlerOf<XMsgSignature<5>>(entry))(state, wParam);
        break;
    case 7:
        (receiver->*HandlerOf<XMsgSignature<7>>(entry))(state, wParam, point);
        break;
    case 8:
        (receiver->*HandlerOf<XMsgSignature<8>>(entry))(state, wParam, LOWORD(lParam), HIWORD(lParam));
        break;
    case 9:
        result = (receiver->*HandlerOf<XMsgSignature<9>>(entry))(state, point);
        break;
    // The high half is signed, so 0xFF88 arrives as -120, while the low half stays unsigned.
    case 10:
        (receiver->*HandlerOf<XMsgSignature<10>>(entry))(state, LOWORD(wParam), (short)HIWORD(wParam), point);
        break;
    default:
    {
        --state->m_handlerCount;
        bool knownKind = false;
        XASSERT(knownKind);
        break;
    }
    }
}
