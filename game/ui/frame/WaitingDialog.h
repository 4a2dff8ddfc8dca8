#pragma once

#include "game/ui/frame/DialogBase.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Text.h"

#include <functional>
#include <string_view>

namespace pk {
class TemplateRegistry;
}

// The busy dialog: a full-screen blocker that catches taps from the start,
// shows its spinner and dimming after fShowTime seconds (never when
// negative) and, fDestroyTime seconds after that (never when not positive),
// hides itself (disposes when b_destroy) and calls its time-out callback.
class WaitingDialog : public DialogBase {
public:
    static constexpr std::string_view TemplatePath = "Templates/WaitingDialog";
    static constexpr std::string_view ShowSequenceId = "WaitingDialog_Show";
    // Clockwise, degrees per second.
    static constexpr float SpinSpeed = 100;

    using TimeOut = std::function<void()>;

    // The shared instance on the super layer, made when none is live; a live
    // one restarts its show sequence. None when the template is missing.
    static WaitingDialog* Open(float fDestroyTime = -1, float fShowTime = -1, TimeOut callback = nullptr,
                               bool b_destroy = false);
    // A new, unshared instance on the top layer.
    static WaitingDialog* Create(float fDestroyTime = -1, float fShowTime = -1, TimeOut callback = nullptr,
                                 bool b_destroy = false);
    // Disposes the shared instance, if it is live, and forgets it.
    static void Close();
    static WaitingDialog* Shared();

    void Show(float fDestroyTime, float fShowTime, TimeOut callback, bool b_destroy);
    // Once the spinner shows: "{0}%" of va × 100, truncated toward zero.
    void Progress(float va);

    static void RegisterTemplate(pk::TemplateRegistry& templates);

    // Set by the template.
    pk::Ref<pk::Text> valueTex;
    pk::Ref<pk::SceneObject> valueObj;

    bool isCanShow = false;
    pk::Sequence showSeq;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ShowSpinner();
    void TimeOutStep(const TimeOut& callback, bool b_destroy);

    static inline pk::Ref<WaitingDialog> _tempWaitingDialog;
};
