/*
 * Builds an ad card from plain UI elements on a root object that outlives scene changes, and makes
 * it mirror each frame the ad the simulated Java side reports. Attach creates the tree once and
 * gives the component its references; after that Update polls the Java side and switches the
 * cover, so no event links the two. The Java side is held as a bare pointer: it must outlive this
 * component, or Detach must be called first.
 */
#include "platform/device/SimulatedAdScreen.h"

#include "platform/device/SimulatedJavaSide.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <limits>
#include <string>

namespace pk {
namespace {

SceneObject& Element(Engine& engine, const char* name, SceneObject& parent, Vector2 at, Vector2 size) {
    SceneObject& o = engine.CreateObject(name, &parent);
    auto& rect = RectTransform::Of(o);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return o;
}

Text& Words(Engine& engine, const char* name, SceneObject& parent, Vector2 at, Vector2 size, float fontSize, Color color) {
    Text& text = Element(engine, name, parent, at, size).AddComponent<Text>(std::string(), fontSize, color);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetBold(true);
    text.SetBestFit(true);
    // Words take no taps themselves, which leaves them to the cover behind.
    text.SetRaycastTarget(false);
    return text;
}

} // namespace

SimulatedAdScreen& SimulatedAdScreen::Attach(Engine& engine, const SimulatedJavaSide& java) {
    SceneObject& root = engine.CreateObject("SimulatedAdScreen");
    engine.DontDestroyOnLoad(root);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SetSortingOrder(std::numeric_limits<std::int32_t>::max());

    SceneObject& cover = engine.CreateObject("Cover", &root);
    auto& coverRect = RectTransform::Of(cover);
    // Anchors in opposite corners with a zero size delta stretch the cover over its whole parent
    // at any resolution.
    coverRect.SetAnchors({0, 0}, {1, 1});
    coverRect.SetSizeDelta({0, 0});
    // Takes every tap while it shows.
    cover.AddComponent<Image>(std::string(), Color{0.06f, 0.06f, 0.1f, 0.94f});

    SceneObject& card = Element(engine, "Card", cover, {0, 0}, {520, 340});
    card.AddComponent<Image>(std::string(), Color{0.96f, 0.96f, 0.98f, 1}).SetRaycastTarget(false);
    Element(engine, "Band", card, {0, 125}, {520, 90}).AddComponent<Image>(std::string(), Color{0.85f, 0.27f, 0.32f, 1})
        .SetRaycastTarget(false);
    Text& title = Words(engine, "Title", card, {0, 125}, {480, 70}, 40, Color::White());
    Text& countdown = Words(engine, "Countdown", card, {0, -10}, {300, 130}, 110, Color{0.15f, 0.15f, 0.22f, 1});
    Words(engine, "Note", card, {0, -125}, {480, 40}, 26, Color{0.45f, 0.45f, 0.52f, 1}).SetText("Simulated ad");

    auto& screen = root.AddComponent<SimulatedAdScreen>();
    screen._java = &java;
    screen._cover = Ref<SceneObject>(cover);
    screen._title = Ref<Text>(title);
    screen._countdown = Ref<Text>(countdown);
    // Hiding works on the cover and not on the root, because the root carries this component and
    // Update has to keep running to show the cover again.
    cover.SetActive(false);
    return screen;
}

void SimulatedAdScreen::Detach() {
    _java = nullptr;
    if (SceneObject* cover = _cover.Get()) cover->SetActive(false);
}

bool SimulatedAdScreen::Covering() const {
    const SceneObject* cover = _cover.Get();
    return cover && cover->ActiveSelf();
}

void SimulatedAdScreen::Update() {
    const auto ad = _java ? _java->Showing() : std::nullopt;
    SceneObject* cover = _cover.Get();
    if (!cover) return;
    if (cover->ActiveSelf() != ad.has_value()) cover->SetActive(ad.has_value());
    if (!ad) return;
    if (Text* title = _title.Get()) title->SetText(ad->rewarded ? VideoTitle : AdTitle);
    // Rounded up: 4.2 seconds left reads 5, and the last fraction of a second still reads 1, since
    // Showing reports no ad once the end is reached.
    if (Text* countdown = _countdown.Get()) countdown->SetText(std::to_string(static_cast<int>(std::ceil(ad->secondsLeft))));
}

} // namespace pk
