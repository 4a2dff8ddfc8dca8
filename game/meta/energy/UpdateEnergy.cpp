/*
 * Draws the energy state that EnergyMgr reports and keeps its clock running. Start, regained
 * focus, the bag and manager events and the end of a countdown lead to _RefreshUI, which shows one
 * of three states: unlimited by level, unlimited for a time, or a counted value. A countdown is a
 * tween on the time text; when it completes, the refresh collects the regained point or notices
 * the end of the unlimited period, then picks the next state. The event handlers are bound in
 * Awake and must be removed in OnDestroy.
 */
#include "game/meta/energy/UpdateEnergy.h"

#include "game/core/events/EventMgr.h"
#include "game/core/util/MUtil.h"
#include "game/core/util/TweenExtend.h"
#include "game/meta/energy/EnergyMgr.h"
#include "game/meta/energy/EnergySeams.h"
#include "game/player/Bag.h"
#include "game/services/analytics/LogEvent.h"
#include "game/ui/controls/LanguageText.h"
#include "game/ui/frame/DialogParts.h"
#include "platform/engine/TemplateRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace {

// Built once, so Awake and OnDestroy subscribe and unsubscribe with the same key.
const std::string& EnergyKey() {
    static const std::string key = UserData::Bag::Key_Update(PropID::Energy);
    return key;
}

// Counters take an int; a clock longer than that shows its end value.
int CounterStart(std::int64_t seconds) { return static_cast<int>(std::min<std::int64_t>(seconds, 0x7fffffff)); }

} // namespace

std::string UpdateEnergy::RecoveryClock(std::int64_t seconds) { return MUtil::Helper::FormatTimerH(seconds, true); }

std::string UpdateEnergy::UnlimitedClock(std::int64_t seconds) { return MUtil::Helper::FormatTimerD(seconds); }

void UpdateEnergy::Awake() {
    if (MButton* b = addButton.Get()) b->AddClick(MButton::VoidDelegate(this, &UpdateEnergy::_ClickAdd));
    if (MText* t = energyValueTex.Get()) t->SetText(std::string());
    if (MText* t = timeValueTex.Get()) t->SetText(std::string());
    EventMgr::On(EnergyKey(), this, &UpdateEnergy::_EnergyChange);
    EventMgr::On(EnergyMgr::EventUpdateEnergyAutoReplyUpLimitChange, this, &UpdateEnergy::_RefreshUI);
    EventMgr::On(EnergyMgr::EventUpdateUnlimitedEnergyChange, this, &UpdateEnergy::_RefreshUI);
}

void UpdateEnergy::Start() { _RefreshUI(); }

// The handlers are bound to this object, so one left registered would be called on a destroyed
// display.
void UpdateEnergy::OnDestroy() {
    StopCounter();
    EventMgr::Off(EnergyKey(), this, &UpdateEnergy::_EnergyChange);
    EventMgr::Off(EnergyMgr::EventUpdateEnergyAutoReplyUpLimitChange, this, &UpdateEnergy::_RefreshUI);
    EventMgr::Off(EnergyMgr::EventUpdateUnlimitedEnergyChange, this, &UpdateEnergy::_RefreshUI);
}

void UpdateEnergy::OnApplicationFocus(bool focused) {
    // The countdown is a tween while the manager goes by the wall clock, so time spent away can
    // set them apart; a refresh restarts the clock from the manager's value.
    if (focused) _RefreshUI();
}

// The event's two counts are ignored. The refresh reads energy from the manager, which also covers
// unlimited energy and owed recovery.
void UpdateEnergy::_EnergyChange(int, int) { _RefreshUI(); }

void UpdateEnergy::ShowUnlimited(bool unlimited) {
    if (pk::SceneObject* icon = unlimitedEnergyIconObj.Get()) icon->SetActive(unlimited);
    if (MText* t = energyValueTex.Get()) t->Owner().SetActive(!unlimited);
}

// The order of the checks matters: the level rule has no end to count down to, so it comes before
// the timed period, and the count matters only when neither holds.
void UpdateEnergy::_RefreshUI() {
    EnergyMgr& mgr = EnergyMgr::I();
    if (mgr.JudgeConfiguredUnlimitedEnergy()) {
        if (MButton* b = addButton.Get()) b->Owner().SetActive(false);
        ShowUnlimited(true);
        StopCounter();
        SetWordFull(true);
        return;
    }
    if (const std::int64_t seconds = mgr.GetUnlimitedEnergy(); seconds > 0) {
        if (MButton* b = addButton.Get()) b->Owner().SetActive(false);
        ShowUnlimited(true);
        SetWordFull(false);
        CountDown(seconds, true);
        return;
    }
    // Must come before GetToNextAutoRecoveryTime below, so that owed points are paid and the time
    // left is measured from the moved anchor. The recovery grant is made without the update event,
    // so this read does not lead back into _RefreshUI.
    const std::int32_t energy = mgr.GetEnergy();
    const std::int32_t cap = mgr.GetEnergyAutoRecoveryUpLimit();
    if (MButton* b = addButton.Get()) b->Owner().SetActive(energy < cap);
    ShowUnlimited(false);
    if (MText* t = energyValueTex.Get()) t->SetText(std::to_string(energy));
    // Stopped before the full word is set, or the old countdown would write its next value over
    // the word.
    StopCounter();
    if (energy >= cap) {
        SetWordFull(true);
        return;
    }
    // Takes the full word's function off the text before the clock starts writing to it.
    SetWordFull(false);
    CountDown(mgr.GetToNextAutoRecoveryTime(), false);
}

void UpdateEnergy::CountDown(std::int64_t seconds, bool unlimited) {
    StopCounter();
    MText* text = timeValueTex.Get();
    if (!text) return;
    const int start = CounterStart(seconds);
    auto format = unlimited ? &UpdateEnergy::UnlimitedClock : &UpdateEnergy::RecoveryClock;
    // Shown at once, then counted down by one per second: 90 seconds start as 01:30 on the
    // recovery clock and reach zero after a 90 s tween. Without a tween manager this first text
    // simply stays.
    text->SetText(format(start));
    if (!pk::TweenManager::HasCurrent()) return;
    TweenExtend::CountTween(*text, start, 0, static_cast<float>(start),
                            [format](int value) { return format(value); })
        .OnComplete([self = pk::Ref<UpdateEnergy>(this)] {
            // The tween holds a Ref and not a bare pointer, because the display may be gone when
            // it completes.
            if (UpdateEnergy* display = self.Get()) display->_RefreshUI();
        });
}

void UpdateEnergy::StopCounter() {
    if (MText* t = timeValueTex.Get(); t && pk::TweenManager::HasCurrent()) pk::TweenManager::Current().Kill(*t);
}

void UpdateEnergy::SetWordFull(bool active) {
    // Repeated calls for the same state do nothing. _isFull starts false, so the first call with
    // false leaves the text untouched.
    if (_isFull == active) return;
    _isFull = active;
    MText* text = timeValueTex.Get();
    if (!text) return;
    if (active) {
        // The function is stored in the text itself and can run again later, so it looks the label
        // up through a Ref each time.
        const pk::Ref<MText> label(text);
        text->SetEventFunc([label] {
            if (MText* t = label.Get()) t->SetBy(FullWordKey);
        });
        text->ExecuteEventFunc();
    } else {
        text->SetEventFunc(nullptr);
    }
}

void UpdateEnergy::_ClickAdd(MButton&) {
    // No close callback is needed: the display follows energy through the events bound in Awake.
    EnergySeams::OpenDialog(nullptr);
    LogEvent::I().HomeButtonClick("LifeButton");
}

void UpdateEnergy::RegisterTemplate(pk::TemplateRegistry& templates) {
    templates.Register(std::string(TemplatePath), [](pk::SceneObject& top) {
        using DialogParts::Element;
        pk::RectTransform::Of(top).SetSizeDelta({300, 84});
        pk::Image& bar = DialogParts::Sliced(top, "Bar", "Sprites/Energy/bar", {40, 0, 40, 0}, {14, 0}, {268, 64});
        bar.SetRaycastTarget(false);
        DialogParts::Icon(top, "Icon", "Sprites/Props/Prop1", {-108, 0}, {84, 84});
        // Has the same place and size as the normal icon, so it covers that icon while
        // ShowUnlimited keeps it active.
        pk::SceneObject& unlimited = DialogParts::Icon(top, "Unlimited", "Sprites/Props/Prop31", {-108, 0}, {84, 84}).Owner();
        MText& count = DialogParts::Label(top, "Count", {-108, -4}, {70, 50}, 38);
        count.SetColor(DialogParts::White);
        count.SetBold(true);
        // Readable over the bolt.
        auto& outline = count.Owner().AddComponent<pk::Outline>();
        outline.SetEffectColor(pk::Color{0.1f, 0.2f, 0.45f, 1});
        outline.SetEffectDistance({2, -2});
        MText& time = DialogParts::Label(top, "Time", {14, 2}, {170, 56}, 32);
        time.SetColor(DialogParts::White);
        time.SetBold(true);
        time.Owner().AddComponent<LanguageText>().bAwake = false;
        pk::SceneObject& add = Element(top, "Add", {118, 0}, {64, 64});
        add.AddComponent<pk::Image>("Sprites/Energy/add");

        auto& display = top.AddComponent<UpdateEnergy>();
        display.energyValueTex = pk::Ref<MText>(count);
        display.timeValueTex = pk::Ref<MText>(time);
        display.addButton = pk::Ref<MButton>(add.AddComponent<MButton>());
        display.unlimitedEnergyIconObj = pk::Ref<pk::SceneObject>(unlimited);
    });
}
