// Receivers exchange messages through static message maps.
#ifndef XMESSAGERECEIVER_H
#define XMESSAGERECEIVER_H

#include "xexobject.h"
#include "xarray.h"

class XMessageReceiver;
class XCriticalSection;

// A handler: a member function of a receiver class, stored as the compiler's
// member-function pointer {code address, receiver adjustment} in four words.
typedef void (XMessageReceiver::*XPMSG)();

union XDispatchHandler
{
    XPMSG m_function;
    unsigned int m_words[4];
};

struct XDispatchEntry
{
    unsigned int m_firstId;
    unsigned int m_lastId;
    unsigned int m_reserved[4];
    unsigned int m_kind;
    unsigned int m_reserved2;
    XDispatchHandler m_handler;

    bool IsEnd() const { return m_handler.m_words[0] == 0; }
};

struct XDispatchPair
{
    const void* m_dispatcherId;
    const XDispatchEntry* m_table;
};

struct XDispatchMap
{
    const XDispatchMap* m_baseMap;
    const XDispatchPair* m_pairs;
};

// The state of one dispatch, owned by its caller.
struct XDispatchState
{
    enum
    {
        STEP_START = 0,
        STEP_CONTINUE = 10,
        STEP_HANDLING = 20
    };
    unsigned int m_step;
    const void* m_dispatcherId;
    XMessageReceiver* m_target;
    unsigned int m_receiverIndex;
    XMessageReceiver* m_receiver;
    const XDispatchMap* m_map;
    unsigned int m_pairIndex;
    const XDispatchEntry* m_table;
    unsigned int m_entryIndex;
    unsigned int m_handlerCount;
    XMessageReceiver* m_sender;
};

// Converts a handler of a receiver class into the stored form; the cast to the
// receiver base records the adjustment.
template <class T, class R, class... A>
XDispatchHandler XMakeHandler(R (T::*function)(A...))
{
    XDispatchHandler handler;
    handler.m_words[0] = handler.m_words[1] = handler.m_words[2] = handler.m_words[3] = 0;
    typedef R (XMessageReceiver::*BaseFunction)(A...);
    handler.m_function = reinterpret_cast<XPMSG>(static_cast<BaseFunction>(function));
    return handler;
}

inline XDispatchHandler XEndHandler()
{
    XDispatchHandler handler;
    handler.m_words[0] = 0;
    handler.m_words[1] = 0;
    handler.m_words[2] = 0;
    handler.m_words[3] = (unsigned int)-1;
    return handler;
}

// Declares the map of a receiver class (inside the class).
#define XDECLARE_DISPATCH_MAP(theClass)                                                                                \
public:                                                                                                                \
    typedef theClass XThisClass;                                                                                       \
    static const XDispatchMap s_dispatchMap;                                                                           \
    const XDispatchMap* GetDispatchMap() const override;                                                               \
                                                                                                                       \
private:                                                                                                               \
    static const XDispatchEntry s_dispatchEntries[];                                                                   \
    static const XDispatchPair s_dispatchPairs[];                                                                      \
                                                                                                                       \
public:

// Defines the map: one pair for the dispatcher, then the entries.
#define XBEGIN_DISPATCH_MAP(theClass, dispatcherId, baseMap)                                                           \
    const XDispatchMap* theClass::GetDispatchMap() const                                                               \
    {                                                                                                                  \
        return &theClass::s_dispatchMap;                                                                               \
    }                                                                                                                  \
    const XDispatchPair theClass::s_dispatchPairs[] = {{dispatcherId, theClass::s_dispatchEntries}, {0, 0}};           \
    const XDispatchMap theClass::s_dispatchMap = {baseMap, theClass::s_dispatchPairs};                                 \
    const XDispatchEntry theClass::s_dispatchEntries[] = {
#define XDISPATCH_ENTRY(firstId, lastId, kind, function)                                                               \
    {(unsigned int)(firstId), (unsigned int)(lastId), {0, 0, 0, 0}, (unsigned int)(kind), 0, XMakeHandler(function)},

#define XEND_DISPATCH_MAP()                                                                                            \
    {                                                                                                                  \
        0, 0, {0, 0, 0, 0}, 0, 0, XEndHandler()                                                                        \
    }                                                                                                                  \
    }                                                                                                                  \
    ;

class XMessageReceiver : public XExObject
{
    XDECLARE_RUNTIME_CLASS(XMessageReceiver)
public:
    struct sReceiverEntry
    {
        unsigned int m_parameter;
        XMessageReceiver* m_receiver;
        unsigned int m_owned;
    };

    XMessageReceiver();
    virtual ~XMessageReceiver();

    virtual XMessageReceiver* GetParent() const { return m_parent; }
    virtual void SetParent(XMessageReceiver* parent, unsigned int ignored);
    virtual unsigned int IsEnabled() const;
    virtual const XDispatchMap* GetDispatchMap() const { return 0; }
    virtual void RemoveReceiver(XMessageReceiver* receiver);
    virtual void AddReceiver(XMessageReceiver* receiver, unsigned int owned, unsigned int parameter,
                             unsigned int ignored = 0);
    virtual void FindHandler(XDispatchState* state);
    virtual void FindTable(XDispatchState* state);
    virtual void SelectReceiver(XDispatchState* state);
    virtual void FindNextTable(XDispatchState* state);
    virtual void GetReceiverAt(XDispatchState* state);
    int FindReceiver(const XMessageReceiver* receiver) const;

    unsigned int GetReceiverCount() const;
    const sReceiverEntry* GetEntry(unsigned int index) const;

    // The one lock of every receiver list.
    static XCriticalSection& GetReceiverLock();

private:
    XMessageReceiver(const XMessageReceiver&);
    XMessageReceiver& operator=(const XMessageReceiver&);

    sReceiverEntry m_inline[3];
    XArray<sReceiverEntry, const sReceiverEntry&> m_overflow;
    unsigned int m_enabled;
    XMessageReceiver* m_parent;
};

#endif
