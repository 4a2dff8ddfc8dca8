/*
 * Creates one view for each piece that has a view kind, keeps it in a map keyed by the piece, and
 * converts between cells and the root's local units. LoadView sets the root and the centre cell
 * before it creates views, and GetNodePositionLocal and GetIndex both use that stored centre.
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
    // Set before the loop, because a view that asks for its position while loading gets it
    // relative to this centre. LoadNode does not recompute it, so a piece added later leaves the
    // others in place.
    _centerIndex = CenterIndexOf(_level.Nodes());
    for (NodeBase* node : _level.Nodes()) LoadNode(*node, isCustomColor);
    _eventSubscriber = std::make_unique<Tolvane::EventSystem::EventSubscriber>();
}

void LevelView::LoadNode(NodeBase& node, bool isCustomColor) {
    std::unique_ptr<NodeViewBase> view = CreateNodeView(node, *this);
    if (!view) return;
    // The view enters the map only after both load steps, so FindView does not yet return it while
    // they run.
    view->LoadView(isCustomColor);
    view->PostLoadView();
    _nodeViews[&node] = std::move(view);
}

void LevelView::UnloadView() {
    for (auto& [node, view] : _nodeViews) view->UnloadView();
    _eventSubscriber.reset();
}

pk::Vector2 LevelView::CenterIndexOf(const std::vector<NodeBase*>& nodes) {
    // An empty board centres on (0, 0) rather than on the starting extremes.
    if (nodes.empty()) return {0, 0};
    int minX = INT_MAX, minY = INT_MAX, maxX = 0, maxY = 0;
    for (const NodeBase* node : nodes) {
        minX = std::min(minX, node->Index().x);
        maxX = std::max(maxX, node->Index().x);
        minY = std::min(minY, node->Index().y);
        maxY = std::max(maxY, node->Index().y);
    }
    // Columns 0 to 3 centre on 1.5, so column 0 lies at local x -1.5 and column 3 at 1.5.
    return {std::lerp(static_cast<float>(minX), static_cast<float>(maxX), 0.5f),
            std::lerp(static_cast<float>(minY), static_cast<float>(maxY), 0.5f)};
}

pk::Vector3 LevelView::CellPositionLocal(pk::Vector2 index, pk::Vector2 centerIndex) {
    return {(index.x - centerIndex.x) * CellSize.x, (index.y - centerIndex.y) * CellSize.y, 0};
}

pk::Vector3 LevelView::GetNodePositionLocal(pk::Vector2 index) const { return CellPositionLocal(index, _centerIndex); }

Vector2Int LevelView::GetIndex(pk::Vector2 worldPosition) const {
    pk::Vector3 local{worldPosition.x, worldPosition.y, 0};
    // Without a root the world point is taken as already local.
    if (pk::SceneObject* root = _root.Get()) local = root->GetTransform().InverseTransformPoint(local);
    // nearbyint under the default mode: exact halves go to the even cell.
    return {static_cast<int>(std::nearbyint(local.x / CellSize.x + _centerIndex.x)),
            static_cast<int>(std::nearbyint(local.y / CellSize.y + _centerIndex.y))};
}

} // namespace Ornix::GamePlay
