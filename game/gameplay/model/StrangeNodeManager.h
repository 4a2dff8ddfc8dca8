#pragma once

#include "game/gameplay/model/Direction.h"

#include <map>
#include <string>
#include <vector>

namespace Ornix::GamePlay {

class Level;
class StrangeNode;

// The cube groups of one board: group key -> its cells in level-file order.
// Cells stay listed after they left the board.
class StrangeNodeManager {
public:
    explicit StrangeNodeManager(Level& level) : _level(level) {}
    StrangeNodeManager(const StrangeNodeManager&) = delete;
    StrangeNodeManager& operator=(const StrangeNodeManager&) = delete;

    const std::map<std::string, std::vector<StrangeNode*>>& AllStrangeNodes() const { return _allStrangeNodes; }
    // The group's cells; empty for an unknown key.
    const std::vector<StrangeNode*>& GetGroup(const std::string& groupInfo) const;

    // The group's cells that are on the board, in registry order (a wheel can
    // crush single cells; the rest of the group acts without them).
    std::vector<StrangeNode*> GetMembersOnBoard(const std::string& groupInfo) const;
    // The same into a list the caller keeps (cleared first).
    void GetMembersOnBoard(const std::string& groupInfo, std::vector<StrangeNode*>& members) const;

    void AddNodesInfo(StrangeNode& node);
    // The group's outer cells among those on the board, computed on first
    // request and kept until a member leaves or returns, or ClearInfo.
    const std::vector<StrangeNode*>& GetOutSideNodes(const std::string& groupInfo);
    void ForgetOutSideNodes(const std::string& groupInfo) { _outSideNodes.erase(groupInfo); }
    std::vector<StrangeNode*> FindOutSideNodes(const std::string& groupInfo) const;
    // The cell when, looking from it, the board ends or the first piece is not
    // of cubeGroup; nothing when that piece belongs to the group.
    StrangeNode* UpdateAllDirection(StrangeNode& strangeNode, Direction direction, const std::string& cubeGroup) const;
    void ClearInfo();

private:
    Level& _level;
    std::map<std::string, std::vector<StrangeNode*>> _allStrangeNodes;
    std::map<std::string, std::vector<StrangeNode*>> _outSideNodes;
};

} // namespace Ornix::GamePlay
