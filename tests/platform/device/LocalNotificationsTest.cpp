/*
 * Tests the notification scheduler through the JSON file it keeps and through its own list of
 * scheduled entries. A test builds entries with Note, passes them to a scheduler that has been
 * given its channels by Initialize, and reads the file back after each change. The last table
 * checks the conversion from Unix seconds and an offset to local ISO 8601 text, which Note also
 * uses for its date.
 */
#include "tests/platform/device/DeviceFixture.h"

#include "platform/device/LocalNotifications.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

namespace {

// Parsing throws when the file is missing, empty or broken, and GoogleTest reports that as a
// failure of the test.
nlohmann::json Read(const std::filesystem::path& file) { return nlohmann::json::parse(FileText(file)); }

// Repeat and reschedule keep their defaults here, so a test that needs them sets them itself. The
// date is always written with an offset of 3600 seconds, which is +01:00.
pk::LocalNotification Note(std::int32_t id, std::int64_t at) {
    pk::LocalNotification n;
    n.id = id;
    n.title = "Title " + std::to_string(id);
    n.body = "Body";
    n.group = "GameChannel";
    n.badgeNumber = 1;
    n.autoCancel = true;
    n.largeIcon = "_no";
    n.deliveryTime = at;
    n.date = pk::LocalNotifications::LocalIso8601(at, 3600);
    return n;
}

class LocalNotificationsTest : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder = TestFolder();
    // Only the outer folder exists at the start; the scheduler has to create the notifications
    // folder itself on its first write.
    std::filesystem::path file = folder / "notifications" / "scheduled.json";
};

TEST_F(LocalNotificationsTest, nothing_is_handed_out_before_the_channels_are_set) {
    pk::LocalNotifications scheduler(file);
    EXPECT_FALSE(scheduler.CreateNotification());
    scheduler.Initialize({{"GameChannel", "Notifications", "Generic notifications"}});
    EXPECT_TRUE(scheduler.CreateNotification());
    const auto json = Read(file);
    EXPECT_EQ(json["channels"][0]["id"], "GameChannel");
    EXPECT_EQ(json["channels"][0]["description"], "Generic notifications");
    // Initialize alone already writes the file, with the channels filled in and an empty schedule.
    EXPECT_TRUE(json["scheduled"].empty());
}

TEST_F(LocalNotificationsTest, the_file_holds_what_is_scheduled_until_it_is_cancelled) {
    pk::LocalNotifications scheduler(file);
    scheduler.Initialize({{"GameChannel", "Notifications", "Generic notifications"}});
    pk::LocalNotification daily = Note(1, 1717272000);
    daily.repeatSeconds = 86400;
    daily.reschedule = true;
    scheduler.Schedule(daily);
    scheduler.Schedule(Note(2, 1717280000));
    scheduler.Schedule(Note(2, 1717290000));  // the same id replaces the first

    auto json = Read(file);
    ASSERT_EQ(json["scheduled"].size(), 2u);
    EXPECT_EQ(json["scheduled"][0]["id"], 1);
    // 1717272000 is 20:00:00 UTC on 1 June 2024, and the 3600 seconds of offset used by Note move
    // it to 21:00:00.
    EXPECT_EQ(json["scheduled"][0]["date"], "2024-06-01T21:00:00+01:00");
    EXPECT_EQ(json["scheduled"][0]["repeatSeconds"], 86400);
    EXPECT_EQ(json["scheduled"][0]["reschedule"], true);
    EXPECT_EQ(json["scheduled"][0]["largeIcon"], "_no");
    EXPECT_EQ(json["scheduled"][1]["deliveryTime"], 1717290000);
    // An entry that does not repeat leaves the member out of the file; it is not written as zero.
    EXPECT_FALSE(json["scheduled"][1].contains("repeatSeconds"));
    // Written aside and moved over: nothing half-written stays behind.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));

    scheduler.CancelAll();
    json = Read(file);
    EXPECT_TRUE(json["scheduled"].empty());
    EXPECT_TRUE(scheduler.Scheduled().empty());
}

TEST_F(LocalNotificationsTest, an_unchanged_list_is_not_written_again) {
    // Every write goes through a new file moved over the old one, so the
    // file's identity tells whether it was written.
    const auto identity = [this] {
        struct stat st {};
        EXPECT_EQ(::stat(file.c_str(), &st), 0);
        return st.st_ino;
    };
    pk::LocalNotifications scheduler(file);
    scheduler.Initialize({{"GameChannel", "Notifications", "Generic notifications"}});
    const auto first = identity();
    scheduler.CancelAll();  // nothing was scheduled: the same list
    EXPECT_EQ(identity(), first);
    scheduler.Schedule(Note(1, 1717272000));
    // A changed list must produce a new inode, which also shows that the check above is able to
    // notice a write.
    EXPECT_NE(identity(), first);
    EXPECT_EQ(Read(file)["scheduled"].size(), 1u);
}

TEST_F(LocalNotificationsTest, a_stand_in_without_a_file_writes_nothing) {
    pk::LocalNotifications scheduler;
    scheduler.Initialize({});
    scheduler.Schedule(Note(1, 100));
    EXPECT_EQ(scheduler.Scheduled().size(), 1u);
    // The entry is kept in memory only, so the test's folder stays empty.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST(LocalIso8601Test, unix_seconds_read_as_local_wall_time_with_the_offset) {
    struct Case {
        std::int64_t unix;
        std::int64_t offset;
        const char* text;
    };
    // The offset is added to the time and also printed. 1711904400 is 17:00 UTC, so 7200 gives
    // 19:00 with +02:00, and -16200, minus four and a half hours, gives 12:30 with -04:30. The row
    // for 1704067199 crosses into a new year through its offset, and -1 has to land on the last
    // second of 1969.
    const Case cases[] = {
        {0, 0, "1970-01-01T00:00:00+00:00"},
        {1711904400, 7200, "2024-03-31T19:00:00+02:00"},
        {1711904400, -16200, "2024-03-31T12:30:00-04:30"},
        {1704067199, 3600, "2024-01-01T00:59:59+01:00"},
        {-1, 0, "1969-12-31T23:59:59+00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(pk::LocalNotifications::LocalIso8601(c.unix, c.offset), c.text) << c.unix;
}

} // namespace
