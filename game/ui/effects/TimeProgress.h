#pragma once

#include "game/ui/controls/MText.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

#include <functional>

// A countdown display: a bar filled by the share left, the whole seconds
// left as "MM:SS", and a clock shown in place of the normal look for the
// last 30 seconds. Prepared paused; Play runs it.
class TimeProgress : public pk::Component {
public:
    static constexpr int ClockSeconds = 30;

    pk::Ref<MText> textTime;
    pk::Ref<pk::Image> bar;
    pk::Ref<pk::SceneObject> tfClockAni;  // shown in the last 30 s
    pk::Ref<pk::SceneObject> tfColorNor;  // shown otherwise
    // Every step, with the whole seconds left and the maximum.
    std::function<void(int, float)> _funcSetTime;

    int Time = 0;  // whole seconds left

    // Maximum nTimeMAX, starting from the smaller of the two; the callback
    // runs when it reaches 0. A maximum of 0 (or less) prepares nothing.
    void InitTime(int nTimeMAX, float fTimeResidue, std::function<void()> callback);
    void InitTime(int nTimeMAX, std::function<void()> callback) {
        InitTime(nTimeMAX, static_cast<float>(nTimeMAX), std::move(callback));
    }
    void SetTime(float fTime);
    // Again from the whole seconds left plus nTime, never above the maximum.
    void AddTime(int nTime, bool bPlay);

    void Play() { _pTween.Play(); }
    void Pause() { _pTween.Pause(); }
    void RecoveryTime() { _pTween.Restart(); }
    // Back to the normal look, countdown gone.
    void Kill();

    int TimeMax() const { return static_cast<int>(_tTimeMax); }
    float TimeResidue() const { return _fTimeResidue; }

protected:
    void OnDestroy() override { Kill(); }

private:
    std::function<void()> _funcCallback;
    pk::Tween _pTween;
    float _tTimeMax = 0;
    float _fTimeResidue = 0;
    int _nShowTime = -1;
};
