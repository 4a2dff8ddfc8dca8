/*
 * Switches an image between its own material and one shared grey one; SetGrayscale and Awake both
 * go through UpdateMaterial, which does the swap.
 */
#include "game/ui/effects/UIGrayscaleImage.h"

const UIGrayscaleImage::Material& UIGrayscaleImage::GrayscaleMaterial() {
    if (!_grayscaleMaterial) {
        auto material = std::make_shared<UIMaterial>();
        material->shader = kShader;
        material->floats[kEffectAmount] = 1;
        _grayscaleMaterial = std::move(material);
    }
    return _grayscaleMaterial;
}

void UIGrayscaleImage::Awake() {
    pk::Image::Awake();
    UpdateMaterial();
}

void UIGrayscaleImage::SetGrayscale(bool grayscale) {
    if (grayscale == _grayscale) return;
    _grayscale = grayscale;
    UpdateMaterial();
}

void UIGrayscaleImage::SetMaterial(Material material) {
    _material = std::move(material);
    // The platform's image draws grey by a flag, not by a material.
    SetGreyscale(_material != nullptr && _material == _grayscaleMaterial);
}

void UIGrayscaleImage::UpdateMaterial() {
    // Made before the comparisons: a grey that was still null would equal the null default
    // material.
    const Material& grey = GrayscaleMaterial();
    if (_grayscale && _material != grey) {
        // Null is kept too, so ungreying restores the default material.
        _originMaterial = _material;
        SetMaterial(grey);
    } else if (!_grayscale && _material == grey) {
        SetMaterial(_originMaterial);
    }
}
