/*
 * Turns boards and gameplay events into plain text, so that tests can compare whole event
 * sequences as lists of strings. Pieces collects nodes in call order and Build hands them to a
 * Level in one go; EventRecorder subscribes one lambda per event type, which formats the payload
 * through Line and the Text overloads. Formatting happens while the event is dispatched, so a
 * recorded cell is where the node stands at that moment, not where it ends up later.
 */
#include "BoardFixture.h"

namespace boardtest {

std::string Text(Vector2Int c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

// A null node gives "none". Strange nodes print as "Cube", so one at (0, 2) becomes "Cube(0, 2)".
std::string Text(const NodeBase* node) {
    if (node == nullptr) return "none";
    const char* kind = "?";
    switch (node->Type()) {
    case NodeType::Arrow: kind = "Arrow"; break;
    case NodeType::Saw: kind = "Saw"; break;
    case NodeType::Wheel: kind = "Wheel"; break;
    case NodeType::Strange: kind = "Cube"; break;
    }
    return kind + Text(node->Index());
}

std::string Text(Direction d) {
    switch (d) {
    case Direction::Left: return "Left";
    case Direction::Right: return "Right";
    case Direction::Up: return "Up";
    case Direction::Down: return "Down";
    default: return "None";
    }
}

// Payload formatting for the recorder.
std::string Text(bool b) { return b ? "true" : "false"; }
std::string Text(int n) { return std::to_string(n); }
std::string Text(StrangeNodeList nodes) {
    std::string s = "[";
    for (std::size_t i = 0; i < nodes.size(); ++i) s += (i ? ", " : "") + boardtest::Text(nodes[i]);
    return s + "]";
}
std::string Text(IndexList cells) {
    std::string s = "[";
    for (std::size_t i = 0; i < cells.size(); ++i) s += (i ? ", " : "") + boardtest::Text(cells[i]);
    return s + "]";
}
// The fold runs left to right and first suppresses the separator before the first value, so true
// and 2 give "Name(true, 2)". The bool and int overloads of Text must be declared above this
// template, because argument-dependent lookup finds nothing for built-in types.
template <class... T>
std::string Line(const char* name, const T&... values) {
    std::string s = std::string(name) + "(";
    bool first = true;
    ((s += (first ? "" : ", ") + Text(values), first = false), ...);
    return s + ")";
}

Pieces& Pieces::Add(std::unique_ptr<NodeBase> node, int lock) {
    // The raw pointer stays good after the move below: moving the unique_ptr or growing the vector
    // leaves the node itself in place. A lock of zero or less adds no blocker.
    if (lock > 0) node->SetBlocker(std::make_unique<NodeBlocker>(lock, node.get()));
    _nodes.push_back(std::move(node));
    return *this;
}

Pieces& Pieces::Arrow(Vector2Int c, Direction d, int lock) { return Add(std::make_unique<ArrowNode>(c, d, ""), lock); }
Pieces& Pieces::Saw(Vector2Int c, int lock) { return Add(std::make_unique<SawNode>(c), lock); }
Pieces& Pieces::Wheel(Vector2Int c, Ornix::GamePlay::Wheel arms, int lock) {
    return Add(std::make_unique<WheelNode>(c, arms), lock);
}
Pieces& Pieces::Cube(Vector2Int c, Direction d, const std::string& group, int lock) {
    return Add(std::make_unique<StrangeNode>(c, d, group, ""), lock);
}

// Leaves the builder empty, so the same Pieces can start another board. If Setup throws on a
// refused board, the unique_ptr frees the half-made level and the exception reaches the test.
std::unique_ptr<Level> Pieces::Build(int steps, LevelHost* host) {
    auto level = std::make_unique<Level>(host);
    level->Init(1, steps);
    level->Setup(std::move(_nodes));
    level->UpdateWheelInfo();
    _nodes.clear();
    return level;
}

EventRecorder::EventRecorder() {
    auto& s = _subscriber;
    auto& ev = events;
// Each lambda keeps a reference to the events member, so a recorder must stay where it was
// constructed. __VA_OPT__ drops the comma when an event has no payload, and GameFailedEvent
// records as "GameFailedEvent()".
#define PK_RECORD(Event, ...) s.Subscribe<Event>([&ev]([[maybe_unused]] const Event& e) { ev.push_back(Line(#Event __VA_OPT__(,) __VA_ARGS__)); })
    PK_RECORD(NodeMovedEvent, e.Node(), e.Offset());
    PK_RECORD(NodeMoveBlockedEvent, e.Node(), e.Direction());
    PK_RECORD(NodeWillMoveOutEvent, e.Node());
    PK_RECORD(NodeWillDestroyEvent, e.Node(), e.OriginIndex());
    PK_RECORD(NodeRemovedEvent, e.Node());
    PK_RECORD(NodeClickEndedEvent, e.Node());
    PK_RECORD(NodeTouchEvent, e.IsDown(), e.Node(), e.IsUpInSameNode());
    PK_RECORD(NodeHammeredEvent, e.Node());
    PK_RECORD(SpecialNodeClickedEvent, e.Node(), e.IsClick());
    PK_RECORD(SpecialNodeSpawnEvent, e.Node());
    PK_RECORD(NodesMovedEvent, e.Nodes(), e.OriginIndexList());
    PK_RECORD(StrangeNodeMoveBlockedEvent, e.Nodes(), e.Direction());
    PK_RECORD(StrangeNodeWillMoveOutEvent, e.Nodes(), e.OriginIndexList());
    PK_RECORD(NodeRotateStateEvent, e.IsSuccess());
    PK_RECORD(NodeDestroyOnRotateEvent, e.Node());
    PK_RECORD(NodeDoRotateAnimationEvent, e.Node(), e.OldVector2Int());
    PK_RECORD(NodeWillRotateEvent, e.Node(), e.Opposite());
    PK_RECORD(ClickWheelNodeEvent, e.Node());
    PK_RECORD(NodeRestoredEvent, e.Node(), e.WasDestroyed(), e.OriginIndex());
    PK_RECORD(NodeRestoredDestroyEvent, e.Node(), e.OriginIndex());
    PK_RECORD(NodeBlockerCountChangedEvent, e.Node(), e.LeftCount());
    PK_RECORD(LevelDeadlockedEvent, e.IsDead());
    PK_RECORD(GameFailedEvent);
    PK_RECORD(HammerActivateChangeEvent, e.HammerActivation());
#undef PK_RECORD
}

} // namespace boardtest
