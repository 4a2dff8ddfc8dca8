/*
 * Checks what the energy display shows as energy, time, language and the unlimited period change.
 * A test sets the bag, creates the display with Show, changes something through EnergyMgr or the
 * clock, and reads the texts and visible parts back. The numbers rest on a cap of 5 points and a
 * recovery of one point every 600 s.
 */
#include "tests/game/meta/energy/EnergyFixture.h"

#include "game/meta/energy/EnergyTemplates.h"
#include "game/meta/energy/UpdateEnergy.h"
#include "game/ui/language/LanguageManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The recovery clock gains an hours field at 3600 s and does not wrap at a day: 90000 / 3600 = 25.
// The unlimited clock changes to days and hours at 86400 s and drops the rest, so the 59 s in the
// last case disappear.
TEST(EnergyClockTexts, recovery_and_unlimited_clocks) {
    EXPECT_EQ(UpdateEnergy::RecoveryClock(59), "00:59");
    EXPECT_EQ(UpdateEnergy::RecoveryClock(3599), "59:59");
    EXPECT_EQ(UpdateEnergy::RecoveryClock(3600), "01:00:00");
    EXPECT_EQ(UpdateEnergy::RecoveryClock(90000), "25:00:00");
    EXPECT_EQ(UpdateEnergy::UnlimitedClock(86399), "23:59:59");
    EXPECT_EQ(UpdateEnergy::UnlimitedClock(86400), "1d 0h");
    EXPECT_EQ(UpdateEnergy::UnlimitedClock(2 * 86400 + 5 * 3600 + 59), "2d 5h");
}

class UpdateEnergyTest : public EnergyFixture {
protected:
    UpdateEnergyTest() {
        // The word "Full" comes from the language table, so a language has to be chosen before a
        // display is created.
        LanguageManager::Instance().Language("English");
        EnergyTemplates::Register(engine.Templates());
    }
    ~UpdateEnergyTest() override { LanguageManager::Clear(); }

    // The frame after creation lets the component fill in its texts before a test reads them.
    UpdateEnergy& Show() {
        pk::SceneObject* o = engine.Instantiate(std::string(UpdateEnergy::TemplatePath), roots.mainRoot);
        EXPECT_NE(o, nullptr);
        Frame();
        return *o->GetComponent<UpdateEnergy>();
    }
    static std::string Count(UpdateEnergy& d) { return d.energyValueTex->GetText(); }
    static std::string Time(UpdateEnergy& d) { return d.timeValueTex->GetText(); }
    static bool AddShown(UpdateEnergy& d) { return d.addButton->Owner().ActiveSelf(); }
    static bool UnlimitedShown(UpdateEnergy& d) { return d.unlimitedEnergyIconObj->ActiveSelf(); }
    static bool CountShown(UpdateEnergy& d) { return d.energyValueTex->Owner().ActiveSelf(); }
};

// The clock started 1500 s ago: two points of 600 s are due, 2 + 2 = 4, and the 300 s left over
// leave 300 s to the next, shown as 05:00. After 301 s more the fifth point reaches the cap.
TEST_F(UpdateEnergyTest, below_the_cap_it_counts_down_to_each_point_and_shows_full_at_the_cap) {
    Bag().Energy(2);
    Bag().EnergyAutoRecoveryTime(LocalIn(-1500));
    UpdateEnergy& display = Show();
    EXPECT_EQ(Count(display), "4");
    EXPECT_EQ(Time(display), "05:00");
    EXPECT_TRUE(AddShown(display));
    EXPECT_FALSE(UnlimitedShown(display));

    // Frames move the wall clock with them, as on a device.
    Run(301, 1.0);
    EXPECT_EQ(Count(display), "5");
    EXPECT_EQ(Time(display), "Full");
    EXPECT_TRUE(display.IsFull());
    EXPECT_FALSE(AddShown(display));
    // An empty stamp means that no recovery is running.
    EXPECT_EQ(Bag().EnergyAutoRecoveryTime(), "");
}

TEST_F(UpdateEnergyTest, a_spent_point_starts_the_clock_on_screen) {
    UpdateEnergy& display = Show();
    EXPECT_EQ(Count(display), "5");
    EXPECT_EQ(Time(display), "Full");
    EXPECT_FALSE(AddShown(display));

    EnergyMgr::I().ModifyEnergy(-1, true, "PauseRestart");
    // No frame has run since the change, so the display must update as the change happens rather
    // than at its next tick.
    EXPECT_EQ(Count(display), "4");
    EXPECT_EQ(Time(display), "10:00");
    EXPECT_FALSE(display.IsFull());
    EXPECT_TRUE(AddShown(display));
    Frame(60);
    EXPECT_EQ(Time(display), "09:00");
}

// At the cap the time text is bound to the language and follows it. Spending a point replaces the
// word with a clock and drops the binding, otherwise the switch to English would write "Full" over
// 10:00.
TEST_F(UpdateEnergyTest, the_full_word_follows_the_language) {
    UpdateEnergy& display = Show();
    LanguageManager::Instance().Language("German");
    EXPECT_EQ(Time(display), "Voll");
    EnergyMgr::I().ModifyEnergy(-1, true, "PauseRestart");
    LanguageManager::Instance().Language("English");
    EXPECT_EQ(Time(display), "10:00") << "the clock is not overwritten once unbound";
}

TEST_F(UpdateEnergyTest, an_unlimited_period_shows_its_own_clock_and_then_the_count_again) {
    Bag().Energy(2);
    UpdateEnergy& display = Show();
    EnergyMgr::I().ModifyUnlimitedEnergy(90000, "Reward");
    EXPECT_TRUE(UnlimitedShown(display));
    EXPECT_FALSE(CountShown(display));
    EXPECT_FALSE(AddShown(display));
    // 90000 s = 86400 + 3600, one day and one hour.
    EXPECT_EQ(Time(display), "1d 1h");

    // Lands exactly on the end of the period, which already counts as over.
    Frame(90000);
    EXPECT_FALSE(UnlimitedShown(display));
    EXPECT_TRUE(CountShown(display));
    EXPECT_EQ(Count(display), "5") << "the grant filled energy to the cap";
    EXPECT_EQ(Time(display), "Full");
}

TEST_F(UpdateEnergyTest, below_the_level_rule_energy_shows_as_unlimited) {
    DB::User->MaxLv(2);
    UpdateEnergy& display = Show();
    EXPECT_TRUE(UnlimitedShown(display));
    EXPECT_FALSE(CountShown(display));
    EXPECT_FALSE(AddShown(display));
    // This unlimited state comes from the level and has no end to count down to, so the word
    // stands in place of a clock.
    EXPECT_EQ(Time(display), "Full");
}

TEST_F(UpdateEnergyTest, regaining_focus_collects_the_time_spent_away) {
    Bag().Energy(1);
    UpdateEnergy& display = Show();
    EXPECT_EQ(Count(display), "1");
    Wait(1800);  // suspended: no frames ran
    engine.PostApplicationFocus(true);
    Frame();
    // 1800 s are exactly three recoveries, 1 + 3 = 4, so the next point is a full ten minutes
    // away.
    EXPECT_EQ(Count(display), "4");
    EXPECT_EQ(Time(display), "10:00");
}

TEST_F(UpdateEnergyTest, a_destroyed_display_stops_listening) {
    UpdateEnergy& display = Show();
    engine.Destroy(display.Owner());
    Frame();
    EXPECT_EQ(EventMgr::Count("Update.Energy"), 0u);
    EXPECT_EQ(EventMgr::Count(EnergyMgr::EventUpdateUnlimitedEnergyChange), 0u);
    // With both listener counts at zero, this change must not reach the destroyed component.
    EnergyMgr::I().ModifyEnergy(-1, true, "PauseRestart");
}

TEST_F(UpdateEnergyTest, the_add_button_is_reported) {
    Bag().Energy(2);
    UpdateEnergy& display = Show();
    TapOn(display.addButton->Owner());
    const nlohmann::json line = Last("thinkinganalytics", "Home_Button_Click");
    ASSERT_FALSE(line.is_null());
    // Searches the whole line for the button's name, so the test does not depend on which property
    // carries it.
    EXPECT_NE(line.dump().find("LifeButton"), std::string::npos) << line.dump();
}

} // namespace
