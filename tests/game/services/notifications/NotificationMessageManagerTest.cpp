/*
 * Checks when a notification row is delivered and what the component writes as the app pauses and
 * returns. The date tests call static functions with a zone offset passed in, first a fixed one
 * and then Berlin's, so they need no component. The component tests send pause events through the
 * engine, run a frame and read the scheduler's JSON file back from the test's folder. The current
 * scheduler, the entry type and the login type are process-wide, so the fixture installs the
 * scheduler before a component is made and resets all three afterwards.
 */
#include "tests/game/services/ServicesFixture.h"

#include "game/services/notifications/NotificationMessageManager.h"
#include "platform/device/LocalNotifications.h"
#include "platform/engine/Random.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <set>
#include <string>

namespace {

using Manager = NotificationMessageManager;

// Unix seconds of a UTC reading.
std::int64_t Utc(int y, int mo, int d, int h, int mi = 0) {
    // std::tm counts years from 1900 and months from 0, so June 2024 is stored as 124 and 5.
    // timegm reads the fields as UTC, so the result does not move when the zone tests switch TZ.
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    return static_cast<std::int64_t>(timegm(&t));
}

// Seconds east of UTC, the same at every instant: 7200 stands for UTC+2 without clock changes.
Manager::OffsetAt Fixed(std::int64_t offset) {
    return [offset](std::int64_t) { return offset; };
}

// Date and delay keep their defaults, so the minutes after local midnight decide the delivery.
NotificationCfg Daily(int startDayMin) {
    NotificationCfg row;
    row.id = 1;
    row.startDayMin = startDayMin;
    return row;
}

// For the first case, 17:00 UTC is 19:00 local and local midnight was 22:00 UTC on 31 May; 1200
// minutes later is 18:00 UTC on 1 June. A time equal to now counts as gone and moves to the next
// day.
TEST(NotificationDeliveryTest, rows_deliver_by_date_delay_or_minutes_after_local_midnight) {
    const auto plus2 = Fixed(7200);
    NotificationCfg delayed;
    delayed.delayMin = 90;
    NotificationCfg dated = delayed;
    dated.date = "2024-06-02T09:30:00";
    NotificationCfg past = delayed;
    // The 90-minute delay is still set here, so an empty result shows that a past date does not
    // fall back to the delay.
    past.date = "2024-06-01T09:30:00";
    struct Case {
        const char* name;
        NotificationCfg row;
        std::int64_t now;
        std::optional<std::int64_t> at;
    };
    const Case cases[] = {
        // Local 19:00, 21:00 and exactly 20:00 with a row at 20:00 (1200 minutes).
        {"before the time: today", Daily(1200), Utc(2024, 6, 1, 17), Utc(2024, 6, 1, 18)},
        {"after the time: tomorrow", Daily(1200), Utc(2024, 6, 1, 19), Utc(2024, 6, 2, 18)},
        {"at the time: tomorrow", Daily(1200), Utc(2024, 6, 1, 18), Utc(2024, 6, 2, 18)},
        // Local 00:30 is still the local day, though UTC is on the day before.
        {"after local midnight", Daily(60), Utc(2024, 5, 31, 22, 30), Utc(2024, 5, 31, 23)},
        {"a delay counts from now", delayed, Utc(2024, 6, 1, 17), Utc(2024, 6, 1, 18, 30)},
        {"a future date wins over the delay", dated, Utc(2024, 6, 1, 17), Utc(2024, 6, 2, 7, 30)},
        {"a past date skips the row", past, Utc(2024, 6, 1, 17), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Manager::DeliveryTime(c.row, c.now, plus2), c.at) << c.name;
}

// 09:30 without an offset is 07:30 UTC at +2, while a written -03:00 makes it 12:30 UTC and the
// passed offset is ignored. A date that does not exist, hour 24, a missing time or an incomplete
// offset gives no value instead of a nearby one.
TEST(NotificationDeliveryTest, iso_dates_read_as_local_time_unless_they_name_an_offset) {
    const auto plus2 = Fixed(7200);
    struct Case {
        const char* text;
        std::optional<std::int64_t> at;
    };
    const Case cases[] = {
        {"2024-06-02T09:30:00", Utc(2024, 6, 2, 7, 30)},
        {"2024-06-02 09:30", Utc(2024, 6, 2, 7, 30)},
        {"2024-06-02T09:30:00Z", Utc(2024, 6, 2, 9, 30)},
        {"2024-06-02T09:30:00-03:00", Utc(2024, 6, 2, 12, 30)},
        {"2024-02-29T00:00:00", Utc(2024, 2, 28, 22)},
        {"2023-02-29T00:00:00", std::nullopt},
        {"2024-13-01T00:00:00", std::nullopt},
        {"2024-06-02T24:00:00", std::nullopt},
        {"2024-06-02", std::nullopt},
        {"2024-06-02T09:30:00+2", std::nullopt},
        {"tomorrow", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Manager::ParseLocalIso8601(c.text, plus2), c.at) << c.text;
}

// The machine's time-zone rules, switched per case.
class NotificationZoneTest : public ::testing::Test {
protected:
    // An unset TZ and an empty one mean different zones to the C library, so the absence of the
    // variable is remembered too.
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) _saved = tz;
        setenv("TZ", "Europe/Berlin", 1);
        // Makes the C library read TZ again; localtime_r is not required to notice a changed
        // variable by itself.
        tzset();
    }
    void TearDown() override {
        if (_saved) setenv("TZ", _saved->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    // Asks for the offset at each instant, which differs between midnight and evening on a change
    // day. The function refers to this fixture, so it must not outlive the test.
    Manager::OffsetAt Berlin() const {
        return [this](std::int64_t at) { return system.LocalOffsetSecondsAt(at); };
    }
    pk::SystemClock system;

private:
    std::optional<std::string> _saved;
};

// On 31 March local midnight is 23:00 UTC the day before, and 1200 elapsed minutes would end at
// 19:00 UTC, which is 21:00 on the wall. The expected 18:00 UTC shows that the minutes name a
// wall-clock time, not a duration.
TEST_F(NotificationZoneTest, local_midnight_plus_minutes_keeps_the_wall_clock_time_on_change_days) {
    struct Case {
        const char* name;
        std::int64_t now;
        std::int64_t at;
    };
    const Case cases[] = {
        // 2024-03-31: clocks go from 02:00 to 03:00; 20:00 local is 18:00 UTC.
        {"spring forward, paused 01:00", Utc(2024, 3, 31, 0), Utc(2024, 3, 31, 18)},
        {"spring forward, paused the evening before", Utc(2024, 3, 30, 20), Utc(2024, 3, 31, 18)},
        // 2024-10-27: clocks go from 03:00 back to 02:00; 20:00 local is 19:00 UTC.
        {"fall back, paused 00:30", Utc(2024, 10, 26, 22, 30), Utc(2024, 10, 27, 19)},
        {"fall back, paused the evening before", Utc(2024, 10, 26, 19), Utc(2024, 10, 27, 19)},
    };
    for (const Case& c : cases) EXPECT_EQ(Manager::DeliveryTime(Daily(1200), c.now, Berlin()), c.at) << c.name;
    EXPECT_EQ(pk::LocalNotifications::LocalIso8601(Utc(2024, 3, 31, 18), system.LocalOffsetSecondsAt(Utc(2024, 3, 31, 18))),
              "2024-03-31T20:00:00+02:00");
}

// The component on the game's frame, the scheduler writing into the test's folder.
class NotificationManagerTest : public ServicesFixture {
protected:
    NotificationManagerTest() {
        clock.SetWall(pk::WallClock::time_point(std::chrono::seconds(Utc(2024, 6, 1, 17))));  // 19:00 local
        clock.SetLocalOffsetSeconds(7200);
        pk::LocalNotifications::SetCurrent(&scheduler);
        StartJava();
        LogEvent::I().Init();
        // A fixed seed makes the message draws repeat from run to run.
        pk::Random::Seed(7);
    }
    // Runs before the scheduler member is destroyed, so the global pointer is cleared while its
    // target still exists.
    ~NotificationManagerTest() override {
        pk::LocalNotifications::SetCurrent(nullptr);
        Manager::sEnterType = "app";
        LogEvent::LoginType = "app";
    }

    Manager& Make() {
        // The frame lets the component finish its start before the test looks at it.
        Manager& made = engine.CreateObject("NotificationMessageManager").AddComponent<Manager>();
        Frame();
        return made;
    }
    nlohmann::json File() const { return nlohmann::json::parse(FileText(file)); }
    void Pause(bool paused) {
        engine.PostApplicationPause(paused);
        Frame();
    }
    // The last value sent wins; no value means that the property was not set at all.
    std::optional<std::string> LoginTypeSet() const {
        std::optional<std::string> last;
        for (const auto& line : Lines("thinkinganalytics"))
            if (line["call"] == "userSet" && line["user_properties"].contains("LoginType"))
                last = line["user_properties"]["LoginType"].get<std::string>();
        return last;
    }

    // Must stay declared before the scheduler, which is constructed from this path.
    std::filesystem::path file = folder / "notifications" / "scheduled.json";
    pk::LocalNotifications scheduler{file};
};

TEST_F(NotificationManagerTest, pausing_schedules_every_row_and_returning_cancels_them) {
    Manager& manager = Make();
    ASSERT_FALSE(manager.cfgs.empty());
    EXPECT_TRUE(File()["scheduled"].empty());
    EXPECT_EQ(File()["channels"][0]["id"], "GameChannel");

    Pause(true);
    EXPECT_TRUE(manager.isSetNotification);
    const auto scheduled = File()["scheduled"];
    // Stops the test on a wrong count, because the loop indexes both lists and expects the table's
    // order.
    ASSERT_EQ(scheduled.size(), manager.cfgs.size());
    for (std::size_t i = 0; i < scheduled.size(); ++i) {
        const NotificationCfg& row = manager.cfgs[i];
        EXPECT_EQ(scheduled[i]["id"], row.id);
        EXPECT_EQ(scheduled[i]["group"], "GameChannel");
        EXPECT_EQ(scheduled[i]["badgeNumber"], 1);
        EXPECT_EQ(scheduled[i]["autoCancel"], true);
        EXPECT_EQ(scheduled[i]["largeIcon"], "_no");
        EXPECT_FALSE(scheduled[i]["title"].get<std::string>().empty());
        // The key is left out for a row that does not repeat, not written as zero.
        EXPECT_EQ(scheduled[i].contains("repeatSeconds"), row.isRepeat);
        if (row.isRepeat) {
            EXPECT_EQ(scheduled[i]["repeatSeconds"], std::int64_t{row.repeatHour} * 3600);
        }
        const std::int64_t at = scheduled[i]["deliveryTime"];
        EXPECT_EQ(scheduled[i]["date"], pk::LocalNotifications::LocalIso8601(at, 7200));
        EXPECT_EQ(std::optional<std::int64_t>(at), Manager::DeliveryTime(row, Utc(2024, 6, 1, 17), Fixed(7200)));
    }
    EXPECT_EQ(Manager::lastTime, Utc(2024, 6, 1, 17));

    // A second pause without a return schedules nothing more.
    scheduler.CancelAll();
    Pause(true);
    EXPECT_TRUE(File()["scheduled"].empty());

    Pause(false);
    Frame();
    EXPECT_FALSE(manager.isSetNotification);
    EXPECT_TRUE(File()["scheduled"].empty());
    Pause(true);
    EXPECT_EQ(File()["scheduled"].size(), manager.cfgs.size());
}

// The pause still counts as handled when no row could be scheduled, so the flag is set with an
// empty schedule.
TEST_F(NotificationManagerTest, a_group_without_messages_skips_its_rows) {
    Manager& manager = Make();
    NotificationCfg orphan;
    orphan.id = 99;
    orphan.groupId = 12345;
    orphan.delayMin = 5;
    manager.cfgs = {orphan};
    Pause(true);
    EXPECT_TRUE(File()["scheduled"].empty());
    EXPECT_TRUE(manager.isSetNotification);
}

TEST_F(NotificationManagerTest, the_entry_type_says_whether_a_notification_opened_the_app) {
    Make();
    EXPECT_EQ(Manager::sEnterType, "app");
    EXPECT_EQ(LogEvent::LoginType, "app");
    EXPECT_EQ(LoginTypeSet(), "app");

    // Opened from a notification while in the background.
    Pause(true);
    // Set while paused, so it is the return that has to pick it up.
    scheduler.SetOpened(pk::LocalNotifications::Opened{2});
    Pause(false);
    EXPECT_EQ(Manager::sEnterType, "push");
    EXPECT_EQ(Manager::nNotificationId, 2);
    EXPECT_EQ(LogEvent::LoginType, "push");
    EXPECT_EQ(LoginTypeSet(), "push");
}

TEST_F(NotificationManagerTest, a_launch_from_a_notification_is_known_before_the_first_frame) {
    scheduler.SetOpened(pk::LocalNotifications::Opened{1});
    // Make() is not used because it runs a frame, which would hide a login type set too late.
    engine.CreateObject("NotificationMessageManager").AddComponent<Manager>();
    // The login events of this launch are sent before any frame runs.
    EXPECT_EQ(LogEvent::LoginType, "push");
}

TEST_F(NotificationManagerTest, messages_of_a_group_are_drawn_at_each_pause) {
    Manager& manager = Make();
    NotificationCfg row;
    row.id = 5;
    row.groupId = 1;
    row.delayMin = 10;
    manager.cfgs = {row};
    std::set<std::string> titles;
    // Twenty draws with the fixed seed have to show every message of the group; a larger group may
    // need more rounds.
    for (int i = 0; i < 20; ++i) {
        Pause(true);
        titles.insert(File()["scheduled"][0]["title"].get<std::string>());
        Pause(false);
        Frame();
    }
    int inGroup = 0;
    for (const auto& m : manager.msgs) inGroup += m.groupId == 1 ? 1 : 0;
    // Equality needs distinct titles within group 1: two messages sharing a title would make the
    // set smaller than the count.
    EXPECT_EQ(static_cast<int>(titles.size()), inGroup);
}

} // namespace
