#pragma once

#include "game/core/config/cfgResultKeyReward.h"
#include "game/core/events/EventSubscriber.h"
#include "game/core/events/IEventSender.h"
#include "game/core/patterns/Singleton.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace Ornix::GamePlay {
class ArrowNode;
class ArrowNodeView;
} // namespace Ornix::GamePlay

// The rules of keys and of the chest room: how many keys a level carries and
// on which pieces, their collection, the reward group of a room, its
// openings, and the daily allowance of videos.
class ChestRoomManager : public Singleton<ChestRoomManager>, public Tolvane::EventSystem::IEventSender {
public:
    using Rows = std::vector<cfgResultKeyReward>;

    static constexpr std::int32_t FullCount = 3;
    static constexpr std::int32_t ChestCount = 9;

    // Once at start-up: the gameplay subscriptions for the whole run and the
    // reward groups. Also fills the game manager's key seam.
    void InitData();
    // Called while a level is built, after its views exist.
    void SpawnKeyInTile();
    // Gives a re-made arrow view its key again, ringing, while the key on its
    // piece is still to be collected.
    void CheckHasKey(Ornix::GamePlay::ArrowNodeView& view);

    const std::map<std::int32_t, Rows>& RewardInfo() const { return _rewardInfo; }
    std::int32_t OpenCount() const { return _openCount; }
    const std::vector<Ornix::GamePlay::ArrowNode*>& KeyNodes() const { return _arrowNodes; }

    std::int32_t GetCurrentKeyCount();
    void AddKeyByCube();
    // A group other than the last room's (the only one when there is one), stored.
    Rows GetRewardsInfo();
    // Refills the day's videos when the stored stamp is not of today's UTC date.
    void CheckAdCount();
    void UpdateOpenTime();
    void CostOpenCount(bool isClear);
    // The room is gone: its openings are lost, and no chest hears of it.
    void DropOpenCount() { _openCount = 0; }
    void AddOpenCountByAd();
    std::int32_t GetWatchAdCount() const;

    // The row drawn by weight among rows (uniformly when every weight is 0);
    // r01 is a draw in [0, 1). Index into rows; -1 for an empty list.
    static int WeightedIndex(const Rows& rows, double r01);

private:
    void OnPieceGone(const Ornix::GamePlay::ArrowNode* node);

    std::map<std::int32_t, Rows> _rewardInfo;
    Tolvane::EventSystem::EventSubscriber _eventSubscriber;
    std::vector<Ornix::GamePlay::ArrowNode*> _arrowNodes;
    std::vector<std::int32_t> _groupIds;
    std::int32_t _openCount = 0;
    bool _subscribed = false;
};
