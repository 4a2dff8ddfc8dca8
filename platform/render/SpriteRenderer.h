#pragma once

#include "platform/render/Color.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderable.h"
#include "platform/render/Vector2.h"

#include <cstdint>
#include <string>

namespace pk {

// A sprite on its object's plane: a texture by resource path ("Sprites/cell"),
// tinted, of a size in world units around a pivot (0-1 across the sprite,
// (0.5, 0.5) its centre), placed, turned and scaled by the object's world
// transform. Flips mirror it about the pivot. No sprite: nothing is drawn.
class SpriteRenderer : public Renderable {
public:
    explicit SpriteRenderer(std::string sprite = {}, Color color = Color::White()) : _sprite(std::move(sprite)), _color(color) {}

    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string path) { _sprite = std::move(path); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    std::int32_t SortingLayer() const { return _key.layer; }
    void SetSortingLayer(std::int32_t layer) { _key.layer = layer; }
    std::int32_t SortingOrder() const { return _key.order; }
    void SetSortingOrder(std::int32_t order) { _key.order = order; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot) { _pivot = pivot; }

    void Draw(RenderContext& context) override;

private:
    std::string _sprite;
    Color _color;
    SortKey _key;
    bool _flipX = false;
    bool _flipY = false;
    Vector2 _size{1, 1};
    Vector2 _pivot{0.5f, 0.5f};
};

} // namespace pk
