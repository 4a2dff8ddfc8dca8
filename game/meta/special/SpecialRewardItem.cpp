/*
 * Shows gold already paid into the bag as coins that fly along a curve into a small counter panel.
 * A SpecialBlockGetReward event or a call to AddGold starts the Fly coroutine, which takes coins
 * from a reusable pool and adds each coin's share to the number as it lands. For an event, Finish
 * then sets the number from the bag and hides the panel. Nothing here changes the bag; the number
 * is display only.
 */
#include "game/meta/special/SpecialRewardItem.h"

#include "game/core/util/BezierTweenExtend.h"
#include "game/meta/special/SpecialBlockGetReward.h"
#include "game/player/DB.h"
#include "game/ui/frame/DialogParts.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TemplateRegistry.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"

#include <memory>

namespace {
std::int32_t GoldHeld() { return DB::Bag ? DB::Bag->GetProp(PropID::Money) : 0; }
} // namespace

void SpecialRewardItem::Awake() {
    _eventSubscriber.Subscribe<SpecialBlockGetReward>([this](const SpecialBlockGetReward& e) {
        if (pk::SceneObject* r = root.Get()) r->SetActive(true);
        // The bag is taken to hold the reward already, so the count starts below it and climbs
        // back: with 103 gold held and a reward of 3 it shows 100, then 101, 102 and 103.
        _numCount = GoldHeld() - e.GoldCount();
        if (MText* t = goldNumber.Get()) t->SetText(std::to_string(_numCount));
        // The block stands in the board's world; the screen is the UI's world.
        pk::Vector3 world = e.Position();
        if (pk::Camera* camera = pk::Camera::Main()) world = camera->WorldToScreenPoint(world);
        world.z = 0;
        pk::SceneObject* panel = root.Get();
        // Fly works in the panel's local space, because the coins and the landing target are
        // children of the panel.
        const pk::Vector3 p1 = panel ? panel->GetTransform().InverseTransformPoint(world) : world;
        // Clamped before the cast, since a negative count turned into size_t would ask for a huge
        // vector. A reward of 0 gives an empty list, and Fly then goes straight to Finish.
        StartCoroutine(Fly(p1, CoinSeconds, std::vector<int>(static_cast<std::size_t>(std::max(0, e.GoldCount())), 1),
                           nullptr, [this] { Finish(); }));
    });
}

// Neither resets the number first nor hides the panel at the end; what follows the last arrival is
// up to completed.
void SpecialRewardItem::AddGold(pk::Vector3 position, float duration, std::vector<int> counts,
                                std::function<void()> callback, std::function<void()> completed) {
    if (pk::SceneObject* r = root.Get()) r->SetActive(true);
    StartCoroutine(Fly(position, duration, std::move(counts), std::move(callback), std::move(completed)));
}

pk::Routine SpecialRewardItem::Fly(pk::Vector3 p1, float duration, std::vector<int> counts, std::function<void()> callback,
                                   std::function<void()> completed) {
    pk::SceneObject* landing = target.Get();
    const pk::Vector3 p4 = landing ? landing->GetTransform().LocalPosition() : pk::Vector3{};
    // The curve drops by Dip, then swings to the target: from (100, 50) to (-76, 0) the control
    // points are (100, -150) and (12, -150).
    const pk::Vector3 p2{p1.x, p1.y - Dip, 0};
    const pk::Vector3 p3{(p1.x + p4.x) / 2, p1.y - Dip, 0};
    // Shared by the copies of arrived that the tweens hold; coins can still be in the air when the
    // coroutine has ended, so the count can't live in its frame.
    auto left = std::make_shared<std::size_t>(counts.size());
    const pk::Ref<SpecialRewardItem> self(this);
    auto arrived = [self, left, callback, completed](int share) {
        SpecialRewardItem* item = self.Get();
        if (!item) return;
        // Each coin brings its share, so a flight cut short still showed what landed.
        item->_numCount += share;
        if (MText* t = item->goldNumber.Get()) t->SetText(std::to_string(item->_numCount));
        if (callback) callback();
        if (--*left == 0 && completed) completed();
    };
    // With no coins, no arrival would bring left to zero, so completed has to run here.
    if (counts.empty()) {
        if (completed) completed();
        co_return;
    }
    for (int share : counts) {
        pk::SceneObject* coin = TakeCoin();
        // A coin that can't be made counts as arrived at once, so the total stays right and
        // completed is still reached.
        if (!coin) {
            arrived(share);
            continue;
        }
        coin->GetTransform().SetLocalPosition(p1);
        const pk::Ref<pk::SceneObject> flying(*coin);
        BezierTweenExtend::LocalBezierMove(coin->GetTransform(), duration, p1, p2, p3, p4)
            .SetId(std::string(FlyTweenId))
            .OnComplete([flying, share, arrived] {
                // Hidden before the arrival is reported, so the coin is free for reuse before
                // completed can run.
                if (pk::SceneObject* c = flying.Get()) c->SetActive(false);
                arrived(share);
            });
        co_await pk::Seconds{CoinInterval};
    }
}

// Reuses the first coin whose own active flag is off and makes a new one only when all are in use,
// so the pool grows to the largest number in flight at once.
pk::SceneObject* SpecialRewardItem::TakeCoin() {
    for (const auto& gold : _golds) {
        pk::SceneObject* g = gold.Get();
        if (g && !g->ActiveSelf()) {
            g->SetActive(true);
            g->SetAsLastSibling();
            return g;
        }
    }
    pk::SceneObject* parent = root.Get();
    pk::SceneObject* made = parent ? GetEngine().Instantiate(_starTemplate, parent) : nullptr;
    if (!made) {
        pk::Log::Error("gold counter: no template \"" + _starTemplate + "\" for a flying coin");
        return nullptr;
    }
    _golds.emplace_back(*made);
    made->SetActive(true);
    made->SetAsLastSibling();
    return made;
}

void SpecialRewardItem::Finish() {
    // Taken from the bag rather than from the summed shares, so the last number shown is the real
    // balance.
    _numCount = GoldHeld();
    if (MText* t = goldNumber.Get()) t->SetText(std::to_string(_numCount));
    StopFlights();
    if (pk::SceneObject* r = root.Get()) r->SetActive(false);
}

void SpecialRewardItem::StopFlights() {
    // Coins share one id, so this also ends flights begun through AddGold.
    if (pk::TweenManager::HasCurrent()) pk::TweenManager::Current().Kill(FlyTweenId);
}

void SpecialRewardItem::OnDestroy() {
    // The handler captures a bare this, so the subscription must end with the component.
    _eventSubscriber.Dispose();
    StopFlights();
    _golds.clear();
}

SpecialRewardItem& SpecialRewardItem::Build(pk::SceneObject& ui) {
    using namespace DialogParts;
    // The component sits on the holder and only the panel inside is switched off, so hiding the
    // counter leaves the component's own object active.
    pk::SceneObject& holder = Element(ui, "SpecialRewardItem", {0, 0}, {0, 0});
    auto& item = holder.AddComponent<SpecialRewardItem>();
    pk::SceneObject& panel = DialogParts::Sliced(holder, "Root", "Sprites/Panels/slot", {30, 30, 30, 30}, {200, 435},
                                                 {220, 64}).Owner();
    pk::SceneObject& coin = DialogParts::Icon(panel, "Target", "Sprites/UserLevel/coin", {-76, 0}, {52, 52}).Owner();
    MText& gold = Label(panel, "Gold", {24, 0}, {150, 56}, 34);
    gold.SetColor(DialogParts::Ink);
    gold.SetBold(true);
    item.root = pk::Ref<pk::SceneObject>(panel);
    item.target = pk::Ref<pk::SceneObject>(coin);
    item.goldNumber = pk::Ref<MText>(gold);
    panel.SetActive(false);
    return item;
}

void SpecialRewardItem::RegisterTemplates(pk::TemplateRegistry& templates) {
    templates.Register(std::string(CoinTemplatePath), [](pk::SceneObject& top) {
        pk::RectTransform::Of(top).SetSizeDelta({44, 44});
        top.AddComponent<pk::Image>("Sprites/UserLevel/coin").SetRaycastTarget(false);
    });
}
