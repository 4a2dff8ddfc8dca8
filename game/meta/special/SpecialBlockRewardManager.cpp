/*
 * Decides when a special block appears on the board and what collecting one pays. Update runs a
 * cooldown during play and OnNormalBlockCollect counts collected blocks; when both are enough and
 * the limits allow it, TrySpawn turns a random arrow into a special block. OnSpecialBlockCollect
 * picks a reward row by the running number of collections, then opens the dialog or, in the
 * level-up stage, pays at once and sends an event. The game state is read through _play, and the
 * scene's calls arrive through the object that InstallSeam installs.
 */
#include "game/meta/special/SpecialBlockRewardManager.h"

#include "game/core/config/ConfigManager.h"
#include "game/core/config/specialBlockReward_const.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/Witness.h"
#include "game/core/util/ListExtend.h"
#include "game/gameplay/control/GameManager.h"
#include "game/gameplay/control/GameSeams.h"
#include "game/gameplay/model/ArrowNode.h"
#include "game/gameplay/model/Level.h"
#include "game/gameplay/progress/UserLevelMgr.h"
#include "game/gameplay/view/LevelView.h"
#include "game/gameplay/view/NodeViewBase.h"
#include "game/meta/special/SpecialBlockGetReward.h"
#include "game/meta/special/SpecialBlockRewardDialog.h"
#include "game/player/DB.h"
#include "game/player/ItemGrant.h"
#include "game/services/ads/AdManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

using GameScene_Main::GameManager;
using GameScene_Main::GameStatus;
using Ornix::GamePlay::ArrowNode;

bool SpecialBlockPlay::HasGame() const { return GameManager::I() != nullptr; }

// Without a game manager the status is None, which is not Playing, so both the cooldown and
// spawning stand still.
GameStatus SpecialBlockPlay::Status() const {
    const GameManager* manager = GameManager::I();
    return manager ? manager->Status() : GameStatus::None;
}

Ornix::GamePlay::Level* SpecialBlockPlay::GetLevel() const {
    const GameManager* manager = GameManager::I();
    return manager ? manager->GetLevel() : nullptr;
}

bool SpecialBlockPlay::CanSpawnRewardBlock() const {
    const GameManager* manager = GameManager::I();
    return manager && manager->CanSpawnRewardBlock;
}

bool SpecialBlockPlay::IsRewardedVideoOk() const { return AdManager::I().IsRewardedVideoOk(); }

bool SpecialBlockPlay::IsLevelUpStage() const { return UserLevelMgr::I().IsLevelUpStage(); }

void SpecialBlockPlay::OpenRewardDialog(std::int32_t gold) { SpecialBlockRewardDialog::Create(gold, nullptr); }

// Splits the reward table in two: rows with an id up to FixedRewardStage are found by id, the rest
// form a pool to draw from. Clearing first lets it run again without doubling the pool.
void SpecialBlockRewardManager::Constructor() {
    _fixedRewards.clear();
    _listSpecialBlockRewards.clear();
    for (const auto& row : ConfigManager::cfgSpecialBlockReward) {
        if (row.id <= specialBlockReward_const::FixedRewardStage) _fixedRewards[row.id] = row;
        else _listSpecialBlockRewards.push_back(row);
    }
    _timingStarTime = 0;
}

// Starts the counts of a new level. Cooldown time and collected blocks are not touched, so
// progress towards the next block carries over. The unlock is checked only here, so a level
// reached later counts from the next call.
void SpecialBlockRewardManager::LevelInit() {
    _coexistingCount = 0;
    _levelCreateCount = 0;
    _assimilationBlockSwitch = IsUnlockAssimilationBlock();
}

bool SpecialBlockRewardManager::IsUnlockAssimilationBlock() const {
    return specialBlockReward_const::AssimilationBlockSwitch && DB::User &&
           DB::User->MaxLv() >= specialBlockReward_const::AssimilationBlockUnlockLevel;
}

void SpecialBlockRewardManager::Update() {
    if (!_assimilationBlockSwitch || !_play->HasGame() || _play->Status() != GameStatus::Playing) return;
    Ornix::GamePlay::Level* level = _play->GetLevel();
    // A deadlocked board waits for its failure: no block should be owed to it.
    if (level && level->IsDeadlock()) return;
    // Time adds up only on frames that pass the checks above, so a pause delays the next block but
    // loses nothing.
    _timingStarTime += GetEngine().GetClock().DeltaTime();
}

void SpecialBlockRewardManager::ResetCd() {
    _timingStarTime = 0;
    _collectCount = 0;
}

// All conditions must hold at once. The limits use >=, so a limit of 3 allows three blocks and
// refuses the fourth. Without saved data the daily count is taken as 0.
bool SpecialBlockRewardManager::CanSpawn() const {
    using C = specialBlockReward_const;
    if (_play->Status() != GameStatus::Playing || !_play->IsRewardedVideoOk() || !_play->CanSpawnRewardBlock())
        return false;
    const std::int32_t today = DB::SpecialBlockData ? DB::SpecialBlockData->AvailableDailyCount() : 0;
    if (today >= C::AvailableDailyLimit || _levelCreateCount >= C::LevelCreateLimit ||
        _coexistingCount >= C::CoexistingLimit)
        return false;
    return _timingStarTime >= static_cast<float>(C::CreateCD) && _collectCount >= C::CollectTimes;
}

void SpecialBlockRewardManager::OnNormalBlockCollect() {
    if (!_assimilationBlockSwitch) return;
    // Counted before the check, so the block just collected can be the one that completes
    // CollectTimes. If TrySpawn then finds no arrow, time and count are kept and the next
    // collected block tries again.
    ++_collectCount;
    if (CanSpawn()) TrySpawn();
}

// Skips CanSpawn, so neither the cooldown nor the limits hold it back, but a block made this way
// still adds to the counts.
void SpecialBlockRewardManager::CreateAssimilationBlock() { TrySpawn(); }

bool SpecialBlockRewardManager::TrySpawn() {
    Ornix::GamePlay::Level* level = _play->GetLevel();
    if (!level) return false;
    _arrowNodes.clear();
    for (Ornix::GamePlay::NodeBase* node : level->Nodes()) {
        auto* arrow = dynamic_cast<ArrowNode*>(node);
        // Arrows that are already special or hold a key are left out.
        if (arrow && !arrow->IsSpecial() && !arrow->IsHaveKey()) _arrowNodes.push_back(arrow);
    }
    // Shuffling and taking the first arrow that accepts gives a random choice, and one refusal
    // does not end the attempt.
    ListExtend::Shuffle(_arrowNodes);
    bool spawned = false;
    for (ArrowNode* arrow : _arrowNodes) {
        if (arrow->SetSpecialInfo()) {
            spawned = true;
            break;
        }
    }
    // The list holds plain pointers to the level's nodes, so it is emptied before returning and
    // cannot outlast them.
    _arrowNodes.clear();
    if (!spawned) return false;
    ResetCd();
    ++_coexistingCount;
    ++_levelCreateCount;
    return true;
}

// With a FixedRewardStage of 3, collections 1 to 3 would take the rows with those ids and the
// fourth a random row from the pool. The pointer leads into the manager's own tables, so it is
// good only until Constructor fills them again.
const cfgSpecialBlockReward* SpecialBlockRewardManager::RowFor(std::int32_t rewardCount) const {
    if (rewardCount > specialBlockReward_const::FixedRewardStage) {
        if (_listSpecialBlockRewards.empty()) return nullptr;
        return &_listSpecialBlockRewards[pk::Random::Range(0, static_cast<int>(_listSpecialBlockRewards.size()))];
    }
    const auto found = _fixedRewards.find(rewardCount);
    return found == _fixedRewards.end() ? nullptr : &found->second;
}

void SpecialBlockRewardManager::OnSpecialBlockCollect(Action callBack, pk::Vector3 position) {
    // The cooldown starts again on collecting as well as on spawning, so the wait for the next
    // block runs from the later of the two.
    ResetCd();
    // Frees a place under CoexistingLimit; the level's own count stays, as it limits how many are
    // made, not how many are left.
    --_coexistingCount;
    if (!DB::SpecialBlockData) return;
    UserData::SpecialBlockData& data = *DB::SpecialBlockData;
    // Raised before the lookup, so the first collection is number 1 and matches a row id of 1.
    data.RewardCount(data.RewardCount() + 1);
    const cfgSpecialBlockReward* row = RowFor(data.RewardCount());
    if (!row) {
        pk::Log::Error("special block: no reward row for collection " + std::to_string(data.RewardCount()));
        return;
    }
    const std::int32_t gold = row->goldCount;
    // Counted only once a row is found, so a collection without a reward does not use up the day's
    // limit.
    data.AvailableDailyCount(data.AvailableDailyCount() + 1);
    if (!_play->IsLevelUpStage()) {
        _play->OpenRewardDialog(gold);
        return;
    }
    if (gold > 0) {
        // The grant comes before the event, so a listener that reads the bag finds the gold
        // already there.
        UserData::GrantItem(PropID::Money, gold, "AdRewardItem", false);
        Tolvane::EventSystem::EventDispatcher::DispatchEvent(*this, Tolvane::EventSystem::Witness<SpecialBlockGetReward>::_,
                                                             gold, position);
    }
    ActionExtend::InvokeSafe(callBack);
}

namespace {

// The game scene's calls, turned into the manager's.
class SpecialBlockSeam final : public ISpecialBlockReward {
public:
    void LevelInit() override { SpecialBlockRewardManager::I().LevelInit(); }
    void OnNormalBlockCollect() override { SpecialBlockRewardManager::I().OnNormalBlockCollect(); }
    void OnSpecialBlockCollect(ArrowNode& node) override {
        SpecialBlockRewardManager::I().OnSpecialBlockCollect(nullptr, WorldPositionOf(node));
    }

private:
    // Follows the chain from manager to board to view to object, any of which may be missing; then
    // the origin is returned and the reward is still paid.
    static pk::Vector3 WorldPositionOf(const ArrowNode& node) {
        const GameManager* manager = GameManager::I();
        const Ornix::GamePlay::LevelView* board = manager ? manager->GetLevelView() : nullptr;
        const Ornix::GamePlay::NodeViewBase* view = board ? board->FindView(&node) : nullptr;
        const pk::SceneObject* object = view ? view->SceneObject() : nullptr;
        return object ? object->GetTransform().Position() : pk::Vector3{};
    }
};

} // namespace

void SpecialBlockRewardManager::InstallSeam() {
    // Static because its address is handed over: the object has to outlive this call. Calling
    // again passes the same object.
    static SpecialBlockSeam seam;
    ISpecialBlockReward::Install(&seam);
}
