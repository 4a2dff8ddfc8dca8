/*
 * Runs the home screen's automatic pop-ups one at a time. Refresh initialises the items, then
 * either opens the single pop-up named by the scene data or queues the items in configured order
 * and starts the pass with Next. A pop-up that was shown calls End when it closes, and End leads
 * back to Next, which shows another or clears the queue.
 */
#include "game/meta/home/EjectControl.h"

#include "game/core/config/base_const.h"
#include "game/ui/frame/SceneMgr.h"
#include "game/ui/frame/UIMgr.h"
#include "platform/engine/Log.h"

#include <stdexcept>
#include <string>

// Refresh compares these names with the scene data, so Pig answers to "OpenPig". A type without a
// case yields an empty name.
std::string_view FunctionTypeName(FunctionType type) {
    switch (type) {
    case FunctionType::None: return "None";
    case FunctionType::LuckyPrize: return "LuckyPrize";
    case FunctionType::NoAds: return "NoAds";
    case FunctionType::CollectBullion: return "CollectBullion";
    case FunctionType::Pig: return "Pig";
    }
    return {};
}

void EjectItem::End(EjectType type) {
    if (EjectControl* control = EjectControl::I.Get()) control->Next(type);
}

void EjectControl::Refresh(bool isCheck) {
    for (const auto& item : items)
        if (EjectItem* i = item.Get()) i->Init();
    // The items are initialised even when no pass may start, because a dialog is open or no check
    // was asked for.
    if (UIMgr::Count() > 0 || !isCheck) return;

    std::string handed;
    try {
        handed = SceneMgr::GetData<std::string>();
    } catch (const std::bad_any_cast&) {
        // Scene data of another kind names no pop-up.
    }
    for (const auto& item : items) {
        EjectItem* i = item.Get();
        // A forced pop-up replaces the whole pass: nothing is queued. Empty data matches no item,
        // since each compared text begins with "Open".
        if (i && handed == "Open" + std::string(FunctionTypeName(i->functionType))) {
            i->ForceEject();
            return;
        }
    }

    try {
        _maxShowNumber = base_const::AutoEjectDialogMaxNumber;
        for (const std::int32_t kind : base_const::AutoEjectDialogOrder) {
            EjectItem* found = nullptr;
            for (const auto& item : items) {
                EjectItem* i = item.Get();
                if (!i || static_cast<std::int32_t>(i->functionType) != kind) continue;
                // Throwing here abandons the pass before anything is shown, as Next runs only once
                // the queue is complete.
                if (found) throw std::logic_error("two pop-ups of kind " + std::to_string(kind));
                found = i;
            }
            Add(found);
        }
        Next(EjectType::Continue);
    } catch (const std::logic_error& e) {
        pk::Log::Warning(std::string("home pop-ups: ") + e.what() + "; none shown this time");
        Clear();
    }
}

// Only a pop-up that was really shown uses up the allowance. With a maximum of 1, an item whose
// Eject returns false is skipped for free, the next one that shows brings the count to 0, and the
// following Continue clears what is left. Break clears at once.
void EjectControl::Next(EjectType type) {
    if (type == EjectType::Continue) {
        while (_maxShowNumber > 0) {
            EjectItem* item = Execute();
            if (!item) return;
            if (item->Eject()) {
                --_maxShowNumber;
                return;
            }
        }
    }
    Clear();
}
