#pragma once

#include "platform/engine/PhaseHooks.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerEvents.h"

#include <map>
#include <string>
#include <vector>

namespace pk {

class Engine;
class Graphic;
class SceneObject;

enum class PointerPhase { Down, Move, Up, Cancel };

// One raw pointer event from a device or a script; screen pixels, y up.
struct PointerInput {
    PointerPhase phase = PointerPhase::Down;
    PointerId id = kMousePointer;
    Vector2 position;
};

// Turns raw pointer events into handler calls on UI objects. Sources post
// during the platform-events phase; everything posted is delivered, in
// order, in the pointer-dispatch phase of the same frame.
//
// A press goes to the topmost raycast target under the pointer, in reverse
// draw order (canvas sorting, then hierarchy), skipping graphics under a
// canvas group that does not block raycasts. A hit under a group that is
// not interactable is swallowed: nothing below it gets the press, and
// nothing else does either. Per pointer:
//   down    OnPointerDown to the press target
//   move    once the pointer is DragThreshold pixels from where it went down:
//           OnBeginDrag to the drag target, OnPointerUp to the press target if
//           that is another object (it lets go), then OnDrag; later moves OnDrag
//   up      OnPointerUp to the press target (unless it let go), OnPointerClick
//           to it when no drag began and the pointer is over it again, then
//           OnEndDrag when dragging
//   cancel  OnPointerCancel to the press target instead of the up, no click,
//           then OnEndDrag when dragging
// An up carries a position and moves there first. A second down of a held
// pointer cancels the first press. Moves and ups of a pointer that is not
// down are ignored.
class EventSystem {
public:
    static constexpr float kDefaultDragThreshold = 10;

    explicit EventSystem(Engine& engine);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels < 0 ? 0 : pixels; }

    // Device-wide, as on a phone: with multi-touch off, a pointer that goes
    // down while another is held is ignored until it is lifted.
    static bool MultiTouchEnabled() { return _multiTouchEnabled; }
    static void SetMultiTouchEnabled(bool enabled) { _multiTouchEnabled = enabled; }

    void Post(const PointerInput& input);
    // A cancel for every pointer that is down (focus lost, window left).
    void PostCancelAll();
    // Typed text and editing keys go to the selected object.
    void PostText(std::string utf8);
    void PostEditKey(EditKey key);
    // The mouse wheel: the sum posted before this frame's dispatch, readable for the rest of the frame.
    void PostScroll(float amount);
    float ScrollDelta() const { return _scroll; }
    // The event system made last and still alive (components read the wheel from it); nullptr when none.
    static EventSystem* Current() { return _live.empty() ? nullptr : _live.back(); }

    // What the pointer-dispatch hook runs; callable directly by tests.
    void Dispatch();

    // Raycast targets under a screen point, topmost first.
    std::vector<Graphic*> RaycastAll(Vector2 screen) const;
    // The object of the topmost one; nullptr when none.
    SceneObject* Raycast(Vector2 screen) const;

    bool IsPointerDown(PointerId id) const { return _pointers.count(id) != 0; }
    std::vector<PointerId> PointersDown() const;

    SceneObject* Selected() const { return _selected.Get(); }
    // Deselects the previous object and selects this one (nullptr: none).
    void SetSelected(SceneObject* object);

private:
    enum class Kind { Pointer, Text, Key, Scroll };
    struct Queued {
        Kind kind;
        PointerInput pointer;
        std::string text;
        EditKey key = EditKey::Backspace;
        float scroll = 0;
    };

    void Down(PointerId id, Vector2 position);
    void Move(PointerId id, Vector2 position);
    void Up(PointerId id, Vector2 position);
    void Cancel(PointerId id);
    SceneObject* ClickTargetAt(Vector2 position) const;

    Engine& _engine;
    HookId _hook = 0;
    float _dragThreshold = kDefaultDragThreshold;
    std::vector<Queued> _queue;
    std::map<PointerId, PointerEventData> _pointers;
    Ref<SceneObject> _selected;
    float _scroll = 0;
    float _scrollPending = 0;
    static inline bool _multiTouchEnabled = true;
    static inline std::vector<EventSystem*> _live;
};

} // namespace pk
