/*
 * Covers the screen in black while something changes beneath. Show, EnterGame and Hide find or
 * make a cover through the static I, then drive it through Idle, Opening, Shown and Closing.
 * FadeTo moves the alpha and ends in Opened or Closed, which run the callbacks queued by Open and
 * Close. Closing is final: such a cover refuses Open and ends in CloseSelf.
 */
#include "game/ui/frame/BlackCutDialog.h"

#include "game/core/util/TweenExtend.h"
#include "game/ui/frame/SceneMgr.h"
#include "game/ui/frame/UIMgr.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TemplateRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <string>
#include <utility>

namespace {

bool IsLive(const BlackCutDialog* cover) { return cover && !cover->IsPendingDestroy() && !cover->IsDisposed(); }

// Callers move the queue out first, so a callback that calls Open or Close adds to the member
// queue, not to the list being walked.
void RunAll(std::vector<BlackCutDialog::Action> callbacks) {
    for (const auto& callback : callbacks) ActionExtend::InvokeSafe(callback);
}

} // namespace

BlackCutDialog* BlackCutDialog::Reusable() {
    BlackCutDialog* cover = I.Get();
    return IsLive(cover) && !cover->IsClosing() ? cover : nullptr;
}

BlackCutDialog* BlackCutDialog::MakeCover(bool listed) {
    return UIMgr::AddSuperNode<BlackCutDialog>(TemplatePath, false, listed);
}

BlackCutDialog* BlackCutDialog::Show(Action callback) {
    BlackCutDialog* cover = Reusable();
    if (!cover) cover = MakeCover(false);
    if (!cover) {
        // Without a cover the caller's way on must not stall.
        ActionExtend::InvokeSafe(callback);
        return nullptr;
    }
    cover->Open(std::move(callback));
    return cover;
}

BlackCutDialog* BlackCutDialog::EnterGame(Action callback) {
    BlackCutDialog* cover = Reusable();
    if (cover) {
        UIMgr::Entry listed;
        // A cover first made by Show is unlisted; here it joins UIMgr's list, as a newly made one
        // would.
        if (!UIMgr::TryGet(cover, listed)) UIMgr::AddNode(*cover);
    } else {
        cover = MakeCover(true);
    }
    if (!cover) {
        SceneMgr::LoadScene3D(GameScenePath, std::move(callback));
        return nullptr;
    }
    cover->JumpScene(std::move(callback));
    return cover;
}

void BlackCutDialog::Hide(Action callback) {
    BlackCutDialog* cover = I.Get();
    if (IsLive(cover))
        cover->Close(std::move(callback));
    else
        ActionExtend::InvokeSafe(callback);
}

void BlackCutDialog::Awake() {
    I = pk::Ref<BlackCutDialog>(this);
    if (pk::CanvasGroup* g = group.Get()) g->SetAlpha(0);
}

void BlackCutDialog::OnDestroy() { KillGroupTweens(); }

void BlackCutDialog::KillGroupTweens() {
    if (pk::CanvasGroup* g = group.Get(); g && pk::TweenManager::HasCurrent()) pk::TweenManager::Current().Kill(*g);
}

// From wherever the cover stands, at the full fade's pace: a fresh cover takes
// the whole 0.3 s, one already black is done at the next tween update.
void BlackCutDialog::FadeTo(float alpha, void (BlackCutDialog::*done)()) {
    // The group's old fade must stop first, or two fades would write the same alpha.
    KillGroupTweens();
    pk::CanvasGroup* g = group.Get();
    const pk::Ref<BlackCutDialog> self(this);
    if (!g) {
        // With no group there is nothing to fade, but an empty tween of zero length still delivers
        // done through the tween manager.
        pk::TweenManager::Current().To([] { return 0.0f; }, [](float) {}, 0.0f, 0.0f).SetTarget(*this).OnComplete([self, done] {
            if (BlackCutDialog* cover = self.Get()) (cover->*done)();
        });
        return;
    }
    const float from = g->Alpha();
    const float distance = from > alpha ? from - alpha : alpha - from;
    const pk::Ref<pk::CanvasGroup> groupRef(*g);
    // The time scales with the distance left: closing at alpha 0.5 takes 0.3 * 0.5 = 0.15 s.
    TweenExtend::CountTween(*g, from, alpha, FadeSeconds * distance, [groupRef](float value) {
        if (pk::CanvasGroup* cg = groupRef.Get()) cg->SetAlpha(value);
    }).OnComplete([self, done] {
        if (BlackCutDialog* cover = self.Get()) (cover->*done)();
    });
}

void BlackCutDialog::Open(Action callback) {
    if (_state == State::Closing) {
        pk::Log::Error("BlackCutDialog: Open on a cover that is fading out is refused; Show makes a new cover");
        return;
    }
    // Calls made before the fade-in ends add up, and Opened runs them in the order they came.
    _openCallbacks.push_back(std::move(callback));
    _state = State::Opening;
    FadeTo(1, &BlackCutDialog::Opened);
}

void BlackCutDialog::Opened() {
    _state = State::Shown;
    RunAll(std::exchange(_openCallbacks, {}));
}

void BlackCutDialog::Close(Action callback) {
    _closeCallbacks.push_back(std::move(callback));
    // The fade-out already running will serve this callback too.
    if (_state == State::Closing) return;
    _state = State::Closing;
    FadeTo(0, &BlackCutDialog::Closed);
    // State and fade are switched first, so a waiting callback that calls Show gets a new cover
    // instead of this one.
    RunAll(std::exchange(_openCallbacks, {}));
}

void BlackCutDialog::Closed() {
    // The state is still Closing here, so a Show from a callback cannot pick this cover just
    // before CloseSelf.
    RunAll(std::exchange(_closeCallbacks, {}));
    CloseSelf();
}

void BlackCutDialog::JumpScene(Action callback) {
    Open([callback = std::move(callback)] { SceneMgr::LoadScene3D(GameScenePath, callback); });
}

void BlackCutDialog::RegisterTemplate(pk::TemplateRegistry& templates) {
    templates.Register(std::string(TemplatePath), [](pk::SceneObject& top) {
        auto& rect = pk::RectTransform::Of(top);
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        // Catches every tap while the scene changes beneath, even at alpha 0.
        top.AddComponent<pk::Image>(std::string(), pk::Color::Black());
        auto& cover = top.AddComponent<BlackCutDialog>();
        cover.group = pk::Ref<pk::CanvasGroup>(top.AddComponent<pk::CanvasGroup>());
    });
}
