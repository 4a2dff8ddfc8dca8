/*
 * Checks the two lookups that reward displays rest on, the text for an item's count and the path
 * of its icon.
 */
#include "game/meta/rewards/Global.h"
#include "platform/storage/Resources.h"

#include <gtest/gtest.h>

namespace {

TEST(GlobalTest, count_texts_read_x_and_the_count_and_unlimited_minutes_as_days_hours_minutes) {
    struct Case {
        PropID id;
        int value;
        const char* text;
    };
    // A zero count gives no text. Minutes split into days of 1440, hours and the rest, and parts
    // that are zero are left out: 2881 is 2 × 1440 + 1, so it reads 2d1m without an hour part.
    const Case cases[] = {
        {PropID::Money, 5, "x5"},          {PropID::Hammer, 120, "x120"},     {PropID::Star, 0, ""},
        {PropID::UnlimitedEnergy, 0, ""},  {PropID::UnlimitedEnergy, 30, "30m"}, {PropID::UnlimitedEnergy, 90, "1h30m"},
        {PropID::UnlimitedEnergy, 1440, "1d"}, {PropID::UnlimitedEnergy, 1500, "1d1h"}, {PropID::UnlimitedEnergy, 2881, "2d1m"}, {PropID::UnlimitedEnergy, 2941, "2d1h1m"},
    };
    for (const Case& c : cases) EXPECT_EQ(Global::GetPropCountInfo(c.id, c.value), c.text) << c.value;
}

TEST(GlobalTest, every_item_has_its_icon) {
    pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
    // The expected path ends in the item's numeric id, so renumbering an item would also mean
    // renaming its icon.
    for (const PropID id : {PropID::Money, PropID::Energy, PropID::Star, PropID::Hammer, PropID::Back, PropID::Skin,
                            PropID::AdFree, PropID::UnlimitedEnergy, PropID::EnergyAutoRecoveryUpLimit})
        EXPECT_EQ(Global::GetPropSprite(id), "Sprites/Props/Prop" + std::to_string(static_cast<int>(id)));
}

} // namespace
