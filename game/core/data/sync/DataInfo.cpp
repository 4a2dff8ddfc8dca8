/*
 * Turns a batch into JSON text for the data server and reads the server's answers back, refusing
 * an answer that doesn't have the expected shape.
 */
#include "game/core/data/sync/DataInfo.h"

#include <cmath>
#include <limits>

namespace Tolvane::DataCenter {

using Utility::Json;

Json DataInfo::ToJson() const {
    Json map = Json::object();
    // Keys are written as they stand: "a.b" stays one member and does not become a nested object.
    for (const auto& [key, value] : data) map[key] = value;
    return Json{{"code", code}, {"data", std::move(map)}};
}

std::optional<DataInfo> DataInfo::Decode(std::string_view text, std::string& why) {
    const Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        why = "the answer is not JSON";
        return std::nullopt;
    }
    if (!j.is_object()) {
        why = "the answer is not a JSON object";
        return std::nullopt;
    }
    DataInfo info;
    // A null code counts as missing, so info.code stays 0, which callers don't take as success.
    if (auto it = j.find("code"); it != j.end() && !it->is_null()) {
        double number = 0;
        if (it->is_number_integer())
            number = it->is_number_unsigned() ? static_cast<double>(it->get<std::uint64_t>())
                                              : static_cast<double>(it->get<std::int64_t>());
        else if (it->is_number_float())
            number = it->get<double>();
        else {
            why = "its code is not a number";
            return std::nullopt;
        }
        // Doubles hold both 32-bit bounds exactly, and the check must precede the cast, which is
        // undefined out of range. So 1.0 passes as 1, while 1.5 and 3000000000 are refused.
        if (std::trunc(number) != number || number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max()) {
            why = "its code is not a 32-bit integer";
            return std::nullopt;
        }
        info.code = static_cast<std::int32_t>(number);
    }
    if (auto it = j.find("data"); it != j.end() && !it->is_null()) {
        if (!it->is_object()) {
            why = "its data is not an object";
            return std::nullopt;
        }
        for (auto member = it->begin(); member != it->end(); ++member) info.data.Set(member.key(), member.value());
    }
    return info;
}

std::string CompactJson(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

} // namespace Tolvane::DataCenter
