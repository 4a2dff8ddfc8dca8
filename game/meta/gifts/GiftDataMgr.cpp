/*
 * Fills the home screen's gift slots from saved records and config rows, chooses which gift opens
 * by itself, and books purchases. GetTriggerMain rebuilds buttonShowGifts and popGifts from the
 * saved slots first and then adds gifts by type, so it has to run before TryPopGift, which reads
 * both lists. DB::GiftStalls holds what outlasts a rebuild: slot ids and types, a rotation
 * position for each type, and a record for each gift. TryPopGiftImmediately is a separate path
 * that leaves the slots and both lists alone but shares the records and rotation positions. A
 * purchase event leads to DealBuyGift, which advances a shown gift or completes it and frees its
 * slot.
 */
#include "game/meta/gifts/GiftDataMgr.h"

#include "game/core/config/ConfigManager.h"
#include "game/core/config/gift_const.h"
#include "game/core/util/DateTimeExtend.h"
#include "game/core/util/MMath.h"
#include "game/core/util/StringExtend.h"
#include "game/meta/gifts/GiftButtonsBox.h"
#include "game/meta/gifts/GiftPop.h"
#include "game/meta/gifts/GiftPropDialog.h"
#include "game/player/DB.h"
#include "game/player/GiftStalls.h"
#include "game/player/Track.h"
#include "game/player/User.h"
#include "game/services/analytics/LogEvent.h"
#include "game/services/purchases/GiftType.h"
#include "game/services/purchases/IAPManager.h"
#include "game/services/purchases/InternalPurchaseMgr.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <exception>
#include <functional>

using UserData::GiftData;

namespace {

pk::DateTime Now() { return pk::Clock::Current().LocalDate(); }

std::int64_t Ms(const pk::DateTime& t) { return DateTimeExtend::TotalMilliseconds(t); }

// Empty pieces are kept, so "a||b" gives three parts and an empty text gives one empty part.
// Callers therefore have at least one piece to look at and must deal with an empty one themselves.
std::vector<std::string> Split(std::string_view text, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(sep, start);
        parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

// Reads the whole text or fails: " 12 " gives 12, while "12x" and an empty text give false. On
// failure out may still have been written ("12x" stores 12), so use it only after a true result.
bool ReadInt(std::string_view text, int& out) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // std::from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size() && !text.empty();
}

// A kept row pointer still points into the gift table (tables can be
// reloaded while the manager lives on).
bool IsCurrentRow(const cfgGift* row) {
    // The row is only compared by address, never read, because it may point into freed memory.
    // std::less gives a total order even for pointers into different arrays, which the plain <
    // operator does not promise.
    const auto& table = ConfigManager::cfgGift;
    if (table.empty()) return false;
    const std::less<const cfgGift*> before;
    return !before(row, table.data()) && before(row, table.data() + table.size());
}

bool IsGiftProduct(const cfgStores& row) {
    // Both ends of the range count: 100 and 123 pass, 124 does not.
    return row.gType == static_cast<std::int32_t>(GiftType::GiftPop) || (row.gType >= 100 && row.gType <= 123);
}

} // namespace

GiftDataMgr::GiftDataMgr() {
    // Global: it outlives scene loads, and runs before the gift dialogs read
    // the progress it records.
    _buyToken = EventMgr::OnG(InternalPurchaseMgr::BuySuccessEventKey, [this](const cfgStores* row) {
        // The event may carry a null row, and products that are not gifts are dropped here, so
        // DealBuyGift sees gift products only.
        if (row && IsGiftProduct(*row)) DealBuyGift(*row);
    });
}

// The handler captures this, so it must be unregistered before the manager goes away.
GiftDataMgr::~GiftDataMgr() { EventMgr::OffG(InternalPurchaseMgr::BuySuccessEventKey, _buyToken); }

// --- table look-ups --------------------------------------------------------

const cfgStores* GiftDataMgr::GetStoreCfgByIndex(std::int32_t storeIndex) {
    for (const cfgStores& row : ConfigManager::cfgStores)
        if (row.index == storeIndex) return &row;
    return nullptr;
}

std::vector<std::int32_t> GiftDataMgr::StoreIndexes(const cfgGift& cfg) {
    if (cfg.storeIndex.empty()) return {};
    try {
        // ToInt can throw on text it cannot read. Turning that into an empty list lets callers
        // treat a bad list and a missing one alike, as a gift without products.
        return StringExtend::ToInt(cfg.storeIndex, ',');
    } catch (const std::exception&) {
        return {};
    }
}

bool GiftDataMgr::HasStoreRows(const cfgGift& cfg) {
    const std::vector<std::int32_t> indexes = StoreIndexes(cfg);
    // The empty check matters because all_of is true for an empty list, which would let a gift
    // without products through.
    return !indexes.empty() && std::ranges::all_of(indexes, [](std::int32_t i) { return GetStoreCfgByIndex(i); });
}

const cfgStores* GiftDataMgr::GetStoreCfg(const cfgGift& cfg) {
    const std::vector<std::int32_t> indexes = StoreIndexes(cfg);
    // For a gift with several products this is the row of the first one: "11,12,13" looks up 11.
    // The result is null when the list is empty or that index has no row.
    return indexes.empty() ? nullptr : GetStoreCfgByIndex(indexes.front());
}

const cfgGift* GiftDataMgr::GetGiftCfgById(std::int32_t id) {
    for (const cfgGift& row : ConfigManager::cfgGift)
        if (row.id == id) return &row;
    return nullptr;
}

const cfgGiftStalls* GiftDataMgr::GetGiftStallsCfgByStallsAndType(std::int32_t stalls, GiftTriggerType type) {
    for (const cfgGiftStalls& row : ConfigManager::cfgGiftStalls)
        if (row.stalls == stalls && row.triggerType == static_cast<std::int32_t>(type)) return &row;
    return nullptr;
}

namespace {

std::vector<std::int32_t> GiftIds(const cfgGiftStalls& row) {
    std::vector<std::int32_t> ids;
    // Pieces that are not numbers are skipped without dropping the rest: "12||x|15" gives 12 and
    // 15.
    for (const std::string& piece : Split(row.giftIds, '|')) {
        int id = 0;
        if (ReadInt(piece, id)) ids.push_back(id);
    }
    return ids;
}

} // namespace

std::vector<const cfgGift*> GiftDataMgr::GetGiftCfgByStallsAndType(std::int32_t stalls, GiftTriggerType type) {
    std::vector<const cfgGift*> gifts;
    const cfgGiftStalls* row = GetGiftStallsCfgByStallsAndType(stalls, type);
    if (!row) return gifts;
    // Ids without a gift row are left out, so a position in the result can differ from the
    // position in giftIds. The saved rotation positions count in this shortened list.
    for (std::int32_t id : GiftIds(*row))
        if (const cfgGift* gift = GetGiftCfgById(id)) gifts.push_back(gift);
    return gifts;
}

std::vector<const cfgGift*> GiftDataMgr::GetGiftCfgByType(GiftTriggerType type) {
    // The list depends on the player's current tier. A rotation position saved under another tier
    // may therefore lie past the end of this list, and the loops that use it must cope with that.
    return GetGiftCfgByStallsAndType(DB::GiftStalls->GetStalls(), type);
}

std::vector<std::int32_t> GiftDataMgr::GetAllGiftCfgIdsByType(GiftTriggerType type) {
    std::vector<std::int32_t> ids;
    // Looks through the rows of all tiers, so SendRecall still recognises a recall gift after the
    // player's tier has changed. An id listed in several rows appears several times.
    for (const cfgGiftStalls& row : ConfigManager::cfgGiftStalls)
        if (row.triggerType == static_cast<std::int32_t>(type))
            for (std::int32_t id : GiftIds(row)) ids.push_back(id);
    return ids;
}

// --- validity tests ----------------------------------------------------------

bool GiftDataMgr::IsValidTime(const cfgGift& cfg) {
    const pk::DateTime now = Now();
    std::vector<int> week;
    try {
        week = StringExtend::ToInt(cfg.showWeek, '|');
    } catch (const std::exception&) {
        return false;
    }
    if (week.empty()) return false;
    // A leading -1 stands for every day of the week. Otherwise today must be in the list.
    if (week.front() != -1 && std::ranges::find(week, now.dayOfWeek) == week.end()) return false;
    for (const std::string& window : Split(cfg.showTime, '|')) {
        const std::size_t dash = window.find('-');
        // A window without a dash ends the search with false, so later windows are not tried. An
        // empty showTime splits into one empty piece and fails here too.
        if (dash == std::string::npos) return false;
        const pk::DateTime start = DateTimeExtend::ParseDataNone(DateTimeExtend::MaxValue, window.substr(0, dash));
        const pk::DateTime end = DateTimeExtend::ParseDataNone(DateTimeExtend::MinValue, window.substr(dash + 1));
        // The start belongs to the window and the end does not, so two windows that meet at one
        // moment do not overlap. A window whose end is not after its start never matches.
        if (Ms(now) >= Ms(start) && Ms(now) < Ms(end)) return true;
    }
    return false;
}

// The text is a list of "type,value" pairs parted by "|", and each must hold. An empty text
// passes, a piece without a comma is skipped, but an unreadable number or an unknown type fails
// the whole test.
bool GiftDataMgr::JudgeConfigCondition(std::string_view conditionStr, bool bIsRecord) {
    if (conditionStr.empty()) return true;
    for (const std::string& piece : Split(conditionStr, '|')) {
        const std::vector<std::string> parts = Split(piece, ',');
        if (parts.size() < 2) continue;
        int type = 0, value = 0;
        if (!ReadInt(parts[0], type) || !ReadInt(parts[1], value)) return false;
        switch (static_cast<GiftCondition>(type)) {
        case GiftCondition::Level:
            if (DB::User->MaxLv() < value) return false;
            break;
        case GiftCondition::NoConsumeTime:
            if (DB::Track->PlayDays() < value || DB::Track->TotalConsume() != 0) return false;
            break;
        case GiftCondition::OfflineTime:
            // Gifts already in a slot skip this test. SendRecall sets the offline days back to 0
            // once a recall gift has popped, so testing again would push that gift out of its
            // slot.
            if (!bIsRecord && DB::GiftStalls->OfflineDays() < value) return false;
            break;
        case GiftCondition::LoginCountDay:
        case GiftCondition::LoginCount:
        case GiftCondition::BuyGiftId:
            break;
        default:
            return false;
        }
    }
    return true;
}

bool GiftDataMgr::JudgeButtonGiftData(const cfgGift& cfg, const std::optional<GiftData>& data) {
    // A gift without a record has not been offered yet, so nothing speaks against showing it.
    if (!data) return true;
    // A continueTime of -1 means the offer has no end, so its timer is ignored and only a purchase
    // rules it out.
    if (cfg.continueTime == -1) return !data->isBuy;
    return Ms(data->timer) > Ms(Now()) && !data->isBuy;
}

bool GiftDataMgr::CheckButtonGiftAllConditions(const cfgGift& cfg) {
    // Comparing addresses is enough because both sides point at rows of the same config table.
    // This keeps one gift from taking two slots.
    if (std::ranges::find(buttonShowGifts, &cfg) != buttonShowGifts.end()) return false;
    if (!HasStoreRows(cfg)) return false;
    if (!IsValidTime(cfg) || !JudgeConfigCondition(cfg.popConditions, false)) return false;
    return JudgeButtonGiftData(cfg, DB::GiftStalls->FindAndRefresh(cfg, false));
}

// --- the button slots ----------------------------------------------------------

void GiftDataMgr::GetTriggerMain() {
    UserData::GiftStalls& stalls = *DB::GiftStalls;
    // Runs before any condition below reads OfflineDays.
    stalls.CheckOfflineTime();
    buttonShowGifts.clear();
    popGifts.clear();
    RefreshHomeGiftDataByRecord();
    const int slots = gift_const::showGiftButtonNum;
    // Once the run's automatic pop is spent, slots are no longer refilled: later calls only keep
    // or free the recorded ones.
    if (!isShowPopGift || static_cast<int>(buttonShowGifts.size()) >= slots) return;

    struct Quota {
        GiftTriggerType type;
        int count;  // 0: every free slot
    };
    static constexpr Quota kQuotas[] = {
        {GiftTriggerType::Recall, 1}, {GiftTriggerType::Cheap, 1}, {GiftTriggerType::Expensive, 2},
        {GiftTriggerType::Random, 0}};
    // Earlier types get first claim on the free slots, and free is counted anew on each round
    // because the previous one may have used some. Random comes last and takes whatever is left.
    for (const Quota& quota : kQuotas) {
        const int free = slots - static_cast<int>(buttonShowGifts.size());
        if (free < 1) break;
        if (quota.count == 0) {
            RefreshButtonShowGiftCfgs(quota.type, free, false);
            continue;
        }
        // Gifts kept from the record count towards the quota. With 3 free slots and one Expensive
        // gift already in a slot, need is 2 - 1 = 1, so min(3, 1) = 1 more is placed.
        const int need = quota.count - GetContainsCount(quota.type);
        if (need >= 1) RefreshButtonShowGiftCfgs(quota.type, std::min(free, need), quota.type == GiftTriggerType::Recall);
    }
    const int free = slots - static_cast<int>(buttonShowGifts.size());
    // When no shown gift may pop and slots are still free, the Random gifts that are not on a
    // button are refreshed with the flag set, and the type gets a second try.
    if (popGifts.empty() && free > 0) {
        ResetRandomGiftData();
        RefreshButtonShowGiftCfgs(GiftTriggerType::Random, free, false);
    }
}

void GiftDataMgr::RefreshHomeGiftDataByRecord() {
    UserData::GiftStalls& stalls = *DB::GiftStalls;
    const int slots = gift_const::showGiftButtonNum;
    const pk::DateTime now = Now();
    for (int slot = 0; slot < slots; ++slot) {
        const std::int32_t id = stalls.GetShowGiftButtonDataByIndex(slot);
        // An id of 0 marks a free slot.
        if (id == 0) continue;
        // A slot whose row is gone, or whose products are, cannot be shown.
        const cfgGift* cfg = GetGiftCfgById(id);
        const std::optional<GiftData> record = cfg ? stalls.GetGiftData(*cfg) : std::nullopt;
        // The order matters: cfg and record are tested before they are dereferenced. Passing true
        // leaves out the offline-days test for a gift that already holds its slot.
        bool keep = cfg && record && HasStoreRows(*cfg) &&
                    (cfg->continueTime == -1 || Ms(record->timer) > Ms(now)) &&
                    JudgeConfigCondition(cfg->popConditions, true) &&
                    static_cast<int>(buttonShowGifts.size()) < slots;
        std::optional<GiftData> data;
        if (keep) {
            data = stalls.FindAndRefresh(*cfg, false);
            keep = JudgeButtonGiftData(*cfg, data);
        }
        if (!keep) {
            // Id and type must be cleared together. GetShowButtonFreeIndex looks at the id and
            // GetContainsCount at the type, so a leftover type would still use up that type's
            // quota.
            stalls.SetShowGiftButtonDataByIndex(slot, 0);
            stalls.SetShowGiftButtonTypeDataByIndex(slot, 0);
            continue;
        }
        buttonShowGifts.push_back(cfg);
        if (!data || data->nPop > 0) popGifts.push_back(cfg);
    }
}

void GiftDataMgr::RefreshButtonShowGiftCfgs(GiftTriggerType type, int nShowCount, bool bIsNotLoop) {
    const std::vector<const cfgGift*> list = GetGiftCfgByType(type);
    const int count = static_cast<int>(list.size());
    int last = DB::GiftStalls->GetGiftTypeIndexData(type);
    // Starting from -1 makes the walk begin at position 0. That happens when rotation is off, when
    // the last gift of the list was used, or when the saved position lies past a list that has
    // become shorter.
    if (bIsNotLoop || last >= count - 1) last = -1;
    int placed = 0;
    // Each gift is tried once, starting after the last one used: with 5 gifts and last = 2 the
    // order is 3, 4, 0, 1, 2. An empty list skips the loop, so the remainder is never taken by
    // zero.
    for (int step = 0; step < count; ++step) {
        const int position = (last + 1 + step) % count;
        const cfgGift& cfg = *list[static_cast<std::size_t>(position)];
        if (!CheckButtonGiftAllConditions(cfg)) continue;
        // False means that no slot is free, so trying further gifts is pointless.
        if (!CanAddButtonShowCfg(cfg, type, position)) return;
        if (++placed >= nShowCount) return;
    }
}

bool GiftDataMgr::CanAddButtonShowCfg(const cfgGift& cfg, GiftTriggerType type, int position) {
    UserData::GiftStalls& stalls = *DB::GiftStalls;
    const int slot = GetShowButtonFreeIndex();
    // Checked before anything is changed, so a refusal leaves the lists and the saved data as they
    // were.
    if (slot < 0) return false;
    if (std::optional<GiftData> record = stalls.FindAndRefresh(cfg, false)) {
        buttonShowGifts.push_back(&cfg);
        // A gift with a record but no pops left still gets its button; it just does not join the
        // automatic queue. A gift recorded for the first time joins it in the branch below.
        if (record->nPop > 0) popGifts.push_back(&cfg);
    } else {
        stalls.AddGiftData(cfg);
        buttonShowGifts.push_back(&cfg);
        popGifts.push_back(&cfg);
    }
    stalls.SetShowGiftButtonDataByIndex(slot, cfg.id);
    stalls.SetShowGiftButtonTypeDataByIndex(slot, static_cast<std::int32_t>(type));
    // Saves where this type's rotation stopped, so the next fill goes on with the gift after this
    // one.
    stalls.SetGiftTypeIndexData(type, position);
    // A newly placed gift starts without tier progress. Which store is cleared follows how
    // DealBuyGift tracks the gift: a list of bought products, or the number of the last unlocked
    // tier.
    if (cfg.isUnlockAll)
        stalls.RemoveGiftBuyData(cfg.id);
    else
        stalls.SetGiftUnlockData(cfg.id, 0);
    return true;
}

int GiftDataMgr::GetContainsCount(GiftTriggerType type) const {
    int n = 0;
    for (int slot = 0; slot < gift_const::showGiftButtonNum; ++slot)
        if (DB::GiftStalls->GetShowButtonTypeDataByIndex(slot) == static_cast<std::int32_t>(type)) ++n;
    return n;
}

int GiftDataMgr::GetShowButtonFreeIndex() const {
    for (int slot = 0; slot < gift_const::showGiftButtonNum; ++slot)
        if (DB::GiftStalls->GetShowGiftButtonDataByIndex(slot) == 0) return slot;
    return -1;
}

void GiftDataMgr::ResetRandomGiftData() {
    // Gifts already on a button are left out, so their running offers are not touched.
    for (const cfgGift* cfg : GetGiftCfgByType(GiftTriggerType::Random))
        if (std::ranges::find(buttonShowGifts, cfg) == buttonShowGifts.end()) DB::GiftStalls->FindAndRefresh(*cfg, true);
}

// --- the automatic pop -------------------------------------------------------------

bool GiftDataMgr::TryPopGift() {
    if (!isShowPopGift) return false;
    // The pop is spent here even if no button is shown, so calling this before GetTriggerMain has
    // filled the list wastes it.
    isShowPopGift = false;
    if (buttonShowGifts.empty()) return false;
    const cfgGift* gift = nullptr;
    if (!popGifts.empty()) {
        gift = popGifts.front();
        popGifts.erase(popGifts.begin());
        DB::GiftStalls->SetGiftDataPop(*gift);
    } else {
        // With nothing queued, one of the shown gifts is opened at random, and this is not booked
        // through SetGiftDataPop.
        gift = buttonShowGifts[static_cast<std::size_t>(MMath::Random(0, static_cast<int>(buttonShowGifts.size())))];
    }
    // Read after SetGiftDataPop, so the dialog gets the record as it stands once the pop is
    // booked.
    const std::optional<GiftData> record = DB::GiftStalls->GetGiftData(*gift);
    if (record) OpenGift(*gift, *record, nullptr);
    SendRecall(*gift);
    return true;
}

bool GiftDataMgr::OpenGift(const cfgGift& cfg, const GiftData& data, std::function<void(bool)> onClose) {
    // A single product opens GiftPop; any other count opens GiftPropDialog. The close handler is
    // handed over only if a dialog was created, and the result tells the caller whether it will be
    // called.
    if (StoreIndexes(cfg).size() == 1) {
        GiftPop* pop = GiftPop::pop(cfg, data, GetStoreCfg(cfg));
        if (pop) pop->func_close = std::move(onClose);
        return pop != nullptr;
    }
    GiftPropDialog* dialog = GiftPropDialog::pop(cfg, data);
    if (dialog) dialog->func_close = std::move(onClose);
    return dialog != nullptr;
}

void GiftDataMgr::SendRecall(const cfgGift& cfg) {
    const std::vector<std::int32_t> recall = GetAllGiftCfgIdsByType(GiftTriggerType::Recall);
    if (std::ranges::find(recall, cfg.id) == recall.end()) return;
    LogEvent::I()
        .Track(std::string(RecallEvent))
        .Add("RecallTime", DB::GiftStalls->OfflineDays())
        .Add("Level_ID", DB::User->MaxLv() + 1)
        .Add("Gift_ID", cfg.id)
        .Send(false);
    // Has to follow the event, which reports the day count that is cleared here. From then on a
    // recall gift not yet in a slot must wait for new offline days to meet its condition.
    DB::GiftStalls->OfflineDays(0);
}

// --- prices ----------------------------------------------------------------------------

std::array<std::string, 2> GiftDataMgr::MoneySplit(std::string_view str) {
    std::size_t i = 0;
    while (i < str.size() && !std::isdigit(static_cast<unsigned char>(str[i]))) ++i;
    // Without any digit the whole text lands in the number part and the prefix stays empty.
    if (i == str.size()) return {std::string(), std::string(str)};
    return {std::string(str.substr(0, i)), std::string(str.substr(i))};
}

// For "$4.99" and a sale of 2 the parts are "$" and "4.99", and the result is "$9.98". A text
// without digits, such as "Free", gives "0.00".
std::string GiftDataMgr::MoneyStrSale(std::string_view str, float sale) {
    const std::array<std::string, 2> parts = MoneySplit(str);
    const std::string& number = parts[1];
    // Store prices are written with a "." whatever the device's language.
    float value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec != std::errc{} || end != number.data() + number.size()) value = 0;
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value) * sale,
                                       std::chars_format::fixed, 2);
    // to_chars writes no terminating zero, so the text is built from the pointer range. If the
    // number does not fit the buffer, the range is empty and only the prefix is returned.
    return parts[0] + std::string(buffer, written.ec == std::errc{} ? written.ptr : buffer);
}

// --- purchases --------------------------------------------------------------------------

void GiftDataMgr::DealBuyGift(const cfgStores& storeCfg) {
    UserData::GiftStalls& stalls = *DB::GiftStalls;
    // The tables may have been reloaded since the lists were filled, so stale rows are dropped
    // before the loop reads through the pointers.
    std::erase_if(buttonShowGifts, [](const cfgGift* g) { return !IsCurrentRow(g); });
    std::erase_if(popGifts, [](const cfgGift* g) { return !IsCurrentRow(g); });
    // CompleteGift erases from the vector being walked, so each path that calls it must leave the
    // function without another loop step. Only the first shown gift that contains the product is
    // credited.
    for (const cfgGift* gift : buttonShowGifts) {
        const std::vector<std::int32_t> indexes = StoreIndexes(*gift);
        const auto at = std::ranges::find(indexes, storeCfg.index);
        if (at == indexes.end()) continue;
        const int products = static_cast<int>(indexes.size());
        if (products == 1) {
            CompleteGift(*gift, storeCfg);
            return;
        }
        // Here the tiers may be bought in any order, and the gift is complete when its list of
        // bought products is as long as its list of offered ones.
        if (gift->isUnlockAll) {
            stalls.AddGiftBuyData(gift->id, storeCfg.index);
            if (static_cast<int>(stalls.GetGiftBuyData(gift->id).size()) >= products) CompleteGift(*gift, storeCfg);
        } else {
            // Progress is the place of the bought product in the list, counted from 1. With
            // "11,12,13", buying 12 stores 2, and buying 13 gives 3 and completes the gift.
            const int progress = static_cast<int>(at - indexes.begin()) + 1;
            stalls.SetGiftUnlockData(gift->id, progress);
            if (progress >= products) CompleteGift(*gift, storeCfg);
        }
        CheckUpStallsDirectly(storeCfg);
        return;
    }
}

void GiftDataMgr::CompleteGift(const cfgGift& cfg, const cfgStores& storeCfg) {
    DB::GiftStalls->SetGiftDataBuy(cfg);
    ResetShowGiftButtonData(cfg.id);
    std::erase(buttonShowGifts, &cfg);
    std::erase(popGifts, &cfg);
    // The box is told last, when the record, the slots and both lists already reflect the
    // purchase. It is null while no box is awake, and then only the data changes.
    if (GiftButtonsBox* box = GiftButtonsBox::ins.Get()) box->refreshButton(storeCfg);
}

void GiftDataMgr::ResetShowGiftButtonData(std::int32_t giftId) {
    UserData::GiftStalls& stalls = *DB::GiftStalls;
    for (int slot = 0; slot < gift_const::showGiftButtonNum; ++slot) {
        // The loop does not stop at the first match, so a gift recorded in several slots is
        // cleared from all of them.
        if (stalls.GetShowGiftButtonDataByIndex(slot) != giftId) continue;
        stalls.SetShowGiftButtonDataByIndex(slot, 0);
        stalls.SetShowGiftButtonTypeDataByIndex(slot, 0);
    }
}

void GiftDataMgr::CheckUpStallsDirectly(const cfgStores& storeCfg) {
    StringExtend::StrTable rows;
    try {
        rows = StringExtend::ToStr(gift_const::giftStallsUpDirectly, 2);
    } catch (const std::exception&) {
        return;
    }
    UserData::GiftStalls& stalls = *DB::GiftStalls;
    for (const auto& row : rows) {
        float dollars = 0;
        int tier = 0;
        const auto [end, ec] = std::from_chars(row[0].data(), row[0].data() + row[0].size(), dollars);
        if (ec != std::errc{} || end != row[0].data() + row[0].size() || !ReadInt(row[1], tier)) continue;
        // The price must be above the limit, not equal to it, and the tier can only rise. With a
        // row of 5 and 3, a purchase of 9.99 lifts a player from tier 2 to 3. The first row that
        // lifts the tier ends the search, so the order of the rows matters.
        if (storeCfg.usd > dollars && stalls.GetStalls() < tier) {
            stalls.SetStalls(tier);
            return;
        }
    }
}

// --- the immediate pop -----------------------------------------------------------------

bool GiftDataMgr::JudgeIAPIsInitSuccess(const cfgGift& cfg) {
    const std::vector<std::int32_t> indexes = StoreIndexes(cfg);
    if (indexes.empty()) return false;
    for (std::int32_t index : indexes) {
        const cfgStores* row = GetStoreCfgByIndex(index);
        // One product without a price text holds back the whole gift, since its dialog would have
        // no price to show for that product.
        if (!row || row->price.empty()) return false;
    }
    return true;
}

bool GiftDataMgr::JudgeImmediatelyGiftData(const cfgGift& cfg, const GiftData& data) {
    if (data.nPop <= 0) return false;
    return cfg.continueTime == -1 || Ms(data.timer) > Ms(Now());
}

bool GiftDataMgr::FindImmediately(GiftTriggerType type, const cfgGift*& gift, int& position) {
    gift = nullptr;
    if (!IAPManager::I().IsInitialized()) return false;
    const std::vector<const cfgGift*> list = GetGiftCfgByType(type);
    const int count = static_cast<int>(list.size());
    const int last = DB::GiftStalls->GetGiftTypeIndexData(type);
    for (int step = 0; step < count; ++step) {
        // Adding count before the second remainder keeps the position in range even for a negative
        // saved value: with last = -3 and count = 5, -2 becomes 3.
        const int at = ((last + 1 + step) % count + count) % count;
        const cfgGift& cfg = *list[static_cast<std::size_t>(at)];
        if (!JudgeIAPIsInitSuccess(cfg) || !IsValidTime(cfg) || !JudgeConfigCondition(cfg.popConditions, false))
            continue;
        std::optional<GiftData> data = DB::GiftStalls->GetGiftData(cfg);
        // The search itself creates a missing record, so even GetGiftCfg, which opens nothing, can
        // add to the saved data.
        if (!data) data = DB::GiftStalls->AddGiftData(cfg);
        if (!JudgeImmediatelyGiftData(cfg, *data)) continue;
        gift = &cfg;
        position = at;
        return true;
    }
    return false;
}

bool GiftDataMgr::GetGiftCfg(GiftTriggerType type, const cfgGift*& gift, const cfgStores*& storeCfg) {
    int position = 0;
    // Cleared first, so that after a false result both outputs are null.
    storeCfg = nullptr;
    // The position found is not saved, so asking does not move the rotation, and a pop that
    // follows starts its search at the same place.
    if (!FindImmediately(type, gift, position)) return false;
    storeCfg = GetStoreCfg(*gift);
    return true;
}

bool GiftDataMgr::TryPopGiftImmediately(GiftTriggerType type, std::function<void(bool)> callback) {
    const cfgGift* gift = nullptr;
    int position = 0;
    if (!FindImmediately(type, gift, position)) {
        if (callback) callback(true);
        return false;
    }
    // The pop and the rotation position are booked before the dialog opens, so the next search
    // starts after this gift even if the dialog fails to appear.
    DB::GiftStalls->SetGiftDataPop(*gift);
    DB::GiftStalls->SetGiftTypeIndexData(type, position);
    const std::optional<GiftData> record = DB::GiftStalls->GetGiftData(*gift);
    // A dialog that cannot open still answers its caller.
    if (!record || !OpenGift(*gift, *record, callback)) {
        // OpenGift received a copy of the callback, so this one can still be called after it
        // failed.
        if (callback) callback(true);
    }
    if (type == GiftTriggerType::NoAds)
        LogEvent::I().Track("Home_Frame_Open").Add("Name", "RemoveAD").Add("OpenType", "Click").Send(false);
    return true;
}

const cfgGift* GiftDataMgr::GetShowGiftInMainScene() const {
    // Null when no button is shown. Otherwise the choice is random, so two calls in a row may
    // return different gifts.
    if (buttonShowGifts.empty()) return nullptr;
    return buttonShowGifts[static_cast<std::size_t>(MMath::Random(0, static_cast<int>(buttonShowGifts.size())))];
}

void GiftDataMgr::PrintAllGiftsPrice() const {
    for (const cfgGift& gift : ConfigManager::cfgGift) (void)GetStoreCfg(gift);
}
