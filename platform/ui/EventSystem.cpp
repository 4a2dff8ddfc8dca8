/*
 * Turns queued pointer, text, key and scroll input into calls on scene object components. The Post
 * methods only store input; the engine's PointerDispatch hook runs Dispatch, which handles it in
 * order. A press finds its targets by raycast and records them under the pointer's id, and later
 * moves, releases and cancels go to those recorded targets, with a second raycast deciding whether
 * a release is a click. Text and keys go to the selected object. Handlers can change the pointer
 * table while they run, so they receive copies of the event data and entries are looked up again
 * afterwards.
 */
#include "platform/ui/EventSystem.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace pk {
namespace {
// Like the rest of the engine, a component being destroyed hears nothing more.
bool Live(const Component& c) { return c.IsActiveAndEnabled() && !c.IsPendingDestroy(); }

template <class Handler>
bool Takes(const SceneObject& object) {
    for (Component* c : object.GetComponents<Component>())
        if (Live(*c) && dynamic_cast<Handler*>(c) != nullptr) return true;
    return false;
}

// The first object, from this one upwards, with a live component taking the event.
template <class Handler>
SceneObject* FindHandler(SceneObject* from) {
    for (SceneObject* o = from; o != nullptr; o = o->Parent())
        if (Takes<Handler>(*o)) return o;
    return nullptr;
}

template <class Handler, class Call>
void Execute(const Ref<SceneObject>& target, Call&& call) {
    // The reference gives null once its object is gone, so an event for a lost target is dropped.
    SceneObject* object = target.Get();
    if (object == nullptr) return;
    for (Component* c : object->GetComponents<Component>()) {
        // Tested just before each call, because an earlier handler may have disabled or destroyed
        // this component.
        if (!Live(*c)) continue;
        if (auto* h = dynamic_cast<Handler*>(c)) call(*h);
    }
}

bool Interactable(const SceneObject& object) { return CanvasGroup::StateOf(object).interactable; }
} // namespace

EventSystem::EventSystem(Engine& engine) : _engine(engine) {
    // The hook captures this object, so the destructor has to remove it.
    _hook = _engine.AddHook(FramePhase::PointerDispatch, [this] { Dispatch(); });
    _live.push_back(this);
}

EventSystem::~EventSystem() {
    _engine.RemoveHook(_hook);
    std::erase(_live, this);
}

void EventSystem::Post(const PointerInput& input) { _queue.push_back({Kind::Pointer, input, {}, {}, 0}); }

void EventSystem::PostCancelAll() {
    // The cancels are queued like other input, so handlers hear of them in the next dispatch, not
    // during this call.
    for (PointerId id : PointersDown()) Post({PointerPhase::Cancel, id, {}});
}

void EventSystem::PostText(std::string utf8) { _queue.push_back({Kind::Text, {}, std::move(utf8), {}, 0}); }

void EventSystem::PostEditKey(EditKey key) { _queue.push_back({Kind::Key, {}, {}, key, 0}); }

void EventSystem::PostScroll(float amount) { _queue.push_back({Kind::Scroll, {}, {}, {}, amount}); }

std::vector<PointerId> EventSystem::PointersDown() const {
    std::vector<PointerId> ids;
    for (const auto& [id, data] : _pointers) ids.push_back(id);
    return ids;
}

void EventSystem::Dispatch() {
    // Taking the queue out first means that input posted by a handler waits for the next dispatch
    // and cannot disturb this loop.
    std::vector<Queued> queue = std::move(_queue);
    _queue.clear();
    // Scroll is a total for one dispatch: amounts of 1 and -3 leave -2, and a dispatch without
    // scroll input leaves 0.
    _scroll = 0;
    for (const Queued& q : queue) {
        switch (q.kind) {
        case Kind::Pointer:
            switch (q.pointer.phase) {
            case PointerPhase::Down: Down(q.pointer.id, q.pointer.position); break;
            case PointerPhase::Move: Move(q.pointer.id, q.pointer.position); break;
            case PointerPhase::Up: Up(q.pointer.id, q.pointer.position); break;
            case PointerPhase::Cancel: Cancel(q.pointer.id); break;
            }
            break;
        case Kind::Text:
            Execute<ITextInputHandler>(_selected, [&](ITextInputHandler& h) { h.OnTextInput(q.text); });
            break;
        case Kind::Key:
            Execute<ITextInputHandler>(_selected, [&](ITextInputHandler& h) { h.OnEditKey(q.key); });
            break;
        case Kind::Scroll: _scroll += q.scroll; break;
        }
    }
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screen) const {
    struct Candidate {
        SortKey key;
        Graphic* graphic;
    };
    std::vector<Candidate> found;
    for (std::size_t i = 0; i < _engine.RootCount(); ++i) {
        for (Graphic* g : _engine.Root(i).GetComponentsInChildren<Graphic>()) {
            if (!g->RaycastTarget() || !g->IsActiveAndEnabled() || g->IsPendingDestroy()) continue;
            const Canvas* canvas = g->GetCanvas();
            // Without a canvas there is no sorting key to compare, and a group that lets the
            // pointer through takes its graphics out here.
            if (canvas == nullptr || !g->GroupState().blocksRaycasts) continue;
            if (g->Raycast(screen)) found.push_back({canvas->EffectiveSortKey(), g});
        }
    }
    // Draw order is sorting key, then hierarchy; the pointer meets it from the top.
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        // Layers decide first and orders count only within a layer; the stable sort keeps equal
        // keys in hierarchy order.
        return a.key.layer != b.key.layer ? a.key.layer < b.key.layer : a.key.order < b.key.order;
    });
    std::vector<Graphic*> out;
    out.reserve(found.size());
    // Walking backwards puts the topmost first. Graphics A, B and C with orders 0, 1 and 0 in one
    // layer sort to A, C, B and are returned as B, C, A.
    for (auto it = found.rbegin(); it != found.rend(); ++it) out.push_back(it->graphic);
    return out;
}

SceneObject* EventSystem::Raycast(Vector2 screen) const {
    const std::vector<Graphic*> hits = RaycastAll(screen);
    return hits.empty() ? nullptr : &hits.front()->Owner();
}

void EventSystem::SetSelected(SceneObject* object) {
    if (_selected.Get() == object) return;
    // The old selection is kept aside and the new one stored before any handler runs, so
    // OnDeselect already sees the new selection.
    const Ref<SceneObject> previous = _selected;
    _selected = object;
    Execute<ISelectHandler>(previous, [](ISelectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(_selected, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Down(PointerId id, Vector2 position) {
    // With multi-touch off, a press is ignored while a different pointer is held. It is not
    // recorded, so its later moves and release are dropped too. The same id passes, to be dealt
    // with as a repeated press below.
    if (!_multiTouchEnabled && std::any_of(_pointers.begin(), _pointers.end(), [id](const auto& p) { return p.first != id; }))
        return;
    if (_pointers.count(id) != 0) {
        Log::Warning("ui: pointer " + std::to_string(id) + " went down twice; the first press is cancelled");
        Cancel(id);
    }
    PointerEventData data;
    data.pointerId = id;
    data.position = data.pressPosition = position;
    SceneObject* hit = Raycast(position);
    data.hit = hit;
    if (hit == nullptr || !Interactable(*hit)) {
        // Pressing empty space clears the selection, while pressing something not interactable
        // leaves it alone.
        if (hit == nullptr) SetSelected(nullptr);
        // The pointer is still recorded as down, but with no press or drag target its later events
        // reach no handler.
        _pointers[id] = data;
        return;
    }
    // When nothing from the hit upwards takes selection, this passes null and so clears it.
    SetSelected(FindHandler<ISelectHandler>(hit));
    SceneObject* press = FindHandler<IPointerDownHandler>(hit);
    // An object that only handles clicks still has to be recorded as pressed, because Up compares
    // the click target with it.
    if (press == nullptr) press = FindHandler<IPointerClickHandler>(hit);
    data.press = press;
    data.drag = FindHandler<IDragHandler>(hit);
    data.eligibleForClick = true;
    // Recorded before OnPointerDown runs, so a handler asking for the pointers down finds this
    // one.
    _pointers[id] = data;
    const PointerEventData copy = data;
    Execute<IPointerDownHandler>(copy.press, [&](IPointerDownHandler& h) { h.OnPointerDown(copy); });
}

void EventSystem::Move(PointerId id, Vector2 position) {
    auto it = _pointers.find(id);
    if (it == _pointers.end()) return;
    PointerEventData& data = it->second;
    data.delta = position - data.position;
    data.position = position;
    if (data.delta == Vector2{}) return;
    if (!data.drag) return;

    if (!data.dragging) {
        const Vector2 d = position - data.pressPosition;
        // The distance is taken from where the press began, not from the last position. With a
        // threshold of 10, two moves of 6 to the right start the drag on the second, at 12.
        if (std::hypot(d.x, d.y) < _dragThreshold) return;
        data.dragging = true;
        // Once a drag has begun, the release can no longer count as a click, even back over the
        // pressed object.
        data.eligibleForClick = false;
        PointerEventData copy = data;
        Execute<IBeginDragHandler>(copy.drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(copy); });
        // OnBeginDrag may have led to this pointer being removed, which would leave the earlier
        // iterator and reference dangling.
        auto again = _pointers.find(id);
        if (again == _pointers.end()) return;
        // When the drag belongs to another object, such as a list around a pressed button, the
        // pressed one is let go now. Clearing press keeps Up from sending it a second OnPointerUp.
        if (again->second.press && again->second.press != again->second.drag) {
            const Ref<SceneObject> letGo = again->second.press;
            again->second.press = nullptr;
            copy = again->second;
            Execute<IPointerUpHandler>(letGo, [&](IPointerUpHandler& h) { h.OnPointerUp(copy); });
        }
    }
    auto now = _pointers.find(id);
    if (now == _pointers.end()) return;
    const PointerEventData copy = now->second;
    // The move that starts a drag also reaches OnDrag, right after OnBeginDrag.
    Execute<IDragHandler>(copy.drag, [&](IDragHandler& h) { h.OnDrag(copy); });
}

SceneObject* EventSystem::ClickTargetAt(Vector2 position) const {
    SceneObject* hit = Raycast(position);
    if (hit == nullptr || !Interactable(*hit)) return nullptr;
    return FindHandler<IPointerClickHandler>(hit);
}

void EventSystem::Up(PointerId id, Vector2 position) {
    if (_pointers.count(id) == 0) return;
    // Handling the last position as a move first delivers the remaining drag distance, and lets a
    // release far from the press become a drag instead of a click.
    Move(id, position);
    auto it = _pointers.find(id);
    if (it == _pointers.end()) return;
    const PointerEventData data = it->second;
    // The entry goes before the handlers run, so to them the pointer is already up; they work from
    // the copy.
    _pointers.erase(it);
    Execute<IPointerUpHandler>(data.press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The click target is looked up again after OnPointerUp, so what that handler changed counts.
    // Press is tested first because two nulls would compare equal.
    if (data.eligibleForClick && data.press && ClickTargetAt(position) == data.press.Get())
        Execute<IPointerClickHandler>(data.press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (data.dragging) Execute<IEndDragHandler>(data.drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
}

void EventSystem::Cancel(PointerId id) {
    auto it = _pointers.find(id);
    if (it == _pointers.end()) return;
    const PointerEventData data = it->second;
    _pointers.erase(it);
    // A cancelled press gets OnPointerCancel in place of OnPointerUp and never a click, but a drag
    // under way still gets its OnEndDrag.
    Execute<IPointerCancelHandler>(data.press, [&](IPointerCancelHandler& h) { h.OnPointerCancel(data); });
    if (data.dragging) Execute<IEndDragHandler>(data.drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
}

} // namespace pk
