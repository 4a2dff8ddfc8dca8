/*
 * Checks how a control's look follows its interactable state. The fixture builds one button with
 * reactions that swap a sprite, recolour text and effects, show, hide, move and resize objects,
 * and gives each a disabled value that differs from the built one. Tests change the state through
 * the button or a switch and compare the whole tree with the enabled or disabled look. Further
 * tests cover reactions that were destroyed, that lack the component they act on, or whose image
 * can't be found.
 */
#include "game/ui/controls/InteractableSetImage.h"
#include "game/ui/controls/InteractableSetPos.h"
#include "game/ui/controls/InteractableSetShow.h"
#include "game/ui/controls/InteractableSetText.h"
#include "game/ui/controls/InteractableSwitch.h"
#include "game/ui/controls/MButton.h"
#include "game/ui/controls/MImage.h"
#include "game/ui/controls/MText.h"
#include "tests/game/ui/controls/ControlsFixture.h"

#include <gtest/gtest.h>

namespace {

// Label and outline start red and the shadow blue, so a reaction that restores another component's
// colour is noticed where the two differ.
constexpr pk::Color kRed{1, 0, 0, 1};
constexpr pk::Color kBlue{0, 0, 1, 1};

// A button whose children carry one reaction of each kind.
class InteractableTest : public ControlsFixture {
protected:
    // Each reaction is added after the component it acts on, and the button after all of them. The
    // tree is complete before any state is set.
    InteractableTest() {
        pk::SceneObject& c = MakeCanvas().Owner();
        root = &MakeElement("Button", c, {0, 0}, {200, 100});
        auto& image = root->AddComponent<MImage>("Sprites/on");
        (void)image;
        auto& setImage = root->AddComponent<InteractableSetImage>();
        setImage.sprite = "Sprites/off";
        // Counts finished sprite changes, in both directions, for the tests to check.
        setImage.onLoadCompleted.Add([this](InteractableSetImageBase&) { ++loads; });

        pk::SceneObject& label = MakeElement("Label", *root, {0, 0}, {100, 40});
        text = &label.AddComponent<MText>("Go", 20, kRed);
        label.AddComponent<InteractableSetText>();
        auto& shadow = label.AddComponent<pk::Shadow>();
        shadow.SetEffectColor(kBlue);
        auto& outline = label.AddComponent<pk::Outline>();
        outline.SetEffectColor(kRed);
        label.AddComponent<InteractableSetShadow>();
        label.AddComponent<InteractableSetOutLine>();
        shadowFx = &shadow;
        outlineFx = &outline;

        on = &MakeElement("On", *root, {0, 0}, {10, 10});
        off = &MakeElement("Off", *root, {0, 0}, {10, 10});
        // Both objects start active, which is neither the enabled nor the disabled look. Tests can
        // therefore tell whether this reaction has run at all.
        auto& show = root->AddComponent<InteractableSetShow>();
        show.objOn = pk::Ref<pk::SceneObject>(*on);
        show.objOff = pk::Ref<pk::SceneObject>(*off);

        moved = &MakeElement("Badge", *root, {30, 40}, {20, 20});
        // The value set here is the disabled position. The enabled one is what the element was
        // built with, 30,40.
        moved->AddComponent<InteractableSetPos>().pos = {0, -5};
        sized = &MakeElement("Frame", *root, {0, 0}, {50, 60});
        sized->AddComponent<InteractableSetSize>().size = {40, 40};
        hiddenWhenOff = &MakeElement("Glow", *root, {0, 0}, {10, 10});
        hiddenWhenOff->AddComponent<InteractableSetSHowOrHide>();

        button = &root->AddComponent<MButton>();
    }

    // These are the values from the constructor, except that the off object, built active, must
    // now be hidden.
    void ExpectEnabledLook() const {
        EXPECT_EQ(root->GetComponent<MImage>()->Sprite(), "Sprites/on");
        EXPECT_EQ(text->GetColor(), kRed);
        EXPECT_EQ(shadowFx->EffectColor(), kBlue);
        EXPECT_EQ(outlineFx->EffectColor(), kRed);
        EXPECT_TRUE(on->ActiveSelf());
        EXPECT_FALSE(off->ActiveSelf());
        EXPECT_EQ(pk::RectTransform::Of(*moved).AnchoredPosition(), (pk::Vector2{30, 40}));
        EXPECT_EQ(pk::RectTransform::Of(*sized).SizeDelta(), (pk::Vector2{50, 60}));
        EXPECT_TRUE(hiddenWhenOff->ActiveSelf());
    }
    // Mirrors the enabled look with the values given to the reactions; the three colours all turn
    // to the shared grey.
    void ExpectDisabledLook() const {
        EXPECT_EQ(root->GetComponent<MImage>()->Sprite(), "Sprites/off");
        EXPECT_EQ(text->GetColor(), kInteractableGrey);
        EXPECT_EQ(shadowFx->EffectColor(), kInteractableGrey);
        EXPECT_EQ(outlineFx->EffectColor(), kInteractableGrey);
        EXPECT_FALSE(on->ActiveSelf());
        EXPECT_TRUE(off->ActiveSelf());
        EXPECT_EQ(pk::RectTransform::Of(*moved).AnchoredPosition(), (pk::Vector2{0, -5}));
        EXPECT_EQ(pk::RectTransform::Of(*sized).SizeDelta(), (pk::Vector2{40, 40}));
        EXPECT_FALSE(hiddenWhenOff->ActiveSelf());
    }

    // Hides the base fixture's folder path of the same name. Write is a member of the base, so it
    // still uses the path.
    pk::SceneObject* root = nullptr;
    pk::SceneObject *on = nullptr, *off = nullptr, *moved = nullptr, *sized = nullptr, *hiddenWhenOff = nullptr;
    MText* text = nullptr;
    pk::Shadow* shadowFx = nullptr;
    pk::Outline* outlineFx = nullptr;
    MButton* button = nullptr;
    int loads = 0;
};

TEST_F(InteractableTest, reactions_wait_for_the_state_to_be_set_not_for_the_button_to_wake) {
    // Show/hide reactions record nothing: both objects stay as built.
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());
    // The button exists by now, so a sprite load or a hidden object here would mean that adding it
    // had already fired the reactions.
    EXPECT_EQ(root->GetComponent<MImage>()->Sprite(), "Sprites/on");
    EXPECT_EQ(loads, 0);
}

TEST_F(InteractableTest, disabling_restyles_and_enabling_restores_what_they_woke_with) {
    button->interactable(false);
    ExpectDisabledLook();
    button->interactable(true);
    ExpectEnabledLook();
    // One load for the disabled sprite and one for the return to the enabled sprite.
    EXPECT_EQ(loads, 2);
}

TEST_F(InteractableTest, a_switch_drives_the_same_reactions_without_a_button) {
    // Added last, after the reactions it has to reach. No frame runs between Switch and the
    // checks, so the reactions must act within the call.
    auto& sw = root->AddComponent<InteractableSwitch>();
    sw.Switch(false);
    ExpectDisabledLook();
    sw.Switch(true);
    ExpectEnabledLook();
}

// The two objects go at once, not at the end of a frame, so the button meets reactions that no
// longer exist. The label's colour shows that the remaining ones still run.
TEST_F(InteractableTest, a_destroyed_reaction_is_skipped) {
    pk::DestroyImmediate(*moved);
    pk::DestroyImmediate(*sized);
    moved = sized = nullptr;
    EXPECT_NO_THROW(button->interactable(false));
    EXPECT_EQ(text->GetColor(), kInteractableGrey);
}

// A position reaction with no rectangle to move must not fall back on the plain transform, which
// therefore stays at the origin.
TEST_F(InteractableTest, reactions_without_their_target_do_nothing) {
    pk::SceneObject& bare = engine.CreateObject("Bare");  // no image, no rectangle, no label
    bare.AddComponent<InteractableSetImage>().sprite = "Sprites/off";
    bare.AddComponent<InteractableSetPos>().pos = {5, 5};
    bare.AddComponent<InteractableSetText>();
    auto& sw = bare.AddComponent<InteractableSwitch>();
    sw.Switch(false);
    EXPECT_EQ(bare.GetTransform().LocalPosition(), (pk::Vector3{0, 0, 0}));
}

} // namespace

namespace {

TEST_F(InteractableTest, remote_images_show_once_loaded_and_stay_hidden_when_the_path_has_none) {
    // Must be written before the first switch to enabled, since the normal path is looked up in
    // the fixture's folder.
    Write("Sprites/ready.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)");
    pk::SceneObject& o = MakeElement("Remote", *root, {0, 0}, {10, 10});
    auto& image = o.AddComponent<MImage>();
    auto& remote = o.AddComponent<InteractableSetRemoteImage>();
    remote.assetNormal = "Sprites/ready";
    remote.assetDisabled = "Sprites/not_there";
    int loaded = 0;
    remote.onLoadCompleted.Add([&loaded](InteractableSetImageBase&) { ++loaded; });
    auto& sw = o.AddComponent<InteractableSwitch>();

    // There is no file for the disabled path, so the image is switched off and no load is
    // reported. Enabling finds the file, turns the image on again and counts the one load.
    sw.Switch(false);
    EXPECT_FALSE(image.Enabled());
    EXPECT_EQ(loaded, 0);
    sw.Switch(true);
    EXPECT_TRUE(image.Enabled());
    EXPECT_EQ(image.Sprite(), "Sprites/ready");
    EXPECT_EQ(loaded, 1);
}

} // namespace
