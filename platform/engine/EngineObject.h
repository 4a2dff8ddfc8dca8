#pragma once

#include <compare>
#include <cstdint>
#include <functional>

namespace pk {

// Identity of one engine object for its whole life: a slot of the object
// table and the generation the slot had when the object took it. A slot is
// reused only with a new generation, so an identity never names two objects.
struct ObjectId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: no object

    friend constexpr bool operator==(ObjectId, ObjectId) = default;
    friend constexpr auto operator<=>(ObjectId, ObjectId) = default;
};

// Base of scene objects and components: what a Ref can point at. Objects
// register in the process-wide table when made and leave it when the engine
// frees them; from then on every Ref to them answers none.
class EngineObject {
public:
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    ObjectId Id() const { return _id; }

    // The live object with that identity, or nullptr.
    static EngineObject* Lookup(ObjectId id);
    // Number of live engine objects in the process (tests use it to see leaks).
    static std::size_t LiveCount();

protected:
    EngineObject();
    virtual ~EngineObject();

    // Leaves the table before destruction starts, so nothing reaches a
    // half-destroyed object through a Ref. Safe to call twice.
    void ReleaseId();

private:
    friend class Engine;
    ObjectId _id;
};

} // namespace pk

template <>
struct std::hash<pk::ObjectId> {
    std::size_t operator()(pk::ObjectId id) const noexcept {
        return std::hash<std::uint64_t>{}((std::uint64_t{id.slot} << 32) | id.generation);
    }
};
