#pragma once

#include "game/core/events/EventMgr.h"
#include "game/core/events/EventSubscriber.h"
#include "game/player/PropID.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Sequence.h"

#include <functional>
#include <string>

class MButton;
class MText;
class UIGrayscaleImage;
namespace pk {
class Image;
}

namespace GameScene_Prop {

// A prop's button on the game view: locked below its unlock level, free once
// on that level, otherwise counted from the bag. Its count follows the bag's
// change key for its item.
class PropView : public pk::Component {
public:
    static constexpr float CountSeconds = 0.2f;

    PropID type = PropID::Hammer;
    pk::Ref<pk::SceneObject> Self;
    bool IsFree = false;
    bool IsLocked = false;
    bool IsCooling = false;
    bool IsStoppedUse = false;
    pk::Ref<MText> numberTex;
    pk::Ref<MText> levelTex;
    pk::Ref<MButton> addButton;
    // Optional radial mask; without one the widget is never greyed out.
    pk::Ref<pk::Image> coolingMaskImg;
    float coolingTime = 3;
    pk::Ref<UIGrayscaleImage> useImage;
    std::function<void(PropID)> ClickCallback;

    void Init(bool free, bool locked, int unlockLv);
    virtual void RefreshStatus(int number) = 0;
    void StopUse(bool isStopped);
    // A cool-down nobody starts yet; false when refused. A negative duration
    // means coolingTime.
    bool Cooling(float duration);
    void ModifyFreeStatus(bool free) { IsFree = free; }
    void ModifyLockStatus(bool locked) { IsLocked = locked; }

    void _ClickAdd(MButton& button);
    void _RefreshNumber(int last, int end);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void KillCountTweens();
    pk::Routine CoolingRoutine(float duration);

    std::string _updateKey;
};

// The prop widget of the game view, with its badges: lock and level, free,
// count, or the plus sign for buying. The hammer's icon floats while free;
// the back icon floats while free once there is a move to undo.
class PropViewExtend : public PropView {
public:
    static constexpr float FloatHeight = 20;
    static constexpr float FloatSeconds = 0.4f;
    static constexpr float FloatPause = 0.1f;
    static constexpr std::string_view HaveRecordKey = "GameScene_Platform_Have_Record";

    pk::Ref<pk::SceneObject> lockNodeObj;
    pk::Ref<pk::SceneObject> unLockNodeObj;
    pk::Ref<pk::SceneObject> numberNodeObj;
    pk::Ref<pk::SceneObject> addNodeObj;
    pk::Ref<pk::SceneObject> freeNodeObj;
    pk::Ref<pk::SceneObject> iconTran;
    pk::Ref<pk::SceneObject> AddBackground;
    pk::Ref<UIGrayscaleImage> propIcon;

    void Init(int lv, int unlockLv, std::function<void(PropID)> clickCallback);
    void RefreshStatus(int number) override;
    void UpdatePropAnimation(bool hasStack);
    void FloatUpOrDown(bool isFree);
    void ForceLock();
    bool IsFloating() const { return _floatTipSeq.IsActive(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void KillFloat();

    pk::Sequence _floatTipSeq;
    EventMgr::Token _recordToken = 0;
};

} // namespace GameScene_Prop
