/*
 * Sets up a seven-row product table, the store's templates and an empty gold balance for the store
 * tests. Prices start out empty, so every screen begins in the state before the store has
 * answered; a test calls the base's Start to move on from there. The helpers open the store, find
 * its list and read rows and texts.
 */
#pragma once

#include "tests/game/services/purchases/PurchaseFixture.h"

#include "game/meta/store/RemoveAdDialog.h"
#include "game/meta/store/StoreDialog.h"
#include "game/meta/store/StoreManager.h"
#include "game/meta/store/StoreScrollView.h"
#include "game/meta/store/StoreTemplates.h"

#include <string>

// The store's screens over the simulated store, on a table with one product
// of every kind the store sells (and a gift of the remove-ads kind it never lists).
class StoreFixture : public PurchaseFixture {
protected:
    StoreFixture() {
        StoreTemplates::Register(engine.Templates());
        ConfigManager::cfgStores = {
            Row(1, "test.bundle|test.ios.bundle", GiftType::Big, "0,1000|10,3|11,2|31,90", 2.99f),
            Row(2, "test.noads|test.ios.noads", GiftType::Ads, "30,1|0,500", 3.99f),
            Row(3, "test.gold1|test.ios.gold1", GiftType::PropMoney, "0,500", 0.99f),
            Row(4, "test.gold2|test.ios.gold2", GiftType::PropMoney, "0,1200", 1.99f),
            Row(5, "test.hammer|test.ios.hammer", GiftType::PropHint, "10,5", 1.99f),
            Row(6, "test.back|test.ios.back", GiftType::PropBack, "11,4", 1.99f),
            Row(7, "test.adsgift", GiftType::AdsGift, "30,1|0,800", 4.99f),
        };
        // Position 1 is row 2, the remove-ads product.
        ConfigManager::cfgStores[1].discount = 3;
        for (cfgStores& row : ConfigManager::cfgStores) {
            row.price.clear();
            row.iconTemplate = "Gold1";
            row.name = "Product " + std::to_string(row.index);
        }
        Bag().Money(0);
    }
    // The check is static and would otherwise outlive this fixture.
    ~StoreFixture() override { AdManager::SetRemoveAdCheck(nullptr); }

    // Takes the row's index, which starts at 1. The reference is lost when a test refills the
    // table.
    cfgStores& Table(int index) { return ConfigManager::cfgStores[static_cast<std::size_t>(index - 1)]; }

    StoreDialog* OpenStore() {
        StoreDialog* dialog = StoreDialog::Create();
        Run(1);
        return dialog;
    }
    // Gives null if the viewport isn't found.
    StoreScrollView* List(StoreDialog& dialog) const {
        pk::SceneObject* viewport = dialog.Owner().Find("Panel/Viewport");
        return viewport ? viewport->GetComponent<StoreScrollView>() : nullptr;
    }
    // An unset reference shows up as a mismatch instead of a crash.
    static std::string Text(const pk::Ref<MText>& text) { return text ? text->GetText() : "<none>"; }
};
