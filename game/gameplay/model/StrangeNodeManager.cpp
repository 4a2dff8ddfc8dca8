/*
 * Registers the cells of each cube group and works out which of them are on the board and which
 * face something outside the group. Board membership is tested anew on each request, while the
 * outer cells are cached per group, so a change in a group needs ForgetOutSideNodes before the
 * next GetOutSideNodes. The lists hold plain pointers and own no cell.
 */
#include "game/gameplay/model/StrangeNodeManager.h"

#include "game/gameplay/model/Level.h"
#include "game/gameplay/model/StrangeNode.h"

namespace Ornix::GamePlay {

const std::vector<StrangeNode*>& StrangeNodeManager::GetGroup(const std::string& groupInfo) const {
    // One shared empty list lets an unknown key return a valid reference without adding an entry
    // to the map.
    static const std::vector<StrangeNode*> none;
    auto it = _allStrangeNodes.find(groupInfo);
    return it == _allStrangeNodes.end() ? none : it->second;
}

std::vector<StrangeNode*> StrangeNodeManager::GetMembersOnBoard(const std::string& groupInfo) const {
    std::vector<StrangeNode*> members;
    GetMembersOnBoard(groupInfo, members);
    return members;
}

void StrangeNodeManager::GetMembersOnBoard(const std::string& groupInfo, std::vector<StrangeNode*>& members) const {
    members.clear();
    for (StrangeNode* cell : GetGroup(groupInfo))
        if (_level.IsInMap(*cell)) members.push_back(cell);
}

// The key is read only here, so a later SetCubeGroup does not move the cell to another list.
void StrangeNodeManager::AddNodesInfo(StrangeNode& node) { _allStrangeNodes[node.CubeGroup()].push_back(&node); }

const std::vector<StrangeNode*>& StrangeNodeManager::GetOutSideNodes(const std::string& groupInfo) {
    auto it = _outSideNodes.find(groupInfo);
    // An empty result is cached too, so a group with no cell on the board is not searched again.
    if (it == _outSideNodes.end()) it = _outSideNodes.emplace(groupInfo, FindOutSideNodes(groupInfo)).first;
    return it->second;
}

std::vector<StrangeNode*> StrangeNodeManager::FindOutSideNodes(const std::string& groupInfo) const {
    std::vector<StrangeNode*> outer;
    for (StrangeNode* cell : GetMembersOnBoard(groupInfo)) {
        for (Direction d : {Direction::Down, Direction::Up, Direction::Left, Direction::Right}) {
            if (UpdateAllDirection(*cell, d, groupInfo) != nullptr) {
                outer.push_back(cell);
                // One open side is enough; going on would list a corner cell twice.
                break;
            }
        }
    }
    return outer;
}

StrangeNode* StrangeNodeManager::UpdateAllDirection(StrangeNode& strangeNode, Direction direction,
                                                    const std::string& cubeGroup) const {
    Vector2Int next;
    if (!_level.GetNextNode(strangeNode.Index(), direction, next)) return &strangeNode;
    const NodeBase* ahead = _level.GetNode(next);
    if (ahead->Type() == NodeType::Strange && static_cast<const StrangeNode*>(ahead)->CubeGroup() == cubeGroup)
        return nullptr;
    return &strangeNode;
}

void StrangeNodeManager::ClearInfo() {
    _allStrangeNodes.clear();
    _outSideNodes.clear();
}

} // namespace Ornix::GamePlay
