#pragma once

#include "game/core/data/PrefCodec.h"

#include "platform/engine/Clock.h"

#include <cstdint>

struct cfgGift;

namespace UserData {

// The record of one gift pack, kept as JSON inside GiftStalls.recordGiftData.
struct GiftData {
    std::int32_t id = 0;
    std::int32_t day = 0;   // local day of the year the current period started
    bool isBuy = false;
    std::int32_t nPop = 0;  // automatic pops left in the current period
    pk::DateTime timer = ZeroDate();  // local end of the current period

    // 0001-01-01 00:00:00, the timer of a record that never had a period end.
    static pk::DateTime ZeroDate();

    // A new period of cfg from now: its pops, not bought; a gift without time
    // limit keeps the timer it had.
    void Init(const cfgGift& cfg);

    friend bool operator==(const GiftData& a, const GiftData& b);
};

} // namespace UserData

// Members by field name; the timer as local "yyyy-MM-ddTHH:mm:ss".
template <>
struct Tolvane::DataCenter::Utility::DBJson<UserData::GiftData> {
    static Json To(const UserData::GiftData& data);
    static void From(const Json& j, UserData::GiftData& out);
};
