/*
 * Declares the home scene's root and two of its areas, each with a reference back to the root. The
 * bottom area is only forward declared, so code that uses its members has to include its own
 * header. The root keeps the event tokens taken in Awake until OnDestroy, and the rest heights its
 * menu slide returns to.
 */
#pragma once

#include "game/core/events/EventMgr.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"

#include <string_view>

class MainSceneView;
class MainSceneBottomView;

class MainSceneTopView : public pk::Component {
public:
    pk::Ref<MainSceneView> pMain;
};

class MainSceneContentView : public pk::Component {
public:
    pk::Ref<MainSceneView> pMain;
};

// The home scene's root: music, the daily check of the special-block count,
// single touch, no banner; and its three areas.
class MainSceneView : public pk::Component {
public:
    static constexpr std::string_view FullClassName = "MainSceneView";
    static constexpr std::string_view Music = "bgm1";
    static constexpr std::string_view SetMaskAlphaKey = "SetMaskAlpha";
    static constexpr std::string_view InitLocalDataAllKey = "InitLocalDataAll";
    static constexpr std::string_view BullionStartKey = "Collect_Bullion_Start_Receive";
    static constexpr std::string_view BullionEndKey = "Collect_Bullion_End_Receive";
    static constexpr float MaskSeconds = 0.3f;
    static constexpr float MenuSeconds = 0.3f;

    void SetMaskAlpha(float alpha);
    void MainMenuMoveUp(bool b_up);
    void ClearAccount() {}

    // Set by the template.
    pk::Ref<pk::SceneObject> maskObj;
    pk::Ref<pk::SceneObject> gmObject;
    pk::Ref<pk::Image> imgBackgroundMask;
    pk::Ref<MainSceneTopView> pTopView;
    pk::Ref<MainSceneContentView> pContentView;
    pk::Ref<MainSceneBottomView> pBottomView;
    pk::Ref<pk::SceneObject> objAddGold;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Each token belongs to the key it was subscribed under; removing a handler takes both, so a
    // new subscription needs its own token here.
    EventMgr::Token _maskToken{};
    EventMgr::Token _clearToken{};
    EventMgr::Token _bullionStartToken{};
    EventMgr::Token _bullionEndToken{};
    // False until the first MainMenuMoveUp; the two heights below hold no measured position before
    // that.
    bool _restKnown = false;
    float _topRestY = 0;
    float _bottomRestY = 0;
};
