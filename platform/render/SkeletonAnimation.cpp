/*
 * Turns the time kept by the animation state into posed parts and then into quads. Update only
 * moves the tracks on; Draw asks Pose for the parts afresh, then places each one through the
 * object's transform and the camera. The skin pointer and the sprite pointers in a pose lead into
 * the shared skeleton data, so they last only while that data is held.
 */
#include "platform/render/SkeletonAnimation.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"

#include <cmath>
#include <numbers>

namespace pk {
namespace {
// Sprites step from key to key with no blending. With keys at 0, 0.5 and 1, a time of 0.7 gives
// the second; a time before the first key gives the first. Needs at least one key, in ascending
// time, because the scan stops at the first later one.
const std::string& SpriteAt(const std::vector<std::pair<float, std::string>>& keys, float time) {
    std::size_t at = 0;
    while (at + 1 < keys.size() && keys[at + 1].first <= time) ++at;
    return keys[at].second;
}
} // namespace

// The data is copied into _data before it is moved into _state; members are built in declaration
// order, so _data must stay declared first.
SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data) : _data(data), _state(std::move(data)) {}

void SkeletonAnimation::SetData(std::shared_ptr<const SkeletonData> data) {
    _data = data;
    _state.SetData(std::move(data));
    // The skin points into the data just given up, so it cannot outlive the change.
    _skin = nullptr;
    _skinName.clear();
}

bool SkeletonAnimation::SetSkin(std::string_view name) {
    const SkeletonSkin* skin = _data ? _data->FindSkin(name) : nullptr;
    if (skin == nullptr) {
        Log::Error("render: no skeleton skin \"" + std::string(name) + "\"" + (_data ? "" : " (the skeleton has no data)") +
                   "; the skin stays \"" + _skinName + "\"");
        return false;
    }
    _skin = skin;
    _skinName = skin->name;
    return true;
}

void SkeletonAnimation::Update() { _state.Update(GetEngine().GetClock().DeltaTime()); }

// Refills one buffer and returns a reference to it, so the next call overwrites what an earlier
// caller still holds.
const std::vector<PartPose>& SkeletonAnimation::Pose() {
    _pose.clear();
    if (!_data) return _pose;
    for (const SkeletonPart& part : _data->Parts()) _pose.push_back({part.position, part.rotation, part.scale, 1, &part.sprite});
    for (int track = 0; track < _state.TrackCount(); ++track) {
        const TrackEntry* entry = _state.Current(track);
        if (entry == nullptr) continue;
        const float time = entry->AnimationTime();
        for (const PartTimeline& timeline : entry->animation->timelines) {
            // Tracks run from low to high and each passes in the value left so far, which is how a
            // higher track overrides a lower one.
            PartPose& pose = _pose[timeline.part];
            pose.position = timeline.position.Evaluate(time, pose.position);
            pose.rotation = timeline.rotation.Evaluate(time, pose.rotation);
            pose.scale = timeline.scale.Evaluate(time, pose.scale);
            pose.alpha = timeline.alpha.Evaluate(time, pose.alpha);
            if (!timeline.sprite.empty()) pose.sprite = &SpriteAt(timeline.sprite, time);
        }
    }
    return _pose;
}

void SkeletonAnimation::Draw(RenderContext& context) {
    if (!_data || context.camera == nullptr || _color.a <= 0) return;
    const Camera& camera = *context.camera;
    const Transform& t = GetTransform();
    // A skin's palette has the same length and order as the default one, so a part's index fits
    // either.
    const std::vector<Color>& palette = _skin != nullptr ? _skin->palette : _data->DefaultPalette();
    const float flipX = _flipX ? -1.0f : 1.0f, flipY = _flipY ? -1.0f : 1.0f;
    const auto& parts = _data->Parts();
    const auto& pose = Pose();
    // The object's world transform is affine: three points give it, rather
    // than a walk up the hierarchy for every corner of every part.
    const Vector3 origin = t.TransformPoint({0, 0, 0});
    const Vector3 axisX = t.TransformPoint({1, 0, 0}) - origin;
    const Vector3 axisY = t.TransformPoint({0, 1, 0}) - origin;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const SkeletonPart& part = parts[i];
        const PartPose& p = pose[i];
        Color color = part.palette >= 0 ? palette[static_cast<std::size_t>(part.palette)] : Color::White();
        color = color * part.tint * _color;
        color.a *= p.alpha;
        if (color.a <= 0) continue;

        const float radians = p.rotation * std::numbers::pi_v<float> / 180;
        const float c = std::cos(radians), s = std::sin(radians);
        auto screen = [&](float u, float v) {
            // The corner at (u, v) across the sprite, turned and scaled about the pivot.
            const float x = (u - part.pivot.x) * part.size.x * p.scale.x;
            const float y = (v - part.pivot.y) * part.size.y * p.scale.y;
            // Flipping comes after the part's own turn and offset, so the whole skeleton mirrors:
            // a corner 1 right of a part at x 3 lands at 4, or at -4 when flipped.
            const float lx = (p.position.x + x * c - y * s) * flipX, ly = (p.position.y + x * s + y * c) * flipY;
            const Vector3 q = camera.WorldToScreenPoint(origin + axisX * lx + axisY * ly);
            return Vector2{q.x, q.y};
        };
        Quad quad;
        quad.corners = {screen(0, 1), screen(1, 1), screen(1, 0), screen(0, 0)};
        quad.color = color;
        quad.texture = *p.sprite;
        context.list.AddQuad(_key, quad, Id());
    }
}

} // namespace pk
