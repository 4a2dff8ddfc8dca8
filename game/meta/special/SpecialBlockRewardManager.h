#pragma once

#include "game/core/config/cfgSpecialBlockReward.h"
#include "game/core/events/IEventSender.h"
#include "game/core/patterns/SceneSingletonRoot.h"
#include "game/core/util/ActionExtend.h"
#include "game/gameplay/model/GameStatus.h"
#include "platform/engine/Vector3.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Ornix::GamePlay {
class ArrowNode;
class Level;
} // namespace Ornix::GamePlay

// What the pacing reads of the running game. The default reads the game
// manager, the ads and the player level; tests put in their own.
class SpecialBlockPlay {
public:
    virtual ~SpecialBlockPlay() = default;
    virtual bool HasGame() const;
    virtual GameScene_Main::GameStatus Status() const;
    // The board being played; none between levels.
    virtual Ornix::GamePlay::Level* GetLevel() const;
    virtual bool CanSpawnRewardBlock() const;
    virtual bool IsRewardedVideoOk() const;
    virtual bool IsLevelUpStage() const;
    // Opens the reward dialog with the gold.
    virtual void OpenRewardDialog(std::int32_t gold);
};

// The special gold block's rules: when an ordinary piece turns into one,
// and what a taken one pays. Lives for the run; its clock and removal count
// carry over from level to level.
class SpecialBlockRewardManager : public SceneSingletonRoot<SpecialBlockRewardManager>,
                                  public Tolvane::EventSystem::IEventSender {
public:
    using Action = Callback<void()>;

    void LevelInit();
    void OnNormalBlockCollect();
    void OnSpecialBlockCollect(Action callBack, pk::Vector3 position);
    bool IsUnlockAssimilationBlock() const;
    void ResetCd();
    void CreateAssimilationBlock();

    // nullptr restores the game's own.
    void SetPlay(SpecialBlockPlay* play) { _play = play ? play : &_defaultPlay; }
    // Fills the game scene's special-block seam (once a run).
    static void InstallSeam();

    float TimingStarTime() const { return _timingStarTime; }
    std::int32_t CollectCount() const { return _collectCount; }
    std::int32_t CoexistingCount() const { return _coexistingCount; }
    std::int32_t LevelCreateCount() const { return _levelCreateCount; }
    bool AssimilationBlockSwitch() const { return _assimilationBlockSwitch; }

protected:
    void Constructor() override;
    void Update() override;

private:
    bool CanSpawn() const;
    bool TrySpawn();
    const cfgSpecialBlockReward* RowFor(std::int32_t rewardCount) const;

    std::vector<cfgSpecialBlockReward> _listSpecialBlockRewards;
    std::map<std::int32_t, cfgSpecialBlockReward> _fixedRewards;
    float _timingStarTime = 0;
    std::int32_t _collectCount = 0;
    std::int32_t _coexistingCount = 0;
    std::int32_t _levelCreateCount = 0;
    bool _assimilationBlockSwitch = false;
    std::vector<Ornix::GamePlay::ArrowNode*> _arrowNodes;

    SpecialBlockPlay _defaultPlay;
    SpecialBlockPlay* _play = &_defaultPlay;
};
