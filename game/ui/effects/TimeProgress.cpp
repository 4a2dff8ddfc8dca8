/*
 * Counts seconds down with a linear tween and shows them as a fill, a text and a clock object.
 * InitTime prepares the tween paused, and each tween step goes through SetTime, which updates the
 * display and remembers the time left. AddTime builds on that remembered value by starting over
 * through InitTime.
 */
#include "game/ui/effects/TimeProgress.h"

#include "game/core/util/MUtil.h"
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

void TimeProgress::InitTime(int nTimeMAX, float fTimeResidue, std::function<void()> callback) {
    _funcCallback = std::move(callback);
    _tTimeMax = static_cast<float>(nTimeMAX);
    _fTimeResidue = std::max(0.0f, std::min(_tTimeMax, fTimeResidue));
    _pTween.Kill();
    if (nTimeMAX <= 0) return;
    SetTime(_fTimeResidue);
    const pk::Ref<TimeProgress> self(this);
    // Covers the time left in as many seconds, so the value falls by one per second.
    _pTween = pk::TweenManager::Current()
                  .Count(_fTimeResidue, 0.0f, _fTimeResidue,
                         [self](float value) {
                             if (TimeProgress* me = self.Get()) me->SetTime(value);
                         })
                  .SetEase(pk::Ease::Linear)
                  .SetTarget(*this)
                  .OnComplete([self] {
                      if (TimeProgress* me = self.Get()) ActionExtend::InvokeSafe(me->_funcCallback);
                  });
    _pTween.Pause();
}

void TimeProgress::SetTime(float fTime) {
    Time = static_cast<int>(std::floor(fTime));
    pk::SceneObject* clockAni = tfClockAni.Get();
    // The swap happens once, as the clock is active afterwards; Kill swaps the two back.
    if (Time < ClockSeconds && clockAni && !clockAni->ActiveSelf()) {
        clockAni->SetActive(true);
        if (pk::SceneObject* normal = tfColorNor.Get()) normal->SetActive(false);
    }
    if (_funcSetTime) _funcSetTime(Time, _tTimeMax);
    _fTimeResidue = fTime;
    if (pk::Image* fill = bar.Get()) fill->SetFillAmount(_tTimeMax > 0 ? fTime / _tTimeMax : 0);
    // The text is formatted only when the whole second changes, while the fill moves on every
    // step.
    if (Time != _nShowTime) {
        _nShowTime = Time;
        if (MText* text = textTime.Get()) text->SetText(MUtil::Helper::FormatTimerM(Time));
    }
}

void TimeProgress::AddTime(int nTime, bool bPlay) {
    // The started second is dropped: 12.7 left plus 5 gives 17, capped at the maximum.
    const float seconds = std::min(_tTimeMax, std::floor(_fTimeResidue) + static_cast<float>(nTime));
    InitTime(TimeMax(), seconds, _funcCallback);
    if (bPlay) Play();
}

void TimeProgress::Kill() {
    if (pk::SceneObject* clockAni = tfClockAni.Get()) clockAni->SetActive(false);
    if (pk::SceneObject* normal = tfColorNor.Get()) normal->SetActive(true);
    _pTween.Kill();
}
