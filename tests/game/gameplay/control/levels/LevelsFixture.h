#pragma once

#include "tests/game/core/data/StoreFixture.h"

#include "game/core/config/ConfigManager.h"
#include "game/core/config/challenge_const.h"
#include "game/gameplay/control/ChallengeLevelManager.h"
#include "game/gameplay/control/LevelManager.h"
#include "game/player/DB.h"

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <stdexcept>
#include <vector>

// The engine's unseeded draws, scripted: each Range answers min + the next
// offset and refuses an offset outside the range.
class ScriptedRandom final : public pk::RandomSource {
public:
    explicit ScriptedRandom(std::deque<int>& offsets) : _offsets(offsets) {}
    int Range(int minInclusive, int maxExclusive) override {
        if (_offsets.empty()) throw std::logic_error("unscripted draw");
        const int offset = _offsets.front();
        _offsets.pop_front();
        if (minInclusive + offset >= maxExclusive) throw std::logic_error("scripted draw outside the range");
        return minInclusive + offset;
    }
    float Range(float minInclusive, float) override { return minInclusive; }

private:
    std::deque<int>& _offsets;
};

// Fresh player records, empty tables and constants, new managers, a log
// capture and scripted unseeded draws for every test.
class LevelsFixture : public StoreFixture {
protected:
    LevelsFixture() {
        DB::Init(manager);
        pk::Random::SetEngine(std::make_unique<ScriptedRandom>(draws));
    }
    ~LevelsFixture() override {
        LevelManager::Dispose();
        ChallengeLevelManager::Dispose();
        ConfigManager::Clear();
        challenge_const::CycleTailNumbers.clear();
        challenge_const::CycleStartLevel = 0;
        challenge_const::CyclePool.clear();
        challenge_const::CycleRewardPool.clear();
        pk::Random::SetEngine(nullptr);
    }

    static cfgLevelData Row(std::int32_t id, std::int32_t pool) {
        cfgLevelData row;
        row.Id = id;
        row.Pools = pool;
        row.LevelShape = id;
        row.LevelSteps = 10;
        return row;
    }
    static cfgLevelLoopStage Stage(std::int32_t id, std::int32_t start, std::int32_t order,
                                   std::vector<std::int32_t> pools) {
        return {id, order, std::move(pools), start};
    }
    static cfgChallengeLevel Challenge(std::int32_t levelId, std::int32_t pool, std::int32_t reward) {
        return {levelId * 10, levelId, pool, reward};
    }

    // The first draw of the minimal-standard generator seeded with seed,
    // mapped to [0, count): worked out here, apart from FixedRandom.
    static std::size_t FirstDraw(std::int64_t seed, std::int64_t count) {
        return static_cast<std::size_t>(seed * 48271 % 2147483647 % count);
    }

    Tolvane::DataCenter::DataManager manager;
    std::deque<int> draws;
    pk::Log::Capture log;
};
