/*
 * Turns a condition's outcome into the active state of a scene object; without a live root,
 * nothing happens.
 */
#include "game/core/bindings/VMShowHide.h"

void VMShowHide::Awake() {
    if (!tfRoot) tfRoot = pk::Ref<pk::SceneObject>(Owner());
}

void VMShowHide::True(const std::string& /*param*/) {
    if (pk::SceneObject* root = tfRoot.Get()) root->SetActive(true);
}

void VMShowHide::False(const std::string& /*param*/) {
    if (pk::SceneObject* root = tfRoot.Get()) root->SetActive(false);
}
