/*
 * Turns the calls on a sequence handle into timed items on its SequenceCore. Each call passes
 * through Layout first, which yields the core only while the layout may still change. Append, Join
 * and Insert differ just in the start time they hand to Add, which vets the tween and nests it. A
 * refused call logs and leaves the sequence as it was, so chaining can go on.
 */
#include "platform/tween/Sequence.h"

#include "platform/engine/Log.h"
#include "platform/tween/SequenceCore.h"
#include "platform/tween/TweenManager.h"

#include <string>

namespace pk {
namespace {
void Refuse(const char* what, const char* why) { Log::Error(std::string("Sequence::") + what + " ignored: " + why); }
} // namespace

// An inactive handle gives null without a log entry; a sequence that has begun, advanced or been
// nested gives null with one.
SequenceCore* Sequence::Layout(const char* what) const {
    TweenCore* core = Core();
    if (!core) return nullptr;
    if (core->parent || core->Begun() || core->Elapsed() > 0) {
        Refuse(what, "the sequence has started or is nested");
        return nullptr;
    }
    return static_cast<SequenceCore*>(core);
}

Sequence& Sequence::Add(double at, const TweenHandle& tween, const char* what) {
    SequenceCore* sequence = Layout(what);
    if (!sequence) return *this;
    TweenCore* child = tween.Core();
    if (!child) {
        Refuse(what, "the tween is not active");
    } else if (child == sequence) {
        Refuse(what, "a sequence cannot hold itself");
    } else if (child->parent) {
        Refuse(what, "the tween is already nested in a sequence");
    } else if (child->Begun() || child->Elapsed() > 0) {
        Refuse(what, "the tween has started");
    } else {
        // The loop count is settled before nesting because the sequence grows to the child's end,
        // and an endless child has none.
        if (child->loops < 0) {
            Log::Error(std::string("Sequence::") + what + ": an endless tween in a sequence runs one loop");
            child->loops = 1;
        }
        TweenManager::Current().Nest(*sequence, at > 0 ? at : 0, *child);
    }
    return *this;
}

Sequence& Sequence::Append(const TweenHandle& tween) {
    const TweenCore* core = Core();
    // A null core may pass 0 here, since Layout then stops Add before the time is used.
    return Add(core ? core->Duration() : 0, tween, "Append");
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    const TweenCore* core = Core();
    // Callbacks do not move LastStart: after tweens at 0 and 2 and a callback at 3, a joined tween
    // still starts at 2.
    return Add(core && core->IsSequence() ? static_cast<const SequenceCore*>(core)->LastStart() : 0, tween, "Join");
}

Sequence& Sequence::Insert(float at, const TweenHandle& tween) { return Add(at, tween, "Insert"); }

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceCore* sequence = Layout("AppendInterval")) {
        if (seconds < 0) Refuse("AppendInterval", "a negative interval");
        else sequence->AddInterval(seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // Placed at the current end, the callback adds no time, so a tween appended next starts at
    // that same moment.
    if (SequenceCore* sequence = Layout("AppendCallback")) sequence->AddCallback(sequence->Duration(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    // A negative position is moved to 0, as Add does for tweens.
    if (SequenceCore* sequence = Layout("InsertCallback")) sequence->AddCallback(at > 0 ? at : 0, std::move(callback));
    return *this;
}

} // namespace pk
