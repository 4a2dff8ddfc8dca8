/*
 * Drives SceneMgr's scene switching on the headless frame. The fixture registers small scenes,
 * each with a tappable probe and a bus listener that write into the shared trail, so comparing the
 * whole trail shows which scene hears taps and events and when a callback ran. LoadScene only
 * starts a switch; the fade and the callback advance when a test steps frames. Step sizes matter
 * for that reason: checks sit just before and just after the end of a fade of about 0.2 seconds.
 */
#include "FrameFixture.h"

#include "game/ui/frame/SceneMgr.h"
#include "platform/engine/Log.h"
#include "platform/ui/CanvasGroup.h"

#include <any>

namespace {

using Lines = std::vector<std::string>;

// Listens on the string bus from the moment its scene wakes.
class BusListener : public pk::Component {
public:
    BusListener(Trail& trail, std::string tag) : _trail(trail), _tag(std::move(tag)) {}

protected:
    // The handler is not unsubscribed here; it goes when a switch or the fixture clears the bus.
    // Because it is added on wake, a switch has to clear the bus before the new scene wakes, or
    // that scene would stay deaf.
    void Awake() override {
        EventMgr::On("Ping", [this] { _trail.Add(_tag + ".Ping"); });
    }

private:
    Trail& _trail;
    std::string _tag;
};

class SceneSwitchTest : public FrameFixture {
protected:
    SceneSwitchTest() {
        // Scenes with a button in the middle that hear "Ping" from their wake on.
        for (const char* path : {"Test/Old", "Test/New", "Scenes/Sub/Home", "Test/With"}) {
            // The builder runs later, when the scene is instantiated, and keeps only the pointer,
            // which stays valid because path points at a string literal.
            engine.Templates().Register(path, [this, path](pk::SceneObject& top) {
                auto& rect = pk::RectTransform::Of(top);
                // Anchors at opposite corners with no extra size stretch the scene over its
                // parent, so its centred probe lies under TapMiddle.
                rect.SetAnchors({0, 0}, {1, 1});
                rect.SetSizeDelta({0, 0});
                top.AddComponent<pk::CanvasGroup>();
                const std::string tag = SceneInfo::NameOf(path);
                Probe(top, tag);
                top.AddComponent<BusListener>(trail, tag);
            });
        }
        // The 3D partner is found under the UI part's path plus "3D". "Test/Old" has no partner,
        // and the missing-scene test relies on that.
        engine.Templates().Register("Test/With3D", [](pk::SceneObject&) {});
    }
    static pk::CanvasGroup& Group(pk::SceneObject& scene) { return *scene.GetComponent<pk::CanvasGroup>(); }
    // Each tap also moves the clock on by 0.01 seconds; the fade test counts its time in these
    // taps.
    void TapMiddle() { Tap(At(0, 0), 0.01); }
};

TEST_F(SceneSwitchTest, first_scene_switches_at_the_next_tween_update) {
    EXPECT_EQ(SceneMgr::GetCurSceneName(), "");
    EXPECT_EQ(SceneMgr::GetCurScene(), nullptr);
    pk::SceneObject* scene = SceneMgr::LoadScene("Test/Old", [this] { trail.Add("done"); });
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->Parent(), roots.mainRoot);
    EXPECT_TRUE(trail.lines.empty()) << "never inside the caller's own call";
    Frame(0.01);
    EXPECT_EQ(trail.Take(), (Lines{"done"}));
    TapMiddle();
    EXPECT_EQ(trail.Take(), (Lines{"Old.Click"}));
}

TEST_F(SceneSwitchTest, switch_clears_the_bus_fades_the_old_scene_and_then_calls_back) {
    pk::SceneObject* old = SceneMgr::LoadScene("Test/Old");
    Frame();
    // Global handlers outlive the clearing done by a switch, so the test keeps the id and takes
    // this one off itself at the end.
    const auto global = EventMgr::OnG("Ping", [this] { trail.Add("global.Ping"); });
    // A Ref can still be asked whether the scene is alive after it has been destroyed; the raw
    // pointer would dangle.
    const pk::Ref<pk::SceneObject> oldRef(old);

    pk::SceneObject* fresh = SceneMgr::LoadScene("Test/New", [this] { trail.Add("done"); });
    EventMgr::Emit("Ping");
    EXPECT_EQ(trail.Take(), (Lines{"global.Ping", "New.Ping"}))
        << "the old scene hears nothing; the new one's wake handlers and the global ones survive";
    EXPECT_EQ(fresh->SiblingIndex(), 0u) << "the new scene lies beneath the old one";

    // Neither scene takes a tap while the old one fades.
    for (int i = 0; i < 19; ++i) TapMiddle();
    // 19 taps of 0.01 seconds make 0.19, just short of the fade's end.
    EXPECT_TRUE(trail.lines.empty());
    EXPECT_GT(Group(*old).Alpha(), 0) << "still fading";
    EXPECT_FLOAT_EQ(Group(*fresh).Alpha(), 1) << "the new scene is not faded in";
    // 0.19 + 0.02 = 0.21 seconds, which carries the fade past its end.
    Frame(0.02);
    EXPECT_EQ(trail.Take(), (Lines{"done"}));
    Frame();
    EXPECT_FALSE(oldRef.Alive());
    TapMiddle();
    EXPECT_EQ(trail.Take(), (Lines{"New.Click"}));
    EventMgr::OffG("Ping", global);
}

TEST_F(SceneSwitchTest, leaving_the_game_scene_drops_its_3d_part_before_the_fade) {
    SceneMgr::LoadScene3D("Test/With");
    Frame();
    pk::SceneObject* part3D = SceneMgr::GetCurScene3D();
    ASSERT_NE(part3D, nullptr);
    EXPECT_EQ(part3D->Parent(), roots.mainRoot3D);
    EXPECT_EQ(part3D->Name(), "With3D");

    SceneMgr::LoadScene("Test/Old");
    // Checked without a frame in between: the 3D part is given up inside the LoadScene call, not
    // when the fade ends.
    EXPECT_TRUE(part3D->IsPendingDestroy());
    EXPECT_EQ(SceneMgr::GetCurScene3D(), nullptr);
}

TEST_F(SceneSwitchTest, scene_name_is_the_last_segment_of_its_path) {
    struct Case {
        const char* path;
        const char* name;
    };
    for (const Case& c : {Case{"Test/Old", "Old"}, Case{"Scenes/Sub/Home", "Home"}, Case{"MainScene", "MainScene"}}) {
        SceneMgr::LoadScene(c.path);
        EXPECT_EQ(SceneMgr::GetCurSceneName(), c.name);
        // Lets one switch finish before the next case starts another.
        Run(0.3);
    }
}

TEST_F(SceneSwitchTest, second_switch_during_the_fade_runs_only_the_later_callback) {
    SceneMgr::LoadScene("Test/Old");
    Frame();
    pk::SceneObject* middle = SceneMgr::LoadScene("Test/New", [this] { trail.Add("first"); });
    Frame();
    pk::SceneObject* last = SceneMgr::LoadScene("MainScene", [this] { trail.Add("second"); });
    // Now 0.2 seconds into the first fade but only 0.1 into the second, so the callback arrives
    // while the last scene is still blocked.
    Run(0.1);
    EXPECT_EQ(trail.Take(), (Lines{"second"})) << "the first fade's end runs the later callback";
    EXPECT_FALSE(Group(*last).Interactable()) << "still fading";
    EXPECT_FALSE(Group(*middle).Interactable()) << "the scene fading out stays deaf";
    Run(0.2);
    EXPECT_TRUE(trail.lines.empty());
    EXPECT_TRUE(Group(*last).Interactable());
    EXPECT_EQ(ChildrenOf(roots.mainRoot), 1) << "only the last scene is left";
}

TEST_F(SceneSwitchTest, missing_scene_keeps_the_current_one_and_still_calls_back) {
    SceneMgr::LoadScene3D("Test/With");
    Frame();
    pk::SceneObject* part3D = SceneMgr::GetCurScene3D();
    struct Case {
        const char* what;
        bool with3D;
        const char* path;
    };
    // In the last case the UI part exists and only "Test/Old3D" is missing, so half a pair must
    // count as a failure too.
    for (const Case& c : {Case{"no UI part", false, "Test/Missing"}, Case{"no UI part of a pair", true, "Test/Missing"},
                          Case{"no 3D part", true, "Test/Old"}}) {
        SCOPED_TRACE(c.what);
        pk::Log::Capture log;
        int called = 0;
        const auto callback = [&called] { ++called; };
        pk::SceneObject* result = c.with3D ? SceneMgr::LoadScene3D(c.path, callback) : SceneMgr::LoadScene(c.path, callback);
        EXPECT_EQ(result, nullptr);
        // No frame has run yet: a failed load calls back inside the call itself, unlike a
        // successful one.
        EXPECT_EQ(called, 1) << "a cover waiting on the switch is lifted";
        EXPECT_TRUE(log.Contains("load res error file:", pk::LogLevel::Error));
        EXPECT_EQ(SceneMgr::GetCurSceneName(), "With");
        EXPECT_EQ(SceneMgr::GetCurScene3D(), part3D);
        EXPECT_FALSE(part3D->IsPendingDestroy());
        EventMgr::Emit("Ping");
        // The exact match also rules out a half-loaded "Old" scene, whose listener would have
        // added "Old.Ping".
        EXPECT_EQ(trail.Take(), (Lines{"With.Ping"})) << "the bus was not cleared";
        Run(0.3);
        TapMiddle();
        EXPECT_EQ(trail.Take(), (Lines{"With.Click"}));
    }
}

TEST_F(SceneSwitchTest, scene_data_is_typed_and_empty_by_default) {
    EXPECT_FALSE(SceneMgr::GetData().has_value());
    SceneMgr::LoadScene("Test/Old");
    // With nothing stored, the typed getter returns a default value; it throws only when the
    // stored value has another type, as with int below.
    EXPECT_EQ(SceneMgr::GetData<std::string>(), "");
    SceneMgr::AddData(std::string("popup"));
    EXPECT_EQ(SceneMgr::GetData<std::string>(), "popup");
    EXPECT_THROW(SceneMgr::GetData<int>(), std::bad_any_cast);
}

TEST_F(SceneSwitchTest, main_canvas_size_and_scale_are_recorded) {
    EXPECT_FLOAT_EQ(SceneMgr::info.width, 720);
    EXPECT_FLOAT_EQ(SceneMgr::info.heightH, 640);
    EXPECT_EQ(SceneMgr::info.canvasScaler.Get(), roots.canvas->GetComponent<pk::Canvas>());
    // Doubling both sides doubles the canvas scale, so the canvas still measures 720x1280 units.
    // The frame lays it out again before its values are read.
    ui.SetScreenSize({1440, 2560});
    Frame();
    SceneMgr::SetBasicValues(*roots.canvas);
    EXPECT_FLOAT_EQ(SceneMgr::scale.min, 1) << "canvas units stay at the reference resolution";
}

} // namespace
