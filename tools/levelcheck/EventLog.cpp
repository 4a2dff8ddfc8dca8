/*
 * Collects gameplay events as lines of text. The constructor registers one handler per event type;
 * each turns the event's values into text through the Text overloads, joins them with Line and
 * appends the result to _lines, which Take hands over and empties. The text is made during
 * dispatch, so a line shows a piece where it stood then, not where later moves put it.
 */
#include "tools/levelcheck/EventLog.h"

#include "game/gameplay/model/ArrowNode.h"
#include "game/gameplay/model/GameplayEvents.h"
#include "game/gameplay/model/StrangeNode.h"
#include "tools/levelcheck/BoardText.h"

#include <concepts>

namespace levelcheck {

using namespace Ornix::GamePlay;

namespace {

std::string Text(Vector2Int c) { return CellText(c); }
// Exactly bool: a pointer to a piece whose class is not visible here would
// otherwise turn into one silently.
template <std::same_as<bool> B>
std::string Text(B b) {
    return b ? "true" : "false";
}
std::string Text(int n) { return std::to_string(n); }
std::string Text(Direction d) { return DirectionName(d); }

// Gives the kind followed directly by the cell, as in "Arrow(2, 0)", or "none" for a null pointer.
std::string Text(const NodeBase* node) {
    if (node == nullptr) return "none";
    return std::string(KindName(node->Type())) + Text(node->Index());
}

// Serves lists of pieces and of cells alike, giving for example "[(1, 0), (2, 0)]". Deduction
// needs an actual std::span; a vector would not match.
template <class T>
std::string Text(std::span<T> list) {
    std::string s = "[";
    for (std::size_t i = 0; i < list.size(); ++i) s += (i ? ", " : "") + Text(list[i]);
    return s + "]";
}

template <class... T>
std::string Line(const char* name, const T&... values) {
    std::string s = std::string(name) + "(";
    // The comma fold below runs left to right, and first holds back the separator before the first
    // value: Line("X", 1, true) gives "X(1, true)", and no values give "X()".
    bool first = true;
    ((s += (first ? "" : ", ") + Text(values), first = false), ...);
    return s + ")";
}

} // namespace

EventLog::EventLog() {
    auto& s = _subscriber;
    // The handlers keep a reference to this member, so the log must not be copied or moved, which
    // the deleted copy operations rule out.
    auto& out = _lines;
// #Event makes the printed name from the type itself. __VA_OPT__ adds the comma only when values
// follow; GameFailedEvent has none, which also leaves e unused.
#define PK_LOG(Event, ...) \
    s.Subscribe<Event>([&out]([[maybe_unused]] const Event& e) { out.push_back(Line(#Event __VA_OPT__(, ) __VA_ARGS__)); })
    PK_LOG(NodeMovedEvent, e.Node(), e.Offset());
    PK_LOG(NodeMoveBlockedEvent, e.Node(), e.Direction());
    PK_LOG(NodeWillMoveOutEvent, e.Node());
    PK_LOG(NodeWillDestroyEvent, e.Node(), e.OriginIndex());
    PK_LOG(NodeRemovedEvent, e.Node());
    PK_LOG(NodeClickEndedEvent, e.Node());
    PK_LOG(NodeHammeredEvent, e.Node());
    PK_LOG(SpecialNodeClickedEvent, e.Node(), e.IsClick());
    PK_LOG(NodesMovedEvent, e.Nodes(), e.OriginIndexList());
    PK_LOG(StrangeNodeMoveBlockedEvent, e.Nodes(), e.Direction());
    PK_LOG(StrangeNodeWillMoveOutEvent, e.Nodes(), e.OriginIndexList());
    PK_LOG(NodeRotateStateEvent, e.IsSuccess());
    PK_LOG(NodeDestroyOnRotateEvent, e.Node());
    PK_LOG(NodeDoRotateAnimationEvent, e.Node(), e.OldVector2Int());
    PK_LOG(NodeWillRotateEvent, e.Node(), e.Opposite());
    PK_LOG(ClickWheelNodeEvent, e.Node());
    PK_LOG(NodeRestoredEvent, e.Node(), e.WasDestroyed(), e.OriginIndex());
    PK_LOG(NodeRestoredDestroyEvent, e.Node(), e.OriginIndex());
    PK_LOG(NodeBlockerCountChangedEvent, e.Node(), e.LeftCount());
    PK_LOG(LevelDeadlockedEvent, e.IsDead());
    PK_LOG(GameFailedEvent);
#undef PK_LOG
}

std::vector<std::string> EventLog::Take() {
    // Swapping empties the member without replacing the vector object, so the handlers' reference
    // stays valid.
    std::vector<std::string> lines;
    lines.swap(_lines);
    return lines;
}

} // namespace levelcheck
