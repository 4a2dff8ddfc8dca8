/*
 * Shows how far the player is towards the next level chest and, when the bar fills, hands out its
 * reward. SetChestData works out the span, progress and reward text from the stored chest index
 * and the highest level. Initialized shows the state before the latest level, ShowChestAnimation
 * counts that level in, and a full bar leads to GetReward, whose dialog ends in CloseStep, which
 * loads the next chest.
 */
#include "game/meta/chests/LevelChestView.h"

#include "game/core/config/ConfigManager.h"
#include "game/core/events/EventMgr.h"
#include "game/core/util/StringExtend.h"
#include "game/core/util/TweenExtend.h"
#include "game/meta/rewards/RewardUnifyDialog.h"
#include "game/meta/skins/RewardSkinDialog.h"
#include "game/meta/skins/SkinManager.h"
#include "game/player/DB.h"
#include "game/services/ads/AdPlace.h"
#include "game/services/analytics/LogEvent.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

namespace {

// A malformed reward text is logged and read as no items, so a bad row does not throw into the
// victory screen.
StringExtend::IntTable Items(const std::string& text) {
    try {
        return StringExtend::ToInt(text);
    } catch (const std::exception& e) {
        pk::Log::Error("Json/Chest/cfgLevelChest: Rewards \"" + text + "\": " + e.what());
        return {};
    }
}

// Writes pairs in the form Items reads back, such as 1,250|3,2, since GetReward parses the text
// again. Items with fewer than two values are dropped.
std::string ToText(const StringExtend::IntTable& items) {
    std::string text;
    for (const auto& item : items) {
        if (item.size() < 2) continue;
        if (!text.empty()) text += "|";
        text += std::to_string(item[0]) + "," + std::to_string(item[1]);
    }
    return text;
}

} // namespace

void LevelChestView::Initialized(bool closeDouble) {
    _bForcedCloseDouble = closeDouble;
    SetChestData();
    // Starts one level short, so that the animation has a step to show. The clamp turns the -1 of
    // a player at 0 into 0.
    UpdateProgress(static_cast<float>(std::clamp(_nCur - 1, 0, _nMax)));
    if (SkeletonUIControl* chest = _animChest.Get()) chest->Play("idle", true);
}

void LevelChestView::SetChestData() {
    const auto& rows = ConfigManager::cfgLevelChest;
    const auto n = static_cast<std::int32_t>(rows.size());
    if (n == 0) {
        // Without a table the bar reads 0 of 1, which never completes, so no reward is attempted.
        _nMax = 1;
        _nCur = 0;
        _sRewards.clear();
        return;
    }
    const std::int32_t m = DB::User->MaxLv();
    if (const std::int32_t stored = DB::Chest->IdLv(); stored < 1) {
        // A damaged or merged value: row 0 is the repeat template, never a chest of its own.
        pk::Log::Warning("Chest.idLv " + std::to_string(stored) + " is below the first chest: read as 1");
        DB::Chest->IdLv(1);
    }
    // Steps back a chest at a time while the stored index is ahead of the player's level, and ends
    // at chest 1 at the latest. With chests at levels 5 and 15 and a highest level of 9, index 3
    // gives -6, and index 2 gives 4 of 10.
    for (;;) {
        const std::int32_t i = DB::Chest->IdLv();
        if (i < n) {
            _cfg = rows[static_cast<std::size_t>(i)];
            const std::int32_t previous = i > 1 ? rows[static_cast<std::size_t>(i - 1)].LevelId : 0;
            _nMax = _cfg.LevelId - previous;
            _nCur = m - previous;
            _sRewards = _cfg.Rewards;
        } else {
            // Past the table the template row repeats, with a new gold amount each time.
            _cfg = rows[0];
            const std::int32_t span = _cfg.LevelId;
            const std::int32_t last = rows[static_cast<std::size_t>(n - 1)].LevelId;
            _nMax = span;
            // With 4 rows, the last at level 50, a span of 20 and index 5, level 83 gives 83 - 50
            // - 20 = 13 of 20.
            _nCur = m - last - span * (i - n);
            StringExtend::IntTable items = Items(_cfg.Rewards);
            if (!items.empty() && items[0].size() >= 2) {
                // In the template row the first item holds the two ends of the gold range, in
                // either order, not an id and a count. The drawn amount is kept in _sRewards, so
                // the amount paid and the amount logged agree.
                const int low = std::min(items[0][0], items[0][1]);
                const int high = std::max(items[0][0], items[0][1]);
                items[0] = {static_cast<int>(PropID::Money), pk::Random::Range(low, high + 1)};
            }
            _sRewards = ToText(items);
        }
        if (i <= 1 || _nCur >= 0) break;
        DB::Chest->IdLv(std::max(1, i - 1));
    }
    if (_nMax <= 0) _nMax = 1;  // the tables refuse it; never a division by 0
}

void LevelChestView::UpdateProgress(float value) {
    if (MText* text = _ttNum.Get()) {
        text->SetRichText(true);
        // The text drops the fraction while the bar keeps it: 3.7 of 10 reads 3/10 with the bar at
        // 0.37.
        text->SetText("<color=#29a4e3>" + std::to_string(static_cast<int>(value)) + "</color><color=#a8b9c8>/" +
                      std::to_string(_nMax) + "</color>");
    }
    if (pk::Image* bar = _imgProgress.Get()) bar->SetFillAmount(value / static_cast<float>(_nMax));
}

void LevelChestView::ShowChestAnimation() {
    // Ends a count still running, so that two do not drive the same bar.
    _count.Kill(false);
    _count = TweenExtend::CountTween(*this, static_cast<float>(_nCur - 1), static_cast<float>(_nCur), CountSeconds,
                                     [this](float v) { UpdateProgress(v); });
    _count.OnComplete([this] {
        if (_nCur < _nMax) return;
        if (SkeletonUIControl* chest = _animChest.Get()) chest->Play("close-idle", true);
        GetReward();
    });
}

void LevelChestView::GetReward() {
    // Copied now because CloseStep loads the next chest over both fields, while the log must name
    // the one earned.
    const std::string paid = _sRewards;
    const std::int32_t max = _nMax;
    StringExtend::IntTable items = Items(paid);
    // The view may be gone by the time the dialog closes; the callback then does nothing.
    const pk::Ref<LevelChestView> self(this);
    auto close = [self, paid, max](bool isAds) {
        if (LevelChestView* view = self.Get()) view->CloseStep(isAds, paid, max);
    };
    // Moved on before a dialog opens, so the chest counts as taken on each path below, and
    // CloseStep finds the next one.
    DB::Chest->IdLv(DB::Chest->IdLv() + 1);
    if (!items.empty() && items[0].size() >= 2 && static_cast<PropID>(items[0][0]) == PropID::Skin) {
        const std::int32_t skin = items[0][1];
        if (!SkinManager::I().IsUnlocked(skin)) {
            RewardSkinDialog::Create(SkinManager::I().GetSkinInfoByID(skin), Place, [close] { close(false); });
            return;
        }
        // A skin the player has already: its replacement rewards are paid instead.
        items.clear();
        for (const auto& [id, count] : SkinManager::I().GetRewardsInfoByID(skin)) items.push_back({id, count});
    }
    std::erase_if(items, [](const auto& item) { return item.size() < 2 || static_cast<PropID>(item[0]) == PropID::AdFree; });
    RewardUnifyDialog* dialog = RewardUnifyDialog::Create(items, false);
    if (!dialog) {
        // Without a dialog the closing step runs at once, so the view still moves to the next
        // chest.
        close(false);
        return;
    }
    dialog->SetRewardType(RewardType::LevelChest, "LevelChest")
        .SetChestSkin("5")
        .SetRewardPlace(AdRewardPlace::AdLevelBoxDouble)
        .OnComplete(close);
    dialog->Show(true);
}

// Logs first, then reloads. Levels beyond the finished chest carry over: 12 of 10 becomes 2
// towards the next.
void LevelChestView::CloseStep(bool isAds, const std::string& paid, std::int32_t max) {
    LogEvent::I().LevelBox_Reward(isAds ? "Ads" : "Free", max, paid);
    if (SkeletonUIControl* chest = _animChest.Get()) chest->Play("idle", true);
    SetChestData();
    UpdateProgress(static_cast<float>(_nCur));
    if (isAds) EventMgr::Emit(DoubleRewardKey);
}

void LevelChestView::OnDestroy() {
    // At shutdown the tween manager may already be gone, and the count with it.
    if (pk::TweenManager::HasCurrent()) _count.Kill(false);
}
