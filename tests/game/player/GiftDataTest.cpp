/*
 * Fixes the stored text of gift records, reads it back to equal records, and checks that a bad
 * timer makes the whole read fail.
 */
#include "tests/game/core/data/StoreFixture.h"

#include "game/core/util/DateTimeExtend.h"
#include "game/player/GiftStalls.h"

#include "platform/engine/Log.h"

namespace {

using UserData::GiftData;
using UserData::GiftRecordMap;

class GiftDataTest : public StoreFixture {};

TEST_F(GiftDataTest, records_are_stored_by_field_name_and_read_back) {
    // The second record keeps its defaults, which also fixes how an unset timer is written.
    const GiftRecordMap records{{"101", GiftData{101, 122, true, 2, DateTimeExtend::Make(2024, 5, 3, 18, 0, 9)}},
                                {"7", GiftData{}}};
    LocalStoreOperator::Set("GiftStalls.recordGiftData", records);
    EXPECT_EQ(store.GetString("GiftStalls.recordGiftData"),
              R"({"101":{"id":101,"day":122,"isBuy":true,"nPop":2,"timer":"2024-05-03T18:00:09"},)"
              R"("7":{"id":0,"day":0,"isBuy":false,"nPop":0,"timer":"0001-01-01T00:00:00"}})");
    EXPECT_EQ(LocalStoreOperator::Get<GiftRecordMap>("GiftStalls.recordGiftData"), records);
}

TEST_F(GiftDataTest, a_record_with_an_unreadable_timer_is_not_read) {
    // A day that does not exist, a space instead of T, a zone suffix and plain text.
    for (const char* timer : {"2024-02-30T00:00:00", "2024-05-03 18:00:00", "2024-05-03T18:00:00Z", "soon"}) {
        SCOPED_TRACE(timer);
        pk::Log::Capture capture;
        store.SetString("k", std::string(R"({"1":{"id":1,"timer":")") + timer + "\"}}");
        EXPECT_FALSE(LocalStoreOperator::Get<GiftRecordMap>("k").has_value());
        // The record also lacks other fields, so the log must show that the timer was the cause.
        EXPECT_TRUE(capture.Contains("timer", pk::LogLevel::Error));
    }
}

} // namespace
