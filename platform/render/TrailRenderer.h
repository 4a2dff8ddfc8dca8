#pragma once

#include "platform/engine/Vector3.h"
#include "platform/render/Color.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderable.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace pk {

// A ribbon behind a moving object. While emitting, the object's world
// position is sampled after the frame's movement (LateUpdate) whenever it
// has moved at least the minimum vertex distance from the last sample; each
// sample lives `Time` seconds of scaled game time. The ribbon runs from the
// object (start width and colour) to the oldest sample (end width and
// colour), widths in world units. Not emitting, the samples left fade out
// as they expire. Disabling the trail clears it, so it never reappears as a
// stale streak.
class TrailRenderer : public Renderable {
public:
    struct Sample {
        Vector3 position;  // world
        double time = 0;   // game time it was taken at
    };

    float Time() const { return _time; }
    void SetTime(float seconds);  // below 0 is refused with a logged error
    float StartWidth() const { return _startWidth; }
    void SetStartWidth(float width) { _startWidth = width; }
    float EndWidth() const { return _endWidth; }
    void SetEndWidth(float width) { _endWidth = width; }
    Color StartColor() const { return _startColor; }
    void SetStartColor(Color color) { _startColor = color; }
    Color EndColor() const { return _endColor; }
    void SetEndColor(Color color) { _endColor = color; }
    float MinVertexDistance() const { return _minDistance; }
    void SetMinVertexDistance(float distance) { _minDistance = distance < 0 ? 0 : distance; }
    bool Emitting() const { return _emitting; }
    void SetEmitting(bool emitting) { _emitting = emitting; }
    // Drawn along the ribbon (u along, v across); empty: the colours alone.
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string path) { _sprite = std::move(path); }
    std::int32_t SortingLayer() const { return _key.layer; }
    void SetSortingLayer(std::int32_t layer) { _key.layer = layer; }
    std::int32_t SortingOrder() const { return _key.order; }
    void SetSortingOrder(std::int32_t order) { _key.order = order; }

    // Forgets every sample.
    void Clear() { _samples.clear(); }
    // Oldest first.
    const std::deque<Sample>& Samples() const { return _samples; }

    void Draw(RenderContext& context) override;

protected:
    void OnEnable() override;
    void OnDisable() override { Clear(); }
    void LateUpdate() override;

private:
    void Expire(double now);
    double Now() const;

    float _time = 0.5f;
    float _startWidth = 0.2f;
    float _endWidth = 0;
    Color _startColor = Color::White();
    Color _endColor = Color::Clear();
    float _minDistance = 0.05f;
    bool _emitting = true;
    std::string _sprite;
    SortKey _key;
    std::deque<Sample> _samples;
    std::vector<StripPoint> _points;  // scratch of Draw
};

} // namespace pk
