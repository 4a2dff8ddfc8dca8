/*
 * Draws hearts, wave bars and a bullion number from values handed in by a caller. The hearts keep
 * no separate health value: their grey state is the record that the next change is compared with.
 * The wave bars are built once, reused by later Init calls and filled one at a time, with the game
 * paused during each fill.
 */
#include "game/gameplay/hud/LevelExtraViews.h"

#include "game/core/events/EventMgr.h"
#include "game/core/util/TweenExtend.h"
#include "game/gameplay/control/GameManager.h"
#include "game/ui/controls/MText.h"
#include "game/ui/effects/UIGrayscaleImage.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <string>

namespace GameScene_UI_Top {

void HealthView::Start() {
    if (pk::Image* red = _redScreenAnimator.Get()) red->Owner().SetActive(false);
}

void HealthView::OnDestroy() { StopFlash(); }

void HealthView::StopFlash() {
    if (_flash.IsActive()) _flash.Kill();
    if (_sequence.IsActive()) _sequence.Kill();
    _flash = {};
    _sequence = {};
}

// Counts the lit hearts before and after the change. With three lit hearts and a currentValue of
// 2, index 2 turns grey, the count drops from 3 to 2, and the red flash may play. A gain or an
// unchanged value never flashes.
void HealthView::SetHealth(int currentValue, bool showEffect) {
    int litBefore = 0;
    int litAfter = 0;
    for (std::size_t i = 0; i < _healths.size(); ++i) {
        UIGrayscaleImage* heart = _healths[i].Get();
        if (!heart) continue;
        if (!heart->Grayscale()) ++litBefore;
        const bool lost = static_cast<int>(i) >= currentValue;
        heart->SetGrayscale(lost);
        if (!lost) ++litAfter;
    }
    pk::Image* red = _redScreenAnimator.Get();
    if (!showEffect || litAfter >= litBefore || !red || !pk::TweenManager::HasCurrent()) return;
    StopFlash();
    red->Owner().SetActive(true);
    red->SetAlpha(0);
    pk::TweenManager& tweens = pk::TweenManager::Current();
    // The fade loops without end, so the sequence below has to kill it after FlashSeconds. Its
    // callback uses this, which is why OnDestroy stops the sequence too.
    _flash = tweens.Fade(*red, FlashAlpha, FlashHalfSeconds).SetEase(pk::Ease::Linear).SetLoops(-1, pk::LoopType::Yoyo);
    const pk::Ref<pk::Image> image(*red);
    _sequence = tweens.NewSequence();
    _sequence.AppendInterval(FlashSeconds).AppendCallback([this, image] {
        if (_flash.IsActive()) _flash.Kill();
        if (pk::Image* live = image.Get()) live->Owner().SetActive(false);
    });
}

void RegenerateView::Init(int waveNumber) {
    // The first wave has no bar: a waveNumber of 4 gives 3 bars, while 1 or less gives none and
    // hides the spot.
    const int count = std::max(0, waveNumber - 1);
    pk::SceneObject* root = rootNode.Get();
    while (root && static_cast<int>(_barsObj.size()) < count) {
        pk::SceneObject* bar = GetEngine().Instantiate(progressTemplate, root);
        if (!bar) break;
        pk::SceneObject* fill = bar->Find("Fill");
        _barsObj.emplace_back(*bar);
        // An empty reference is stored when there is no fill image, because _bars and _barsObj
        // must keep matching indices.
        _bars.push_back(fill && fill->GetComponent<pk::Image>() ? pk::Ref<pk::Image>(*fill->GetComponent<pk::Image>())
                                                                : pk::Ref<pk::Image>());
    }
    // Can end up below count when the root is missing or a bar could not be created.
    _shown = std::min(count, static_cast<int>(_barsObj.size()));
    for (std::size_t i = 0; i < _barsObj.size(); ++i) {
        if (pk::SceneObject* o = _barsObj[i].Get()) o->SetActive(static_cast<int>(i) < _shown);
        if (pk::Image* fill = _bars[i].Get()) fill->SetFillAmount(0);
    }
    if (pk::SceneObject* spot = spotObj.Get()) spot->SetActive(_shown > 0);
    _waveIndex = 0;
}

// Fills the next bar and then calls completed. Once the shown bars are used up it calls completed
// at once, without pausing.
void RegenerateView::PlayLoadNextWaveAnim(std::function<void()> completed) {
    if (_waveIndex >= _shown) {
        if (completed) completed();
        return;
    }
    pk::Image* fill = _bars[static_cast<std::size_t>(_waveIndex)].Get();
    ++_waveIndex;
    EventMgr::Emit(GameScene_Main::GameManager::PauseKey, true, std::string("Regenerate"));
    const auto done = [completed = std::move(completed)] {
        EventMgr::Emit(GameScene_Main::GameManager::PauseKey, false, std::string("Regenerate"));
        if (completed) completed();
    };
    // With nothing to animate, done still has to run, or the pause sent above would never be
    // lifted.
    if (!fill || !pk::TweenManager::HasCurrent()) {
        done();
        return;
    }
    const pk::Ref<pk::Image> image(*fill);
    TweenExtend::CountTween(*fill, 0.0f, 1.0f, FillSeconds, [image](float v) {
        if (pk::Image* live = image.Get()) live->SetFillAmount(v);
    }).OnComplete(done);
}

void BullionView::Init(bool isOpen) {
    if (pk::SceneObject* root = rootNode.Get()) root->SetActive(isOpen);
}

void BullionView::SetBullionNumber(int value) {
    if (MText* t = valueTex.Get()) t->SetText(std::to_string(value));
}

} // namespace GameScene_UI_Top
