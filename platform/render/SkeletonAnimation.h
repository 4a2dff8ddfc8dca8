#pragma once

#include "platform/render/Color.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderable.h"
#include "platform/render/SkeletonAnimationState.h"
#include "platform/render/SkeletonData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pk {

// Where a part is in one frame, in the skeleton's space.
struct PartPose {
    Vector2 position;
    float rotation = 0;
    Vector2 scale{1, 1};
    float alpha = 1;
    const std::string* sprite = nullptr;
};

// A skeleton on its object's plane: plays its data's animations (in scaled
// game time, in Update) and draws its parts, in the data's order, as quads
// of one sorting key, coloured by the current skin's palette. Flips mirror
// the whole skeleton about the object's origin. Without data it draws
// nothing.
class SkeletonAnimation : public Renderable {
public:
    explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data = {});

    // Takes other data: tracks are cleared and the skin is reset.
    void SetData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* Data() const { return _data.get(); }
    SkeletonAnimationState& State() { return _state; }
    const SkeletonAnimationState& State() const { return _state; }

    // A skin the data lacks is a logged error and keeps the current one.
    bool SetSkin(std::string_view name);
    // Empty while the data's default palette is in use.
    const std::string& SkinName() const { return _skinName; }

    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }
    // Tints every part, alpha included.
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    std::int32_t SortingLayer() const { return _key.layer; }
    void SetSortingLayer(std::int32_t layer) { _key.layer = layer; }
    std::int32_t SortingOrder() const { return _key.order; }
    void SetSortingOrder(std::int32_t order) { _key.order = order; }

    // The pose of this moment: the setup pose with every track applied over it.
    const std::vector<PartPose>& Pose();

    void Draw(RenderContext& context) override;

protected:
    void Update() override;

private:
    std::shared_ptr<const SkeletonData> _data;
    SkeletonAnimationState _state;
    const SkeletonSkin* _skin = nullptr;
    std::string _skinName;
    bool _flipX = false;
    bool _flipY = false;
    Color _color = Color::White();
    SortKey _key;
    std::vector<PartPose> _pose;
};

} // namespace pk
