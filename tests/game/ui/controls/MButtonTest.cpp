/*
 * Presses, releases and cancels buttons with posted pointer events, then checks the traces they
 * leave: the lines that listeners wrote to the log, the sounds played and the scale of the button.
 * Most tests post an event, step time by a known amount and compare the scale with a press
 * animation that takes 0.1 s each way. Taking the log also empties it, so a second check in the
 * same test sees just the calls made since the first.
 */
#include "game/ui/controls/ButtonClickBlendableScale.h"
#include "game/ui/controls/MButton.h"
#include "game/ui/controls/MImage.h"
#include "tests/game/ui/controls/ControlsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class MButtonTest : public ControlsFixture {
protected:
    // Buttons are placed relative to this canvas, so it has to exist before MakeButton
    // dereferences the pointer.
    MButtonTest() { canvas = &MakeCanvas().Owner(); }

    // A 200x100 button at the canvas centre, with the press animation unless
    // asked otherwise, and its listeners writing into the log.
    MButton& MakeButton(bool pressAnimation = true, pk::SceneObject* parent = nullptr) {
        // Offset {0, 0} puts the middle of the button under At(0, 0), the point that most tests
        // press.
        pk::SceneObject& o = MakeElement("Button", parent ? *parent : *canvas, {0, 0}, {200, 100});
        o.AddComponent<MImage>();
        if (pressAnimation) o.AddComponent<ButtonClickBlendableScale>();
        MButton& button = o.AddComponent<MButton>();
        button.AddClick([this](MButton&) { log.lines.push_back("Click"); });
        button.AddDown([this](MButton&) { log.lines.push_back("Down"); });
        button.AddUp([this](MButton&) { log.lines.push_back("Up"); });
        return button;
    }
    // Kept out of MakeButton because the listener changes behaviour: a disabled button that has
    // one still catches taps.
    void AddUnClick(MButton& button) {
        button.AddUnClick([this](MButton&) { log.lines.push_back("UnClick"); });
    }
    // Reads x alone; the test of the press animation checks y as well.
    float ScaleX(const MButton& button) const { return button.GetTransform().LocalScale().x; }

    pk::SceneObject* canvas = nullptr;
};

struct TapCase {
    const char* name;
    bool enabled;
    bool unclick;
    std::vector<std::string> calls;
    int sounds;
    bool grows;  // the press animation plays while held
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class MButtonTapTest : public MButtonTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(MButtonTapTest, a_tap_through_hit_testing_calls_the_listeners_of_its_state) {
    const TapCase& c = GetParam();
    MButton& button = MakeButton();
    if (c.unclick) AddUnClick(button);
    button.interactable(c.enabled);

    Post(pk::PointerPhase::Down, At(0, 0));
    // Half of the 0.1 s growth: long enough for the scale to have left 1, while a button that
    // doesn't animate is still at exactly 1.
    Frame(0.05);
    EXPECT_EQ(ScaleX(button) > 1.0f, c.grows);
    Post(pk::PointerPhase::Up, At(0, 0));
    Frame(0.01);

    EXPECT_EQ(log.Take(), c.calls);
    // Builds as many copies of the name as the case expects: 0 gives an empty list, 1 gives
    // {"Audio/button"}.
    EXPECT_EQ(Sounds(), std::vector<std::string>(static_cast<std::size_t>(c.sounds), "Audio/button"));
    // Three times the length of the shrink, so in each case the scale must be back at exactly 1.
    Run(0.3);
    EXPECT_FLOAT_EQ(ScaleX(button), 1.0f);
}

// The UnClick listener makes no difference while the button is enabled. Once disabled, the button
// is dead without it, but with it a tap calls UnClick alone and still brings the sound and the
// animation. The last argument turns the name field into the test's name, so names must be unique
// and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    States, MButtonTapTest,
    ::testing::Values(TapCase{"enabled", true, false, {"Down", "Up", "Click"}, 1, true},
                      TapCase{"enabled_with_unclick", true, true, {"Down", "Up", "Click"}, 1, true},
                      // Its graphic no longer catches taps: nothing at all.
                      TapCase{"disabled", false, false, {}, 0, false},
                      TapCase{"disabled_with_unclick", false, true, {"UnClick"}, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MButtonTest, disabled_graphic_stops_catching_taps_and_enabling_restores_it) {
    MButton& button = MakeButton();
    button.interactable(false);
    // Asks the hit test directly, with no event or frame in between, so the switch has to take
    // effect at once.
    EXPECT_EQ(events.Raycast(At(0, 0)), nullptr);
    button.interactable(true);
    EXPECT_EQ(events.Raycast(At(0, 0)), &button.Owner());
}

TEST_F(MButtonTest, a_press_grows_by_a_tenth_in_a_tenth_of_a_second_and_the_release_shrinks_it_back) {
    MButton& button = MakeButton();
    Post(pk::PointerPhase::Down, At(0, 0));
    Frame(0.05);
    const float half = ScaleX(button);
    // Strict bounds on both sides show a gradual growth without fixing its easing curve.
    EXPECT_GT(half, 1.0f);
    EXPECT_LT(half, 1.1f);
    // 0.05 + 0.05 makes the full 0.1 s, where the scale must be exactly 1.1.
    Run(0.05);
    EXPECT_FLOAT_EQ(ScaleX(button), 1.1f);
    Run(0.5);  // held: it stays grown
    EXPECT_FLOAT_EQ(ScaleX(button), 1.1f);
    EXPECT_FLOAT_EQ(button.GetTransform().LocalScale().y, 1.1f);

    Post(pk::PointerPhase::Up, At(0, 0));
    Frame(0.05);
    EXPECT_LT(ScaleX(button), 1.1f);
    EXPECT_GT(ScaleX(button), 1.0f);
    Run(0.05);
    EXPECT_FLOAT_EQ(ScaleX(button), 1.0f);
}

TEST_F(MButtonTest, quick_taps_add_up_and_still_end_at_the_size) {
    MButton& button = MakeButton();
    // One round lasts 0.03 + 0.02 = 0.05 s, half of what a single growth needs, so each new press
    // starts while earlier changes are still running. If one of them were cut off without being
    // undone, the final scale would drift away from 1.
    for (int i = 0; i < 3; ++i) {
        Post(pk::PointerPhase::Down, At(0, 0));
        Frame(0.03);
        Post(pk::PointerPhase::Up, At(0, 0));
        Frame(0.02);
    }
    Run(0.3);
    EXPECT_FLOAT_EQ(ScaleX(button), 1.0f);
    // Three taps with Down, Up and Click each give 9 calls.
    EXPECT_EQ(log.Take().size(), 9u);
}

TEST_F(MButtonTest, disabled_while_held_returns_to_its_size_without_calling_up_or_click) {
    MButton& button = MakeButton();
    Post(pk::PointerPhase::Down, At(0, 0));
    // Lets the growth finish, so there is a full tenth to undo when the button is disabled.
    Run(0.1);
    button.interactable(false);
    Post(pk::PointerPhase::Up, At(0, 0));
    Run(0.2);
    EXPECT_FLOAT_EQ(ScaleX(button), 1.0f);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"Down"});
    // The sound belongs to the click, not to the press: Down was called, yet nothing played.
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(MButtonTest, hidden_while_held_shows_again_at_its_size) {
    MButton& button = MakeButton();
    Post(pk::PointerPhase::Down, At(0, 0));
    Run(0.1);
    button.Owner().SetActive(false);
    // The release comes while the button is inactive and can't receive it, so the scale has to be
    // restored by hiding or showing.
    Post(pk::PointerPhase::Up, At(0, 0));
    Run(0.2);
    button.Owner().SetActive(true);
    // No frame runs after the button is shown, so it must not be seen at 1.1 even briefly.
    EXPECT_FLOAT_EQ(ScaleX(button), 1.0f);
}

TEST_F(MButtonTest, a_cancel_counts_as_a_release) {
    MButton& button = MakeButton();
    Post(pk::PointerPhase::Down, At(0, 0));
    Run(0.1);
    events.PostCancelAll();
    Run(0.2);
    // Up without Click: a cancel ends the hold and undoes the growth, but triggers neither the
    // action nor its sound.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"Down", "Up"}));
    EXPECT_FLOAT_EQ(ScaleX(button), 1.0f);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(MButtonTest, without_sound_a_click_is_silent_and_another_key_plays_that_sound) {
    MButton& quiet = MakeButton(false);
    // Changed after the button was created; both sound fields are read at the click, not copied
    // when the component wakes.
    quiet.bPlaySound = false;
    Tap(At(0, 0));
    EXPECT_TRUE(Sounds().empty());
    quiet.bPlaySound = true;
    quiet.sSoundName = "deny";
    Tap(At(0, 0));
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Audio/deny"});
}

TEST_F(MButtonTest, a_removed_listener_is_not_called_and_a_destroyed_target_falls_silent) {
    MButton& button = MakeButton(false);
    // The id returned by AddClick is the handle for removal; RemoveClick returns true when it
    // found the listener.
    const auto id = button.AddClick([this](MButton&) { log.lines.push_back("Removed"); });
    EXPECT_TRUE(button.RemoveClick(id));
    pk::SceneObject& screen = engine.CreateObject("Screen");
    // A delegate can carry a target object. It is called only while that object lives, which
    // protects a listener that belongs to a screen closed before the button.
    button.AddClick(MButton::VoidDelegate(pk::Ref<pk::SceneObject>(screen), [this](MButton&) {
        log.lines.push_back("Screen");
    }));
    Tap(At(0, 0));
    // Click listeners run in the order they were added, so the one from MakeButton comes before
    // "Screen".
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"Down", "Up", "Click", "Screen"}));

    pk::Destroy(screen);
    // A frame passes before the next tap, so a tap in the same frame as Destroy is not covered
    // here.
    Frame();
    Tap(At(0, 0));
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"Down", "Up", "Click"}));
}

TEST_F(MButtonTest, penetrate_hands_the_press_to_the_nearest_ancestor_that_takes_presses) {
    pk::SceneObject& list = MakeElement("List", *canvas, {0, 0}, {400, 400});
    list.AddComponent<PressRecorder>(log, "List");
    // Row has no component that takes presses, so the search for an ancestor must pass over it and
    // go on to List.
    pk::SceneObject& row = MakeElement("Row", list, {0, 0}, {300, 300});
    pk::SceneObject& o = MakeElement("Button", row, {0, 0}, {200, 100});
    o.AddComponent<MImage>();
    MButton& button = o.AddComponent<MButton>();
    button.mPenetrate = false;
    // Only a button that asks for it hands presses on; this one woke without.
    Tap(At(0, 0));
    EXPECT_TRUE(log.Take().empty());

    // Centred at y = 120, this button spans 70 to 170 and the first one -50 to 50, so each tap
    // hits just one of them.
    pk::SceneObject& o2 = MakeElement("Button2", row, {0, 120}, {200, 100});
    o2.AddComponent<MImage>();
    // Fields are set before the component wakes, as a template would.
    struct PenetratingButton : MButton {
        // The constructor runs inside AddComponent, before the component wakes; setting the field
        // on the returned reference would be too late.
        PenetratingButton() { mPenetrate = true; }
    };
    o2.AddComponent<PenetratingButton>();
    Tap(At(0, 120));
    EXPECT_EQ(log.Take(), std::vector<std::string>{"List.Down"});
}

TEST_F(MButtonTest, data_is_the_objects_database_or_none) {
    MButton& plain = MakeButton(false);
    EXPECT_EQ(plain.Data(), nullptr);

    pk::SceneObject& o = MakeElement("Expand", *canvas, {0, 200}, {100, 100});
    // The database sits on the same object as the button, which is where Data() finds it.
    auto& data = o.AddComponent<DataBase>();
    data.nParam = 1;
    MButton& expand = o.AddComponent<MButton>();
    ASSERT_NE(expand.Data(), nullptr);
    // Writing through the pointer changes the component itself, which shows that Data() hands out
    // no copy.
    expand.Data()->nParam = 0;
    EXPECT_EQ(data.nParam, 0);
}

} // namespace
