/*
 * Points the static model pointers at instances created by a data manager and passes a reload on
 * to each model's assembler. Code that reaches a model through DB needs Init to have run, since
 * the pointers are null before that.
 */
#include "game/player/DB.h"

void DB::Init() { Init(Tolvane::DataCenter::DataManager::I()); }

void DB::Init(Tolvane::DataCenter::DataManager& manager) {
    Account = &manager.Create<UserData::Account>();
    Bag = &manager.Create<UserData::Bag>();
    ChallengeLevel = &manager.Create<UserData::ChallengeLevel>();
    Chest = &manager.Create<UserData::Chest>();
    GiftStalls = &manager.Create<UserData::GiftStalls>();
    KeyChest = &manager.Create<UserData::KeyChest>();
    Other = &manager.Create<UserData::Other>();
    Skin = &manager.Create<UserData::Skin>();
    SpecialBlockData = &manager.Create<UserData::SpecialBlockData>();
    Track = &manager.Create<UserData::Track>();
    User = &manager.Create<UserData::User>();
}

void DB::ReloadLocalData() {
    const Tolvane::DataCenter::DataModel* const models[] = {Account, Bag,  ChallengeLevel,   Chest, GiftStalls, KeyChest,
                                                            Other,   Skin, SpecialBlockData, Track, User};
    // Null models and models without an assembler are skipped, so a reload before Init does
    // nothing.
    for (const Tolvane::DataCenter::DataModel* model : models)
        if (model && model->Assemble) model->Assemble->ReloadLocalData();
}
