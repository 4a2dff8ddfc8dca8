#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Sequence.h"

#include <functional>
#include <string>
#include <vector>

class MText;
class UIGrayscaleImage;
namespace pk {
class Image;
}

// Widgets the game scene carries for level kinds it does not play: lives,
// waves and bullion. Nothing in the game drives them.

namespace GameScene_UI_Top {

// Lives: lit hearts, grey ones for lives lost; losing one can flash the
// screen red.
class HealthView : public pk::Component {
public:
    static constexpr float FlashAlpha = 0.5f;
    static constexpr float FlashHalfSeconds = 0.2f;
    static constexpr float FlashSeconds = 0.5f;

    std::vector<pk::Ref<UIGrayscaleImage>> _healths;
    std::vector<pk::Ref<pk::SceneObject>> _particleSystems;
    pk::Ref<pk::Image> _redScreenAnimator;

    void SetHealth(int currentValue, bool showEffect);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void StopFlash();

    pk::Sequence _sequence;
    pk::Tween _flash;
};

// Wave progress: one bar per wave after the first, filled as waves load.
class RegenerateView : public pk::Component {
public:
    static constexpr float FillSeconds = 1;

    pk::Ref<pk::SceneObject> rootNode;
    pk::Ref<pk::SceneObject> spotObj;
    // Template path of one bar; its image named "Fill" is the filled part.
    std::string progressTemplate;
    std::vector<pk::Ref<pk::Image>> _bars;
    std::vector<pk::Ref<pk::SceneObject>> _barsObj;

    void Init(int waveNumber);
    void PlayLoadNextWaveAnim(std::function<void()> completed);
    int WaveIndex() const { return _waveIndex; }

private:
    int _waveIndex = 0;
    int _shown = 0;
};

// The bullion counter.
class BullionView : public pk::Component {
public:
    pk::Ref<pk::SceneObject> rootNode;
    pk::Ref<MText> valueTex;

    void Init(bool isOpen);
    void SetBullionNumber(int value);
};

} // namespace GameScene_UI_Top
