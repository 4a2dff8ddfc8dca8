#pragma once

#include "game/gameplay/view/NodeViewBase.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Color.h"
#include "platform/tween/Tween.h"

namespace Ornix::GamePlay {

// A piece drawn with the plain sprites (a coloured tile with a white glyph,
// a saw, a wheel with its arms, a lock with its count) that follows the
// board's events: slides, shakes, flies off, is destroyed, turns with a
// wheel and comes back on undo. The skinned views replace it per kind.
class PlainNodeView : public NodeViewBase {
public:
    // Sorting orders within the board.
    static constexpr int ArmSortingOrder = 0;
    static constexpr int GlyphSortingOrder = 2;

    PlainNodeView(NodeBase& node, LevelView& levelView);

    void LoadView(bool isCustomColor) override;
    void UnloadView() override;
    void Hide() override;

    // Gold, as a special reward piece.
    void TurnSpecial();
    // A fly-off or destroy is under way.
    bool IsLeaving() const { return _leaving; }

private:
    void Subscribe();
    void BuildTile(pk::Color color, bool group);
    void BuildGlyph(const char* sprite, pk::Color color, float size, float degrees);
    void BuildWheelArms();
    void FlyOut();
    void Destroy();
    void OnTouch(bool isDown);
    void OnWheelTurn(bool opposite);
    void OnRestored();

    pk::Ref<pk::SceneObject> _tile;
    pk::Ref<pk::SceneObject> _glyph;
    pk::Tween _press;
    bool _leaving = false;
};

} // namespace Ornix::GamePlay
