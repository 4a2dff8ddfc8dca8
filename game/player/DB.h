#pragma once

#include "game/player/Account.h"
#include "game/player/Bag.h"
#include "game/player/ChallengeLevel.h"
#include "game/player/Chest.h"
#include "game/player/GiftStalls.h"
#include "game/player/KeyChest.h"
#include "game/player/Other.h"
#include "game/player/Skin.h"
#include "game/player/SpecialBlockData.h"
#include "game/player/Track.h"
#include "game/player/User.h"

#include "game/core/data/DataManager.h"

// The eleven player data models, one instance each for the whole run. An
// account reset sets their fields back in place; they are never replaced.
struct DB {
    static inline UserData::Account* Account = nullptr;
    static inline UserData::Bag* Bag = nullptr;
    static inline UserData::ChallengeLevel* ChallengeLevel = nullptr;
    static inline UserData::Chest* Chest = nullptr;
    static inline UserData::GiftStalls* GiftStalls = nullptr;
    static inline UserData::KeyChest* KeyChest = nullptr;
    static inline UserData::Other* Other = nullptr;
    static inline UserData::Skin* Skin = nullptr;
    static inline UserData::SpecialBlockData* SpecialBlockData = nullptr;
    static inline UserData::Track* Track = nullptr;
    static inline UserData::User* User = nullptr;

    // Creates the models, each holding its defaults, in the order of
    // registration, loading and reset.
    static void Init();
    // The same on a data manager of the caller's (tests).
    static void Init(Tolvane::DataCenter::DataManager& manager);
    // Every model read back from the store as it holds it now (see
    // IAssemble::ReloadLocalData), after a batch of writes was rolled back.
    static void ReloadLocalData();
};
