/*
 * Packs a board into a short byte string and unpacks it again, so a whole position can be compared
 * or stored as one value. The string holds neither a piece count nor piece types: both directions
 * walk the same records in the same order, and a record's type decides whether arm lengths follow.
 */
#include "tools/levelcheck/BoardState.h"

#include <algorithm>
#include <stdexcept>

namespace levelcheck {

using namespace Ornix::GamePlay;

namespace {

// Low byte first, and only 16 bits are kept: 300 becomes 0x2C 0x01, while -1 would be read back as
// 65535.
void Put16(std::string& s, int v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}

int Get16(const std::string& s, std::size_t& at) {
    if (at + 2 > s.size()) throw std::logic_error("board key is cut short");
    // The unsigned casts matter where char is signed: byte 0xFF would otherwise widen to -1 and
    // spoil the sum.
    const int v = static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8);
    at += 2;
    return v;
}

} // namespace

std::string BoardState::Key(const std::vector<NodeData>& records) const {
    std::string key;
    key.reserve(pieces.size() * 6);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const PieceState& p = pieces[i];
        if (!p.on) {
            // A piece off the board is this one byte, so its old cell or lock cannot make equal
            // boards differ.
            key.push_back('\0');
            continue;
        }
        key.push_back('\1');
        Put16(key, p.cell.x);
        Put16(key, p.cell.y);
        // Counts of -2 and 0 both store 0, and a count above 65535 saturates instead of wrapping
        // to a small one.
        Put16(key, std::clamp(p.lock, 0, 0xFFFF));
        if (records[i].type == NodeType::Wheel)
            for (int arm : p.arms) Put16(key, arm);
    }
    return key;
}

// The key does not carry rebuildable, so a state read back has the default, true.
BoardState BoardState::FromKey(const std::string& key, const std::vector<NodeData>& records) {
    BoardState state;
    state.pieces.resize(records.size());
    std::size_t at = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (at >= key.size()) throw std::logic_error("board key is cut short");
        PieceState& p = state.pieces[i];
        p.on = key[at++] != '\0';
        if (!p.on) continue;
        p.cell.x = Get16(key, at);
        p.cell.y = Get16(key, at);
        p.lock = Get16(key, at);
        if (records[i].type == NodeType::Wheel)
            for (int& arm : p.arms) arm = Get16(key, at);
    }
    return state;
}

} // namespace levelcheck
