#include "xdispatch.h"

void XDispatch::Start(XDispatchState* state, const void* dispatcherId, XMessageReceiver* target)
{
    state->m_step = XDispatchState::STEP_START;
    state->m_dispatcherId = dispatcherId;
    state->m_target = target;
}

const XDispatchEntry* XDispatch::NextTable(XDispatchState* state)
{
    state->m_table = 0;
    state->m_target->FindHandler(state);
    return state->m_table;
}

const XDispatchEntry* XDispatch::CurrentEntry(const XDispatchState* state)
{
    const XDispatchEntry* entry = state->m_table + state->m_entryIndex;
    return entry->IsEnd() ? 0 : entry;
}
