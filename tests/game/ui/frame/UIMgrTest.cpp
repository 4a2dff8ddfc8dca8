/*
 * Checks how UIMgr keeps its list of open nodes: adding a node applies the push action of the
 * entry that was on top, and removing one applies the pop action of the entry directly below it.
 * Nodes come from templates registered in the fixture and write Open and Close into a shared
 * trail, while Hide, Show and Destroy are read from the objects' own state. The manager is reached
 * through static calls, so the fixture hands it the three roots before a test adds anything.
 */
#include "game/ui/frame/UIMgr.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// A node that writes down the stack actions reaching it.
class Node : public UIBase {
public:
    std::vector<std::string>* trail = nullptr;
    // Does not call the base, so an Open action leaves nothing but its trail line; Close is passed
    // on to the base after being recorded.
    void OpenSelf() override { trail->push_back(Owner().Name() + ".Open"); }
    void CloseSelf() override {
        trail->push_back(Owner().Name() + ".Close");
        UIBase::CloseSelf();
    }
};

class UIMgrTest : public ::testing::Test {
protected:
    UIMgrTest() {
        for (const char* path : {"A", "B", "C"})
            engine.Templates().Register(path, [this](pk::SceneObject& root) { root.AddComponent<Node>().trail = &trail; });
        // Builds an object without a Node on it: the template exists but cannot supply the
        // component asked for.
        engine.Templates().Register("Plain", [](pk::SceneObject&) {});
        UIMgr::SetRoots(down, top, super);
    }

    Node& Add(const char* path) {
        Node* node = UIMgr::AddTopNode<Node>(path);
        EXPECT_NE(node, nullptr);
        return *node;
    }
    void Frame() {
        clock.Advance(0.1);
        engine.Frame();
    }

    std::vector<std::string> trail;
    // Declaration order matters here: the engine takes the clock by reference, and the roots below
    // are created by the engine.
    pk::ManualClock clock;
    pk::Engine engine{clock};
    pk::SceneObject& down = engine.CreateObject("DownRoot");
    pk::SceneObject& top = engine.CreateObject("TopRoot");
    pk::SceneObject& super = engine.CreateObject("SuperRoot");
};

TEST_F(UIMgrTest, push_acts_on_the_node_below_and_pop_on_the_one_left_on_top) {
    Node& a = Add("A");
    EXPECT_EQ(UIMgr::Count(), 1);
    // Both actions are stored on A's entry, and B's arrival and departure trigger them.
    UIMgr::SetStackType(UIStackType::Hide, UIStackType::Show, &a);
    Node& b = Add("B");
    EXPECT_FALSE(a.Owner().ActiveSelf()) << "hidden when B came above it";
    EXPECT_EQ(&b.Owner(), &top.Child(1));
    UIMgr::Remove(&b);
    EXPECT_TRUE(a.Owner().ActiveSelf()) << "shown again when B left";
    UIMgr::SetPopStackType(UIStackType::Open);
    UIMgr::Remove(&a);
    EXPECT_TRUE(trail.empty()) << "removing the only entry applies no pop action";
    EXPECT_EQ(UIMgr::Count(), 0);
}

TEST_F(UIMgrTest, removing_from_the_middle_acts_on_the_entry_directly_below) {
    Node& a = Add("A");
    Node& b = Add("B");
    Node& c = Add("C");
    // A and B get different pop actions to show whose is used: removing B runs A's Open, not B's
    // own Close, and C above stays untouched.
    UIMgr::SetPopStackType(UIStackType::Open, &a);
    UIMgr::SetPopStackType(UIStackType::Close, &b);
    UIMgr::Remove(&b);
    EXPECT_EQ(trail, (Lines{"A.Open"}));
    EXPECT_EQ(UIMgr::Count(), 2);
    EXPECT_EQ(UIMgr::Peek()->UIBase.Get(), &c);
}

TEST_F(UIMgrTest, node_listed_twice_loses_only_its_later_entry) {
    Node& a = Add("A");
    Add("B");
    // The list is now A, B, A. Removal searches from the top, so A, B remains and B is the last
    // entry.
    UIMgr::AddNode(a);
    UIMgr::Remove(&a);
    EXPECT_EQ(UIMgr::Count(), 2);
    UIMgr::Entry entry;
    EXPECT_TRUE(UIMgr::TryGet(&a, entry));
    EXPECT_NE(UIMgr::Peek()->UIBase.Get(), &a);
}

TEST_F(UIMgrTest, stack_type_setters_pick_their_entry) {
    UIMgr::SetPushStackType(UIStackType::Hide);  // empty list: nothing
    EXPECT_EQ(UIMgr::Peek(), nullptr);
    Node& a = Add("A");
    Node& b = Add("B");
    UIMgr::SetPushStackType(UIStackType::Close);
    EXPECT_EQ(UIMgr::Peek()->PushType, UIStackType::Close) << "no node: the last entry";
    // With a type given, the topmost entry of that type is changed: B turns to Open while A keeps
    // None.
    UIMgr::SetPushStackType<Node>(UIStackType::Open);
    EXPECT_EQ(UIMgr::Peek()->PushType, UIStackType::Open);
    // The entry is a handle to the listed one, not a snapshot: the pop type set on A further down
    // is visible through it without a second lookup.
    UIMgr::Entry entryA;
    ASSERT_TRUE(UIMgr::TryGet(&a, entryA));
    EXPECT_EQ(entryA->PushType, UIStackType::None);
    UIMgr::SetPopStackType(UIStackType::Destroy, &a);
    EXPECT_EQ(entryA->PopType, UIStackType::Destroy);
    UIMgr::Remove(&b);
    // Removing B ran A's Destroy action. A is only marked at this point, and no frame has run, so
    // it can still be read.
    EXPECT_TRUE(a.IsPendingDestroy());
}

TEST_F(UIMgrTest, node_destroyed_elsewhere_leaves_the_list) {
    Node& a = Add("A");
    Node& b = Add("B");
    // Would put "B.Open" in the trail if adding C still acted on the destroyed B; A, the real
    // entry below C, has no push action.
    UIMgr::SetPushStackType(UIStackType::Open, &b);
    pk::Destroy(b.Owner());
    EXPECT_EQ(UIMgr::Count(), 1) << "at once, not only once it is freed";
    EXPECT_EQ(UIMgr::Peek()->UIBase.Get(), &a);
    Frame();
    EXPECT_EQ(UIMgr::Count(), 1);
    Add("C");
    EXPECT_TRUE(trail.empty()) << "the dead entry's push action is not applied";
    pk::Destroy(a.Owner());
    Frame();
    // A is gone as well, so the entry on top is C, the last one left.
    UIMgr::Remove(UIMgr::Peek()->UIBase.Get());
    EXPECT_EQ(UIMgr::Count(), 0) << "pop-ups are free to open again";
    EXPECT_EQ(UIMgr::Peek(), nullptr);
}

TEST_F(UIMgrTest, unlisted_node_hangs_under_its_root_without_counting) {
    Node* node = UIMgr::AddSuperNode<Node>("A", false, false);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Owner().Parent(), &super);
    EXPECT_EQ(UIMgr::Count(), 0);
    UIMgr::Remove(node);  // not listed: nothing
    EXPECT_EQ(UIMgr::AddDownNode<Node>("B")->Owner().Parent(), &down);
}

TEST_F(UIMgrTest, unusable_template_is_logged_and_lists_nothing) {
    for (const char* path : {"Missing", "Plain"}) {
        SCOPED_TRACE(path);
        pk::Log::Capture log;
        EXPECT_EQ(UIMgr::AddTopNode<Node>(path), nullptr);
        EXPECT_TRUE(log.Contains(path, pk::LogLevel::Error));
        EXPECT_EQ(UIMgr::Count(), 0);
        // Lets a frame pass so that a rejected copy can be freed; the three roots counted next are
        // the fixture's own.
        Frame();
        EXPECT_EQ(engine.RootCount(), 3u) << "no copy is left behind";
    }
}

TEST_F(UIMgrTest, stack_type_outside_the_enumeration_is_an_argument_error) {
    Node& a = Add("A");
    // Caught by hand because the message is checked as well as the exception type.
    try {
        UIMgr::_dispose_stack_type(&a, static_cast<UIStackType>(9));
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_EQ(std::string(e.what()), "type");
    }
}

TEST_F(UIMgrTest, dispose_unlists_and_destroys_once) {
    Node& a = Add("A");
    Node& b = Add("B");
    UIMgr::SetPopStackType(UIStackType::Open, &a);
    b.Dispose();
    // The second call must not pop again, which would add another "A.Open" to the trail.
    b.Dispose();
    EXPECT_EQ(trail, (Lines{"A.Open"}));
    EXPECT_TRUE(b.IsPendingDestroy());
    EXPECT_EQ(UIMgr::Count(), 1);
}

} // namespace
