/*
 * Tracks each pressed pointer's last position and derives gestures from how many are down. One
 * pointer gives moves, two give scale steps, and more only have their positions updated. Down is
 * reported for the first pointer and up for the last, with a click before it if nothing was
 * dragged in between.
 */
#include "game/ui/controls/MouseTouchListening.h"

#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"

#include <cmath>

namespace {
pk::Vector3 At(pk::Vector2 p) { return {p.x, p.y, 0}; }
float Distance(pk::Vector2 a, pk::Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
} // namespace

void MouseTouchListening::Awake() {
    auto* trigger = Owner().GetComponent<pk::EventTrigger>();
    if (trigger == nullptr) trigger = &Owner().AddComponent<pk::EventTrigger>();
    using Type = pk::EventTriggerType;
    trigger->Add(Type::PointerDown, [this](const pk::PointerEventData& d) { OnPointerDown(d); });
    trigger->Add(Type::PointerUp, [this](const pk::PointerEventData& d) { OnPointerUp(d); });
    trigger->Add(Type::Drag, [this](const pk::PointerEventData& d) { OnDrag(d); });
    trigger->Add(Type::PointerCancel, [this](const pk::PointerEventData& d) { OnCancel(d); });
}

void MouseTouchListening::Update() {
    const pk::EventSystem* events = pk::EventSystem::Current();
    if (events == nullptr) return;
    const float axis = events->ScrollDelta();
    // One wheel step of 1 gives -500; the centre is zero, not the pointer's position.
    if (axis != 0) FunTouchOptScale.Invoke({0, 0, 0}, axis * -500);
}

void MouseTouchListening::OnPointerDown(const pk::PointerEventData& data) {
    _dictTouch[data.pointerId] = data.position;
    if (_dictTouch.size() != 1) return;
    _bMove = false;
    FunTouchOptDown.Invoke(At(data.position));
}

void MouseTouchListening::OnDrag(const pk::PointerEventData& data) {
    // A drag by any finger rules out the click until the next first press.
    _bMove = true;
    if (_dictTouch.size() == 1) {
        const pk::Vector2 last = _dictTouch.begin()->second;
        const pk::Vector2 delta = data.position - last;
        FunTouchOptMove.Invoke(At(data.position), At(delta));
        _dictTouch[data.pointerId] = data.position;
        return;
    }
    // Positions stay current, so when fingers lift, the next pinch or move starts without a jump.
    if (_dictTouch.size() != 2) {
        _dictTouch[data.pointerId] = data.position;
        return;
    }
    // Both positions are read before the update, so d0 is the old spread. Fingers at x 100 and
    // 200, the second moving to 230, give 100 and 130: an amount of -30 around the old centre,
    // 150.
    const pk::Vector2 a = _dictTouch.begin()->second, b = std::next(_dictTouch.begin())->second;
    const float d0 = Distance(a, b);
    _dictTouch[data.pointerId] = data.position;
    const float d1 = Distance(_dictTouch.begin()->second, std::next(_dictTouch.begin())->second);
    if (d1 != d0) FunTouchOptScale.Invoke(At((a + b) * 0.5f), -(d1 - d0));
}

void MouseTouchListening::OnPointerUp(const pk::PointerEventData& data) {
    // A pointer that is not tracked, such as one already released, reports nothing.
    if (_dictTouch.erase(data.pointerId) == 0) return;
    if (!_dictTouch.empty()) return;
    if (!_bMove) FunTouchOptClick.Invoke(At(data.position));
    FunTouchOptUp.Invoke(At(data.position));
}
