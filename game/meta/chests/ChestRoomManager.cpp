/*
 * Places keys on some of a level's arrow pieces, banks them as those pieces leave the board, and
 * turns the bank into openings of the chest room. InitData must run first: it groups the reward
 * rows and subscribes to the gameplay events that end in OnPieceGone. SpawnKeyInTile fills
 * _arrowNodes, the one record of keys still to be collected; OnPieceGone takes a piece out of it
 * and raises the stored count. UpdateOpenTime then moves that count into _openCount, which taps
 * and videos change, with an event after each change.
 */
#include "game/meta/chests/ChestRoomManager.h"

#include "game/core/config/ConfigManager.h"
#include "game/core/config/resultKeyReward_const.h"
#include "game/core/events/Witness.h"
#include "game/core/util/DateTimeExtend.h"
#include "game/core/util/ListExtend.h"
#include "game/gameplay/control/GameManager.h"
#include "game/gameplay/control/GameSeams.h"
#include "game/gameplay/model/ArrowNode.h"
#include "game/gameplay/model/GameplayEvents.h"
#include "game/gameplay/model/Level.h"
#include "game/gameplay/view/ArrowNodeView.h"
#include "game/gameplay/view/LevelView.h"
#include "game/gameplay/view/PieceViewEvents.h"
#include "game/meta/chests/ChestRoomEvents.h"
#include "game/meta/chests/ChestRoomRoot.h"
#include "game/meta/chests/KeyItemInGame.h"
#include "game/player/DB.h"
#include "game/services/analytics/LogEvent.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

#include <algorithm>
#include <string>

namespace gp = Ornix::GamePlay;
using Tolvane::EventSystem::EventDispatcher;
using Tolvane::EventSystem::Witness;

namespace {

class ChestRoomKeys final : public IChestRoomKeys {
public:
    void SpawnKeyInTile() override { ChestRoomManager::I().SpawnKeyInTile(); }
    void CheckHasKey(Ornix::GamePlay::ArrowNodeView& view) override { ChestRoomManager::I().CheckHasKey(view); }
};

// A function-local static lives to the end of the program, so the pointer given to Install stays
// valid.
ChestRoomKeys& Seam() {
    static ChestRoomKeys seam;
    return seam;
}

// Cuts k so that the keys held and placed do not pass FullCount: with 2 held, a k of 2 becomes 1.
// With more than 3 held the result is negative, which SpawnKeyInTile treats as no keys.
std::int32_t Limited(std::int32_t k, std::int32_t held) {
    return k + held <= ChestRoomManager::FullCount ? k : ChestRoomManager::FullCount - held;
}

} // namespace

// A repeated call rebuilds the groups from the table but does not subscribe again.
void ChestRoomManager::InitData() {
    if (!_subscribed) {
        _subscribed = true;
        // A piece may leave in more than one way. OnPieceGone forgets it at the first event, so a
        // second one for the same piece adds no key.
        _eventSubscriber.Subscribe<gp::NodeWillMoveOutEvent>([this](const gp::NodeWillMoveOutEvent& e) { OnPieceGone(e.Node()); });
        _eventSubscriber.Subscribe<gp::NodeDestroyEvent>([this](const gp::NodeDestroyEvent& e) {
            // The cast gives null for a node that is not an arrow, and OnPieceGone ignores null.
            if (gp::NodeViewBase* view = e.View()) OnPieceGone(dynamic_cast<const gp::ArrowNode*>(&view->Node()));
        });
        _eventSubscriber.Subscribe<gp::NodeDestroyOnRotateEvent>([this](const gp::NodeDestroyOnRotateEvent& e) {
            OnPieceGone(dynamic_cast<const gp::ArrowNode*>(e.Node()));
        });
    }
    _rewardInfo.clear();
    for (const cfgResultKeyReward& row : ConfigManager::cfgResultKeyReward) _rewardInfo[row.GtoupIdevelId].push_back(row);
    IChestRoomKeys::Install(&Seam());
}

// The checks go from strict to loose: unlock level, key already won at this level or a later one,
// fixed table, random rule. A fixed level therefore ignores the random start level and interval.
// The random branch draws anew on each call, so two calls can differ.
std::int32_t ChestRoomManager::GetCurrentKeyCount() {
    const std::int32_t level = DB::User->CurLv();
    const std::int32_t held = DB::KeyChest->KeyCount();
    if (level < resultKeyReward_const::ResultKeyUnlockLevel) return 0;
    if (DB::KeyChest->LastGetKeyLevel() >= level) return 0;
    if (const auto fixed = ConfigManager::cfgLevelFixed.find(level); fixed != ConfigManager::cfgLevelFixed.end())
        return Limited(fixed->second.KeyCount, held);
    if (level < resultKeyReward_const::ResultKeyRandomStartLevel) return 0;
    const auto& appear = resultKeyReward_const::ResultKeyAppearNum;
    const std::int32_t k = appear.size() >= 2 ? pk::Random::Range(appear[0], appear[1] + 1) : 0;
    // With a start level of 20 and an interval of 5, levels 20, 25 and 30 carry keys, while 22
    // leaves a remainder of 2 and carries none.
    const std::int32_t interval = resultKeyReward_const::ResultKeyRandomLevelinterval;
    // The tables refuse an interval of 0; a stray one places no random keys.
    if (interval <= 0 || (level - resultKeyReward_const::ResultKeyRandomStartLevel) % interval != 0) return 0;
    return Limited(k, held);
}

void ChestRoomManager::SpawnKeyInTile() {
    // Cleared before the early returns, so that pieces of the previous level are forgotten even
    // when this one has no keys.
    _arrowNodes.clear();
    const std::int32_t n = GetCurrentKeyCount();
    if (n <= 0) return;
    GameScene_Main::GameManager* manager = GameScene_Main::GameManager::I();
    gp::Level* level = manager ? manager->GetLevel() : nullptr;
    if (!level) return;
    // The slots the collected keys fly to.
    ChestRoomRoot::Ensure();
    std::vector<gp::ArrowNode*> arrows;
    for (const auto& node : level->AllNodes())
        if (auto* arrow = dynamic_cast<gp::ArrowNode*>(node.get())) arrows.push_back(arrow);
    // Shuffling the whole list and taking its front gives distinct pieces, and simply fewer keys
    // when the level has fewer arrows than n.
    ListExtend::Shuffle(arrows);
    gp::LevelView* levelView = manager->GetLevelView();
    for (std::size_t i = 0; i < arrows.size() && i < static_cast<std::size_t>(n); ++i) {
        if (auto* view = levelView ? dynamic_cast<gp::ArrowNodeView*>(levelView->FindView(arrows[i])) : nullptr) {
            view->AddKey();
            KeyItemInGame::Attach(view->Key());
        }
        // Recorded even without a view: the key still counts when the piece goes, and CheckHasKey
        // can draw it on a view made later.
        _arrowNodes.push_back(arrows[i]);
    }
}

void ChestRoomManager::CheckHasKey(gp::ArrowNodeView& view) {
    gp::ArrowNode* arrow = view.Node();
    if (!arrow || std::find(_arrowNodes.begin(), _arrowNodes.end(), arrow) == _arrowNodes.end()) return;
    view.AddKey();
    KeyItemInGame::Attach(view.Key());
}

void ChestRoomManager::OnPieceGone(const gp::ArrowNode* node) {
    if (!node) return;
    const auto it = std::find(_arrowNodes.begin(), _arrowNodes.end(), node);
    if (it == _arrowNodes.end()) return;
    // Forgotten before it is counted, and counted before the event goes out, so listeners already
    // read the new total.
    _arrowNodes.erase(it);
    AddKeyByCube();
    pk::Vector3 start{};
    if (GameScene_Main::GameManager* manager = GameScene_Main::GameManager::I())
        if (gp::LevelView* view = manager->GetLevelView()) start = view->GetNodePositionLocal(node->Index());
    EventDispatcher::DispatchEvent(*this, Witness<CollectKeyEvent>::_, start);
}

void ChestRoomManager::AddKeyByCube() {
    DB::KeyChest->KeyCount(DB::KeyChest->KeyCount() + 1);
    LogEvent::I().ResultKey_Get("Normal");
    // The mark never moves back: at level 10 with a mark of 12 it stays 12. Keys already placed in
    // this level still count, since only placing looks at the mark.
    DB::KeyChest->LastGetKeyLevel(std::max(DB::KeyChest->LastGetKeyLevel(), DB::User->CurLv()));
}

// With groups 1, 2 and 3 and a last group of 2, the draw is between 1 and 3. The choice is stored
// at once, so call this once per room; a second call would draw another group.
ChestRoomManager::Rows ChestRoomManager::GetRewardsInfo() {
    _groupIds.clear();
    const std::int32_t last = DB::KeyChest->LastRewardGroup();
    for (const auto& [id, rows] : _rewardInfo)
        if (id != last) _groupIds.push_back(id);
    if (_groupIds.empty() && !_rewardInfo.empty()) {
        // One group in the table: the rooms cannot alternate, so it repeats.
        pk::Log::Warning("chest room: Json/cfgResultKeyReward has one reward group; group " +
                         std::to_string(_rewardInfo.begin()->first) + " is used again");
        _groupIds.push_back(_rewardInfo.begin()->first);
    }
    if (_groupIds.empty()) {
        pk::Log::Error("chest room: Json/cfgResultKeyReward has no rows; the chests hold nothing");
        return {};
    }
    ListExtend::Shuffle(_groupIds);
    const std::int32_t group = _groupIds.front();
    DB::KeyChest->LastRewardGroup(group);
    return _rewardInfo.at(group);
}

// Compares calendar dates, not elapsed time: a stamp of 23:59 UTC is already old two minutes
// later.
void ChestRoomManager::CheckAdCount() {
    const std::int64_t now = DateTimeExtend::GetTimeStamp();
    const pk::DateTime last = DateTimeExtend::TimeStampToDateTimeUTC(DB::User->LoginTimestamp() * 1000);
    const pk::DateTime today = DateTimeExtend::TimeStampToDateTimeUTC(now * 1000);
    if (last.year == today.year && last.month == today.month && last.day == today.day) return;
    DB::User->LoginTimestamp(now);
    DB::KeyChest->AdGetCount(resultKeyReward_const::ResultKeyRewardADNum);
}

// The stored keys are spent here, not when a chest opens, so a second call would leave no
// openings. No event is sent.
void ChestRoomManager::UpdateOpenTime() {
    _openCount = DB::KeyChest->KeyCount();
    DB::KeyChest->KeyCount(0);
}

// The subtraction has no floor; check OpenCount before calling with false.
void ChestRoomManager::CostOpenCount(bool isClear) {
    _openCount = isClear ? 0 : _openCount - 1;
    EventDispatcher::DispatchEvent(*this, Witness<OpenCountChangeEvent>::_);
}

void ChestRoomManager::AddOpenCountByAd() {
    // Sets the count rather than adding to it: 1 opening left becomes 3, not 4.
    _openCount = FullCount;
    DB::KeyChest->AdGetCount(DB::KeyChest->AdGetCount() - 1);
    LogEvent::I().ResultKey_Get("Ad");
    EventDispatcher::DispatchEvent(*this, Witness<OpenCountChangeEvent>::_);
}

// A negative setting lifts its limit. Otherwise the smaller one rules: 5 left today and 2 per room
// give 2.
std::int32_t ChestRoomManager::GetWatchAdCount() const {
    const std::int32_t room = resultKeyReward_const::ResultKeyRewardadditionalAder;
    if (resultKeyReward_const::ResultKeyRewardADNum < 0) return room;
    const std::int32_t day = DB::KeyChest->AdGetCount();
    return room >= 0 ? std::min(day, room) : day;
}

// Walks the rows, taking each weight off r until one is larger than what remains. Weights 1, 3, 0
// with r01 = 0.5 start at r = 2; the first leaves 1, and 3 > 1 gives index 1. Negative weights
// count as 0.
int ChestRoomManager::WeightedIndex(const Rows& rows, double r01) {
    if (rows.empty()) return -1;
    std::int64_t sum = 0;
    for (const auto& row : rows) sum += std::max(0, row.FreeRewardsWeightScore);
    if (sum <= 0) {
        // No weights at all: every row is as likely as the next.
        const int i = static_cast<int>(r01 * static_cast<double>(rows.size()));
        return std::clamp(i, 0, static_cast<int>(rows.size()) - 1);
    }
    double r = r01 * static_cast<double>(sum);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double w = std::max(0, rows[i].FreeRewardsWeightScore);
        // The strict comparison keeps a row of weight 0 from being drawn, as r is not below 0
        // here.
        if (w > r) return static_cast<int>(i);
        r -= w;
    }
    // Reached only if r01 is 1 or rounding leaves a remainder.
    return static_cast<int>(rows.size()) - 1;
}
