#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A list text of a design table or of stored data that does not fit its form.
class ListTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Readers of the list texts: reward lists "0,100|10,2", id lists "1|2|3",
// index lists "1,2", version texts "1.2.3".
namespace StringExtend {

using IntTable = std::vector<std::vector<int>>;
using StrTable = std::vector<std::vector<std::string>>;

// Rows split at `one`, numbers at `two`; each row keeps its first `col`
// numbers. A missing or empty text gives no rows. Throws ListTextError for a
// piece that is not a 32-bit integer or a row shorter than `col`.
IntTable ToInt(std::optional<std::string_view> da, int col = 2, char one = '|', char two = ',');

// Every piece between `one` must be a 32-bit integer (an empty text is one
// empty piece, so it throws ListTextError).
std::vector<int> ToInt(std::string_view da, char one);

// The table form giving texts; rows shorter than `col` throw ListTextError.
StrTable ToStr(std::optional<std::string_view> self, int col, char one = '|', char two = ',');

// Whether text is well-formed UTF-8: no stray or missing continuation byte,
// no overlong form, no surrogate, nothing past U+10FFFF.
bool IsUtf8(std::string_view text);

// The shared builder of these helpers, cleared, then holding self and arg.
// Valid until the next Append.
const std::string& Append(std::string_view self, std::string_view arg);

} // namespace StringExtend
