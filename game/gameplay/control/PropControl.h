#pragma once

#include "game/core/events/EventMgr.h"
#include "game/player/PropID.h"
#include "platform/engine/Ref.h"

#include <map>

namespace GameScene_Prop {
class PropView;
class PropViewExtend;
} // namespace GameScene_Prop

namespace GameScene_Main {

// The props of a level, Hammer and Back: whether one may be used, using it,
// and taking it from the bag (or the level's free use). Made once by the
// game manager and initialised at every level build.
class PropControl {
public:
    using PropViewExtend = GameScene_Prop::PropViewExtend;

    static constexpr std::string_view HaveRecordKey = "GameScene_Platform_Have_Record";
    static constexpr std::string_view NoRecordKey = "GameScene_Platform_No_Record";
    static constexpr std::string_view UsePlace = "Game";
    static constexpr std::string_view PauseReason = "PropNotEnough";

    PropControl();
    ~PropControl();
    PropControl(const PropControl&) = delete;
    PropControl& operator=(const PropControl&) = delete;

    void Init(int lv, PropViewExtend* hammer, PropViewExtend* back);
    // Back undoes the last move (consumed only when something was undone);
    // Hammer toggles hammer mode. Any other id: std::out_of_range naming "type".
    void UseProp(PropID type);
    // One use of the prop in this level, from the free use or the bag.
    void ConsumeProp(PropID type);
    void Destroy();

    const std::map<PropID, pk::Ref<PropViewExtend>>& Props() const { return _props; }
    const std::map<PropID, int>& PropUseCount() const { return _propUseCount; }
    int Level() const { return _level; }

    void _Use(PropID type);

private:
    void _PlatformRecord(bool isHas);
    void _StopUseProp(PropID type, bool isStopped);
    void _ModifyPropNumber(GameScene_Prop::PropView* prop, PropID type, int value);

    int _level = 0;
    std::map<PropID, pk::Ref<PropViewExtend>> _props;
    std::map<PropID, int> _propUseCount;
    EventMgr::Token _haveToken = 0;
    EventMgr::Token _noToken = 0;
};

} // namespace GameScene_Main
