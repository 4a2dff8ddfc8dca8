/*
 * Listens for bag changes and turns each real one into analytics calls. The new count is written
 * as a user property first; money then goes out as coin events and other items as use or get
 * events, while energy and stars stop at the property. ItemBuy stands apart from that path and
 * sends one event per call.
 */
#include "game/services/analytics/LogEventItem.h"

#include "game/core/events/EventMgr.h"
#include "game/player/Bag.h"
#include "game/player/DB.h"
#include "game/player/Track.h"
#include "game/services/analytics/LogEvent.h"

#include <string>

void LogEventItem::Init() {
    // A repeated call leaves here, so the handler is registered once and a change is not reported
    // twice.
    if (_installed) return;
    _installed = true;
    EventMgr::OnG(UserData::Bag::KeyTrackUpdateItem, [](PropID id, std::int32_t oldCount, std::int32_t nowCount, std::string place) {
        TrackUpdateItem(id, oldCount, nowCount, place);
    });
}

void LogEventItem::TrackUpdateItem(PropID id, std::int32_t oldCount, std::int32_t nowCount, std::string_view s_place) {
    if (oldCount == nowCount) return;
    LogEvent& hub = LogEvent::I();
    const std::string name = EnumExtend::Name(id);
    hub.Track("").Add(name, nowCount).UserSet();

    if (id == PropID::Energy || id == PropID::Star) return;
    if (id == PropID::Money) {
        // Differences are sent as positive numbers: 500 to 380 sends CoinNum 120 as a use, 380 to
        // 500 sends 120 as a get.
        if (nowCount < oldCount) {
            hub.Track("Coins_Use")
                .Add("Current_Money", nowCount)
                .Add("CoinNum", oldCount - nowCount)
                .GameType()
                .Add("Type", s_place)
                .CommonAttr()
                .Send(false);
            // The running total grows by the same difference, and is skipped while no track record
            // is loaded.
            if (DB::Track) DB::Track->TotalUseGoldNum(DB::Track->TotalUseGoldNum() + (oldCount - nowCount));
        } else {
            hub.Track("Coins_Get")
                .Add("Current_Money", nowCount)
                .GameType()
                .Add("CoinNum", nowCount - oldCount)
                .Add("Type", s_place)
                .CommonAttr()
                .Send(false);
            if (DB::Track) DB::Track->TotalGetGoldNum(DB::Track->TotalGetGoldNum() + (nowCount - oldCount));
        }
        return;
    }
    // The two branches fill ItemNum differently: a use sends the bag's total use count, or 0
    // without a bag, while a get sends the difference, so 3 to 5 sends 2.
    if (nowCount < oldCount) {
        const std::int32_t totalUse = DB::Bag ? DB::Bag->GetTotalUseNum(id) : 0;
        hub.Track("Item_Use").Add("Type", name).GameType().Add("ItemNum", totalUse).CommonAttr().Send(true);
        std::int32_t stored = 0;
        // Written when the bag holds a use total for this item; without an entry the property is
        // left untouched.
        if (DB::Bag && DB::Bag->UseTotalNum.TryGetValue(id, stored)) hub.Track("").Add("Use" + name + "Num", stored).UserSet();
        if (id == PropID::Hammer) hub.AF_PropHintUse();
    } else {
        hub.Track("Item_Get")
            .Add("ItemType", name)
            .GameType()
            .Add("ItemNum", nowCount - oldCount)
            .Add("Type", s_place)
            .CommonAttr()
            .Send(false);
    }
}

void LogEventItem::ItemBuy(PropID id, std::int32_t count) {
    LogEvent::I().Track("Item_Buy").Add("ItemType", EnumExtend::Name(id)).Add("ItemNum", count).IsNew().Send(false);
}
