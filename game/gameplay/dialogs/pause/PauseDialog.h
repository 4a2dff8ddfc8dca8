#pragma once

#include "game/ui/controls/MButton.h"
#include "game/ui/frame/DialogBase.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <string_view>

namespace pk {
class TemplateRegistry;
}

namespace Scenes::GameScene::Pause {

// What the pause dialog's roads do to the running game.
class IPauseHandle {
public:
    virtual ~IPauseHandle() = default;
    virtual void GameRestart() = 0;
    virtual void GameContinue() = 0;
    virtual void ReturnHome() = 0;
};

class PauseHandle final : public IPauseHandle {
public:
    // Rebuilds the level; the win streak is lost.
    void GameRestart() override;
    // The banner comes back.
    void GameContinue() override;
    // Tears the level down; the win streak is lost.
    void ReturnHome() override;
};

// Opened by the top bar's pause button, which pauses the game before and
// resumes it in the close callback. Restart (normal levels, one energy
// point), home (one energy point) and continue; every road closes it once.
class PauseDialog : public DialogBase {
public:
    static constexpr std::string_view TemplatePath = "Pause/PauseDialog";

    // On the top layer, listed and opening; none when the template is missing.
    static PauseDialog* Create(std::unique_ptr<IPauseHandle> handle);
    static PauseDialog* Create();

    static void RegisterTemplate(pk::TemplateRegistry& templates);

    // Set by the template.
    pk::Ref<MButton> restartButton;
    pk::Ref<MButton> homeButton;
    pk::Ref<MButton> continueButton;
    pk::Ref<MButton> closeButton;

    std::unique_ptr<IPauseHandle> _clsHandle;

    void _Restart();
    void ReturnHome();

protected:
    void Awake() override;

private:
    void OnRestart(MButton& button);
    void OnHome(MButton& button);
    void OnContinue(MButton& button);
    void OnCloseButton(MButton& button);
    void ContinueRoad(bool fromClose);
    // A road taken: the other buttons wait for it to close the dialog.
    bool TakeRoad();

    bool _roadTaken = false;
};

} // namespace Scenes::GameScene::Pause

using Scenes::GameScene::Pause::PauseDialog;
