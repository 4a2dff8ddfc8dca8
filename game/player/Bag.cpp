/*
 * Holds the player's counts and announces their changes on the event bus. A change through Modify
 * books uses, reads the old count, stores the new one and then emits the events. Ids reach their
 * saved fields through a table of getters and setters; for an id without a slot the store is
 * skipped and the count reads 0, yet uses are still booked and events still sent. The ModifyShow
 * forms only announce and leave the stored counts alone.
 */
#include "game/player/Bag.h"

#include "game/core/events/EventMgr.h"
#include "game/core/util/EnumExtend.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <array>
#include <limits>

namespace UserData {
namespace {

// A count stays within its type: a change that would pass either end stops
// there, logged, rather than wrapping round to the other end.
std::int32_t Within(std::int64_t value, PropID id, std::string_view what) {
    using Limits = std::numeric_limits<std::int32_t>;
    // The sum must arrive already widened to 64 bits: 2147483647 plus 1 comes in as 2147483648 and
    // is kept at 2147483647.
    if (value >= Limits::min() && value <= Limits::max()) return static_cast<std::int32_t>(value);
    const std::int32_t kept = static_cast<std::int32_t>(std::clamp<std::int64_t>(value, Limits::min(), Limits::max()));
    pk::Log::Warning("Bag: " + std::string(what) + " of " + EnumExtend::Name(id) + " would be " + std::to_string(value) +
                     ", past the end of its type; kept at " + std::to_string(kept));
    return kept;
}

} // namespace

const Bag::PropSlot* Bag::FindSlot(PropID id) {
    // _propCache: the six ids that have a slot, over the saving setters.
    static const std::array<PropSlot, 6> _propCache{{
        {PropID::Money, &BaseBag::Money, &BaseBag::Money},
        {PropID::Energy, &BaseBag::Energy, &BaseBag::Energy},
        {PropID::Star, &BaseBag::Star, &BaseBag::Star},
        {PropID::Hammer, &BaseBag::Hammer, &BaseBag::Hammer},
        {PropID::Back, &BaseBag::Back, &BaseBag::Back},
        {PropID::AdFree, &BaseBag::AdFree, &BaseBag::AdFree},
    }};
    // The table is static, so the returned pointer stays valid after the call.
    for (const PropSlot& slot : _propCache)
        if (slot.id == id) return &slot;
    return nullptr;
}

std::int32_t Bag::GetProp(PropID key) const {
    const PropSlot* slot = FindSlot(key);
    return slot ? (this->*slot->get)() : 0;
}

void Bag::SetProp(PropID key, std::int32_t value) {
    if (const PropSlot* slot = FindSlot(key)) (this->*slot->set)(value);
}

std::int32_t Bag::GetUseNum(PropID id) const {
    std::int32_t n = 0;
    UseNum.TryGetValue(id, n);
    return n;
}

std::int32_t Bag::GetTotalUseNum(PropID id) const {
    std::int32_t n = 0;
    UseTotalNum.TryGetValue(id, n);
    return n;
}

std::int32_t Bag::Modify(PropID id, std::int32_t n_count, std::string_view s_place) {
    return Modify(id, n_count, true, s_place);
}

std::int32_t Bag::Modify(PropID id, std::int32_t n_count, bool b_update, std::string_view s_place) {
    // Books the change as asked for, before the count is touched. With 3 hammers, a change of -1
    // adds one use, stores 2 and returns 3.
    ModifyItemUseNum(id, n_count);
    const std::int32_t old = GetProp(id);
    Modify(id, old, Within(std::int64_t{old} + n_count, id, "the count"), b_update, s_place);
    return old;
}

void Bag::Modify(PropID id, std::int32_t old_count, std::int32_t new_count, bool b_update, std::string_view s_place) {
    // Stored before the events go out, so a listener that reads the bag sees the new count.
    SetProp(id, new_count);
    if (b_update) _DispatcherUpdateProp(id, old_count, new_count);
    if (!s_place.empty()) EventMgr::Emit(KeyTrackUpdateItem, id, old_count, new_count, std::string(s_place));
}

void Bag::ModifyItemUseNum(PropID id, std::int32_t count) {
    // Gains and zero changes are not uses.
    if (count >= 0) return;
    // Widened before the sign is turned, because the lowest 32-bit value has no positive
    // counterpart in its own type.
    const std::int64_t used = -std::int64_t{count};
    UseNum.Set(id, Within(GetUseNum(id) + used, id, "the uses"), false);
    UseTotalNum.Set(id, Within(GetTotalUseNum(id) + used, id, "the uses of all time"), false);
    // Only the uses of all time are saved; the field list marks useNum as None.
    UseTotalNum.Save();
}

void Bag::_DispatcherUpdateProp(PropID id, std::int32_t old_count, std::int32_t new_count) {
    EventMgr::Emit(Key_Update(id), old_count, new_count);
}

void Bag::ModifyShow(PropID id, std::int32_t n_raw, std::int32_t n_count) {
    _DispatcherUpdateProp(id, n_raw, n_raw + n_count);
}

void Bag::ModifyShow(PropID id, std::reference_wrapper<std::int32_t> n_raw, std::int32_t n_count) {
    ModifyShow(id, n_raw.get(), n_count);
    // Moves the caller's value on, so two steps of 5 from 100 announce 100 to 105 and then 105 to
    // 110.
    n_raw.get() += n_count;
}

// Reads the stored count at the time of the call, so it belongs after the change it is meant to
// show.
void Bag::ModifyShow(PropID id, std::int32_t original) { _DispatcherUpdateProp(id, original, GetProp(id)); }

void Bag::ModifyShow(PropID id) {
    const std::int32_t current = GetProp(id);
    // Old and new are equal, which lets counters refresh without a change.
    _DispatcherUpdateProp(id, current, current);
}

std::string Bag::Key_Update(PropID prop) { return "Update." + EnumExtend::Name(prop); }

std::string Bag::Key(std::string_view key) { return "Bag." + std::string(key); }

} // namespace UserData
