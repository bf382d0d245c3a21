/*
 * Takes discardable data through locks, unlocks and discards and compares what its owner was asked
 * to do. KvDataOwner makes the data, supplies the buffer and records the operations, while trace
 * and assert recorders catch the text and the misuse reports. The tables rely on the recorded
 * order, so calls made for cleaning up come after the checks.
 */
#include <gtest/gtest.h>
#include <string>
#include "kvdataowner.h"
#include "kvtest.h"

namespace {

const DWORD L = XDiscardableData::OP_LOAD, R = XDiscardableData::OP_RELOCK, U = XDiscardableData::OP_UNLOCK,
            D = XDiscardableData::OP_DISCARD, P = XDiscardableData::OP_PREPARE;
const char kUnlock[] = "Unlock data \"pic\"\n";
const char kDiscard[] = "Discarting data \"pic\"\n";

// Steps: l lock, u unlock, d discard, m make discardable, p prepare.
TEST(XDiscardableDataTest, CallbacksAndTracesOfEachSequence)
{
    // In "lluu" the inner lock and the inner unlock do not reach the owner, yet both unlocks write
    // a trace. "lul" relocks because the data is still loaded, whereas "ludl" has to load again
    // after the discard. In "lump" the last two steps add one more unlock operation but no trace
    // line.
    struct Row
    {
        const char* steps;
        std::vector<DWORD> operations;
        std::string traces;
        DWORD loaded;
    } rows[] = {
        {"lluu", {L, U}, std::string(kUnlock) + kUnlock, 1},
        {"lul", {L, U, R}, kUnlock, 1},
        {"lulu", {L, U, R, U}, std::string(kUnlock) + kUnlock, 1},
        {"ludl", {L, U, D, L}, std::string(kUnlock) + kDiscard, 1},
        {"lud", {L, U, D}, std::string(kUnlock) + kDiscard, 0},
        {"d", {}, "", 0},
        {"mp", {P}, "", 0},
        {"lump", {L, U, U}, kUnlock, 1},
        {"lm", {L}, "", 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.steps);
        KvDataOwner owner;
        XDiscardableData* data = owner.Make("pic", 8);
        KvTraceCapture trace;
        for (const char* step = row.steps; *step; ++step)
        {
            if (*step == 'l')
                EXPECT_EQ(owner.m_buffer, data->Lock());
            else if (*step == 'u')
                data->Unlock();
            else if (*step == 'd')
                data->Discard();
            else if (*step == 'm')
                data->MakeDiscardable();
            else
                data->Prepare();
        }
        EXPECT_EQ(row.operations, owner.Operations());
        EXPECT_EQ(row.traces, trace.Text());
        EXPECT_EQ(row.loaded, data->IsLoaded());
        // Rows such as "lul" and "lm" end with a lock held. It is given back after the
        // comparisons, so the extra unlock operations do not count.
        while (data->GetLockCount())
            data->Unlock();
        data->Release();
    }
}

TEST(XDiscardableDataTest, LockedDataShowsItsRecord)
{
    KvDataOwner owner;
    XDiscardableData* data = owner.Make("pic", 12);
    // There is no record before the first lock, so the size is 0 and the pointer null, although
    // the owner was made with 12 bytes.
    EXPECT_EQ(0u, data->GetSize());
    EXPECT_EQ(nullptr, data->GetData());
    EXPECT_EQ(owner.m_buffer, data->Lock());
    EXPECT_EQ(12u, data->GetSize());
    EXPECT_EQ(owner.m_buffer, data->GetData());
    EXPECT_EQ(12u, data->GetInfo()->m_size);
    data->Unlock();
    data->Release();
}

TEST(XDiscardableDataTest, DestructorDiscardsThenSaysGoodbye)
{
    for (bool load : {false, true})
    {
        KvDataOwner owner;
        XDiscardableData* data = owner.Make("pic", 4);
        if (load)
        {
            data->Lock();
            data->Unlock();
        }
        // Forgets the load and the unlock, leaving just what the destructor sends: operation 4
        // last, with a discard before it if data was loaded.
        owner.m_calls.clear();
        delete data;
        EXPECT_EQ((load ? std::vector<DWORD>{D, 4} : std::vector<DWORD>{4}), owner.Operations());
    }
}

TEST(XDiscardableDataTest, MisuseIsReportedAndChangesNothing)
{
    KvDataOwner owner;
    XDiscardableData* data = owner.Make("pic", 4);
    // The recorder is not cleared in this test, so the expected counts are running totals: 1 after
    // the stray unlock, 2 after the discard under a lock, 3 after the failed load.
    KvAssertRecorder recorder;
    data->Unlock();  // never locked
    EXPECT_EQ(1u, recorder.AssertCount());
    EXPECT_EQ(0u, data->GetLockCount());

    data->Lock();
    data->Discard();  // still locked
    EXPECT_EQ(2u, recorder.AssertCount());
    EXPECT_EQ(1u, data->IsLoaded());
    EXPECT_EQ((std::vector<DWORD>{L}), owner.Operations());
    data->Unlock();

    XDiscardableData* failing = owner.Make("bad", 4);
    owner.m_loadResult = 0;
    failing->Lock();
    EXPECT_EQ(3u, recorder.AssertCount());
    EXPECT_STREQ("xdiscardabledata.cpp", recorder.Asserts().back().file.c_str());
    failing->Unlock();
    failing->Release();

    XDiscardableData* orphan = XNEW(XDiscardableData)();
    orphan->SetHandler(0, 0);
    EXPECT_EQ(5u, recorder.AssertCount());
    EXPECT_EQ(0u, orphan->CallOwner(XDiscardableData::OP_PREPARE));
    EXPECT_EQ(6u, recorder.AssertCount());
    orphan->Release();
    data->Release();
}

}  // namespace
