#pragma once

namespace Tolvane::EventSystem {

// Names an event class at a dispatch site: DispatchEvent(*this, Witness<E>::_, ...).
template <class T>
struct Witness {
    static constexpr T* _ = nullptr;
};

} // namespace Tolvane::EventSystem
