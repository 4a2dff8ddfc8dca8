/*
 * Holds the once-a-run log behind every seam and the default bodies of the energy and home seams.
 * The defaults keep play moving: a restart is allowed, a charge goes to the bag through the energy
 * grant, and the caller's callback is run at once or handed on to the scene load.
 */
#include "game/gameplay/control/GameSeams.h"

#include "game/player/DB.h"
#include "game/player/ItemGrant.h"
#include "game/ui/frame/SceneMgr.h"
#include "game/ui/frame/SceneShells.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <set>
#include <string>

void NoteSeamOnce(std::string_view seam, std::string_view line) {
    static std::set<std::string, std::less<>> noted;
    // The key is the seam, not the text: once one IEnergy default has logged, the other IEnergy
    // lines stay silent.
    if (!noted.emplace(seam).second) return;
    pk::Log::Info(std::string(line));
}

bool IEnergy::JudgeHaveEnergy() {
    NoteOnce("energy rules are not built yet: every restart is allowed");
    return true;
}

void IEnergy::ModifyEnergy(int increment, bool /*isSendUpdateEvent*/, std::string_view place) {
    if (!DB::Bag) return;
    // Energy never goes below 0, even for a charge made without a test.
    const int left = DB::Bag->GetProp(PropID::Energy);
    // With 3 left, a charge of -5 becomes -3; with 0 left it becomes 0 and no grant is made.
    if (increment < 0 && -increment > left) increment = -std::max(left, 0);
    if (increment != 0) UserData::IEnergyGrant::Current().ModifyEnergy(increment, place);
}

void IEnergy::OpenEnergyDialog(Closed closed, std::function<void()> /*goldNotEnough*/) {
    NoteOnce("the energy dialog is not built yet: nothing is bought");
    if (closed) closed(false);
}

void IHomeScene::LoadHome(std::function<void()> loaded) {
    NoteOnce("the home screen is not built yet: the game scene opens again");
    SceneMgr::LoadScene3D(SceneShells::GameScene, [loaded = std::move(loaded)] {
        if (loaded) loaded();
    });
}
