/*
 * Loads a level by number: the text is parsed into records through the JsonFields maps, the
 * records are checked, pieces are built from them, and the pieces are checked together as a board.
 * A file that fails on the way is dropped, and ReadLevelDataFromJson then tries a single drawn
 * replacement. The caller learns from levelDataIndex which file was really used. Validate runs the
 * same two checks on data that is already parsed.
 */
#include "game/gameplay/model/ReadLevelData.h"

#include "game/gameplay/model/ArrowNode.h"
#include "game/gameplay/model/DirectionUtility.h"
#include "game/gameplay/model/Level.h"
#include "game/gameplay/model/SawNode.h"
#include "game/gameplay/model/StrangeNode.h"
#include "game/gameplay/model/WheelNode.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/storage/JsonMap.h"
#include "platform/storage/Resources.h"

#include <cstdint>
#include <unordered_set>

namespace pk {
using namespace Ornix::GamePlay;

template <>
struct JsonFields<Index2> {
    static void Map(JsonReader& r, Index2& v) {
        r.Field("X", v.X);
        r.Field("Y", v.Y);
    }
};

template <>
struct JsonFields<Wheel> {
    static void Map(JsonReader& r, Wheel& v) {
        r.Field("Right", v.Right);
        r.Field("Up", v.Up);
        r.Field("Down", v.Down);
        r.Field("Left", v.Left);
    }
};

// The "pos" and "wheel" fields are read through the Index2 and Wheel maps. Those stand above
// because C++ wants a specialisation declared before the first use that would instantiate it.
template <>
struct JsonFields<NodeData> {
    static void Map(JsonReader& r, NodeData& v) {
        r.Field("pos", v.pos);
        r.Field("dir", v.dir);
        r.Field("color", v.color);
        r.Field("type", v.type);
        r.Field("blockCount", v.blockCount);
        r.Field("wheel", v.wheel);
        r.Field("cubeGroup", v.cubeGroup);
    }
};

template <>
struct JsonFields<LevelData> {
    static void Map(JsonReader& r, LevelData& v) {
        r.Field("time", v.time);
        r.Field("sizeX", v.sizeX);
        r.Field("sizeY", v.sizeY);
        r.Field("nodeDataArray", v.nodeDataArray);
    }
};
} // namespace pk

namespace Ornix::GamePlay {
namespace {

std::string ResourcePath(int index) { return "LevelData/Level" + std::to_string(index); }

// Tested on the plain number, since a record's type can hold a value outside the enum. A new kind
// of piece needs this range widened as well as a case in CreateNode.
bool IsKnownType(NodeType type) { return static_cast<int>(type) >= 1 && static_cast<int>(type) <= 4; }

// Declared ahead because Load calls it; the definition near the end sits in a second unnamed
// namespace block, which is the same namespace within this source file.
std::optional<std::string> ValidateRecords(const LevelData& data);

// Pieces keep the order of the file, but a skipped record leaves no gap: if record 1 has an
// unknown type, record 2 becomes piece 1. Piece positions therefore need not match record
// positions.
std::vector<std::unique_ptr<NodeBase>> CreateNodes(const LevelData& data) {
    std::vector<std::unique_ptr<NodeBase>> nodes;
    nodes.reserve(data.nodeDataArray.size());
    for (const NodeData& record : data.nodeDataArray)
        if (auto node = ReadLevelData::CreateNode(record)) nodes.push_back(std::move(node));
    return nodes;
}

// The file's pieces, or nothing when it is missing or invalid (faults are logged).
std::optional<std::vector<std::unique_ptr<NodeBase>>> Load(int index, LevelData& levelData) {
    const std::string path = ResourcePath(index);
    auto text = ReadLevelData::GetAsset(index);
    if (!text) return std::nullopt;
    LevelData data;
    try {
        data = ReadLevelData::Parse(*text, path);
    } catch (const std::exception& e) {
        pk::Log::Error(std::string("invalid level file: ") + e.what());
        return std::nullopt;
    }
    auto fault = ValidateRecords(data);
    std::vector<std::unique_ptr<NodeBase>> nodes;
    // Pieces are built only from records that passed, so the board check never sees a wheel
    // without arms or two pieces on one cell.
    if (!fault) {
        nodes = CreateNodes(data);
        fault = Level::FindSetupFault(nodes);
    }
    if (fault) {
        pk::Log::Error("invalid level file: " + path + ": " + *fault);
        return std::nullopt;
    }
    // Handed over only after both checks, so a failed load leaves the caller's levelData as it
    // was.
    levelData = std::move(data);
    return nodes;
}

} // namespace

LevelData ReadLevelData::Parse(const std::string& text, const std::string& name) {
    return pk::ParseJson<LevelData>(text, name);
}

// A read error is turned into an empty result, so callers handle it the same way as a missing
// file.
std::optional<std::string> ReadLevelData::GetAsset(int index) {
    try {
        return pk::Resources::LoadText(ResourcePath(index));
    } catch (const pk::FileReadError& e) {
        pk::Log::Error(std::string("invalid level file: ") + e.what());
        return std::nullopt;
    }
}

int ReadLevelData::DrawReplacement() {
    // One draw over the 57 allowed numbers: as uniform as redrawing on 36 and
    // 44, and it cannot spin on an unlucky source.
    int n = 2 + pk::Random::Range(0, 57);
    // The draw gives 2 to 58, and the two steps must run in this order. 35 stays, 36 becomes 37
    // and 42 becomes 43; 43 becomes 44 here and 45 in the next step, and 58 ends at 60. With the
    // steps swapped, 43 would end on 44.
    if (n >= 36) ++n;
    if (n >= 44) ++n;
    return n;
}

std::vector<std::unique_ptr<NodeBase>> ReadLevelData::ReadLevelDataFromJson(int index, LevelData& levelData,
                                                                           int& levelDataIndex) {
    levelDataIndex = index;
    auto nodes = Load(index, levelData);
    if (!nodes) {
        const int replacement = DrawReplacement();
        pk::Log::Warning(ResourcePath(index) + " cannot be used; loading " + ResourcePath(replacement) + " instead");
        levelDataIndex = replacement;
        nodes = Load(replacement, levelData);
        if (!nodes) {
            pk::Log::Error(ResourcePath(replacement) + " cannot be used either; no level loaded for " +
                           ResourcePath(index));
            // Load does not touch levelData when it fails, so it is cleared here to match the
            // empty piece list.
            levelData = LevelData{};
            levelDataIndex = NoLevel;
            return {};
        }
    }
    // The first number is the file that was read, the second the level that was asked for; they
    // can differ after a replacement.
    pk::Log::Info("加载了 Level" + std::to_string(levelDataIndex) + " 的数据，生成关卡Level" + std::to_string(index));
    return std::move(*nodes);
}

std::unique_ptr<NodeBase> ReadLevelData::CreateNode(const NodeData& record) {
    // Callers may pass a record that was never validated, and front() below needs at least one
    // entry.
    if (!IsKnownType(record.type) || record.pos.empty()) return nullptr;
    const Vector2Int cell = record.pos.front();
    std::unique_ptr<NodeBase> node;
    switch (record.type) {
    case NodeType::Arrow: node = std::make_unique<ArrowNode>(cell, record.dir, record.color); break;
    case NodeType::Saw: node = std::make_unique<SawNode>(cell); break;
    case NodeType::Wheel: node = std::make_unique<WheelNode>(cell, record.wheel); break;
    case NodeType::Strange:
        node = std::make_unique<StrangeNode>(cell, record.dir, record.cubeGroup, record.color);
        break;
    }
    // A count of 0 or less means no lock. The lock keeps a plain pointer to the piece that owns
    // it; the piece lives on the heap, so that address holds while its unique_ptr is moved around.
    if (record.blockCount > 0) node->SetBlocker(std::make_unique<NodeBlocker>(record.blockCount, node.get()));
    return node;
}

std::optional<std::string> ReadLevelData::Validate(const LevelData& data) {
    if (auto fault = ValidateRecords(data)) return fault;
    // These pieces exist only for the board check and are gone when it returns.
    return Level::FindSetupFault(CreateNodes(data));
}

namespace {
std::optional<std::string> ValidateRecords(const LevelData& data) {
    if (data.sizeX < 1) return "\"sizeX\" is " + std::to_string(data.sizeX) + ", below 1";
    if (data.sizeY < 1) return "\"sizeY\" is " + std::to_string(data.sizeY) + ", below 1";
    std::unordered_set<std::int64_t> taken;
    for (std::size_t i = 0; i < data.nodeDataArray.size(); ++i) {
        const NodeData& r = data.nodeDataArray[i];
        // Its cell is not entered in the taken set either, so a known piece may use the same one.
        if (!IsKnownType(r.type)) continue;  // skipped, not refused
        const std::string where = "nodeDataArray[" + std::to_string(i) + "]: ";
        if (r.pos.empty()) return where + "empty \"pos\"";
        const Index2 c = r.pos.front();
        if (c.X < 0 || c.Y < 0) return where + "negative cell " + c.ToString();
        if (c.X >= Level::MaxMapSide || c.Y >= Level::MaxMapSide)
            return where + "cell " + c.ToString() + " beyond the largest board side " + std::to_string(Level::MaxMapSide);
        // Gives each cell its own number, which works only because the checks above keep Y from 0
        // to below the side. With a side of 100, for example, (2, 5) gives 205 and (5, 2) gives
        // 502. insert reports false when the number is already there.
        if (!taken.insert(std::int64_t{c.X} * Level::MaxMapSide + c.Y).second)
            return where + "two pieces on cell " + c.ToString();
        if (r.type == NodeType::Wheel && !r.wheel) return where + "wheel record without \"wheel\"";
        // CreateNode passes the direction on for these two kinds only, so a saw or wheel record
        // may hold any value there.
        if ((r.type == NodeType::Arrow || r.type == NodeType::Strange) && !DirectionUtility::IsMoving(r.dir))
            return where + "direction " + std::to_string(static_cast<int>(r.dir)) + " is not Left, Right, Up or Down";
    }
    return std::nullopt;
}

} // namespace

} // namespace Ornix::GamePlay
