/*
 * Covers the remove-ads offer and the entrance button that leads to it. The fixture sets the
 * limits that decide when an offer may appear by itself, and moves the clock past the first
 * cool-down. Tests then trigger the automatic check, open the offer directly or go through the
 * entrance, and look at live dialogs, tracked events and the player's stored counters. Purchases
 * run through the simulated store, or their results are emitted by hand to pick the exact row that
 * answers. Owning remove-ads must end offers, interstitials, banners and the entrance.
 */
#include "StoreFixture.h"

#include "game/core/config/base_const.h"
#include "game/core/util/DateTimeExtend.h"
#include "game/meta/store/RemoveAdEntrance.h"
#include "game/player/DB.h"
#include "game/player/Other.h"
#include "game/player/Track.h"
#include "game/player/User.h"
#include "game/ui/frame/WaitingDialog.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

class RemoveAdTest : public StoreFixture {
protected:
    // At most three automatic offers, 600 seconds apart, and an entrance from level 5 on.
    RemoveAdTest() {
        base_const::NoAdPopCount = 3;
        base_const::NoAdPopCd = 600;
        base_const::AdFreeUnlockLv = 5;
        // Offers are stamped in local wall seconds; a clock near 1970 would
        // still be inside the first cool-down.
        clock.SetWall(pk::WallClock::time_point(std::chrono::seconds(1798279200)));
    }
    // These settings are global, so they go back to 0 for the tests that follow.
    ~RemoveAdTest() override {
        base_const::NoAdPopCount = 0;
        base_const::NoAdPopCd = 0;
        base_const::AdFreeUnlockLv = 0;
    }
    // Returns the offers on the super layer that are still alive. A destroyed object can remain a
    // child for a while, so those pending destruction are skipped; without a super layer the list
    // is empty.
    std::vector<RemoveAdDialog*> Offers() const {
        std::vector<RemoveAdDialog*> found;
        if (pk::SceneObject* super = UIMgr::SuperRoot.Get())
            for (std::size_t i = 0; i < super->ChildCount(); ++i) {
                pk::SceneObject& child = super->Child(i);
                if (auto* dialog = child.GetComponent<RemoveAdDialog>(); dialog && !child.IsPendingDestroy())
                    found.push_back(dialog);
            }
        return found;
    }
    // Opens the offer on table row 2 and gives it a second to settle. The reference is good only
    // until the dialog closes, so a test that outlives it keeps a pk::Ref instead.
    RemoveAdDialog& Offer() {
        RemoveAdDialog* dialog = RemoveAdDialog::Create(Table(2));
        EXPECT_NE(dialog, nullptr);
        Run(1);
        return *dialog;
    }
    // An entrance as a template makes it: a white button under an object that stays active.
    RemoveAdEntrance& Entrance(const char* trackType = "Home") {
        // The lambda keeps the bare pointer, so trackType must outlive the template; the callers
        // pass string literals.
        engine.Templates().Register("Test/Entrance", [trackType](pk::SceneObject& o) {
            pk::SceneObject& root = o.GetEngine().CreateObject("Root", &o);
            pk::RectTransform::Of(root).SetSizeDelta({100, 100});
            root.AddComponent<pk::Image>(std::string(), pk::Color::White());
            auto& button = root.AddComponent<MButton>();
            auto& entrance = o.AddComponent<RemoveAdEntrance>();
            // Wired inside the template, so the references are in place before the Frame below
            // runs.
            entrance._nodeRoot = pk::Ref<pk::SceneObject>(root);
            entrance.noAdsButton = pk::Ref<MButton>(button);
            entrance._logTrackType = trackType;
        });
        pk::SceneObject* made = engine.Instantiate("Test/Entrance", UIMgr::TopRoot.Get());
        Frame();
        return *made->GetComponent<RemoveAdEntrance>();
    }
    // The price text is hidden through its parent, so the parent's flag is the one to ask.
    static bool Shown(const pk::Ref<MText>& text) { return text->Owner().Parent()->ActiveSelf(); }
    // Counts the recorded native calls of one method. The default values keep a record without
    // these keys from throwing; it just doesn't match.
    int NativeCalls(const std::string& method) const {
        int n = 0;
        for (const auto& c : Calls()) n += c.value("kind", "") == "call" && c.value("method", "") == method ? 1 : 0;
        return n;
    }
    // The height is set on the grid's parent, not on the grid itself.
    static float GridHeight(RemoveAdDialog& d) {
        return pk::RectTransform::Of(*d.pGridLayout->Owner().Parent()).SizeDelta().y;
    }
};

TEST_F(RemoveAdTest, the_automatic_offer_keeps_its_count_and_its_cool_down) {
    // Interstitials closing at T, T+300, T+700, T+1400 and T+2100 seconds.
    struct Step {
        double after;  // seconds since the previous one
        bool offered;
    };
    // At T+300 the cool-down of 600 still runs. The refused try doesn't restart it, so T+700
    // succeeds, counted from T. At T+2100 the cool-down has passed again, but the three offers are
    // used up.
    const Step steps[] = {{0, true}, {300, false}, {400, true}, {700, true}, {700, false}};
    const std::int64_t start = DateTimeExtend::TotalSeconds(clock.LocalDate());
    std::int64_t lastOffer = 0;
    for (const Step& s : steps) {
        clock.Advance(s.after);
        const std::size_t before = Offers().size();
        const int events = CountOf("NoAds_Open");
        RemoveAdDialog::CheckRemoveAdGiftDialog();
        Frame();
        const std::int64_t now = DateTimeExtend::TotalSeconds(clock.LocalDate());
        // Earlier offers are left open, so the check is on the growth and not on the total.
        EXPECT_EQ(Offers().size(), before + (s.offered ? 1 : 0)) << "at T+" << now - start;
        EXPECT_EQ(CountOf("NoAds_Open"), events + (s.offered ? 1 : 0)) << "at T+" << now - start;
        if (s.offered) lastOffer = now;
    }
    EXPECT_EQ(DB::Other->NoAdPopNumbers(), 3);
    // The stored time is that of the last offer made, not of the last check; one second is allowed
    // for rounding.
    EXPECT_NEAR(static_cast<double>(DB::Other->NoAdPopTime()), static_cast<double>(lastOffer), 1.0);
    EXPECT_EQ(Last("thinkinganalytics", "NoAds_Open")["properties"]["Type"], "Auto");
}

TEST_F(RemoveAdTest, no_automatic_offer_once_remove_ads_is_owned_or_without_a_remove_ads_row) {
    DB::User->AdFree(true);
    RemoveAdDialog::CheckRemoveAdGiftDialog();
    Frame();
    EXPECT_TRUE(Offers().empty());
    EXPECT_EQ(DB::Other->NoAdPopNumbers(), 0);

    DB::User->AdFree(false);
    // Retagging row 2 leaves no remove-ads row; row 7, of kind AdsGift, doesn't stand in for it.
    Table(2).gType = static_cast<int>(GiftType::Big);
    pk::Log::Capture capture;
    RemoveAdDialog::CheckRemoveAdGiftDialog();
    Frame();
    EXPECT_TRUE(Offers().empty());
    EXPECT_TRUE(capture.Contains("GiftType.Ads gType is 2 not found", pk::LogLevel::Error));
    EXPECT_EQ(DB::Other->NoAdPopNumbers(), 0) << "a missing row is not counted";
}

TEST_F(RemoveAdTest, with_two_remove_ads_rows_the_first_is_offered_and_the_fault_logged) {
    // A second remove-ads row, further down the table than row 2.
    Table(4).gType = static_cast<int>(GiftType::Ads);
    pk::Log::Capture capture;
    EXPECT_EQ(RemoveAdDialog::FindRow(), &Table(2));
    EXPECT_TRUE(capture.Contains("2 store rows of kind Ads", pk::LogLevel::Error));
}

TEST_F(RemoveAdTest, a_shown_interstitial_brings_the_offer_once_it_is_installed) {
    // InstallSeam ties the offer check to the ad manager, so here the offer comes from the
    // interstitial itself and not from a direct call.
    RemoveAdDialog::InstallSeam();
    AdManager::I().ShowInterstitial([](const std::string&) {}, InterPlace::PauseInterstitial, [] {});
    Run(1.5);
    EXPECT_EQ(Offers().size(), 1u);
    EXPECT_EQ(DB::Other->NoAdPopNumbers(), 1);
}

TEST_F(RemoveAdTest, the_reward_grid_takes_its_height_from_the_number_of_rewards) {
    struct Case {
        const char* item;
        float height;  // 0: the template's
        const char* money;
    };
    // Measured on the unchanged row with its two rewards?
    const float templateHeight = GridHeight(Offer());
    // One reward keeps the template's height, two to four rewards give 150 and a fifth gives 260.
    // The gold amount is found wherever it stands in the list.
    for (const Case& c : {Case{"30,1", 0, ""}, Case{"30,1|0,500", 150, "X500"}, Case{"30,1|10,1|11,1|0,800", 150, "X800"},
                          Case{"30,1|10,1|11,1|31,60|0,900", 260, "X900"}}) {
        // Changed before the offer is made, because the dialog takes its rewards from the row when
        // it is created.
        Table(2).item = c.item;
        RemoveAdDialog& dialog = Offer();
        EXPECT_EQ(GridHeight(dialog), c.height == 0 ? templateHeight : c.height) << c.item;
        EXPECT_EQ(Text(dialog.textRewardMoney), c.money) << c.item << ": without gold the template's text stays";
    }
}

TEST_F(RemoveAdTest, the_old_price_shows_only_for_a_readable_discounted_price) {
    struct Case {
        const char* price;
        int discount;
        bool buyable;
        const char* text;
        const char* old;  // nullptr: hidden
    };
    // The old price is the price times the discount, with the currency text and two decimals kept:
    // $4.99 x 3 is $14.97. It stays hidden with no price yet, with a discount of 0, for a decimal
    // comma and for "Free". Only the missing price also locks the button, and then the table's
    // dollars are shown.
    for (const Case& c : {Case{"", 3, false, "$3.99", nullptr}, Case{"$4.99", 3, true, "$4.99", "$14.97"},
                          Case{"US$1.50", 2, true, "US$1.50", "US$3.00"}, Case{"$4.99", 0, true, "$4.99", nullptr},
                          Case{"4,99 \xE2\x82\xAC", 3, true, "4,99 \xE2\x82\xAC", nullptr},
                          Case{"Free", 3, true, "Free", nullptr}}) {
        Table(2).price = c.price;
        Table(2).discount = c.discount;
        RemoveAdDialog& dialog = Offer();
        EXPECT_EQ(dialog.btnBuy->interactable(), c.buyable) << c.price;
        EXPECT_EQ(Text(dialog.textPrice), c.text);
        EXPECT_EQ(Shown(dialog.textOldPrice), c.old != nullptr) << c.price << " x" << c.discount;
        if (c.old) {
            EXPECT_EQ(Text(dialog.textOldPrice), c.old);
        }
        dialog.CloseSelf();
    }
}

TEST_F(RemoveAdTest, buying_it_closes_the_offer_and_stops_interstitials_and_banners) {
    // The store has to answer first: without a localised price the buy button is locked.
    Start();
    DB::User->MaxLv(30);
    AdManager& ads = AdManager::I();
    ads.ShowBanner();
    ASSERT_TRUE(ads.IsFlagBannerShow);
    RemoveAdDialog& dialog = Offer();
    // The dialog may already be destroyed when the answer has been handled, so it is checked
    // through a reference that can turn empty.
    const pk::Ref<RemoveAdDialog> held(dialog);
    TapOn(*dialog.btnBuy);
    EXPECT_NE(WaitingDialog::Shared(), nullptr) << "the busy dialog shows at once";
    Run(2.5);
    EXPECT_TRUE(DB::User->AdFree());
    // Row 2 grants 500 gold along with remove-ads, and the bag started at 0.
    EXPECT_EQ(Bag().Money(), 500);
    EXPECT_TRUE(!held || held->IsClosing());
    Run(1);
    EXPECT_FALSE(ads.IsFlagBannerShow);
    EXPECT_GE(NativeCalls("hideBanner"), 1);

    std::string answer;
    ads.ShowInterstitial([&](const std::string& s) { answer = s; }, InterPlace::PauseInterstitial, [] {});
    // No time runs in between: the refusal comes within the call itself.
    EXPECT_EQ(answer, AdManager::Fail);
    ads.ShowBanner();
    EXPECT_FALSE(ads.IsFlagBannerShow);
}

TEST_F(RemoveAdTest, another_products_answer_leaves_the_offer_open_and_a_failure_only_closes_the_busy_dialog) {
    Start();
    RemoveAdDialog& dialog = Offer();
    const pk::Ref<RemoveAdDialog> held(dialog);
    // Bought past the dialog, which hears the success all the same and must see that the row isn't
    // its own.
    InternalPurchaseMgr::Buy(&Table(3));
    Run(2);
    ASSERT_TRUE(held);
    EXPECT_FALSE(held->IsClosing());

    // The table reloaded: the answer comes with an equal row, not the same object.
    cfgStores copy = Table(2);
    // Opened by hand, as no purchase is running that would have brought it up.
    WaitingDialog::Open(30, 0, [] {}, false);
    const cfgStores* answer = &copy;
    EventMgr::Emit(InternalPurchaseMgr::BuyFailEventKey, answer);
    EXPECT_EQ(WaitingDialog::Shared(), nullptr);
    EXPECT_FALSE(held->IsClosing());
    // The copy has another address, so the dialog has to recognise its product by content and not
    // by pointer.
    EventMgr::Emit(InternalPurchaseMgr::BuySuccessEventKey, answer);
    EXPECT_TRUE(held->IsClosing());
}

TEST_F(RemoveAdTest, a_refused_purchase_start_closes_the_busy_dialog_at_once) {
    RemoveAdDialog& dialog = Offer();  // no store: the service never initialised
    // A price set by hand frees the button although no store is running, so the tap gets as far as
    // the purchase start. That is refused, and no later answer would come to take the busy dialog
    // down.
    Table(2).price = "$3.99";
    dialog.RefreshPrice();
    TapOn(*dialog.btnBuy);
    EXPECT_EQ(WaitingDialog::Shared(), nullptr);
    EXPECT_FALSE(dialog.IsClosing());
}

// --- the entrance ---------------------------------------------------------------

struct EntranceCase {
    const char* name;
    int maxLv;
    int interstitials;
    bool shown;
};
// Lets GoogleTest print a failing case by name instead of as raw bytes.
void PrintTo(const EntranceCase& c, std::ostream* os) { *os << c.name; }

// Inherits the fixture's limits, so the cases below are measured against level 5.
class RemoveAdEntranceRules : public RemoveAdTest, public ::testing::WithParamInterface<EntranceCase> {};

TEST_P(RemoveAdEntranceRules, the_button_shows_from_the_level_after_an_interstitial) {
    const EntranceCase& c = GetParam();
    // Both values are set before the entrance is made, because they decide whether it shows its
    // button.
    DB::User->MaxLv(c.maxLv);
    DB::Track->TotalInterstitialSucNum(c.interstitials);
    RemoveAdEntrance& entrance = Entrance();
    EXPECT_EQ(entrance._nodeRoot->ActiveSelf(), c.shown);
}

// Both conditions must hold. Level 5 with one interstitial sits exactly on both limits and shows
// the button; level 4 fails with three interstitials, and level 9 fails with none.
INSTANTIATE_TEST_SUITE_P(Rules, RemoveAdEntranceRules,
                         ::testing::Values(EntranceCase{"below_the_level", 4, 3, false}, EntranceCase{"at_the_level", 5, 1, true},
                                           EntranceCase{"no_interstitial_yet", 9, 0, false}),
                         [](const ::testing::TestParamInfo<EntranceCase>& info) { return std::string(info.param.name); });

TEST_F(RemoveAdTest, the_entrance_opens_the_offer_and_leaves_for_good_once_remove_ads_is_owned) {
    DB::User->MaxLv(6);
    DB::Track->TotalInterstitialSucNum(1);
    RemoveAdEntrance& entrance = Entrance("Level");
    pk::SceneObject& o = entrance.Owner();
    ASSERT_TRUE(entrance._nodeRoot->ActiveSelf());
    TapOn(*entrance._nodeRoot);
    Run(1);
    ASSERT_EQ(Offers().size(), 1u);
    // The entrance's own track type goes into the event, where the automatic offer reports "Auto".
    EXPECT_EQ(Last("thinkinganalytics", "NoAds_Open")["properties"]["Type"], "Level");

    const pk::Ref<pk::SceneObject> held(o);
    const cfgStores* other = &Table(3);
    // Any successful purchase makes the entrance look again, but only ownership counts: the same
    // event with the same row leaves it alone here and removes it after AdFree is set.
    EventMgr::Emit(InternalPurchaseMgr::BuySuccessEventKey, other);
    Frame();
    EXPECT_TRUE(held) << "not owned yet";
    DB::User->AdFree(true);
    EventMgr::Emit(InternalPurchaseMgr::BuySuccessEventKey, other);
    Frame();
    // The whole entrance object is destroyed, not just its button hidden.
    EXPECT_FALSE(held);
}

} // namespace
