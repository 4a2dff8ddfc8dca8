/*
 * Keeps a view for each piece that has one and converts between cells and positions local to the
 * board root. LoadView sets the root and the centre before it creates any view, since
 * GetNodePositionLocal measures from that centre. LoadNode does not recompute the centre, so a
 * piece added later leaves the rest of the board in place.
 */
#include "game/gameplay/view/LevelView.h"

#include "game/gameplay/model/Level.h"
#include "game/gameplay/view/NodeViewBase.h"
#include "game/gameplay/view/NodeViewFactory.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Ornix::GamePlay {

LevelView::LevelView(Level& level) : _level(level) {}

LevelView::~LevelView() = default;

NodeViewBase* LevelView::FindView(const NodeBase* node) const {
    const auto found = _nodeViews.find(node);
    return found == _nodeViews.end() ? nullptr : found->second.get();
}

void LevelView::LoadView(pk::SceneObject& root, bool isCustomColor) {
    _root = pk::Ref<pk::SceneObject>(root);
    // The centre follows the pieces' anchor cells; an empty board centres on
    // (0, 0) rather than on the starting extremes.
    int minX = INT_MAX, minY = INT_MAX, maxX = 0, maxY = 0;
    for (const NodeBase* node : _level.Nodes()) {
        minX = std::min(minX, node->Index().x);
        maxX = std::max(maxX, node->Index().x);
        minY = std::min(minY, node->Index().y);
        maxY = std::max(maxY, node->Index().y);
    }
    if (_level.Nodes().empty()) {
        _centerIndex = {0, 0};
    } else {
        // The centre may fall between cells: columns 0 to 5 give 2.5.
        _centerIndex = {std::lerp(static_cast<float>(minX), static_cast<float>(maxX), 0.5f),
                        std::lerp(static_cast<float>(minY), static_cast<float>(maxY), 0.5f)};
    }
    for (NodeBase* node : _level.Nodes()) LoadNode(*node, isCustomColor);
    _eventSubscriber = std::make_unique<Tolvane::EventSystem::EventSubscriber>();
}

void LevelView::LoadNode(NodeBase& node, bool isCustomColor) {
    std::unique_ptr<NodeViewBase> view = CreateNodeView(node, *this);
    if (!view) return;
    view->LoadView(isCustomColor);
    view->PostLoadView();
    // Stored only after both load steps, so FindView does not return a view that is still loading.
    // Loading the same node again destroys its former view.
    _nodeViews[&node] = std::move(view);
}

// The views are unloaded but stay in the map, so FindView still returns them.
void LevelView::UnloadView() {
    for (auto& [node, view] : _nodeViews) view->UnloadView();
    _eventSubscriber.reset();
}

// With the centre at (2.5, 2), cell (3, 4) lands at (0.5, 1.8, 0).
pk::Vector3 LevelView::GetNodePositionLocal(pk::Vector2 index) const {
    return {(index.x - _centerIndex.x) * _nodeSize.x, (index.y - _centerIndex.y) * _nodeSize.y, 0};
}

// The inverse of GetNodePositionLocal: with the centre at (2.5, 2), local (0.5, 1.8) gives cell
// (3, 4). Without a root the world point is taken as local.
Vector2Int LevelView::GetIndex(pk::Vector2 worldPosition) const {
    pk::Vector3 local{worldPosition.x, worldPosition.y, 0};
    if (pk::SceneObject* root = _root.Get()) local = root->GetTransform().InverseTransformPoint(local);
    // nearbyint under the default mode: exact halves go to the even cell.
    return {static_cast<int>(std::nearbyint(local.x / _nodeSize.x + _centerIndex.x)),
            static_cast<int>(std::nearbyint(local.y / _nodeSize.y + _centerIndex.y))};
}

} // namespace Ornix::GamePlay
