#include "platform/storage/JsonMap.h"

namespace pk {

nlohmann::json ParseJsonText(const std::string& text, const std::string& file) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw JsonMapError(file + ": not valid JSON at byte " + std::to_string(e.byte) + ": " + e.what());
    }
}

} // namespace pk
