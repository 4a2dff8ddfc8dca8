#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <array>
#include <cstdint>

class MText;

namespace GameScene_Time {

// Makes the step counter pulse while the step bubble is first shown.
class StepPulse : public pk::Component {
protected:
    void OnEnable() override { _time = 0; }
    void OnDisable() override;
    void Update() override;

private:
    float _time = 0;
};

// The step counter of the top bar: one label for one digit, one for two and
// one for three or more, and a bubble about the step budget shown once.
class StepView : public pk::Component {
public:
    static constexpr double GuideCloseSeconds = 2;

    // Set by the template.
    pk::Ref<pk::SceneObject> rootNodeObj;
    pk::Ref<pk::SceneObject> guideRoot;
    pk::Ref<StepPulse> animator;
    std::array<pk::Ref<MText>, 3> timeTexts;

    void RefreshUI(int steps);
    int StepCache() const { return _stepCache; }
    MText* CurrentText() const { return _currentText.Get(); }

protected:
    void OnDestroy() override;

private:
    bool _isClose = false;
    std::int32_t _timeLeft = 0;
    int _stepCache = 0;
    pk::Ref<MText> _currentText;
};

} // namespace GameScene_Time
