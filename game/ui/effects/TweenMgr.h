#pragma once

#include "game/core/util/ActionExtend.h"
#include "game/ui/effects/BezierFlyerInfo.h"
#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"

#include <functional>
#include <string>
#include <string_view>

namespace pk {
class SceneObject;
}

// Motion shortcuts of the user interface on the current TweenManager.
class TweenMgr {
public:
    static constexpr std::string_view DefaultFlyerId = "default_bezier_flyer";

    // Makes one copy of a flying cell under the given parent; none on failure.
    using CellBuilder = std::function<pk::SceneObject*(pk::SceneObject& parent)>;

    // Sends info.count copies of the cell from p1 through a freshly drawn
    // control point to p3 under the top layer root of the UI list (or the
    // root given), one every info.interval,
    // each on one sequence eased in quadratically as a whole and carrying
    // actionId (so that all of them stop together). Each copy is destroyed
    // when it arrives and the callback runs once per arrival. Without a top
    // layer root it logs an error and flies nothing.
    static void BezierFlyer(const CellBuilder& cell, const BezierFlyerInfo& info, Callback<void()> callback = nullptr,
                            std::string actionId = std::string(DefaultFlyerId));
    static void BezierFlyer(pk::SceneObject& layerRoot, const CellBuilder& cell, const BezierFlyerInfo& info,
                            Callback<void()> callback = nullptr, std::string actionId = std::string(DefaultFlyerId));
    // The same with image copies of a sprite at its native size.
    static void BezierFlyerSprite(const std::string& sprite, const BezierFlyerInfo& info,
                                  Callback<void()> callback = nullptr,
                                  std::string actionId = std::string(DefaultFlyerId));

    // Cells copied from the template at path.
    static CellBuilder CellOfTemplate(std::string path);
    // Cells that are images of the sprite at its native size.
    static CellBuilder CellOfSprite(std::string sprite);

    // The component's canvas group (added when missing) fading to end.
    static pk::CanvasGroup& Fade(pk::Component& component, float end, float duration);
    // The same from start.
    static pk::CanvasGroup& Fade(pk::Component& component, float start, float end, float duration);

    // The callback after delay seconds, through a delay tween.
    static pk::Tween DelayCall(float delay, std::function<void()> callback);
};
