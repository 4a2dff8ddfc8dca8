/*
 * Keeps one list of hooks per phase and lets a running hook add or remove others. Remove only
 * marks an entry while some phase runs; the outermost Run erases the marked ones when it ends
 * normally.
 */
#include "platform/engine/PhaseHooks.h"

#include <algorithm>
#include <stdexcept>

namespace pk {

HookId PhaseHooks::Add(FramePhase phase, std::function<void()> hook) {
    if (!hook) throw std::invalid_argument("empty frame hook");
    const HookId id = _nextId++;
    _phases[static_cast<int>(phase)].push_back({id, std::move(hook)});
    return id;
}

bool PhaseHooks::Remove(HookId id) {
    for (auto& list : _phases) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->id != id || it->removed) continue;
            // Erasing now would shift the list under the index loop in Run, and a hook could be
            // passed over.
            if (_running > 0) it->removed = true;  // erased once no phase runs
            else list.erase(it);
            return true;
        }
    }
    return false;
}

void PhaseHooks::Run(FramePhase phase) {
    auto& list = _phases[static_cast<int>(phase)];
    // Taken up front: with 3 hooks, a fourth added by the first waits for the next Run.
    const std::size_t count = list.size();
    ++_running;
    try {
        for (std::size_t i = 0; i < count && i < list.size(); ++i) {
            if (list[i].removed) continue;
            // A copy: the hook may add hooks and so move the list.
            auto hook = list[i].hook;
            hook();
        }
    } catch (...) {
        // Without this a throwing hook would leave Remove marking entries forever.
        --_running;
        throw;
    }
    if (--_running == 0)
        for (auto& l : _phases) std::erase_if(l, [](const Entry& e) { return e.removed; });
}

std::size_t PhaseHooks::Count(FramePhase phase) const {
    const auto& list = _phases[static_cast<int>(phase)];
    return static_cast<std::size_t>(std::count_if(list.begin(), list.end(), [](const Entry& e) { return !e.removed; }));
}

} // namespace pk
