/*
 * Checks the waiting, question, toast and black cover dialogs by opening them, stepping the
 * virtual clock and tapping through real hit testing. A probe in the scene below them tells
 * whether a dialog blocks input, while UIMgr::Count() tells whether it is still listed, which is
 * separate from being visible or alive. Callbacks write into the shared trail, so their order and
 * number are compared exactly. Since a tap also steps a frame of 0.1 seconds, taps count towards
 * the dialogs' times.
 */
#include "FrameFixture.h"

#include "game/ui/frame/BlackCutDialog.h"
#include "game/ui/frame/SceneMgr.h"
#include "game/ui/frame/TipDialog.h"
#include "game/ui/frame/ToastDialog.h"
#include "game/ui/frame/WaitingDialog.h"

namespace {

using Lines = std::vector<std::string>;

class StandardDialogsTest : public FrameFixture {
protected:
    StandardDialogsTest() {
        // Something in the scene below the dialogs, to see whether they block it.
        Probe(*roots.mainRoot, "below", {0, -500});
    }
    void TapBelow() { Tap(At(0, -500)); }
};

// --- busy dialog -------------------------------------------------------------

struct BusyCase {
    // Names the case in failure output and, with its other characters replaced, in the test name,
    // so it must be unique among the cases.
    const char* what;
    // Both in seconds, and a negative value switches that part off. The time-out starts once the
    // show delay is over: 30 with a delay of 1 hides the dialog at 31.
    float destroyTime, showTime;
    double spinnerAt;  // negative: never
    double hiddenAt;   // negative: never
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BusyCase.
void PrintTo(const BusyCase& c, std::ostream* os) { *os << c.what; }

class BusyDialogTimes : public StandardDialogsTest, public ::testing::WithParamInterface<BusyCase> {};

TEST_P(BusyDialogTimes, spinner_and_time_out_follow_the_show_delay) {
    const BusyCase& c = GetParam();
    bool timedOut = false;
    WaitingDialog* dialog = WaitingDialog::Open(c.destroyTime, c.showTime, [&] { timedOut = true; });
    ASSERT_NE(dialog, nullptr);
    const pk::Ref<WaitingDialog> ref(dialog);
    pk::SceneObject& spinner = *dialog->root;

    TapBelow();
    EXPECT_TRUE(trail.lines.empty()) << "the blocker takes taps from the start";
    const double step = 0.05;
    // TapBelow has already run one frame of 0.1 seconds since the dialog opened.
    double t = 0.1;
    double spinnerSeen = -1, hiddenSeen = -1;
    // 40 seconds outlast the longest case, which hides at 31; a case that expects no change is
    // watched for the whole span.
    while (t < 40) {
        Frame(step);
        t += step;
        // Only the first sighting is kept. The state is sampled once per frame, so it can be seen
        // up to one step late, hence the tolerance of a step plus rounding. With a delay of 0 the
        // spinner is first looked for at 0.15, within 0.05 of the expected 0.1.
        if (spinnerSeen < 0 && spinner.ActiveInHierarchy()) spinnerSeen = t;
        if (hiddenSeen < 0 && !ref->Owner().ActiveSelf()) hiddenSeen = t;
    }
    if (c.spinnerAt < 0)
        EXPECT_LT(spinnerSeen, 0);
    else
        EXPECT_NEAR(spinnerSeen, c.spinnerAt, step + 1e-6);
    if (c.hiddenAt < 0) {
        EXPECT_LT(hiddenSeen, 0);
        EXPECT_FALSE(timedOut);
        TapBelow();
        EXPECT_TRUE(trail.lines.empty()) << "still blocking";
    } else {
        EXPECT_NEAR(hiddenSeen, c.hiddenAt, step + 1e-6);
        EXPECT_TRUE(timedOut);
        TapBelow();
        EXPECT_EQ(trail.Take(), (Lines{"below.Click"}));
    }
    EXPECT_EQ(UIMgr::Count(), 1) << "a time-out only hides: the dialog stays listed";
}

INSTANTIATE_TEST_SUITE_P(Forms, BusyDialogTimes,
                         ::testing::Values(BusyCase{"invisible blocker until Close", -1, -1, -1, -1},
                                           BusyCase{"ad request", 2, -1, -1, 2},
                                           BusyCase{"purchase facade", 30, 1, 1, 31},
                                           BusyCase{"gift offer", 30, 0, 0.1, 30}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so "ad
                             // request" becomes "ad_request".
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST_F(StandardDialogsTest, busy_dialog_dims_with_its_spinner_and_spins_clockwise) {
    WaitingDialog* dialog = WaitingDialog::Open(30, 1);
    EXPECT_FLOAT_EQ(dialog->_mask->Alpha(), 0);
    // Ten steps of 0.1 add up to slightly less than 1 in floating point, so the delay is not over
    // until Past() runs.
    Run(1);
    EXPECT_FALSE(dialog->isCanShow);
    Past();
    EXPECT_TRUE(dialog->isCanShow);
    const float before = dialog->root->GetTransform().LocalRotation();
    Run(0.3);
    Past();
    EXPECT_FLOAT_EQ(dialog->_mask->Alpha(), 0.8f);
    // 0.301 seconds at 100 degrees a second give 30.1 degrees; the minus sign is the clockwise
    // direction.
    EXPECT_NEAR(dialog->root->GetTransform().LocalRotation() - before, -30.1, 0.01);
}

TEST_F(StandardDialogsTest, busy_dialog_hidden_by_time_out_is_disposed_by_close) {
    WaitingDialog::Open(2, -1);
    Run(2.1);
    EXPECT_EQ(UIMgr::Count(), 1);
    // The dialog is hidden but still listed at this point, so Close has to find it by more than
    // its visibility.
    WaitingDialog::Close();
    Frame();
    EXPECT_EQ(UIMgr::Count(), 0);
    EXPECT_EQ(ChildrenOf(roots.superRoot), 0);
    WaitingDialog::Close();  // none left: nothing happens
}

TEST_F(StandardDialogsTest, second_open_restarts_the_delay_and_reuses_the_dialog) {
    WaitingDialog* first = WaitingDialog::Open(30, 1);
    Run(0.6);
    WaitingDialog* second = WaitingDialog::Open(30, 1);
    EXPECT_EQ(first, second);
    Run(0.6);
    // 1.2 seconds after the first call but only 0.6 after the second; the following 0.5 bring the
    // second to 1.1, past its delay of 1.
    EXPECT_FALSE(second->isCanShow) << "the delay started again";
    Run(0.5);
    EXPECT_TRUE(second->isCanShow);
    EXPECT_EQ(UIMgr::Count(), 1);
}

TEST_F(StandardDialogsTest, busy_dialog_disposed_by_its_time_out_is_made_anew) {
    // The last argument makes the time-out dispose of the dialog instead of hiding it, which also
    // takes it off UIMgr's list.
    WaitingDialog* first = WaitingDialog::Open(2, -1, nullptr, true);
    const pk::Ref<WaitingDialog> firstRef(first);
    Run(2.1);
    EXPECT_FALSE(firstRef.Alive());
    EXPECT_EQ(UIMgr::Count(), 0);
    WaitingDialog* second = WaitingDialog::Open();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(UIMgr::Count(), 1);
}

TEST_F(StandardDialogsTest, unshared_busy_dialog_goes_to_the_top_layer) {
    WaitingDialog* shared = WaitingDialog::Open();
    // Create makes a dialog of its own in another layer and leaves the shared one in place, so
    // Open and Close keep working on the latter.
    WaitingDialog* own = WaitingDialog::Create();
    EXPECT_NE(shared, own);
    EXPECT_EQ(own->Owner().Parent(), roots.topRoot);
    EXPECT_EQ(shared->Owner().Parent(), roots.superRoot);
    EXPECT_EQ(WaitingDialog::Shared(), shared);
}

// --- question dialog ---------------------------------------------------------

class TipDialogTest : public StandardDialogsTest {
protected:
    // Averages two opposite corners to get the element's centre, ready to pass to Tap.
    static pk::Vector2 ScreenOf(pk::SceneObject& o) {
        const auto corners = pk::RectTransform::Of(o).WorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
};

TEST_F(TipDialogTest, single_button_form_answers_yes_after_the_close_animation) {
    TipDialog* dialog = TipDialog::Create(true);
    ASSERT_NE(dialog, nullptr);
    dialog->Show("Tip1").AddCallback([this](bool yes) { trail.Add(yes ? "yes" : "no"); });
    EXPECT_TRUE(dialog->oneYesBtn->Owner().ActiveSelf());
    EXPECT_FALSE(dialog->twoButtonsObj->ActiveSelf());
    EXPECT_EQ(dialog->contentTex->GetText(), LanguageManager::Instance().GetTextOrKey("Tip1"));
    Run(0.3);
    const pk::Vector2 yes = ScreenOf(dialog->oneYesBtn->Owner());
    Tap(yes);
    // The whole trail is compared below, so a second answer from this tap would show up as an
    // extra line.
    Tap(yes);  // a second tap while it closes
    EXPECT_TRUE(trail.lines.empty()) << "the answer waits for the close animation";
    Run(0.3);
    EXPECT_EQ(trail.Take(), (Lines{"yes"}));
    EXPECT_EQ(UIMgr::Count(), 0);
}

TEST_F(TipDialogTest, pair_form_answers_no_from_its_no_button) {
    TipDialog* dialog = TipDialog::Create(false);
    dialog->Show("Tip2").TitleWord("Language20").YesButtonWord("Gamesetting5").NoButtonWord("Gamesetting4");
    dialog->AddCallback([this](bool yes) { trail.Add(yes ? "yes" : "no"); });
    EXPECT_FALSE(dialog->oneYesBtn->Owner().ActiveSelf());
    EXPECT_EQ(dialog->yesTex->GetText(), LanguageManager::Instance().GetTextOrKey("Gamesetting5"));
    // YesButtonWord sets the label of the single button as well, even while that button is hidden.
    EXPECT_EQ(dialog->oneYesTex->GetText(), dialog->yesTex->GetText());
    EXPECT_EQ(dialog->noTex->GetText(), LanguageManager::Instance().GetTextOrKey("Gamesetting4"));
    Run(0.3);
    Tap(ScreenOf(dialog->noBtn->Owner()));
    Run(0.4);
    EXPECT_EQ(trail.Take(), (Lines{"no"}));
}

// --- toast -------------------------------------------------------------------

TEST_F(StandardDialogsTest, exclusive_toast_drops_messages_while_it_shows) {
    ToastDialog::CreateOnly("first");
    ToastDialog* only = ToastDialog::Only();
    ASSERT_NE(only, nullptr);
    // Dropped, not queued: once the first toast is gone, Only() is null instead of showing
    // "second".
    ToastDialog::CreateOnly("second");
    EXPECT_EQ(ToastDialog::Only(), only);
    EXPECT_EQ(only->ttMsg->GetText(), "first");
    EXPECT_EQ(UIMgr::Count(), 1);
    TapBelow();
    EXPECT_EQ(trail.Take(), (Lines{"below.Click"})) << "a toast does not block the game";
    Run(1.6);
    EXPECT_EQ(ToastDialog::Only(), nullptr);
    ToastDialog::CreateOnly("third");
    ASSERT_NE(ToastDialog::Only(), nullptr);
    EXPECT_EQ(ToastDialog::Only()->ttMsg->GetText(), "third");
}

TEST_F(StandardDialogsTest, plain_toast_waits_for_its_caller_to_open_it) {
    ToastDialog* toast = ToastDialog::Create("msg");
    ASSERT_NE(toast, nullptr);
    // Far longer than a toast lasts, so its time cannot have started before OpenSelf.
    Run(3);
    EXPECT_EQ(UIMgr::Count(), 1);
    toast->OpenSelf();
    Run(1.6);
    EXPECT_EQ(UIMgr::Count(), 0);
}

// --- black cover -------------------------------------------------------------

class BlackCutDialogTest : public StandardDialogsTest {
protected:
    // Show does not list its cover in UIMgr, so covers are counted in the layer itself. Those
    // awaiting destruction are skipped because they remain children for a while.
    int Covers() const {
        int n = 0;
        for (std::size_t i = 0; i < roots.superRoot->ChildCount(); ++i)
            if (!roots.superRoot->Child(i).IsPendingDestroy() && roots.superRoot->Child(i).GetComponent<BlackCutDialog>()) ++n;
        return n;
    }
    // Reads the current cover through I, so it may be called only while there is one.
    static float Alpha() { return BlackCutDialog::I->group->Alpha(); }
};

TEST_F(BlackCutDialogTest, cover_fades_in_and_out_in_0_3_seconds_and_blocks_taps) {
    BlackCutDialog::Show([this] { trail.Add("shown"); });
    EXPECT_EQ(UIMgr::Count(), 0) << "Show does not list the cover";
    TapBelow();
    EXPECT_TRUE(trail.lines.empty()) << "the cover catches taps even while transparent";
    // The tap's frame took 0.1 of the 0.3 seconds, a third of the fade.
    EXPECT_NEAR(Alpha(), 1.0f / 3, 0.01);
    Run(0.2);
    Past();
    EXPECT_EQ(trail.Take(), (Lines{"shown"}));
    EXPECT_FLOAT_EQ(Alpha(), 1);

    BlackCutDialog::Hide([this] { trail.Add("hidden"); });
    Run(0.2);
    // 0.2 of 0.3 seconds into the fade-out, a third of the opacity is left.
    EXPECT_NEAR(Alpha(), 1.0f / 3, 0.01);
    Run(0.1);
    Past();
    EXPECT_EQ(trail.Take(), (Lines{"hidden"}));
    Frame();
    EXPECT_EQ(Covers(), 0);
    BlackCutDialog::Hide([this] { trail.Add("no cover"); });
    EXPECT_EQ(trail.Take(), (Lines{"no cover"})) << "without a cover Hide calls back at once";
}

TEST_F(BlackCutDialogTest, enter_game_lists_the_cover_and_loads_the_game_scene_behind_it) {
    BlackCutDialog::EnterGame([this] { trail.Add("switched"); });
    EXPECT_EQ(UIMgr::Count(), 1);
    Run(0.3);
    // The scene is loaded only once the cover is fully opaque, so the player does not see the
    // switch.
    EXPECT_EQ(SceneMgr::GetCurScene(), nullptr);
    Past();
    EXPECT_EQ(SceneMgr::GetCurSceneName(), "GameScene");
    ASSERT_NE(SceneMgr::GetCurScene3D(), nullptr);
    EXPECT_EQ(SceneMgr::GetCurScene3D()->Name(), "GameScene3D");
    // The switch calls back at the next tween update after the load, so one more frame is needed.
    Frame();
    EXPECT_EQ(trail.Take(), (Lines{"switched"}));
    BlackCutDialog::Hide();
    Run(0.4);
    EXPECT_EQ(UIMgr::Count(), 0);
    EXPECT_EQ(Covers(), 0);
}

TEST_F(BlackCutDialogTest, two_covers_in_a_row_share_one_and_leave_none_behind) {
    BlackCutDialog::Show([this] { trail.Add("show"); });
    Run(0.1);
    BlackCutDialog::EnterGame([this] { trail.Add("entered"); });
    EXPECT_EQ(Covers(), 1);
    EXPECT_EQ(UIMgr::Count(), 1) << "the reused cover is listed for the game";
    Run(0.5);
    // Reusing the cover keeps the callback of the earlier Show; both run, in the order they were
    // given.
    EXPECT_EQ(trail.Take(), (Lines{"show", "entered"}));
    BlackCutDialog::Hide();
    Run(0.4);
    EXPECT_EQ(Covers(), 0);
    EXPECT_EQ(UIMgr::Count(), 0);
}

TEST_F(BlackCutDialogTest, hide_during_the_fade_in_still_switches_the_scene) {
    BlackCutDialog::EnterGame([this] { trail.Add("entered"); });
    Run(0.1);
    BlackCutDialog::Hide([this] { trail.Add("hidden"); });
    Run(0.5);
    EXPECT_EQ(SceneMgr::GetCurSceneName(), "GameScene");
    // Hiding early does not cancel the pending load; it only lets the hide callback run before the
    // one for the switch.
    EXPECT_EQ(trail.Take(), (Lines{"hidden", "entered"}));
    EXPECT_EQ(Covers(), 0);
}

TEST_F(BlackCutDialogTest, show_while_the_cover_fades_out_brings_a_new_one) {
    BlackCutDialog::Show();
    Run(0.3);
    BlackCutDialog::Hide([this] { trail.Add("hidden"); });
    Run(0.1);
    BlackCutDialog::Show([this] { trail.Add("shown"); });
    // A cover that is fading out is not reused: the old one finishes while the new one starts from
    // transparent.
    EXPECT_EQ(Covers(), 2);
    Run(0.3);
    Past();
    // The old cover has 0.2 seconds left and the new one needs 0.3, so "hidden" comes first.
    EXPECT_EQ(trail.Take(), (Lines{"hidden", "shown"}));
    EXPECT_EQ(Covers(), 1);
    EXPECT_FLOAT_EQ(Alpha(), 1);
}

} // namespace
