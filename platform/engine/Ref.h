#pragma once

#include "platform/engine/EngineObject.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <stdexcept>

namespace pk {

// A weak handle to a scene object or component. It answers none (compares
// equal to nullptr, converts to false) once its target has been freed, which
// happens in the deferred-destroy phase of the frame in which Destroy was
// called, not at the call itself. Equality between Refs is identity and
// never changes, so a Ref is a stable key for "everything bound to this
// target", even after the target is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _id(target ? Base(target)->Id() : ObjectId{}) {}
    Ref(T& target) : _id(Base(&target)->Id()) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : _id(other.Id()) {}

    T* Get() const {
        EngineObject* o = EngineObject::Lookup(_id);
        return o ? static_cast<T*>(o) : nullptr;
    }
    bool Alive() const { return EngineObject::Lookup(_id) != nullptr; }
    explicit operator bool() const { return Alive(); }

    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    ObjectId Id() const { return _id; }

    friend bool operator==(const Ref& r, std::nullptr_t) { return !r.Alive(); }
    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) { return a._id == b.Id(); }
    template <class U>
    friend auto operator<=>(const Ref& a, const Ref<U>& b) { return a._id <=> b.Id(); }

private:
    static const EngineObject* Base(const T* p) { return p; }
    T& Checked() const {
        T* p = Get();
        if (!p) throw std::logic_error("Ref used after its target was destroyed");
        return *p;
    }

    ObjectId _id;
};

template <class T>
Ref(T*) -> Ref<T>;
template <class T>
Ref(T&) -> Ref<T>;

} // namespace pk

template <class T>
struct std::hash<pk::Ref<T>> {
    std::size_t operator()(const pk::Ref<T>& r) const noexcept { return std::hash<pk::ObjectId>{}(r.Id()); }
};
