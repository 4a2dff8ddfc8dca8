/*
 * Checks the queue that shows pop-ups one after another. Three recording pop-ups are handed to an
 * EjectControl, and each call the queue makes on them is added to one shared trail. Refresh starts
 * a pass, and a pop-up's End, given Continue or Break, moves the queue on or stops it, so the
 * order of the trail shows what the queue decided.
 */
#include "tests/game/services/ServicesFixture.h"

#include "game/core/config/base_const.h"
#include "game/meta/home/EjectControl.h"
#include "game/ui/frame/SceneMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A pop-up that records what the queue asks of it.
class Popup : public EjectItem {
public:
    // Init and both eject calls write through this pointer, so it has to be set before the first
    // Refresh.
    std::vector<std::string>* trail = nullptr;
    // What Eject returns: false tells the queue that nothing was shown and that it may go on at
    // once.
    bool shows = true;
    void Init() override { trail->push_back(Name() + ".Init"); }
    bool Eject() override {
        trail->push_back(Name() + ".Eject");
        return shows;
    }
    void ForceEject() override { trail->push_back(Name() + ".Force"); }

private:
    // Built from the current functionType on each call, so a pop-up given another kind later is
    // recorded under the new name.
    std::string Name() const { return std::string(FunctionTypeName(functionType)); }
};

class EjectControlTest : public ServicesFixture {
protected:
    EjectControlTest() {
        control = &engine.CreateObject("Eject").AddComponent<EjectControl>();
        for (FunctionType kind : {FunctionType::LuckyPrize, FunctionType::NoAds, FunctionType::Pig}) {
            auto& item = engine.CreateObject("Item").AddComponent<Popup>();
            item.functionType = kind;
            item.trail = &trail;
            control->items.emplace_back(item);
        }
        // In the passes below 4 comes out as Pig and 2 as NoAds, so the configured order differs
        // from the order of the items.
        base_const::AutoEjectDialogOrder = {4, 2, 1};
        base_const::AutoEjectDialogMaxNumber = 2;
    }
    // These settings are global, so they are emptied again to keep them out of other tests.
    ~EjectControlTest() override {
        base_const::AutoEjectDialogOrder.clear();
        base_const::AutoEjectDialogMaxNumber = 0;
    }
    Popup& Item(int i) { return static_cast<Popup&>(*control->items[static_cast<std::size_t>(i)].Get()); }
    // Leaves out the Init entries, which appear for every item on each Refresh and say nothing
    // about what was shown.
    std::vector<std::string> Ejects() const {
        std::vector<std::string> out;
        for (const auto& t : trail)
            if (t.find(".Init") == std::string::npos) out.push_back(t);
        return out;
    }

    EjectControl* control = nullptr;
    std::vector<std::string> trail;
};

TEST_F(EjectControlTest, a_pass_shows_in_the_configured_order_one_at_a_time_up_to_the_allowance) {
    control->Refresh(true);
    // Init follows the order of the items, not the configured one, so LuckyPrize comes first here.
    EXPECT_EQ(trail.front(), "LuckyPrize.Init");
    EXPECT_EQ(Ejects(), (std::vector<std::string>{"Pig.Eject"})) << "waits for the pop-up to end";
    Item(2).End(EjectType::Continue);
    EXPECT_EQ(Ejects(), (std::vector<std::string>{"Pig.Eject", "NoAds.Eject"}));
    // One kind is still waiting in the order, but the allowance of 2 is used up and nothing
    // follows.
    Item(1).End(EjectType::Continue);
    EXPECT_EQ(Ejects().size(), 2u) << "two a pass";
}

TEST_F(EjectControlTest, a_pop_up_with_nothing_to_show_passes_to_the_next_and_break_ends_the_pass) {
    Item(2).shows = false;
    // Pig answers false, so NoAds is asked within the same Refresh, without waiting for an End.
    control->Refresh(true);
    EXPECT_EQ(Ejects(), (std::vector<std::string>{"Pig.Eject", "NoAds.Eject"}));
    Item(1).End(EjectType::Break);
    control->Next(EjectType::Continue);
    EXPECT_EQ(Ejects().size(), 2u) << "the queue was cleared";
}

TEST_F(EjectControlTest, the_scene_hand_over_opens_its_pop_up_and_nothing_else) {
    SceneMgr::LoadScene(SceneShells::MainScene);
    // The data is added after the load, so that it is there for the scene now current. It leads to
    // ForceEject and replaces the normal pass.
    SceneMgr::AddData(std::string("OpenNoAds"));
    control->Refresh(true);
    EXPECT_EQ(Ejects(), (std::vector<std::string>{"NoAds.Force"}));
}

TEST_F(EjectControlTest, no_pass_without_the_check_and_two_of_a_kind_end_it) {
    control->Refresh(false);
    EXPECT_TRUE(Ejects().empty());
    EXPECT_EQ(trail.size(), 3u) << "every entry is still set up";
    // Items 0 and 2 are now both Pig. The clash stops the whole pass, so not even NoAds, which is
    // still unique, is asked.
    Item(0).functionType = FunctionType::Pig;
    control->Refresh(true);
    EXPECT_TRUE(Ejects().empty());
}

} // namespace
