/*
 * Opens the energy dialog through the IEnergy seam, taps its buttons and lets simulated time run,
 * then checks what each way out leaves behind. The bag holds gold and energy, `trail` records item
 * changes as text, and `closed` records the answers given to the opener's callback. A purchase
 * changes the bag before the dialog has gone and the callback comes after, so tests run further
 * time before they read `closed`.
 */
#include "tests/game/meta/energy/EnergyFixture.h"

#include "game/core/config/ads_const.h"
#include "game/core/config/ConfigManager.h"
#include "game/core/events/EventMgr.h"
#include "game/gameplay/control/GameSeams.h"
#include "game/meta/energy/EnergyNotEnoughDialog.h"
#include "game/meta/energy/EnergyTemplates.h"
#include "game/meta/energy/UpdateEnergy.h"
#include "game/services/purchases/InternalPurchaseMgr.h"
#include "game/ui/frame/ToastDialog.h"
#include "game/ui/frame/UIMgr.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The energy dialog opened through the game scene's seam, as the restart
// buttons open it: 100 gold for 5 points, 2 points per video (the simulated
// mediation answers after 2 s).
class EnergyDialogTest : public EnergyFixture {
protected:
    EnergyDialogTest() {
        EnergyTemplates::Register(engine.Templates());
        // The 2 is what a video pays, shown as "x2"; with the table empty the dialog hides its
        // video offer.
        ads_const::PropWatchAdsData = {{1, 2}};
        AdManager::I().Initialize();
        // A change becomes one line such as "Money 250->150 BuyEnergy", so comparing the whole
        // list also catches a change too many or one in the wrong order.
        EventMgr::On("TrackUpdateItem", [this](PropID id, int from, int to, const std::string& place) {
            trail.Add(EnumExtend::Name(id) + " " + std::to_string(from) + "->" + std::to_string(to) + " " + place);
        });
    }
    // Both tables are static and outlive the fixture, so rows left here would reach the next test.
    ~EnergyDialogTest() override {
        ads_const::PropWatchAdsData.clear();
        ConfigManager::Clear();
    }

    // Half a second lets the dialog appear before it is looked up among the open screens. The
    // reference is good until the dialog closes; tests that go past that point hold a pk::Ref
    // instead.
    EnergyNotEnoughDialog& Open() {
        IEnergy::Current().OpenEnergyDialog([this](bool bought) { closed.push_back(bought); }, nullptr);
        Run(0.5);
        UIMgr::Entry entry;
        EnergyNotEnoughDialog* dialog =
            UIMgr::TryGet<EnergyNotEnoughDialog>(entry) ? dynamic_cast<EnergyNotEnoughDialog*>(entry->UIBase.Get()) : nullptr;
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // Gives nullopt both when the event was not sent and when it lacks the key, so a comparison
    // with a number fails cleanly instead of throwing.
    std::optional<int> Property(const std::string& event, const std::string& key) const {
        const nlohmann::json line = Last("thinkinganalytics", event);
        if (line.is_null() || !line["properties"].contains(key)) return std::nullopt;
        return line["properties"][key].get<int>();
    }

    Trail trail;
    // One entry per callback call, so comparing with a one-element list also shows that it was not
    // called twice.
    std::vector<bool> closed;
};

TEST_F(EnergyDialogTest, it_offers_energy_for_gold_and_for_a_video) {
    EnergyNotEnoughDialog& dialog = Open();
    EXPECT_EQ(dialog.PropType, PropID::Energy);
    EXPECT_EQ(dialog.goldPriceTex->GetText(), "100");
    EXPECT_EQ(dialog.goldGetValueTex->GetText(), "x5");
    EXPECT_EQ(dialog.adsGetValueTex->GetText(), "x2");
    EXPECT_TRUE(dialog.adsButton->Owner().ActiveSelf());
    EXPECT_FALSE(dialog.purchaseLayerObj->ActiveSelf()) << "no energy products in the store table";
}

TEST_F(EnergyDialogTest, gold_buys_energy_and_reports_the_purchase_after_closing) {
    Bag().Money(250);
    Bag().Energy(0);
    EnergyNotEnoughDialog& dialog = Open();
    // Tells later whether the dialog was destroyed, when the plain reference may no longer be
    // used.
    const pk::Ref<EnergyNotEnoughDialog> ref(&dialog);
    TapOn(dialog.goldButton->Owner());
    EXPECT_EQ(Bag().Money(), 150);
    EXPECT_EQ(Bag().Energy(), 5);
    // A gold purchase puts the money in the trail and reports the points through Get_Energy; a
    // video does the reverse, with an energy line in the trail and no Get_Energy.
    EXPECT_EQ(trail.Take(), (std::vector<std::string>{"Money 250->150 BuyEnergy"}));
    EXPECT_EQ(Property("Get_Energy", "EnergyNum"), 5);
    EXPECT_TRUE(closed.empty()) << "called once the dialog has closed";
    Run(1);
    EXPECT_EQ(closed, (std::vector<bool>{true}));
    EXPECT_FALSE(ref);
}

TEST_F(EnergyDialogTest, too_little_gold_changes_nothing_and_stays_open) {
    // One short of the price of 100.
    Bag().Money(99);
    Bag().Energy(0);
    EnergyNotEnoughDialog& dialog = Open();
    TapOn(dialog.goldButton->Owner());
    Run(1);
    EXPECT_EQ(Bag().Money(), 99);
    EXPECT_EQ(Bag().Energy(), 0);
    EXPECT_FALSE(dialog.IsClosing());
    EXPECT_TRUE(closed.empty());
}

// The maximum is 99: 96 + 5 = 101 is refused before any gold is taken, while 94 + 5 = 99 is
// accepted.
TEST_F(EnergyDialogTest, gold_that_would_lift_energy_over_the_maximum_is_not_taken) {
    Bag().Money(500);
    Bag().Energy(96);
    EnergyNotEnoughDialog& dialog = Open();
    TapOn(dialog.goldButton->Owner());
    EXPECT_EQ(Bag().Money(), 500);
    EXPECT_EQ(Bag().Energy(), 96);
    EXPECT_NE(ToastDialog::Only(), nullptr) << "the player is told why";
    EXPECT_FALSE(dialog.IsClosing());

    Bag().Energy(94);  // exactly the maximum after the purchase
    Run(3);
    TapOn(dialog.goldButton->Owner());
    EXPECT_EQ(Bag().Energy(), 99);
    EXPECT_EQ(Bag().Money(), 400);
}

TEST_F(EnergyDialogTest, a_video_adds_its_points_straight_into_the_bag) {
    Bag().Energy(98);
    EnergyNotEnoughDialog& dialog = Open();
    const pk::Ref<EnergyNotEnoughDialog> ref(&dialog);
    TapOn(dialog.adsButton->Owner());
    // The second tap must not pay again: one grant gives 98 + 2 = 100, and the trail holds a
    // single line.
    TapOn(dialog.adsButton->Owner());  // while the video plays
    // Long enough for the answer after 2 s; the extra second further down lets the dialog close
    // and call back.
    Run(2.5);
    EXPECT_EQ(Bag().Energy(), 100) << "a video may go past the maximum";
    EXPECT_EQ(trail.Take(), (std::vector<std::string>{"Energy 98->100 AdsBuy"}));
    EXPECT_EQ(Last("thinkinganalytics", "Get_Energy"), nullptr);
    EXPECT_EQ(Last("thinkinganalytics", "Ads_Click")["properties"]["AdsType"], "AdEnergy");
    Run(1);
    EXPECT_EQ(closed, (std::vector<bool>{true}));
    EXPECT_FALSE(ref);
}

TEST_F(EnergyDialogTest, a_video_not_earned_changes_nothing) {
    // The constructor has already initialised the ads with the default answer, so the simulated
    // side is started again with this setting and the ads initialised once more.
    settings.rewarded.close = "fail";
    StartJava();
    AdManager::I().Initialize();
    Bag().Energy(0);
    EnergyNotEnoughDialog& dialog = Open();
    TapOn(dialog.adsButton->Owner());
    // Past the 2 s answer, so the failed result has arrived by the time the bag is checked.
    Run(3);
    EXPECT_EQ(Bag().Energy(), 0);
    EXPECT_FALSE(dialog.IsClosing());
    EXPECT_TRUE(closed.empty());
}

TEST_F(EnergyDialogTest, closing_reports_no_purchase) {
    EnergyNotEnoughDialog& dialog = Open();
    TapOn(dialog.closeButton->Owner());
    Run(1);
    EXPECT_EQ(closed, (std::vector<bool>{false}));
}

TEST_F(EnergyDialogTest, a_store_purchase_closes_it_without_the_callback) {
    cfgStores row;
    row.index = 1;
    row.gType = static_cast<int>(GiftType::PropEnergy);
    row.item = "1,10";
    // Filled before the dialog opens, since the energy row is what makes the purchase layer show.
    ConfigManager::cfgStores = {row};
    EnergyNotEnoughDialog& dialog = Open();
    const pk::Ref<EnergyNotEnoughDialog> ref(&dialog);
    EXPECT_TRUE(dialog.purchaseLayerObj->ActiveSelf()) << "an energy product is for sale";
    const cfgStores* bought = &ConfigManager::cfgStores[0];
    // The event carries the address of the table row, so the table must stay in place while it is
    // handled.
    EventMgr::Emit(InternalPurchaseMgr::BuySuccessEventKey, bought);
    Run(1);
    EXPECT_FALSE(ref);
    // Neither true nor false is reported, unlike a gold purchase or the close button.
    EXPECT_TRUE(closed.empty());
}

TEST_F(EnergyDialogTest, without_a_video_entry_the_video_offer_is_hidden) {
    ads_const::PropWatchAdsData.clear();
    EnergyNotEnoughDialog& dialog = Open();
    EXPECT_FALSE(dialog.adsButton->Owner().ActiveSelf());
    EXPECT_TRUE(dialog.goldButton->Owner().ActiveSelf());
}

TEST_F(EnergyDialogTest, the_display_add_button_opens_it) {
    // Below the cap, because the display hides its add button when energy is full.
    Bag().Energy(1);
    pk::SceneObject* o = engine.Instantiate(std::string(UpdateEnergy::TemplatePath), roots.mainRoot);
    ASSERT_NE(o, nullptr);
    Frame();
    TapOn(o->GetComponent<UpdateEnergy>()->addButton->Owner());
    Run(0.5);
    UIMgr::Entry entry;
    EXPECT_TRUE(UIMgr::TryGet<EnergyNotEnoughDialog>(entry));
}

TEST_F(EnergyDialogTest, the_seam_gates_and_charges_by_the_rules) {
    Bag().Energy(1);
    EXPECT_TRUE(IEnergy::Current().JudgeHaveEnergy());
    IEnergy::Current().ModifyEnergy(-1, true, "FailRestart");
    EXPECT_EQ(Bag().Energy(), 0);
    EXPECT_FALSE(IEnergy::Current().JudgeHaveEnergy());
    // The event reports the balance after the deduction: 1 - 1 = 0.
    EXPECT_EQ(Property("Deduct_Energy", "Remaining_Energy"), 0);
}

} // namespace
