/*
 * Checks the document behind a constant class and converts number texts for ConstReader::Field,
 * throwing ConfigError with file and field when a text is not wholly a number.
 */
#include "game/core/config/ConstReader.h"

#include "game/core/config/ConfigError.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

// Keeps a reference to the document, which must outlive the reader.
ConstReader::ConstReader(const nlohmann::json& object, std::string name) : _object(object), _name(std::move(name)) {
    if (!_object.is_object()) throw ConfigError(_name, "", "expected an object of constants");
}

std::int32_t ConstReader::IntFromText(const std::string& text, const char* field) const {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    // "7" gives 7; "7x" stops before the end and "3000000000" overflows, so both are refused.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        throw ConfigError(_name, field, "expected an integer, got the text \"" + text + "\"");
    return value;
}

float ConstReader::FloatFromText(const std::string& text, const char* field) const {
    char* end = nullptr;
    // Overflow yields infinity, which the finite check refuses along with "nan".
    const float value = std::strtof(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value))
        throw ConfigError(_name, field, "expected a number, got the text \"" + text + "\"");
    return value;
}
