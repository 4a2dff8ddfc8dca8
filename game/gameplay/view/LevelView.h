#pragma once

#include "game/core/events/EventSubscriber.h"
#include "game/gameplay/model/Vector2Int.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Vector2.h"

#include <map>
#include <memory>
#include <vector>

namespace Ornix::GamePlay {

class Level;
class NodeBase;
class NodeViewBase;

// Draws one level's board: a piece view per piece of the board model, each
// placed at its cell under the board's root. Positions are in the root's
// local units (cells 1 wide and 0.9 high), so scaling the root scales the
// board. It never changes the board model.
class LevelView {
public:
    using NodeViewMap = std::map<const NodeBase*, std::unique_ptr<NodeViewBase>>;

    // The size of a cell in the root's local units.
    static constexpr pk::Vector2 CellSize{1, 0.9f};
    // The cell the board is centred on: the middle of its pieces' anchor cells.
    static pk::Vector2 CenterIndexOf(const std::vector<NodeBase*>& nodes);
    // Where a cell sits in the root's local units on a board centred on centerIndex.
    static pk::Vector3 CellPositionLocal(pk::Vector2 index, pk::Vector2 centerIndex);

    explicit LevelView(Level& level);
    ~LevelView();
    LevelView(const LevelView&) = delete;
    LevelView& operator=(const LevelView&) = delete;

    pk::SceneObject* Root() const { return _root.Get(); }
    Level& GetLevel() const { return _level; }
    const NodeViewMap& NodeViews() const { return _nodeViews; }
    pk::Vector2 NodeSize() const { return CellSize; }
    pk::Vector2 CenterIndex() const { return _centerIndex; }

    // The view of a piece; nothing when it has none.
    NodeViewBase* FindView(const NodeBase* node) const;

    void LoadView(pk::SceneObject& root, bool isCustomColor);
    void LoadNode(NodeBase& node, bool isCustomColor);
    void UnloadView();

    pk::Vector3 GetNodePositionLocal(pk::Vector2 index) const;
    pk::Vector3 GetNodePositionLocal(Vector2Int index) const {
        return GetNodePositionLocal(pk::Vector2{static_cast<float>(index.x), static_cast<float>(index.y)});
    }
    // The cell under a world point (on the board plane); may lie off the board.
    Vector2Int GetIndex(pk::Vector2 worldPosition) const;

private:
    pk::Ref<pk::SceneObject> _root;
    Level& _level;
    NodeViewMap _nodeViews;
    pk::Vector2 _centerIndex;
    std::unique_ptr<Tolvane::EventSystem::EventSubscriber> _eventSubscriber;
};

} // namespace Ornix::GamePlay
