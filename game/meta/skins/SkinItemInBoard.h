#pragma once

#include "game/core/events/EventSubscriber.h"
#include "game/meta/skins/SkinInfo.h"
#include "game/ui/controls/MButton.h"
#include "game/ui/effects/UIGrayscaleImage.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <vector>

// One cell of the skin board: the skin's icon (grey and padlocked while locked), the
// in-use mark on the board's selection, and a video button for an unlocked
// skin that is claimed by video.
class SkinItemInBoard : public pk::Component {
public:
    // Set by the template.
    pk::Ref<UIGrayscaleImage> _icon;
    pk::Ref<pk::SceneObject> _using;
    pk::Ref<pk::SceneObject> _lockMark;
    pk::Ref<MButton> _adButton;
    pk::Ref<MButton> _selectedButton;

    void SetInfo(const SkinInfo& skinInfo);
    void Refresh();
    const SkinInfo& Info() const { return _skinInfo; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSelect(MButton& button);
    void OnAd(MButton& button);

    Tolvane::EventSystem::EventSubscriber _subscriber;
    SkinInfo _skinInfo;
    bool _hasInfo = false;
};

// A row of the skin board: its cells show catalogue entries row × cells + i.
class SkinItemRootInBoard : public pk::Component {
public:
    // Set by the template; -1 until set.
    float height = -1;
    std::vector<pk::Ref<SkinItemInBoard>> _skinItems;

    void SetInfo(int row);
};
