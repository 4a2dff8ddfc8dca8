/*
 * Runs the two props of a level, hammer and back, from button press to payment. A press goes
 * through _Use, which checks the game state and the stock and then either calls UseProp or opens
 * the dialog for a missing prop. Back is paid for as soon as a step is undone, while the hammer
 * only switches its mode here and is paid for by a separate ConsumeProp call. Record events switch
 * the back button on and off.
 */
#include "game/gameplay/control/PropControl.h"

#include "game/core/config/level_const.h"
#include "game/gameplay/control/GameManager.h"
#include "game/gameplay/dialogs/prop/GamePropNotEnoughDialog.h"
#include "game/gameplay/hud/PropView.h"
#include "game/gameplay/model/Level.h"
#include "game/player/DB.h"
#include "game/services/ads/AdManager.h"
#include "game/ui/frame/TipDialog.h"

#include <stdexcept>

namespace GameScene_Main {

PropControl::PropControl() {
    // Both handlers capture this, so they have to be removed before the object goes; the
    // destructor sees to that through Destroy.
    _haveToken = EventMgr::On(HaveRecordKey, [this](bool isHas) { _PlatformRecord(isHas); });
    _noToken = EventMgr::On(NoRecordKey, [this](bool isHas) { _PlatformRecord(isHas); });
}

PropControl::~PropControl() { Destroy(); }

void PropControl::Destroy() {
    EventMgr::Off(HaveRecordKey, _haveToken);
    EventMgr::Off(NoRecordKey, _noToken);
    // Destroy may be called early and runs again from the destructor; cleared tokens keep the
    // second call from passing the old ones.
    _haveToken = _noToken = 0;
}

void PropControl::Init(int lv, PropViewExtend* hammer, PropViewExtend* back) {
    _level = lv;
    _props.clear();
    // The entry is made even without a view, holding an empty reference, so later lookups must
    // test the view as well as the entry.
    _props[PropID::Hammer] = hammer ? pk::Ref<PropViewExtend>(*hammer) : pk::Ref<PropViewExtend>();
    _props[PropID::Back] = back ? pk::Ref<PropViewExtend>(*back) : pk::Ref<PropViewExtend>();
    _propUseCount.clear();
    const auto use = [this](PropID type) { _Use(type); };
    if (hammer) hammer->Init(lv, level_const::UnlockHammerPropLevel, use);
    if (back) back->Init(lv, level_const::UnlockBackPropLevel, use);
    // A new level has nothing to undo, so back starts stopped until a record event with true
    // arrives.
    _StopUseProp(PropID::Back, true);
}

void PropControl::_PlatformRecord(bool isHas) { _StopUseProp(PropID::Back, !isHas); }

void PropControl::_StopUseProp(PropID type, bool isStopped) {
    const auto it = _props.find(type);
    if (it == _props.end()) return;
    if (PropViewExtend* view = it->second.Get()) view->StopUse(isStopped);
}

void PropControl::_Use(PropID type) {
    GameManager* manager = GameManager::I();
    if (!manager || manager->Status() != GameStatus::Playing) return;
    const auto it = _props.find(type);
    PropViewExtend* view = it == _props.end() ? nullptr : it->second.Get();
    if (!view || view->IsLocked) return;
    // A free use skips the stock test, so it works with an empty bag.
    if (view->IsFree || (DB::Bag && DB::Bag->GetProp(type) >= 1)) {
        UseProp(type);
        return;
    }
    GameScene_Prop::GamePropNotEnoughDialog* dialog = GameScene_Prop::GamePropNotEnoughDialog::Create(type);
    if (!dialog) {
        if (TipDialog* tip = TipDialog::Create(true)) tip->Show("Tip1");
        return;
    }
    AdManager::I().HideBanner();
    EventMgr::Emit(GameManager::PauseKey, true, std::string(PauseReason));
    // The callback captures nothing, so it can run after this control is gone. It undoes both
    // steps taken above, the hidden banner and the pause, and passes the same reason as the pause
    // did.
    dialog->SetCloseCallback([] {
        AdManager::I().ShowBanner();
        EventMgr::Emit(GameManager::PauseKey, false, std::string(PauseReason));
    });
}

void PropControl::UseProp(PropID type) {
    GameManager* manager = GameManager::I();
    switch (type) {
    case PropID::Back: {
        Ornix::GamePlay::Level* level = manager ? manager->GetLevel() : nullptr;
        // The prop is spent only when Revert reports success; a press with nothing to undo costs
        // nothing.
        if (level && level->GetOperationStack().Revert()) ConsumeProp(PropID::Back);
        return;
    }
    case PropID::Hammer:
        // A second press leaves hammer mode again without spending a hammer.
        if (manager) manager->ChangeHammerMode(!manager->HammerActivated);
        return;
    // _Use only lets through types held in _props, so this is reached by a direct call with
    // another type.
    default: throw std::out_of_range("PropControl::UseProp: type is neither Hammer nor Back");
    }
}

void PropControl::ConsumeProp(PropID type) {
    const auto it = _props.find(type);
    // A missing view does not stop the payment: the bag is still charged 1.
    _ModifyPropNumber(it == _props.end() ? nullptr : it->second.Get(), type, -1);
    ++_propUseCount[type];
}

void PropControl::_ModifyPropNumber(GameScene_Prop::PropView* prop, PropID type, int value) {
    // The first use of a free prop turns -1 into 0 and clears IsFree, so the stock stays as it is
    // and the next use costs 1.
    if (value < 0 && prop && prop->IsFree) {
        prop->IsFree = false;
        value = 0;
    }
    // A change of 0 is announced too: the widget leaves its free look and
    // the use is counted with the place.
    if (DB::Bag) DB::Bag->Modify(type, value, UsePlace);
}

} // namespace GameScene_Main
