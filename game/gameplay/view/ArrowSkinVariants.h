#pragma once

#include "game/gameplay/view/ArrowSkinBase.h"
#include "platform/render/ParticleSystem.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ornix::GamePlay {

// What sets one trail variant apart.
struct TrailStyle {
    const char* trail = "";           // template under "TrailRenderer/"
    const char* verticalTrail = "";   // for arrows pointing up or down; empty: the same
    bool particleAtRoot = false;      // else the trail object's first child
    bool tinted = false;              // start colour takes the effect colour
    bool pressAnimation = false;      // "out_" on a press, "idle_" 0.1 s after the release
    bool turnVertical = false;        // the trail object turns 90 degrees for up and down
};

// The eight variants with a trail: the trail object lives under the skin
// object and plays while the piece moves.
class TrailArrowSkin : public ArrowSkinBase {
public:
    explicit TrailArrowSkin(TrailStyle style) : _style(style) {}

    void CreateTrailRenderer() override;
    void ChangeTrailRendererActive(bool isActive) override;
    void ResetArrowView() override;
    void PlayClickAnimator(bool isDown) override;

    const TrailStyle& Style() const { return _style; }
    pk::ParticleSystem* TrailParticles() const { return _particleSystemTrail.Get(); }
    std::string TrailTemplate() const;

protected:
    pk::Ref<pk::ParticleSystem> _particleSystemTrail;

private:
    TrailStyle _style;
};

class TileNodeView final : public TrailArrowSkin {
public:
    TileNodeView() : TrailArrowSkin({"vfx_trail_cube_eff", "", false, true, true, false}) {}
};
class LegoNodeView final : public TrailArrowSkin {
public:
    LegoNodeView() : TrailArrowSkin({"vfx_trail_lego_eff", "", false, true, true, false}) {}
};
class AccelerationNodeView final : public TrailArrowSkin {
public:
    AccelerationNodeView() : TrailArrowSkin({"vfx_trail_Acceleration_eff", "", false, true, true, false}) {}
};
class BowAndArrowNodeView final : public TrailArrowSkin {
public:
    BowAndArrowNodeView() : TrailArrowSkin({"vfx_trail_bowAndArrow_eff", "", false, true, false, false}) {}
};
class BoxingGlovesNodeView final : public TrailArrowSkin {
public:
    BoxingGlovesNodeView() : TrailArrowSkin({"vfx_trail_boxinggloves_eff", "", true, false, true, true}) {}
};
class CarNodeView final : public TrailArrowSkin {
public:
    CarNodeView() : TrailArrowSkin({"vfx_trail_car_eff", "vfx_trail_car_eff_vertical", true, false, false, false}) {}
};
class RocketNodeView final : public TrailArrowSkin {
public:
    RocketNodeView() : TrailArrowSkin({"vfx_trail_rocket_ef", "", true, false, false, false}) {}
};
class GrassNodeView final : public TrailArrowSkin {
public:
    GrassNodeView() : TrailArrowSkin({"vfx_trail_grass_eff", "", true, false, false, false}) {}
};

// No trail: the piece leaves in place with its "out_" animation.
class ScalesNodeView final : public ArrowSkinBase {
public:
    bool HasMoveOutAnimator() const override { return true; }
    void PlayMoveOutAnimator() override;
};

// The variant named by a skin template's data; nothing for an unknown name.
ArrowSkinBase* AddArrowSkin(pk::SceneObject& object, std::string_view variant);
// The nine names, in a fixed order.
const std::vector<std::string_view>& ArrowSkinVariantNames();

} // namespace Ornix::GamePlay
