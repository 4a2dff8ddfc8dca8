/*
 * Replaces the still sprites of a key on the board with a looping ring animation and lifts its
 * drawing order while the hammer is active. Attach is the way in and may be repeated; Awake makes
 * the swap and listens for hammer changes until OnDestroy.
 */
#include "game/meta/chests/KeyItemInGame.h"

#include "game/core/config/base_const.h"
#include "game/gameplay/control/GameManager.h"
#include "game/gameplay/model/GameplayEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/SkeletonData.h"
#include "platform/render/SpriteRenderer.h"

#include <vector>

std::shared_ptr<const pk::SkeletonData> KeyItemInGame::Data() {
    static std::shared_ptr<const pk::SkeletonData> data;
    // A failed load is not remembered, so the next key tries again; a loaded skeleton is shared by
    // all keys.
    if (!data) data = pk::SkeletonData::Load(SkeletonPath);
    return data;
}

KeyItemInGame* KeyItemInGame::Attach(pk::SceneObject* key) {
    if (!key) return nullptr;
    if (auto* existing = key->GetComponent<KeyItemInGame>()) return existing;
    return &key->AddComponent<KeyItemInGame>();
}

void KeyItemInGame::Awake() {
    pk::SceneObject& self = Owner();
    std::int32_t layer = 0;
    // Collected first and destroyed later, so the child list does not change during the walk. The
    // layer comes from the last sprite found.
    std::vector<pk::SceneObject*> stills;
    for (std::size_t i = 0; i < self.ChildCount(); ++i)
        if (auto* sprite = self.Child(i).GetComponent<pk::SpriteRenderer>()) {
            layer = sprite->SortingLayer();
            stills.push_back(&self.Child(i));
        }
    auto data = Data();
    if (!data) return;  // the still key stays
    for (pk::SceneObject* still : stills) pk::Destroy(*still);
    auto& skeleton = self.AddComponent<pk::SkeletonAnimation>(data);
    skeleton.SetSortingLayer(layer);
    skeleton.State().SetAnimation(0, "ring", true);
    _skeletonAnimation = pk::Ref<pk::SkeletonAnimation>(skeleton);
    const auto* manager = GameScene_Main::GameManager::I();
    // The event reports only changes, so a key made while the hammer is already active needs the
    // current state now.
    SetHammer(manager && manager->HammerActivated);
    _eventSubscriber.Subscribe<Ornix::GamePlay::HammerActivateChangeEvent>(
        [this](const Ornix::GamePlay::HammerActivateChangeEvent& e) { SetHammer(e.HammerActivation()); });
}

void KeyItemInGame::SetHammer(bool active) {
    if (pk::SkeletonAnimation* skeleton = _skeletonAnimation.Get())
        skeleton->SetSortingOrder(active ? base_const::OrderLayerConst + SortingOrder : SortingOrder);
}

void KeyItemInGame::OnDestroy() { _eventSubscriber.Dispose(); }
