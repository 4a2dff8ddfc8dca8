#pragma once

#include "game/core/events/EventSubscriber.h"
#include "game/gameplay/model/Vector2Int.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

#include <functional>
#include <memory>
#include <vector>

namespace pk {
class Camera;
}

namespace GameScene_Star {

class StarView;

// Collects the stars of a level: one per piece that leaves the board, and
// after a win the bonus stars for the steps left. The total lives in the
// user record's SumStarLevel; the victory dialog banks it.
class StarControl {
public:
    static constexpr const char* UpdateStarCountKey = "UpdateStarCount";
    static constexpr float ComboDuration = 1;
    static constexpr float TimeStarDuration = 0.6f;
    static constexpr int ResidueStepPerStar = 25;

    StarControl();
    ~StarControl();
    StarControl(const StarControl&) = delete;
    StarControl& operator=(const StarControl&) = delete;

    // Star flights still under way, shared by all flights.
    int AnimNumber = 0;

    void Init(pk::Camera* gameCamera, StarView* view);
    void Set(int value);
    // number single stars from a point in the board root's local units.
    void AddComboStars(int number, pk::Vector3 localPosition);
    // The same from a cell of the running board.
    void AddComboStars(int number, Ornix::GamePlay::Vector2Int cell);
    void AddTimeStars(int residueStep, pk::Vector3 position, std::function<void(int)> callback,
                      std::function<void()> completed);
    void AddByAnim(float duration, std::vector<int> numbers, pk::Vector3 position, std::function<void()> callback,
                   std::function<void()> completed);
    void Destroy();

private:
    void _Add(int number);
    void FlyAll(float duration, std::vector<int> numbers, pk::Vector3 position, std::function<void(int)> perStar,
                std::function<void()> completed);

    pk::Ref<StarView> _view;
    pk::Ref<pk::Camera> _gameCamera;
    // Stars land on the counter's widget, which outlives the game manager
    // for the scene's fade-out; a star landing after this control is gone
    // must not reach it.
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
    Tolvane::EventSystem::EventSubscriber _eventSubscriber;
};

} // namespace GameScene_Star
