#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Vector2.h"

#include <string_view>

namespace pk {

// Pointers share one numbering: the left mouse button is -1, touches count
// from 0 (the lowest number not held by another finger).
using PointerId = int;
inline constexpr PointerId kMousePointer = -1;

// What a handler learns about a pointer. Positions are screen pixels,
// origin bottom-left, y up.
struct PointerEventData {
    PointerId pointerId = kMousePointer;
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;               // since the previous event of this pointer
    Ref<SceneObject> hit;        // the topmost raycast target under the pointer at the press
    Ref<SceneObject> press;      // the object taking down, up and click
    Ref<SceneObject> drag;       // the object taking the drag events
    bool dragging = false;
    bool eligibleForClick = false;
};

// Handler interfaces that components implement. An event goes to the first
// object, from the one hit upwards, that has an active and enabled component
// taking it, and there to every such component in the order added.
class IPointerDownHandler {
public:
    virtual void OnPointerDown(const PointerEventData& data) = 0;

protected:
    ~IPointerDownHandler() = default;
};

class IPointerUpHandler {
public:
    virtual void OnPointerUp(const PointerEventData& data) = 0;

protected:
    ~IPointerUpHandler() = default;
};

// Up over the same object that took the down, with no drag in between.
class IPointerClickHandler {
public:
    virtual void OnPointerClick(const PointerEventData& data) = 0;

protected:
    ~IPointerClickHandler() = default;
};

class IBeginDragHandler {
public:
    virtual void OnBeginDrag(const PointerEventData& data) = 0;

protected:
    ~IBeginDragHandler() = default;
};

class IDragHandler {
public:
    virtual void OnDrag(const PointerEventData& data) = 0;

protected:
    ~IDragHandler() = default;
};

class IEndDragHandler {
public:
    virtual void OnEndDrag(const PointerEventData& data) = 0;

protected:
    ~IEndDragHandler() = default;
};

// The press ended without a release (the touch was taken away, the app lost
// focus); it comes instead of the up, and no click follows.
class IPointerCancelHandler {
public:
    virtual void OnPointerCancel(const PointerEventData& data) = 0;

protected:
    ~IPointerCancelHandler() = default;
};

// Keyboard focus, for input fields: the selected object gets typed text.
class ISelectHandler {
public:
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;

protected:
    ~ISelectHandler() = default;
};

enum class EditKey { Backspace, Return };

class ITextInputHandler {
public:
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnEditKey(EditKey key) = 0;

protected:
    ~ITextInputHandler() = default;
};

} // namespace pk
