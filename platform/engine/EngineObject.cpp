#include "platform/engine/EngineObject.h"

#include <limits>
#include <vector>

namespace pk {
namespace {
struct Slot {
    EngineObject* object = nullptr;
    std::uint32_t generation = 1;
};

// Slot 0 stays unused so that a default ObjectId never matches a live object.
struct Table {
    std::vector<Slot> slots{Slot{nullptr, 0}};
    std::vector<std::uint32_t> free;
    std::size_t live = 0;
};

Table& TheTable() {
    static Table table;
    return table;
}
} // namespace

EngineObject::EngineObject() {
    Table& t = TheTable();
    std::uint32_t slot;
    if (!t.free.empty()) {
        slot = t.free.back();
        t.free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[slot].object = this;
    _id = {slot, t.slots[slot].generation};
    ++t.live;
}

EngineObject::~EngineObject() { ReleaseId(); }

void EngineObject::ReleaseId() {
    if (_id.generation == 0) return;
    Table& t = TheTable();
    Slot& s = t.slots[_id.slot];
    s.object = nullptr;
    // A slot whose generation would wrap is retired rather than reused, so an
    // old identity can never come back to life.
    if (s.generation != std::numeric_limits<std::uint32_t>::max()) {
        ++s.generation;
        t.free.push_back(_id.slot);
    }
    --t.live;
    _id = {};
}

EngineObject* EngineObject::Lookup(ObjectId id) {
    const Table& t = TheTable();
    if (id.generation == 0 || id.slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.slot];
    return s.generation == id.generation ? s.object : nullptr;
}

std::size_t EngineObject::LiveCount() { return TheTable().live; }

} // namespace pk
