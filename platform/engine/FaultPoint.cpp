/*
 * Keeps the armed actions in one process-wide map keyed by name, so arming a name again replaces
 * its action.
 */
#include "platform/engine/FaultPoint.h"

#include <map>

namespace pk {
namespace {

std::map<std::string, std::function<void()>, std::less<>>& Armed() {
    static std::map<std::string, std::function<void()>, std::less<>> armed;
    return armed;
}

} // namespace

void FaultPoint::Arm(std::string name, std::function<void()> action) { Armed()[std::move(name)] = std::move(action); }

void FaultPoint::DisarmAll() { Armed().clear(); }

void FaultPoint::Reach(std::string_view name) {
    auto& armed = Armed();
    if (armed.empty()) return;
    // The transparent comparator lets the lookup take the view without building a std::string.
    const auto it = armed.find(name);
    if (it != armed.end() && it->second) it->second();
}

} // namespace pk
