/*
 * Runs one chest of the room, from its tip animation to the reward on show. A click asks the
 * dialog for a row, grants it straight away, plays the opening and sets a timer; when that fires,
 * Reveal swaps the chest for the reward and lets the dialog update its buttons. _isOpen stays set
 * once a row was drawn, which shuts out further clicks and tip changes.
 */
#include "game/meta/chests/ChestRoomItem.h"

#include "game/core/events/Witness.h"
#include "game/core/timers/TimeManager.h"
#include "game/core/util/StringExtend.h"
#include "game/meta/chests/ChestRoomDialog.h"
#include "game/meta/chests/ChestRoomEvents.h"
#include "game/meta/chests/ChestRoomManager.h"
#include "game/meta/rewards/Global.h"
#include "game/meta/skins/RewardSkinDialog.h"
#include "game/meta/skins/SkinManager.h"
#include "game/player/ItemGrant.h"
#include "platform/engine/Log.h"

#include <string>

namespace {
// The open animation's length at time scale 1, before the reward shows.
constexpr double RevealAt = 1.4;
} // namespace

void ChestRoomItem::Awake() {
    _eventSubscriber.Subscribe<OpenCountChangeEvent>([this](const OpenCountChangeEvent&) { OnOpenCountChange(); });
    if (MButton* b = _button.Get()) b->AddClick(MButton::VoidDelegate(this, &ChestRoomItem::OpenChest));
}

void ChestRoomItem::Start() { _tipRoutine = StartCoroutine(TipRoutine()); }

pk::Routine ChestRoomItem::TipRoutine() {
    // Replays the tip every TipWaitSeconds and ends once the object is found inactive.
    while (Owner().ActiveInHierarchy()) {
        if (SkeletonUIControl* chest = _skeletonGraphic.Get()) chest->Play("tips");
        co_await pk::Seconds{TipWaitSeconds};
    }
}

void ChestRoomItem::SwitchTip(bool tip) {
    if (tip == _isTip) return;
    _isTip = tip;
    // The old routine has to stop first, or its next round would play the tip over the idle
    // animation.
    if (_tipRoutine) StopCoroutine(*_tipRoutine);
    _tipRoutine.reset();
    if (tip) {
        _tipRoutine = StartCoroutine(TipRoutine());
    } else if (SkeletonUIControl* chest = _skeletonGraphic.Get()) {
        chest->Play("idle", true);
    }
}

void ChestRoomItem::OnOpenCountChange() {
    // An opened chest ignores the count, so its opening animation is not replaced by tip or idle.
    if (_isOpen) return;
    SwitchTip(ChestRoomManager::I().OpenCount() > 0);
}

void ChestRoomItem::OpenChest(MButton&) {
    if (_isOpen) return;
    ChestRoomDialog* dialog = _roomDialog.Get();
    if (!dialog || dialog->IsClosing()) return;
    // Set before the reward is asked for, because spending the opening can bring an
    // OpenCountChangeEvent back to this chest during the call. It is taken back when no row comes.
    _isOpen = true;
    const std::optional<cfgResultKeyReward> row = dialog->GetRewardInfo();
    if (!row) {
        _isOpen = false;
        return;
    }
    std::vector<std::int32_t> item;
    try {
        const StringExtend::IntTable items = StringExtend::ToInt(row->Rewards);
        if (!items.empty() && items[0].size() >= 2) item = {items[0][0], items[0][1]};
    } catch (const std::exception& e) {
        pk::Log::Error("Json/cfgResultKeyReward row " + std::to_string(row->id) + ": Rewards \"" + row->Rewards + "\": " + e.what());
    }
    // The reward is granted before the animation, so leaving early does not lose it. A row that
    // did not read gives an empty item: nothing is granted, but the chest still opens.
    const bool newSkin = Grant(item);
    if (_tipRoutine) StopCoroutine(*_tipRoutine);
    _tipRoutine.reset();
    if (SkeletonUIControl* chest = _skeletonGraphic.Get()) {
        chest->Speed(_openAnimationTimeScale);
        chest->Play("open");
    }
    // The delay shrinks with the animation's speed: at time scale 2 the reward shows after 1.4 / 2
    // = 0.7 seconds.
    _timeLeft = Tolvane::Time::TimeManager::SetupInvoke(RevealAt / _openAnimationTimeScale, pk::Ref<pk::EngineObject>(this),
                                                        [this, newSkin] { Reveal(newSkin); });
}

// Returns true only for a skin that was not owned, which makes Reveal turn on the skin effect.
bool ChestRoomItem::Grant(const std::vector<std::int32_t>& item) {
    if (item.size() < 2) return false;
    const auto id = static_cast<PropID>(item[0]);
    const auto show = [this](PropID shown, std::int32_t count, const std::string& sprite) {
        _rewards = {static_cast<std::int32_t>(shown), count};
        if (pk::Image* icon = _icon.Get()) icon->SetSprite(sprite);
        if (MText* text = _rewardCount.Get()) text->SetText("x" + std::to_string(count));
    };
    if (id != PropID::Skin) {
        UserData::GrantItem(id, item[1], ChestRoomDialog::Place);
        show(id, item[1], Global::GetPropSprite(id));
        return false;
    }
    SkinManager& skins = SkinManager::I();
    if (!skins.IsUnlocked(item[1])) {
        RewardSkinDialog::Create(skins.GetSkinInfoByID(item[1]), ChestRoomDialog::Place, nullptr);
        show(PropID::Skin, 1, skins.GetSkinIconByID(item[1]));
        // Replaces what show has just stored: for skin 7 the text reads x1, while _rewards holds
        // the skin's id 7.
        _rewards = {item[0], item[1]};
        return true;
    }
    // Owned already: the skin's replacement rewards instead.
    for (const auto& [rid, count] : skins.GetRewardsInfoByID(item[1])) {
        // Every substitute is granted, but the icon, text and _rewards keep only the last.
        UserData::GrantItem(static_cast<PropID>(rid), count, ChestRoomDialog::Place);
        show(static_cast<PropID>(rid), count, Global::GetPropSprite(static_cast<PropID>(rid)));
    }
    return false;
}

void ChestRoomItem::Reveal(bool newSkin) {
    // Zero means that no timer is pending, so OnDestroy has nothing to cancel.
    _timeLeft = 0;
    if (SkeletonUIControl* chest = _skeletonGraphic.Get()) chest->Owner().SetActive(false);
    if (pk::SceneObject* o = _rewardObject.Get()) o->SetActive(true);
    if (pk::SceneObject* o = _skinEffect.Get()) o->SetActive(newSkin);
    // The buttons change only now, when the reward can be seen, and not at the click.
    if (ChestRoomDialog* dialog = _roomDialog.Get()) dialog->UpdateView();
}

void ChestRoomItem::OnDestroy() {
    if (_timeLeft != 0) Tolvane::Time::TimeManager::CancelInvoke(_timeLeft);
    _timeLeft = 0;
    _eventSubscriber.Dispose();
}
