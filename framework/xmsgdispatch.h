// Delivers a Windows message to every matching handler of every enabled receiver.
#ifndef XMSGDISPATCH_H
#define XMSGDISPATCH_H

#include "xdispatch.h"
#include "xpoint.h"

// The handler signature of each kind of window-message entry. A point is taken from
// lParam as two signed 16-bit halves. Kinds 3 and 6 are only counted as handled:
// their handler (of the kind-2 form) is never called.
template <unsigned int KIND>
struct XMsgSignature;
template <>
struct XMsgSignature<1>
{
    typedef LRESULT Function(XDispatchState*, UINT message, WPARAM, LPARAM);
};
template <>
struct XMsgSignature<2>
{
    typedef void Function(XDispatchState*);
};
template <>
struct XMsgSignature<3> : XMsgSignature<2>
{
};
template <>
struct XMsgSignature<4>
{
    typedef void Function(XDispatchState*, LPARAM);
};
template <>
struct XMsgSignature<5>
{
    typedef void Function(XDispatchState*, WPARAM);
};
template <>
struct XMsgSignature<6> : XMsgSignature<2>
{
};
template <>
struct XMsgSignature<7>
{
    typedef void Function(XDispatchState*, WPARAM, XPoint point);
};
template <>
struct XMsgSignature<8>
{
    typedef void Function(XDispatchState*, WPARAM, UINT low, UINT high);
};
template <>
struct XMsgSignature<9>
{
    typedef LRESULT Function(XDispatchState*, XPoint point);
};
template <>
struct XMsgSignature<10>
{
    typedef void Function(XDispatchState*, UINT low, int high, XPoint point);
};

// Entries of a map for XMsgDispatch::s_id, checked against the kind at compile time.
#define XMSG_ENTRY(firstId, lastId, kind, function)                                                                    \
    XDISPATCH_ENTRY(firstId, lastId, kind, (XCheckedHandler<XMsgSignature, kind>(function)))
#define XMSG_MESSAGE(id, function) XMSG_ENTRY(id, id, 1, function)
#define XMSG_STATE(id, function) XMSG_ENTRY(id, id, 2, function)
#define XMSG_COUNTED(id, function) XMSG_ENTRY(id, id, 3, function)
#define XMSG_LPARAM(id, function) XMSG_ENTRY(id, id, 4, function)
#define XMSG_WPARAM(id, function) XMSG_ENTRY(id, id, 5, function)
#define XMSG_WPARAM_POINT(id, function) XMSG_ENTRY(id, id, 7, function)
#define XMSG_WPARAM_HALVES(id, function) XMSG_ENTRY(id, id, 8, function)
#define XMSG_POINT_RESULT(id, function) XMSG_ENTRY(id, id, 9, function)
#define XMSG_WHEEL(id, function) XMSG_ENTRY(id, id, 10, function)

class XMsgDispatch : public XDispatch
{
public:
    // The dispatcher id: the address of the name text.
    static const char s_id[];
    // Runs every matching handler in route order; the result of the last kind-1 or
    // kind-9 handler, or 0. The state's handler count grows by the matching entries.
    static LRESULT Dispatch(XDispatchState* state, XMessageReceiver* target, UINT message, WPARAM wParam,
                            LPARAM lParam);

private:
    static void Call(XDispatchState* state, const XDispatchEntry& entry, UINT message, WPARAM wParam, LPARAM lParam,
                     LRESULT& result);
};

#endif
