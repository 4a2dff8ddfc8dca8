#pragma once

#include "game/core/data/OrderedMap.h"
#include "game/core/data/PrefCodec.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tolvane::DataCenter {

// One batch of changes for the data server, or one of its answers.
struct DataInfo {
    using Map = OrderedMap<std::string, Utility::Json>;

    std::int32_t code = 0;  // 1: success
    Map data;

    Utility::Json ToJson() const;
    // A server answer {"code": int, "data": {...}}; a missing member keeps
    // its default. Nothing when the text is not one; `why` then says what is
    // wrong without quoting the text, which may carry the player's data.
    static std::optional<DataInfo> Decode(std::string_view text, std::string& why);
};

// Compact JSON; text that is not valid UTF-8 is replaced rather than
// failing the whole batch.
std::string CompactJson(const Utility::Json& json);

} // namespace Tolvane::DataCenter
