#pragma once

#include "game/core/config/cfgChallengeLevel.h"
#include "game/core/patterns/Singleton.h"
#include "game/core/util/StringExtend.h"

#include <cstdint>
#include <map>
#include <optional>

// Challenge levels: at some level numbers a challenge is played before the
// normal level of that number. The pending one lives in the ChallengeLevel
// record (challengeLevelID -1: none) and stays the current level until it is
// won or given up.
class ChallengeLevelManager : public Singleton<ChallengeLevelManager> {
public:
    // Start-up: refills _fixChallengeInfo from the table, then chooses the
    // pending challenge unless one is stored already.
    void InitData();

    bool IsChallengeLevel() const;

    // Chooses the pending challenge for the highest level (+1 with getNext):
    // the fixed challenge of the smallest LevelId at or above it, else a cycle
    // challenge at that level when its last digit is listed, else none. With
    // isInit a stored challenge is kept.
    void UpdateChallengeLevelInfo(bool isInit, bool getNext);

    // The pool of the pending challenge: the fixed row's LevelConfig, else a
    // cycle pool drawn unseeded. Nothing, logged, when the cycle list is empty.
    std::optional<std::int32_t> GetLevelDateID() const;

    // The pending challenge's reward list as (item id, count) rows, from the
    // reward row whose Id is challengeLevelRewardID. Empty, logged, when no
    // row has that Id or its text does not read as a reward list.
    StringExtend::IntTable GetRewards() const;

private:
    // Keyed by LevelId, so the walk to the next challenge meets them in level
    // order whatever the order of the file.
    std::map<std::int32_t, cfgChallengeLevel> _fixChallengeInfo;
};
