/*
 * Passes the game scene's request for a level colour on to SkinManager, together with the player's
 * current skin.
 */
#include "game/meta/skins/SkinColoring.h"

#include "game/meta/skins/SkinManager.h"

void SkinColoring::SetColorIndex(const std::vector<Ornix::GamePlay::NodeBase*>& nodes, const std::string& colorText) {
    SkinManager& skins = SkinManager::I();
    skins.SetColorIndex(nodes, skins.GetCurrentSkinInfo(), colorText);
}

void SkinColoring::InstallSeam() {
    // Static because Install receives its address, which must stay valid after this function
    // returns.
    static SkinColoring seam;
    ISkinColoring::Install(&seam);
}
