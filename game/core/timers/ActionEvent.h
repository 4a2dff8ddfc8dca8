#pragma once

#include "platform/engine/EngineObject.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <functional>

namespace Tolvane::Time {

// One scheduled callback of a delay list.
struct ActionEvent {
    std::int32_t ID = 0;
    double TimeStamp = 0;  // due, in real seconds since start-up
    std::function<void()> Handler;
    // Set when the callback belongs to an engine object: once that object is
    // gone the callback is dropped instead of firing into it.
    pk::Ref<pk::EngineObject> Owner;
    bool HasOwner = false;

    void Invoke() const {
        if (!Handler) return;
        if (HasOwner && !Owner.Alive()) return;
        Handler();
    }
};

} // namespace Tolvane::Time
