/*
 * Shared ground for the guidance tests: a builder for small boards, and a fixture with known
 * player records and hint settings. The board goes from the builder into a Level, whose clicks and
 * reports drive the hint manager, and the stage changes that follow land in the trail. The hint
 * manager is a singleton, so the fixture tears it down after each test.
 */
#pragma once

#include "tests/game/ForgetRecords.h"
#include "tests/game/ui/frame/scene/FrameFixture.h"

#include "game/core/config/base_const.h"
#include "game/core/config/level_const.h"
#include "game/core/data/DataManager.h"
#include "game/core/events/EventSubscriber.h"
#include "game/gameplay/guidance/HintManager.h"
#include "game/gameplay/guidance/HintStageChangeEvent.h"
#include "game/gameplay/model/ArrowNode.h"
#include "game/gameplay/model/Level.h"
#include "game/gameplay/model/NodeBlocker.h"
#include "game/gameplay/model/SawNode.h"
#include "game/gameplay/model/WheelNode.h"
#include "game/player/DB.h"

#include <memory>
#include <string>
#include <vector>

namespace guidancetest {

using namespace Ornix::GamePlay;
using ::ForgetRecords;

// Pieces in file order, set up as a board.
class Board {
public:
    Board& Arrow(Vector2Int c, Direction d, int lock = 0) { return Add(std::make_unique<ArrowNode>(c, d, ""), lock); }
    Board& Saw(Vector2Int c) { return Add(std::make_unique<SawNode>(c), 0); }
    Board& WheelAt(Vector2Int c, Wheel arms) { return Add(std::make_unique<WheelNode>(c, arms), 0); }
    // Moves the pieces out, so a builder makes one board only. The wheel info is updated last,
    // because it needs the pieces in place.
    std::unique_ptr<Level> Build(LevelHost* host = nullptr) {
        auto level = std::make_unique<Level>(host);
        level->Init(1, -1);
        level->Setup(std::move(_nodes));
        level->UpdateWheelInfo();
        return level;
    }

private:
    Board& Add(std::unique_ptr<NodeBase> node, int lock) {
        // The blocker keeps a plain pointer to its piece. It stays valid when the piece is moved
        // into the list, since only the owning pointer moves. A lock of 0 means no blocker.
        if (lock > 0) node->SetBlocker(std::make_unique<NodeBlocker>(lock, node.get()));
        _nodes.push_back(std::move(node));
        return *this;
    }
    std::vector<std::unique_ptr<NodeBase>> _nodes;
};

// The frame with fresh player records at level 3, hint tuning of 3 blocked
// taps and 5 idle seconds up to level 10, and the tutorial levels 1, 6 and 8.
class GuidanceFixture : public FrameFixture {
protected:
    GuidanceFixture() {
        // The records must exist before SetLevel() below writes to them.
        DB::Init(manager);
        level_const::WrongClickHintLevel = 10;
        level_const::WrongClickHintTime = 3;
        level_const::NoActionHintTime = 5;
        base_const::LevelIdForGear = 6;
        base_const::LevelIdForJelly = 8;
        SetLevel(3);
        stages.Subscribe<HintStageChangeEvent>(
            [this](const HintStageChangeEvent& e) { trail.Add(e.IsHintStage() ? "hint on" : "hint off"); });
    }
    ~GuidanceFixture() override {
        HintManager::I().Destroy();
        HintManager::Dispose();
        stages.Dispose();
        ForgetRecords();
    }

    static void SetLevel(int lv) {
        DB::User->MaxLv(lv);
        DB::User->CurLv(lv);
    }

    Tolvane::EventSystem::EventSubscriber stages;
    // Handed to the records in the constructor, and the destructor forgets those records before
    // this member is destroyed.
    Tolvane::DataCenter::DataManager manager;
};

} // namespace guidancetest
