/*
 * Connects the reward path and the game scene to EnergyMgr through two small adapters that keep no
 * state of their own. Install registers them, after which calls to either interface are passed on
 * to the EnergyMgr singleton or, for the dialog, to OpenDialog. Uninstall takes both out again.
 */
#include "game/meta/energy/EnergySeams.h"

#include "game/gameplay/control/GameSeams.h"
#include "game/meta/energy/EnergyMgr.h"
#include "game/meta/energy/EnergyNotEnoughDialog.h"
#include "game/player/ItemGrant.h"

#include <utility>

namespace {

class EnergyGrant final : public UserData::IEnergyGrant {
public:
    // This interface has no event flag, so granted energy is announced each time and displays can
    // follow it.
    void ModifyEnergy(std::int32_t increment, std::string_view place) override {
        EnergyMgr::I().ModifyEnergy(increment, true, place);
    }
    void ModifyUnlimitedEnergy(std::int64_t seconds, std::string_view place) override {
        EnergyMgr::I().ModifyUnlimitedEnergy(static_cast<double>(seconds), place);
    }
};

class GameEnergy final : public IEnergy {
public:
    bool JudgeHaveEnergy() override { return EnergyMgr::I().JudgeHaveEnergy(); }
    void ModifyEnergy(int increment, bool isSendUpdateEvent, std::string_view place) override {
        EnergyMgr::I().ModifyEnergy(increment, isSendUpdateEvent, place);
    }
    void OpenEnergyDialog(Closed closed, std::function<void()> goldNotEnough) override {
        EnergySeams::OpenDialog(std::move(closed), std::move(goldNotEnough));
    }
};

// Install hands out the addresses of these two objects, so they live at namespace scope and not
// inside the function.
EnergyGrant g_grant;
GameEnergy g_game;

} // namespace

namespace EnergySeams {

void Install() {
    UserData::IEnergyGrant::Install(&g_grant);
    IEnergy::Install(&g_game);
}

void OpenDialog(std::function<void(bool bought)> closed, std::function<void()> goldNotEnough) {
    EnergyNotEnoughDialog* dialog = EnergyNotEnoughDialog::Create();
    if (!dialog) {
        // Nothing was bought; the caller still goes on.
        if (closed) closed(false);
        return;
    }
    // The callbacks are handed over after Create, so code that runs inside Create cannot rely on
    // them.
    dialog->AddCloseAction(std::move(closed));
    dialog->AddGoldNotEnoughAction(std::move(goldNotEnough));
}

void Uninstall() {
    UserData::IEnergyGrant::Install(nullptr);
    IEnergy::Install(nullptr);
}

} // namespace EnergySeams
