#include <gtest/gtest.h>
#include <thread>
#include <vector>
#include "kvdataowner.h"
#include "kvtest.h"
#include "xapp.h"

namespace {

class TestManager : public XMemoryManager
{
public:
    void SetPhysical(unsigned int bytes) { m_status.dwTotalPhys = bytes; }
    void SetBudgetBytes(unsigned int bytes) { m_budget = bytes; }
    unsigned int Used() { return GetUsed(); }
    unsigned int Listed() const { return m_list.GetCount(); }
};

TEST(XMemoryManagerTest, BudgetIsAShareOfPhysicalMemoryWithinBounds)
{
    EXPECT_EQ(33554432u, TestManager().GetBudget());
    struct Row
    {
        unsigned int physical;
        unsigned int budget;
    } rows[] = {
        {8u << 20, 3145728},      // 30 % is 2,516,582: the minimum
        {32u << 20, 10066329},    // truncated
        {256u << 20, 16777216},   // 80,530,636: the maximum
        {0xFFFFFFFFu, 16777216},  // no wrap in the product
        {10485760, 3145728},      // exactly the minimum
    };
    for (const Row& row : rows)
    {
        TestManager manager;
        manager.SetPhysical(row.physical);
        manager.SetBudget(3072, 16384, 30);
        EXPECT_EQ(row.budget, manager.GetBudget()) << row.physical;
    }
    XMemoryManager real;
    real.SetBudget(3072, 16384, 30);
    EXPECT_LE(3145728u, real.GetBudget());
    EXPECT_GE(16777216u, real.GetBudget());
}

TEST(XMemoryManagerTest, RegisterKeepsOneEntryInOrder)
{
    TestManager manager;
    KvDataOwner owner;
    XDiscardableData* a = owner.Make("a", 1);
    XDiscardableData* b = owner.Make("b", 1);
    XDiscardableData* c = owner.Make("c", 1);
    manager.Register(a);
    manager.Register(b);
    manager.Register(a);
    EXPECT_EQ(2u, manager.Listed());
    EXPECT_EQ(0, manager.IndexOf(a));
    EXPECT_EQ(1, manager.IndexOf(b));
    EXPECT_EQ(-1, manager.IndexOf(c));
    manager.Unregister(c);
    EXPECT_EQ(2u, manager.Listed());
    manager.Unregister(a);
    EXPECT_EQ(0, manager.IndexOf(b));
    KvAssertRecorder recorder;
    manager.Register(0);
    manager.Unregister(0);
    EXPECT_EQ(2u, recorder.AssertCount());
    EXPECT_STREQ("xmemorymanager.cpp", recorder.Asserts().back().file.c_str());
    manager.Unregister(b);
    for (XDiscardableData* data : {a, b, c})
        data->Release();
}

// Two offered entries and a budget of 100: the oldest goes first, the next only while the
// count is still at or above the budget once the first one's memory is back.
TEST(XMemoryManagerTest, DiscardsOldestFirstUntilBelowBudget)
{
    struct Row
    {
        DWORD sizeA, sizeB;
        unsigned int allocation;
        int discarded;
        unsigned int used;
    } rows[] = {
        {60, 60, 150, 1, 90}, {40, 60, 150, 2, 50}, {60, 60, 99, 0, 99},
        {60, 60, 100, 1, 40}, {200, 60, 150, 1, 0},  // frees more than was counted: no wrap
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.allocation * 1000 + row.sizeA);
        TestManager manager;
        manager.SetBudgetBytes(100);
        KvDataOwner owner(&manager);
        XDiscardableData* a = owner.Make("a", row.sizeA);
        XDiscardableData* b = owner.Make("b", row.sizeB);
        for (XDiscardableData* data : {a, b})
        {
            data->Lock();
            data->Unlock();
        }
        ASSERT_EQ(2u, manager.Listed());
        owner.m_calls.clear();
        manager.Notify(0, 0, row.allocation);
        std::vector<XDiscardableData*> expected = {a, b};
        expected.resize(row.discarded);
        EXPECT_EQ(expected, owner.Discarded());
        EXPECT_EQ(2u - row.discarded, manager.Listed());
        EXPECT_EQ(row.used, manager.Used());
        EXPECT_EQ(row.discarded < 1, a->IsLoaded() == 1);
        EXPECT_EQ(row.discarded < 2, b->IsLoaded() == 1);
        a->Release();
        b->Release();
    }
}

TEST(XMemoryManagerTest, LockedEntriesAreSkippedAndStayListed)
{
    TestManager manager;
    manager.SetBudgetBytes(100);
    KvDataOwner owner(&manager);
    XDiscardableData* a = owner.Make("a", 10);
    XDiscardableData* b = owner.Make("b", 10);
    b->Lock();
    b->Unlock();
    a->Lock();
    manager.Register(a);  // offered although still in use
    manager.Notify(0, 0, 500);
    EXPECT_EQ((std::vector<XDiscardableData*>{b}), owner.Discarded());
    EXPECT_EQ(0, manager.IndexOf(a));
    EXPECT_EQ(1u, a->IsLoaded());
    a->Unlock();
    a->Release();
    b->Release();
}

TEST(XMemoryManagerTest, CounterStopsAtZeroAndOtherKindsDoNothing)
{
    TestManager manager;
    manager.SetBudgetBytes(100);
    KvDataOwner owner(&manager);
    XDiscardableData* a = owner.Make("a", 10);
    a->Lock();
    a->Unlock();
    manager.Notify(1, 0, 1000);  // a block from before the manager
    EXPECT_EQ(0u, manager.Used());
    manager.Notify(2, 0, 1000);
    manager.Notify(0, 0, 50);
    EXPECT_EQ(50u, manager.Used());
    EXPECT_TRUE(owner.Discarded().empty());
    manager.Notify(0, 0, 50);
    EXPECT_EQ((std::vector<XDiscardableData*>{a}), owner.Discarded());
    a->Release();
}

// Allocations on another thread are counted there; the discard waits for the manager's thread.
TEST(XMemoryManagerTest, OnlyTheManagersThreadDiscards)
{
    TestManager manager;
    manager.SetBudgetBytes(100);
    KvDataOwner owner(&manager);
    XDiscardableData* a = owner.Make("a", 10);
    a->Lock();
    a->Unlock();
    std::thread other([&] { manager.Notify(0, 0, 150); });
    other.join();
    EXPECT_EQ(150u, manager.Used());
    EXPECT_TRUE(owner.Discarded().empty());
    manager.Notify(0, 0, 1);
    EXPECT_EQ((std::vector<XDiscardableData*>{a}), owner.Discarded());
    EXPECT_EQ(GetCurrentThreadId(), owner.m_calls.back().thread);
    a->Release();
}

TEST(XMemoryManagerTest, DestructorDiscardsWhatIsListed)
{
    KvDataOwner owner;
    XMemoryManager* manager = XNEW(TestManager)();
    owner.m_manager = manager;
    XDiscardableData* a = owner.Make("a", 10);
    XDiscardableData* b = owner.Make("b", 10);
    b->Lock();
    b->Unlock();
    a->Lock();
    a->Unlock();
    owner.m_calls.clear();
    delete manager;
    owner.m_manager = 0;
    EXPECT_EQ((std::vector<XDiscardableData*>{b, a}), owner.Discarded());
    a->Release();
    b->Release();
}

// The manager as the allocator's listener.
class ListeningManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app = XNEW(XApp)();
        manager = XNEW(TestManager)();
        app->SetMemoryManager(manager);
    }
    void TearDown() override
    {
        app->SetMemoryManager(0);
        delete manager;
        delete app;
    }
    XApp* app;
    TestManager* manager;
};

// The list grows by allocating while it is being changed: that allocation is counted but
// discards nothing, even far over the budget.
TEST_F(ListeningManager, GrowingListDiscardsNothing)
{
    manager->SetBudgetBytes(1);
    KvDataOwner owner(manager);
    std::vector<XDiscardableData*> data;
    KvAssertRecorder recorder;
    for (int i = 0; i < 40; ++i)
        data.push_back(owner.Make("d", 4));
    for (XDiscardableData* d : data)
    {
        d->Lock();
        d->Unlock();
    }
    EXPECT_TRUE(owner.Discarded().empty());
    EXPECT_EQ(40u, manager->Listed());
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(i, manager->IndexOf(data[i]));
    void* block = XDebugAlloc(8, 0, XFILE, __LINE__);
    EXPECT_EQ(40u, owner.Discarded().size());
    EXPECT_EQ(0u, manager->Listed());
    XDebugFree(block);
    EXPECT_EQ(0u, recorder.AssertCount());
    for (XDiscardableData* d : data)
        d->Release();
}

// Threads allocate and free through the tracked allocator while the main thread locks,
// unlocks and has data discarded: nobody waits for ever, only the main thread discards,
// and the count comes back to where it was.
TEST_F(ListeningManager, CountsFromSeveralThreadsWithoutDeadlock)
{
    KvDataOwner owner(manager, KvDataOwner::TRACKED);
    std::vector<XDiscardableData*> data;
    for (int i = 0; i < 8; ++i)
    {
        data.push_back(owner.Make("d", 1000));
        data.back()->Lock();
        data.back()->Unlock();
    }
    manager->SetBudgetBytes(manager->Used() + 4000);
    unsigned int before = manager->Used();
    volatile LONG running = 4;
    auto allocate = [&](int seed) {
        for (int i = 0; i < 4000; ++i)
        {
            void* block = XDebugAlloc(16 + (seed * 977 + i * 131) % 2048, 0, XFILE, __LINE__);
            if (i % 7 == 0)
                Sleep(0);
            XDebugFree(block);
        }
        InterlockedDecrement(&running);
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(allocate, t);
    DWORD deadline = GetTickCount() + 60000;
    int rounds = 0;
    // Each round's block alone passes the budget, so every round discards, also when the
    // threads are done before the main thread gets going.
    while ((running > 0 || rounds < 64) && GetTickCount() < deadline)
    {
        XDiscardableData* d = data[rounds++ % data.size()];
        d->Lock();
        void* block = XDebugAlloc(5000, 0, XFILE, __LINE__);
        d->Unlock();
        XDebugFree(block);
    }
    ASSERT_EQ(0, running) << "the allocating threads did not finish";
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_LT(0u, owner.Discarded().size());
    for (const KvDataOwner::sCall& call : owner.m_calls)
    {
        if (call.operation == XDiscardableData::OP_DISCARD)
            ASSERT_EQ(GetCurrentThreadId(), call.thread);
    }
    // Give back what is still loaded; every block made since is freed again.
    for (XDiscardableData* d : data)
        d->Discard();
    EXPECT_EQ(before - 8 * 1000u, manager->Used());
    for (XDiscardableData* d : data)
        d->Release();
}

}  // namespace
