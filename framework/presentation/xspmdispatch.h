// Delivers a sprite message to the first matching handler on the target's route.
#ifndef XSPMDISPATCH_H
#define XSPMDISPATCH_H

#include "xdispatch.h"
#include "xsize.h"

// The handler signature of each kind of sprite-message entry. Points and sizes travel
// packed in one word: x (width) in the low, y (height) in the high signed 16 bits.
template <unsigned int KIND>
struct XSpMSignature;
template <>
struct XSpMSignature<1>
{
    typedef void Function(XDispatchState*);
};
template <>
struct XSpMSignature<2>
{
    typedef void Function(XDispatchState*, XPoint point);
};
template <>
struct XSpMSignature<3>
{
    typedef void Function(XDispatchState*, XPoint point, XSize size);
};
template <>
struct XSpMSignature<4>
{
    typedef void Function(XDispatchState*, DWORD p1);
};
template <>
struct XSpMSignature<5>
{
    typedef void Function(XDispatchState*, DWORD p1, UINT low, UINT high);
};
template <>
struct XSpMSignature<6>
{
    typedef void Function(XDispatchState*, DWORD p1, DWORD p2);
};
template <>
struct XSpMSignature<7>
{
    typedef DWORD Function(XDispatchState*, XPoint point);
};
template <>
struct XSpMSignature<8> : XSpMSignature<4>
{
};
template <>
struct XSpMSignature<9>
{
    typedef void Function(XDispatchState*, DWORD p1, XPoint point);
};

// Entries of a map for XSpMDispatch::s_id, checked against the kind at compile time.
#define XSPM_ENTRY(firstId, lastId, kind, function)                                                                    \
    XDISPATCH_ENTRY(firstId, lastId, kind, (XCheckedHandler<XSpMSignature, kind>(function)))
#define XSPM_STATE(id, function) XSPM_ENTRY(id, id, 1, function)
#define XSPM_POINT(id, function) XSPM_ENTRY(id, id, 2, function)
#define XSPM_POINT_SIZE(id, function) XSPM_ENTRY(id, id, 3, function)
#define XSPM_VALUE(id, function) XSPM_ENTRY(id, id, 4, function)
#define XSPM_VALUE_HALVES(id, function) XSPM_ENTRY(id, id, 5, function)
#define XSPM_VALUES(id, function) XSPM_ENTRY(id, id, 6, function)
#define XSPM_POINT_RESULT(id, function) XSPM_ENTRY(id, id, 7, function)
#define XSPM_OBJECT(id, function) XSPM_ENTRY(id, id, 8, function)
#define XSPM_VALUE_POINT(id, function) XSPM_ENTRY(id, id, 9, function)

class XSpMDispatch : public XDispatch
{
public:
    // The sprite messages; the kind each is handled with is in the comment.
    enum
    {
        MSG_MOUSE_ENTER = 0,    // 2: stage point
        MSG_MOUSE_LEAVE = 1,    // 1
        MSG_LBUTTON_DOWN = 2,   // 2: local point
        MSG_LBUTTON_UP = 3,     // 2: local point
        MSG_MOUSE_MOVE = 4,     // 3: local point, stage movement
        MSG_TIMER = 5,          // 4: timer id
        MSG_KEY_DOWN = 6,       // 5: virtual key, lParam halves
        MSG_KEY_UP = 7,         //    virtual key, lParam
        MSG_CHAR = 8,           // 5: character, lParam halves
        MSG_DRAG_BEGIN = 9,     // 7: local point; the result 1 accepts the drag
        MSG_DRAG_MOVE = 10,     // 3: point, movement
        MSG_DRAG_END = 11,      //    point
        MSG_BUTTON_STATE = 12,  // 6: old state, new state
        MSG_BUTTON_CLICK = 13,  // 2: local point
        MSG_SCENE_BUILT = 16,   // 8: the scene
        MSG_SCENE_DONE = 17,    // 8: the scene
        MSG_MOUSE_WHEEL = 18    // 9: notches, stage point
    };

    // The dispatcher id: the address of the name text.
    static const char s_id[];

    // Dispatch with no sender.
    static DWORD SendMessage(XDispatchState* state, XMessageReceiver* receiver, UINT id, DWORD p1, DWORD p2);
    // Dispatch that handlers can tell apart by the state's sender.
    static DWORD SendMessageFrom(XDispatchState* state, XMessageReceiver* receiver, XMessageReceiver* sender, UINT id,
                                 DWORD p1, DWORD p2);
    // Runs only the first matching handler; the result of a kind-7 handler, otherwise 0.
    static DWORD Dispatch(XDispatchState* state, XMessageReceiver* receiver, UINT id, DWORD p1, DWORD p2);

private:
    static DWORD Call(XDispatchState* state, const XDispatchEntry& entry, DWORD p1, DWORD p2);
};

#endif
