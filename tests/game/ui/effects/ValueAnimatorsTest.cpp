/*
 * Checks two components that turn passing time into values: one reports numbers from a queue of
 * timed runs, the other counts seconds down on a text and a bar. The fixtures attach listeners
 * that record what is reported, and the tests compare these records with the time that Run and
 * Frame have let pass. Both components can be held and resumed, so several tests let time pass
 * while nothing may change.
 */
#include "game/ui/controls/MText.h"
#include "game/ui/effects/FillNumber.h"
#include "game/ui/effects/TimeProgress.h"
#include "tests/game/ui/effects/EffectsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

class FillNumberTest : public EffectsFixture {
protected:
    // The listeners are attached before the first frame, so they miss nothing that starting might
    // report. That frame has no length and uses up none of a run's time.
    FillNumberTest() {
        fill = &engine.CreateObject("Fill").AddComponent<FillNumber>();
        fill->_onValueChanged.Add([this](float v) { values.push_back(v); });
        fill->OnFadeEnded.Add([this] { ++ended; });
        Frame(0.0);  // it has started
    }

    FillNumber* fill = nullptr;
    std::vector<float> values;
    int ended = 0;
};

TEST_F(FillNumberTest, runs_report_linear_values_one_after_another_and_end_on_their_end_value) {
    fill->InitFadeList({{0, 10, 0.1f}, {10, 4, 0.05f}});
    Run(0.05);
    EXPECT_NEAR(values.back(), 5.0f, 1e-3);
    EXPECT_EQ(ended, 0);
    Run(0.06);
    EXPECT_EQ(ended, 1);
    // The end value must be reported exactly, even when no frame falls on it, since listeners may
    // wait for the final number.
    EXPECT_NE(std::find(values.begin(), values.end(), 10.0f), values.end());
    Run(0.07);
    EXPECT_EQ(ended, 2);
    EXPECT_FLOAT_EQ(values.back(), 4.0f);
    // Frames that overshoot a run's end never report beyond it.
    for (float v : values) {
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 10.0f);
    }
    const auto reported = values.size();
    Run(0.1);
    EXPECT_EQ(values.size(), reported);  // nothing queued: silent
    // With the queue empty there is no run to read from, so Value falls back to 0 and does not
    // keep the last 4.
    EXPECT_FLOAT_EQ(fill->Value(), 0.0f);
}

// A length of 0 counts as complete from the start: the ratio is 1 before any frame. The next frame
// reports 7 and ends the run, without ever showing the starting 3.
TEST_F(FillNumberTest, a_run_of_no_duration_reports_its_end_at_once) {
    fill->InitFade(3, 7, 0);
    EXPECT_FLOAT_EQ(fill->Ratio(), 1.0f);
    Frame(0.01);
    EXPECT_EQ(values, std::vector<float>{7.0f});
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(fill->Queued(), 0u);
}

TEST_F(FillNumberTest, stop_holds_replay_goes_on_ratio_jumps_and_clear_reports_the_end) {
    fill->InitFade(0, 100, 1);
    Run(0.2);
    fill->Stop();
    const auto reported = values.size();
    Run(0.3);
    EXPECT_EQ(values.size(), reported);
    // Setting the ratio moves a held run: 0.5 of 0 to 100 is 50. RePlay goes on from there and not
    // from the beginning, so 0.1 s of the 1 s run brings 60.
    fill->Ratio(0.5f);
    EXPECT_FLOAT_EQ(fill->Value(), 50.0f);
    fill->RePlay();
    Frame(0.1);
    EXPECT_NEAR(values.back(), 60.0f, 1e-3);
    // Clearing in the middle of a run still tells listeners that it ended, so one waiting for the
    // end is not left hanging.
    fill->ClearModels();
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(fill->Ratio(), 0.0f);
}

class TimeProgressTest : public EffectsFixture {
protected:
    // Wires the parts by hand before any time is set. The clock starts switched off and the normal
    // look on, so a change of look comes from the component.
    TimeProgressTest() {
        pk::SceneObject& canvas = MakeCanvas().Owner();
        pk::SceneObject& o = MakeElement("Timer", canvas, {0, 0}, {200, 20});
        progress = &o.AddComponent<TimeProgress>();
        text = &MakeElement("Text", o, {0, 0}, {100, 20}).AddComponent<MText>();
        bar = &MakeImage("Bar", o, {0, 0}, {200, 20});
        clockAni = &engine.CreateObject("Clock", &o);
        normal = &engine.CreateObject("Normal", &o);
        clockAni->SetActive(false);
        progress->textTime = pk::Ref<MText>(text);
        progress->bar = pk::Ref<pk::Image>(bar);
        progress->tfClockAni = pk::Ref<pk::SceneObject>(*clockAni);
        progress->tfColorNor = pk::Ref<pk::SceneObject>(*normal);
        progress->_funcSetTime = [this](int seconds, float) { steps.push_back(seconds); };
    }

    TimeProgress* progress = nullptr;
    MText* text = nullptr;
    pk::Image* bar = nullptr;
    pk::SceneObject* clockAni = nullptr;
    pk::SceneObject* normal = nullptr;
    std::vector<int> steps;
    int done = 0;
};

// The text shows whole seconds cut off, 40.5 as 00:40, while the bar keeps the fraction, 40.5 /
// 120. Eleven seconds of play leave 29.5, shown as 29 and below the 30 at which the clock replaces
// the normal look.
TEST_F(TimeProgressTest, counts_down_paused_until_played_with_bar_text_and_the_clock_in_the_last_30_s) {
    progress->InitTime(120, 40.5f, [this] { ++done; });
    EXPECT_EQ(text->GetText(), "00:40");
    EXPECT_NEAR(bar->FillAmount(), 40.5f / 120, 1e-5);
    EXPECT_TRUE(normal->ActiveSelf());
    Run(1);
    EXPECT_EQ(text->GetText(), "00:40");  // prepared paused

    progress->Play();
    Run(11);
    EXPECT_EQ(progress->Time, 29);
    EXPECT_EQ(text->GetText(), "00:29");
    EXPECT_TRUE(clockAni->ActiveSelf());
    EXPECT_FALSE(normal->ActiveSelf());
    EXPECT_EQ(done, 0);
    Run(30);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(text->GetText(), "00:00");
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.0f);
}

// 50 + 30 is held at the maximum of 60. The flag decides whether the countdown runs afterwards:
// with true, 10.5 s pass and leave 49.5; with false, it stands still at 49 + 5 = 54.
TEST_F(TimeProgressTest, add_time_never_goes_above_the_maximum) {
    progress->InitTime(60, 50, nullptr);
    progress->AddTime(30, true);
    EXPECT_FLOAT_EQ(progress->TimeResidue(), 60.0f);
    EXPECT_EQ(text->GetText(), "01:00");
    Run(10.5);
    progress->AddTime(5, false);  // 49.5 left: whole seconds plus 5
    EXPECT_FLOAT_EQ(progress->TimeResidue(), 54.0f);
    Run(1);
    EXPECT_FLOAT_EQ(progress->TimeResidue(), 54.0f);  // not played
}

// A maximum of 0 is turned away before anything is shown, so Play has nothing to count and calls
// nothing back. Nothing left of a valid maximum is different: it is shown as empty, and the end is
// reported once it is played.
TEST_F(TimeProgressTest, a_zero_maximum_prepares_nothing_and_zero_left_ends_when_played) {
    progress->InitTime(0, 10, [this] { ++done; });
    progress->Play();
    Run(1);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(done, 0);

    progress->InitTime(30, 0, [this] { ++done; });
    EXPECT_EQ(text->GetText(), "00:00");
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.0f);
    progress->Play();
    Run(0.05);
    EXPECT_EQ(done, 1);
}

// With a single time of 20 s the countdown begins inside the last 30, so the clock shows at once.
// Kill undoes the look and drops the end callback's turn, but the maximum can still be read.
TEST_F(TimeProgressTest, kill_restores_the_normal_look_and_stops_the_countdown) {
    progress->InitTime(20, [this] { ++done; });
    EXPECT_TRUE(clockAni->ActiveSelf());
    progress->Play();
    Run(1);
    progress->Kill();
    EXPECT_FALSE(clockAni->ActiveSelf());
    EXPECT_TRUE(normal->ActiveSelf());
    Run(30);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(progress->TimeMax(), 20);
}

} // namespace
