#pragma once

#include "game/core/config/cfgUserLevel.h"
#include "game/core/events/EventSubscriber.h"
#include "game/ui/controls/MText.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

#include <optional>
#include <string_view>

namespace pk {
class SceneObject;
}

// The player level bar of the game scene: this level and the next, and the
// score toward the next. Every removed piece scores NormalScore.
class UserLevelInfo : public pk::Component {
public:
    static constexpr float FillSeconds = 0.1f;

    // A bar under parent: fill, level labels and the component.
    static UserLevelInfo& Build(pk::SceneObject& parent, std::string_view name = "UserLevelInfo");

    void Refresh();
    float Fill() const;

    // Set by the builder.
    pk::Ref<pk::Image> _imageProgress;
    pk::Ref<MText> _textLevelStart;
    pk::Ref<MText> _textLevelEnd;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnNodeRemoved();
    void KillTween();

    Tolvane::EventSystem::EventSubscriber _eventSubscriber;
    std::optional<cfgUserLevel> _currentUserLevelConfig;
    pk::Tween _fillTween;
};
