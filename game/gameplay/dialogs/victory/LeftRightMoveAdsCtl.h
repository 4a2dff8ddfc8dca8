#pragma once

#include "game/ui/controls/MText.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Sequence.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace pk {
class SceneObject;
}

// A cell of the multiplier bar: the arrow's local x range it covers.
struct Lattice {
    std::int32_t multiple = 0;
    float leftBoundary = 0;
    float rightBoundary = 0;
    pk::Ref<MText> text;
};

// The multiplier bar: an arrow sweeps to and fro over seven cells, and the
// cell under it is the multiplier a video would pay.
class LeftRightMoveAdsCtl : public pk::Component {
public:
    static constexpr float SweepSeconds = 1.5f;
    static constexpr std::array<std::int32_t, 7> _ayMultiple{2, 3, 4, 5, 4, 3, 2};

    // Set by the template.
    std::vector<Lattice> lattices;
    pk::Ref<pk::SceneObject> arrowTra;
    std::function<void(int)> CallBack;

    void Move();
    void SetStop();
    // The cell under the arrow (bounds included); between two cells, the
    // nearer one. -1 without cells.
    int GetMultiple() const;
    bool Sweeping() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    pk::Sequence sequence;
};
