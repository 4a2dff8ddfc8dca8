/*
 * Checks when the guidance boxes open, and that each piece's box opens only once per player. The
 * checks are called directly on small hand-made boards, and the result is read from three places:
 * the return value, the top UI layer, and the player's flag with its stored copy. The fixture
 * registers the box templates, which one test leaves out on purpose to see a box fail to open.
 */
#include "GuidanceFixture.h"

#include "game/gameplay/guidance/GuidanceBoxes.h"
#include "game/gameplay/guidance/GuidenceBoxDialogs.h"

#include <functional>

namespace {

using namespace guidancetest;
using Boxes = Ornix::GamePlay::GuidanceBoxes;

class GuidanceBoxesTest : public GuidanceFixture {
protected:
    GuidanceBoxesTest() { RegisterGuidanceTemplates(engine.Templates()); }

    // The box open on the top layer, by template name; none when there is none.
    pk::SceneObject* OpenBox() const {
        // A closed box stays a child of the layer until its destruction is carried out, so
        // children waiting for that do not count as open.
        pk::SceneObject* top = UIMgr::TopRoot.Get();
        for (std::size_t i = 0; i < top->ChildCount(); ++i)
            if (!top->Child(i).IsPendingDestroy()) return &top->Child(i);
        return nullptr;
    }
    static pk::Vector2 ScreenOf(pk::SceneObject& o) {
        // Corners 0 and 2 lie opposite each other, so their average is the centre: (100, 40) and
        // (300, 100) give (200, 70).
        const auto corners = pk::RectTransform::Of(o).WorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
};

struct BoxCase {
    const char* name;
    std::function<bool(const Level&)> check;
    const char* box;  // the copy is named after the template's last part
    std::function<bool()> flag;
    const char* storeKey;
    // Adds the one piece that makes the difference to a board which otherwise equals the plain
    // one.
    std::function<void(Board&)> withPiece;
};

TEST_F(GuidanceBoxesTest, each_box_opens_on_the_first_board_with_its_piece_only) {
    const BoxCase cases[] = {
        {"wheel", Boxes::CheckPopWheelInfoBox, "WheelBox", [] { return DB::User->IsShowWheelGuidence(); },
         "User.isShowWheelGuidence", [](Board& b) { b.WheelAt({3, 3}, Wheel{1, 0, 0, 0}); }},
        {"locked piece", Boxes::CheckPopObstacleBlockInfoBox, "ObstacleBox",
         [] { return DB::User->IsShowObstacleGuidence(); }, "User.isShowObstacleGuidence",
         [](Board& b) { b.Arrow({3, 3}, Direction::Down, 2); }},
        {"saw", Boxes::CheckSawGuide, "SawBox", [] { return DB::User->IsShowSawGuidence(); },
         "User.isShowSawGuidence", [](Board& b) { b.Saw({3, 3}); }},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A board without the piece must neither open the box nor use up the player's single
        // showing.
        auto plain = Board().Arrow({0, 0}, Direction::Up).Arrow({4, 3}, Direction::Up).Build();
        EXPECT_FALSE(c.check(*plain));
        EXPECT_EQ(OpenBox(), nullptr);
        EXPECT_FALSE(c.flag());

        Board with;
        with.Arrow({0, 0}, Direction::Up).Arrow({4, 3}, Direction::Up);
        c.withPiece(with);
        auto first = with.Build();
        EXPECT_TRUE(c.check(*first));
        pk::SceneObject* box = OpenBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Name(), c.box);
        EXPECT_TRUE(c.flag());
        EXPECT_EQ(prefs.GetInt(c.storeKey, 0), 1) << "stored for the next runs";
        Run(0.5);
        // Closes the box through its real button, so the hit testing and the button's handler are
        // covered as well.
        Tap(ScreenOf(*box->Find("Panel/OkBtn")));
        Run(0.5);
        EXPECT_EQ(OpenBox(), nullptr) << "OK closes the box";

        // The board still holds the piece, so it is the stored flag that keeps the box shut now.
        EXPECT_FALSE(c.check(*first)) << "once per player";
        EXPECT_EQ(OpenBox(), nullptr);
    }
}

// Without its template (a broken build of the game) nothing opens.
TEST_F(GuidanceFixture, a_box_that_cannot_open_keeps_its_showing_for_later) {
    // Uses the base fixture, which registers no box templates. The flag must stay unset after the
    // failed opening, or the player would never get to see the box.
    auto board = Board().Saw({1, 1}).Arrow({0, 0}, Direction::Up).Build();
    EXPECT_FALSE(Boxes::CheckSawGuide(*board));
    EXPECT_FALSE(DB::User->IsShowSawGuidence());
}

TEST_F(GuidanceBoxesTest, level_box_on_the_first_level_outside_challenges) {
    struct Case {
        int maxLv;
        bool challenge;
        bool opens;
    };
    for (const Case c : {Case{1, false, true}, Case{1, true, false}, Case{2, false, false}}) {
        SCOPED_TRACE(testing::Message() << "maxLv " << c.maxLv << (c.challenge ? " challenge" : ""));
        SetLevel(c.maxLv);
        EXPECT_EQ(Boxes::CheckPopLevelBox(c.challenge), c.opens);
        pk::SceneObject* box = OpenBox();
        EXPECT_EQ(box != nullptr, c.opens);
        if (box) {
            EXPECT_EQ(box->Name(), "LevelBox");
            // The box is removed by hand, so the next case finds only what it opened itself.
            engine.Destroy(*box);
            Frame();
        }
    }
}

} // namespace
