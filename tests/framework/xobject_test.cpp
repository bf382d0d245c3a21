/*
 * Exercises the framework's object base and its debug heap. Small local subclasses make deletion,
 * class identity and listener calls visible from outside. Tests that provoke asserts create a
 * KvAssertRecorder first and compare its running count after the calls, so an expected assert
 * becomes a number to check. The heap tests free the blocks they allocate.
 */
#include <gtest/gtest.h>
#include "kvtest.h"
#include "xapp.h"
#include "xmessagereceiver.h"

namespace {

// The counter lives outside the object, because the test reads it after the object is gone; it
// must outlive the object.
struct Counted : XExObject
{
    explicit Counted(int* deletions) : m_deletions(deletions) {}
    ~Counted() { ++*m_deletions; }
    int* m_deletions;
};

// Declares no class record, so GetRuntimeClass answers with the one of XMessageReceiver and
// IsKindOf cannot tell the two apart in either direction.
struct Unrecorded : XMessageReceiver
{
};

TEST(XExObject, ReleaseDeletesExactlyOnceAtZero)
{
    int deletions = 0;
    Counted* object = XNEW(Counted)(&deletions);
    EXPECT_EQ(1, object->GetRefCount());
    object->AddRef();
    object->Release();
    EXPECT_EQ(0, deletions);
    object->Release();
    EXPECT_EQ(1, deletions);
}

TEST(XExObject, ReleaseOnZeroCountAsserts)
{
    KvAssertRecorder recorder;
    // The object is on the stack, so its count must not reach zero through Release, which would
    // delete it. Drop sets zero directly, and the Release under test then starts from zero.
    struct NoDelete : XExObject
    {
        void Drop() { m_refCount = 0; }
    } object;
    object.Drop();
    object.Release();
    EXPECT_EQ(1u, recorder.AssertCount());
}

TEST(XClassRecord, KindOfTable)
{
    XObject object;
    XExObject exObject;
    XMessageReceiver receiver;
    Unrecorded unrecorded;
    struct Row
    {
        const XObject* self;
        const XObject* other;
        bool expected;
    } rows[] = {
        {&receiver, &exObject, true},   {&exObject, &receiver, false},  {&receiver, &object, true},
        {&object, &object, true},       {&object, &exObject, false},    {&unrecorded, &receiver, true},
        {&receiver, &unrecorded, true}, {&unrecorded, &exObject, true}, {&exObject, &unrecorded, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.expected, row.self->IsKindOf(row.other))
            << row.self->GetRuntimeClass()->m_className << " / " << row.other->GetRuntimeClass()->m_className;
    EXPECT_EQ(XRUNTIME_CLASS(XMessageReceiver), unrecorded.GetRuntimeClass());
}

TEST(XClassRecord, ChainAndNullTarget)
{
    const XClassRecord* receiver = XRUNTIME_CLASS(XMessageReceiver);
    EXPECT_STREQ("XMessageReceiver", receiver->m_className);
    EXPECT_EQ(XRUNTIME_CLASS(XExObject), receiver->m_baseRecord);
    EXPECT_EQ(&XObject::classXObject, XRUNTIME_CLASS(XExObject)->m_baseRecord);
    EXPECT_EQ(nullptr, XObject::classXObject.m_baseRecord);
    EXPECT_TRUE(receiver->IsDerivedFrom(nullptr));
}

TEST(XClassRecord, CreateFunctionMakesTrackedObjectOfTheClass)
{
    XObject* made = XRUNTIME_CLASS(XMessageReceiver)->m_createObject();
    EXPECT_EQ(XRUNTIME_CLASS(XMessageReceiver), made->GetRuntimeClass());
    delete made;
}

TEST(XDebugAlloc, SerialsGrowByOneAndAreNotReused)
{
    unsigned long long before = XGetAllocationSerial();
    void* block = XDebugAlloc(16, 0, XFILE, __LINE__);
    EXPECT_EQ(before + 1, XGetAllocationSerial());
    XDebugFree(block);
    EXPECT_EQ(before + 1, XGetAllocationSerial());
}

TEST(XDebugAlloc, FreeOfNullAndFreeAndNullChecks)
{
    // The count runs on through the test: freeing null gives 1, freeing a live block adds nothing,
    // and then a cleared block and a null address give 2 and 3.
    KvAssertRecorder recorder;
    XDebugFree(nullptr);
    EXPECT_EQ(1u, recorder.AssertCount());
    void* block = XDebugAlloc(4, 0, XFILE, __LINE__);
    XDebugFreeAndNull(&block);
    EXPECT_EQ(nullptr, block);
    XDebugFreeAndNull(&block);
    XDebugFreeAndNull(nullptr);
    EXPECT_EQ(3u, recorder.AssertCount());
}

TEST(XDebugAlloc, BlocksAreAligned)
{
    void* a = XDebugAlloc(1, 0, XFILE, __LINE__);
    void* b = XDebugAlloc(3, 0, XFILE, __LINE__);
    EXPECT_EQ(0u, (size_t)a % 8);
    EXPECT_EQ(0u, (size_t)b % 8);
    XDebugFree(a);
    XDebugFree(b);
}

struct Listener : XMemoryListener
{
    struct Call
    {
        int kind;
        void* block;
        unsigned int size;
    };
    void Notify(int kind, void* block, unsigned int size) override { calls.push_back({kind, block, size}); }
    std::vector<Call> calls;
};

TEST(XDebugAlloc, ListenerIsToldBeforeAllocationAndAfterRelease)
{
    // The app is made before the listener is set and deleted after it is cleared, so only the
    // 20-byte block is recorded: kind 0 with no address yet, then kind 1 with the address.
    XApp* app = XNEW(XApp);
    Listener listener;
    app->SetMemoryManager(&listener);
    void* block = XDebugAlloc(20, 0, XFILE, __LINE__);
    XDebugFree(block);
    app->SetMemoryManager(nullptr);
    delete app;
    ASSERT_EQ(2u, listener.calls.size());
    EXPECT_EQ(0, listener.calls[0].kind);
    EXPECT_EQ(nullptr, listener.calls[0].block);
    EXPECT_EQ(20u, listener.calls[0].size);
    EXPECT_EQ(1, listener.calls[1].kind);
    EXPECT_EQ(block, listener.calls[1].block);
    EXPECT_EQ(20u, listener.calls[1].size);
}

}  // namespace
