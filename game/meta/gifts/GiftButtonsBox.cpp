/*
 * Keeps a column of gift buttons in step with the gifts GiftDataMgr wants shown. RefreshButton
 * runs the manager's trigger check, rebuilds the buttons if their number changed, and gives each
 * its gift through init, which sets the icon and starts a countdown for a time-limited gift. When
 * a countdown ends it calls RefreshButton again through the static ins, the one current box, and
 * not through the button, which that refresh may destroy. A tap opens GiftPop for a gift with one
 * product and GiftPropDialog otherwise.
 */
#include "game/meta/gifts/GiftButtonsBox.h"

#include "game/core/util/DateTimeExtend.h"
#include "game/core/util/MUtil.h"
#include "game/core/util/SceneExtend.h"
#include "game/core/util/TweenExtend.h"
#include "game/meta/gifts/GiftDataMgr.h"
#include "game/meta/gifts/GiftPop.h"
#include "game/meta/gifts/GiftPropDialog.h"
#include "game/player/DB.h"
#include "game/player/GiftStalls.h"
#include "game/services/analytics/LogEvent.h"
#include "game/services/purchases/IAPManager.h"
#include "game/ui/frame/UIMgr.h"
#include "game/ui/resources/ResMgr.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// The action is taken by value because a coroutine copies its parameters into its frame; a
// reference could be dangling after the wait.
pk::Routine NextFrameCall(std::function<void()> action) {
    co_await pk::NextFrame{};
    if (action) action();
}

void KillTweens(const pk::TweenTarget& target) {
    if (pk::TweenManager::HasCurrent()) pk::TweenManager::Current().Kill(target);
}

int ProductCount(const cfgGift& cfg) { return static_cast<int>(GiftDataMgr::StoreIndexes(cfg).size()); }

} // namespace

// --- the box -------------------------------------------------------------------

void GiftButtonsBox::Awake() {
    const pk::Ref<GiftButtonsBox> self(this);
    _initToken = IAPManager::I().AddInitSuccEnd([self] {
        if (GiftButtonsBox* box = self.Get()) box->OnIAPInItSuccEnd();
    });
    _accountToken = EventMgr::On(UpdateAccountKey, [self] {
        if (GiftButtonsBox* box = self.Get()) box->RefreshButton();
    });
    // This cell sits hidden in the box and Buttons skips it; the visible buttons are created from
    // GiftButton::TemplatePath.
    if (GiftButton* cell = cellGift.Get()) cell->Owner().SetActive(false);
    // Set before RefreshButton, because a countdown that has already ended calls back through ins
    // during that refresh and would find no box.
    ins = self;
    RefreshButton();
    GiftDataMgr::I().TryPopGift();
}

void GiftButtonsBox::OnDestroy() {
    if (_initToken != 0) IAPManager::I().RemoveInitSuccEnd(_initToken);
    EventMgr::Off(UpdateAccountKey, _accountToken);
    // Cleared only if it still points here, so a box that has taken its place stays registered.
    if (ins == pk::Ref<GiftButtonsBox>(this)) ins = nullptr;
    KillTweens(Owner().GetTransform());
}

// Returns the live buttons in child order, which is their order from top to bottom. Objects marked
// for destruction stay children until the frame ends, so they are skipped here.
std::vector<GiftButton*> GiftButtonsBox::Buttons() const {
    std::vector<GiftButton*> buttons;
    pk::SceneObject* content = tfContent.Get();
    if (!content) return buttons;
    for (std::size_t i = 0; i < content->ChildCount(); ++i) {
        pk::SceneObject* child = &content->Child(i);
        if (!child->ActiveSelf() || child->IsPendingDestroy()) continue;
        if (GiftButton* button = child->GetComponent<GiftButton>(); button && button != cellGift.Get())
            buttons.push_back(button);
    }
    return buttons;
}

void GiftButtonsBox::RefreshButton() {
    GiftDataMgr& mgr = GiftDataMgr::I();
    mgr.GetTriggerMain();
    if (mgr.buttonShowGifts.empty()) {
        _DestroyGiftsBtn();
        return;
    }
    std::vector<GiftButton*> buttons = Buttons();
    // Equal counts reuse the buttons, even if the gifts behind them changed, since init below
    // overwrites their contents. With 2 buttons and 3 gifts, both are removed and 3 new ones are
    // made.
    if (buttons.size() != mgr.buttonShowGifts.size()) {
        _DestroyGiftsBtn(buttons);
        buttons.clear();
        pk::SceneObject* content = tfContent.Get();
        if (!content) return;
        for (std::size_t i = 0; i < mgr.buttonShowGifts.size(); ++i) {
            pk::SceneObject* copy = GetEngine().Instantiate(GiftButton::TemplatePath, content);
            GiftButton* button = copy ? copy->GetComponent<GiftButton>() : nullptr;
            if (!button) return;
            copy->SetActive(true);
            buttons.push_back(button);
        }
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        pk::RectTransform::Of(buttons[i]->Owner()).SetAnchoredPosition({0, -ButtonSpacing * static_cast<float>(i)});
        buttons[i]->init(*mgr.buttonShowGifts[i], static_cast<int>(i));
    }
}

std::optional<pk::Tween> GiftButtonsBox::CDTimer(MText& timerTxt, const pk::DateTime& time,
                                                 std::function<void()> action) {
    // Rounded to whole seconds: 1499 ms left counts down from 1, 400 ms rounds to 0 and refreshes
    // on the next frame, and an end already past runs the action before this call returns. A
    // caller must therefore expect the action to run inside the call.
    const std::int64_t ms =
        DateTimeExtend::TotalMilliseconds(time) - DateTimeExtend::TotalMilliseconds(pk::Clock::Current().LocalDate());
    const std::int64_t duration = ms < 0 ? 0 : std::llround(static_cast<double>(ms) / 1000.0);
    if (duration > 0 && pk::TweenManager::HasCurrent()) {
        timerTxt.Owner().SetActive(true);
        timerTxt.SetText(MUtil::Helper::FormatTimerH(duration));
        pk::Tween tween = TweenExtend::CountTween(timerTxt, static_cast<int>(std::min<std::int64_t>(duration, INT32_MAX)),
                                                  0, static_cast<float>(duration),
                                                  [](int value) { return MUtil::Helper::FormatTimerH(value); });
        tween.OnComplete([action] {
            if (action) action();
        });
        return tween;
    }
    timerTxt.Owner().SetActive(false);
    if (!action) return std::nullopt;
    GiftButtonsBox* box = ins.Get();
    // The coroutine needs an active box to run on; without one the action is run directly below.
    if (ms > 0 && box && box->Owner().ActiveInHierarchy()) {
        // Still running for under half a second: the refresh would rebuild
        // this very countdown, so it waits for the next frame.
        box->StartCoroutine(NextFrameCall(std::move(action)));
        return std::nullopt;
    }
    action();
    return std::nullopt;
}

void GiftButtonsBox::OnIAPInItSuccEnd() {
    try {
        // Nothing is refreshed or popped while a dialog or a gift popup is open.
        if (UIMgr::Count() != 0 || GiftPop::ins) return;
        RefreshButton();
        if (DB::GiftStalls->OfflineDays() < 3) GiftDataMgr::I().TryPopGift();
    } catch (const std::exception& e) {
        pk::Log::Warning(std::string("GiftButtonsBox: ") + e.what());
    }
}

GiftButtonsBox* GiftButtonsBox::Create(pk::SceneObject& tfRoot) {
    // A null result can also mean that a box already exists, not just that the template failed to
    // load.
    if (ins) return nullptr;
    pk::SceneObject* box = tfRoot.GetEngine().Instantiate(TemplatePath, &tfRoot);
    return box ? box->GetComponent<GiftButtonsBox>() : nullptr;
}

// Removes the first button whose gift contains this store row and is complete; the other buttons
// keep their contents and only move up.
void GiftButtonsBox::refreshButton(const cfgStores& storeCfg) {
    UserData::GiftStalls& stalls = *DB::GiftStalls;
    for (GiftButton* button : Buttons()) {
        const cfgGift* gift = button->giftCfg;
        if (!gift) continue;
        const std::vector<std::int32_t> indexes = GiftDataMgr::StoreIndexes(*gift);
        if (std::ranges::find(indexes, storeCfg.index) == indexes.end()) continue;
        const int products = static_cast<int>(indexes.size());
        // A gift with one product counts as complete at once. With several, isUnlockAll decides
        // which record is compared with the number of products: the list of bought ones, or the
        // unlock count. With isUnlockAll and 3 products, the button stays after 2 purchases and
        // goes after the third.
        const bool complete = products == 1 ||
                              (!gift->isUnlockAll && stalls.GetGiftUnlockData(gift->id) >= products) ||
                              (gift->isUnlockAll && static_cast<int>(stalls.GetGiftBuyData(gift->id).size()) >= products);
        if (!complete) continue;
        _DestroyGiftsBtn({button});
        // The buttons below move up into the freed place.
        const std::vector<GiftButton*> left = Buttons();
        for (std::size_t i = 0; i < left.size(); ++i)
            pk::RectTransform::Of(left[i]->Owner()).SetAnchoredPosition({0, -ButtonSpacing * static_cast<float>(i)});
        return;
    }
}

void GiftButtonsBox::_DestroyGiftsBtn(const std::vector<GiftButton*>& buttons) {
    // An empty list means every live button, so a caller must not pass one to say that nothing
    // should go.
    const std::vector<GiftButton*> targets = buttons.empty() ? Buttons() : buttons;
    for (GiftButton* button : targets) {
        // Out of the box's count at once; the object goes at the frame's end.
        button->Owner().SetActive(false);
        pk::Destroy(button->Owner());
    }
}

// --- one button --------------------------------------------------------------------

void GiftButton::init(const cfgGift& cfg, int index) {
    // Only the address is kept, so the config row must outlive the button or be replaced by
    // another init.
    giftCfg = &cfg;
    data = DB::GiftStalls->GetGiftData(cfg);
    storeCfg = GiftDataMgr::GetStoreCfg(cfg);
    // The first button with a single product gets GiftIcon_2 and those below it GiftIcon_1,
    // because 2 - index is held between 1 and 2. A gift with several products gets GiftIcon_3 in
    // any position.
    const std::string name = ProductCount(cfg) == 1
                                 ? "GiftIcon_" + std::to_string(std::min(std::max(2 - index, 1), 2))
                                 : std::string("GiftIcon_3");
    if (pk::Image* image = icon.Get()) {
        const std::string sprite = GiftPop::GetGiftIcon(name);
        if (!sprite.empty()) {
            image->SetSprite(sprite);
            // Follows SetSprite because the size is taken from the sprite now set.
            image->SetNativeSize();
        }
    }
    if (cfg.continueTime != -1) {
        CDTimer();
    } else {
        // A reused button may still be counting for its previous gift; that tween would keep
        // writing to the label and trigger a refresh at its end.
        StopTimer();
        if (MText* text = timerTxt.Get()) text->Owner().SetActive(false);
    }
}

void GiftButton::CDTimer() {
    MText* text = timerTxt.Get();
    if (!text) return;
    // Each refresh comes through here again, so the old countdown is stopped first, or two would
    // write to the same label.
    StopTimer();
    const pk::DateTime end = data ? data->timer : UserData::GiftData::ZeroDate();
    GiftButtonsBox::CDTimer(*text, end, [] {
        if (GiftButtonsBox* box = GiftButtonsBox::ins.Get()) box->RefreshButton();
    });
}

void GiftButton::StopTimer() {
    if (MText* text = timerTxt.Get()) KillTweens(*text);
}

void GiftButton::Start() {
    // Bound in Start and not in init, which runs on every refresh and would add the handler again.
    if (MButton* button = openBtn.Get()) button->AddClick([this](MButton&) { openClick(); });
}

void GiftButton::openClick() {
    try {
        if (!giftCfg) return;
        const std::vector<std::int32_t> indexes = GiftDataMgr::StoreIndexes(*giftCfg);
        if (indexes.size() == 1) {
            GiftPop::pop(*giftCfg, data, storeCfg);
            // Logged after the popup call, so a popup that throws is not recorded as a click.
            if (storeCfg) LogEvent::I().HomeIconClick(storeCfg->name);
            return;
        }
        GiftPropDialog::pop(*giftCfg, data);
        std::string names;
        for (std::size_t i = 0; i < indexes.size(); ++i) {
            const cfgStores* row = GiftDataMgr::GetStoreCfgByIndex(indexes[i]);
            if (!row) continue;
            // The product names go into one event, joined by a bar: rows named a, b and c give
            // a|b|c.
            names += row->name;
            if (i + 1 < indexes.size()) names += "|";
        }
        LogEvent::I().HomeIconClick(names);
    } catch (const std::exception& e) {
        pk::Log::Warning(std::string("GiftButton: ") + e.what());
    }
}

void GiftButton::OnDestroy() { StopTimer(); }
