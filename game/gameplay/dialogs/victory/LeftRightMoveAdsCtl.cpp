/*
 * Moves the arrow of the multiplier bar and tells which cell it points at. While it sweeps, each
 * update passes the current multiple to CallBack; after SetStop the value can still be read, as it
 * comes from the arrow's position.
 */
#include "game/gameplay/dialogs/victory/LeftRightMoveAdsCtl.h"

#include "platform/engine/SceneObject.h"
#include "platform/tween/TweenManager.h"

#include <cmath>
#include <limits>
#include <string>

void LeftRightMoveAdsCtl::Awake() {
    // Stops at the shorter list, so extra cells keep the multiple they had.
    for (std::size_t i = 0; i < lattices.size() && i < _ayMultiple.size(); ++i) {
        lattices[i].multiple = _ayMultiple[i];
        if (MText* t = lattices[i].text.Get()) t->SetText("x" + std::to_string(_ayMultiple[i]));
    }
}

void LeftRightMoveAdsCtl::Start() { Move(); }

void LeftRightMoveAdsCtl::Move() {
    pk::SceneObject* arrow = arrowTra.Get();
    if (!arrow || lattices.empty()) return;
    // A sweep still running is killed first, so two never pull at the same arrow.
    sequence.Kill(false);
    pk::Transform& t = arrow->GetTransform();
    pk::Vector3 at = t.LocalPosition();
    at.x = lattices.front().leftBoundary;
    t.SetLocalPosition(at);
    pk::TweenManager& tweens = pk::TweenManager::Current();
    sequence = tweens.NewSequence();
    sequence.Append(tweens.LocalMoveX(t, lattices.back().rightBoundary, SweepSeconds).SetEase(pk::Ease::InOutQuad));
    sequence.Append(tweens.LocalMoveX(t, lattices.front().leftBoundary, SweepSeconds).SetEase(pk::Ease::InOutQuad));
    // Repeats without end: 1.5 seconds right and 1.5 back make a 3-second round.
    sequence.SetLoops(-1);
    sequence.OnUpdate([this] {
        const int multiple = GetMultiple();
        if (multiple != -1 && CallBack) CallBack(multiple);
    });
}

int LeftRightMoveAdsCtl::GetMultiple() const {
    const pk::SceneObject* arrow = arrowTra.Get();
    if (!arrow || lattices.empty()) return -1;
    const float x = arrow->GetTransform().LocalPosition().x;
    int nearest = -1;
    float best = std::numeric_limits<float>::max();
    for (const Lattice& cell : lattices) {
        // On a bound shared by two cells, the earlier one wins.
        if (x >= cell.leftBoundary && x <= cell.rightBoundary) return cell.multiple;
        // With one cell ending at 10, the next starting at 14 and the arrow at 13, the distances
        // are 3 and 1, so the second cell counts.
        const float d = std::min(std::fabs(x - cell.leftBoundary), std::fabs(x - cell.rightBoundary));
        if (d < best) {
            best = d;
            nearest = cell.multiple;
        }
    }
    // A gap between two cells (or past the ends) counts as the nearer cell.
    return nearest;
}

bool LeftRightMoveAdsCtl::Sweeping() const { return sequence.IsActive(); }

void LeftRightMoveAdsCtl::SetStop() { sequence.Kill(false); }

// The update callback holds a bare this, so the sweep must end with the component.
void LeftRightMoveAdsCtl::OnDestroy() {
    // At shut-down the tweens may be gone before the dialog.
    if (pk::TweenManager::HasCurrent()) SetStop();
}
