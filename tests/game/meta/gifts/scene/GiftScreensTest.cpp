/*
 * Drives the gift buttons, the offer pop-ups and the tier dialog through taps and simulated time,
 * with purchases answered by the simulated store. A test adds its gifts and stall, stamps the day
 * and builds the box, which fills the slots and opens the run's one automatic pop. Start brings
 * the store up, and Run has to cover its delay before a purchase shows in the records, the bag and
 * the box. Tests that need the screen free call CloseAll before they go on.
 */
#include "tests/game/meta/gifts/GiftFixture.h"
#include "tests/game/services/purchases/PurchaseFixture.h"

#include "game/meta/rewards/RewardUnifyDialog.h"
#include "game/ui/frame/UIMgr.h"
#include "game/ui/frame/WaitingDialog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

namespace {

using UserData::GiftData;

// The gift box on a layer of its own, with the gift screens over the
// simulated store (answers after 1.5 s).
class GiftScreensTest : public GiftFixtureOf<PurchaseFixture> {
protected:
    // The gifts, stalls and day stamp must be in place before this call, because the box fills its
    // slots and opens the run's pop as it wakes.
    GiftButtonsBox& MakeBox() {
        pk::SceneObject* o = engine.Instantiate(GiftButtonsBox::TemplatePath, UIMgr::DownRoot.Get());
        EXPECT_NE(o, nullptr);
        Frame();
        return *o->GetComponent<GiftButtonsBox>();
    }
    static std::vector<std::string> Icons(const GiftButtonsBox& box) {
        std::vector<std::string> icons;
        for (GiftButton* b : box.Buttons()) icons.push_back(b->icon->Sprite());
        return icons;
    }
    // Reports "hidden" when the label or one of its parents is inactive, so a stale text on a
    // hidden label cannot pass for a countdown.
    static std::string TimerOf(const GiftButton& b) {
        return b.timerTxt->Owner().ActiveInHierarchy() ? b.timerTxt->GetText() : "hidden";
    }
    // What a purchase granted shows in the reward dialog, over the offers.
    void CloseRewards() {
        UIMgr::Entry entry;
        // The closing needs time to finish, so each round runs half a second before it looks
        // again. Several dialogs in a row are closed one after another.
        while (UIMgr::TryGet<RewardUnifyDialog>(entry)) {
            entry->UIBase->CloseSelf();
            Run(0.5);
        }
    }
    void CloseAll() {
        Run(0.5);  // opened first
        // The ins reference turns null once the pop-up is gone, and that ends the loop. It is read
        // again on each round, so an offer that opens after another one is closed as well.
        while (GiftPop* pop = GiftPop::ins.Get()) {
            pop->Close(true);
            Run(0.5);
        }
        while (GiftPropDialog* dialog = GiftPropDialog::ins.Get()) {
            dialog->Close(true);
            Run(0.5);
        }
    }
};

TEST_F(GiftScreensTest, buttons_show_their_icon_and_countdown_and_refresh_when_an_offer_ends) {
    Gift(1, "7", 2);   // two-hour offers
    Gift(2, "8", -1);  // no time limit
    Gift(3, "9");
    Gift(4, "20,21,22");
    Stall(1, GiftTriggerType::Random, "1|2|3|4");
    StampToday();
    GiftData record = Stalls().AddGiftData(*GiftDataMgr::GetGiftCfgById(1));
    // The end is 1 h 2 min 5 s after the start time of 10:00, which gives 3600 + 120 + 5 = 3725 s
    // and the text "01:02:05" below.
    record.timer = DateTimeExtend::Make(2024, 5, 1, 11, 2, 5);  // 3725 s away
    Stalls().SetGiftDataById(1, record);

    pk::SceneObject* o = engine.Instantiate(GiftButtonsBox::TemplatePath, UIMgr::DownRoot.Get());
    ASSERT_NE(o, nullptr);
    GiftButtonsBox& box = *o->GetComponent<GiftButtonsBox>();
    ASSERT_EQ(box.Buttons().size(), 4u);
    EXPECT_EQ(Icons(box), (std::vector<std::string>{"Sprites/Festival/Gift/GiftIcon_2", "Sprites/Festival/Gift/GiftIcon_1",
                                                     "Sprites/Festival/Gift/GiftIcon_1", "Sprites/Festival/Gift/GiftIcon_3"}));
    EXPECT_EQ(TimerOf(*box.Buttons()[0]), "01:02:05");
    EXPECT_EQ(TimerOf(*box.Buttons()[1]), "hidden");
    CloseAll();  // the run's pop

    // The first offer runs out: the box rebuilds without it.
    Run(3725 - 1.5, 1);
    Run(1.5);
    EXPECT_EQ(box.Buttons().size(), 3u);
    EXPECT_EQ(Stalls().GetShowGiftButtonDataByIndex(0), 0);
}

TEST_F(GiftScreensTest, a_countdown_under_half_a_second_refreshes_on_the_next_frame_only) {
    Gift(1, "7");
    Stall(1, GiftTriggerType::Random, "1");
    StampToday();
    GiftButtonsBox& box = MakeBox();
    CloseAll();
    ASSERT_EQ(box.Buttons().size(), 1u);
    // 0.3 s left: the countdown rounds to 0 while the offer still runs.
    GiftData record = *Stalls().GetGiftDataById(1);
    const pk::DateTime now = pk::Clock::Current().LocalDate();
    // Goes through milliseconds because the 300 ms left are less than the whole seconds of the
    // countdown can show.
    record.timer = pk::Clock::BreakdownMilliseconds(DateTimeExtend::TotalMilliseconds(now) + 300, 0);
    Stalls().SetGiftDataById(1, record);
    box.RefreshButton();  // no re-entry here, or this never returns
    EXPECT_EQ(box.Buttons().size(), 1u);
    // Two frames of 0.1 s leave 0.1 s of the offer, so the button must still be there after any
    // refresh. The next 0.3 s pass the end, and the box drops it.
    Frame(0.1);
    Frame(0.1);
    EXPECT_EQ(box.Buttons().size(), 1u) << "still running";
    Frame(0.2);
    Frame(0.1);
    EXPECT_TRUE(box.Buttons().empty());
}

TEST_F(GiftScreensTest, a_bought_single_gift_leaves_its_slot) {
    Start();
    Gift(1, "7");
    Gift(2, "8");
    Stall(1, GiftTriggerType::Random, "1|2");
    StampToday();
    GiftButtonsBox& box = MakeBox();
    ASSERT_NE(GiftPop::ins.Get(), nullptr) << "the run's pop";
    // Valid only until the tap on the buy button, which closes the offer. After that the test
    // looks at ins and no longer at this reference.
    GiftPop& pop = *GiftPop::ins.Get();
    Run(0.5);
    EXPECT_TRUE(pop.btnBuy->interactable());
    EXPECT_EQ(pop.textTitle->GetText(), "Gift 7");
    EXPECT_EQ(pop.pGridLayout->items.size(), 2u);
    const int gold = Bag().Money();

    TapOn(*pop.btnBuy);
    // Shorter than the store's 1.5 s, so the purchase is still open here: the offer has gone, the
    // waiting dialog is up and nothing has been granted. The later run of 2 s lets the answer
    // arrive.
    Run(0.5);
    // The whole property object is compared, so an extra or missing field fails too. Gift_Click
    // carries a Type, Gift_Buy does not.
    EXPECT_EQ(Last("thinkinganalytics", "Gift_Click")["properties"],
              nlohmann::json::parse(R"({"Commodity_ID":"test.gift7","Type":"Activity","Level_ID":30,"IsNew":false})"));
    EXPECT_EQ(Last("thinkinganalytics", "Gift_Buy")["properties"],
              nlohmann::json::parse(R"({"Commodity_ID":"test.gift7","Level_ID":30,"IsNew":false})"));
    EXPECT_EQ(GiftPop::ins.Get(), nullptr) << "the offer closes as buying starts";
    EXPECT_NE(WaitingDialog::Shared(), nullptr);
    Run(2);
    EXPECT_EQ(Bag().Money(), gold + 100) << "granted through the purchase";
    EXPECT_TRUE(Stalls().GetGiftDataById(1)->isBuy);
    EXPECT_EQ(Stalls().GetShowGiftButtonDataByIndex(0), 0);
    Frame();
    ASSERT_EQ(box.Buttons().size(), 1u);
    EXPECT_EQ(box.Buttons()[0]->giftCfg->id, 2);
}

TEST_F(GiftScreensTest, tiers_are_bought_one_by_one) {
    Start();
    Gift(1, "20,21,22");
    Stall(1, GiftTriggerType::Random, "1");
    StampToday();
    GiftButtonsBox& box = MakeBox();
    GiftPropDialog* dialog = GiftPropDialog::ins.Get();
    ASSERT_NE(dialog, nullptr);
    Run(0.5);
    // Writes two characters per tier: B for bought, L for locked or O for open, then + if the
    // button can be used and - if not. "O+L-L-" means that just the first tier is for sale.
    auto state = [&] {
        std::string s;
        for (const auto& ref : dialog->items) {
            GiftPropDialogItem& item = *ref.Get();
            s += item.ImageBuy->Owner().ActiveSelf() ? 'B' : item.ImageLock->Owner().ActiveSelf() ? 'L' : 'O';
            s += item.BtnBuy->interactable() ? "+" : "-";
        }
        return s;
    };
    EXPECT_EQ(state(), "O+L-L-");

    // A locked tier answers with the tip and starts nothing.
    const auto before = StoreLines().size();
    // The button counts as not interactable, yet the tap still has to bring up the tip. The
    // unchanged number of store lines shows that no purchase was started.
    TapOn(*dialog->items[2]->BtnBuy);
    Run(0.2);
    UIMgr::Entry tip;
    ASSERT_TRUE(UIMgr::TryGet<GiftTipsDialog>(tip));
    auto* tips = dynamic_cast<GiftTipsDialog*>(tip->UIBase.Get());
    const float bubbleY = ScreenOf(tips->ImageBg->Owner()).y;
    EXPECT_NEAR(bubbleY, ScreenOf(dialog->items[2]->BtnBuy->Owner()).y - 60, 1);
    EXPECT_EQ(StoreLines().size(), before);
    TapOn(tips->Owner());
    Run(0.2);
    EXPECT_FALSE(UIMgr::TryGet<GiftTipsDialog>(tip));

    for (int tier = 0; tier < 3; ++tier) {
        SCOPED_TRACE(tier);
        TapOn(*dialog->items[static_cast<std::size_t>(tier)]->BtnBuy);
        const std::string product = "test.gift" + std::to_string(20 + tier);
        EXPECT_EQ(Last("thinkinganalytics", "Gift_Click")["properties"]["Commodity_ID"], product);
        EXPECT_EQ(Last("thinkinganalytics", "Gift_Click")["properties"]["Type"], "Activity");
        EXPECT_EQ(Last("thinkinganalytics", "Gift_Buy")["properties"]["Commodity_ID"], product);
        // Covers the store's 1.5 s answer. The reward dialog that follows lies over the offers and
        // has to be closed before the next tier can be tapped.
        Run(2.5);
        CloseRewards();
        EXPECT_EQ(Stalls().GetGiftUnlockData(1), tier + 1);
        // The state is read after the first two purchases only. The third one closes the dialog,
        // and its items must not be touched after that.
        if (tier == 0) {
            EXPECT_EQ(state(), "B-O+L-");
        } else if (tier == 1) {
            EXPECT_EQ(state(), "B-B-O+");
        }
    }
    Run(0.5);
    EXPECT_EQ(GiftPropDialog::ins.Get(), nullptr) << "every tier bought";
    // Every tier grants its own hammers, 1, 2 and 3, so a tier granted twice or not at all would
    // change the sum of 6.
    EXPECT_EQ(Bag().Hammer(), 1 + 2 + 3);
    Frame();
    EXPECT_TRUE(box.Buttons().empty());
}

TEST_F(GiftScreensTest, prices_wait_for_the_store_and_remove_ads_leaves_an_open_tier_dialog) {
    // Empty prices stand for a store that has not answered yet. The offer then shows the dollar
    // amount from the table, disables buying and hides the old price.
    for (cfgStores& row : ConfigManager::cfgStores) row.price.clear();
    ConfigManager::cfgStores[11].usd = 4.99f;  // store index 7
    Gift(1, "7");
    Stall(1, GiftTriggerType::Random, "1");
    StampToday();
    MakeBox();
    GiftPop* pop = GiftPop::ins.Get();
    ASSERT_NE(pop, nullptr);
    Run(0.5);
    EXPECT_FALSE(pop->btnBuy->interactable());
    EXPECT_EQ(pop->textPrice->GetText(), "$4.99");
    EXPECT_FALSE(pop->textOldPrice->Owner().Parent()->ActiveSelf());
    Start();  // the store answers with its prices
    // The pop-up opened before the store started is still the same object, so it has to take over
    // the prices while it is open.
    EXPECT_TRUE(pop->btnBuy->interactable());
    EXPECT_EQ(pop->textPrice->GetText(), GiftDataMgr::GetStoreCfgByIndex(7)->price);
    EXPECT_TRUE(pop->textOldPrice->Owner().Parent()->ActiveSelf());
    CloseAll();

    Gift(2, "20,21,22");
    GiftPropDialog* dialog = GiftPropDialog::pop(*GiftDataMgr::GetGiftCfgById(2), Stalls().AddGiftData(*GiftDataMgr::GetGiftCfgById(2)));
    ASSERT_NE(dialog, nullptr);
    Run(0.5);
    const cfgStores* noAds = &ConfigManager::cfgStores[2];
    // The event concerns a row that is none of the dialog's tiers, so the dialog must neither
    // count it as progress nor close.
    EventMgr::Emit(InternalPurchaseMgr::BuySuccessEventKey, noAds);
    Run(0.5);
    EXPECT_EQ(GiftPropDialog::ins.Get(), dialog);
}

TEST_F(GiftScreensTest, the_reward_area_grows_with_its_rows) {
    struct Case {
        const char* items;
        float height;
    };
    // One row keeps the template's height (150).
    const Case cases[] = {{"0,100", 150}, {"0,100|10,1", 150}, {"0,1|10,1|11,1|31,60", 150},
                          {"0,1|10,1|11,1|31,60|20,2", 260}};
    Gift(1, "7");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        for (cfgStores& row : ConfigManager::cfgStores)
            if (row.index == 7) row.item = c.items;
        const cfgGift& gift = *GiftDataMgr::GetGiftCfgById(1);
        GiftPop* pop = GiftPop::pop(gift, Stalls().AddGiftData(gift), GiftDataMgr::GetStoreCfgByIndex(7));
        ASSERT_NE(pop, nullptr);
        Run(0.5);
        EXPECT_EQ(pk::RectTransform::Of(*pop->tfBg).Size().y, c.height);
        // Each case needs a new pop-up, so that a height grown in one case cannot carry over into
        // the next.
        CloseAll();
    }
}

TEST_F(GiftScreensTest, the_store_initialising_refreshes_the_box_but_pops_nothing_more) {
    Gift(1, "7");
    Gift(2, "8");
    Stall(1, GiftTriggerType::Expensive, "1|2");
    StampToday();
    GiftButtonsBox& box = MakeBox();
    CloseAll();
    ASSERT_EQ(box.Buttons().size(), 2u);
    // Bought elsewhere meanwhile, and the player was away two days.
    GiftData bought = *Stalls().GetGiftDataById(2);
    // The record is changed behind the box's back. The button of gift 2 therefore stays until a
    // refresh, and the start of the store is what triggers it here.
    bought.isBuy = true;
    Stalls().SetGiftDataById(2, bought);
    Stalls().OfflineDays(2);
    Start();
    Frame();
    EXPECT_EQ(box.Buttons().size(), 1u) << "refreshed";
    EXPECT_EQ(GiftPop::ins.Get(), nullptr) << "the run's pop was used when the box woke";
    EXPECT_EQ(UIMgr::Count(), 0);
}

TEST_F(GiftScreensTest, a_button_opens_its_gifts_offer) {
    Gift(1, "7");
    Gift(2, "20,21,22");
    Stall(1, GiftTriggerType::Expensive, "1|2");
    StampToday();
    GiftButtonsBox& box = MakeBox();
    CloseAll();
    ASSERT_EQ(box.Buttons().size(), 2u);
    // A gift with a single store row opens the pop-up, one with several rows opens the tier
    // dialog. The click event names the gift, and for tiers it joins their names with "|".
    TapOn(*box.Buttons()[0]);
    Run(0.5);
    ASSERT_NE(GiftPop::ins.Get(), nullptr);
    EXPECT_EQ(GiftPop::ins->cfg->id, 1);
    EXPECT_EQ(Last("thinkinganalytics", "Home_Icon_Click")["properties"],
              nlohmann::json::parse(R"({"GameType":"Normal","Type":"Gift 7","Level_ID":30,"IsNew":false})"));
    CloseAll();
    TapOn(*box.Buttons()[1]);
    Run(0.5);
    ASSERT_NE(GiftPropDialog::ins.Get(), nullptr);
    EXPECT_EQ(GiftPropDialog::ins->_cfg->id, 2);
    EXPECT_EQ(CountOf("Home_Icon_Click"), 2);
    EXPECT_EQ(Last("thinkinganalytics", "Home_Icon_Click")["properties"]["Type"], "Gift 20|Gift 21|Gift 22");
}

TEST_F(GiftScreensTest, the_immediate_pop_opens_the_next_priced_gift_of_its_type_and_answers_on_close) {
    Gift(1, "7");
    Gift(2, "8");
    Stall(1, GiftTriggerType::NoAds, "1|2");
    StampToday();
    std::vector<bool> answers;
    auto answer = [&answers](bool noBuy) { answers.push_back(noBuy); };
    // The callback is still called, at once and with true for "nothing bought", so a caller that
    // waits for the answer can go on even if no offer opens.
    EXPECT_FALSE(Mgr().TryPopGiftImmediately(GiftTriggerType::NoAds, answer)) << "the store has not started";
    EXPECT_EQ(answers, (std::vector<bool>{true}));

    Start();
    // Has to come before the position is set, because entering the first tier would otherwise
    // reset it. With position 0 stored, the next gift is the one at position 1, which is gift 2.
    Stalls().GetStalls();  // the first tier, whose rotation starts fresh
    Stalls().SetGiftTypeIndexData(GiftTriggerType::NoAds, 0);
    ASSERT_TRUE(Mgr().TryPopGiftImmediately(GiftTriggerType::NoAds, answer));
    ASSERT_NE(GiftPop::ins.Get(), nullptr);
    EXPECT_EQ(GiftPop::ins->cfg->id, 2) << "after the last position";
    ASSERT_TRUE(Stalls().GetGiftDataById(2));
    EXPECT_EQ(Stalls().GetGiftDataById(2)->nPop, 0);
    EXPECT_EQ(Stalls().GetGiftTypeIndexData(GiftTriggerType::NoAds), 1);
    Run(0.5);
    GiftPop::ins->OnClickClose();
    Run(0.5);
    // The return value only says that an offer opened. The answer comes when it closes, here again
    // true because the player bought nothing.
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_EQ(CountOf("Home_Frame_Open"), 1);

    // Gift 1 next; then neither has a pop left.
    ASSERT_TRUE(Mgr().TryPopGiftImmediately(GiftTriggerType::NoAds, answer));
    EXPECT_EQ(GiftPop::ins->cfg->id, 1);
    CloseAll();
    // Both gifts had one pop and have used it. The search goes through the whole list, finds none
    // left and opens nothing.
    EXPECT_FALSE(Mgr().TryPopGiftImmediately(GiftTriggerType::NoAds, answer));
}

// A record written under a later clock (set back since, or another zone).
struct AheadCase {
    const char* name;
    std::int64_t aheadSeconds;  // the stored end, from now
    const char* shown;          // on the button and the pop-up
    std::int64_t keptSeconds;   // the stored end afterwards, from now
};
void PrintTo(const AheadCase& c, std::ostream* os) { *os << c.name; }

class GiftCountdownAhead : public GiftScreensTest, public ::testing::WithParamInterface<AheadCase> {};

// An end further away than the gift's 24 hours is cut to now plus 24 hours, and the cut value is
// also stored. At 86401 s ahead the record is brought back to 86400 s, while 3725 s stays
// untouched. The display counts hours beyond a day, so the limit reads "24:00:00".
TEST_P(GiftCountdownAhead, never_runs_longer_than_the_gifts_own_duration) {
    const AheadCase& c = GetParam();
    Gift(1, "7", 24);
    Stall(1, GiftTriggerType::Random, "1");
    StampToday();
    GiftData record = Stalls().AddGiftData(*GiftDataMgr::GetGiftCfgById(1));
    const std::int64_t now = DateTimeExtend::TotalSeconds(pk::Clock::Current().LocalDate());
    // Needs 64 bits: the largest case is about 1.8 billion seconds ahead, and turning that into
    // milliseconds goes far beyond a 32-bit range.
    record.timer = pk::Clock::BreakdownMilliseconds((now + c.aheadSeconds) * 1000, 0);
    // Stored before the box is built, so the button and the pop-up that opens with it both work
    // from the changed end.
    Stalls().SetGiftDataById(1, record);

    GiftButtonsBox& box = MakeBox();
    ASSERT_EQ(box.Buttons().size(), 1u);
    EXPECT_EQ(TimerOf(*box.Buttons()[0]), c.shown);
    ASSERT_NE(GiftPop::ins.Get(), nullptr) << "the run's pop";
    EXPECT_EQ(GiftPop::ins->textTimer->GetText(), c.shown);
    EXPECT_EQ(DateTimeExtend::TotalSeconds(Stalls().GetGiftDataById(1)->timer) - now, c.keptSeconds);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, GiftCountdownAhead,
    ::testing::Values(AheadCase{"within_its_period", 3725, "01:02:05", 3725},
                      AheadCase{"exactly_its_duration", 24 * 3600, "24:00:00", 24 * 3600},
                      AheadCase{"a_second_beyond", 24 * 3600 + 1, "24:00:00", 24 * 3600},
                      AheadCase{"years_ahead", std::int64_t{499764} * 3600 + 1457, "24:00:00", 24 * 3600}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GiftScreensTest, a_gift_without_record_opens_nothing) {
    Gift(1, "7");
    // Both screens need the gift's record for their countdown and state. Without one they return
    // null and leave nothing registered with UIMgr.
    EXPECT_EQ(GiftPop::pop(*GiftDataMgr::GetGiftCfgById(1), std::nullopt, GiftDataMgr::GetStoreCfgByIndex(7)), nullptr);
    EXPECT_EQ(GiftPropDialog::pop(*GiftDataMgr::GetGiftCfgById(1), std::nullopt), nullptr);
    EXPECT_EQ(UIMgr::Count(), 0);
}

} // namespace
