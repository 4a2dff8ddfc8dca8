/*
 * Checks the store from the order of its rows to the granting of what is bought. The order tests
 * fill ConfigManager::cfgStores by hand and read the rows that StoreManager derives from it, while
 * the screen tests open a StoreDialog, take its StoreScrollView and inspect the item views by list
 * row. The buy buttons stay disabled until Start has let the store answer, so a test that buys
 * calls Start before the tap and then runs frames until the purchase comes back. Table rows count
 * from 1 and list rows from 0, and Describe turns a list into text that shows how the two relate.
 */
#include "StoreFixture.h"

#include "game/core/util/StringExtend.h"
#include "game/player/DB.h"
#include "game/player/Track.h"
#include "game/player/User.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

// --- the list's order -------------------------------------------------------------

const char* KindName(StoreItemType type) {
    switch (type) {
    case StoreItemType::Big: return "Big";
    case StoreItemType::Ad: return "Ad";
    case StoreItemType::Money: return "Money";
    case StoreItemType::Prop: return "Prop";
    case StoreItemType::Restore: return "Restore";
    }
    // Reached for a value outside the listed kinds. Having no default label lets a compiler that
    // warns about unhandled enumerators point here when a kind is added.
    return "?";
}

// "Big:8 Ad:2 Money:1,3,4 Restore": each row's kind and the table rows it sells.
std::string Describe(const std::vector<StoreInfo>& infos) {
    std::string text;
    for (const StoreInfo& info : infos) {
        if (!text.empty()) text += ' ';
        text += KindName(info.Type);
        // The first index follows a colon and later ones a comma. A row without configs, such as
        // Restore, stays a bare kind name.
        for (std::size_t k = 0; k < info.Configs.size(); ++k)
            text += (k == 0 ? ":" : ",") + std::to_string(info.Configs[k]->index);
    }
    return text;
}

// One table and the list expected from it. Kinds are enough to describe a table because the test
// fills in the other fields itself.
struct OrderCase {
    const char* name;
    std::vector<GiftType> table;  // row k + 1 has kind table[k]
    bool adFree;
    const char* list;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class StoreOrder : public MetaFixture, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(StoreOrder, rows_come_in_the_fixed_order_of_kinds) {
    const OrderCase& c = GetParam();
    // The case's table must be the whole table, or the indexes in the expected text would no
    // longer count from 1.
    ConfigManager::cfgStores.clear();
    for (std::size_t k = 0; k < c.table.size(); ++k) {
        cfgStores row;
        row.index = static_cast<int>(k) + 1;
        row.gType = static_cast<int>(c.table[k]);
        // The item text is the same in all rows, so differences in the result can come only from
        // kind and index.
        row.item = "0,1";
        ConfigManager::cfgStores.push_back(row);
    }
    // Set for both values and before GetInfos, because ownership decides whether the Ad row is
    // listed.
    DB::User->AdFree(c.adFree);
    EXPECT_EQ(Describe(StoreManager::I().GetInfos()), c.list);
}

using G = GiftType;
// In the first case rows 5 and 8 are Big and keep their table order, but the props are sorted by
// kind: hint (4), refresh (7), back (1), add health (6). Gold products are packed three to a row,
// so seven give 3, 3 and 1. The names become parts of the test names, so they must be unique and
// use letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Tables, StoreOrder,
    ::testing::Values(
        OrderCase{"kinds_out_of_order_in_the_table",
                  {G::PropBack, G::PropMoney, G::Ads, G::PropHint, G::Big, G::PropAddHealth, G::PropRefresh, G::Big},
                  false, "Big:5 Big:8 Ad:3 Money:2 Prop:4 Prop:7 Prop:1 Prop:6 Restore"},
        OrderCase{"seven_gold_products_make_rows_of_three_three_and_one",
                  {G::PropMoney, G::PropMoney, G::PropMoney, G::PropMoney, G::PropMoney, G::PropMoney, G::PropMoney},
                  false, "Money:1,2,3 Money:4,5,6 Money:7 Restore"},
        OrderCase{"remove_ads_owned_drops_its_row", {G::Ads, G::PropMoney}, true, "Money:2 Restore"},
        OrderCase{"gifts_energy_and_the_ads_gift_are_never_listed",
                  {G::AdsGift, G::GiftPop, G::PropEnergy, G::Pig, G::LuckyPrize}, false, "Restore"},
        OrderCase{"an_empty_table_still_ends_with_restore", {}, false, "Restore"}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

// --- the rows on screen -----------------------------------------------------------

class StoreScreenTest : public StoreFixture {};

// Start is left out here, so the dialog is seen in the state before any answer.
TEST_F(StoreScreenTest, before_the_store_answers_prices_are_the_table_dollars_and_nothing_can_be_bought) {
    StoreDialog* dialog = OpenStore();
    ASSERT_NE(dialog, nullptr);
    StoreScrollView* list = List(*dialog);
    ASSERT_NE(list, nullptr);
    // ViewOf takes these positions: 0 is Big, 1 the ad row, 2 the gold row, 3 and 4 the props, 5
    // Restore. Checking the list first makes a changed table fail here and not in the casts below.
    ASSERT_EQ(Describe(list->Infos()), "Big:1 Ad:2 Money:3,4 Prop:5 Prop:6 Restore");

    // The cast gives null when the view is of another kind, so the assertion after it also checks
    // the kind.
    auto* big = dynamic_cast<StoreBigItem*>(list->ViewOf(0));
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(Text(big->priceTex), "$2.99");
    EXPECT_FALSE(big->clickButton->interactable());
    EXPECT_EQ(Text(big->nameTex), Table(1).name);
    // Four rewards, four cells: the last shows unlimited energy in hours and minutes.
    ASSERT_EQ(big->propItems.size(), 4u);
    EXPECT_EQ(Text(big->propItems[0]->numberTex), "x1000");
    EXPECT_EQ(Text(big->propItems[3]->numberTex), "1h30m");

    auto* gold = dynamic_cast<StoreGoldRoot*>(list->ViewOf(2));
    ASSERT_NE(gold, nullptr);
    ASSERT_EQ(gold->items.size(), 3u);
    EXPECT_TRUE(gold->items[1]->Owner().ActiveSelf());
    EXPECT_FALSE(gold->items[2]->Owner().ActiveSelf()) << "two products: the third cell is hidden";
    // Cell 1 shows table row 4, the second of the two products packed into this list row.
    EXPECT_EQ(Text(gold->items[1]->priceTex), "$1.99");
    EXPECT_EQ(Text(gold->items[1]->numberTex), "x1200");
    EXPECT_FALSE(gold->items[0]->buyButton->interactable());

    // The restore row, last, once the list is scrolled to its end.
    pk::SceneObject* content = dialog->Owner().Find("Panel/Viewport/Content");
    // A row outside the viewport need not have a view, so row 5 is asked for only after the scroll
    // and some frames.
    pk::RectTransform::Of(*content).SetAnchoredPosition({0, 10000});
    Run(0.5);
    auto* restore = dynamic_cast<StoreRestoreItem*>(list->ViewOf(5));
    ASSERT_NE(restore, nullptr);
    EXPECT_FALSE(restore->clickButton->Owner().ActiveSelf());
    // Checked after the scrolling, so it also shows that moving through the list does not log the
    // opening again.
    EXPECT_EQ(CountOf("Shoping_Open"), 1);
}

// The dialog opens before Start, so its views are first drawn with dollar prices and have to be
// redrawn when the answer comes.
TEST_F(StoreScreenTest, the_localised_prices_redraw_every_row_and_free_the_buttons) {
    StoreDialog* dialog = OpenStore();
    ASSERT_NE(dialog, nullptr);
    Start();
    StoreScrollView* list = List(*dialog);
    auto* big = dynamic_cast<StoreBigItem*>(list->ViewOf(0));
    ASSERT_NE(big, nullptr);
    // Without this an empty table price would match an empty label and the next check would prove
    // nothing.
    ASSERT_FALSE(Table(1).price.empty());
    EXPECT_EQ(Text(big->priceTex), Table(1).price);
    EXPECT_TRUE(big->clickButton->interactable());
    // List row 4 is table row 6, because table rows 3 and 4 share one gold row.
    auto* prop = dynamic_cast<StorePropItem*>(list->ViewOf(4));
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(Text(prop->priceTex), Table(6).price);
    EXPECT_EQ(Text(prop->numberTex), "x4");
}

TEST_F(StoreScreenTest, a_bundle_without_items_shows_no_reward_cells_and_more_items_than_cells_show_four) {
    // Changed before the dialog opens, so the view's first drawing already has no items.
    Table(1).item = "";
    StoreDialog* dialog = OpenStore();
    ASSERT_NE(dialog, nullptr);
    auto* big = dynamic_cast<StoreBigItem*>(List(*dialog)->ViewOf(0));
    ASSERT_NE(big, nullptr);
    for (const auto& cell : big->propItems) EXPECT_FALSE(cell->Owner().ActiveSelf());

    // Six id and count pairs meet four cells. The fourth pair, 31,4, lands in the last cell and
    // reads 4m, and the two pairs after it are dropped.
    Table(1).item = "0,1|10,2|11,3|31,4|0,5|10,6";
    // The info points at the table row and does not hold its text, so the second Init below sees
    // the new item text through the same info.
    StoreInfo info{StoreItemType::Big, {&Table(1)}};
    big->Init(info);
    for (const auto& cell : big->propItems) EXPECT_TRUE(cell->Owner().ActiveSelf());
    EXPECT_EQ(Text(big->propItems[3]->numberTex), "4m");

    // Drawn over a view whose four cells are all on, so Init has to switch the surplus cells off
    // and not merely switch the needed ones on.
    Table(1).item = "0,0|10,2";
    big->Init(info);
    EXPECT_EQ(Text(big->propItems[0]->numberTex), "") << "a count of 0 shows no count";
    EXPECT_TRUE(big->propItems[1]->Owner().ActiveSelf());
    EXPECT_FALSE(big->propItems[2]->Owner().ActiveSelf());
}

// One purchase: where to tap, and which bag count must rise by how much.
struct BuyCase {
    const char* name;
    int row;         // table row bought
    int listRow;     // where its button is in the list
    int goldCell;    // -1: the row's own button
    PropID item;
    int gain;
};
void PrintTo(const BuyCase& c, std::ostream* os) { *os << c.name; }

class StoreBuying : public StoreScreenTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(StoreBuying, a_tap_buys_through_the_store_and_grants_through_the_grant_path) {
    const BuyCase& c = GetParam();
    Start();
    StoreDialog* dialog = OpenStore();
    ASSERT_NE(dialog, nullptr);
    StoreScrollView* list = List(*dialog);
    StoreItemInBoard* row = list->ViewOf(c.listRow);
    ASSERT_NE(row, nullptr);
    // A gold row has a buy button in each cell, other rows have one of their own. The cast to a
    // reference throws std::bad_cast if the list row is not a gold row, so a wrong listRow cannot
    // go unnoticed.
    MButton* button = c.goldCell >= 0 ? dynamic_cast<StoreGoldRoot&>(*row).items[static_cast<std::size_t>(c.goldCell)]->buyButton.Get()
                                      : row->clickButton.Get();
    ASSERT_NE(button, nullptr);
    // The gain is measured against this count, so the cases do not depend on what the bag starts
    // with.
    const int before = Bag().GetProp(c.item);
    std::vector<std::string> granted;
    // The handler writes to a local vector by reference, so it has to be taken off before the test
    // returns.
    EventMgr::On("TrackUpdateItem", [&](PropID id, int, int, const std::string& place) {
        granted.push_back(EnumExtend::Name(id) + " " + place);
    });
    TapOn(*button);
    // The grant comes with the store's answer and not with the tap, so frames must run before the
    // bag is read.
    Run(2);
    EXPECT_EQ(Bag().GetProp(c.item), before + c.gain);
    // The callback carries the table row, not the list row. Comparing the whole list also rules
    // out a second callback.
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"BuySuccessCallBack " + std::to_string(c.row)}));
    EXPECT_FALSE(granted.empty());
    EventMgr::Off("TrackUpdateItem");
    // The gold counter of the store follows the bag.
    Run(1);
    const MText* counter = dialog->Owner().Find("Panel/Gold/Number")->GetComponent<MText>();
    // This holds for the cases that leave Money alone too, where the counter must simply still
    // match the bag.
    EXPECT_EQ(counter->GetText(), std::to_string(Bag().GetProp(PropID::Money)));
}

// The second gold pack, for example, is table row 4, shown in cell 1 of list row 2, and must raise
// Money by 1200. The bundle grants several rewards, of which Money is the one compared.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, StoreBuying,
    ::testing::Values(BuyCase{"bundle", 1, 0, -1, PropID::Money, 1000}, BuyCase{"remove_ads", 2, 1, -1, PropID::AdFree, 1},
                      BuyCase{"first_gold_pack", 3, 2, 0, PropID::Money, 500},
                      BuyCase{"second_gold_pack", 4, 2, 1, PropID::Money, 1200},
                      BuyCase{"hammers", 5, 3, -1, PropID::Hammer, 5}),
    [](const ::testing::TestParamInfo<BuyCase>& info) { return std::string(info.param.name); });

TEST_F(StoreScreenTest, the_shipped_table_sells_its_first_gold_pack_once_the_store_has_answered) {
    ConfigManager::cfgStores = ConfigManager::LoadTableJson<cfgStores>("Json/cfgStores");
    // Points into ConfigManager::cfgStores, so the vector must not be refilled or grow while pack
    // is in use. The price is read through it after Start, once the store has answered.
    const cfgStores* pack = nullptr;
    for (const cfgStores& row : ConfigManager::cfgStores)
        if (!pack && row.gType == static_cast<int>(GiftType::PropMoney)) pack = &row;
    ASSERT_NE(pack, nullptr);
    // Takes the count of the first reward: "0,500" gives 500. A malformed text makes at() throw
    // instead of yielding a wrong gain.
    const int gain = StringExtend::ToInt(pack->item).at(0).at(1);
    ASSERT_GT(gain, 0);
    Bag().Money(100);
    Start();
    StoreDialog* dialog = OpenStore();
    ASSERT_NE(dialog, nullptr);
    StoreScrollView* list = List(*dialog);
    const auto& infos = list->Infos();
    // The row is searched for because its position depends on which other kinds the shipped table
    // holds. Its cell 0 matches pack, since both are the first gold product in table order.
    const auto gold = std::ranges::find_if(infos, [](const StoreInfo& info) { return info.Type == StoreItemType::Money; });
    ASSERT_NE(gold, infos.end());
    auto* root = dynamic_cast<StoreGoldRoot*>(list->ViewOf(static_cast<int>(gold - infos.begin())));
    ASSERT_NE(root, nullptr);
    MButton& buy = *root->items[0]->buyButton;
    EXPECT_TRUE(buy.interactable()) << "the store has answered";
    EXPECT_EQ(Text(root->items[0]->priceTex), pack->price);
    TapOn(buy);
    Run(2);
    EXPECT_EQ(Bag().Money(), 100 + gain);
}

TEST_F(StoreScreenTest, buying_remove_ads_drops_its_row_at_once) {
    Start();
    StoreDialog* dialog = OpenStore();
    ASSERT_NE(dialog, nullptr);
    StoreScrollView* list = List(*dialog);
    auto* ad = dynamic_cast<StoreAdItem*>(list->ViewOf(1));
    ASSERT_NE(ad, nullptr);
    TapOn(*ad->clickButton);
    EXPECT_EQ(Describe(list->Infos()), "Big:1 Ad:2 Money:3,4 Prop:5 Prop:6 Restore") << "nothing changes before the answer";
    Run(2);
    EXPECT_TRUE(DB::User->AdFree());
    EXPECT_EQ(Describe(list->Infos()), "Big:1 Money:3,4 Prop:5 Prop:6 Restore");
    // With the ad row gone the gold row moves up from position 2 to 1, and the view there must be
    // of the new kind.
    EXPECT_NE(dynamic_cast<StoreGoldRoot*>(list->ViewOf(1)), nullptr);
    EXPECT_EQ(CountOf("NoAds_Open"), 1);
    // The whole object is compared, so a missing or an extra property fails too. The order of the
    // keys does not matter.
    EXPECT_EQ(Last("thinkinganalytics", "NoAds_Open")["properties"],
              (nlohmann::json{{"GameType", "Normal"}, {"Type", "Shop"}, {"Level_ID", DB::User->MaxLv()}, {"IsNew", DB::Track->PlayDays() == 1}}));
}

TEST_F(StoreScreenTest, a_refused_purchase_changes_nothing) {
    // Set before Start, so the refusal is in place by the time anything is bought.
    storeSettings.purchase = "UserCancelled";
    Start();
    StoreDialog* dialog = OpenStore();
    StoreScrollView* list = List(*dialog);
    auto* prop = dynamic_cast<StorePropItem*>(list->ViewOf(3));
    ASSERT_NE(prop, nullptr);
    TapOn(*prop->clickButton);
    Run(2);
    EXPECT_EQ(Bag().Hammer(), 0);
    // The number is table row 5, although the tapped button sits in list row 3.
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"BuyFailCallBack 5"}));
    // Pointers are compared: the same view object must still serve the row after a refusal.
    EXPECT_EQ(list->ViewOf(3), prop);
}

// --- recycling ------------------------------------------------------------------

TEST_F(StoreScreenTest, scrolled_views_are_reused_for_rows_of_their_own_kind_only) {
    ConfigManager::cfgStores.clear();
    for (int k = 1; k <= 30; ++k) {
        // Ten rows of each kind. The list becomes 10 Big rows, 4 gold rows (3, 3, 3 and 1
        // products), 10 prop rows and Restore, 25 in all, with the kinds in blocks, so scrolling
        // has to cross from one kind to the next.
        const GiftType type = k % 3 == 0 ? GiftType::PropHint : k % 3 == 1 ? GiftType::PropMoney : GiftType::Big;
        ConfigManager::cfgStores.push_back(Row(k, "test.row", type, "0,5|10,1", 0.99f));
        ConfigManager::cfgStores.back().iconTemplate = "Gold2";
    }
    StoreDialog* dialog = OpenStore();
    ASSERT_NE(dialog, nullptr);
    StoreScrollView* list = List(*dialog);
    const std::size_t rows = list->Infos().size();
    pk::SceneObject* content = dialog->Owner().Find("Panel/Viewport/Content");
    ASSERT_NE(content, nullptr);
    auto& rect = pk::RectTransform::Of(*content);
    // The step is much smaller than the 960 units of viewport height used below, so rows stay in
    // view over several positions while others come and go.
    for (float y = 0; y < rect.SizeDelta().y; y += 230) {
        rect.SetAnchoredPosition({0, y});
        Frame();
        for (const StoreIvh& holder : list->Holders()) {
            // A holder with a negative index is showing no row at the moment, so there is nothing
            // to compare it with.
            if (holder._index < 0) continue;
            EXPECT_EQ(holder._info.Type, list->Infos()[static_cast<std::size_t>(holder._index)].Type) << "at " << y;
            EXPECT_EQ(holder.Item->Info.Type, holder._info.Type) << "at " << y;
        }
        // The row in the viewport's middle is shown, by a view of its kind.
        const float middle = y + 470;
        // Ends on the last row whose top is at or above the middle. The bound on row + 1 keeps
        // RowTop inside the list.
        int row = 0;
        while (row + 1 < static_cast<int>(rows) && list->RowTop(row + 1) <= middle) ++row;
        StoreItemInBoard* view = list->ViewOf(row);
        ASSERT_NE(view, nullptr) << "row " << row;
        EXPECT_EQ(view->Info.Type, list->Infos()[static_cast<std::size_t>(row)].Type);
    }
    // Views are reused: per kind no more than fit in the viewport at once, plus one.
    for (StoreItemType type : {StoreItemType::Big, StoreItemType::Money, StoreItemType::Prop}) {
        // Taken as the distance between two neighbouring tops. Asking for row + 1 is fine because
        // Restore is last and is not among the kinds measured.
        float height = 0;
        for (std::size_t row = 0; row < rows; ++row)
            if (list->Infos()[row].Type == type) height = list->RowTop(static_cast<int>(row) + 1) - list->RowTop(static_cast<int>(row));
        const auto views = std::count_if(list->Holders().begin(), list->Holders().end(),
                                         [type](const StoreIvh& h) { return h._info.Type == type; });
        // At a height of 300, 960 / 300 is cut to 3, and the limit is 5: three whole rows and one
        // cut off at either end.
        EXPECT_LE(views, static_cast<long>(960 / height) + 2) << KindName(type);
    }
    EXPECT_LT(list->Holders().size(), rows);
}

} // namespace
