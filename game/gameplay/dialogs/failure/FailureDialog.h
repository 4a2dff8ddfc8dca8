#pragma once

#include "game/core/events/EventMgr.h"
#include "game/ui/controls/MButton.h"
#include "game/ui/controls/MText.h"
#include "game/ui/frame/DialogBase.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <string_view>

namespace pk {
class TemplateRegistry;
}

namespace Scenes::GameScene::Failure {

// What the failure dialog's roads do to the lost level.
class IFailureHandle {
public:
    virtual ~IFailureHandle() = default;
    virtual void Start() = 0;
    virtual void GameRevived(int addTime) = 0;
    virtual void GameRestart() = 0;
    virtual void ReturnHome() = 0;
};

class FailureHandle final : public IFailureHandle {
public:
    void Start() override {}
    // addTime more steps and play goes on.
    void GameRevived(int addTime) override;
    // Rebuilds the level; the win streak is lost.
    void GameRestart() override;
    // Tears the level down; the win streak is lost.
    void ReturnHome() override;
};

// The lost level: out of steps it offers more steps for a video or gold;
// a deadlocked challenge offers its restart for a video or gold instead.
// A normal level restarts for one energy point, a challenge may be skipped;
// home always. Every road closes it once.
class FailureDialog : public DialogBase {
public:
    static constexpr std::string_view TemplatePath = "Failure/FailureDialog";
    static constexpr std::string_view RevivePlace = "Revive";
    static constexpr std::string_view RestartPlace = "Restart";

    // On the top layer, listed, shown; none when the template is missing.
    static FailureDialog* CreateFail(std::unique_ptr<IFailureHandle> handle);

    static void RegisterTemplate(pk::TemplateRegistry& templates);

    // Set by the template.
    pk::Ref<MButton> addStepsByADBtn;
    pk::Ref<MButton> addStepsByGoldBtn;
    pk::Ref<MButton> restartByADButton;
    pk::Ref<MButton> restartByGoldButton;
    pk::Ref<MButton> restartButton;
    pk::Ref<MButton> nextButton;
    pk::Ref<MButton> closeButton;
    pk::Ref<MText> starRewardText;
    pk::Ref<MText> goldAddStepTex;
    pk::Ref<MText> adAddStepTex;
    pk::Ref<MText> goldCostText1;
    pk::Ref<MText> goldCostText2;
    pk::Ref<pk::SceneObject> noSteps;
    pk::Ref<pk::SceneObject> noBlockMove;

    std::unique_ptr<IFailureHandle> _clsHandle;

    void Show();
    void _Revive(bool isAd);
    void _Home();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAddStepsByAd(MButton& button);
    void OnAddStepsByGold(MButton& button);
    void OnRestartByAd(MButton& button);
    void OnRestartByGold(MButton& button);
    void OnRestart(MButton& button);
    void OnHomeButton(MButton& button);
    void OnNext(MButton& button);
    void RestartWithoutEnergy();
    bool Closed() const { return _roadTaken || IsClosing() || IsDisposed(); }
    bool TakeRoad();
    void ShowStars();

    EventMgr::Token _starToken = 0;
    bool _roadTaken = false;
};

} // namespace Scenes::GameScene::Failure

using Scenes::GameScene::Failure::FailureDialog;
