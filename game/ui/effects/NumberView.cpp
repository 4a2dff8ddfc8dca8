/*
 * Draws a number by giving each character of its decimal text to one renderer. The sprite names
 * come from a static map that fills on demand, and a static count of woken views decides when that
 * map is emptied.
 */
#include "game/ui/effects/NumberView.h"

#include "game/ui/language/LanguageFormat.h"
#include "game/ui/resources/ResMgr.h"
#include "platform/engine/Transform.h"

void NumberView::Awake() { ++_instanceCount; }

void NumberView::OnDestroy() {
    if (--_instanceCount <= 0) {
        _instanceCount = 0;
        _numberSprites.clear();
    }
}

const std::optional<std::string>& NumberView::SpriteFor(char character, const std::string& path) {
    const int key = static_cast<unsigned char>(character);
    auto found = _numberSprites.find(key);
    // A failed load is stored as an empty optional too, so a missing sprite is looked up once, not
    // on every change of value.
    if (found == _numberSprites.end())
        found = _numberSprites.emplace(key, ResMgr::LoadSprite(LanguageFormat::Format(path, {std::string(1, character)})))
                    .first;
    return found->second;
}

void NumberView::SetValue(int number) {
    const std::string text = std::to_string(number);
    const int n = static_cast<int>(text.size());
    for (std::size_t i = 0; i < _renderers.size(); ++i) {
        pk::SpriteRenderer* renderer = _renderers[i].Get();
        if (renderer == nullptr) continue;
        const bool shown = static_cast<int>(i) < n;
        renderer->Owner().SetActive(shown);
        if (!shown) continue;
        renderer->SetSprite(SpriteFor(text[i], _path).value_or(std::string()));
        // Centres are two units apart and symmetric about 0: with a unit width of 10, three
        // characters land at -20, 0 and 20.
        const float x = _unitWidth * static_cast<float>(1 - n) + _unitWidth * 2 * static_cast<float>(i);
        renderer->GetTransform().SetLocalPosition({x, 0, 0});
    }
}
