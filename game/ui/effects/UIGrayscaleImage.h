#pragma once

#include "platform/ui/Image.h"

#include <map>
#include <memory>
#include <string>

// What the image draws with, as far as greying needs: a shader by name and
// its float properties. Materials are shared, so they are never changed
// after they are made.
struct UIMaterial {
    std::string shader;
    std::map<std::string, float, std::less<>> floats;
};

// An image that can turn grey (lost hearts, unaffordable props, locked
// skins) by switching to one grey material shared by all such images, and
// back to the material it had before.
class UIGrayscaleImage : public pk::Image {
public:
    using Material = std::shared_ptr<const UIMaterial>;

    static constexpr const char* kShader = "UI/SpriteGrayscale";
    static constexpr const char* kEffectAmount = "_EffectAmount";

    bool Grayscale() const { return _grayscale; }
    void SetGrayscale(bool grayscale);

    // None: the default UI material.
    const Material& GetMaterial() const { return _material; }
    void SetMaterial(Material material);

    // The shared grey material; made on first need.
    static const Material& GrayscaleMaterial();

protected:
    void Awake() override;

private:
    void UpdateMaterial();

    static inline Material _grayscaleMaterial;

    bool _grayscale = false;
    Material _material;
    Material _originMaterial;
};
