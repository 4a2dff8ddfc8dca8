#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"

#include <map>

// Turns presses, drags, two-finger pinches and the mouse wheel on its object
// into touch events for templates: down, up and click at a position, moves
// with their delta, and scale steps (spreading the fingers or turning the
// wheel up gives a negative value). Positions are screen pixels, z = 0.
class MouseTouchListening : public pk::Component {
public:
    pk::UiEvent<pk::Vector3> FunTouchOptDown;
    pk::UiEvent<pk::Vector3> FunTouchOptUp;
    pk::UiEvent<pk::Vector3> FunTouchOptClick;
    pk::UiEvent<pk::Vector3, pk::Vector3> FunTouchOptMove;   // position, delta
    pk::UiEvent<pk::Vector3, float> FunTouchOptScale;        // centre, amount

    void OnPointerDown(const pk::PointerEventData& data);
    void OnPointerUp(const pk::PointerEventData& data);
    void OnDrag(const pk::PointerEventData& data);
    void OnCancel(const pk::PointerEventData& data) { OnPointerUp(data); }

    bool Moved() const { return _bMove; }
    std::size_t TouchCount() const { return _dictTouch.size(); }

protected:
    void Awake() override;
    void Update() override;

private:
    std::map<pk::PointerId, pk::Vector2> _dictTouch;
    bool _bMove = false;
};
