#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/SpriteRenderer.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// An integer drawn with one sprite per character, centred on the view's
// origin. Digit sprites are loaded once and shared by every live view; the
// last view to go takes the shared sprites with it.
class NumberView : public pk::Component {
public:
    // By character code; none where the sprite was missing.
    static const std::map<int, std::optional<std::string>>& NumberSprites() { return _numberSprites; }
    static int InstanceCount() { return _instanceCount; }

    // Template settings. path: the resource path of a digit sprite, "{0}"
    // standing for the character ("Tile/Block/num_{0}").
    void SetRenderers(std::vector<pk::Ref<pk::SpriteRenderer>> renderers) { _renderers = std::move(renderers); }
    void SetPath(std::string path) { _path = std::move(path); }
    void SetUnitWidth(float unitWidth) { _unitWidth = unitWidth; }

    // Shows as many leading characters as there are renderers, placed as if
    // all of them were shown; the renderers left over are hidden.
    void SetValue(int number);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static const std::optional<std::string>& SpriteFor(char character, const std::string& path);

    static inline std::map<int, std::optional<std::string>> _numberSprites;
    static inline int _instanceCount = 0;

    std::vector<pk::Ref<pk::SpriteRenderer>> _renderers;
    std::string _path;
    float _unitWidth = 0;  // half the distance between two digit centres
};
