#pragma once

#include "game/player/DB.h"

// The records die with the test's data manager; nothing after it may reach them.
inline void ForgetRecords() {
    DB::Account = nullptr;
    DB::Bag = nullptr;
    DB::ChallengeLevel = nullptr;
    DB::Chest = nullptr;
    DB::GiftStalls = nullptr;
    DB::KeyChest = nullptr;
    DB::Other = nullptr;
    DB::Skin = nullptr;
    DB::SpecialBlockData = nullptr;
    DB::Track = nullptr;
    DB::User = nullptr;
}
