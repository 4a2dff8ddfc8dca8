#pragma once

#include "platform/render/Color.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderable.h"

#include <string>

namespace Ornix::GamePlay {

// A short text on the board plane, centred on its object, of a height in
// world units: the counts on locked pieces.
class WorldLabel : public pk::Renderable {
public:
    WorldLabel(std::string text, float height, pk::Color color) : _text(std::move(text)), _height(height), _color(color) {}

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    void SetSortingOrder(std::int32_t order) { _key.order = order; }

    void Draw(pk::RenderContext& context) override;

private:
    std::string _text;
    float _height;
    pk::Color _color;
    pk::SortKey _key;
};

} // namespace Ornix::GamePlay
