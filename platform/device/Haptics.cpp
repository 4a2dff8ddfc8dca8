/*
 * Records each impact in the Haptics object it was called on, then logs it through the current
 * NativeBridge if there is one.
 */
#include "platform/device/Haptics.h"

#include "platform/device/NativeBridge.h"

namespace pk {
namespace {
Haptics g_standIn;
Haptics* g_current = &g_standIn;
} // namespace

std::string_view HapticImpactName(HapticImpact impact) {
    switch (impact) {
    case HapticImpact::Light: return "light";
    case HapticImpact::Medium: return "medium";
    case HapticImpact::Heavy: return "heavy";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "medium";
}

Haptics& Haptics::Current() { return *g_current; }
// The pointer is not owned, so a replacement must stay alive while it is current.
void Haptics::SetCurrent(Haptics* haptics) { g_current = haptics ? haptics : &g_standIn; }

void Haptics::Impact(HapticImpact impact) {
    _impacts.push_back(impact);
    if (NativeBridge* bridge = NativeBridge::Current())
        bridge->LogLine({{"kind", "haptics"}, {"impact", std::string(HapticImpactName(impact))}});
}

} // namespace pk
