/*
 * Joins rows of integers into one text, with separators only between neighbours, so an empty row
 * keeps its place: {{1, 2}, {}, {3}} gives "1,2||3".
 */
#include "game/core/util/ArrayExtend.h"

namespace ArrayExtend {

std::string ToStr(const std::vector<std::vector<int>>& self, char one, char two) {
    std::string text;
    for (std::size_t r = 0; r < self.size(); ++r) {
        if (r > 0) text += one;
        for (std::size_t c = 0; c < self[r].size(); ++c) {
            if (c > 0) text += two;
            text += std::to_string(self[r][c]);
        }
    }
    return text;
}

} // namespace ArrayExtend
