#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <string_view>
#include <vector>

// A screen element that changes while any announcing dialog is open: OnHide
// when the first one opens, OnShow when the last one closes. Its bus
// subscriptions are ordinary ones, so a scene switch ends them; it belongs
// in the scene whose dialogs it follows.
class DialogEvents : public pk::Component {
public:
    static constexpr std::string_view Open = "DialogEvent_Open_Self";
    static constexpr std::string_view Close = "DialogEvent_Close_Self";

    // Set in the template.
    std::vector<pk::Ref<pk::SceneObject>> _temp;

    int Counter() const { return _counter; }

protected:
    void Awake() override;
    void OnDestroy() override;
    virtual void OnHide() = 0;
    virtual void OnShow() = 0;

    // The variants leave inactive entries out of `_temp` when they wake.
    void DropInactive();

private:
    void __OnHide();
    void __OnShow();

    int _counter = 0;
};

// Fades the listed elements out while a dialog is open, back in after.
class DialogEvent_Fade : public DialogEvents {
public:
    float _duration = 0.2f;

protected:
    void Awake() override;
    void OnHide() override { FadeAll(0); }
    void OnShow() override { FadeAll(1); }

private:
    void FadeAll(float alpha);
};

// Hides the listed elements while a dialog is open.
class DialogEvent_ShowHide : public DialogEvents {
protected:
    void Awake() override;
    void OnHide() override { SetAll(false); }
    void OnShow() override { SetAll(true); }

private:
    void SetAll(bool active);
};
