/*
 * Checks how message receivers keep a list of other receivers and how a dispatch finds handler
 * tables through that list. The test classes declare tables under one of two dispatcher ids, and
 * their handlers note their names in a shared list of calls. Walk repeats FindHandler on one state
 * until no table is left, going through the receivers in list order and through each one's class
 * before its base. Other tests cover editing the list, reference counts and parents.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "kvtest.h"
#include "xmessagereceiver.h"

namespace {

const char kTestDispatcher[] = "XTestDispatch";
const char kOtherDispatcher[] = "XOtherDispatch";

// Shared by the handlers of all tests, so a test that looks at it must clear it first.
std::vector<std::string> g_calls;

// A receiver with a handler table for the test dispatcher; the handler's id
// range tells the tables apart.
class Named : public XMessageReceiver
{
    XDECLARE_DISPATCH_MAP(Named)
public:
    explicit Named(const char* name) : m_name(name) {}
    void OnMessage(XDispatchState*) { g_calls.push_back(m_name); }
    std::string m_name;
};
// The last argument links to the base class's map; 0 ends the chain.
XBEGIN_DISPATCH_MAP(Named, kTestDispatcher, 0)
XDISPATCH_ENTRY(1, 1, 2, &XThisClass::OnMessage)
XEND_DISPATCH_MAP()

class OtherOnly : public XMessageReceiver
{
    XDECLARE_DISPATCH_MAP(OtherOnly)
public:
    void OnMessage(XDispatchState*) { g_calls.push_back("other"); }
};
XBEGIN_DISPATCH_MAP(OtherOnly, kOtherDispatcher, 0)
XDISPATCH_ENTRY(2, 2, 2, &XThisClass::OnMessage)
XEND_DISPATCH_MAP()

class Derived : public Named
{
    XDECLARE_DISPATCH_MAP(Derived)
public:
    Derived() : Named("derived") {}
    void OnDerived(XDispatchState*) { g_calls.push_back("derived-own"); }
};
// The link to Named's map makes a Derived object offer two tables, first its own with id 3 and
// then the inherited one with id 1.
XBEGIN_DISPATCH_MAP(Derived, kTestDispatcher, &Named::s_dispatchMap)
XDISPATCH_ENTRY(3, 3, 2, &XThisClass::OnDerived)
XEND_DISPATCH_MAP()

// A receiver whose handler changes the target's list during the dispatch.
class Editor : public Named
{
    XDECLARE_DISPATCH_MAP(Editor)
public:
    Editor() : Named("editor"), m_remove(0), m_add(0) {}
    void OnEdit(XDispatchState* state)
    {
        // Runs while the walk stands on this receiver, so the list changes under a dispatch in
        // progress.
        g_calls.push_back("editor");
        if (m_remove)
            state->m_target->RemoveReceiver(m_remove);
        if (m_add)
            state->m_target->AddReceiver(m_add, 0, 0);
    }
    XMessageReceiver* m_remove;
    XMessageReceiver* m_add;
};
// Without a base map the inherited handler is not reached, so an Editor notes only one call.
XBEGIN_DISPATCH_MAP(Editor, kTestDispatcher, 0)
XDISPATCH_ENTRY(4, 4, 2, &XThisClass::OnEdit)
XEND_DISPATCH_MAP()

typedef void (XMessageReceiver::*StateHandler)(XDispatchState*);

// Walks the route the way the dispatchers do; calls every entry when asked.
std::vector<unsigned int> Walk(XMessageReceiver* target, bool call)
{
    std::vector<unsigned int> tables;
    // Zeroed, so that the first FindHandler starts at the head of the list.
    XDispatchState state = {};
    state.m_dispatcherId = kTestDispatcher;
    state.m_target = target;
    for (;;)
    {
        // Cleared each time, because a table still null after the call is the sign that the route
        // is finished.
        state.m_table = 0;
        target->FindHandler(&state);
        if (!state.m_table)
            break;
        tables.push_back(state.m_table->m_firstId);
        // The index stays on the end marker here, so FindHandler has to set it back for the next
        // table. The cast fits only handlers that take the state and return nothing, as those in
        // this file do.
        for (; !state.m_table[state.m_entryIndex].IsEnd(); ++state.m_entryIndex)
            if (call)
                (state.m_receiver->*reinterpret_cast<StateHandler>(
                                        state.m_table[state.m_entryIndex].m_handler.m_function))(&state);
        // Makes the next FindHandler go on after this table instead of starting again.
        state.m_step = XDispatchState::STEP_CONTINUE;
    }
    return tables;
}

std::vector<XMessageReceiver*> List(const XMessageReceiver& owner)
{
    std::vector<XMessageReceiver*> list;
    for (unsigned int i = 0; i < owner.GetReceiverCount(); ++i)
        list.push_back(owner.GetEntry(i)->m_receiver);
    return list;
}

class ReceiverList : public ::testing::Test
{
protected:
    // The receivers are destroyed before the owner, so the tests add them unowned: the list must
    // not have a reference to give back.
    ReceiverList() : a("a"), b("b"), c("c"), d("d") {}
    XMessageReceiver owner;
    Named a, b, c, d;
};

TEST_F(ReceiverList, SurgeryKeepsOrderAndMovesOverflowInline)
{
    for (Named* r : {&a, &b, &c, &d})
        owner.AddReceiver(r, 0, 0);
    EXPECT_EQ((std::vector<XMessageReceiver*>{&a, &b, &c, &d}), List(owner));
    EXPECT_EQ(3, owner.FindReceiver(&d));
    owner.RemoveReceiver(&b);
    EXPECT_EQ((std::vector<XMessageReceiver*>{&a, &c, &d}), List(owner));
    // Later entries move down by one, so d goes from index 3 to 2. An index found before a removal
    // cannot be used after it.
    EXPECT_EQ(2, owner.FindReceiver(&d));
    owner.RemoveReceiver(&a);
    EXPECT_EQ((std::vector<XMessageReceiver*>{&c, &d}), List(owner));
    // With two entries left, index 2 is past the end and gives null.
    EXPECT_EQ(nullptr, owner.GetEntry(2));
    owner.RemoveReceiver(&c);
    owner.RemoveReceiver(&d);
    EXPECT_TRUE(List(owner).empty());
}

TEST_F(ReceiverList, RemovingFromTheOverflowAndUnknownReceivers)
{
    Named e("e");
    for (Named* r : {&a, &b, &c, &d, &e})
        owner.AddReceiver(r, 0, 0);
    owner.RemoveReceiver(&d);
    EXPECT_EQ((std::vector<XMessageReceiver*>{&a, &b, &c, &e}), List(owner));
    KvAssertRecorder recorder;
    // Removing a receiver that is not listed is reported and leaves the list as it was.
    owner.RemoveReceiver(&d);
    EXPECT_EQ(1u, recorder.AssertCount());
    EXPECT_EQ((std::vector<XMessageReceiver*>{&a, &b, &c, &e}), List(owner));
    EXPECT_EQ(-1, owner.FindReceiver(nullptr));
}

TEST_F(ReceiverList, ParentIsSetOnAddAndKeptOnRemove)
{
    owner.AddReceiver(&a, 0, 7);
    EXPECT_EQ(&owner, a.GetParent());
    EXPECT_EQ(7u, owner.GetEntry(0)->m_parameter);
    owner.RemoveReceiver(&a);
    // Removal does not clear the parent, so the pointer does not prove that a receiver is still
    // listed.
    EXPECT_EQ(&owner, a.GetParent());
}

TEST(ReceiverOwnership, OwnedReceiversAreReferencedAndReleased)
{
    XMessageReceiver* owner = XNEW(XMessageReceiver);
    std::vector<Named*> owned;
    for (int i = 0; i < 5; ++i)
    {
        owned.push_back(XNEW(Named)("owned"));
        owner->AddReceiver(owned.back(), 1, 0);
        // One reference from XNEW and one from the list.
        EXPECT_EQ(2, owned.back()->GetRefCount());
    }
    Named plain("plain"), other("other");
    owner->AddReceiver(&plain, 0, 0);
    EXPECT_EQ(1, plain.GetRefCount());
    // Only 1 means owned: another value takes no reference and gives none back.
    owner->AddReceiver(&other, 2, 0);
    EXPECT_EQ(1, other.GetRefCount());
    owner->RemoveReceiver(owned[0]);
    EXPECT_EQ(1, owned[0]->GetRefCount());
    owner->RemoveReceiver(owned[4]);
    EXPECT_EQ(1, owned[4]->GetRefCount());
    // Those still listed go from 2 to 3 and the two removed ones from 1 to 2. When the owner goes
    // it gives back one for each listed receiver, so all five must end at 2.
    for (Named* r : owned)
        r->AddRef();  // keep them alive past the owner to read their counts
    owner->Release();
    // Listed ones lose the list's reference; removed ones are not released again.
    for (Named* r : owned)
        EXPECT_EQ(2, r->GetRefCount());
    EXPECT_EQ(1, plain.GetRefCount());
    EXPECT_EQ(1, other.GetRefCount());
    for (Named* r : owned)
    {
        // One release for the extra reference and one for the reference from XNEW.
        r->Release();
        r->Release();
    }
}

TEST(ReceiverOwnership, SelfAddIsNeverOwnedAndRunsInItsPlace)
{
    XMessageReceiver target;
    Named first("first");
    Named* self = XNEW(Named)("self");
    self->AddReceiver(&first, 0, 0);
    self->AddReceiver(self, 1, 0);
    EXPECT_EQ(1, self->GetRefCount());
    EXPECT_EQ(self, self->GetParent());
    // The request to own is dropped, since an object that holds a reference to itself would never
    // reach zero.
    EXPECT_EQ(0u, self->GetEntry(1)->m_owned);
    g_calls.clear();
    Walk(self, true);
    EXPECT_EQ((std::vector<std::string>{"first", "self"}), g_calls);
    self->Release();
}

TEST(ReceiverRoute, VisitsTablesInListAndClassOrder)
{
    XMessageReceiver target;
    Named r1("r1");
    OtherOnly r2;
    Derived r3;
    XMessageReceiver noMap;
    target.AddReceiver(&r1, 0, 0);
    target.AddReceiver(&r2, 0, 0);
    target.AddReceiver(&noMap, 0, 0);
    target.AddReceiver(&r3, 0, 0);
    // r1 gives 1. r2 has a table only for the other dispatcher and noMap has none, so both are
    // passed over. r3 gives its own 3 and then 1 from its base.
    EXPECT_EQ((std::vector<unsigned int>{1, 3, 1}), Walk(&target, false));
    EXPECT_EQ(1u, r1.IsEnabled());
}

TEST(ReceiverRoute, EmptyListOrNoMapsFindsNothing)
{
    XMessageReceiver empty;
    EXPECT_TRUE(Walk(&empty, false).empty());
    XMessageReceiver target;
    XMessageReceiver a, b;
    OtherOnly other;
    target.AddReceiver(&a, 0, 0);
    target.AddReceiver(&other, 0, 0);
    target.AddReceiver(&b, 0, 0);
    EXPECT_TRUE(Walk(&target, false).empty());
}

TEST(ReceiverRoute, HandlersMayChangeTheListDuringADispatch)
{
    XMessageReceiver target;
    Editor editor;
    Named b("b"), c("c"), late("late");
    target.AddReceiver(&editor, 0, 0);
    target.AddReceiver(&b, 0, 0);
    target.AddReceiver(&c, 0, 0);
    editor.m_remove = &b;
    editor.m_add = &late;
    g_calls.clear();
    Walk(&target, true);
    // Removing b moves c into its place, and the walk must neither skip c nor run b. late joins at
    // the end and is reached in the same dispatch, so the list is followed as it stands and not as
    // a copy.
    EXPECT_EQ((std::vector<std::string>{"editor", "c", "late"}), g_calls);
}

TEST(ReceiverMaps, EntriesHoldTheirFieldsAndEndMarker)
{
    // The map is static, so the pointer stays valid after the temporary object is gone.
    const XDispatchMap* map = Derived().GetDispatchMap();
    ASSERT_EQ(&Derived::s_dispatchMap, map);
    EXPECT_EQ(&Named::s_dispatchMap, map->m_baseMap);
    EXPECT_EQ(kTestDispatcher, map->m_pairs[0].m_dispatcherId);
    // A pair of nulls ends the list of tables, as the end entry ends a table.
    EXPECT_EQ(nullptr, map->m_pairs[1].m_dispatcherId);
    EXPECT_EQ(nullptr, map->m_pairs[1].m_table);
    const XDispatchEntry* entry = map->m_pairs[0].m_table;
    // The sizes are pinned, so a field added to either structure or changed in size shows here.
    EXPECT_EQ(48u, sizeof(XDispatchEntry));
    EXPECT_EQ(44u, sizeof(XDispatchState));
    EXPECT_EQ(2u, entry[0].m_kind);
    EXPECT_FALSE(entry[0].IsEnd());
    EXPECT_TRUE(entry[1].IsEnd());
    EXPECT_EQ(0xFFFFFFFFu, entry[1].m_handler.m_words[3]);
    EXPECT_EQ(nullptr, XMessageReceiver().GetDispatchMap());
}

}  // namespace
