/*
 * Shows the key slots over the running level and flies each collected key into one of them.
 * CollectKeyEvent opens the panel and restarts its hide timer, while NodeCollectKeyEvent swaps the
 * board's key for a copy on the screen, which waits, flies and makes its slot light up through
 * Land. Both paths work out the slot from the stored key count, so that count must already include
 * the new key. OnDestroy stops the timers and the tween that would otherwise outlive the panel.
 */
#include "game/meta/chests/ChestRoomRoot.h"

#include "game/core/timers/TimeManager.h"
#include "game/gameplay/control/GameManager.h"
#include "game/gameplay/hud/GameView.h"
#include "game/gameplay/view/PieceViewEvents.h"
#include "game/meta/chests/ChestRoomEvents.h"
#include "game/meta/chests/KeyItemInGame.h"
#include "game/player/DB.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace {

// Found by name, so the template must call the child Icon; without it the slot shows nothing and
// IconVisible is false.
pk::SceneObject* IconOf(const KeyItem& slot) { return slot.Owner().Find("Icon"); }

} // namespace

void KeyItem::SetIconVisible(bool visible) {
    if (pk::SceneObject* icon = IconOf(*this)) icon->SetActive(visible);
}

bool KeyItem::IconVisible() const {
    const pk::SceneObject* icon = IconOf(*this);
    return icon && icon->ActiveSelf();
}

void KeyItem::Land() {
    SetIconVisible(true);
    if (SkeletonUIControl* skeleton = _skeletonGraphic.Get()) skeleton->Play("ani");
}

// A hidden panel leaves its icons switched on, so OnCollectKey sets each one anew when it shows
// the panel.
void KeyItem::OnDisable() { SetIconVisible(true); }

ChestRoomRoot* ChestRoomRoot::Ensure() {
    GameScene_Main::GameManager* manager = GameScene_Main::GameManager::I();
    GameScene_Main::GameView* view = manager ? manager->GetGameView() : nullptr;
    if (!view) return nullptr;
    pk::SceneObject& parent = view->Owner();
    // The search includes inactive objects, so a repeated call finds the existing panel and makes
    // no second one.
    if (auto* existing = parent.GetComponentInChildren<ChestRoomRoot>(true)) return existing;
    pk::SceneObject* made = parent.GetEngine().Instantiate(TemplatePath, &parent);
    return made ? made->GetComponent<ChestRoomRoot>() : nullptr;
}

void ChestRoomRoot::Awake() {
    // Only the child root is hidden; this component's own object stays active while it waits for
    // keys.
    if (pk::SceneObject* root = _root.Get()) root->SetActive(false);
    _subscriber.Subscribe<CollectKeyEvent>([this](const CollectKeyEvent&) { OnCollectKey(); });
    _subscriber.Subscribe<Ornix::GamePlay::NodeCollectKeyEvent>(
        [this](const Ornix::GamePlay::NodeCollectKeyEvent& e) { OnNodeCollectKey(e.Key()); });
}

bool ChestRoomRoot::PanelShown() const {
    const pk::SceneObject* root = _root.Get();
    return root && root->ActiveSelf();
}

void ChestRoomRoot::OnCollectKey() {
    pk::SceneObject* root = _root.Get();
    if (!root) return;
    const std::int32_t held = DB::KeyChest->KeyCount();
    if (!root->ActiveSelf()) {
        root->SetActive(true);
        // The newest key is still on its way, so its slot stays empty: with 2 held, slot 0 shows
        // its icon and slot 1 waits for Land. A panel already open is left alone, since its
        // flights fill the slots.
        for (std::size_t i = 0; i < _keyItems.size(); ++i)
            if (KeyItem* slot = _keyItems[i].Get()) slot->SetIconVisible(static_cast<std::int32_t>(i) < held - 1);
    } else if (_timeLeft != 0) {
        // Each new key starts the wait afresh, so the panel hides HideSeconds after the last one.
        Tolvane::Time::TimeManager::CancelInvoke(_timeLeft);
    }
    _timeLeft = Tolvane::Time::TimeManager::SetupInvoke(HideSeconds, pk::Ref<pk::EngineObject>(this), [this] {
        _timeLeft = 0;
        if (pk::SceneObject* panel = _root.Get()) panel->SetActive(false);
    });
}

void ChestRoomRoot::OnNodeCollectKey(pk::SceneObject* key) {
    if (!key) return;
    // The key leaves the board for the screen: a copy on this panel's layer
    // where the player saw it, the board's object goes.
    pk::Vector3 at = key->GetTransform().Position();
    if (pk::Camera* camera = pk::Camera::Main()) at = camera->WorldToScreenPoint(at);
    at.z = 0;
    // The position had to be read first, as the key is given up here.
    pk::Destroy(*key);
    pk::SceneObject& flyer = Owner().GetEngine().CreateObject("KeyFlyer", &Owner());
    pk::RectTransform::Of(flyer).SetSizeDelta({80, 80});
    flyer.GetTransform().SetPosition(at);
    auto& skeleton = flyer.AddComponent<SkeletonGraphic>(KeyItemInGame::Data());
    skeleton.SetUnitSize(150);
    skeleton.SetRaycastTarget(false);
    skeleton.AnimationState().SetAnimation(0, "show", false);
    if (_hasAnimation) {
        // A second key within the wait: the first flies now, to the slot
        // before the newest.
        Tolvane::Time::TimeManager::CancelInvoke(_timeLeft2);
        _timeLeft2 = 0;
        // The newer key is already counted: with 3 held, the earlier one goes to index 1 and the
        // newer one later goes to index 2.
        Fly(_pendingKey.Get(), DB::KeyChest->KeyCount() - 2);
    }
    _hasAnimation = true;
    _pendingKey = pk::Ref<pk::SceneObject>(flyer);
    _timeLeft2 = Tolvane::Time::TimeManager::SetupInvoke(FlyDelaySeconds, pk::Ref<pk::EngineObject>(this), [this] {
        _timeLeft2 = 0;
        // Cleared before the flight starts, so a key arriving from now on begins its own wait.
        _hasAnimation = false;
        pk::SceneObject* pending = _pendingKey.Get();
        _pendingKey = nullptr;
        Fly(pending, DB::KeyChest->KeyCount() - 1);
    });
}

void ChestRoomRoot::Fly(pk::SceneObject* flyer, int slot) {
    if (!flyer) return;
    // Keeps the index in range if the count has changed during the wait: a count of 0 gives -1,
    // which becomes slot 0, and anything above the last slot goes to the last.
    const int index = std::clamp(slot, 0, static_cast<int>(_keyItems.size()) - 1);
    KeyItem* target = _keyItems[static_cast<std::size_t>(index)].Get();
    if (!target) {
        pk::Destroy(*flyer);
        return;
    }
    // The tween holds Refs, not pointers, because the flyer or the slot may be gone before it
    // completes.
    const pk::Ref<pk::SceneObject> key(flyer);
    const pk::Ref<KeyItem> landing(target);
    _keyFlySequence = pk::TweenManager::Current().Move(flyer->GetTransform(), target->Owner().GetTransform().Position(), FlySeconds);
    _keyFlySequence.OnComplete([key, landing] {
        if (pk::SceneObject* k = key.Get(); k && !k->IsPendingDestroy()) pk::Destroy(*k);
        if (KeyItem* s = landing.Get()) s->Land();
    });
}

void ChestRoomRoot::OnDestroy() {
    _subscriber.Dispose();
    if (_timeLeft != 0) Tolvane::Time::TimeManager::CancelInvoke(_timeLeft);
    if (_timeLeft2 != 0) Tolvane::Time::TimeManager::CancelInvoke(_timeLeft2);
    _timeLeft = _timeLeft2 = 0;
    // At shutdown the tween manager may be gone before this panel, hence the check.
    if (pk::TweenManager::HasCurrent()) _keyFlySequence.Kill(false);
}
