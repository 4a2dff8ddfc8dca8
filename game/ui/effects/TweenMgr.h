#pragma once

#include "game/core/util/ActionExtend.h"
#include "game/ui/effects/BezierFlyerInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Vector2.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"

#include <functional>
#include <string>
#include <string_view>

namespace pk {
class RectTransform;
class SceneObject;
}

// Motion shortcuts of the user interface on the current TweenManager.
class TweenMgr {
public:
    static constexpr std::string_view DefaultFlyerId = "default_bezier_flyer";
    static constexpr float DefaultSeconds = 0.2f;

    // Makes one copy of a flying cell under the given parent; none on failure.
    using CellBuilder = std::function<pk::SceneObject*(pk::SceneObject& parent)>;

    // Sends info.count copies of the cell from p1 through a freshly drawn
    // control point to p3 under the top layer root of the UI list (or the
    // root given), one every info.interval, each on one sequence eased in
    // quadratically as a whole and carrying actionId (so that all of them stop
    // together). With info.scale above -1 the cell takes that uniform scale
    // first and the copies carry it. A copy stays hidden (and its components
    // disabled) until it sets off, is destroyed when it arrives, and the
    // callback runs once per arrival. Without a top layer root it logs an
    // error and flies nothing.
    //
    // The cell is copied as its image: sprite, colour, rectangle, scale and
    // rotation; its children and other components stay behind. Cells with
    // more to them are built by a CellBuilder (a template's copies).
    static void BezierFlyer(pk::SceneObject& cell, const BezierFlyerInfo& info, Callback<void()> callback = nullptr,
                            std::string actionId = std::string(DefaultFlyerId));
    static void BezierFlyer(const CellBuilder& cell, const BezierFlyerInfo& info, Callback<void()> callback = nullptr,
                            std::string actionId = std::string(DefaultFlyerId));
    static void BezierFlyer(pk::SceneObject& layerRoot, const CellBuilder& cell, const BezierFlyerInfo& info,
                            Callback<void()> callback = nullptr, std::string actionId = std::string(DefaultFlyerId));
    // The same with a hidden image object of the sprite at its native size as
    // the cell; the object goes when the copies are made.
    static void BezierFlyerSprite(const std::string& sprite, const BezierFlyerInfo& info,
                                  Callback<void()> callback = nullptr,
                                  std::string actionId = std::string(DefaultFlyerId));
    static void BezierFlyer(const std::string& sprite, const BezierFlyerInfo& info, Callback<void()> callback = nullptr,
                            std::string actionId = std::string(DefaultFlyerId)) {
        BezierFlyerSprite(sprite, info, std::move(callback), std::move(actionId));
    }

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

    // A fade of the object's canvas group (added when missing) from
    // alphaStart to alphaEnd joined with a local move over the same time.
    // The move goes to `move` (relative: by it); with `from` it runs the other
    // way: the object is put there first and comes back to where it stands.
    // Appended to `sequence` when that one can still take it, else to a new one.
    struct FadeMoveArgs {
        float alphaStart = 0;
        float alphaEnd = 1;
        pk::Vector3 move;
        bool relative = false;
        bool from = false;
        float duration = DefaultSeconds;
    };
    static pk::Sequence FadeMove(pk::SceneObject& self, const FadeMoveArgs& args, pk::Sequence sequence = {});
    // Alpha 0 to 1, resp. 1 to 0, with a move to / by the vector.
    static pk::Sequence FadeInMoveTo(pk::SceneObject& self, pk::Vector3 to, float duration = DefaultSeconds,
                                     bool from = false, pk::Sequence sequence = {});
    static pk::Sequence FadeInMoveBy(pk::SceneObject& self, pk::Vector3 by, float duration = DefaultSeconds,
                                     bool from = false, pk::Sequence sequence = {});
    static pk::Sequence FadeOutMoveTo(pk::SceneObject& self, pk::Vector3 to, float duration = DefaultSeconds,
                                      bool from = false, pk::Sequence sequence = {});
    static pk::Sequence FadeOutMoveBy(pk::SceneObject& self, pk::Vector3 by, float duration = DefaultSeconds,
                                      bool from = false, pk::Sequence sequence = {});

    // Pops: from `min` up past `max` by 0.1 and back to it; from `max` up by
    // 0.05 and down to `min`. Each leg takes `duration`; z stays 1.
    static pk::Sequence ScaleMinToMax(pk::SceneObject& self, float min = 0, float max = 1,
                                      float duration = DefaultSeconds);
    static pk::Sequence ScaleMaxToMin(pk::SceneObject& self, float min = 0, float max = 1,
                                      float duration = DefaultSeconds);

    // Image copies of the sprite appear one every 0.1 s at `start` (local to
    // `parent`), each fading in over 0.15 s while it moves out by a random
    // whole offset within +-spread (MMath.Random), then flies to `end` while
    // scaling to `endScale` over `duration`. Each copy is destroyed when it
    // lands; the callback runs once per landing. Returns the copies made.
    struct DisperseArgs {
        std::string sprite;
        int count = 0;
        pk::Vector3 start;
        pk::Vector3 end;
        pk::Vector2 spread{50, 50};
        float endScale = 1;
        float duration = 0.8f;
    };
    static int DisperseAndFly(pk::SceneObject& parent, const DisperseArgs& args, Callback<void()> callback = nullptr);

    // Put at `origin` (local), then moved to / by `offset`.
    static pk::Tween MoveToOff(pk::SceneObject& self, pk::Vector3 origin, pk::Vector3 offset,
                               float duration = DefaultSeconds);
    static pk::Tween MoveByOff(pk::SceneObject& self, pk::Vector3 origin, pk::Vector3 offset,
                               float duration = DefaultSeconds);

    // A rectangle's size delta: width, height or both.
    static pk::Tween DOWidth(pk::RectTransform& rect, float width, float duration = DefaultSeconds);
    static pk::Tween DOHeight(pk::RectTransform& rect, float height, float duration = DefaultSeconds);
    static pk::Tween DOSize(pk::RectTransform& rect, pk::Vector2 size, float duration = DefaultSeconds);

    // One shared scratch vector, set and returned.
    static pk::Vector3& SetVec3(float x, float y, float z);
};
