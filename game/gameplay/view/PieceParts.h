#pragma once

#include "game/core/events/EventSubscriber.h"
#include "platform/engine/Component.h"
#include "platform/render/Color.h"

#include <string>
#include <string_view>

namespace Ornix::GamePlay {

// The board parts a skin draws in its own palette (cube-group body and
// outline, wheel, saw, lock, key, special look): the sprite folder its
// template row names in the skins file, and the colour of the lock's count.
struct PieceParts {
    std::string folder;
    pk::Color countColor{0.23f, 0.16f, 0, 1};

    // "wheel_base" -> "<folder>/wheel_base".
    std::string Sprite(std::string_view part) const;
};

// The parts of the current skin's template; a template whose row names no
// parts takes those of the first row that does.
PieceParts CurrentPieceParts();

// On a skin part's sprite: draws the current skin's version of the part when
// it wakes and again whenever the skin changes, so a board re-skins in place.
class SkinPartSprite : public pk::Component {
public:
    explicit SkinPartSprite(std::string part) : _part(std::move(part)) {}

    const std::string& Part() const { return _part; }
    void Apply();

protected:
    void Awake() override;
    void OnDestroy() override { _eventSubscriber.Dispose(); }

private:
    std::string _part;
    Tolvane::EventSystem::EventSubscriber _eventSubscriber;
};

} // namespace Ornix::GamePlay
