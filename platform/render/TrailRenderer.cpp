/*
 * Keeps a queue of timed positions and turns it into a strip that starts at the object. LateUpdate
 * drops expired samples from the front and appends new ones at the back. Draw leaves the queue
 * alone and walks it backwards, newest sample first.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Keyframes.h"

#include <algorithm>
#include <cmath>

namespace pk {
namespace {
float Distance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }
} // namespace

void TrailRenderer::SetTime(float seconds) {
    // Written as a negation so that NaN, which fails the comparison, is refused too.
    if (!(seconds >= 0)) {
        Log::Error("render: a trail's time must be 0 or more, not " + std::to_string(seconds) + "; it stays as it was");
        return;
    }
    _time = seconds;
}

double TrailRenderer::Now() const { return GetEngine().GetClock().Time(); }

void TrailRenderer::OnEnable() { Clear(); }

// Relies on times rising from front to back, so it can stop at the first live sample.
void TrailRenderer::Expire(double now) {
    while (!_samples.empty() && now - _samples.front().time >= _time) _samples.pop_front();
}

void TrailRenderer::LateUpdate() {
    const double now = Now();
    Expire(now);
    if (!_emitting) return;
    const Vector3 head = GetTransform().Position();
    if (_samples.empty() || Distance(head, _samples.back().position) >= _minDistance) _samples.push_back({head, now});
}

void TrailRenderer::Draw(RenderContext& context) {
    // A time of 0 has to leave here, since ages are divided by it below.
    if (context.camera == nullptr || _samples.empty() || _time <= 0) return;
    const Camera& camera = *context.camera;
    const double now = Now();
    const float pixels = camera.PixelsPerUnit();

    _points.clear();
    auto add = [&](Vector3 world, double age) {
        // Clamped because a time shortened after LateUpdate leaves samples older than _time; with
        // 0.5 seconds, an age of 0.25 gives life 0.5.
        const float life = static_cast<float>(std::clamp(age / _time, 0.0, 1.0));
        const Vector3 p = camera.WorldToScreenPoint(world);
        _points.push_back({{p.x, p.y}, Lerp(_startWidth, _endWidth, life) * pixels, Lerp(_startColor, _endColor, life)});
    };
    // The ribbon reaches the object itself even between samples.
    if (_emitting) add(GetTransform().Position(), 0);
    for (auto it = _samples.rbegin(); it != _samples.rend(); ++it) add(it->position, now - it->time);
    context.list.AddStrip(_key, _points, _sprite, std::nullopt, Id());
}

} // namespace pk
