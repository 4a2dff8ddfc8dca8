#include "game/gameplay/model/OperationStack.h"

#include "game/core/events/EventMgr.h"
#include "game/gameplay/model/ArrowNode.h"
#include "game/gameplay/model/GameplayEvents.h"
#include "game/gameplay/model/Level.h"
#include "game/gameplay/model/NodeBlocker.h"
#include "game/gameplay/model/StrangeNode.h"
#include "game/gameplay/model/WheelNode.h"

#include <algorithm>
#include <span>

namespace Ornix::GamePlay {
namespace {

constexpr EventMgr::Key HaveRecord{"GameScene_Platform_Have_Record"};

OperationStack::Step Single(NodeBase* node, Vector2Int origin, Vector2Int end) {
    OperationStack::Step step;
    step.Node = node;
    step.OriginIndex = origin;
    step.EndIndex = end;
    return step;
}

} // namespace

void OperationStack::Init(Level& level) {
    _level = &level;
    // Room for a level's usual actions, so taps do not grow it.
    _operationStack.reserve(2 * level.AllNodes().size() + 16);
    _ticks.reserve(4 * level.AllNodes().size() + 16);
    _groupCells.reserve(4 * level.AllNodes().size() + 16);
    _groupOrigins.reserve(4 * level.AllNodes().size() + 16);
    _eventSubscriber.Dispose();
    auto& s = _eventSubscriber;
    s.Subscribe<SpecialNodeClickedEvent>([this](const SpecialNodeClickedEvent& e) {
        if (!Mine(e.Node())) return;
        if (!e.IsClick()) {
            _ticks.resize(_pendingFrom);  // a hammer blow is never undone, nor what it counted
            return;
        }
        Record(Single(e.Node(), e.Node()->Index(), e.Node()->Index()));
    });
    s.Subscribe<NodeMovedEvent>([this](const NodeMovedEvent& e) {
        if (!Mine(e.Node())) return;
        Record(Single(e.Node(), e.Node()->Index() - e.Offset(), e.Node()->Index()));
    });
    s.Subscribe<NodesMovedEvent>([this](const NodesMovedEvent& e) {
        if (e.Nodes().empty() || !Mine(e.Nodes().front())) return;
        RecordGroup(e.Nodes(), e.OriginIndexList());
    });
    s.Subscribe<NodeWillMoveOutEvent>([this](const NodeWillMoveOutEvent& e) {
        if (!Mine(e.Node())) return;
        Record(Single(e.Node(), e.Node()->Index(), e.Node()->Index()));
    });
    s.Subscribe<StrangeNodeWillMoveOutEvent>([this](const StrangeNodeWillMoveOutEvent& e) {
        if (e.Nodes().empty() || !Mine(e.Nodes().front())) return;
        RecordGroup(e.Nodes(), e.OriginIndexList());
    });
    s.Subscribe<NodeWillDestroyEvent>([this](const NodeWillDestroyEvent& e) {
        // An arrow that slid into the saw was recorded by its move.
        if (!Mine(e.Node()) || e.Node()->Index() != e.OriginIndex()) return;
        Record(Single(e.Node(), e.Node()->Index(), e.Node()->Index()));
    });
    s.Subscribe<NodeWillRotateEvent>([this](const NodeWillRotateEvent& e) {
        if (!Mine(e.Node()) || e.Opposite()) return;
        Record(Single(e.Node(), e.Node()->Index(), e.Node()->Index()));
    });
}

bool OperationStack::Mine(const NodeBase* node) const {
    return _level != nullptr && node != nullptr && node->GetLevel() == _level;
}

void OperationStack::BeginAction() {
    ++_action;
    _ticks.resize(_pendingFrom);
}

void OperationStack::Record(const Step& step) {
    Step& recorded = _operationStack.emplace_back(step);
    recorded.Action = _action;
    // The pending counts become this step's.
    recorded.TicksFrom = _pendingFrom;
    _pendingFrom = _ticks.size();
    EventMgr::Emit(HaveRecord, true);
}

void OperationStack::RecordGroup(StrangeNodeList nodes, IndexList origins) {
    Step step;
    step.GroupFrom = _groupCells.size();
    step.GroupCount = std::min(nodes.size(), origins.size());
    _groupCells.insert(_groupCells.end(), nodes.begin(), nodes.begin() + static_cast<std::ptrdiff_t>(step.GroupCount));
    _groupOrigins.insert(_groupOrigins.end(), origins.begin(), origins.begin() + static_cast<std::ptrdiff_t>(step.GroupCount));
    Record(step);
}

void OperationStack::NoteLockTick(NodeBlocker& lock) {
    // To the last step when it is this action's (nothing is pending then), else pending.
    const bool toLastStep = !_operationStack.empty() && _operationStack.back().Action == _action;
    _ticks.push_back(&lock);
    if (toLastStep) _pendingFrom = _ticks.size();
}

bool OperationStack::Revert() {
    if (_level == nullptr || _operationStack.empty()) return false;
    BeginAction();
    Step step = std::move(_operationStack.back());
    _operationStack.pop_back();
    if (step.Node == nullptr) {
        // Nothing records while the board restores, so the ranges stay put.
        _level->RestoreNode(std::span<StrangeNode* const>(_groupCells).subspan(step.GroupFrom, step.GroupCount),
                            std::span<const Vector2Int>(_groupOrigins).subspan(step.GroupFrom, step.GroupCount));
        _groupCells.resize(step.GroupFrom);
        _groupOrigins.resize(step.GroupFrom);
    } else if (step.Node->Type() == NodeType::Wheel)
        _level->RestoreNode(static_cast<WheelNode&>(*step.Node));
    else
        _level->RestoreNode(*step.Node, step.OriginIndex);
    // Nothing counts a lock while the board restores, so the step's counts still end the list.
    for (std::size_t i = step.TicksFrom; i < _ticks.size(); ++i) _ticks[i]->RestoreTick();
    _ticks.resize(step.TicksFrom);
    _pendingFrom = step.TicksFrom;
    // Once for the whole undo, with the locks back: a restore can also take a
    // piece off (its cell was taken), so the board may even be won here.
    _level->CheckStatus(true, true);
    if (_operationStack.empty()) EventMgr::Emit("GameScene_Platform_No_Record", false);
    return true;
}

void OperationStack::Clear() {
    _operationStack.clear();
    _ticks.clear();
    _pendingFrom = 0;
    _groupCells.clear();
    _groupOrigins.clear();
    _eventSubscriber.Dispose();
}

} // namespace Ornix::GamePlay
