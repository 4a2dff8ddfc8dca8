#pragma once

// Shared helpers of the board tests: a builder of boards, a host that records
// what the board asks of the game, and a recorder of every gameplay event.

#include "game/core/events/EventSubscriber.h"
#include "game/gameplay/model/ArrowNode.h"
#include "game/gameplay/model/GameplayEvents.h"
#include "game/gameplay/model/Level.h"
#include "game/gameplay/model/SawNode.h"
#include "game/gameplay/model/StrangeNode.h"
#include "game/gameplay/model/WheelNode.h"

#include <memory>
#include <string>
#include <vector>

namespace boardtest {

using namespace Ornix::GamePlay;
constexpr Direction L = Direction::Left, R = Direction::Right, U = Direction::Up, D = Direction::Down;

std::string Text(Vector2Int c);
std::string Text(const NodeBase* node);
std::string Text(Direction d);

// Pieces in file order; Build sets up a board from them.
class Pieces {
public:
    Pieces& Arrow(Vector2Int c, Direction d, int lock = 0);
    Pieces& Saw(Vector2Int c, int lock = 0);
    Pieces& Wheel(Vector2Int c, Ornix::GamePlay::Wheel arms, int lock = 0);
    Pieces& Cube(Vector2Int c, Direction d, const std::string& group, int lock = 0);

    std::unique_ptr<Level> Build(int steps = -1, LevelHost* host = nullptr);

private:
    Pieces& Add(std::unique_ptr<NodeBase> node, int lock);
    std::vector<std::unique_ptr<NodeBase>> _nodes;
};

// Records the board's calls to the game in the same list as the events.
class RecordingHost : public LevelHost {
public:
    explicit RecordingHost(std::vector<std::string>& log) : _log(log) {}

    GameScene_Main::GameStatus status = GameScene_Main::GameStatus::Playing;
    bool challenge = false;

    GameScene_Main::GameStatus Status() const override { return status; }
    bool IsChallengeLevel() const override { return challenge; }
    void OnNormalBlockCollect() override { _log.push_back("host.OnNormalBlockCollect"); }
    void OnSpecialBlockCollect(ArrowNode& node) override { _log.push_back("host.OnSpecialBlockCollect(" + Text(&node) + ")"); }
    void AddComboStars(int number, Vector2Int cell) override {
        _log.push_back("host.AddComboStars(" + std::to_string(number) + ", " + Text(cell) + ")");
    }
    void TurnSkinSpecial(ArrowNode& node) override { _log.push_back("host.TurnSkinSpecial(" + Text(&node) + ")"); }
    void HideView(NodeBase& node) override { _log.push_back("host.HideView(" + Text(&node) + ")"); }

private:
    std::vector<std::string>& _log;
};

// Subscribes to every gameplay event before any board, as the game's
// controls do, and records "EventName(payload, ...)" in dispatch order.
class EventRecorder {
public:
    EventRecorder();
    std::vector<std::string> events;
    void Clear() { events.clear(); }

private:
    Tolvane::EventSystem::EventSubscriber _subscriber;
};

} // namespace boardtest
