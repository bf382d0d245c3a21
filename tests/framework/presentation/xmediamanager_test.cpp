/*
 * Checks the shared media manager from outside: Acquire and Release count its users, and the
 * allocator's leak report shows whether an instance exists. One test does this on a single thread,
 * one with eight threads at once, and the last compares ClassifyMessage with a table. An Acquire
 * without its Release would show up as a leak after the checkpoint.
 */
#include <gtest/gtest.h>
#include <stdio.h>
#include <string>
#include <thread>
#include <vector>
#include "kvtest.h"
#include "xmediamanager.h"

namespace {

std::string ObjectLine(const void* object)
{
    char line[64];
    // The spelling and the eight hex digits must match the leak report exactly, since the text is
    // searched for in it. The result has 44 characters and fits the buffer.
    snprintf(line, sizeof(line), "Object at adress 0x%.8X of type unknown.", (unsigned int)(size_t)object);
    return line;
}

TEST(XMediaManager, UsersShareOneInstanceUntilTheLastRelease)
{
    KvAssertRecorder recorder;
    unsigned long long checkpoint = XGetAllocationSerial();
    XMediaManager* first = XMediaManager::Acquire();
    XMediaManager* second = XMediaManager::Acquire();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, second);
    std::string report = KvLeaksSince(checkpoint);
    EXPECT_EQ(0u, report.find(ObjectLine(first) + " Declared at xmediamanager.cpp")) << report;

    XMediaManager::Release(first);
    // The report is unchanged after the first of two releases, so the instance was neither
    // destroyed nor made anew.
    EXPECT_EQ(report, KvLeaksSince(checkpoint));
    XMediaManager::Release(second);
    EXPECT_EQ("", KvLeaksSince(checkpoint));
    EXPECT_EQ(0u, recorder.AssertCount());

    // One release too many: it must raise one assert and leave the allocations as they were.
    XMediaManager::Release(first);
    ASSERT_EQ(1u, recorder.AssertCount());
    EXPECT_EQ("xmediamanager.cpp", recorder.Asserts()[0].file);
    EXPECT_EQ("", KvLeaksSince(checkpoint));

    // A new first user makes a new instance.
    XMediaManager* again = XMediaManager::Acquire();
    EXPECT_NE("", KvLeaksSince(checkpoint));
    XMediaManager::Release(again);
    EXPECT_EQ("", KvLeaksSince(checkpoint));
}

// Threads that take and drop the instance at once see one instance while anyone holds it,
// and leave none behind.
TEST(XMediaManager, TheLockKeepsOneInstanceAcrossThreads)
{
    KvAssertRecorder recorder;
    unsigned long long checkpoint = XGetAllocationSerial();
    for (bool held : {true, false})
    {
        SCOPED_TRACE(held ? "while the test holds it" : "with no other user");
        // With a holder the instance cannot go away, so every thread must get that same pointer.
        // Without one it may be destroyed and remade between two rounds, so the pointers are not
        // compared.
        XMediaManager* holder = held ? XMediaManager::Acquire() : nullptr;
        // Threads count mismatches here, and the test looks at the total after joining them.
        volatile LONG others = 0;
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t)
        {
            threads.emplace_back([&] {
                for (int i = 0; i < 5000; ++i)
                {
                    XMediaManager* manager = XMediaManager::Acquire();
                    const DWORD record[2] = {1, 2};
                    if (manager->ClassifyMessage(record) != 0 || (holder && manager != holder))
                        InterlockedIncrement(&others);
                    XMediaManager::Release(manager);
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(0, others);
        if (holder)
            XMediaManager::Release(holder);
        EXPECT_EQ("", KvLeaksSince(checkpoint));
    }
    EXPECT_EQ(0u, recorder.AssertCount());
}

TEST(XMediaManager, ClassifyMessage)
{
    // The results change with the second value only when the first is 1. There 0x10 and 0xFFFFFFF2
    // give 0 just like 0 and 2, whose low four bits they share, while 3 and 0xF give 0x4001.
    struct Case
    {
        DWORD first, second;
        int result;
    } cases[] = {
        {1, 0, 0},        {1, 1, 0},    {1, 2, 0},      {1, 0xFFFFFFF2, 0}, {1, 3, 0x4001},
        {1, 0xF, 0x4001}, {1, 0x10, 0}, {0, 0, 0x4000}, {2, 1, 0x4000},
    };
    XMediaManager* manager = XMediaManager::Acquire();
    for (const Case& c : cases)
    {
        const DWORD record[2] = {c.first, c.second};
        EXPECT_EQ(c.result, manager->ClassifyMessage(record)) << c.first << ", " << c.second;
    }
    XMediaManager::Release(manager);
}

}  // namespace
