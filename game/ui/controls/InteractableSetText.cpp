/*
 * Recolours a label, its shadows or its outlines while disabled. InitSet records the components
 * with their colours, and Interactable picks between those and the disabled colour.
 */
#include "game/ui/controls/InteractableSetText.h"

#include "platform/engine/SceneObject.h"

namespace {

// The effects of exactly this object (not of its children).
template <class T>
std::vector<T*> OwnComponents(const pk::SceneObject& object) {
    std::vector<T*> own;
    // The search also returns effects of children, so each owner is compared with the object
    // itself.
    for (T* found : object.GetComponentsInChildren<T>(true))
        if (&found->Owner() == &object) own.push_back(found);
    return own;
}

} // namespace

void InteractableSetText::InitSet() {
    _text = pk::Ref<pk::Text>(GetComponent<pk::Text>());
    if (pk::Text* text = _text.Get()) _textColorOld = text->GetColor();
}

void InteractableSetText::Interactable(bool bInteractable) {
    if (pk::Text* text = _text.Get()) text->SetColor(bInteractable ? _textColorOld : color);
}

void InteractableSetShadow::InitSet() {
    for (pk::Shadow* shadow : OwnComponents<pk::Shadow>(Owner())) {
        // An outline also turns up as a shadow; skipping it leaves it to InteractableSetOutLine.
        if (dynamic_cast<pk::Outline*>(shadow)) continue;
        _shadows.emplace_back(shadow);
        _colorsOld.push_back(shadow->EffectColor());
    }
}

void InteractableSetShadow::Interactable(bool bInteractable) {
    // Both lists were filled in step, so index i pairs an effect with its colour; a destroyed
    // effect keeps its slot.
    for (std::size_t i = 0; i < _shadows.size(); ++i)
        if (pk::Shadow* shadow = _shadows[i].Get()) shadow->SetEffectColor(bInteractable ? _colorsOld[i] : color);
}

void InteractableSetOutLine::InitSet() {
    for (pk::Outline* outline : OwnComponents<pk::Outline>(Owner())) {
        _outlines.emplace_back(outline);
        _colorsOld.push_back(outline->EffectColor());
    }
}

void InteractableSetOutLine::Interactable(bool bInteractable) {
    for (std::size_t i = 0; i < _outlines.size(); ++i)
        if (pk::Outline* outline = _outlines[i].Get()) outline->SetEffectColor(bInteractable ? _colorsOld[i] : color);
}
