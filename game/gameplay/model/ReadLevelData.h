#pragma once

#include "game/gameplay/model/LevelData.h"
#include "game/gameplay/model/NodeBase.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ornix::GamePlay {

// Turns the level file of a number into the pieces of a board.
//
// A file that is missing or not a valid level file (it does not parse, or
// Validate finds a fault, which is logged with the file) is replaced once by a
// file drawn from 2..60 (never 36 or 44). When that one cannot be used either
// the result is empty and levelDataIndex is NoLevel.
class ReadLevelData {
public:
    static constexpr int NoLevel = -1;

    static std::vector<std::unique_ptr<NodeBase>> ReadLevelDataFromJson(int index, LevelData& levelData,
                                                                      int& levelDataIndex);
    // The text of "LevelData/Level" + index from the built-in resources;
    // nothing when it is missing or cannot be read whole (logged).
    static std::optional<std::string> GetAsset(int index);
    // The records of a level file's text; throws pk::JsonMapError naming the
    // file and field when the text does not parse or a field has a wrong kind.
    static LevelData Parse(const std::string& text, const std::string& name);
    // The piece of one record; nothing for a "type" outside 1 to 4.
    static std::unique_ptr<NodeBase> CreateNode(const NodeData& record);
    // The first fault of a parsed level file (its records, then the board they
    // make: Level::FindSetupFault), or nothing when it is valid.
    static std::optional<std::string> Validate(const LevelData& data);
    // A replacement file number: 2 to 60, never 36 or 44.
    static int DrawReplacement();
};

} // namespace Ornix::GamePlay
