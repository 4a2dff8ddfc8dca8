#pragma once

#include <string_view>

namespace pk {

// Whether text begins with prefix, ASCII letters of either in any case; other
// bytes, and so UTF-8, compare as they are.
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

} // namespace pk
