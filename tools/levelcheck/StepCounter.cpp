/*
 * Turns gameplay move events into step costs on the watched level. The constructor's handlers feed
 * Count, which lowers the level's steps and raises the tally behind Used. Until Watch names a
 * level, events are ignored.
 */
#include "tools/levelcheck/StepCounter.h"

#include "game/gameplay/model/ArrowNode.h"
#include "game/gameplay/model/GameplayEvents.h"
#include "game/gameplay/model/Level.h"
#include "game/gameplay/model/StrangeNode.h"

namespace levelcheck {

using namespace Ornix::GamePlay;

StepCounter::StepCounter() {
    _subscriber.Subscribe<SpecialNodeClickedEvent>([this](const SpecialNodeClickedEvent& e) { Count(e.Node()); });
    _subscriber.Subscribe<NodeMovedEvent>([this](const NodeMovedEvent& e) { Count(e.Node()); });
    // A move of several nodes costs one step, so the first node stands for them all; an empty list
    // becomes nullptr, which Count drops.
    _subscriber.Subscribe<NodesMovedEvent>(
        [this](const NodesMovedEvent& e) { Count(e.Nodes().empty() ? nullptr : e.Nodes().front()); });
    _subscriber.Subscribe<NodeWillMoveOutEvent>([this](const NodeWillMoveOutEvent& e) { Count(e.Node()); });
    _subscriber.Subscribe<StrangeNodeWillMoveOutEvent>(
        [this](const StrangeNodeWillMoveOutEvent& e) { Count(e.Nodes().empty() ? nullptr : e.Nodes().front()); });
    _subscriber.Subscribe<NodeWillDestroyEvent>([this](const NodeWillDestroyEvent& e) {
        // An arrow that slid into the saw has paid with its slide.
        if (e.Node() != nullptr && e.Node()->Index() == e.OriginIndex()) Count(e.Node());
    });
}

void StepCounter::Count(const NodeBase* node) {
    if (_level == nullptr || node == nullptr || node->GetLevel() != _level) return;
    _level->ReduceStep();
    ++_used;
}

} // namespace levelcheck
