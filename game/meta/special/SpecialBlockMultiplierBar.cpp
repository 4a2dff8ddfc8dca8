/*
 * Sweeps an arrow back and forth over a row of cells and reports the multiplier under it. Awake
 * gives the cells their numbers, Move starts the sweep from the left edge, and Update turns
 * elapsed time into a position, moves the arrow and calls CallBack. GetMultiple reads the arrow's
 * real position, so after a stop it still gives the cell where the arrow rests.
 */
#include "game/meta/special/SpecialBlockMultiplierBar.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <string>

void SpecialBlockMultiplierBar::Awake() {
    // Stops at the shorter of the two lists, so a spare cell keeps the multiple it had.
    for (std::size_t i = 0; i < lattices.size() && i < _ayMultiple.size(); ++i) {
        lattices[i].multiple = _ayMultiple[i];
        if (MText* t = lattices[i].text.Get()) t->SetText("x" + std::to_string(_ayMultiple[i]));
    }
}

void SpecialBlockMultiplierBar::Move() {
    if (lattices.empty()) return;
    _time = 0;
    _moving = true;
    PlaceArrow(lattices.front().leftBoundary);
}

void SpecialBlockMultiplierBar::Update() {
    if (!_moving || lattices.empty()) return;
    _time += GetEngine().GetClock().DeltaTime();
    const float period = 2 * SweepSeconds;
    // At 2.25 s the phase is 2.25 / 1.5 = 1.5, which folds to 0.5: the middle, on the way back.
    float phase = std::fmod(_time, period) / SweepSeconds;  // 0..2: out and back
    if (phase > 1) phase = 2 - phase;
    // Two parabolas that meet at one half: phase 0.25 gives 0.125 and 0.75 gives 0.875, so the
    // arrow is slow at the ends and fastest in the middle.
    const float eased = phase < 0.5f ? 2 * phase * phase : 1 - 2 * (1 - phase) * (1 - phase);
    const float from = lattices.front().leftBoundary;
    const float to = lattices.back().rightBoundary;
    PlaceArrow(from + (to - from) * eased);
    if (CallBack) CallBack(static_cast<float>(GetMultiple()));
}

std::int32_t SpecialBlockMultiplierBar::GetMultiple() const {
    if (lattices.empty()) return 1;
    const float x = ArrowX();
    const Lattice* nearest = &lattices.front();
    // A negative best means that no gap has been measured yet. On a boundary shared by two cells
    // the earlier cell wins.
    float best = -1;
    for (const Lattice& cell : lattices) {
        if (x >= cell.leftBoundary && x <= cell.rightBoundary) return cell.multiple;
        const float gap = x < cell.leftBoundary ? cell.leftBoundary - x : x - cell.rightBoundary;
        if (best < 0 || gap < best) {
            best = gap;
            nearest = &cell;
        }
    }
    return nearest->multiple;
}

void SpecialBlockMultiplierBar::PlaceArrow(float x) {
    pk::SceneObject* arrow = arrowTra.Get();
    if (!arrow) return;
    pk::RectTransform& rect = pk::RectTransform::Of(*arrow);
    rect.SetAnchoredPosition({x, rect.AnchoredPosition().y});
}

float SpecialBlockMultiplierBar::ArrowX() const {
    pk::SceneObject* arrow = arrowTra.Get();
    return arrow ? pk::RectTransform::Of(*arrow).AnchoredPosition().x : 0;
}
