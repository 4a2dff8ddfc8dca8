/*
 * Tests the dialog that sells more of a prop for gold, for a watched video or through a store
 * product. Each case builds the dialog from its template, fills it, opens it and lets frames run,
 * then taps buttons or emits store events. Results are read from the dialog's texts, the bag and a
 * trail of item changes. The price tables and the event bus are static, so cases that loop dispose
 * of one dialog and run frames before making the next.
 */
#include "tests/game/meta/MetaFixture.h"

#include "game/core/config/ads_const.h"
#include "game/core/events/EventMgr.h"
#include "game/meta/store/BuyPropDialog.h"
#include "game/services/purchases/InternalPurchaseMgr.h"
#include "game/ui/frame/WaitingDialog.h"
#include "platform/ui/Shadow.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A subclass that takes the gold click over, as the energy dialog does.
class CountingGoldDialog : public BuyPropDialog {
public:
    // Does not call the base, so neither the sale nor the closing that goes with it takes place.
    void ClickGold(MButton&) override { ++goldClicks; }
    int goldClicks = 0;
};

// Builds a store row with two ids joined by a bar, such as "test.row2|test.ios.row2". The second
// number in item is the amount on offer. An empty price means the store has not answered yet, and
// the dialog then falls back on usd.
cfgStores Row(int index, GiftType type, const char* item, const char* price = "") {
    cfgStores row;
    row.index = index;
    row.id = "test.row" + std::to_string(index) + "|test.ios.row" + std::to_string(index);
    row.gType = static_cast<int>(type);
    row.item = item;
    row.price = price;
    row.usd = 1.99f;
    return row;
}

// The buy-more dialog on the super layer, opened as a subclass's creation
// function opens it; the simulated mediation answers videos after 2 s.
class BuyPropDialogTest : public MetaFixture {
protected:
    // The templates are registered first, as Make finds a dialog by its template path.
    BuyPropDialogTest() {
        BuyPropDialog::RegisterTemplate(engine.Templates());
        engine.Templates().Register("BuyProp/CountingGoldDialog", [](pk::SceneObject& top) {
            BuyPropDialog::BuildTemplate(top, top.AddComponent<CountingGoldDialog>(), "BuyMoreTitle");
        });
        // How many of a prop one video grants, by prop number. Energy gets 2, Hammer and Back 1
        // each; Money has no entry and so no video offer.
        ads_const::PropWatchAdsData = {{1, 2}, {10, 1}, {11, 1}};
        // Two hint rows with different amounts, 5 and 12, show which one the dialog picks. Only
        // row 2 has a store price.
        ConfigManager::cfgStores = {Row(1, GiftType::PropMoney, "0,500"), Row(2, GiftType::PropHint, "10,5", "US$1.99"),
                                    Row(3, GiftType::PropHint, "10,12")};
        // Props start at 0 here, so the counts read plainly.
        Bag().Hammer(0);
        Bag().Back(0);
        // Writes each change as one line, for example "Hammer 0->3 GoldsBuy", so a case can
        // compare amounts, order and source at once.
        EventMgr::On("TrackUpdateItem", [this](PropID id, int from, int to, const std::string& place) {
            trail.Add(EnumExtend::Name(id) + " " + std::to_string(from) + "->" + std::to_string(to) + " " + place);
        });
    }
    // The table is static and would carry over into the tests that follow.
    ~BuyPropDialogTest() override { ads_const::PropWatchAdsData.clear(); }

    // The gold vector holds the price first, then the count. T must be the component that the
    // template at path adds, so a subclass needs its own path.
    template <class T = BuyPropDialog>
    T& Make(PropID type, std::vector<std::int32_t> gold, std::string_view path = BuyPropDialog::TemplatePath) {
        T* dialog = UIMgr::AddSuperNode<T>(path);
        // EXPECT rather than ASSERT, because googletest's ASSERT macros only work in functions
        // that return void.
        EXPECT_NE(dialog, nullptr);
        dialog->Init(type, gold);
        dialog->InitDirectPurchase();
        dialog->OpenSelf();
        Run(0.5);
        return *dialog;
    }
    static bool Shown(const pk::Ref<MButton>& button) { return button->Owner().ActiveSelf(); }

    Trail trail;
};

// An offer is hidden when its count is 0, but its texts are filled in all the same: {150, 0} hides
// the gold button and still writes "x0" and "150". Money has no video entry, so its video button
// is hidden and reads "x0".
TEST_F(BuyPropDialogTest, init_shows_each_offer_exactly_when_it_grants_something) {
    struct Case {
        const char* name;
        PropID type;
        std::vector<std::int32_t> gold;
        bool goldShown, adsShown;
        const char *goldCount, *goldPrice, *adsCount;
    };
    for (const Case& c : {
             Case{"both offers", PropID::Hammer, {200, 3}, true, true, "x3", "200", "x1"},
             Case{"no count for gold", PropID::Back, {150, 0}, false, true, "x0", "150", "x1"},
             Case{"two energy per video", PropID::Energy, {80, 5}, true, true, "x5", "80", "x2"},
             Case{"no entry in the video table", PropID::Money, {10, 1}, true, false, "x1", "10", "x0"},
         }) {
        SCOPED_TRACE(c.name);
        BuyPropDialog& dialog = Make(c.type, c.gold);
        EXPECT_EQ(dialog.Owner().Parent(), UIMgr::SuperRoot.Get());
        EXPECT_EQ(dialog.PropType, c.type);
        EXPECT_EQ(Shown(dialog.goldButton), c.goldShown);
        EXPECT_EQ(Shown(dialog.adsButton), c.adsShown);
        EXPECT_EQ(dialog.goldGetValueTex->GetText(), c.goldCount);
        EXPECT_EQ(dialog.getValueTex->GetText(), c.goldCount);
        EXPECT_EQ(dialog.goldPriceTex->GetText(), c.goldPrice);
        EXPECT_EQ(dialog.adsGetValueTex->GetText(), c.adsCount);
        const std::string sprite = "Sprites/Props/Prop" + std::to_string(static_cast<int>(c.type));
        // Checked first, since the loop below would pass without testing anything on an empty
        // list.
        ASSERT_EQ(dialog.iconImages.size(), 2u);
        for (const auto& icon : dialog.iconImages) EXPECT_EQ(icon->Sprite(), sprite);
        // The dialog leaves through the frames that follow, so each case starts without the one
        // before.
        dialog.Dispose();
        Run(0.5);
    }
}

TEST_F(BuyPropDialogTest, gold_buys_the_count_when_the_price_is_there_and_nothing_otherwise) {
    BuyPropDialog& dialog = Make(PropID::Hammer, {200, 3});
    // The Ref turns false once the dialog is destroyed, which is how the end of closing is seen.
    // The plain reference must not be used after that.
    const pk::Ref<BuyPropDialog> ref(&dialog);
    Bag().Money(199);
    TapOn(*dialog.goldButton);
    Run(0.5);
    EXPECT_TRUE(trail.lines.empty()) << "gold short: silent";
    EXPECT_FALSE(dialog.IsClosing());

    Bag().Money(200);
    TapOn(*dialog.goldButton);
    // One gold short did nothing; with exactly 200 the gold goes first and the three hammers come
    // after. Take also empties the trail, which the next check relies on.
    EXPECT_EQ(trail.Take(), (std::vector<std::string>{"Money 200->0 BuyHammer", "Hammer 0->3 GoldsBuy"}));
    EXPECT_TRUE(dialog.IsClosing());
    TapOn(*dialog.goldButton);
    EXPECT_TRUE(trail.lines.empty()) << "a closing dialog sells nothing more";
    Run(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Bag().Money(), 0);
    EXPECT_EQ(Bag().GetProp(PropID::Hammer), 3);
}

// The video lasts 2 s: nothing has come after 1.5 s, and the grant is there after 2.5 s. It is 1,
// from the video table, not the 3 that gold would buy. The second tap starts no second grant.
TEST_F(BuyPropDialogTest, an_earned_video_grants_its_count_and_closes) {
    BuyPropDialog& dialog = Make(PropID::Back, {150, 3});
    const pk::Ref<BuyPropDialog> ref(&dialog);
    TapOn(*dialog.adsButton);
    TapOn(*dialog.adsButton);  // while the video plays
    Run(1.5);
    EXPECT_TRUE(trail.lines.empty()) << "the video still plays";
    Run(1);
    EXPECT_EQ(trail.Take(), (std::vector<std::string>{"Back 0->1 AdsBuy"})) << "one video, one grant";
    EXPECT_EQ(Last("thinkinganalytics", "Ads_Click")["properties"]["AdsType"], "AdBack");
    Run(1);
    EXPECT_FALSE(ref);
}

TEST_F(BuyPropDialogTest, a_video_not_earned_changes_nothing) {
    // The outcome is set before the Java side and the ad manager are started, so that they run
    // with it.
    settings.rewarded.close = "fail";
    StartJava();
    AdManager::I().Initialize();
    BuyPropDialog& dialog = Make(PropID::Hammer, {200, 3});
    TapOn(*dialog.adsButton);
    // Longer than the 2 s video, so the missing grant is not just a late one. The click is
    // reported all the same.
    Run(3);
    EXPECT_TRUE(trail.lines.empty());
    EXPECT_FALSE(dialog.IsClosing());
    EXPECT_EQ(Last("thinkinganalytics", "Ads_Click")["properties"]["AdsType"], "AdHammer");
}

TEST_F(BuyPropDialogTest, the_close_button_closes_without_a_sale) {
    BuyPropDialog& dialog = Make(PropID::Hammer, {200, 3});
    const pk::Ref<BuyPropDialog> ref(&dialog);
    // More than the price of 200, so a sale by mistake would show in the bag.
    Bag().Money(1000);
    TapOn(*dialog.closeButton);
    Run(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Bag().Money(), 1000);
}

// Hammer maps to the hint kind, which rows 2 and 3 both have; the first wins, hence "x5" and not
// "x12". Back and Energy map to kinds without a row, so their layer stays hidden.
TEST_F(BuyPropDialogTest, the_direct_purchase_layer_shows_the_first_row_of_the_items_kind) {
    struct Case {
        const char* name;
        PropID type;
        bool shown;
        int row;  // index of the row it sells
    };
    for (const Case& c : {Case{"Hammer sells hint products", PropID::Hammer, true, 2},
                          Case{"Back has no products", PropID::Back, false, 0},
                          Case{"Energy has no products", PropID::Energy, false, 0}}) {
        SCOPED_TRACE(c.name);
        BuyPropDialog& dialog = Make(c.type, {200, 3});
        EXPECT_EQ(dialog.purchaseLayerObj->ActiveSelf(), c.shown);
        // 0 stands for no row; the table's own indexes start at 1.
        EXPECT_EQ(dialog.DirectPurchaseRow() ? dialog.DirectPurchaseRow()->index : 0, c.row);
        if (c.shown) {
            EXPECT_EQ(dialog.purchasePriceTex->GetText(), "US$1.99");
            EXPECT_EQ(dialog.purchaseGetValueTex->GetText(), "x5");
        }
        dialog.Dispose();
        Run(0.5);
    }
    // A row of the energy kind is enough to make the layer appear. Its amount of 60 is shown as a
    // time, "1h", instead of a count.
    ConfigManager::cfgStores.push_back(Row(4, GiftType::PropEnergy, "31,60"));
    BuyPropDialog& energy = Make(PropID::Energy, {80, 5});
    EXPECT_TRUE(energy.purchaseLayerObj->ActiveSelf());
    EXPECT_EQ(energy.purchasePriceTex->GetText(), "$1.99") << "the table's price until the store answers";
    EXPECT_EQ(energy.purchaseGetValueTex->GetText(), "1h");
}

// Before the store is ready the layer shows the table's dollar price as the
// store rows write it, and its button cannot start a purchase; the store's
// readiness brings the localised price and the button.
TEST_F(BuyPropDialogTest, the_direct_purchase_waits_for_the_store_and_then_shows_its_price) {
    struct Case {
        const char* name;
        float usd;
        const char* tablePrice;
    };
    // Whole dollars drop the cents. Values such as 1.99 have no exact float form, so the text has
    // to be rounded to cents.
    for (const Case& c : {Case{"whole dollars", 5.0f, "$5"}, Case{"cents", 1.99f, "$1.99"},
                          Case{"one cent", 0.01f, "$0.01"}}) {
        SCOPED_TRACE(c.name);
        ConfigManager::cfgStores = {Row(1, GiftType::PropHint, "10,5")};
        ConfigManager::cfgStores[0].usd = c.usd;
        BuyPropDialog& dialog = Make(PropID::Hammer, {200, 3});
        EXPECT_EQ(dialog.purchasePriceTex->GetText(), c.tablePrice);
        EXPECT_FALSE(dialog.purchaseButton->interactable());
        // Clicks the button directly although it is not interactable. A purchase under way would
        // show the waiting dialog.
        dialog.purchaseButton->ClickSelf();
        EXPECT_EQ(WaitingDialog::Shared(), nullptr) << "no purchase started";

        // The event carries no price, so the row must be updated before it is emitted; the open
        // dialog then reads the table again.
        ConfigManager::cfgStores[0].price = "US$4.49";
        EventMgr::Emit(InternalPurchaseMgr::InitFinishedEventKey);
        EXPECT_EQ(dialog.purchasePriceTex->GetText(), "US$4.49");
        EXPECT_TRUE(dialog.purchaseButton->interactable());
        dialog.Dispose();
        Run(0.5);
    }
    // Three dialogs have come and gone by now, and each must have taken its listener with it.
    EXPECT_EQ(EventMgr::Count(InternalPurchaseMgr::InitFinishedEventKey), 0u) << "a gone dialog stops listening";
}

// The map is not one to one: Hammer sells the hint kind, and Money falls to the same kind as
// Energy.
TEST_F(BuyPropDialogTest, the_item_to_product_kind_map) {
    EXPECT_EQ(BuyPropDialog::_GetGiftType(PropID::Energy), GiftType::PropEnergy);
    EXPECT_EQ(BuyPropDialog::_GetGiftType(PropID::Hammer), GiftType::PropHint);
    EXPECT_EQ(BuyPropDialog::_GetGiftType(PropID::Back), GiftType::PropBack);
    EXPECT_EQ(BuyPropDialog::_GetGiftType(PropID::Money), GiftType::PropEnergy);
}

TEST_F(BuyPropDialogTest, any_successful_store_purchase_closes_it_and_a_closed_one_stops_listening) {
    BuyPropDialog& dialog = Make(PropID::Hammer, {200, 3});
    const pk::Ref<BuyPropDialog> ref(&dialog);
    EXPECT_EQ(EventMgr::Count(InternalPurchaseMgr::BuySuccessEventKey), 1u);
    // The dialog offers a hint product, yet the success of this gold row closes it too: it does
    // not compare the product.
    const cfgStores* gold = &ConfigManager::cfgStores[0];  // not a hint product
    EventMgr::Emit(InternalPurchaseMgr::BuyFailEventKey, gold);
    Run(0.5);
    EXPECT_FALSE(dialog.IsClosing()) << "a failed purchase keeps it open";
    EventMgr::Emit(InternalPurchaseMgr::BuySuccessEventKey, gold);
    EXPECT_TRUE(dialog.IsClosing());
    Run(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(EventMgr::Count(InternalPurchaseMgr::BuySuccessEventKey), 0u);
    // Nothing is left to receive this; the test passes if the event reaches no destroyed dialog.
    EventMgr::Emit(InternalPurchaseMgr::BuySuccessEventKey, gold);
}

TEST_F(BuyPropDialogTest, the_count_texts_take_the_outline_colour_of_their_prop) {
    struct Case {
        PropID type;
        pk::Color color;
    };
    for (const Case& c : {Case{PropID::Back, BuyPropDialog::FromBytes(113, 64, 0, 255)},
                          Case{PropID::Hammer, BuyPropDialog::FromBytes(93, 116, 159, 255)}}) {
        SCOPED_TRACE(EnumExtend::Name(c.type));
        BuyPropDialog& dialog = Make(c.type, {200, 3});
        dialog.UpdateTextColor();
        for (const pk::Ref<MText>& text : {dialog.goldGetValueTex, dialog.adsGetValueTex})
            EXPECT_EQ(text->Owner().GetComponent<pk::Outline>()->EffectColor(), c.color);
        dialog.Dispose();
        Run(0.5);
    }
    BuyPropDialog& energy = Make(PropID::Energy, {80, 5});
    // Energy has no outline colour and the lookup throws, so code that also handles the energy
    // dialog must not make this call for it. Opening that dialog did not throw, so opening does
    // not depend on the colour.
    EXPECT_THROW(energy.UpdateTextColor(), std::out_of_range);
}

TEST_F(BuyPropDialogTest, a_subclass_override_receives_the_click) {
    // Enough gold for the price of 200, so the base's sale would have changed the bag and closed
    // the dialog had it run.
    Bag().Money(1000);
    auto& dialog = Make<CountingGoldDialog>(PropID::Hammer, {200, 3}, "BuyProp/CountingGoldDialog");
    TapOn(*dialog.goldButton);
    EXPECT_EQ(dialog.goldClicks, 1);
    EXPECT_EQ(Bag().Money(), 1000) << "the base's sale did not run";
    EXPECT_FALSE(dialog.IsClosing());
}

} // namespace
