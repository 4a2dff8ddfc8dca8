#pragma once

#include "game/gameplay/dialogs/victory/ChallengeVictoryBox.h"
#include "game/gameplay/dialogs/victory/LeftRightMoveAdsCtl.h"
#include "game/gameplay/dialogs/victory/VictoryRewardView.h"
#include "game/meta/chests/LevelChestView.h"
#include "game/ui/controls/MButton.h"
#include "game/ui/controls/MText.h"
#include "game/ui/frame/DialogBase.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <string_view>

namespace pk {
class TemplateRegistry;
}

namespace Scenes::GameScene::Victory {

// What the victory screen asks of the game.
class IVictoryHandle {
public:
    virtual ~IVictoryHandle() = default;
    virtual void Start() = 0;
    virtual void GameNext() = 0;
    virtual int GetStarNum() = 0;
};

// The game scene's answers: the next level behind the black cover, the
// level's stars from the user record.
class VictoryHandle final : public IVictoryHandle {
public:
    void Start() override {}
    void GameNext() override;
    int GetStarNum() override;
};

// After a won level: raises the highest level (or settles the challenge),
// banks the stars, fills the level chest, offers the star multiplier video,
// and leads on through an interstitial (and the chest room when three keys
// are held) to the next level or home.
class VictoryDialog : public DialogBase {
public:
    static constexpr std::string_view TemplatePath = "Victory/VictoryDialog";
    static constexpr float ChestMoveSeconds = 0.1f;
    static constexpr float ChestRaisedY = -76;
    // Once the multiplier has gone the rows close up under the stars: where
    // the chest, the challenge notice and the buttons then sit in the panel
    // (as first laid out), and how far the panel's lower edge rises.
    static constexpr float RaisedChestY = 90;
    static constexpr float RaisedNoticeY = -25;
    static constexpr float RaisedButtonsY = -110;
    static constexpr float PanelShrink = 300;

    static VictoryDialog* Create(std::shared_ptr<IVictoryHandle> handle);
    static VictoryDialog* Create() { return Create(std::make_shared<VictoryHandle>()); }
    // Fills the game manager's victory seam with this dialog.
    static void InstallSeam();
    static void RegisterTemplate(pk::TemplateRegistry& templates);

    // The chest room first when enough keys are held, then action.
    static void CheckOpenChestRoom(std::function<void()> action);

    void UpdateInfo();
    void ClickClose(MButton& button);
    void ClickHome(MButton& button);
    void ClickNext(MButton& button);
    void ClickAdDouble(MButton& button);
    void ClickChallengeAdDouble(MButton& button);

    // Set by the template.
    pk::Ref<MButton> homeButton;
    pk::Ref<MButton> nextLineButton;
    pk::Ref<MButton> nextButton;
    pk::Ref<MButton> adButton;
    pk::Ref<pk::SceneObject> tfButtons;
    pk::Ref<MText> multipleText;
    pk::Ref<pk::SceneObject> chestBoxTransform;
    pk::Ref<LevelChestView> _clsLevelChest;
    pk::Ref<VictoryRewardView> _clsReward;
    pk::Ref<LeftRightMoveAdsCtl> _clsStarAdsMultiple;
    pk::Ref<pk::SceneObject> challengeNotice;
    pk::Ref<pk::SceneObject> challengeRoot;
    pk::Ref<pk::SceneObject> normalRoot;
    pk::Ref<ChallengeVictoryBox> challengeVictoryBox;
    pk::Ref<MButton> challengeHomeButton;
    pk::Ref<MButton> challengeAdButton;

    IVictoryHandle* Handle() const { return _clsHandle.get(); }
    bool Leaving() const { return _leaving; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void LayOutRaisedRows();

    bool _laidOutRaised = false;
    // Once a road is taken (next, home, or a paid video) the other buttons no longer count.
    bool Busy() const { return _leaving || _waitingVideo || IsClosing() || IsDisposed(); }
    void GoNext();

    std::shared_ptr<IVictoryHandle> _clsHandle;
    bool _leaving = false;
    bool _waitingVideo = false;
};

} // namespace Scenes::GameScene::Victory
