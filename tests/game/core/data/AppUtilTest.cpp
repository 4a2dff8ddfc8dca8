/*
 * Checks that pause, focus and quit signals raised on the headless engine reach callbacks
 * registered through AppUtil. The fixture's callbacks append a word to one shared list, so a
 * single comparison proves both which signals arrived and in what order. Pauses and focus changes
 * are posted and then given a frame, while quit is called directly.
 */
#include "StoreFixture.h"

#include "game/core/data/AppUtil.h"

#include <string>
#include <vector>

namespace {

using Tolvane::DataCenter::Utility::AppUtil;

class AppUtilTest : public StoreFixture {
protected:
    // The callbacks capture this but are registered statically, so they must be removed before the
    // fixture is gone.
    ~AppUtilTest() override {
        AppUtil::RemoveOnAppPause(pause);
        AppUtil::RemoveOnAppFocus(focus);
        AppUtil::RemoveOnAppQuit(quit);
    }
    std::vector<std::string> calls;
    AppUtil::Token pause = AppUtil::OnAppPause([this](bool p) { calls.push_back(p ? "pause" : "resume"); });
    AppUtil::Token focus = AppUtil::OnAppFocus([this](bool f) { calls.push_back(f ? "focus" : "blur"); });
    AppUtil::Token quit = AppUtil::OnAppQuit([this] { calls.push_back("quit"); });
};

TEST_F(AppUtilTest, the_persistent_object_reports_pause_focus_and_quit_in_order) {
    ASSERT_NE(AppUtil::Task(), nullptr);
    EXPECT_EQ(AppUtil::Task()->Owner().Name(), AppUtil::ObjectName);
    engine.PostApplicationFocus(false);
    engine.PostApplicationPause(true);
    FrameAt(1);
    engine.PostApplicationPause(false);
    engine.PostApplicationFocus(true);
    FrameAt(2);
    engine.ApplicationQuit();
    engine.ApplicationQuit();  // the program ends once
    EXPECT_EQ(calls, (std::vector<std::string>{"blur", "pause", "resume", "focus", "quit"}));
}

TEST_F(AppUtilTest, a_removed_or_missing_quit_callback_is_not_called) {
    // The fixture's destructor removes this token again, so removing one already gone must do no
    // harm.
    AppUtil::RemoveOnAppQuit(quit);
    int other = 0;
    const AppUtil::Token kept = AppUtil::OnAppQuit([&other] { ++other; });
    AppUtil::OnAppQuit({});
    engine.ApplicationQuit();
    AppUtil::RemoveOnAppQuit(kept);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(other, 1);
}

} // namespace
