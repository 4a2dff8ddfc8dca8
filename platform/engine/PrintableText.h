#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pk {

// Outside input quoted in a message: every byte outside printable ASCII is
// written as \xNN and the backslash as \\, so a binary file can neither
// garble the terminal nor hide what it holds; past maxBytes of input the
// quote is cut with "...".
std::string PrintableText(std::string_view text, std::size_t maxBytes = 64);

} // namespace pk
