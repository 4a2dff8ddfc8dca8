#pragma once

#include "game/ui/controls/MText.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <cstdint>
#include <functional>
#include <vector>

// The moving multiplier bar: an arrow sweeps over a row of cells, 1.5 s each
// way with a quadratic ease in and out, and reports the multiplier under it
// on every frame until it is stopped.
class SpecialBlockMultiplierBar : public pk::Component {
public:
    static constexpr float SweepSeconds = 1.5f;

    struct Lattice {
        std::int32_t multiple = 0;
        float leftBoundary = 0;
        float rightBoundary = 0;
        pk::Ref<MText> text;
    };

    std::vector<Lattice> lattices;
    pk::Ref<pk::SceneObject> arrowTra;
    std::function<void(float)> CallBack;
    std::vector<std::int32_t> _ayMultiple{2, 3, 4, 5, 4, 3, 2};

    void Move();
    void SetStop() { _moving = false; }
    bool IsMoving() const { return _moving; }
    // The cell under the arrow; between two cells the nearer one, so a stop
    // never yields a multiplier the grant would have to refuse.
    std::int32_t GetMultiple() const;

protected:
    void Awake() override;
    void Start() override { Move(); }
    void Update() override;

private:
    void PlaceArrow(float x);
    float ArrowX() const;

    bool _moving = false;
    float _time = 0;
};
