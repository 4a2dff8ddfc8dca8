// The chest room and the keys in the real game scene: keys placed on pieces
// and collected by every way a piece leaves, the slot panel, the room's
// openings by keys and videos, its buttons, and its draws without repetition.
#include "tests/game/gameplay/dialogs/victory/scene/RoadFixture.h"

#include "game/core/config/resultKeyReward_const.h"
#include "game/gameplay/model/ArrowNode.h"
#include "game/meta/chests/ChestRoomRoot.h"
#include "game/meta/chests/KeyItemInGame.h"
#include "game/core/config/base_const.h"
#include "game/gameplay/view/ArrowNodeView.h"
#include "game/gameplay/view/ArrowSkinBase.h"
#include "game/gameplay/view/PieceParts.h"
#include "game/gameplay/view/PieceViewEvents.h"

#include <numeric>
#include <set>

namespace {

// Every test runs the real game scene with the room's video limits fixed in the constructor, and
// most replace the reward rows through GoldGroups or by hand before the room opens. OpenRoom turns
// a key count into an open dialog, OpenChest presses one chest, and the checks then read the
// dialog, the stored counts, the gold and the last analytics event. The two last tests enter level
// 1 instead and follow keys from the pieces to the slots. Config has to be set before the room or
// the level is entered, and time moves only through Step.
class ChestRoomTest : public RoadFixture {
protected:
    ChestRoomTest() {
        // A day after the stored stamp's (0), so the room refills the day's videos.
        clock.SetWall(pk::WallClock::time_point{} + std::chrono::hours(24 * 365 * 56));
        // Four videos a day and two per room: a fresh room offers two, so the room's limit is
        // reached before the day's.
        resultKeyReward_const::ResultKeyRewardADNum = 4;
        resultKeyReward_const::ResultKeyRewardadditionalAder = 2;
    }
    // Two groups of gold rows, each amount a power of two, so a sum tells
    // which rows were paid.
    static void GoldGroups(int rowsPerGroup) {
        // Clears the loaded rows first, so the sums can come only from the rows made here. With 9
        // rows, group 1 pays 1, 2, 4 up to 256 and group 2 pays 1024 up to 262144. Only the first
        // row of a group carries the closing 1 that makes it the highlighted reward.
        ConfigManager::cfgResultKeyReward.clear();
        int id = 0;
        for (int group = 1; group <= 2; ++group)
            for (int i = 0; i < rowsPerGroup; ++i)
                ConfigManager::cfgResultKeyReward.push_back(
                    {++id, group, "0," + std::to_string((group == 1 ? 1 : 1024) << i), 1 + i, i == 0 ? 1 : 0});
        // Runs after the rows are replaced, so the manager works from the new list.
        ChestRoomManager::I().InitData();
    }
    // Stores the keys before the dialog is made, because the room turns them into openings as it
    // opens. The result can be null, so callers assert on it first.
    ChestRoomDialog* OpenRoom(int keys) {
        DB::KeyChest->KeyCount(keys);
        // Counts runs of the close action, so a test can tell one run from none or two.
        ChestRoomDialog::Create([this] { ++closed; });
        Step(0.5);
        return Room();
    }
    // Presses a chest and waits a second without checking that it opened, so it also serves for
    // presses that must be refused. Indices start at 0.
    void OpenChest(ChestRoomDialog& room, int index) {
        Press(*room.Chests()[static_cast<std::size_t>(index)]);
        Step(1);
    }
    // "ResultKey_Get" as the analytics table has it: the kind and the common attributes.
    static nlohmann::json KeyEvent(const std::string& getType) {
        // Level and day are read at the time of the call, so compare right after the event, before
        // either can change.
        return {{"GetType", getType}, {"Level_ID", DB::User->MaxLv()}, {"IsNew", DB::Track->PlayDays() == 1}};
    }
    // A null pointer counts as not shown, and so does an active object under an inactive parent.
    static bool Shown(const pk::Component* c) { return c && c->Owner().ActiveInHierarchy(); }
    static bool Shown(const pk::SceneObject* o) { return o && o->ActiveInHierarchy(); }
    int closed = 0;
};

TEST_F(ChestRoomTest, keys_open_three_chests_videos_three_more_each_and_every_row_pays_once) {
    GoldGroups(9);
    // Taken before the room opens, so the final check measures only what the chests paid.
    const int gold = DB::Bag->Money();
    ChestRoomDialog* room = OpenRoom(3);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(DB::KeyChest->KeyCount(), 0) << "the keys became openings";
    EXPECT_EQ(room->WatchAdCount(), 2);
    EXPECT_TRUE(Shown(room->_chooseAChest.Get()));
    EXPECT_FALSE(Shown(room->_adButtom.Get()) || Shown(room->_nextButton.Get()) || Shown(room->_closeButton.Get()));
    // The room picks either group, so expected amounts are worked out from the stored choice.
    const int group = DB::KeyChest->LastRewardGroup();
    // The highlighted reward is the group's special row: its first amount.
    EXPECT_EQ(room->_rewardText->GetText(), "x" + std::to_string(group == 1 ? 1 : 1024));

    for (int i = 0; i < 3; ++i) OpenChest(*room, i);
    EXPECT_EQ(ChestRoomManager::I().OpenCount(), 0);
    EXPECT_FALSE(Shown(room->_chooseAChest.Get()));
    EXPECT_TRUE(Shown(room->_adButtom.Get()));
    EXPECT_TRUE(Shown(room->_closeButton.Get()));
    EXPECT_FALSE(Shown(room->_nextButton.Get()));
    // All three openings are spent, so this press on a fourth chest must change nothing.
    OpenChest(*room, 3);
    EXPECT_FALSE(room->Chests()[3]->IsOpen()) << "no opening left";

    for (int round = 0; round < 2; ++round) {
        Press(*room->_adButtom);
        // Lets the video end and its three openings arrive before they are counted.
        Step(2.6);
        EXPECT_EQ(ChestRoomManager::I().OpenCount(), 3) << "round " << round;
        EXPECT_EQ(LastEvent("ResultKey_Get"), KeyEvent("Ad"));
        EXPECT_TRUE(Shown(room->_chooseAChest.Get()));
        // Round 0 opens chests 3 to 5 and round 1 opens 6 to 8, so no chest is pressed again after
        // it has opened.
        for (int i = 3 + 3 * round; i < 6 + 3 * round; ++i) OpenChest(*room, i);
    }
    EXPECT_EQ(DB::KeyChest->AdGetCount(), 2) << "two of the day's four videos used";
    EXPECT_EQ(room->RewardCount(), 9);
    EXPECT_FALSE(Shown(room->_adButtom.Get())) << "all nine are open";
    EXPECT_TRUE(Shown(room->_nextButton.Get()));
    // Nine draws from nine rows: each row once, so the gold is the whole group.
    const int groupSum = (group == 1 ? 1 : 1024) * 511;
    // Group 1 adds 511 and group 2 adds 1024 * 511 = 523264.
    EXPECT_EQ(DB::Bag->Money(), gold + groupSum);
    std::set<std::int32_t> amounts;
    // Element 1 of a reward is its amount, after the kind. The sum above checks what reached the
    // bag; this checks what the chests themselves hold.
    for (const ChestRoomItem* chest : room->Chests()) amounts.insert(chest->Rewards().at(1));
    EXPECT_EQ(amounts.size(), 9u);

    EXPECT_EQ(closed, 0);
    Press(*room->_nextButton);
    Step(1);
    EXPECT_EQ(Room(), nullptr);
    EXPECT_EQ(closed, 1) << "the close action runs once, when the room is gone";
}

TEST_F(ChestRoomTest, the_room_limit_of_one_video_leaves_only_next_after_the_second_round) {
    GoldGroups(9);
    // Replaces the fixture's limit of 2, and must come before OpenRoom.
    resultKeyReward_const::ResultKeyRewardadditionalAder = 1;
    ChestRoomDialog* room = OpenRoom(3);
    ASSERT_NE(room, nullptr);
    for (int i = 0; i < 3; ++i) OpenChest(*room, i);
    ASSERT_TRUE(Shown(room->_adButtom.Get()));
    Press(*room->_adButtom);
    Step(2.6);
    for (int i = 3; i < 6; ++i) OpenChest(*room, i);
    // Three chests are still closed here, so it is the video limit, not a lack of rewards, that
    // takes the button away.
    EXPECT_FALSE(Shown(room->_adButtom.Get()));
    EXPECT_FALSE(Shown(room->_closeButton.Get()));
    EXPECT_TRUE(Shown(room->_nextButton.Get()));
}

TEST_F(ChestRoomTest, a_group_with_fewer_rows_than_openings_ends_them_instead_of_sticking) {
    // Three keys meet two rows: after two chests nothing is left to draw, and the third opening is
    // dropped rather than left waiting.
    GoldGroups(2);
    ChestRoomDialog* room = OpenRoom(3);
    ASSERT_NE(room, nullptr);
    OpenChest(*room, 0);
    OpenChest(*room, 1);
    EXPECT_EQ(ChestRoomManager::I().OpenCount(), 0);
    OpenChest(*room, 2);
    EXPECT_FALSE(room->Chests()[2]->IsOpen());
    EXPECT_FALSE(Shown(room->_chooseAChest.Get()));
    EXPECT_FALSE(Shown(room->_adButtom.Get())) << "no row left to open";
    EXPECT_TRUE(Shown(room->_nextButton.Get()));
}

TEST_F(ChestRoomTest, a_chest_holding_a_skin_already_owned_pays_its_replacement) {
    // The skin in use is certainly owned, which makes it a ready duplicate reward.
    const int skin = SkinManager::I().CurrentSkinID();
    ASSERT_TRUE(SkinManager::I().IsUnlocked(skin));
    int replacement = 0;
    for (const auto& [id, count] : SkinManager::I().GetRewardsInfoByID(skin))
        if (id == static_cast<int>(PropID::Money)) replacement += count;
    // With a replacement of zero the gold check below would pass without proving a payment.
    ASSERT_GT(replacement, 0);
    // Both groups hold the same single row, so the outcome doesn't depend on which group the room
    // picks.
    ConfigManager::cfgResultKeyReward = {{1, 1, "20," + std::to_string(skin), 1, 1}, {2, 2, "20," + std::to_string(skin), 1, 1}};
    ChestRoomManager::I().InitData();
    const int gold = DB::Bag->Money();
    ChestRoomDialog* room = OpenRoom(1);
    ASSERT_NE(room, nullptr);
    OpenChest(*room, 4);
    EXPECT_EQ(DB::Bag->Money(), gold + replacement);
    UIMgr::Entry entry;
    EXPECT_FALSE(UIMgr::TryGet<RewardSkinDialog>(entry)) << "no skin is announced";
    EXPECT_FALSE(Shown(room->Chests()[4]->_skinEffect.Get()));
}

TEST_F(ChestRoomTest, keys_ride_their_pieces_and_land_in_the_slots_however_the_piece_leaves) {
    resultKeyReward_const::ResultKeyUnlockLevel = 1;
    // Set before Enter, since the keys are placed as the level starts.
    ConfigManager::cfgLevelFixed[1].KeyCount = 2;
    Enter(1);
    const auto& keyed = ChestRoomManager::I().KeyNodes();
    ASSERT_EQ(keyed.size(), 2u);
    for (const auto* node : keyed) {
        EXPECT_TRUE(node->IsHaveKey());
        auto* view = dynamic_cast<Ornix::GamePlay::ArrowNodeView*>(View().FindView(node));
        ASSERT_NE(view, nullptr);
        auto* key = view->Key() ? view->Key()->GetComponent<KeyItemInGame>() : nullptr;
        ASSERT_NE(key, nullptr) << "the key rings on its piece";
        EXPECT_EQ(key->Skeleton()->SortingOrder(), KeyItemInGame::SortingOrder);
    }
    // A new skin re-makes the pieces: their keys ring again.
    DB::Skin->AlreadyGetSkins.Add(2, true);
    // The skin is changed in two steps: it is cached first, then UpdateCurrentSkinID makes it
    // current.
    SkinManager::I().SetCacheSkinID(2, false);
    SkinManager::I().UpdateCurrentSkinID();
    ASSERT_EQ(DB::Skin->CurrentSkinID(), 2);
    Step(0.1);
    for (const auto* node : keyed) {
        auto* view = dynamic_cast<Ornix::GamePlay::ArrowNodeView*>(View().FindView(node));
        ASSERT_NE(view->Key(), nullptr);
        EXPECT_NE(view->Key()->GetComponent<KeyItemInGame>(), nullptr) << "a re-made piece rings its key";
    }
    // The hammer lifts the key with the board.
    DB::Bag->Modify(PropID::Hammer, 3, "Test");
    GM().ChangeHammerMode(true);
    auto* firstKey = dynamic_cast<Ornix::GamePlay::ArrowNodeView*>(View().FindView(keyed[0]))->Key()->GetComponent<KeyItemInGame>();
    // The key keeps its own order on top of the board's raise, so it stays in the same place
    // relative to its piece.
    EXPECT_EQ(firstKey->Skeleton()->SortingOrder(), base_const::OrderLayerConst + KeyItemInGame::SortingOrder);
    // ...and takes a key piece: it counts like one that flew out.
    const auto hammered = keyed[0]->Index();
    // The index was copied beforehand, while the piece was still on the board.
    TapCell(hammered);
    Step(1);
    EXPECT_EQ(DB::KeyChest->KeyCount(), 1);
    EXPECT_EQ(LastEvent("ResultKey_Get"), KeyEvent("Normal"));
    ChestRoomRoot* slots = ChestRoomRoot::Ensure();
    ASSERT_NE(slots, nullptr);
    EXPECT_TRUE(slots->PanelShown());
    // The rest fly out; the other key is collected once.
    for (int round = 0; round < 3 && GM().Status() == GameStatus::Playing; ++round)
        for (int x = 2; x >= 0; --x)
            if (Board().GetNode({x, 0})) {
                // Taps run from x = 2 down, skipping empty cells such as the hammered one. Further
                // rounds retry pieces that couldn't leave the first time.
                TapCell({x, 0});
                Step(0.3);
            }
    Step(1.5);
    EXPECT_EQ(DB::KeyChest->KeyCount(), 2);
    EXPECT_EQ(DB::KeyChest->LastGetKeyLevel(), 1);
    EXPECT_TRUE(slots->_keyItems[0]->IconVisible());
    EXPECT_TRUE(slots->_keyItems[1]->IconVisible());
    EXPECT_FALSE(slots->_keyItems[2]->IconVisible()) << "the third slot waits for its key";
    Step(3);
    EXPECT_FALSE(slots->PanelShown()) << "the panel hides 3 s after the last key";
    // The level number of a collected key places none again.
    EXPECT_EQ(ChestRoomManager::I().GetCurrentKeyCount(), 0);
}

// A skin change re-makes every piece: keys come back only on pieces whose key
// is still to be collected, special looks come back, and a collected key
// stays collected through an undo.
TEST_F(ChestRoomTest, a_skin_change_gives_back_only_the_keys_still_to_collect) {
    using Ornix::GamePlay::ArrowNodeView;
    resultKeyReward_const::ResultKeyUnlockLevel = 1;
    ConfigManager::cfgLevelFixed[1].KeyCount = 3;
    Enter(1);
    ASSERT_EQ(ChestRoomManager::I().KeyNodes().size(), 3u) << "every piece of the row carries a key";
    // Finds a view through the board's cell, so it works only while a piece stands there. That is
    // why front and back are kept before the first tap.
    const auto viewAt = [this](int x) { return dynamic_cast<ArrowNodeView*>(View().FindView(Board().GetNode({x, 0}))); };
    ArrowNodeView* front = viewAt(2);
    ArrowNodeView* back = viewAt(0);
    ASSERT_NE(front, nullptr);
    ASSERT_NE(back, nullptr);
    int collected = 0;
    Tolvane::EventSystem::EventSubscriber subscriber;
    // Counts collections apart from the stored key count, so a repeated event would show even if
    // the count stayed the same.
    subscriber.Subscribe<Ornix::GamePlay::NodeCollectKeyEvent>([&](const auto&) { ++collected; });

    TapCell({2, 0});
    Step(1.5);
    ASSERT_EQ(DB::KeyChest->KeyCount(), 1);
    ASSERT_EQ(collected, 1);
    // Marked before the skin change, so there is a special look to bring back.
    ASSERT_TRUE(back->Node()->SetSpecialInfo());

    DB::Skin->AlreadyGetSkins.Add(2, true);
    SkinManager::I().SetCacheSkinID(2, false);
    SkinManager::I().UpdateCurrentSkinID();
    ASSERT_EQ(DB::Skin->CurrentSkinID(), 2);
    Step(0.1);
    EXPECT_EQ(front->Key(), nullptr) << "its key was collected";
    for (ArrowNodeView* kept : {viewAt(1), back}) {
        ASSERT_NE(kept->Key(), nullptr);
        EXPECT_NE(kept->Key()->GetComponent<KeyItemInGame>(), nullptr) << "the key rings on the new piece";
    }
    ASSERT_NE(back->ArrowSkin()->Background(), nullptr);
    EXPECT_TRUE(back->ArrowSkin()->Background()->Owner().ActiveSelf());
    EXPECT_EQ(back->ArrowSkin()->Background()->Sprite(), Ornix::GamePlay::CurrentPieceParts().Sprite(Ornix::GamePlay::ArrowSkinBase::SpecialPart))
        << "the special look in the new skin";

    // Reverts the tap on x = 2, the only move made so far, so the front piece returns to its cell
    // and can be tapped again.
    ASSERT_TRUE(Board().GetOperationStack().Revert());
    Step(0.5);
    EXPECT_EQ(front->Key(), nullptr) << "an undo brings the piece back, not its key";
    TapCell({2, 0});
    Step(1.5);
    // The same piece has now left twice, yet both the event count and the stored count stay at 1.
    EXPECT_EQ(collected, 1) << "no second key flies from the piece";
    EXPECT_EQ(DB::KeyChest->KeyCount(), 1);
}

} // namespace
