/*
 * Shows the challenge description once: waking the dialog stores the flag that makes ShouldOpen
 * false from then on.
 */
#include "game/gameplay/control/ChallengeLevelDescriptionLogic.h"

#include "game/gameplay/control/ChallengeLevelManager.h"
#include "game/player/DB.h"

bool ChallengeLevelDescriptionLogic::ShouldOpen() {
    return ChallengeLevelManager::I().IsChallengeLevel() && !DB::ChallengeLevel->IsChellangeGudie();
}

void ChallengeLevelDescriptionLogic::OnAwake() { DB::ChallengeLevel->IsChellangeGudie(true); }
