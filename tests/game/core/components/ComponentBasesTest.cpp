/*
 * Exercises a behaviour that wraps a component loaded from a template, and an event that calls a
 * list of subscribers, on an engine built anew for each test. The panels note their Constructor
 * and Destructor calls in one shared list, so a test that checks the list clears it first. After
 * destroying an object the tests run a frame before they check what is left of it.
 */
#include "game/core/components/BaseBehaviour.h"
#include "game/core/components/DataBase.h"
#include "game/core/components/ListenerEvent.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

class Engines : public ::testing::Test {
protected:
    Engines() {
        engine.Templates().Register("Panels/Info", [](pk::SceneObject& root) {
            root.AddComponent<DataBase>().sParam = "info";
        });
        // The template exists but holds no DataBase, so Create finds it and still has no component
        // to keep.
        engine.Templates().Register("Panels/Empty", [](pk::SceneObject&) {});
    }
    pk::ManualClock clock;
    // Must stay below the clock: members are constructed in order of declaration, and the engine
    // takes the clock when it is built.
    pk::Engine engine{clock};
};

std::vector<std::string> calls;

// Each path makes a class of its own. The argument has to be an array with static storage, such as
// those below; a string literal is not accepted here.
template <const char* Path>
class InfoPanel : public BaseBehaviour<InfoPanel<Path>, DataBase> {
public:
    std::string_view TemplatePath() const override { return Path; }

protected:
    void Constructor() override { calls.push_back("Constructor"); }
    void Destructor() override { calls.push_back("Destructor"); }
};

constexpr char kInfo[] = "Panels/Info";
constexpr char kEmpty[] = "Panels/Empty";
constexpr char kMissing[] = "Panels/Missing";

using BaseBehaviourTest = Engines;

TEST_F(BaseBehaviourTest, create_loads_the_template_keeps_its_component_and_runs_constructor) {
    calls.clear();
    auto panel = InfoPanel<kInfo>::Create();
    ASSERT_NE(panel->GetComponent(), nullptr);
    EXPECT_EQ(panel->GetComponent()->sParam, "info");
    EXPECT_EQ(panel->GetComponent()->Owner().Name(), "Info");
    EXPECT_EQ(calls, std::vector<std::string>{"Constructor"});

    pk::SceneObject& parent = engine.CreateObject("Parent");
    panel->SetParent(&parent, false);
    EXPECT_EQ(panel->GetComponent()->Owner().Parent(), &parent);

    // A reference, not a second object. It is taken now because GetComponent returns null after
    // Destroy, and the Ref then tells whether the object itself has died.
    pk::SceneObject& copy = panel->GetComponent()->Owner();
    const pk::Ref<pk::SceneObject> ref(copy);
    panel->Destroy();
    EXPECT_EQ(panel->GetComponent(), nullptr);
    engine.Frame();
    EXPECT_FALSE(ref.Alive());
}

TEST_F(BaseBehaviourTest, destroy_after_its_object_went_elsewhere_still_runs_destructor) {
    calls.clear();
    auto panel = InfoPanel<kInfo>::Create();
    pk::Destroy(panel->GetComponent()->Owner());
    engine.Frame();
    EXPECT_NO_THROW(panel->Destroy());
    EXPECT_EQ(calls, (std::vector<std::string>{"Constructor", "Destructor"}));
    EXPECT_EQ(panel->GetComponent(), nullptr);
}

TEST_F(BaseBehaviourTest, a_missing_template_or_component_is_logged_and_leaves_none) {
    pk::Log::Capture capture;
    EXPECT_EQ(InfoPanel<kMissing>::Create()->GetComponent(), nullptr);
    EXPECT_EQ(InfoPanel<kEmpty>::Create()->GetComponent(), nullptr);
    EXPECT_TRUE(capture.Contains("has no component", pk::LogLevel::Error));
}

using ListenerEventTest = Engines;

TEST_F(ListenerEventTest, a_raise_calls_those_subscribed_when_it_began_and_skips_dead_targets) {
    ListenerEvent<int> event;
    std::vector<std::string> got;
    // Declared before the first handler, which captures it by reference and reads it only when the
    // event is raised, after the real id has been stored.
    ListenerEvent<int>::Id second = 0;
    event.Add([&](int v) {
        got.push_back("first " + std::to_string(v));
        event.Remove(second);  // still called in this raise
        event.Add([&](int w) { got.push_back("late " + std::to_string(w)); });
    });
    second = event.Add([&](int v) { got.push_back("second " + std::to_string(v)); });
    pk::SceneObject& owner = engine.CreateObject("Owner");
    event.Add(Callback<void(int)>(pk::Ref<pk::SceneObject>(owner), [&](int v) { got.push_back("owned " + std::to_string(v)); }));
    EXPECT_EQ(event.Add(nullptr), 0u);

    event.Invoke(1);
    EXPECT_EQ(got, (std::vector<std::string>{"first 1", "second 1", "owned 1"}));

    got.clear();
    pk::Destroy(owner);
    engine.Frame();
    // Ids count from 1, which leaves 0 as the answer for a null callback above.
    event.Remove(1);  // the first
    event.Invoke(2);
    // The second handler was removed during the first raise, the owned one lost its target, and
    // the first has just gone. The late one was added once, as the first handler ran once.
    EXPECT_EQ(got, (std::vector<std::string>{"late 2"}));
}

} // namespace
