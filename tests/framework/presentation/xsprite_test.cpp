/*
 * Builds small sprite trees on a KvStage and checks their drawing order, ownership, coordinates,
 * hit testing, clipping and change flags. Most checks go through Collector, which hands
 * CollectDraw a callback and keeps a copy of every context it receives, so a test can read the
 * order as a string of ids or look up one sprite's context. Collecting also uses up the change
 * flags, which is why many tests call Order() just before the change they want to observe. Fill
 * puts a sprite into the tree at once, while Loose makes one that the test owns and must release.
 */
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "kvstage.h"
#include "kvtest.h"
#include "xhitmap.h"
#include "xspritecomponent.h"

namespace {

// Records what a collection walk hands to its callback.
class Collector : public XObject
{
public:
    // Holds the context by value, so it can still be read after the walk has finished.
    struct sSeen
    {
        XSprite* sprite;
        XSprite::sDrawContext context;
    };

    void Collect(XSprite* root, const XRect& clip)
    {
        XSprite::sDrawContext context;
        context.m_rect = clip;
        context.m_callbackOwner = this;
        // The callback is a member function of this class seen through a base type, so the
        // callback owner has to be this same Collector.
        context.m_callback = static_cast<XSprite::DrawCallback>(&Collector::OnSprite);
        m_seen.clear();
        root->CollectDraw(context);
    }
    // The ids of the collected sprites in drawing order.
    std::string Order() const
    {
        std::string order;
        for (const sSeen& seen : m_seen)
            order += (char)seen.sprite->GetId();
        return order;
    }
    // Returns null for a sprite that was not collected. The pointer leads into m_seen and is good
    // only until the next Collect, which clears the vector.
    const XSprite::sDrawContext* Find(XSprite* sprite) const
    {
        for (const sSeen& seen : m_seen)
            if (seen.sprite == sprite)
                return &seen.context;
        return 0;
    }

private:
    void OnSprite(XSprite::sDrawContext* context, XSprite* sprite) { m_seen.push_back({sprite, *context}); }

    std::vector<sSeen> m_seen;
};

// Left half 0, right half 7.
class HalfHitMap : public XHitMap
{
public:
    explicit HalfHitMap(int width) : m_width(width) {}
    // Ignores y. With a width of 40, x = 5 gives 0, which counts as a miss, and x = 30 gives 7,
    // which the search hands on as the hit value.
    DWORD Lookup(int x, int) const override { return x < m_width / 2 ? 0 : 7; }

private:
    int m_width;
};

// Writes its id to the caller's vector when destroyed, which makes the moment and order of
// destruction visible. The vector has to outlive the sprite.
class CountedSprite : public XSprite
{
public:
    CountedSprite(XPresentation* presentation, std::vector<DWORD>* gone) : XSprite(presentation), m_gone(gone) {}
    ~CountedSprite() { m_gone->push_back(GetId()); }
    DWORD IsDisabled() const { return m_disabled; }

private:
    std::vector<DWORD>* m_gone;
};

class Behaviour : public XMessageReceiver
{
};

class XSpriteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed Init ends SetUp here, before the root sprite is fetched.
        ASSERT_EQ(0, m_stage.Init());
        m_root = m_stage.GetRootSprite();
    }
    // The tests do not release the returned sprite, as the tree holds it. One that needs it after
    // DeleteChild takes its own reference first.
    XSprite* Fill(XSprite* parent, const XRect& rect, char id, DWORD color = 0xFF204060)
    {
        XSprite* sprite = m_stage.AddFill(parent, rect, color);
        sprite->SetId(id);
        return sprite;
    }
    XSprite* Loose(char id)
    {
        // The caller owns the returned reference. The renderer is needed because a sprite without
        // one is not collected and would be missing from Order(); it can be released here since
        // the sprite keeps its own reference.
        XSprite* sprite = XNEW(XSprite)(&m_stage);
        KvPatternRenderer* renderer = XNEW(KvPatternRenderer)(XSize(4, 4), 0xFF000000);
        sprite->SetRenderer(renderer);
        renderer->Release();
        sprite->SetId(id);
        return sprite;
    }
    std::string Order()
    {
        m_collector.Collect(m_root, XRect(0, 0, 160, 120));
        return m_collector.Order();
    }

    // Declared before the stage, so it is constructed first and destroyed last, and is still in
    // place while the stage is torn down.
    KvAssertRecorder m_asserts;
    KvStage m_stage;
    XSprite* m_root = 0;
    Collector m_collector;
};

}  // namespace

TEST_F(XSpriteTest, ChildOperationsKeepTheDrawingOrder)
{
    XSprite* a = Fill(m_root, XRect(0, 0, 10, 10), 'A');
    XSprite* b = Fill(m_root, XRect(0, 0, 10, 10), 'B');
    XSprite* c = Fill(m_root, XRect(0, 0, 10, 10), 'C');
    XSprite* d = Loose('D');
    XSprite* e = Loose('E');
    XSprite* f = Loose('F');
    XSprite* stranger = Loose('X');
    // The steps run in sequence on one tree, so each expected order builds on the one before. The
    // leftmost letter is the bottom sprite. MoveChildAfter puts its first argument directly above
    // its second: from DEBCFA, moving B after C gives DECBFA. An insert after a sprite that is no
    // child goes on top, whereas moving, raising or deleting with one returns 0x4000 and leaves
    // the order alone.
    struct Step
    {
        const char* what;
        std::function<int()> action;
        int result;
        const char* order;
    } steps[] = {
        {"insert at the bottom", [&] { return m_root->InsertChild(d, 0); }, 0, "DABC"},
        {"insert after A", [&] { return m_root->InsertChild(e, a); }, 0, "DAEBC"},
        {"insert after a stranger", [&] { return m_root->InsertChild(f, stranger); }, 0, "DAEBCF"},
        {"raise A", [&] { return m_root->RaiseChild(a); }, 0, "DEBCFA"},
        {"C directly below B", [&] { return m_root->MoveChildAfter(b, c); }, 0, "DECBFA"},
        {"below itself", [&] { return m_root->MoveChildAfter(b, b); }, 0, "DECBFA"},
        {"lower not a child", [&] { return m_root->MoveChildAfter(b, stranger); }, 0x4000, "DECBFA"},
        {"upper not a child", [&] { return m_root->MoveChildAfter(stranger, c); }, 0x4000, "DECBFA"},
        {"raise a stranger", [&] { return m_root->RaiseChild(stranger); }, 0x4000, "DECBFA"},
        {"delete E", [&] { return m_root->DeleteChild(e); }, 0, "DCBFA"},
        {"delete E again", [&] { return m_root->DeleteChild(e); }, 0x4000, "DCBFA"},
    };
    EXPECT_EQ("ABC", Order());
    for (const Step& step : steps)
    {
        EXPECT_EQ(step.result, step.action()) << step.what;
        EXPECT_EQ(step.order, Order()) << step.what;
    }
    // Gives back the references from Loose. D and F live on through the tree's references.
    for (XSprite* loose : {d, e, f, stranger})
        loose->Release();
    EXPECT_EQ(0u, m_asserts.AssertCount());
}

TEST_F(XSpriteTest, ChildrenAreReferencedAndReleasedInIndexOrder)
{
    std::vector<DWORD> gone;
    XSprite* parent = Fill(m_root, XRect(0, 0, 50, 50), 'P');
    // Keeps the parent alive past its removal from the root, so that the later Release is what
    // destroys it and lets go of its children.
    parent->AddRef();
    CountedSprite* kept = 0;
    for (DWORD id = 1; id <= 3; ++id)
    {
        CountedSprite* child = XNEW(CountedSprite)(&m_stage, &gone);
        child->SetId(id);
        parent->AddChild(child);
        // One reference from XNEW and one taken by the parent.
        EXPECT_EQ(2, child->GetRefCount());
        EXPECT_EQ(parent, child->GetParent());
        // Children 1 and 3 are left to the parent alone; child 2 keeps the test's reference and
        // must survive the parent.
        if (id == 2)
            kept = child;
        else
            child->Release();
    }
    CountedSprite* deleted = XNEW(CountedSprite)(&m_stage, &gone);
    deleted->SetId(9);
    parent->InsertChild(deleted, 0);
    deleted->Release();
    // The parent held the last reference, so child 9 is destroyed during this call.
    EXPECT_EQ(0, parent->DeleteChild(deleted));
    EXPECT_EQ(std::vector<DWORD>({9}), gone);
    m_root->DeleteChild(parent);
    parent->Release();
    EXPECT_EQ(std::vector<DWORD>({9, 1, 3}), gone);
    // The child that outlives its parent no longer points at it.
    EXPECT_EQ(nullptr, kept->GetParent());
    kept->Release();
    EXPECT_EQ(std::vector<DWORD>({9, 1, 3, 2}), gone);
}

TEST_F(XSpriteTest, ReceiverListsNeverMoveASpriteInTheTree)
{
    XSprite* layer = Fill(m_root, XRect(0, 0, 100, 100), 'L');
    XSprite* sprite = Fill(layer, XRect(10, 10, 20, 20), 'S');
    XSprite* other = Fill(m_root, XRect(0, 0, 5, 5), 'O');
    // Uses up the flags that new sprites start with; otherwise the bounds flag checked below would
    // be set anyway.
    Order();
    sprite->AddReceiver(sprite, 0, 100);
    Behaviour* behaviour = XNEW(Behaviour)();
    sprite->AddReceiver(behaviour, 1, 100);
    behaviour->Release();
    // The sprite is already in its own list; joining a second one makes that list's owner its
    // receiver parent.
    other->AddReceiver(sprite, 0, 0);
    EXPECT_EQ(layer, sprite->GetParent());
    // A sprite has two parents. The cast selects the receiver parent from XMessageReceiver;
    // without it GetParent gives the parent in the sprite tree.
    EXPECT_EQ(other, static_cast<XMessageReceiver*>(sprite)->GetParent());
    EXPECT_EQ(sprite, behaviour->GetParent());
    // Nothing marked the sprite as moved.
    Order();
    const XSprite::sDrawContext* seen = m_collector.Find(sprite);
    ASSERT_NE(nullptr, seen);
    EXPECT_EQ(0u, seen->m_boundsChanged);
    EXPECT_EQ(XRect(10, 10, 20, 20), seen->m_rect);
    // And the tree never sets the receiver parent.
    sprite->AddRef();
    // The extra reference carries the sprite over the gap between leaving the layer and joining
    // the root.
    layer->DeleteChild(sprite);
    m_root->AddChild(sprite);
    sprite->Release();
    EXPECT_EQ(m_root, sprite->GetParent());
    EXPECT_EQ(other, static_cast<XMessageReceiver*>(sprite)->GetParent());
    other->RemoveReceiver(sprite);
}

TEST_F(XSpriteTest, CoordinatesConvertThroughOriginsAndBounds)
{
    XSprite* outer = Fill(m_root, XRect(20, 10, 100, 100), 'O');
    outer->SetOrigin(XPoint(0, 50));
    XSprite* inner = Fill(outer, XRect(5, 60, 40, 40), 'I');
    inner->SetOrigin(XPoint(-3, 7));
    // Local is parent minus the rectangle's top-left plus the origin. For inner, (15, 70) - (5,
    // 60) + (-3, 7) gives (7, 17). The same rows are run backwards through LocalToParent.
    struct Case
    {
        XSprite* sprite;
        XPoint parent;
        XPoint local;
    } cases[] = {
        {outer, XPoint(20, 10), XPoint(0, 50)},
        {outer, XPoint(0, 0), XPoint(-20, 40)},
        {inner, XPoint(5, 60), XPoint(-3, 7)},
        {inner, XPoint(15, 70), XPoint(7, 17)},
    };
    for (const Case& c : cases)
    {
        XPoint out;
        EXPECT_EQ(c.local, c.sprite->ParentToLocal(out, c.parent));
        EXPECT_EQ(c.parent, c.sprite->LocalToParent(out, c.local));
    }
    // Stage (25, 20) is outer-local (5, 60), the inner sprite's top-left.
    XPoint point(25, 20);
    inner->AncestorToLocal(point, m_root);
    EXPECT_EQ(XPoint(-3, 7), point);
    XPoint stage;
    // Stage (35, 30) becomes (15, 70) in outer and then (7, 17) in inner.
    EXPECT_EQ(XPoint(7, 17), m_stage.StageToSprite(stage, inner, XPoint(35, 30)));
    EXPECT_EQ(XPoint(5, 5), m_stage.StageToSprite(stage, m_root, XPoint(5, 5)));
    XSize size;
    EXPECT_EQ(XSize(40, 40), inner->GetSize(size));
}

TEST_F(XSpriteTest, HitTestFromTestsEveryLevelAndAlwaysConverts)
{
    XSprite* outer = Fill(m_root, XRect(20, 10, 50, 50), 'O');
    XSprite* inner = Fill(outer, XRect(30, 30, 40, 40), 'I');  // reaches out of outer
    // The point is converted in place down to inner even when a level on the way is missed. Stage
    // (80, 45) is (60, 35) in outer, beyond its width of 50, so the result is 0, yet the point
    // still ends as (30, 5) in inner. A hit on a sprite without a hit map gives 0xFFFFFFFF.
    struct Case
    {
        XPoint stage;
        DWORD hit;
        XPoint local;
    } cases[] = {
        {XPoint(55, 45), 0xFFFFFFFFu, XPoint(5, 5)},  // inside both
        {XPoint(80, 45), 0, XPoint(30, 5)},           // inside inner only: outer missed
        {XPoint(25, 15), 0, XPoint(-25, -25)},        // inside outer only
        {XPoint(-5, 5), 0, XPoint(-55, -35)},         // outside the stage
    };
    for (const Case& c : cases)
    {
        XPoint point = c.stage;
        EXPECT_EQ(c.hit, inner->HitTestFrom(point, m_root)) << c.stage.x;
        EXPECT_EQ(c.local, point) << c.stage.x;
    }
    XPoint point(35, 35);  // outer-local
    // With no ancestor given, the point is taken in the coordinates of the direct parent: (35, 35)
    // - (30, 30) is (5, 5).
    EXPECT_EQ(0xFFFFFFFFu, inner->HitTestFrom(point, 0));
    EXPECT_EQ(XPoint(5, 5), point);
}

TEST_F(XSpriteTest, MoveFormsChangeTheBounds)
{
    // In the form number, 1 stands for x, 2 for y and 3 for both, and adding 0x80 makes the values
    // relative. The forms for y alone read the first value, not the second: {0x82, 5, 9} moves y
    // from 20 to 25 and ignores the 9.
    struct Case
    {
        int how, a, b;
        XRect bounds;
    } cases[] = {
        {1, 7, 99, XRect(7, 20, 30, 40)},     {2, 50, 0, XRect(10, 50, 30, 40)},   {3, -4, 6, XRect(-4, 6, 30, 40)},
        {0x81, 5, 99, XRect(15, 20, 30, 40)}, {0x82, 5, 9, XRect(10, 25, 30, 40)}, {0x83, -5, 9, XRect(5, 29, 30, 40)},
    };
    for (const Case& c : cases)
    {
        XSprite* sprite = Fill(m_root, XRect(10, 20, 30, 40), 'M');
        // Clears the flag of the new sprite, so the 1 found after the move comes from Move itself.
        Order();
        sprite->Move(c.how, c.a, c.b);
        EXPECT_EQ(c.bounds, sprite->GetRect()) << c.how;
        Order();
        EXPECT_EQ(1u, m_collector.Find(sprite)->m_boundsChanged) << c.how;
        m_root->DeleteChild(sprite);
    }
    XSprite* sprite = Fill(m_root, XRect(10, 20, 30, 40), 'M');
    sprite->MoveBy(XPoint(1, 2));
    EXPECT_EQ(XRect(11, 22, 30, 40), sprite->GetRect());
    sprite->MoveTo(XPoint(3, 4));
    EXPECT_EQ(XRect(3, 4, 30, 40), sprite->GetRect());
    EXPECT_EQ(0u, m_asserts.AssertCount());
    // Form 4 selects neither x nor y and asserts.
    sprite->Move(4, 1, 1);
    EXPECT_EQ(1u, m_asserts.AssertCount());
}

TEST_F(XSpriteTest, FindSpriteAtReturnsTheTopmostHitWithItsLocalPoint)
{
    XSprite* a = Fill(m_root, XRect(10, 10, 60, 60), 'A');
    XSprite* a1 = Fill(a, XRect(5, 5, 20, 20), '1');
    // On the stage it spans (60, 60) to (90, 90), but A ends at 70. So (67, 67) finds it at its
    // local (7, 7), while (75, 75) falls through to the root.
    Fill(a, XRect(50, 50, 30, 30), '2');  // reaches out of A
    Fill(m_root, XRect(40, 40, 25, 25), 'B');
    Fill(m_root, XRect(100, 10, 40, 40), 'D');
    XSprite* c = Fill(m_root, XRect(100, 10, 40, 40), 'C');
    HalfHitMap* map = XNEW(HalfHitMap)(40);
    c->SetHitMap(map);
    // The sprite's own reference keeps the map alive for the searches below.
    map->Release();
    struct Case
    {
        const char* what;
        XPoint stage;
        char id;
        XPoint local;
        DWORD hit;
    } cases[] = {
        {"A", XPoint(12, 12), 'A', XPoint(2, 2), 0xFFFFFFFFu},
        {"child of A", XPoint(16, 17), '1', XPoint(1, 2), 0xFFFFFFFFu},
        {"B above A", XPoint(45, 45), 'B', XPoint(5, 5), 0xFFFFFFFFu},
        {"part of a child inside A", XPoint(67, 67), '2', XPoint(7, 7), 0xFFFFFFFFu},
        {"part of a child outside A", XPoint(75, 75), 0, XPoint(75, 75), 0xFFFFFFFFu},
        {"hit map 0: the sibling below", XPoint(105, 20), 'D', XPoint(5, 10), 0xFFFFFFFFu},
        {"hit map 7", XPoint(130, 20), 'C', XPoint(30, 10), 7},
    };
    for (const Case& c : cases)
    {
        // Starts with values that no row expects, so an output the search failed to write shows up
        // as a mismatch.
        XPoint local(-1, -1);
        DWORD hit = 0;
        XSprite* found = m_root->FindSpriteAt(c.stage, &local, hit, XSprite::HIT_PARENT);
        ASSERT_NE(nullptr, found) << c.what;
        EXPECT_EQ(c.id, (char)found->GetId()) << c.what;  // 0: the root itself
        EXPECT_EQ(c.local, local) << c.what;
        EXPECT_EQ(c.hit, hit) << c.what;
    }
    DWORD hit = 0;
    a->LockInput(0);  // A itself never, its children still
    // A null pointer is allowed where the local point is not wanted.
    EXPECT_EQ(m_root, m_root->FindSpriteAt(XPoint(12, 12), 0, hit, 0));
    EXPECT_EQ(a1, m_root->FindSpriteAt(XPoint(16, 16), 0, hit, 0));
    a->UnlockInput(0);
    a->LockInput(1);  // its children never, A itself still
    EXPECT_EQ(a, m_root->FindSpriteAt(XPoint(16, 16), 0, hit, 0));
    a->UnlockInput(1);
    a1->SetVisible(0);
    EXPECT_EQ(a, m_root->FindSpriteAt(XPoint(16, 16), 0, hit, 0));
    a->SetVisible(0);
    EXPECT_EQ(m_root, m_root->FindSpriteAt(XPoint(16, 16), 0, hit, 0));
    // Mode 1: the point is already local to the sprite searched.
    a->SetVisible(1);
    a1->SetVisible(1);
    XPoint local;
    EXPECT_EQ(a1, a->FindSpriteAt(XPoint(6, 7), &local, hit, XSprite::HIT_LOCAL));
    EXPECT_EQ(XPoint(1, 2), local);
    // The point lies left of A, so even the sprite being searched is missed: the result is null
    // and the hit value is set to 0.
    EXPECT_EQ(nullptr, a->FindSpriteAt(XPoint(-1, 7), &local, hit, XSprite::HIT_LOCAL));
    EXPECT_EQ(0u, hit);
    EXPECT_EQ(0u, m_asserts.AssertCount());
    // The earlier locks were all matched by unlocks, so this one is surplus and asserts.
    a->UnlockInput(0);
    EXPECT_EQ(1u, m_asserts.AssertCount());
}

TEST_F(XSpriteTest, CollectionClipsToTheParentAndShowsTheOrigin)
{
    XSprite* panel = Fill(m_root, XRect(20, 10, 50, 40), 'P');
    panel->SetOrigin(XPoint(0, 100));
    XSprite* row = Fill(panel, XRect(0, 100, 30, 10), 'R');                // at the panel's top-left
    XSprite* wide = Fill(panel, XRect(-10, 95, 80, 20), 'W', 0x80102030);  // cut on every side but the bottom
    XSprite* gone = Fill(panel, XRect(0, 0, 10, 10), 'G');                 // scrolled out
    XSprite* edge = Fill(m_root, XRect(150, 110, 30, 30), 'E');            // cut by the stage
    Order();
    // The rectangle is the visible part on the stage, and the origin is the sprite's local point
    // shown at its top-left. W would span (10, 5) to (90, 25); the panel cuts that to (20, 10) to
    // (70, 25), hiding 10 columns and 5 rows, hence the origin (10, 5). It counts as transparent
    // because its colour has alpha 0x80.
    struct Case
    {
        XSprite* sprite;
        XRect rect;
        XPoint origin;
        DWORD transparent;
    } cases[] = {
        {panel, XRect(20, 10, 50, 40), XPoint(0, 100), 1},  // scrolled past its own renderer
        {row, XRect(20, 10, 30, 10), XPoint(0, 0), 0},
        {wide, XRect(20, 10, 50, 15), XPoint(10, 5), 1},
        {edge, XRect(150, 110, 10, 10), XPoint(0, 0), 0},
    };
    for (const Case& c : cases)
    {
        const XSprite::sDrawContext* seen = m_collector.Find(c.sprite);
        ASSERT_NE(nullptr, seen) << (char)c.sprite->GetId();
        EXPECT_EQ(c.rect, seen->m_rect) << (char)c.sprite->GetId();
        EXPECT_EQ(c.origin, seen->m_origin) << (char)c.sprite->GetId();
        EXPECT_EQ(c.transparent, seen->m_transparent) << (char)c.sprite->GetId();
    }
    EXPECT_EQ(nullptr, m_collector.Find(gone));
    EXPECT_EQ("PRWE", m_collector.Order());
}

TEST_F(XSpriteTest, ChangeFlagsReachTheCollectionOnceAndPassToChildren)
{
    XSprite* parent = Fill(m_root, XRect(0, 0, 80, 80), 'P');
    XSprite* child = Fill(parent, XRect(10, 10, 20, 20), 'C');
    struct Flags
    {
        DWORD parentContent, parentBounds, childContent, childBounds;
    };
    // Every call collects again and so clears what it reports; a second call without a change in
    // between yields zeros.
    auto flags = [&]() {
        Order();
        const XSprite::sDrawContext* p = m_collector.Find(parent);
        const XSprite::sDrawContext* c = m_collector.Find(child);
        return std::vector<DWORD>({p->m_contentChanged, p->m_boundsChanged, c->m_contentChanged, c->m_boundsChanged});
    };
    typedef std::vector<DWORD> F;
    EXPECT_EQ(F({1, 1, 1, 1}), flags());  // new sprites count as changed
    EXPECT_EQ(F({0, 0, 0, 0}), flags());
    child->Invalidate();
    EXPECT_EQ(F({0, 0, 1, 0}), flags());
    parent->MoveBy(XPoint(1, 0));
    EXPECT_EQ(F({0, 1, 0, 1}), flags());
    parent->SetOrigin(XPoint(0, 5));
    // Scrolling changes what the parent shows and where the child appears, though the child's own
    // rectangle and content stay the same.
    EXPECT_EQ(F({1, 0, 0, 1}), flags());
    child->SetRect(XRect(0, 10, 5, 5));
    EXPECT_EQ(F({0, 0, 0, 1}), flags());
    parent->SetVisible(0);
    // Uses Order() instead of flags(), since a hidden parent takes its child out of the collection
    // and both lookups would return null.
    EXPECT_EQ("", Order());
    parent->SetVisible(1);
    // Showing the parent again marks its content and bounds, but passes only the bounds change on
    // to the child.
    EXPECT_EQ(F({1, 1, 0, 1}), flags());
    parent->SetVisible(1);
    EXPECT_EQ(F({0, 0, 0, 0}), flags());
}

TEST_F(XSpriteTest, RendererSetsTheSizeAtTheSameCorner)
{
    XSprite* sprite = Fill(m_root, XRect(7, 8, 10, 10), 'S');
    KvPatternRenderer* renderer = XNEW(KvPatternRenderer)(XSize(33, 44), 0xFF000000);
    Order();
    sprite->SetRenderer(renderer);
    EXPECT_EQ(XRect(7, 8, 33, 44), sprite->GetRect());
    // One reference is the test's, the other the sprite's.
    EXPECT_EQ(2, renderer->GetRefCount());
    sprite->SetRenderer(renderer);  // the same one again stays alive
    EXPECT_EQ(2, renderer->GetRefCount());
    EXPECT_EQ(renderer, sprite->GetRenderer());
    Order();
    sprite->SetRenderer(0);
    EXPECT_EQ(1, renderer->GetRefCount());
    EXPECT_EQ(XRect(7, 8, 33, 44), sprite->GetRect());
    EXPECT_EQ("", Order());  // no renderer: not collected, its children still are
    // The sprite kept its 33 by 44 rectangle without a renderer, so the child still has an area to
    // appear in.
    Fill(sprite, XRect(0, 0, 5, 5), 'K');
    EXPECT_EQ("K", Order());
    renderer->Release();
}

TEST_F(XSpriteTest, AnImageGetsARendererOfItsOwn)
{
    XSprite* sprite = Fill(m_root, XRect(7, 8, 10, 10), 'S');
    XDibImage* image = KvMakeImage(XSize(21, 13), 0x123456);
    Order();
    sprite->SetImage(image, 0);
    image->Release();
    XRenderer* renderer = sprite->GetRenderer();
    ASSERT_NE(nullptr, renderer);
    EXPECT_STREQ("XImageRenderer", renderer->GetRuntimeClass()->m_className);
    // The sprite is the sole owner of the renderer it made, and GetRenderer adds no reference.
    EXPECT_EQ(1, renderer->GetRefCount());
    EXPECT_EQ(XRect(7, 8, 21, 13), sprite->GetRect());
    Order();
    const XSprite::sDrawContext* seen = m_collector.Find(sprite);
    ASSERT_NE(nullptr, seen);
    EXPECT_EQ(1u, seen->m_boundsChanged);
    EXPECT_EQ(0u, seen->m_transparent);
    m_stage.Frame(40, 0);
    // Stage (27, 20) is (20, 12) in the sprite, the last pixel of the 21 by 13 image, so the whole
    // image must have been drawn. The test's image reference is already gone by then.
    EXPECT_EQ(0x123456u, KvPixel(m_stage.Layer()->m_screen, 27, 20));
    sprite->SetImage(0, 0);
    EXPECT_EQ(nullptr, sprite->GetRenderer());
    EXPECT_EQ(0u, m_asserts.AssertCount());
}

TEST_F(XSpriteTest, PlainFieldsAndTheClassRecord)
{
    std::vector<DWORD> gone;
    CountedSprite* sprite = XNEW(CountedSprite)(&m_stage, &gone);
    Behaviour target;
    EXPECT_EQ(nullptr, sprite->GetNotifyTarget());
    sprite->SetNotifyTarget(&target);
    EXPECT_EQ(&target, sprite->GetNotifyTarget());
    sprite->SetId(10004);
    EXPECT_EQ(10004u, sprite->GetId());
    EXPECT_EQ(0u, sprite->IsDisabled());
    sprite->Disable(3);
    // The flag reads back as 1, not as the 3 that was passed.
    EXPECT_EQ(1u, sprite->IsDisabled());
    sprite->Enable();
    EXPECT_EQ(0u, sprite->IsDisabled());
    EXPECT_EQ(&m_stage, sprite->GetPresentation());
    sprite->Release();

    const XClassRecord* record = XRUNTIME_CLASS(XSprite);
    EXPECT_STREQ("XSprite", record->m_className);
    EXPECT_EQ(XRUNTIME_CLASS(XMessageReceiver), record->m_baseRecord);
    // The record's factory takes no arguments, yet the new sprite must report the fixture's stage
    // as its presentation.
    XObject* made = record->m_createObject();
    XSprite* created = static_cast<XSprite*>(made);
    EXPECT_EQ(record, created->GetRuntimeClass());
    EXPECT_EQ(&m_stage, created->GetPresentation());
    created->Release();
    XSpriteComponent* component = XNEW(XSpriteComponent)(&m_stage);
    // A component reports the record of XSprite itself, so the runtime class does not tell the two
    // apart.
    EXPECT_EQ(record, component->GetRuntimeClass());
    component->Release();
}

TEST_F(XSpriteTest, ProgrammingErrorsAreAsserted)
{
    m_root->AddChild(0);
    m_root->InsertChild(0, 0);
    EXPECT_EQ(2u, m_asserts.AssertCount());
    XSprite* orphan = XNEW(XSprite)(static_cast<XPresentation*>(0));
    EXPECT_EQ(nullptr, orphan->GetPresentation());
    orphan->Render(m_stage.GetGraphicsAl(), XPoint(0, 0), XRect(0, 0, 1, 1));  // no renderer
    // Adds two to the two asserts from the null children, as the count is not reset in between.
    EXPECT_EQ(4u, m_asserts.AssertCount());
    orphan->Release();
}
