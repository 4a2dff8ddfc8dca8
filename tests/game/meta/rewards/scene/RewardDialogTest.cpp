/*
 * Takes the reward dialogs from a reward list to the bag, the energy rules, the cells on screen
 * and the closing callback. A dialog is made, given its type and placement, shown, left to settle
 * and then tapped. Count-up events and closings go into one shared trail, so their order can be
 * compared as well as their content. Energy goes to a probe instead of the real rules. The central
 * rule is that a list is granted once, whether at the show or at the receive, and a finished video
 * adds the bag items once more.
 */
#include "tests/game/meta/MetaFixture.h"

#include "game/core/events/EventMgr.h"
#include "game/meta/rewards/RewardUnifyDialog.h"
#include "game/meta/skins/RewardSkinDialog.h"

#include <string>
#include <vector>

namespace {

// Records what reaches the energy rules.
struct EnergyProbe : UserData::IEnergyGrant {
    void ModifyEnergy(std::int32_t increment, std::string_view place) override {
        lines.push_back("energy " + std::to_string(increment) + " " + std::string(place));
    }
    // Takes seconds, while reward lists give minutes: an entry of 30 arrives as 1800.
    void ModifyUnlimitedEnergy(std::int64_t seconds, std::string_view place) override {
        lines.push_back("unlimited " + std::to_string(seconds) + " " + std::string(place));
    }
    std::vector<std::string> lines;
};

class RewardDialogTest : public MetaFixture {
protected:
    RewardDialogTest() {
        // The seam points at a member of this fixture, so the destructor uninstalls it.
        UserData::IEnergyGrant::Install(&energy);
        // The keys are string literals, which live as long as the program, so the listeners may
        // keep the bare pointers.
        for (const char* key : {"Update.Money", "Update.Star", "Update.Hammer"})
            EventMgr::On(key, [this, key](int from, int to) {
                trail.Add(std::string(key) + " " + std::to_string(from) + "->" + std::to_string(to));
            });
    }
    ~RewardDialogTest() override { UserData::IEnergyGrant::Install(nullptr); }

    // Makes the dialog without showing it, so a case can still set its type and placement. The
    // completion callback tells a close by video from a plain one in the trail.
    RewardUnifyDialog& Make(std::string_view rewards, bool showAdFree = false) {
        RewardUnifyDialog* dialog = RewardUnifyDialog::Create(rewards, showAdFree);
        EXPECT_NE(dialog, nullptr);
        dialog->OnComplete([this](bool isAds) { trail.Add(isAds ? "closed by video" : "closed"); });
        return *dialog;
    }
    // Shows the dialog and lets its cells and buttons arrive.
    void ShowAndSettle(RewardUnifyDialog& dialog, bool isModify) {
        dialog.Show(isModify);
        Run(1);
    }
    // Reduces the entries to id and value in display order, so merging, dropping and ordering can
    // be checked in one comparison.
    std::vector<std::pair<int, int>> EntryList(const RewardDialogBase& dialog) const {
        std::vector<std::pair<int, int>> list;
        for (const auto& e : dialog.Entries()) list.emplace_back(e.propId, e.value);
        return list;
    }
    using Pairs = std::vector<std::pair<int, int>>;
    using Lines = std::vector<std::string>;

    EnergyProbe energy;
};

// 100 gold and 5 VIP stars, granted at once; the counters count up only on
// the receive, which grants nothing more.
TEST_F(RewardDialogTest, a_list_is_granted_once_at_show_and_announced_at_the_receive) {
    Bag().Money(10);
    // A negative count marks a VIP reward: 2,-5 becomes an entry of 5 with the VIP flag set, and
    // the text written back carries the plain 5.
    RewardUnifyDialog& dialog = Make("0,100|2,-5");
    EXPECT_EQ(dialog.Owner().Parent(), UIMgr::SuperRoot.Get());
    EXPECT_EQ(EntryList(dialog), (Pairs{{0, 100}, {2, 5}}));
    EXPECT_FALSE(dialog.Entries()[0].bVipReward);
    EXPECT_TRUE(dialog.Entries()[1].bVipReward);
    EXPECT_EQ(dialog.RewardText(), "0,100|2,5");

    dialog.SetRewardType(RewardType::Stores, "");
    EXPECT_EQ(dialog.Sign(), "Stores");
    ShowAndSettle(dialog, true);
    EXPECT_EQ(Bag().Money(), 110);
    EXPECT_EQ(Bag().Star(), 5);
    EXPECT_TRUE(trail.lines.empty()) << "no count-up before the receive";
    // A repeated show must not grant again, or the gold would reach 210.
    dialog.Show(true);
    Run(1);
    EXPECT_EQ(Bag().Money(), 110) << "a dialog grants once";
    EXPECT_FALSE(dialog.btnAds->Owner().ActiveSelf()) << "no placement: the large receive alone";
    EXPECT_FALSE(dialog.btnSmallReceive->Owner().ActiveSelf());
    ASSERT_TRUE(dialog.btnReceive->Owner().ActiveSelf());

    // The bag already holds 110 by now, yet the count-up starts from the 10 held before the grant
    // and the trail ends with the closing.
    TapOn(*dialog.btnReceive);
    Run(1);
    EXPECT_EQ(trail.Take(), (Lines{"Update.Money 10->110", "Update.Star 0->5", "closed"}));
    EXPECT_EQ(Bag().Money(), 110);
    EXPECT_EQ(Bag().Star(), 5);
    EXPECT_EQ(Open<RewardUnifyDialog>(), nullptr);
}

TEST_F(RewardDialogTest, the_cells_show_what_is_granted_and_fly_to_their_places) {
    RewardUnifyDialog& dialog = Make("0,100|31,30|10,2");
    ShowAndSettle(dialog, true);
    ASSERT_EQ(dialog.Entries().size(), 3u);
    const RewardDialogBase::Positions layout = RewardDialogBase::PositionsFor(3);
    for (std::size_t i = 0; i < 3; ++i) {
        RewardItem* cell = dialog.Entries()[i].item.Get();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->Owner().GetTransform().LocalScale().x, 1.0f);
        // Once settled, each cell must stand exactly on its place in the layout for three, at full
        // size.
        EXPECT_EQ(pk::RectTransform::Of(cell->Owner()).AnchoredPosition(), (pk::Vector2{layout[i][0], layout[i][1]}));
    }
    EXPECT_EQ(dialog.Entries()[0].item->valueTex->GetText(), "x100");
    EXPECT_EQ(dialog.Entries()[0].item->iconImg->Sprite(), "Sprites/Props/Prop0");
    EXPECT_EQ(dialog.Entries()[1].item->valueTex->GetText(), "30m");
    // The text ends in a space because no reward type was set, which leaves the place empty.
    EXPECT_EQ(energy.lines, Lines{"unlimited 1800 "});
    EXPECT_FALSE(dialog.Entries()[0].item->_skinEffect->ActiveSelf());
    EXPECT_EQ(dialog.canvasGroupBtn->Alpha(), 1.0f);
    EXPECT_TRUE(dialog.canvasGroupBtn->Interactable());
}

// The video grants the bag items once more; energy and unlimited minutes
// come once in a dialog's life.
TEST_F(RewardDialogTest, a_watched_video_doubles_the_bag_items_only) {
    RewardUnifyDialog& dialog = Make("0,100|2,5|1,5|31,30");
    // The placement is what brings the video button and the small receive in place of the large
    // one. The reward type becomes the place named to the energy rules.
    dialog.SetRewardType(RewardType::LevelChest, "").SetRewardPlace(AdRewardPlace::AdLevelBoxDouble);
    ShowAndSettle(dialog, true);
    EXPECT_TRUE(dialog.btnAds->Owner().ActiveSelf());
    EXPECT_TRUE(dialog.btnSmallReceive->Owner().ActiveSelf());
    EXPECT_FALSE(dialog.btnReceive->Owner().ActiveSelf());

    TapOn(*dialog.btnAds);
    // Longer than the usual second, as the simulated video has to play and close before the dialog
    // does.
    Run(4);
    EXPECT_EQ(Bag().Money(), 200);
    EXPECT_EQ(Bag().Star(), 10);
    EXPECT_EQ(energy.lines, (Lines{"energy 5 LevelChest", "unlimited 1800 LevelChest"}));
    // Gold was granted as 100 at the show and 100 after the video, but it is announced in one step
    // from 0 to 200.
    EXPECT_EQ(trail.Take(), (Lines{"Update.Money 0->200", "Update.Star 0->10", "closed by video"}));
}

TEST_F(RewardDialogTest, a_video_that_does_not_finish_changes_nothing) {
    // Set before the Java side starts, so that the video ends without a reward.
    settings.rewarded.close = "fail";
    StartJava();
    AdManager::I().Initialize();
    RewardUnifyDialog& dialog = Make("0,100");
    dialog.SetRewardPlace(AdRewardPlace::AdLevelBoxDouble);
    ShowAndSettle(dialog, true);
    TapOn(*dialog.btnAds);
    Run(4);
    EXPECT_EQ(Bag().Money(), 100);
    EXPECT_TRUE(trail.lines.empty());
    // The dialog stays open after the failed video, so the player can still take the plain reward
    // below.
    EXPECT_FALSE(dialog.IsClosing());
    TapOn(*dialog.btnSmallReceive);
    Run(1);
    EXPECT_EQ(Bag().Money(), 100);
    EXPECT_EQ(trail.Take(), (Lines{"Update.Money 0->100", "closed"}));
}

// Shown without the immediate grant, the receive grants: nothing shown is lost.
TEST_F(RewardDialogTest, a_dialog_shown_without_the_grant_grants_on_its_receive_once) {
    RewardUnifyDialog& dialog = Make("0,100|1,3");
    ShowAndSettle(dialog, false);
    EXPECT_EQ(Bag().Money(), 0);
    TapOn(*dialog.btnReceive);
    // It comes before a frame has passed since the tap was handled, while the first receive is
    // still closing the dialog.
    dialog.Receive(false);  // a second receive, as from a second button
    Run(1);
    EXPECT_EQ(Bag().Money(), 100);
    EXPECT_EQ(energy.lines, Lines{"energy 3 "});
    EXPECT_EQ(trail.Take(), (Lines{"Update.Money 0->100", "closed"}));
}

// Skins 2 and 3 are unlocked already: both pay their replacement, merged
// into the gold entry; locked skin 4 is shown and unlocked by the grant.
TEST_F(RewardDialogTest, skins_won_again_pay_their_rewards_instead) {
    Manager().UnLockNewSkin(2);
    Manager().UnLockNewSkin(3);
    RewardUnifyDialog& dialog = Make("0,50|20,3|20,2|20,4");
    // The two owned skins add 600 gold to the 50 and one hammer. The gold joins the entry already
    // there, while the hammer, which had none, gets its own at the end.
    EXPECT_EQ(EntryList(dialog), (Pairs{{0, 650}, {20, 4}, {10, 1}}));
    RewardItem* skinCell = dialog.Entries()[1].item.Get();
    ASSERT_NE(skinCell, nullptr);
    EXPECT_EQ(skinCell->iconImg->Sprite(), "Sprites/SkinIcon/Skin4");
    EXPECT_FALSE(skinCell->valueTex->Owner().ActiveSelf()) << "no count for a skin";
    EXPECT_TRUE(skinCell->_skinEffect->ActiveSelf());

    // The sign is what analytics reports as the Type of the skin's unlocking.
    dialog.SetPropSign("Gift");
    ShowAndSettle(dialog, true);
    EXPECT_EQ(Bag().Money(), 650);
    EXPECT_EQ(Bag().Hammer(), 4) << "three to start with and one more";
    EXPECT_TRUE(Manager().IsOwned(4));
    const auto get = Last("thinkinganalytics", "TileSkin_Get");
    ASSERT_FALSE(get.is_null());
    EXPECT_EQ(get["properties"]["Type"], "Gift");
    EXPECT_EQ(get["properties"]["SkinID"], "4");
}

TEST_F(RewardDialogTest, remove_ads_is_shown_to_a_player_without_it_and_never_granted_by_the_dialog) {
    struct Case {
        const char* name;
        bool hasAdFree;
        bool showAdFree;
        bool shown;
    };
    for (const Case c : {Case{"without", false, false, true}, Case{"with", true, false, false}, Case{"with, asked to show", true, true, true}}) {
        SCOPED_TRACE(c.name);
        // Player and bag outlive the loop's single case, so both are set again for each.
        DB::User->AdFree(c.hasAdFree);
        Bag().AdFree(0);
        RewardUnifyDialog& dialog = Make("30,1|0,10", c.showAdFree);
        // The gold entry is there in all three cases, so a count of 1 means that remove-ads alone
        // was dropped.
        EXPECT_EQ(dialog.Entries().size(), c.shown ? 2u : 1u);
        ShowAndSettle(dialog, true);
        TapOn(*dialog.btnReceive);
        Run(1);
        EXPECT_EQ(DB::User->AdFree(), c.hasAdFree);
        EXPECT_EQ(Bag().AdFree(), 0);
    }
}

TEST_F(RewardDialogTest, a_count_without_a_layout_row_gets_rows_of_four) {
    // Seven entries have no row in the layout table. Id 0 stands first and last on purpose:
    // repeated ids in a list are not merged.
    RewardUnifyDialog& dialog = Make("0,1|2,1|10,1|11,1|1,1|31,5|0,2");
    EXPECT_EQ(RewardDialogBase::cfgRewardPropPoint().count(7), 0u);
    ASSERT_EQ(dialog.Entries().size(), 7u) << "a repeated id stays its own entry";
    ShowAndSettle(dialog, true);
    std::vector<pk::Vector2> places;
    for (const auto& e : dialog.Entries()) {
        ASSERT_NE(e.item.Get(), nullptr);
        places.push_back(pk::RectTransform::Of(e.item->Owner()).AnchoredPosition());
    }
    // Cells are 150 apart and each row is centred: four run from -225 to 225, the remaining three
    // from -150 to 150. The rows lie at 85 and -85.
    EXPECT_EQ(places[0], (pk::Vector2{-225, 85}));
    EXPECT_EQ(places[3], (pk::Vector2{225, 85}));
    EXPECT_EQ(places[4], (pk::Vector2{-150, -85}));
    EXPECT_EQ(places[6], (pk::Vector2{150, -85}));
}

TEST_F(RewardDialogTest, the_dialog_keeps_its_own_copy_of_the_list) {
    // The VIP mark is the risky value here, as the dialog turns it positive for itself and must
    // not do so in the caller's table.
    StringExtend::IntTable rewards{{0, -100}, {2, 5}};
    RewardUnifyDialog* dialog = RewardUnifyDialog::Create(rewards, false);
    ASSERT_NE(dialog, nullptr);
    // A change made after the dialog was created must not reach its entries, which still hold 5.
    rewards[1][1] = 500;
    EXPECT_EQ(rewards[0][1], -100) << "the caller's table is not written";
    EXPECT_EQ(dialog->Entries()[1].value, 5);
}

// The cells wait for the chest to open; the chest then goes, with its sound.
TEST_F(RewardDialogTest, a_chest_opens_before_the_cells_come) {
    RewardUnifyDialog& dialog = Make("0,100");
    // Naming a chest here puts it under the dialog's chest parent with a skin of its own, which
    // SetChestSkin may then replace before the show.
    dialog.SetRewardType(RewardType::Stores, "OrdinaryChest");
    SkeletonUIControl* chest = dialog.Chest();
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->Owner().Parent(), dialog.tfChestParent.Get());
    EXPECT_EQ(chest->SkinName(), "6");
    dialog.SetChestSkin("5");
    EXPECT_EQ(chest->SkinName(), "5");
    dialog.SetChestSkin("");
    EXPECT_EQ(chest->SkinName(), "5") << "an empty name keeps the skin";

    dialog.Show(true);
    // At 0.4 s the cell exists but is scaled to zero. The further second is enough for the chest
    // to finish and the cell to grow to full size.
    Run(0.4);
    RewardItem* cell = dialog.Entries()[0].item.Get();
    EXPECT_EQ(cell->Owner().GetTransform().LocalScale().x, 0.0f) << "the chest is still opening";
    EXPECT_TRUE(chest->Owner().ActiveSelf());
    Run(1);
    EXPECT_EQ(cell->Owner().GetTransform().LocalScale().x, 1.0f);
    EXPECT_FALSE(chest->Owner().ActiveSelf());

    RewardUnifyDialog& plain = Make("0,1");
    plain.SetRewardType(RewardType::LevelChest, "NoSuchChest");
    EXPECT_EQ(plain.Chest(), nullptr) << "a missing chest: none, the cells come at once";
}

class RewardSkinDialogTest : public RewardDialogTest {
protected:
    // Makes the dialog for a skin and lets it settle for a second, so the buttons can be tapped on
    // return. The trail gets its line when the dialog has gone.
    RewardSkinDialog& Won(std::int32_t id) {
        RewardSkinDialog* dialog =
            RewardSkinDialog::Create(Manager().GetSkinInfoByID(id), "LevelChest", [this] { trail.Add("gone"); });
        EXPECT_NE(dialog, nullptr);
        Run(1);
        return *dialog;
    }
};

TEST_F(RewardSkinDialogTest, a_skin_owned_at_once_is_taken_with_one_button) {
    RewardSkinDialog& dialog = Won(2);
    EXPECT_EQ(dialog.Owner().Parent(), UIMgr::SuperRoot.Get());
    // The skin is owned before a button is touched, so the tap below merely closes the dialog.
    EXPECT_TRUE(Manager().IsOwned(2));
    EXPECT_EQ(Last("thinkinganalytics", "TileSkin_Get")["properties"]["Type"], "LevelChest");
    EXPECT_TRUE(dialog.btnGet->Owner().ActiveSelf());
    EXPECT_FALSE(dialog.btnAds->Owner().ActiveSelf());
    EXPECT_FALSE(dialog.btnClose->Owner().ActiveSelf());
    EXPECT_EQ(dialog.skinItem->iconImg->Sprite(), "Sprites/SkinIcon/Skin2");
    EXPECT_EQ(dialog.skinItem->Owner().GetTransform().LocalScale().x, 1.0f);
    TapOn(*dialog.btnGet);
    Run(1);
    EXPECT_EQ(trail.Take(), Lines{"gone"});
    EXPECT_EQ(Open<RewardSkinDialog>(), nullptr);
}

TEST_F(RewardSkinDialogTest, a_video_skin_is_claimed_by_video_or_left_for_the_board) {
    RewardSkinDialog& later = Won(5);
    EXPECT_TRUE(later.btnAds->Owner().ActiveSelf());
    EXPECT_TRUE(later.btnClose->Owner().ActiveSelf());
    EXPECT_FALSE(later.btnGet->Owner().ActiveSelf());
    TapOn(*later.btnClose);
    Run(1);
    EXPECT_EQ(trail.Take(), Lines{"gone"});
    // Closing without the video leaves the skin unlocked but not owned, so it can still be claimed
    // later.
    EXPECT_TRUE(Manager().IsUnlocked(5));
    EXPECT_FALSE(Manager().IsOwned(5));

    RewardSkinDialog& video = Won(6);
    // After the video the skin is owned and also becomes the cached one, and the dialog closes
    // without another tap.
    TapOn(*video.btnAds);
    Run(4);
    EXPECT_TRUE(Manager().IsOwned(6));
    EXPECT_EQ(Manager().CacheSkinID(), 6);
    EXPECT_EQ(trail.Take(), Lines{"gone"});
}

} // namespace
