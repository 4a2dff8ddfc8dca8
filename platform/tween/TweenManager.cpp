/*
 * Owns the cores and drives them from a frame hook. Make stores a core in a slot and lists it in
 * _top; Update then moves the clock of the playing entries that have no parent. Killing only marks
 * a core and queues its slot in _dead, because callbacks of that core may still be on the stack.
 * Compact frees the queue once _busy is back at zero, so code that runs callbacks raises _busy
 * first. After a call that may reach Compact at zero, a killed core must not be touched.
 */
#include "platform/tween/TweenManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/SequenceCore.h"
#include "platform/tween/ValueTween.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace pk {
namespace {
TweenManager* g_current = nullptr;
// Serials are never reused, across managers too, so a stale handle never
// reaches a newer tween that took its slot.
std::uint64_t g_nextSerial = 1;

Transform* TransformOf(ObjectId id) {
    // The cast relies on the id being that of a transform's owner, which is where On takes it
    // from. The lookup is repeated on each access, so no pointer is kept between frames.
    auto* object = static_cast<SceneObject*>(EngineObject::Lookup(id));
    return object ? &object->GetTransform() : nullptr;
}

// A getter and setter on one transform that do nothing once it is gone.
template <class T>
struct Access {
    std::function<T()> get;
    std::function<void(T)> set;
};

template <class T, class Read, class Write>
Access<T> On(const Transform& transform, Read read, Write write) {
    // The closures hold the id and not the transform, so they may outlive it. Reading a missing
    // object then gives T{}, and writing to it does nothing.
    const ObjectId id = transform.Owner().Id();
    return {[id, read] {
                const Transform* t = TransformOf(id);
                return t ? read(*t) : T{};
            },
            [id, write](T value) {
                if (Transform* t = TransformOf(id)) write(*t, value);
            }};
}

Access<Vector3> LocalPosition(const Transform& tf) {
    return On<Vector3>(tf, [](const Transform& t) { return t.LocalPosition(); },
                       [](Transform& t, Vector3 v) { t.SetLocalPosition(v); });
}
Access<Vector3> WorldPosition(const Transform& tf) {
    return On<Vector3>(tf, [](const Transform& t) { return t.Position(); },
                       [](Transform& t, Vector3 v) { t.SetPosition(v); });
}
Access<Vector3> LocalScale(const Transform& tf) {
    return On<Vector3>(tf, [](const Transform& t) { return t.LocalScale(); },
                       [](Transform& t, Vector3 v) { t.SetLocalScale(v); });
}
Access<float> LocalAngle(const Transform& tf) {
    return On<float>(tf, [](const Transform& t) { return t.LocalRotation(); },
                     [](Transform& t, float v) { t.SetLocalRotation(v); });
}
} // namespace

TweenManager::TweenManager(Engine& engine) : _engine(engine) {
    if (g_current) throw std::logic_error("a TweenManager already lives");
    // One more than both capacities together, because slot 0 is taken for good by the empty entry.
    _slots.reserve(_tweenCapacity + _sequenceCapacity + 1);
    _slots.emplace_back();  // slot 0 stays empty: an empty handle never resolves
    _top.reserve(_tweenCapacity + _sequenceCapacity);
    Clock& clock = engine.GetClock();
    _hook = engine.AddHook(FramePhase::Tweens, [this, &clock] { Update(clock.DeltaTime(), clock.UnscaledDeltaTime()); });
    // Set last, so a constructor that throws earlier leaves no current manager behind.
    g_current = this;
}

TweenManager::~TweenManager() {
    _engine.RemoveHook(_hook);
    // Freed from a moved-out table: a capture's destructor that reaches for
    // the manager finds it empty rather than half destroyed.
    ++_busy;
    auto slots = std::move(_slots);
    _slots.clear();
    _top.clear();
    // While these cores are destroyed, g_current is still set, but Resolve finds no slot in the
    // empty table and answers nullptr. The raised _busy makes any Compact return at once.
    slots.clear();
    g_current = nullptr;
}

TweenManager& TweenManager::Current() {
    if (!g_current) throw std::logic_error("no TweenManager lives");
    return *g_current;
}

bool TweenManager::HasCurrent() { return g_current != nullptr; }

void TweenManager::SetCapacity(std::size_t tweens, std::size_t sequences) {
    // A capacity below the live count is lifted to it: asking for 10 with 25 tweens live gives 25.
    _tweenCapacity = std::max(tweens, _tweenCount);
    _sequenceCapacity = std::max(sequences, _sequenceCount);
    _slots.reserve(_tweenCapacity + _sequenceCapacity + 1);
    _top.reserve(_tweenCapacity + _sequenceCapacity);
}

void TweenManager::Grow(std::size_t& capacity, std::size_t count, const char* what) {
    // Doubling alone would stay stuck at 0, hence the count as a lower bound. Room for 4 with a
    // fifth made grows to 8; room for 0 with the first made grows to 1.
    const std::size_t grown = std::max(capacity * 2, count);
    Log::Warning("tween capacity exceeded: " + std::to_string(count) + " " + what + " live, room for " +
                 std::to_string(capacity) + "; growing to " + std::to_string(grown));
    // The reference is to one of the two capacity members, so it has to be assigned before the
    // sums below are taken.
    capacity = grown;
    _slots.reserve(_tweenCapacity + _sequenceCapacity + 1);
    _top.reserve(_tweenCapacity + _sequenceCapacity);
}

// Takes a freed slot if there is one, else appends. The fresh serial is what tells the new core
// from the slot's earlier owner. The table may reallocate here, even in the middle of Update, but
// it holds owning pointers, so references to the cores themselves stay valid. A tween meant for a
// sequence is listed in _top too, until it is nested and Compact removes it.
template <class Core>
Core& TweenManager::Make(std::unique_ptr<Core> core) {
    Core& made = *core;
    std::uint32_t slot;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    made.serial = g_nextSerial++;
    made.slot = slot;
    _slots[slot].core = std::move(core);
    _top.push_back(slot);
    if (made.IsSequence()) {
        if (++_sequenceCount > _sequenceCapacity) Grow(_sequenceCapacity, _sequenceCount, "sequences");
    } else if (++_tweenCount > _tweenCapacity) {
        Grow(_tweenCapacity, _tweenCount, "tweens");
    }
    return made;
}

Tween TweenManager::MakeTween(std::unique_ptr<TweenCore> core, const TweenTarget& target) {
    TweenCore& made = Make(std::move(core));
    // Set after Make, and empty for tweens built from plain getters and setters, which then have
    // no target whose death could stop them.
    made.target = target;
    return Tween(made.slot, made.serial);
}

Tween TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return MakeTween(std::make_unique<ValueTween<float>>(std::move(getter), std::move(setter), end, duration), {});
}

Tween TweenManager::To(std::function<int()> getter, std::function<void(int)> setter, int end, float duration) {
    return MakeTween(std::make_unique<ValueTween<int>>(std::move(getter), std::move(setter), end, duration), {});
}

Tween TweenManager::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                       float duration) {
    return MakeTween(std::make_unique<ValueTween<Vector3>>(std::move(getter), std::move(setter), end, duration), {});
}

Tween TweenManager::Count(int from, int to, float duration, std::function<void(int)> onValue) {
    return MakeTween(std::make_unique<ValueTween<int>>(from, to, std::move(onValue), duration), {});
}

Tween TweenManager::Count(float from, float to, float duration, std::function<void(float)> onValue) {
    return MakeTween(std::make_unique<ValueTween<float>>(from, to, std::move(onValue), duration), {});
}

Tween TweenManager::LocalMove(Transform& transform, Vector3 to, float duration) {
    auto a = LocalPosition(transform);
    return MakeTween(std::make_unique<ValueTween<Vector3>>(a.get, a.set, to, duration), transform);
}

Tween TweenManager::LocalMoveX(Transform& transform, float to, float duration) {
    // Only x moves: the other axes stay free for other tweens.
    auto a = On<float>(transform, [](const Transform& t) { return t.LocalPosition().x; },
                       [](Transform& t, float x) {
                           Vector3 p = t.LocalPosition();
                           p.x = x;
                           t.SetLocalPosition(p);
                       });
    return MakeTween(std::make_unique<ValueTween<float>>(a.get, a.set, to, duration), transform);
}

Tween TweenManager::LocalMoveY(Transform& transform, float to, float duration) {
    auto a = On<float>(transform, [](const Transform& t) { return t.LocalPosition().y; },
                       [](Transform& t, float y) {
                           Vector3 p = t.LocalPosition();
                           p.y = y;
                           t.SetLocalPosition(p);
                       });
    return MakeTween(std::make_unique<ValueTween<float>>(a.get, a.set, to, duration), transform);
}

Tween TweenManager::Move(Transform& transform, Vector3 worldTo, float duration) {
    auto a = WorldPosition(transform);
    return MakeTween(std::make_unique<ValueTween<Vector3>>(a.get, a.set, worldTo, duration), transform);
}

Tween TweenManager::LocalMoveBy(Transform& transform, Vector3 change, float duration) {
    auto a = LocalPosition(transform);
    return MakeTween(std::make_unique<AdditiveTween<Vector3>>(a.get, a.set, change, duration), transform);
}

Tween TweenManager::MoveBy(Transform& transform, Vector3 worldChange, float duration) {
    auto a = WorldPosition(transform);
    return MakeTween(std::make_unique<AdditiveTween<Vector3>>(a.get, a.set, worldChange, duration), transform);
}

// Moves in a straight line from start to end and adds a parabolic hop on y for each jump. The
// start is read by one closure and used by the other, so both share it through a pointer.
Tween TweenManager::LocalJump(Transform& transform, Vector3 to, float power, int jumps, float duration) {
    auto a = LocalPosition(transform);
    auto start = std::make_shared<Vector3>();
    const float arcs = static_cast<float>(std::max(jumps, 1));
    auto begin = [start, get = a.get] { *start = get(); };
    auto apply = [start, set = a.set, to, power, arcs](float e) {
        // With power 3 and 2 jumps, e = 0.25 gives u = 0.5, phase 0.5 and height 3 * 4 * 0.5 * 0.5
        // = 3, the top of the first hop. At e = 0.5, u is 1, the phase drops to 0 and the height
        // is 0 between the hops.
        const float u = e * arcs;
        // From 1 on the height is held at 0. Without this, an ease that overshoots to 1.1 would
        // start another hop with phase 0.1.
        const float phase = e >= 1 ? 0 : u - std::floor(u);
        const float height = power * 4 * phase * (1 - phase);
        set(LerpValue(*start, to, e) + Vector3{0, height, 0});
    };
    return MakeTween(std::make_unique<ProgressTween>(std::move(begin), std::move(apply), duration), transform);
}

Tween TweenManager::LocalPath(Transform& transform, const BezierCurve& curve, float duration) {
    auto a = LocalPosition(transform);
    // The curve is copied into the closure, so the caller's may go away. Positions come from the
    // curve alone, which is why no begin step is passed and the transform's own place is not read.
    auto apply = [curve, set = a.set](float e) { set(curve.Evaluate(e)); };
    return MakeTween(std::make_unique<ProgressTween>(nullptr, std::move(apply), duration), transform);
}

Tween TweenManager::Path(Transform& transform, const BezierCurve& worldCurve, float duration) {
    auto a = WorldPosition(transform);
    auto apply = [worldCurve, set = a.set](float e) { set(worldCurve.Evaluate(e)); };
    return MakeTween(std::make_unique<ProgressTween>(nullptr, std::move(apply), duration), transform);
}

Tween TweenManager::LocalRotate(Transform& transform, float degrees, float duration) {
    auto a = LocalAngle(transform);
    return MakeTween(std::make_unique<ValueTween<float>>(a.get, a.set, degrees, duration), transform);
}

Tween TweenManager::Rotate(Transform& transform, float worldDegrees, float duration) {
    auto a = On<float>(transform, [](const Transform& t) { return t.Rotation(); },
                       [](Transform& t, float v) { t.SetRotation(v); });
    return MakeTween(std::make_unique<ValueTween<float>>(a.get, a.set, worldDegrees, duration), transform);
}

Tween TweenManager::LocalRotateBy(Transform& transform, float degrees, float duration) {
    auto a = LocalAngle(transform);
    return MakeTween(std::make_unique<AdditiveTween<float>>(a.get, a.set, degrees, duration), transform);
}

Tween TweenManager::Scale(Transform& transform, Vector3 to, float duration) {
    auto a = LocalScale(transform);
    return MakeTween(std::make_unique<ValueTween<Vector3>>(a.get, a.set, to, duration), transform);
}

Tween TweenManager::Scale(Transform& transform, float uniform, float duration) {
    return Scale(transform, Vector3{uniform, uniform, uniform}, duration);
}

Tween TweenManager::ScaleY(Transform& transform, float to, float duration) {
    auto a = On<float>(transform, [](const Transform& t) { return t.LocalScale().y; },
                       [](Transform& t, float y) {
                           // The scale is read again at each write, so x and z keep what others
                           // gave them in the meantime.
                           Vector3 s = t.LocalScale();
                           s.y = y;
                           t.SetLocalScale(s);
                       });
    return MakeTween(std::make_unique<ValueTween<float>>(a.get, a.set, to, duration), transform);
}

Tween TweenManager::ScaleBy(Transform& transform, Vector3 change, float duration) {
    auto a = LocalScale(transform);
    return MakeTween(std::make_unique<AdditiveTween<Vector3>>(a.get, a.set, change, duration), transform);
}

Tween TweenManager::Fade(HasAlpha& target, float to, float duration) {
    // A cast across to the engine object, which has the id that shows whether the target still
    // lives. It fails, and the call throws, when the HasAlpha is not part of one.
    const auto* object = dynamic_cast<const EngineObject*>(&target);
    if (!object) throw std::invalid_argument("a fade needs a graphic or canvas group that is an engine object");
    const ObjectId id = object->Id();
    HasAlpha* alpha = &target;
    // The raw pointer is used only after the lookup has found the object, so the order of the two
    // matters.
    auto get = [id, alpha] { return EngineObject::Lookup(id) ? alpha->Alpha() : 0.0f; };
    auto set = [id, alpha](float value) {
        if (EngineObject::Lookup(id)) alpha->SetAlpha(value);
    };
    return MakeTween(std::make_unique<ValueTween<float>>(get, set, to, duration), *object);
}

Sequence TweenManager::NewSequence() {
    SequenceCore& made = Make(std::make_unique<SequenceCore>());
    return Sequence(made.slot, made.serial);
}

void TweenManager::Nest(SequenceCore& sequence, double at, TweenCore& child) {
    sequence.Add(at, child);
    // The child's slot is still in _top at this point. Loops over _top skip entries with a parent,
    // and the flag makes the next Compact remove them even if nothing died.
    _topDirty = true;
}

TweenCore* TweenManager::Resolve(std::uint32_t slot, std::uint64_t serial) const {
    if (slot >= _slots.size()) return nullptr;
    TweenCore* core = _slots[slot].core.get();
    // A killed core stays in its slot until Compact, so the flag is checked as well as the serial;
    // handles go dead at the moment of the kill.
    return core && core->serial == serial && !core->killed ? core : nullptr;
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    ++_busy;
    // Tweens made by callbacks during this pass land past `count`: they wait a frame.
    const std::size_t count = _top.size();
    // Goes by index because callbacks may append to _top and reallocate it. The raised _busy keeps
    // Compact from removing entries or freeing cores during the pass.
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* core = _slots[_top[i]].core.get();
        if (!core || core->killed || core->parent) continue;
        // Comes before the test for playing, so a paused or completed tween is also dropped once
        // its target is gone.
        if (!core->CanRun()) {
            Drop(*core);
            continue;
        }
        if (!core->playing || core->Complete()) continue;
        const double delta = core->time == TweenTime::Scaled ? scaledDelta : unscaledDelta;
        RunTop(*core, core->Elapsed() + delta);
    }
    --_busy;
    Compact();
}

void TweenManager::RunTop(TweenCore& core, double time) {
    ++_busy;
    // While this is set, a restart or completion asked for by the tween's callbacks is only noted,
    // since GotoTime must not be entered again for the same core. AfterRun picks it up.
    core.running = true;
    core.GotoTime(time, true);
    core.running = false;
    AfterRun(core);
    --_busy;
}

void TweenManager::AfterRun(TweenCore& core) {
    // Restart or Complete asked for by the tween's own callbacks runs now
    // that its clock is off the stack.
    while (!core.killed && (core.pendingRestart || core.pendingComplete)) {
        // Restart goes first, so when both were asked for the tween is rewound and then run to its
        // end. Both come before the auto-kill below: a tween restarted from its own OnComplete is
        // no longer complete there and lives on.
        if (core.pendingRestart) {
            core.pendingRestart = false;
            RestartCore(core);
        } else {
            core.pendingComplete = false;
            CompleteCore(core);
        }
    }
    if (core.killed) return;
    // A target destroyed by one of the callbacks ends the tween here silently, even if the clock
    // had reached the end.
    if (!core.CanRun()) Drop(core);
    else if (core.Complete() && core.autoKill) KillCore(core, false);
}

void TweenManager::CompleteCore(TweenCore& core) {
    if (core.killed) return;
    if (core.running) {
        core.pendingComplete = true;
        return;
    }
    // Keeps the core allocated through its callbacks and AfterRun, even if they kill it. The
    // Compact at the end may free it, so nothing may use the reference after that.
    ++_busy;
    core.running = true;
    core.RunToEnd();
    core.running = false;
    AfterRun(core);
    --_busy;
    Compact();
}

void TweenManager::RestartCore(TweenCore& core) {
    if (core.killed) return;
    if (core.running) {
        core.pendingRestart = true;
        return;
    }
    // With the target gone there is nothing to rewind; the next Update drops the tween.
    if (!core.CanRun()) return;
    ++_busy;
    // This only sets the clock back and writes the start value. The tween moves again with a later
    // Update, and OnUpdate is not called here.
    core.Rewind();
    core.playing = true;
    --_busy;
    Compact();
}

namespace {
// Marks a sequence's nested tweens killed, calling their OnKill (timeline
// order) when `notify`; `dead` collects their slots.
void KillNested(TweenCore& core, bool notify, std::vector<std::uint32_t>& dead) {
    if (!core.IsSequence()) return;
    for (const auto& item : static_cast<SequenceCore&>(core).Items()) {
        TweenCore* child = item.tween;
        if (!child || child->killed) continue;
        // A child whose target is gone is killed without OnKill, and so is everything nested below
        // it, because the flag is handed down.
        const bool childNotify = notify && (child->target.Empty() || child->target.Alive());
        // Marked before its callback runs, so a kill of the same tween from inside OnKill finds it
        // done.
        child->killed = true;
        dead.push_back(child->slot);
        KillNested(*child, childNotify, dead);
        if (childNotify && child->onKill) child->onKill();
    }
}
} // namespace

void TweenManager::KillCore(TweenCore& core, bool complete) {
    if (core.killed) return;
    if (core.running && complete) {
        // Completing needs the clock, which is busy: finish it afterwards.
        core.pendingComplete = true;
        // Forces the kill even for a tween set to stay: AfterRun completes it first and then sees
        // Complete with autoKill on.
        core.autoKill = true;
        return;
    }
    ++_busy;
    // A plain kill skips this step. If the tween is running at that moment, only the mark below is
    // set, and GotoTime stops at its next CanRun.
    if (complete && !core.Complete() && core.CanRun()) {
        core.running = true;
        core.RunToEnd();
        core.running = false;
    }
    // The callbacks of RunToEnd may already have killed it; a second pass would queue the slot
    // twice and repeat OnKill.
    if (!core.killed) {
        // Read before the mark, since CanRun is false for any killed core.
        const bool notify = core.CanRun();
        core.killed = true;
        _dead.push_back(core.slot);
        KillNested(core, notify, _dead);
        if (notify && core.onKill) core.onKill();
    }
    --_busy;
    Compact();
}

// The silent end for a tween whose target is gone: no last value and no callbacks, for nested
// tweens either.
void TweenManager::Drop(TweenCore& core) {
    if (core.killed) return;
    core.killed = true;
    _dead.push_back(core.slot);
    KillNested(core, false, _dead);
    Compact();
}

void TweenManager::Compact() {
    // Inside a nested call this returns at once and leaves the work to the Compact that follows
    // when _busy reaches zero.
    if (_busy > 0 || (_dead.empty() && !_topDirty)) return;
    ++_busy;
    std::vector<std::uint32_t> freed;
    while (!_dead.empty()) {
        // Destructors run by this loop may queue more slots, so the list is taken out first and
        // the outer loop goes on until none are left.
        auto dead = std::exchange(_dead, {});
        for (std::uint32_t slot : dead) {
            // Freed outside the slot: a capture's destructor may make or kill tweens.
            std::unique_ptr<TweenCore> doomed = std::move(_slots[slot].core);
            // An already empty slot is passed over, so the counts drop once per core and the slot
            // is not freed twice.
            if (!doomed) continue;
            if (doomed->IsSequence()) --_sequenceCount;
            else --_tweenCount;
            freed.push_back(slot);
            doomed.reset();
        }
    }
    std::erase_if(_top, [this](std::uint32_t slot) {
        const TweenCore* core = _slots[slot].core.get();
        return !core || core->parent;
    });
    _topDirty = false;
    // Reused only now, so no stale entry of `_top` can point at a new tween.
    _freeSlots.insert(_freeSlots.end(), freed.begin(), freed.end());
    --_busy;
}

template <class Match>
int TweenManager::KillMatching(Match match, bool complete) {
    // Matches are gathered before the first kill, because callbacks may make tweens and change
    // _top. New tweens are thus not killed by this call, and the serial shows whether a match is
    // still alive when its turn comes.
    std::vector<std::pair<std::uint32_t, std::uint64_t>> found;
    for (std::uint32_t slot : _top) {
        const TweenCore* core = _slots[slot].core.get();
        if (core && !core->killed && !core->parent && match(*core)) found.emplace_back(slot, core->serial);
    }
    ++_busy;
    int killed = 0;
    for (auto [slot, serial] : found) {
        TweenCore* core = Resolve(slot, serial);
        if (!core) continue;  // an earlier kill's callback took it
        if (core->CanRun()) KillCore(*core, complete);
        else Drop(*core);
        ++killed;
    }
    --_busy;
    Compact();
    return killed;
}

int TweenManager::Kill(const TweenTarget& target, bool complete) {
    // Returns before matching, so an empty target does not select the tweens made without one.
    if (target.Empty()) return 0;
    return KillMatching([&target](const TweenCore& c) { return c.target == target; }, complete);
}

int TweenManager::Kill(std::string_view id, bool complete) {
    return KillMatching([id](const TweenCore& c) { return c.id == id; }, complete);
}

// Counts top entries only: a sequence with three nested tweens adds 1 to the result, though all
// four are killed.
int TweenManager::KillAll(bool complete) {
    return KillMatching([](const TweenCore&) { return true; }, complete);
}

// Paused, completed and nested tweens do not count, but one still waiting in its delay does.
bool TweenManager::IsTweening(const TweenTarget& target) const {
    if (target.Empty()) return false;
    return std::any_of(_top.begin(), _top.end(), [&](std::uint32_t slot) {
        const TweenCore* c = _slots[slot].core.get();
        return c && !c->killed && !c->parent && c->target == target && c->playing && !c->Complete();
    });
}

bool TweenManager::IsTweening(std::string_view id) const {
    return std::any_of(_top.begin(), _top.end(), [&](std::uint32_t slot) {
        const TweenCore* c = _slots[slot].core.get();
        return c && !c->killed && !c->parent && c->id == id && c->playing && !c->Complete();
    });
}

} // namespace pk
