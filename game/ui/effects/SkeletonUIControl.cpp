/*
 * Paints a skeleton as UI quads and drives its animations by name. SkeletonGraphic advances the
 * animation state in Update, and Paint rebuilds the whole pose from the setup values, the tracks
 * and the skin. SkeletonUIControl holds no animation time of its own: its calls go to the
 * graphic's state, and the state's start and complete events come back through two listeners.
 * Those listeners must follow the skeleton when it is swapped and be removed when the control is
 * destroyed.
 */
#include "game/ui/effects/SkeletonUIControl.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TemplateRegistry.h"
#include "platform/ui/UiPainter.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {
// Sprites switch in steps, without blending: the last key at or before time wins. With keys at 0,
// 0.5 and 1, time 0.7 gives the second; a time before the first key gives the first. The keys must
// be in time order and not empty.
const std::string& SpriteAt(const std::vector<std::pair<float, std::string>>& keys, float time) {
    std::size_t at = 0;
    while (at + 1 < keys.size() && keys[at + 1].first <= time) ++at;
    return keys[at].second;
}

// One part's values while a frame is painted. The sprite points into the skeleton data, which the
// graphic keeps alive, so no string is copied.
struct Pose {
    pk::Vector2 position;
    float rotation = 0;
    pk::Vector2 scale{1, 1};
    float alpha = 1;
    const std::string* sprite = nullptr;
};
} // namespace

// --- SkeletonGraphic --------------------------------------------------------

SkeletonGraphic::SkeletonGraphic(std::shared_ptr<const pk::SkeletonData> data) : _data(data), _state(std::move(data)) {}

bool SkeletonGraphic::SetSkin(std::string_view name) {
    const pk::SkeletonSkin* skin = _data ? _data->FindSkin(name) : nullptr;
    if (skin == nullptr) {
        pk::Log::Error("effects: no skeleton skin \"" + std::string(name) + "\" on \"" + Owner().Name() +
                       "\"; the skin stays \"" + _skinName + "\"");
        return false;
    }
    // Points into the shared data, so it stays valid as long as the graphic holds that data.
    _skin = skin;
    _skinName = skin->name;
    return true;
}

void SkeletonGraphic::Update() { _state.Update(GetEngine().GetClock().DeltaTime()); }

void SkeletonGraphic::Paint(pk::UiPainter& painter) const {
    if (!_data) return;
    const auto& parts = _data->Parts();
    std::vector<Pose> pose;
    pose.reserve(parts.size());
    for (const pk::SkeletonPart& part : parts) pose.push_back({part.position, part.rotation, part.scale, 1, &part.sprite});
    // Tracks are applied in rising order, and each Evaluate is handed the value reached so far, so
    // a later track works on the result of the earlier ones.
    for (int track = 0; track < _state.TrackCount(); ++track) {
        const pk::TrackEntry* entry = _state.Current(track);
        if (entry == nullptr) continue;
        const float time = entry->AnimationTime();
        for (const pk::PartTimeline& timeline : entry->animation->timelines) {
            // A timeline may name a part this skeleton does not have; indexing the pose with it
            // would run past the end.
            if (timeline.part >= pose.size()) continue;
            Pose& p = pose[timeline.part];
            p.position = timeline.position.Evaluate(time, p.position);
            p.rotation = timeline.rotation.Evaluate(time, p.rotation);
            p.scale = timeline.scale.Evaluate(time, p.scale);
            p.alpha = timeline.alpha.Evaluate(time, p.alpha);
            if (!timeline.sprite.empty()) p.sprite = &SpriteAt(timeline.sprite, time);
        }
    }

    const std::vector<pk::Color>& palette = _skin != nullptr ? _skin->palette : _data->DefaultPalette();
    const float flipX = _flipX ? -1.0f : 1.0f, flipY = _flipY ? -1.0f : 1.0f;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const pk::SkeletonPart& part = parts[i];
        const Pose& p = pose[i];
        const auto entry = static_cast<std::size_t>(part.palette);
        // A negative palette index turns huge in the unsigned cast, so the sign is tested first.
        // Parts without a palette entry start from white and show just their tint and the
        // graphic's colour.
        pk::Color color = part.palette >= 0 && entry < palette.size() ? palette[entry] : pk::Color::White();
        color = color * part.tint * GetColor();
        color.a *= p.alpha;
        // Fully transparent parts add no quad.
        if (color.a <= 0) continue;

        const float radians = p.rotation * std::numbers::pi_v<float> / 180;
        const float c = std::cos(radians), s = std::sin(radians);
        const auto local = [&](float u, float v) {
            // The corner at (u, v) across the sprite, turned and scaled about the pivot.
            const float x = (u - part.pivot.x) * part.size.x * p.scale.x;
            const float y = (v - part.pivot.y) * part.size.y * p.scale.y;
            // The flip comes after the part's position is added, so it mirrors the whole skeleton
            // about its origin and not each part in place. For a 2 by 1 part at the origin with a
            // centred pivot and 100 units, corner (1, 1) lands at (100, 50), or at (-50, 100) when
            // turned by 90 degrees.
            return pk::Vector2{(p.position.x + x * c - y * s) * flipX * _unitSize,
                               (p.position.y + x * s + y * c) * flipY * _unitSize};
        };
        // Texture v runs against the corner's v: the corners at v = 1 take texture row 0.
        painter.AddQuad({local(0, 1), local(1, 1), local(1, 0), local(0, 0)}, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, color,
                        *p.sprite);
    }
}

// --- SkeletonUIControl ------------------------------------------------------

SkeletonUIControl* SkeletonUIControl::Create(std::string_view path) {
    // Loaded before anything is created, so a failure leaves no empty object behind.
    std::shared_ptr<const pk::SkeletonData> data = pk::SkeletonData::Load(path);
    if (!data) return nullptr;
    pk::SceneObject& object = pk::Engine::Current().CreateObject(std::string(pk::TemplateRegistry::NameOf(path)));
    // The graphic goes on before the control, whose Awake looks for it on the same object.
    object.AddComponent<SkeletonGraphic>(std::move(data));
    return &object.AddComponent<SkeletonUIControl>();
}

void SkeletonUIControl::SetSkeleton(SkeletonGraphic* skeleton) {
    _skeleton = skeleton;
    // Before waking only the choice is stored, and Awake then listens to it.
    if (_awake) Listen();
}

void SkeletonUIControl::Awake() {
    _awake = true;
    if (!_skeleton) _skeleton = GetComponent<SkeletonGraphic>();
    if (!_skeleton) pk::Log::Error("effects: \"" + Owner().Name() + "\" has no UI skeleton to play");
    Listen();
}

void SkeletonUIControl::OnDestroy() { StopListening(); }

void SkeletonUIControl::Listen() {
    // Makes a repeated call harmless: the old pair is removed before a new one is added, so no
    // event is reported twice.
    StopListening();
    SkeletonGraphic* skeleton = _skeleton.Get();
    if (skeleton == nullptr) return;
    // Listeners go on at wake rather than at the first frame, so an
    // animation played right after Create is seen starting.
    pk::SkeletonAnimationState& state = skeleton->AnimationState();
    // Both lambdas hold a bare this, which is why OnDestroy has to take them off a skeleton that
    // may outlive the control.
    _startListener = state.AddStartListener([this](const pk::AnimationEvent& e) { OnAnimationStart(e); });
    _completeListener = state.AddCompleteListener([this](const pk::AnimationEvent& e) { OnAnimationComplete(e); });
    _listened = skeleton;
}

void SkeletonUIControl::StopListening() {
    // Goes by the skeleton that was listened to, since SetSkeleton has already replaced _skeleton
    // when this runs.
    if (SkeletonGraphic* listened = _listened.Get()) {
        listened->AnimationState().RemoveListener(_startListener);
        listened->AnimationState().RemoveListener(_completeListener);
    }
    _listened = nullptr;
    _startListener = _completeListener = 0;
}

// The common way to the animation state: logs and returns null without a skeleton, so callers just
// skip their work.
pk::SkeletonAnimationState* SkeletonUIControl::State() const {
    SkeletonGraphic* skeleton = _skeleton.Get();
    if (skeleton == nullptr) {
        pk::Log::Error("effects: \"" + Owner().Name() + "\" has no UI skeleton to play");
        return nullptr;
    }
    return &skeleton->AnimationState();
}

void SkeletonUIControl::OnAnimationStart(const pk::AnimationEvent& event) { PlayName = event.animation; }

void SkeletonUIControl::OnAnimationComplete(const pk::AnimationEvent& event) {
    // Taken out first: the callback may hand over the next one-shot.
    NameCallback once = std::move(_funcCompleteOnce);
    _funcCompleteOnce = {};
    ActionExtend::InvokeSafe(once, event.animation);
    ActionExtend::InvokeSafe(_funcComplete, event.animation);
    // Comes last, so both callbacks still find the object, and is skipped when one of them has
    // already destroyed it.
    if (bDestroy && !IsPendingDestroy()) GetEngine().Destroy(Owner());
}

SkeletonUIControl& SkeletonUIControl::PlayLoop(std::string_view sName, bool loop, NameCallback onceCallBack) {
    Owner().SetActive(true);
    pk::SkeletonAnimationState* state = State();
    // An animation the data lacks is logged by the state; its one-shot is
    // dropped, or it would answer for whatever animation ends next.
    if (state == nullptr || !state->SetAnimation(0, sName, loop)) return *this;
    // Undoes a hold by FrameStart or an earlier Speed, which would otherwise carry over to this
    // animation.
    state->SetTimeScale(1);
    _funcCompleteOnce = std::move(onceCallBack);
    return *this;
}

SkeletonUIControl& SkeletonUIControl::Add(std::string_view sName, bool loop, float delay) {
    if (pk::SkeletonAnimationState* state = State()) state->AddAnimation(0, sName, loop, delay);
    return *this;
}

void SkeletonUIControl::PlayFrame(std::string_view sName, bool loop, int frames, int trackIndex) {
    pk::SkeletonAnimationState* state = State();
    if (state == nullptr || !state->SetAnimation(trackIndex, sName, loop)) return;
    // Frame 45 is 1.5 s. The time scale is left alone, so after FrameStart the pose stays on the
    // chosen frame.
    state->SetTrackTime(trackIndex, static_cast<float>(frames) / kFramesPerSecond);
}

void SkeletonUIControl::FrameStart(int trackIndex) {
    pk::SkeletonAnimationState* state = State();
    if (state == nullptr) return;
    // The scale belongs to the whole state, so the other tracks are held as well. PlayLoop or
    // Speed sets it going again.
    state->SetTimeScale(0);
    state->SetTrackTime(trackIndex, 0);
}

void SkeletonUIControl::SetFrame(float percent, int trackIndex) {
    pk::SkeletonAnimationState* state = State();
    if (state == nullptr) return;
    // A share of 0.25 in a 2 s animation jumps to 0.5 s. The share is not clamped here, and a
    // track without an animation is left alone.
    if (const pk::TrackEntry* entry = state->Current(trackIndex))
        state->SetTrackTime(trackIndex, entry->Duration() * percent);
}

void SkeletonUIControl::Skin(std::string_view sName) {
    // The pose is rebuilt from the setup pose every frame, so only the skin changes.
    if (SkeletonGraphic* skeleton = _skeleton.Get()) skeleton->SetSkin(sName);
}

std::string SkeletonUIControl::SkinName() const {
    const SkeletonGraphic* skeleton = _skeleton.Get();
    // Empty for a missing skeleton as well as for the default palette.
    return skeleton ? skeleton->SkinName() : std::string();
}

void SkeletonUIControl::Mix(std::string_view beforeName, std::string_view afterName, float time) {
    if (pk::SkeletonAnimationState* state = State()) state->SetMix(beforeName, afterName, time);
}

void SkeletonUIControl::FlipX(bool flip) {
    if (SkeletonGraphic* skeleton = _skeleton.Get()) skeleton->SetFlipX(flip);
}

void SkeletonUIControl::FlipY(bool flip) {
    if (SkeletonGraphic* skeleton = _skeleton.Get()) skeleton->SetFlipY(flip);
}

void SkeletonUIControl::Speed(float speed) {
    if (pk::SkeletonAnimationState* state = State()) state->SetTimeScale(speed);
}

// Drops the callbacks but not the listeners, so PlayName and bDestroy keep working.
void SkeletonUIControl::ClearFunc() {
    _funcCompleteOnce = {};
    _funcComplete = {};
}
