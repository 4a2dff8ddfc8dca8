#pragma once

#include "game/core/util/ActionExtend.h"
#include "game/ui/frame/UIBase.h"
#include "platform/engine/Ref.h"
#include "platform/ui/CanvasGroup.h"

#include <string_view>
#include <vector>

namespace pk {
class TemplateRegistry;
}

// The full-screen black cover faded in (0.3 s) before a scene change and out
// (0.3 s) after it. One cover at a time: a Show or EnterGame while a cover is
// live and not fading out reuses it, so no second, forgotten cover can stay
// opaque. A cover fading out is left to finish and a new one is made.
//
// Callbacks waiting for the fade-in are never dropped: a Close during the
// fade-in runs them first (so a scene switch behind the cover still happens),
// then fades out from where the fade-in stood.
class BlackCutDialog : public UIBase {
public:
    using Action = Callback<void()>;

    static constexpr std::string_view TemplatePath = "BlackCutDialog";
    static constexpr std::string_view GameScenePath = "GameScene";
    static constexpr float FadeSeconds = 0.3f;

    // The most recently woken cover.
    static inline pk::Ref<BlackCutDialog> I;

    // Fades the cover in (unlisted), then callback.
    static BlackCutDialog* Show(Action callback = nullptr);
    // Fades the cover in (listed), then loads the game scene with its 3D part; callback when that has switched.
    static BlackCutDialog* EnterGame(Action callback = nullptr);
    // Fades the live cover out, then callback; with no cover the callback runs at once.
    static void Hide(Action callback = nullptr);

    void Open(Action callback = nullptr);
    void Close(Action callback = nullptr);
    void JumpScene(Action callback = nullptr);

    bool IsClosing() const { return _state == State::Closing; }

    static void RegisterTemplate(pk::TemplateRegistry& templates);

    // Set by the template.
    pk::Ref<pk::CanvasGroup> group;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    enum class State { Idle, Opening, Shown, Closing };

    // The live cover that is not fading out, or none.
    static BlackCutDialog* Reusable();
    static BlackCutDialog* MakeCover(bool listed);
    void KillGroupTweens();
    void FadeTo(float alpha, void (BlackCutDialog::*done)());
    void Opened();
    void Closed();

    State _state = State::Idle;
    std::vector<Action> _openCallbacks;
    std::vector<Action> _closeCallbacks;
};
