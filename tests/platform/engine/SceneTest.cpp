/*
 * Checks how objects are built by scenes and templates, found by name, and kept or destroyed when
 * a scene is loaded. The fixture registers two scenes and one template; loading or instantiating
 * runs the matching builder, and `TreeProbe` logs what its owner's tree looked like at Awake. An
 * old scene's objects are destroyed at the end of the frame, so tests run a frame before expecting
 * them to be gone.
 */
#include "Recorder.h"

#include "platform/engine/Log.h"

#include <stdexcept>

using Lines = std::vector<std::string>;

namespace {
// Sees in Awake whether its tree was complete when it woke.
class TreeProbe : public pk::Component {
public:
    explicit TreeProbe(EventLog& log) : _log(log) {}

protected:
    void Awake() override {
        // The path is relative to the owner. From a root holding Panel and Title it resolves once
        // both exist; from Panel itself it would need a child named Panel.
        _log.Add(Owner().Name() + (Owner().Find("Panel/Title") ? " woke complete" : " woke half-built"));
    }

private:
    EventLog& _log;
};

class SceneTest : public EngineFixture {
protected:
    void SetUp() override {
        engine.Scenes().Register("MainScene", [this](pk::Engine& e) {
            auto& root = e.CreateObject("MainRoot");
            AddRecorder(root, "Main");
            e.CreateObject("Shared");
        });
        engine.Scenes().Register("GameScene", [this](pk::Engine& e) {
            auto& root = e.CreateObject("GameRoot");
            root.AddComponent<TreeProbe>(log);
            auto& panel = e.CreateObject("Panel", &root);
            e.CreateObject("Title", &panel);
            // Has the same name as an object in MainScene, so a lookup after a load shows which
            // scene was searched.
            e.CreateObject("Shared");
        });
        engine.Templates().Register("Victory/VictoryDialog", [this](pk::SceneObject& root) {
            root.AddComponent<TreeProbe>(log);
            auto& panel = engine.CreateObject("Panel", &root);
            // The probe's path cannot resolve from Panel, so its "half-built" entry says nothing
            // about timing; it only shows that Panel woke after the root.
            panel.AddComponent<TreeProbe>(log);
            engine.CreateObject("Title", &panel);
            panel.GetTransform().SetLocalPosition({0, 200, 0});
        });
    }
};
} // namespace

TEST_F(SceneTest, loading_destroys_the_old_scene_but_not_persistent_objects) {
    auto& singletons = engine.CreateObject("SingletonRoot");
    engine.DontDestroyOnLoad(singletons);
    auto& audio = engine.CreateObject("AudioMgr", &singletons);
    AddRecorder(audio, "Audio");
    ASSERT_TRUE(engine.LoadScene("MainScene"));
    Frame();
    // A Ref tests false once its object is destroyed, so it can be asked after the load, when a
    // plain pointer might dangle.
    const pk::Ref<pk::SceneObject> oldShared(engine.Find("Shared"));
    log.Take();

    ASSERT_TRUE(engine.LoadScene("GameScene"));
    EXPECT_EQ(engine.ActiveSceneName(), "GameScene");
    // Until the end of the frame the old scene is still there but no longer found.
    EXPECT_TRUE(oldShared);
    // Both "Shared" objects exist at this point, and the search has to skip the one waiting for
    // destruction.
    EXPECT_NE(engine.Find("Shared"), oldShared.Get());
    EXPECT_EQ(engine.Find("MainRoot"), nullptr);
    Frame();
    EXPECT_FALSE(oldShared);
    EXPECT_EQ(log.Count("Main.OnDestroy"), 1);
    EXPECT_EQ(log.Count("Audio.OnDestroy"), 0);
    // The log was emptied before the load and one frame has run since, so the persistent component
    // missed no Update and got no second one.
    EXPECT_EQ(log.Count("Audio.Update"), 1);
    EXPECT_EQ(engine.Find("SingletonRoot/AudioMgr"), &audio);
    EXPECT_EQ(engine.Find("AudioMgr"), &audio);
    EXPECT_TRUE(engine.IsPersistent(audio));
    EXPECT_NE(engine.Find("GameRoot"), nullptr);
    // A bare name is searched at any depth, while a path starts at a root; both lead to the same
    // Title here.
    EXPECT_EQ(engine.Find("GameRoot/Panel/Title"), engine.Find("Title"));
}

TEST_F(SceneTest, scene_components_wake_once_the_scene_is_built) {
    ASSERT_TRUE(engine.LoadScene("GameScene"));
    // No frame has run, so waking happens within LoadScene. The probe is added before Panel
    // exists, so waking it at AddComponent would have logged "half-built".
    EXPECT_EQ(log.Take(), (Lines{"GameRoot woke complete"}));
}

TEST_F(SceneTest, unknown_scene_is_an_error_that_keeps_the_current_one) {
    ASSERT_TRUE(engine.LoadScene("MainScene"));
    pk::Log::Capture capture;
    EXPECT_FALSE(engine.LoadScene("NoSuchScene"));
    EXPECT_TRUE(capture.Contains("no scene named \"NoSuchScene\"", pk::LogLevel::Error));
    // Destruction waits for the end of a frame, so only after one is it certain that the failed
    // load did not condemn the old scene.
    Frame();
    EXPECT_NE(engine.Find("MainRoot"), nullptr);
    EXPECT_EQ(engine.ActiveSceneName(), "MainScene");
}

TEST_F(SceneTest, only_roots_can_be_persistent_and_detached_children_keep_their_scene) {
    auto& keep = engine.CreateObject("Keep");
    auto& child = engine.CreateObject("Child", &keep);
    pk::Log::Capture capture;
    engine.DontDestroyOnLoad(child);
    EXPECT_TRUE(capture.Contains("needs a root object", pk::LogLevel::Error));
    engine.DontDestroyOnLoad(keep);
    // The child became persistent along with its root, and stays so after it leaves that root.
    child.SetParent(nullptr);
    EXPECT_TRUE(engine.IsPersistent(child));
    auto& scene = engine.CreateObject("SceneThing");
    // The other direction: an ordinary object becomes persistent by moving under a persistent
    // parent.
    scene.SetParent(&keep);
    EXPECT_TRUE(engine.IsPersistent(scene));

    ASSERT_TRUE(engine.LoadScene("MainScene"));
    Frame();
    EXPECT_EQ(engine.Find("Child"), &child);
    EXPECT_EQ(engine.Find("Keep/SceneThing"), &scene);
}

TEST_F(SceneTest, instantiate_names_the_copy_like_the_template_and_wakes_the_whole_tree) {
    auto& layer = engine.CreateObject("TopRoot");
    pk::SceneObject* dialog = engine.Instantiate("Victory/VictoryDialog", &layer);
    ASSERT_NE(dialog, nullptr);
    // The copy is named after the last segment of the template path, here the part behind
    // "Victory/".
    EXPECT_EQ(dialog->Name(), "VictoryDialog");
    EXPECT_EQ(dialog->Parent(), &layer);
    EXPECT_EQ(dialog->Find("Panel")->GetTransform().LocalPosition(), (pk::Vector3{0, 200, 0}));
    // Tree order, after the whole tree was built.
    EXPECT_EQ(log.Take(), (Lines{"VictoryDialog woke complete", "Panel woke half-built"}));

    pk::SceneObject* second = engine.Instantiate("Victory/VictoryDialog");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, dialog);
    EXPECT_EQ(second->Name(), "VictoryDialog");
    EXPECT_EQ(second->Parent(), nullptr);
}

TEST_F(SceneTest, unknown_template_gives_nothing_and_an_error) {
    pk::Log::Capture capture;
    const std::size_t roots = engine.RootCount();
    EXPECT_EQ(engine.Instantiate("Victory/Missing"), nullptr);
    EXPECT_TRUE(capture.Contains("no template at \"Victory/Missing\"", pk::LogLevel::Error));
    EXPECT_EQ(engine.RootCount(), roots);
}

TEST_F(SceneTest, a_failing_template_builder_leaves_nothing_behind) {
    engine.Templates().Register("Broken", [this](pk::SceneObject& root) {
        AddRecorder(root, "B");
        throw std::runtime_error("bad template");
    });
    // The builder's exception passes through Instantiate to the caller, whereas an unknown path
    // gives nullptr and a logged error.
    EXPECT_THROW(engine.Instantiate("Broken"), std::runtime_error);
    EXPECT_EQ(engine.Find("Broken"), nullptr);
    EXPECT_TRUE(log.lines.empty());  // never woke, so no OnDestroy either
    Frame();
}

TEST_F(SceneTest, registering_twice_is_a_programming_error) {
    // SetUp has already registered this scene and the dialog below, so one more call is the
    // duplicate.
    EXPECT_THROW(engine.Scenes().Register("MainScene", [](pk::Engine&) {}), std::invalid_argument);
    EXPECT_THROW(engine.Templates().Register("Victory/VictoryDialog", [](pk::SceneObject&) {}), std::invalid_argument);
    // Nothing follows the slash, so the last segment, which gives copies their name, would be
    // empty.
    EXPECT_THROW(engine.Templates().Register("Folder/", [](pk::SceneObject&) {}), std::invalid_argument);
}

TEST_F(SceneTest, find_by_name_or_path) {
    auto& canvas = engine.CreateObject("Canvas");
    auto& top = engine.CreateObject("Top", &canvas);
    auto& hidden = engine.CreateObject("Hidden", &top);
    hidden.SetActive(false);
    struct Case {
        const char* query;
        pk::SceneObject* expected;
    };
    // A bare name matches at any depth and also finds inactive objects. With a slash inside, the
    // path must begin at a root, so "Top/Hidden" fails; a leading slash is accepted, but an empty
    // segment as in "Canvas//Top" is not.
    const Case cases[] = {
        {"Canvas", &canvas}, {"Top", &top},          {"Hidden", &hidden}, {"Canvas/Top/Hidden", &hidden},
        {"/Canvas/Top", &top}, {"Top/Hidden", nullptr}, {"Canvas//Top", nullptr}, {"", nullptr},
        {"Nothing", nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(engine.Find(c.query), c.expected) << c.query;
    EXPECT_EQ(canvas.Find("Top/Hidden"), &hidden);
    EXPECT_EQ(canvas.Find("Hidden"), nullptr);  // direct children only
}
