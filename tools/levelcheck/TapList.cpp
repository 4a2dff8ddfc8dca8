/*
 * Converts between tap list text and actions. Parse splits the text at blanks, tabs and newlines
 * and reads each token through ReadCell and ReadInt, throwing TapListError at the first bad one.
 * Format writes plain taps in a form Parse accepts.
 */
#include "tools/levelcheck/TapList.h"

#include <charconv>

namespace levelcheck {

using Ornix::GamePlay::Vector2Int;

namespace {

bool ReadInt(std::string_view s, int& out) {
    // Six characters at most keep the value well inside int.
    if (s.empty() || s.size() > 6) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be consumed, so "3x" fails, and so does "1,2,3", whose second part is
    // "2,3".
    return ec == std::errc{} && end == s.data() + s.size();
}

bool ReadCell(std::string_view s, Vector2Int& cell) {
    const auto comma = s.find(',');
    if (comma == std::string_view::npos) return false;
    return ReadInt(s.substr(0, comma), cell.x) && ReadInt(s.substr(comma + 1), cell.y);
}

} // namespace

std::string Action::ToString() const {
    const std::string c = std::to_string(cell.x) + "," + std::to_string(cell.y);
    switch (kind) {
    case Kind::Undo: return "u";
    case Kind::Hammer: return "h:" + c;
    default: return c;
    }
}

std::vector<Action> TapList::Parse(std::string_view text) {
    std::vector<Action> actions;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ' || text[at] == '\t' || text[at] == '\n') {
            ++at;
            continue;
        }
        std::size_t end = text.find_first_of(" \t\n", at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view token = text.substr(at, end - at);
        Action a;
        if (token == "u") {
            a.kind = Action::Kind::Undo;
        } else if (token.starts_with("h:")) {
            a.kind = Action::Kind::Hammer;
            // ReadCell may have stored x before y failed, as in "h:3,z"; resetting the cell to
            // -1,-1 makes the shared test below reject it.
            if (!ReadCell(token.substr(2), a.cell)) a.kind = Action::Kind::Tap, a.cell = {-1, -1};
        } else if (!ReadCell(token, a.cell)) {
            a.cell = {-1, -1};
        }
        // Also catches well-formed negatives such as "-1,2", which ReadInt accepts.
        if (a.kind != Action::Kind::Undo && (a.cell.x < 0 || a.cell.y < 0))
            throw TapListError("action " + std::to_string(actions.size() + 1) + " \"" + std::string(token) +
                               "\" is not x,y (a tap), u (undo) or h:x,y (the hammer) with x, y >= 0");
        actions.push_back(a);
        at = end;
    }
    return actions;
}

std::string TapList::Format(const std::vector<Vector2Int>& taps) {
    std::string s;
    for (const Vector2Int& t : taps) {
        if (!s.empty()) s += ' ';
        s += std::to_string(t.x) + "," + std::to_string(t.y);
    }
    return s;
}

} // namespace levelcheck
