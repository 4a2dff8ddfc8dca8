/*
 * Offers more of one prop for gold. Create looks up the price and fills the dialog, and Start
 * later opens it.
 */
#include "game/gameplay/dialogs/prop/GamePropNotEnoughDialog.h"

#include "game/core/config/level_const.h"
#include "game/ui/frame/UIMgr.h"
#include "platform/engine/TemplateRegistry.h"

#include <string>

namespace GameScene_Prop {

GamePropNotEnoughDialog* GamePropNotEnoughDialog::Create(PropID type) {
    // The price is looked up before the node is added, so a prop without a row leaves no empty
    // dialog on the layer.
    const auto row = level_const::PropGoldBuyData.find(static_cast<std::int32_t>(type));
    if (row == level_const::PropGoldBuyData.end()) return nullptr;
    auto* dialog = UIMgr::AddSuperNode<GamePropNotEnoughDialog>(TemplatePath);
    if (!dialog) return nullptr;
    dialog->Init(type, row->second);
    dialog->InitDirectPurchase();
    return dialog;
}

// Opening happens here rather than in Create.
void GamePropNotEnoughDialog::Start() {
    OpenSelf();
    UpdateTextColor();
}

void GamePropNotEnoughDialog::RegisterTemplate(pk::TemplateRegistry& templates) {
    templates.Register(std::string(TemplatePath), [](pk::SceneObject& top) {
        BuyPropDialog::BuildTemplate(top, top.AddComponent<GamePropNotEnoughDialog>(), "BuyMoreTitle");
    });
}

} // namespace GameScene_Prop
