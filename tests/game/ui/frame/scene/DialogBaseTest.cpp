/*
 * Steps dialogs through opening and closing and checks the panel's position, the mask's alpha,
 * whether input is taken, and the order of callbacks. Three templates cover a dialog with a panel,
 * one without, and one with a toast animation. Callbacks and taps on the panel's button write into
 * one shared trail, so a single list shows their order. Two further tests hang listeners under the
 * main root and check that they react to dialogs that announce their opening and closing.
 */
#include "FrameFixture.h"

#include "game/ui/frame/DialogBase.h"
#include "game/ui/frame/DialogEvents.h"
#include "game/ui/frame/DialogToastAnimation.h"

#include <algorithm>

namespace {

using Lines = std::vector<std::string>;

// Not zero, so that a drop measured from the centre instead of the panel's own resting place would
// show: the panel starts at 250, dips to 40 and settles at 50.
constexpr float kPanelY = 50;

class DialogBaseTest : public FrameFixture {
protected:
    DialogBaseTest() {
        // A panel above the centre with a tappable "ok" in it.
        engine.Templates().Register("Test/PanelDialog", [this](pk::SceneObject& top) {
            auto& rect = pk::RectTransform::Of(top);
            // Stretches the dialog over its whole parent, which a size delta of zero then fills
            // exactly.
            rect.SetAnchors({0, 0}, {1, 1});
            rect.SetSizeDelta({0, 0});
            pk::SceneObject& panel = engine.CreateObject("Panel", &top);
            auto& panelRect = pk::RectTransform::Of(panel);
            panelRect.SetSizeDelta({400, 300});
            panelRect.SetAnchoredPosition({0, kPanelY});
            Probe(panel, "ok");
            // The root is the part that gets animated; the bare template leaves it unset and so
            // has nothing to animate.
            top.AddComponent<DialogBase>().root = pk::Ref<pk::SceneObject>(panel);
        });
        engine.Templates().Register("Test/BareDialog", [](pk::SceneObject& top) { top.AddComponent<DialogBase>(); });
        engine.Templates().Register("Test/ToastLike", [](pk::SceneObject& top) {
            pk::SceneObject& panel = top.GetEngine().CreateObject("Panel", &top);
            top.AddComponent<DialogToastAnimation>();
            top.AddComponent<DialogBase>().root = pk::Ref<pk::SceneObject>(panel);
        });
    }

    DialogBase& Make(const char* path = "Test/PanelDialog") {
        DialogBase* dialog = UIMgr::AddTopNode<DialogBase>(path);
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    static float PanelY(const DialogBase& dialog) { return dialog.root->GetTransform().LocalPosition().y; }
    // True only when both flags are on, so an expected false is met as soon as either one is off.
    static bool TakesInput(const DialogBase& dialog) {
        return dialog.canvasGroup->Interactable() && dialog.canvasGroup->BlocksRaycasts();
    }
    void TapOk() { Tap(At(0, kPanelY), 0.01); }
};

TEST_F(DialogBaseTest, opening_drops_the_panel_from_200_above_overshoots_by_10_and_settles) {
    DialogBase& dialog = Make();
    dialog.SetOpenCallback([this] { trail.Add("stored"); });
    dialog.OnOpen([this] { trail.Add("caller"); });

    EXPECT_FLOAT_EQ(PanelY(dialog), kPanelY + 200);
    EXPECT_FALSE(TakesInput(dialog));
    Frame();
    EXPECT_FALSE(TakesInput(dialog));
    // Two of the three 0.1 s frames are done. The mask eases out as 1 - (1 - t)², so at t = 2/3 it
    // has reached 8/9 of 0.8, about 0.71, while the panel is at the low point of its overshoot.
    Frame();
    EXPECT_NEAR(PanelY(dialog), kPanelY - 10, 0.05);
    EXPECT_NEAR(dialog._mask->Alpha(), 0.8f * (1 - (1.0f / 3) * (1.0f / 3)), 0.01) << "mask fading in over 0.3 s";
    EXPECT_TRUE(trail.lines.empty());
    Frame();
    EXPECT_NEAR(PanelY(dialog), kPanelY, 0.01);
    EXPECT_FLOAT_EQ(dialog._mask->Alpha(), 0.8f);
    EXPECT_TRUE(TakesInput(dialog));
    // The callback passed to OnOpen runs before the stored one, although the stored one was set
    // first.
    EXPECT_EQ(trail.Take(), (Lines{"caller", "stored"}));

    Run(1);
    EXPECT_TRUE(trail.lines.empty()) << "the stored open callback runs once per opening";
}

TEST_F(DialogBaseTest, panel_takes_no_tap_until_it_has_arrived) {
    DialogBase& dialog = Make();
    dialog.OnOpen([this] { trail.Add("opened"); });
    // Taps follow the moving button; the dialog's own mask takes them, so nothing below does either.
    while (trail.lines.empty()) Tap(At(0, PanelY(dialog)), 0.01);
    EXPECT_EQ(trail.Take(), (Lines{"opened"}));
    TapOk();
    EXPECT_EQ(trail.Take(), (Lines{"ok.Click"}));
}

TEST_F(DialogBaseTest, closing_plays_the_drop_backwards_then_runs_callbacks_before_leaving_the_list) {
    DialogBase& dialog = Make();
    dialog.OpenSelf();
    Run(0.3);
    // Both callbacks record the list's count as they run; the 1 in each line shows that the dialog
    // is still listed at that moment.
    dialog.__closeCallback = [this] { trail.Add("dispose:" + std::to_string(UIMgr::Count())); };
    dialog.OnClose([this] { trail.Add("caller:" + std::to_string(UIMgr::Count())); });
    // Input stops within the OnClose call itself, before a frame has passed.
    EXPECT_FALSE(TakesInput(dialog));
    // Played backwards, the dip comes first: the panel is at 40 after 0.1 s, then rises until the
    // close ends at 0.3 s.
    Frame();
    EXPECT_NEAR(PanelY(dialog), kPanelY - 10, 0.05);
    Frame();
    EXPECT_TRUE(trail.lines.empty());
    Frame();
    EXPECT_EQ(trail.Take(), (Lines{"caller:1", "dispose:1"}));
    EXPECT_EQ(UIMgr::Count(), 0);
    EXPECT_EQ(ChildrenOf(roots.topRoot), 0);
}

TEST_F(DialogBaseTest, close_during_the_opening_cancels_the_open_callbacks) {
    DialogBase& dialog = Make();
    dialog.SetOpenCallback([this] { trail.Add("opened"); });
    dialog.OnOpen([this] { trail.Add("caller"); });
    // One frame in, the opening is a third done, so both open callbacks are still waiting when the
    // close begins. They must stay silent even after a further second.
    Frame();
    dialog.OnClose([this] { trail.Add("closed"); });
    Run(1);
    EXPECT_EQ(trail.Take(), (Lines{"closed"}));
}

TEST_F(DialogBaseTest, dialog_without_panel_opens_and_disposes_at_once) {
    DialogBase& dialog = Make("Test/BareDialog");
    // With no panel there is no animation to wait for, so the callback runs inside the call and no
    // frame is needed before the check.
    dialog.OnOpen([this] { trail.Add("opened"); });
    EXPECT_EQ(trail.Take(), (Lines{"opened"}));
    dialog.__closeCallback = [this] { trail.Add("disposed"); };
    dialog.CloseSelf();
    EXPECT_EQ(trail.Take(), (Lines{"disposed"}));
    EXPECT_EQ(UIMgr::Count(), 0);
}

TEST_F(DialogBaseTest, a_dialog_closes_and_disposes_once) {
    const auto times = [this](const char* line) { return std::count(trail.lines.begin(), trail.lines.end(), std::string(line)); };
    // Registered once before the loop and kept for both dialogs; the trail is emptied at the end
    // of each pass so that the counts start from zero.
    EventMgr::On(DialogEvents::Close, [this] { trail.Add("event"); });
    for (const char* path : {"Test/PanelDialog", "Test/BareDialog"}) {
        SCOPED_TRACE(path);
        DialogBase& dialog = Make(path);
        dialog.SetEmitDialogEvent(true);
        dialog.OpenSelf();
        Run(0.3);
        dialog.__closeCallback = [this] { trail.Add("disposed"); };
        dialog.OnClose([this] { trail.Add("first"); });
        dialog.OnClose([this] { trail.Add("second"); });
        // Tries every way out in a row: two OnClose calls, a CloseSelf and two Dispose calls must
        // together give one disposal and one event. Whether "first" ran is left unchecked.
        dialog.CloseSelf();
        // Still this frame: the object lives until the frame ends.
        dialog.Dispose();
        dialog.Dispose();
        Run(0.5);
        EXPECT_EQ(times("disposed"), 1);
        EXPECT_EQ(times("event"), 1);
        EXPECT_EQ(times("second"), 0);
        EXPECT_EQ(UIMgr::Count(), 0);
        trail.Take();
    }
}

TEST_F(DialogBaseTest, a_second_close_during_the_close_animation_is_ignored) {
    DialogBase& dialog = Make();
    dialog.OpenSelf();
    Run(0.3);
    dialog.__closeCallback = [this] { trail.Add("disposed"); };
    dialog.OnClose([this] { trail.Add("first"); });
    Frame();  // the panel is on its way out
    EXPECT_TRUE(dialog.IsClosing());
    // Dropped rather than queued: its line stays absent although the following second is more than
    // the close needs.
    dialog.OnClose([this] { trail.Add("second"); });
    Run(1);
    EXPECT_EQ(trail.Take(), (Lines{"first", "disposed"}));
    EXPECT_EQ(UIMgr::Count(), 0);
}

TEST_F(DialogBaseTest, toast_reports_opened_and_disposes_itself_after_1_6_seconds) {
    DialogBase& dialog = Make("Test/ToastLike");
    dialog.__closeCallback = [this] { trail.Add("disposed"); };
    dialog.OnOpen([this] { trail.Add("opened"); });
    // A toast does not report on arrival. "opened" comes only at 1.6 s, in the same step as the
    // disposal and just before it.
    Run(1.5);
    EXPECT_TRUE(trail.lines.empty());
    EXPECT_EQ(UIMgr::Count(), 1);
    Run(0.1);
    EXPECT_EQ(trail.Take(), (Lines{"opened", "disposed"}));
    EXPECT_EQ(UIMgr::Count(), 0);
}

TEST_F(DialogBaseTest, show_hide_listener_stays_hidden_until_the_last_announcing_dialog_is_gone) {
    engine.Templates().Register("Test/Listener", [](pk::SceneObject& top) {
        pk::SceneObject& badge = top.GetEngine().CreateObject("Badge", &top);
        pk::SceneObject& hidden = top.GetEngine().CreateObject("Hidden", &top);
        hidden.SetActive(false);
        auto& listener = top.AddComponent<DialogEvent_ShowHide>();
        // The list is filled while the template is being built, and the listener goes through it
        // on waking, so the inactive "Hidden" is already gone from it when Instantiate returns.
        listener._temp = {pk::Ref<pk::SceneObject>(badge), pk::Ref<pk::SceneObject>(hidden)};
    });
    pk::SceneObject* hud = engine.Instantiate("Test/Listener", roots.mainRoot);
    pk::SceneObject* badge = hud->Find("Badge");
    pk::SceneObject* hidden = hud->Find("Hidden");
    EXPECT_EQ(hud->GetComponent<DialogEvent_ShowHide>()->_temp.size(), 1u) << "inactive entries are dropped on waking";

    // The counter must stop at 0. If it fell to -1, the two dialogs below would only raise it to
    // 1, and closing the first would bring the badge back too early.
    EventMgr::Emit(DialogEvents::Close);
    EXPECT_EQ(hud->GetComponent<DialogEvent_ShowHide>()->Counter(), 0) << "an unmatched close is ignored";
    EXPECT_TRUE(badge->ActiveSelf());

    DialogBase& first = Make();
    DialogBase& second = Make();
    for (DialogBase* d : {&first, &second}) {
        // Switched on before opening, so that the opening is announced and not just the close.
        d->SetEmitDialogEvent(true);
        d->OpenSelf();
    }
    Run(0.3);
    EXPECT_FALSE(badge->ActiveSelf());
    first.CloseSelf();
    // Long enough for the first dialog to finish closing. The count goes from 2 to 1, so the badge
    // stays hidden until the second is gone.
    Run(0.3);
    EXPECT_FALSE(badge->ActiveSelf());
    second.CloseSelf();
    Run(0.3);
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_FALSE(hidden->ActiveSelf()) << "an element left out on waking is never touched";
}

TEST_F(DialogBaseTest, fade_listener_fades_its_elements_while_an_announcing_dialog_is_open) {
    engine.Templates().Register("Test/FadeListener", [](pk::SceneObject& top) {
        pk::SceneObject& bar = top.GetEngine().CreateObject("Bar", &top);
        top.AddComponent<DialogEvent_Fade>()._temp = {pk::Ref<pk::SceneObject>(bar)};
    });
    pk::SceneObject* hud = engine.Instantiate("Test/FadeListener", roots.mainRoot);
    pk::SceneObject* bar = hud->Find("Bar");
    DialogBase& dialog = Make();
    dialog.SetEmitDialogEvent(true);
    dialog.OpenSelf();
    Run(0.2);
    Past();
    // The template gives the bar no CanvasGroup, so the fade has to add one. The assertion ends
    // the test here if it is absent, before the alpha is read through the pointer.
    ASSERT_NE(bar->GetComponent<pk::CanvasGroup>(), nullptr);
    EXPECT_FLOAT_EQ(bar->GetComponent<pk::CanvasGroup>()->Alpha(), 0);
    dialog.CloseSelf();
    // The close animation takes these 0.3 s and the event comes at its end, so the bar has barely
    // begun to return; another 0.2 s completes the fade.
    Run(0.3);
    Past();
    EXPECT_LT(bar->GetComponent<pk::CanvasGroup>()->Alpha(), 0.5f) << "back only once the dialog is disposed";
    Run(0.2);
    EXPECT_FLOAT_EQ(bar->GetComponent<pk::CanvasGroup>()->Alpha(), 1);
}

} // namespace
