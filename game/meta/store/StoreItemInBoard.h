#pragma once

#include "game/meta/store/PropItem.h"
#include "game/meta/store/StoreInfo.h"
#include "game/ui/controls/MButton.h"
#include "game/ui/controls/MImage.h"
#include "game/ui/controls/MText.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <vector>

// A row of the store list. It fills itself from its table rows and starts
// the purchase when its button is tapped.
class StoreItemInBoard : public pk::Component {
public:
    // Set by the template; -1 until set.
    float height = -1;
    pk::Ref<MButton> clickButton;  // optional

    StoreInfo Info;

    virtual void Init(const StoreInfo& info);
    virtual void ClickButton(MButton& button);

protected:
    void Awake() override;
};

// A bundle: name, icon, price and up to one reward cell per item.
class StoreBigItem : public StoreItemInBoard {
public:
    pk::Ref<MText> nameTex;
    pk::Ref<MText> priceTex;
    pk::Ref<MImage> iconImg;
    std::vector<pk::Ref<PropItem>> propItems;
    const cfgStores* _config = nullptr;

    void Init(const StoreInfo& info) override;
    void ClickButton(MButton& button) override;

private:
    void _SetRewardProp();
};

// The remove-ads product.
class StoreAdItem : public StoreItemInBoard {
public:
    pk::Ref<MText> nameTex;
    pk::Ref<MText> priceTex;
    pk::Ref<MImage> iconImg;
    const cfgStores* _config = nullptr;

    void Init(const StoreInfo& info) override;
    void ClickButton(MButton& button) override;
};

// One gold product of a gold row, with its own buy button.
class StoreGoldItem : public pk::Component {
public:
    pk::Ref<MText> numberTex;
    pk::Ref<MText> priceTex;
    pk::Ref<MImage> iconImg;
    pk::Ref<MButton> buyButton;
    const cfgStores* _config = nullptr;

    void Init(const cfgStores& config);

protected:
    void Awake() override;

private:
    void _ClickBuy(MButton& button);
};

// Up to three gold products side by side; the row itself sells nothing.
class StoreGoldRoot : public StoreItemInBoard {
public:
    std::vector<pk::Ref<StoreGoldItem>> items;

    void Init(const StoreInfo& info) override;
};

// A pack of one item.
class StorePropItem : public StoreItemInBoard {
public:
    pk::Ref<MText> numberTex;
    pk::Ref<MText> priceTex;
    pk::Ref<MImage> iconImg;
    const cfgStores* _config = nullptr;

    void Init(const StoreInfo& info) override;
    void ClickButton(MButton& button) override;
};

// The last row; it offers nothing on this store.
class StoreRestoreItem : public StoreItemInBoard {
protected:
    void Awake() override;
};
