// The game scene's boxes drawn through the SDL software renderer into PNG
// files kept in the build's "screens" folder, to be looked at: the how-to and
// guidance boxes, the level-up box, the challenge boxes, the pause and the
// failure dialogs are drawn from the
// one dialog family, with a labelled button for every caption and the one
// close mark.
#include "tests/game/gameplay/scene/GameSceneFixture.h"

#include "game/gameplay/dialogs/challenge/ChallengeLevelDescription.h"
#include "game/gameplay/dialogs/challenge/ChallengeLevelMakeSureBox.h"
#include "game/gameplay/dialogs/failure/FailureDialog.h"
#include "game/gameplay/dialogs/pause/PauseDialog.h"
#include "game/gameplay/guidance/GuidanceBoxes.h"
#include "game/gameplay/progress/UserLevelUpDialog.h"
#include "game/ui/frame/UIMgr.h"
#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"
#include "tests/SdlScreen.h"

#include <functional>
#include <memory>
#include <string>

namespace {

using Ornix::GamePlay::GuidanceBoxes;

// One box to draw. The opener is a function, so the box is created inside the test body, when the
// fixture's engine and assets exist, and not when the table is initialized.
struct BoxCase {
    const char* name;
    std::function<DialogBase*()> open;
    bool closeMark;
};

void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

// Puts a box on top by its template path and opens it, for boxes without an opener of their own.
// Null is passed on, so the caller has to check the result.
DialogBase* OpenTemplate(std::string_view path) {
    auto* box = UIMgr::AddTopNode<DialogBase>(path);
    if (box) box->OpenSelf();
    return box;
}

// The last column says whether the box carries a close mark. It has to be false for boxes that are
// left through their labelled buttons only, as the test compares the exact count.
const BoxCase kBoxes[] = {
    {"how_to_box", [] { return OpenTemplate(GuidanceBoxes::LevelBoxPath); }, false},
    {"saw_guidance", [] { return OpenTemplate(GuidanceBoxes::SawBoxPath); }, false},
    {"wheel_guidance", [] { return OpenTemplate(GuidanceBoxes::WheelBoxPath); }, false},
    {"level_up", [] { return static_cast<DialogBase*>(UserLevelUpDialog::Create({2, 2, "0,60", 150})); }, true},
    {"challenge_description", [] { return static_cast<DialogBase*>(ChallengeLevelDescription::Open()); }, false},
    {"challenge_give_up", [] { return static_cast<DialogBase*>(ChallengeLevelMakeSureBox::Open([] {})); }, true},
    {"pause", [] { return OpenTemplate(Scenes::GameScene::Pause::PauseDialog::TemplatePath); }, true},
    {"failure", [] { return OpenTemplate(Scenes::GameScene::Failure::FailureDialog::TemplatePath); }, false},
};

class DialogFamilyScreensTest : public GameSceneFixture, public ::testing::WithParamInterface<BoxCase> {
protected:
    // The asset root is set before the screen is made and before a test opens a box, so that texts
    // and sprites are looked up in the real assets.
    DialogFamilyScreensTest() {
        pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);  // the texts and the art
        screen = std::make_unique<SdlScreen>(engine, "boxes");
    }
    // Lets go of the screen while the engine it was given, a member of the base fixture, still
    // exists.
    ~DialogFamilyScreensTest() override { screen.reset(); }

    // Accepts null, so the result of a Find can be passed straight in and a missing child shows up
    // as a missing image.
    static const pk::Image* ImageOf(const pk::SceneObject* o) { return o ? o->GetComponent<pk::Image>() : nullptr; }

    std::unique_ptr<SdlScreen> screen;
};

TEST_P(DialogFamilyScreensTest, is_drawn_from_the_dialog_family) {
    ASSERT_NE(screen->sdl, nullptr);
    // Capturing starts before the box opens, so errors logged while it is being built count
    // against it too.
    pk::Log::Capture log;
    DialogBase* box = GetParam().open();
    ASSERT_NE(box, nullptr);
    // The picture is taken after the box has run for a while, and before the checks, so a box that
    // fails them still leaves its picture.
    Run(0.6);
    screen->Shoot(std::string("box_") + GetParam().name);

    pk::SceneObject* panel = box->root.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(ImageOf(panel), nullptr);
    EXPECT_EQ(ImageOf(panel)->Sprite(), "Sprites/Panels/panel");
    const pk::Image* band = ImageOf(panel->Find("Title"));
    ASSERT_NE(band, nullptr) << "no title band";
    EXPECT_EQ(band->Sprite(), "Sprites/Panels/band");
    const MText* title = band->Owner().Find("Text") ? band->Owner().Find("Text")->GetComponent<MText>() : nullptr;
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->GetText().empty()) << "the band has no title";

    // Sorts the buttons into two kinds by their sprite: a close mark, which must have no text
    // child, and a family button, which must have a label. A button that fits neither fails the
    // prefix check below.
    int closeMarks = 0;
    for (const MButton* button : box->Owner().GetComponentsInChildren<MButton>()) {
        const pk::Image* image = ImageOf(&button->Owner());
        ASSERT_NE(image, nullptr) << button->Owner().Name();
        if (image->Sprite() == "Sprites/Panels/close") {
            ++closeMarks;
            EXPECT_EQ(button->Owner().Find("Text"), nullptr) << "a close mark with a letter on it";
            continue;
        }
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test that accepts every colour or size of the button.
        EXPECT_EQ(image->Sprite().rfind("Sprites/Panels/button_", 0), 0u)
            << button->Owner().Name() << " is not one of the family's buttons: \"" << image->Sprite() << "\"";
        const pk::SceneObject* caption = button->Owner().Find("Text");
        ASSERT_NE(caption, nullptr) << button->Owner().Name();
        EXPECT_FALSE(caption->GetComponent<MText>()->GetText().empty()) << button->Owner().Name() << " has no label";
    }
    // An exact count, so a second close mark fails just as a missing one does.
    EXPECT_EQ(closeMarks, GetParam().closeMark ? 1 : 0);
    // Only errors fail the test; warnings and lower levels are let through.
    for (const auto& e : log.Entries())
        if (e.level == pk::LogLevel::Error) ADD_FAILURE() << e.text;
}

INSTANTIATE_TEST_SUITE_P(Boxes, DialogFamilyScreensTest, ::testing::ValuesIn(kBoxes),
                         [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

// The failure dialog's offers of more steps carry the step counter's own
// badge, drawn as the counter draws it, not a disc of a flat colour.
class FailureStepsIconTest : public GameSceneFixture {};

// Takes the badge from the running scene and compares the dialog's icons with it, so the test
// follows the counter if its sprite or colour changes.
TEST_F(FailureStepsIconTest, the_offers_of_more_steps_carry_the_step_counters_badge) {
    pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
    MarkGuidanceSeen();
    Enter(1);
    const pk::SceneObject* steps = engine.Find("StepView");
    ASSERT_NE(steps, nullptr);
    const pk::SceneObject* counter = steps->Find("Counter");
    ASSERT_NE(counter, nullptr);
    const pk::Image* badge = counter->GetComponent<pk::Image>();
    ASSERT_NE(badge, nullptr);
    DialogBase* dialog = OpenTemplate(Scenes::GameScene::Failure::FailureDialog::TemplatePath);
    ASSERT_NE(dialog, nullptr);
    int icons = 0;
    for (const pk::Image* image : dialog->Owner().GetComponentsInChildren<pk::Image>(true)) {
        if (image->Owner().Name() != "StepsIcon") continue;
        ++icons;
        EXPECT_EQ(image->Sprite(), badge->Sprite());
        EXPECT_EQ(image->GetColor(), badge->GetColor()) << "tinted unlike the counter";
    }
    // Without this count the loop would pass on a dialog with no icon at all, since its
    // comparisons would never run.
    EXPECT_EQ(icons, 2) << "one for the video offer, one for the gold offer";
}

} // namespace
