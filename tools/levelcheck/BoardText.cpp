/*
 * Turns a live board into plain text, and supplies the piece, direction and cell wording that
 * other output reuses. Draw asks the level which node stands on each cell and maps it to one
 * character, then walks the node list for the lock lines and the cube groups. Legend is a separate
 * literal, so a changed character has to be changed there too.
 */
#include "tools/levelcheck/BoardText.h"

#include "game/gameplay/model/ArrowNode.h"
#include "game/gameplay/model/Level.h"
#include "game/gameplay/model/StrangeNode.h"

#include <map>
#include <vector>

namespace levelcheck {

using namespace Ornix::GamePlay;

const char* KindName(NodeType type) {
    switch (type) {
    case NodeType::Arrow: return "Arrow";
    case NodeType::Saw: return "Saw";
    case NodeType::Wheel: return "Wheel";
    case NodeType::Strange: return "Cube";
    }
    // Reached only by a value outside the listed types. With no default case above, compilers can
    // warn when a new type lacks a name.
    return "?";
}

const char* DirectionName(Direction d) {
    switch (d) {
    case Direction::Left: return "Left";
    case Direction::Right: return "Right";
    case Direction::Up: return "Up";
    case Direction::Down: return "Down";
    default: return "None";
    }
}

namespace {

// chars holds four characters in the order left, right, up, down: with "<>^v", Down picks 'v'.
char DirectionChar(Direction d, const char* chars) {
    switch (d) {
    case Direction::Left: return chars[0];
    case Direction::Right: return chars[1];
    case Direction::Up: return chars[2];
    case Direction::Down: return chars[3];
    default: return '?';
    }
}

char CellChar(const NodeBase& node) {
    // The lock selects the character set, so a locked arrow pointing left is 'L' instead of '<',
    // and a locked cube cell moving left is '1' instead of 'l'.
    const bool locked = node.Blocked();
    switch (node.Type()) {
    case NodeType::Arrow:
        return DirectionChar(static_cast<const ArrowNode&>(node).Direction(), locked ? "LRUD" : "<>^v");
    case NodeType::Strange:
        return DirectionChar(static_cast<const StrangeNode&>(node).Direction(), locked ? "1234" : "lrud");
    case NodeType::Saw: return locked ? 's' : 'S';
    case NodeType::Wheel: return locked ? 'w' : 'W';
    }
    return '?';
}

} // namespace

std::string CellText(Vector2Int c) {
    std::string s = "(";
    s += std::to_string(c.x);
    s += ", ";
    s += std::to_string(c.y);
    s += ')';
    return s;
}

const char* BoardText::Legend() {
    return "Board legend (top row first, x grows to the right, y upward):\n"
           "  .        empty cell\n"
           "  < > ^ v  arrow pointing left, right, up, down\n"
           "  L R U D  locked arrow pointing left, right, up, down\n"
           "  l r u d  cube-group cell moving left, right, up, down\n"
           "  1 2 3 4  locked cube-group cell moving left, right, up, down\n"
           "  S s      saw, locked saw\n"
           "  W w      wheel, locked wheel\n"
           "Under the grid: each locked piece with the moves left on its lock, and each\n"
           "cube group on the board with its cells.\n";
}

std::string BoardText::Draw(const Level& level) {
    const Vector2Int size = level.MapSize();
    std::string out;
    // The top row has the longest label, so its width fits all rows: with 12 rows the top label is
    // 11, the width is 2, and row 3 is padded to " 3". The padding below therefore cannot go
    // negative.
    const int labelWidth = static_cast<int>(std::to_string(size.y - 1).size());
    for (int y = size.y - 1; y >= 0; --y) {
        const std::string label = std::to_string(y);
        out.append(static_cast<std::size_t>(labelWidth) - label.size(), ' ');
        out += label;
        out += ' ';
        for (int x = 0; x < size.x; ++x) {
            const NodeBase* node = level.GetNode({x, y});
            out += node ? CellChar(*node) : '.';
        }
        out += '\n';
    }
    // Indented by the label width plus one for the space after it, which puts each digit under its
    // column.
    out += std::string(static_cast<std::size_t>(labelWidth) + 1, ' ');
    // Only the last digit is printed, so column 12 shows 2 and the line stays one character per
    // column.
    for (int x = 0; x < size.x; ++x) out += static_cast<char>('0' + x % 10);
    out += '\n';

    // The map sorts groups by key, so their order does not depend on the node list; cells within a
    // group keep the list's order.
    std::map<std::string, std::vector<Vector2Int>> groups;
    for (const NodeBase* node : level.Nodes()) {
        if (node->Blocked()) {
            out += "lock ";
            out += CellText(node->Index());
            out += ' ';
            out += KindName(node->Type());
            out += ": ";
            // Blocker is dereferenced only here, after Blocked has answered true.
            out += std::to_string(node->Blocker()->LeftCount());
            out += " left\n";
        }
        if (node->Type() == NodeType::Strange)
            groups[static_cast<const StrangeNode*>(node)->CubeGroup()].push_back(node->Index());
    }
    for (const auto& [key, cells] : groups) {
        out += "group \"";
        out += key;
        out += "\":";
        for (Vector2Int c : cells) {
            out += ' ';
            out += CellText(c);
        }
        out += '\n';
    }
    return out;
}

} // namespace levelcheck
