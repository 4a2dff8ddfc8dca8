/*
 * Keeps three on/off switches in step with the stored player settings and with the audio and
 * vibration services. Start wires the buttons and shows the stored values, OnToggle applies a
 * press to the service concerned, and OnDestroy writes back whatever still differs from the store.
 */
#include "game/meta/settings/SettingControlSwitchView.h"

#include "game/core/data/DataManager.h"
#include "game/player/DB.h"
#include "game/services/native/VibrationController.h"
#include "game/ui/audio/AudioMgr.h"

namespace {
using Pebblewick::Bouncefold::Vibration::VibrationController;
} // namespace

void SettingControlSwitchView::Start() {
    for (const pk::Ref<MButton>* ref : {&soundBtn, &musicBtn, &vibrateBtn}) {
        MButton* button = ref->Get();
        if (!button) continue;
        // An off switch is a button that is not interactable, so its press arrives as the other
        // event; both lead to OnToggle.
        button->AddClick(MButton::VoidDelegate(this, &SettingControlSwitchView::OnToggle));
        button->AddUnClick(MButton::VoidDelegate(this, &SettingControlSwitchView::OnToggle));
    }
    ShowStored();
    // A cleared account brings the default switches back while the dialog stays open.
    _resetToken = EventMgr::OnC<Tolvane::DataCenter::DataManager>("InitLocalDataAll", [this] {
        // The services have to follow the buttons here: OnDestroy copies their state into the
        // store, and stale values would overwrite the fresh defaults.
        ShowStored();
        if (!DB::User) return;
        AudioMgr::I().SetSoundOn(DB::User->BSound());
        AudioMgr::I().SetMusicOn(DB::User->BMusic());
        VibrationController::Instance().SetShockOn(DB::User->BVibrate());
    });
}

void SettingControlSwitchView::ShowStored() {
    // Without a user the switches stay as the template made them.
    if (!DB::User) return;
    if (MButton* b = soundBtn.Get()) b->interactable(DB::User->BSound());
    if (MButton* b = musicBtn.Get()) b->interactable(DB::User->BMusic());
    if (MButton* b = vibrateBtn.Get()) b->interactable(DB::User->BVibrate());
}

void SettingControlSwitchView::OnToggle(MButton& button) {
    const bool on = !button.interactable();
    button.interactable(on);
    if (&button == soundBtn.Get()) {
        AudioMgr::I().SetSoundOn(on);
    } else if (&button == musicBtn.Get()) {
        AudioMgr::I().SetMusicOn(on);
    } else if (&button == vibrateBtn.Get()) {
        if (DB::User) DB::User->BVibrate(on);
        VibrationController& vibration = VibrationController::Instance();
        vibration.SetShockOn(on);
        // A short pulse confirms switching on; switching off stays still.
        if (on) vibration.ImpactL();
    }
}

void SettingControlSwitchView::OnDestroy() {
    // Comes before the early return, because the handler holds a bare this and must not outlive
    // the view, user or not.
    EventMgr::OffC<Tolvane::DataCenter::DataManager>("InitLocalDataAll", _resetToken);
    if (!DB::User) return;
    // Read only what still lives: the run may be ending.
    if (const AudioMgr* audio = AudioMgr::Live()) {
        // Written only when the value changed.
        if (DB::User->BMusic() != audio->IsMusicOn()) DB::User->BMusic(audio->IsMusicOn());
        if (DB::User->BSound() != audio->IsSoundOn()) DB::User->BSound(audio->IsSoundOn());
    }
    if (const VibrationController* vibration = VibrationController::instance.Get())
        if (DB::User->BVibrate() != vibration->IsShockOn) DB::User->BVibrate(vibration->IsShockOn);
}
