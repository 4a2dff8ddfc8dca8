/*
 * Builds a LevelData in memory through chained calls, in which the piece methods append one record
 * each by way of Add and Data returns a copy. Records keep the order of the calls, and nothing is
 * checked, so two pieces can be put on one cell.
 */
#pragma once

// Level files for the checker's tests, written as the records a level file holds.

#include "game/gameplay/model/LevelData.h"

#include <string>

namespace checktest {

using namespace Ornix::GamePlay;
constexpr Direction L = Direction::Left, R = Direction::Right, U = Direction::Up, D = Direction::Down;

class LevelBuilder {
public:
    LevelBuilder& Arrow(int x, int y, Direction d, int lock = 0) { return Add(NodeType::Arrow, x, y, d, lock); }
    LevelBuilder& Saw(int x, int y, int lock = 0) { return Add(NodeType::Saw, x, y, Direction::None, lock); }
    LevelBuilder& Cube(int x, int y, Direction d, const std::string& group, int lock = 0) {
        Add(NodeType::Strange, x, y, d, lock);
        // Add has just appended this cube's record, so back() is the right one to label.
        _data.nodeDataArray.back().cubeGroup = group;
        return *this;
    }
    LevelBuilder& WheelAt(int x, int y, Wheel arms, int lock = 0) {
        Add(NodeType::Wheel, x, y, Direction::None, lock);
        _data.nodeDataArray.back().wheel = arms;
        return *this;
    }
    LevelData Data() const { return _data; }

private:
    LevelBuilder& Add(NodeType type, int x, int y, Direction d, int lock) {
        NodeData r;
        r.pos = {Index2{x, y}};
        r.type = type;
        r.dir = d;
        r.blockCount = lock;
        _data.nodeDataArray.push_back(r);
        // The board grows to reach its farthest piece: Saw(3, 0) makes it at least 4 wide. A
        // distant piece is thus the way to give others room.
        _data.sizeX = std::max(_data.sizeX, x + 1);
        _data.sizeY = std::max(_data.sizeY, y + 1);
        return *this;
    }
    LevelData _data;
};

} // namespace checktest
