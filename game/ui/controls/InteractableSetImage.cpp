/*
 * Three reactions that swap a sprite, load one for each state, or resize the rectangle. InitSet
 * must run before Interactable, as it finds the image and records the look to restore. A finished
 * change is announced through onLoadCompleted.
 */
#include "game/ui/controls/InteractableSetImage.h"

#include "game/ui/resources/ResMgr.h"
#include "platform/ui/RectTransform.h"

void InteractableSetImage::InitSet() {
    image = pk::Ref<pk::Image>(GetComponent<pk::Image>());
    if (pk::Image* img = image.Get()) _spriteOld = img->Sprite();
}

void InteractableSetImage::Interactable(bool bInteractable) {
    pk::Image* img = image.Get();
    if (!img) return;
    img->SetSprite(bInteractable ? _spriteOld : sprite);
    onLoadCompleted.Invoke(*this);
}

void InteractableSetRemoteImage::InitSet() { image = pk::Ref<pk::Image>(GetComponent<pk::Image>()); }

void InteractableSetRemoteImage::Interactable(bool bInteractable) { Load(bInteractable ? assetNormal : assetDisabled); }

void InteractableSetRemoteImage::Load(const std::string& asset) {
    pk::Image* img = image.Get();
    if (!img) return;
    img->SetEnabled(false);
    const std::optional<std::string> sprite = ResMgr::LoadSprite(asset);
    // Leaves the image disabled and sends no completion event.
    if (!sprite) return;
    img->SetEnabled(true);
    img->SetSprite(*sprite);
    onLoadCompleted.Invoke(*this);
}

void InteractableSetSize::InitSet() {
    image = pk::Ref<pk::Image>(GetComponent<pk::Image>());
    auto* rect = Owner().TransformAs<pk::RectTransform>();
    _sizeOld = rect ? rect->SizeDelta() : pk::Vector2{};
}

void InteractableSetSize::Interactable(bool bInteractable) {
    auto* rect = Owner().TransformAs<pk::RectTransform>();
    // Only the rectangle is needed here, so the event can fire while GetGraphic returns null.
    if (!rect) return;
    rect->SetSizeDelta(bInteractable ? _sizeOld : size);
    onLoadCompleted.Invoke(*this);
}
