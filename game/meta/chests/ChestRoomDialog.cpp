/*
 * Runs the room in which held openings are spent on chests. Awake loads and shuffles the reward
 * rows; each chest then calls GetRewardInfo, which spends one opening and removes the drawn row
 * from the cache. The number of openings lives in ChestRoomManager, while the rows, the count of
 * rewards drawn and the videos left are kept here. The buttons are set by UpdateView, which runs
 * when a chest shows its reward or a video has paid. Closing ends in Dispose, which runs the close
 * action.
 */
#include "game/meta/chests/ChestRoomDialog.h"

#include "game/core/util/ListExtend.h"
#include "game/core/util/MMath.h"
#include "game/core/util/StringExtend.h"
#include "game/meta/chests/ChestRoomItem.h"
#include "game/meta/chests/ChestRoomManager.h"
#include "game/meta/rewards/Global.h"
#include "game/meta/skins/SkinManager.h"
#include "game/services/ads/AdManager.h"
#include "game/ui/frame/UIMgr.h"
#include "platform/engine/Log.h"

#include <string>

namespace {

// The first item of a reward list; empty when the text does not read.
std::vector<std::int32_t> FirstItem(const cfgResultKeyReward& row) {
    try {
        const StringExtend::IntTable items = StringExtend::ToInt(row.Rewards);
        // Only the first item counts: for the items {3, 5} and {4, 1} the result is {3, 5}. The
        // second number is a count, or the skin's id when the first is PropID::Skin.
        if (!items.empty() && items[0].size() >= 2) return {items[0][0], items[0][1]};
    } catch (const std::exception& e) {
        pk::Log::Error("Json/cfgResultKeyReward row " + std::to_string(row.id) + ": Rewards \"" + row.Rewards + "\": " + e.what());
    }
    return {};
}

} // namespace

ChestRoomDialog* ChestRoomDialog::Create(Action closeAction) {
    auto* dialog = UIMgr::AddTopNode<ChestRoomDialog>(TemplatePath);
    if (!dialog) {
        pk::Log::Error("chest room: no template \"ChestRoomDialog\"; the keys stay held");
        ActionExtend::InvokeSafe(closeAction);
        return nullptr;
    }
    dialog->_closeAction = std::move(closeAction);
    dialog->OpenSelf();
    return dialog;
}

void ChestRoomDialog::Awake() {
    DialogBase::Awake();
    ChestRoomManager& manager = ChestRoomManager::I();
    manager.CheckAdCount();
    if (MButton* b = _adButtom.Get()) b->AddClick(MButton::VoidDelegate(this, &ChestRoomDialog::ClickAd));
    if (MButton* b = _closeButton.Get()) b->AddClick(MButton::VoidDelegate(this, &ChestRoomDialog::ClickClose));
    if (MButton* b = _nextButton.Get()) b->AddClick(MButton::VoidDelegate(this, &ChestRoomDialog::ClickClose));
    _rewardCache = manager.GetRewardsInfo();
    manager.UpdateOpenTime();
    // Shuffled before SetSpecialInfo, which takes the first special row it meets, so with several
    // of them the one on show varies.
    ListExtend::Shuffle(_rewardCache);
    SetSpecialInfo();
    // From here on the dialog counts the videos down in its own copy.
    _watchAdCount = manager.GetWatchAdCount();
    UpdateKeys();
}

void ChestRoomDialog::SetSpecialInfo() {
    const auto special = std::find_if(_rewardCache.begin(), _rewardCache.end(), [](const auto& r) { return r.IsSpecialReward == 1; });
    pk::Image* image = _specialReward.Get();
    if (special == _rewardCache.end()) {
        if (image) image->Owner().SetActive(false);
        return;
    }
    const std::vector<std::int32_t> item = FirstItem(*special);
    // A special row that does not read leaves the picture and text as the template has them.
    if (item.empty()) return;
    // This is the prop id; for a skin it is PropID::Skin and not the id of the skin.
    _specialRewardID = item[0];
    MText* text = _rewardText.Get();
    const auto show = [&](std::int32_t id, std::int32_t count) {
        if (image) image->SetSprite(Global::GetPropSprite(static_cast<PropID>(id)));
        if (text) {
            text->Owner().SetActive(true);
            text->SetText("x" + std::to_string(count));
        }
    };
    if (static_cast<PropID>(item[0]) != PropID::Skin) {
        show(item[0], item[1]);
        return;
    }
    // A skin not owned yet shows its own icon and no count, since item[1] is an id here.
    if (!SkinManager::I().IsUnlocked(item[1])) {
        if (image) image->SetSprite(SkinManager::I().GetSkinIconByID(item[1]));
        if (text) text->Owner().SetActive(false);
        return;
    }
    // An owned skin is replaced by its substitute rewards. Each pass overwrites the picture and
    // text, so the last one stays visible.
    for (const auto& [id, count] : SkinManager::I().GetRewardsInfoByID(item[1])) show(id, count);
}

std::optional<cfgResultKeyReward> ChestRoomDialog::GetRewardInfo() {
    if (ChestRoomManager::I().OpenCount() <= 0 || _rewardCache.empty()) return std::nullopt;
    // Spent before the draw, which cannot come up empty because the cache was tested above.
    ChestRoomManager::I().CostOpenCount(false);
    UpdateKeys();
    ++_rewardCount;
    // Drawn rows are gone from the cache, so their weight no longer counts. With weights 1, 1 and
    // 2, the last row has two chances in four, and two in three once a row of weight 1 is drawn.
    const int i = ChestRoomManager::WeightedIndex(_rewardCache, MMath::Random());
    cfgResultKeyReward row = _rewardCache[static_cast<std::size_t>(i)];
    _rewardCache.erase(_rewardCache.begin() + i);
    // A group with fewer rows than openings: nothing left to draw ends them.
    if (_rewardCache.empty() && ChestRoomManager::I().OpenCount() > 0) ChestRoomManager::I().CostOpenCount(true);
    return row;
}

void ChestRoomDialog::UpdateKeys() {
    const std::int32_t open = ChestRoomManager::I().OpenCount();
    // With two openings left, the keys at index 0 and 1 are shown and the others hidden.
    for (std::size_t i = 0; i < _keyObjects.size(); ++i)
        if (pk::SceneObject* key = _keyObjects[i].Get()) key->SetActive(static_cast<std::int32_t>(i) < open);
}

// Picks one of three states: choose a chest while openings are left, offer a video, or go on. The
// video needs a non-zero video count, at least FullCount rewards drawn, a chest still shut and a
// row left to draw. The close button appears only beside the video offer, as the way to decline
// it.
void ChestRoomDialog::UpdateView() {
    const std::int32_t open = ChestRoomManager::I().OpenCount();
    const bool prompt = open > 0;
    const bool video = _watchAdCount != 0 && open <= 0 && _rewardCount >= ChestRoomManager::FullCount &&
                       _rewardCount < ChestRoomManager::ChestCount && !_rewardCache.empty();
    const bool next = !prompt && !video;
    if (pk::SceneObject* o = _chooseAChest.Get()) o->SetActive(prompt);
    if (MButton* b = _adButtom.Get()) b->Owner().SetActive(video);
    if (MButton* b = _nextButton.Get()) b->Owner().SetActive(next);
    if (MButton* b = _closeButton.Get()) b->Owner().SetActive(!prompt && !next);
}

void ChestRoomDialog::ClickAd(MButton&) {
    if (_waitingVideo || IsClosing() || IsDisposed()) return;
    _waitingVideo = true;
    // The video may end after the room is gone, so the callback holds a reference it can test
    // instead of a bare pointer.
    const pk::Ref<ChestRoomDialog> self(this);
    AdManager::I().ShowRewardedVideo(
        [self](const std::string& status) {
            ChestRoomDialog* dialog = self.Get();
            if (!dialog) return;
            // Cleared for every status, because ClickClose and ClickAd do nothing while it is set.
            dialog->_waitingVideo = false;
            if (status != AdManager::Succ || dialog->IsClosing()) return;
            --dialog->_watchAdCount;
            ChestRoomManager::I().AddOpenCountByAd();
            dialog->UpdateKeys();
            dialog->UpdateView();
        },
        AdRewardPlace::ResultKeyRewardAd);
}

void ChestRoomDialog::ClickClose(MButton&) {
    if (_waitingVideo || IsClosing() || IsDisposed()) return;
    OnClose();
}

std::vector<ChestRoomItem*> ChestRoomDialog::Chests() const { return Owner().GetComponentsInChildren<ChestRoomItem>(true); }

void ChestRoomDialog::Dispose() {
    if (IsDisposed()) return;
    // Taken out of the dialog first, so the call after the base's Dispose uses a local and no
    // member. The IsDisposed test above keeps the action from running twice.
    Action action = std::move(_closeAction);
    _closeAction = nullptr;
    DialogBase::Dispose();
    // The room is gone: the road goes on. (A room torn down with its scene or
    // at shut-down is not disposed, and then there is no road to go on.)
    ActionExtend::InvokeSafe(action);
}

void ChestRoomDialog::OnDestroy() {
    DialogBase::OnDestroy();
    // Openings live only while the room is open.
    ChestRoomManager::I().DropOpenCount();
}
