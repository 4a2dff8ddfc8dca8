/*
 * Checks the text form of replay actions in both directions: Parse turns text into taps, undos and
 * hammer blows or throws an error naming the bad word, and what Format writes must parse back to
 * the same cells.
 */
#include "tools/levelcheck/TapList.h"

#include <gtest/gtest.h>

using levelcheck::Action;
using levelcheck::TapList;
using levelcheck::TapListError;

TEST(TapListTest, reads_taps_undo_and_hammer) {
    // Spaces, a tab and a line break all separate actions, also at both ends.
    const auto actions = TapList::Parse("  3,4 u\th:0,12\n10,0 ");
    ASSERT_EQ(actions.size(), 4u);
    EXPECT_EQ(actions[0].ToString(), "3,4");
    EXPECT_EQ(actions[1].kind, Action::Kind::Undo);
    EXPECT_EQ(actions[2].kind, Action::Kind::Hammer);
    EXPECT_EQ(actions[2].ToString(), "h:0,12");
    EXPECT_EQ(actions[3].ToString(), "10,0");
    EXPECT_TRUE(TapList::Parse("").empty());
}

TEST(TapListTest, refuses_what_is_not_an_action_and_names_it) {
    const char* bad[] = {"3", "3,", ",4", "a,b", "-1,2", "3,4,5", "h:", "h:1", "uu", "U", "3;4", "99999999,1", "1,2x"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        try {
            // The valid tap in front makes the bad word number 2, which shows that actions are
            // counted from 1.
            TapList::Parse(std::string("0,0 ") + text);
            ADD_FAILURE() << "accepted";
        } catch (const TapListError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("action 2 \"") + text + "\""), std::string::npos) << e.what();
        }
    }
}

TEST(TapListTest, a_formatted_solution_reads_back) {
    const std::vector<Ornix::GamePlay::Vector2Int> taps = {{1, 2}, {0, 0}, {8, 13}};
    const auto actions = TapList::Parse(TapList::Format(taps));
    ASSERT_EQ(actions.size(), taps.size());
    for (std::size_t i = 0; i < taps.size(); ++i) EXPECT_TRUE(actions[i].cell == taps[i]);
}
