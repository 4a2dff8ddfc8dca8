#pragma once

#include "game/core/events/EventSubscriber.h"
#include "game/core/util/ActionExtend.h"
#include "game/ui/controls/MText.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector3.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pk {
class TemplateRegistry;
}

// The in-level gold counter: a special block paid straight into the bag
// sends its coins here, one coin a gold, and the counter climbs with them.
class SpecialRewardItem : public pk::Component {
public:
    static constexpr std::string_view CoinTemplatePath = "SpecialBlock/Coin";
    static constexpr std::string_view FlyTweenId = "Gold_Fly_Local_Bezier";
    static constexpr float CoinInterval = 0.05f;
    static constexpr float CoinSeconds = 0.5f;
    static constexpr float Dip = 200;

    // Coins from a local position of the panel, one per entry of counts
    // (each added on arrival); callback at every arrival, completed after the last.
    void AddGold(pk::Vector3 position, float duration, std::vector<int> counts, std::function<void()> callback,
                 std::function<void()> completed);

    std::int32_t NumCount() const { return _numCount; }

    // The counter panel under the game scene's UI, hidden until coins fly.
    static SpecialRewardItem& Build(pk::SceneObject& ui);
    static void RegisterTemplates(pk::TemplateRegistry& templates);

    // Set by the template.
    pk::Ref<pk::SceneObject> target;
    pk::Ref<MText> goldNumber;
    pk::Ref<pk::SceneObject> root;
    std::string _starTemplate{CoinTemplatePath};

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    pk::Routine Fly(pk::Vector3 p1, float duration, std::vector<int> counts, std::function<void()> callback,
                    std::function<void()> completed);
    pk::SceneObject* TakeCoin();
    void Finish();
    void StopFlights();

    std::vector<pk::Ref<pk::SceneObject>> _golds;
    std::int32_t _numCount = 0;
    Tolvane::EventSystem::EventSubscriber _eventSubscriber;
};
