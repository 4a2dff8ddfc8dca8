/*
 * Compares three kinds of single instance. Counter is a plain object made on first access, Manager
 * is a scene component that registers itself and is never made on demand, and Helper is a
 * component that creates itself under a persistent object named SingletonRoot. The component kinds
 * append their Constructor and Destructor hooks to the shared list calls, from which the tests
 * read how often and in what order they ran.
 */
#include "game/core/patterns/SceneSingleton.h"
#include "game/core/patterns/SceneSingletonRoot.h"
#include "game/core/patterns/Singleton.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Counter : Singleton<Counter> {
    int value = 0;
};

TEST(SingletonTest, is_made_once_and_anew_after_dispose) {
    // The instance is static and can outlive a test, so the test starts and ends by disposing of
    // it. This also shows that Dispose is harmless when there is no instance.
    Counter::Dispose();
    Counter& first = Counter::I();
    first.value = 7;
    EXPECT_EQ(&Counter::I(), &first);
    EXPECT_EQ(Counter::I().value, 7);

    Counter::Dispose();
    EXPECT_EQ(Counter::I().value, 0);
    Counter::Dispose();
}

// Shared by every test of the fixture, so SetUp has to clear it before objects are made.
std::vector<std::string> calls;

class Manager : public SceneSingleton<Manager> {
public:
    explicit Manager(std::string tag) : tag(std::move(tag)) {}
    std::string tag;

protected:
    // The tag tells instances apart, as the hooks also run for an instance that does not become
    // the registered one.
    void Constructor() override { calls.push_back(tag + ".Constructor"); }
    void Destructor() override { calls.push_back(tag + ".Destructor"); }
};

class Helper : public SceneSingletonRoot<Helper> {
protected:
    void Constructor() override { calls.push_back("Helper.Constructor"); }
    void Destructor() override { calls.push_back("Helper.Destructor"); }
};

namespace game {
// Sits in a namespace so that a test can check that the object's name drops the qualifier.
class AudioMgr : public SceneSingletonRoot<AudioMgr> {};
} // namespace game

class SingletonSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        // Holds no Manager, so after loading it any registered Manager could only be a leftover of
        // the scene before.
        engine.Scenes().Register("MainScene", [](pk::Engine& e) { e.CreateObject("MainRoot"); });
        engine.Scenes().Register("GameScene", [](pk::Engine& e) {
            e.CreateObject("GameRoot").AddComponent<Manager>("scene");
        });
    }
    void Frame() {
        clock.Advance(1.0 / 60);
        engine.Frame();
    }

    pk::ManualClock clock;
    pk::Engine engine{clock};
};

TEST_F(SingletonSceneTest, scene_singleton_keeps_the_first_until_it_is_destroyed) {
    // Returns a pointer and stays null while no Manager has woken, unlike Helper::I(), which
    // returns a reference and creates.
    EXPECT_EQ(Manager::I(), nullptr);
    auto& a = engine.CreateObject("A").AddComponent<Manager>("a");
    auto& b = engine.CreateObject("B").AddComponent<Manager>("b");
    EXPECT_EQ(Manager::I(), &a);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Constructor", "b.Constructor"}));

    // The end of an instance that was not registered must not clear the slot that a holds.
    pk::Destroy(b.Owner());
    Frame();
    EXPECT_EQ(Manager::I(), &a);
    EXPECT_EQ(calls.back(), "b.Destructor");

    pk::Destroy(a.Owner());
    Frame();
    EXPECT_EQ(Manager::I(), nullptr);
    EXPECT_EQ(calls.back(), "a.Destructor");

    // With none registered, the next one to wake takes the place.
    auto& c = engine.CreateObject("C").AddComponent<Manager>("c");
    EXPECT_EQ(Manager::I(), &c);
}

TEST_F(SingletonSceneTest, scene_singleton_lives_with_its_scene) {
    ASSERT_TRUE(engine.LoadScene("GameScene"));
    ASSERT_NE(Manager::I(), nullptr);
    EXPECT_EQ(Manager::I()->tag, "scene");
    ASSERT_TRUE(engine.LoadScene("MainScene"));
    // The frame lets the objects of the previous scene be freed; the slot is checked after that.
    Frame();
    EXPECT_EQ(Manager::I(), nullptr);
}

TEST_F(SingletonSceneTest, root_singleton_makes_its_persistent_root_once) {
    ASSERT_EQ(engine.Find("SingletonRoot"), nullptr);
    Helper& helper = Helper::I();
    pk::SceneObject* root = engine.Find("SingletonRoot");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(engine.IsPersistent(*root));
    EXPECT_EQ(helper.Owner().Name(), "Helper");
    EXPECT_EQ(helper.Owner().Parent(), root);
    EXPECT_EQ(&Helper::I(), &helper);
    EXPECT_EQ(calls, (std::vector<std::string>{"Helper.Constructor"}));

    // A second kind shares the root; its object is named without namespace.
    game::AudioMgr& audio = game::AudioMgr::I();
    EXPECT_EQ(audio.Owner().Name(), "AudioMgr");
    EXPECT_EQ(audio.Owner().Parent(), root);
    std::size_t roots = 0;
    // Find gives one match at most, so a duplicate root would stay unnoticed; each comparison adds
    // 0 or 1 to the count.
    for (std::size_t i = 0; i < engine.RootCount(); ++i) roots += engine.Root(i).Name() == "SingletonRoot";
    EXPECT_EQ(roots, 1u);
}

TEST_F(SingletonSceneTest, root_singleton_survives_scene_loads) {
    ASSERT_TRUE(engine.LoadScene("MainScene"));
    // Held as a handle, so if the load destroyed the helper the test would see an empty handle
    // instead of using a stale reference.
    const pk::Ref<Helper> helper(Helper::I());
    ASSERT_TRUE(engine.LoadScene("GameScene"));
    Frame();
    ASSERT_TRUE(helper);
    EXPECT_EQ(&Helper::I(), helper.Get());
}

TEST_F(SingletonSceneTest, root_singleton_is_made_anew_after_its_object_was_destroyed) {
    const pk::Ref<Helper> first(Helper::I());
    first->Dispose();
    Frame();
    ASSERT_FALSE(first);
    EXPECT_EQ(calls, (std::vector<std::string>{"Helper.Constructor", "Helper.Destructor"}));

    Helper& second = Helper::I();
    // Compares handles instead of addresses, because the new instance may be placed in the memory
    // the first one left.
    EXPECT_NE(pk::Ref<Helper>(second), first);
    EXPECT_EQ(second.Owner().Parent(), engine.Find("SingletonRoot"));

    // Losing the root itself takes the instance along; both come back.
    pk::Destroy(*engine.Find("SingletonRoot"));
    Frame();
    Helper& third = Helper::I();
    ASSERT_NE(engine.Find("SingletonRoot"), nullptr);
    EXPECT_EQ(third.Owner().Parent(), engine.Find("SingletonRoot"));
}

// The first placed instance is adopted and its whole object moves under the root. A later one
// stays where it was put and does not replace the first, yet its Constructor hook still runs,
// hence two entries in calls.
TEST_F(SingletonSceneTest, root_singleton_placed_in_a_scene_moves_under_the_root_unless_one_lives) {
    auto& placed = engine.CreateObject("Placed");
    Helper& first = placed.AddComponent<Helper>();
    EXPECT_EQ(&Helper::I(), &first);
    EXPECT_EQ(placed.Parent(), engine.Find("SingletonRoot"));

    auto& extra = engine.CreateObject("Extra");
    extra.AddComponent<Helper>();
    EXPECT_EQ(extra.Parent(), nullptr);
    EXPECT_EQ(&Helper::I(), &first);
    EXPECT_EQ(calls, (std::vector<std::string>{"Helper.Constructor", "Helper.Constructor"}));
}

// The instance is made while the scene load is still in progress. It must neither be swept away as
// part of the load nor be made a second time afterwards, so one Constructor entry is expected.
TEST_F(SingletonSceneTest, root_singleton_asked_for_during_a_scene_build_is_the_one_made) {
    Helper* during = nullptr;
    engine.Scenes().Register("Boot", [&](pk::Engine&) { during = &Helper::I(); });
    ASSERT_TRUE(engine.LoadScene("Boot"));
    ASSERT_NE(during, nullptr);
    EXPECT_EQ(&Helper::I(), during);
    EXPECT_EQ(calls, (std::vector<std::string>{"Helper.Constructor"}));
}

} // namespace
