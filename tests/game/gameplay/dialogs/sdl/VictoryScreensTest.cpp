// The victory dialog drawn through the SDL software renderer, into PNG files
// kept in the build's "screens" folder to be looked at: before and after its
// chest reward was doubled by a video, when its multiplier rows go.
#include "tests/game/gameplay/dialogs/victory/scene/RoadFixture.h"

#include "game/core/events/EventMgr.h"
#include "game/meta/chests/LevelChestView.h"
#include "tests/SdlScreen.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Span {
    const char* name;
    float top, bottom;  // screen points, y up
};

Span SpanOf(const char* name, const pk::SceneObject& o) {
    const auto corners = pk::RectTransform::Of(const_cast<pk::SceneObject&>(o)).WorldCorners();
    return {name, corners[1].y, corners[0].y};
}

class VictoryScreensTest : public RoadFixture {
protected:
    VictoryScreensTest() { screen = std::make_unique<SdlScreen>(engine, "victory"); }
    ~VictoryScreensTest() override { screen.reset(); }

    // The widest blank band between the dialog's visible rows, from the
    // stars down to the panel's lower edge.
    static float WidestGap(const VictoryDialog& dialog, std::string* where) {
        std::vector<Span> rows{SpanOf("stars", dialog._clsReward->starItem->Owner()),
                               SpanOf("chest", *dialog.chestBoxTransform)};
        if (dialog.challengeNotice->ActiveInHierarchy()) rows.push_back(SpanOf("notice", *dialog.challengeNotice));
        for (const MButton* b : {dialog.adButton.Get(), dialog.nextButton.Get(), dialog.nextLineButton.Get()})
            if (b && b->Owner().ActiveInHierarchy()) rows.push_back(SpanOf(b->Owner().Name().c_str(), b->Owner()));
        if (dialog._clsStarAdsMultiple->Owner().ActiveInHierarchy())
            rows.push_back(SpanOf("multiplier", dialog._clsStarAdsMultiple->Owner()));
        std::sort(rows.begin(), rows.end(), [](const Span& a, const Span& b) { return a.top > b.top; });
        const Span panel = SpanOf("panel's lower edge", *dialog.root);
        rows.push_back({panel.name, panel.bottom, panel.bottom});
        float widest = 0, lowest = rows.front().bottom;
        for (std::size_t i = 1; i < rows.size(); ++i) {
            const float gap = lowest - rows[i].top;
            if (gap > widest) {
                widest = gap;
                *where = std::string("above the ") + rows[i].name;
            }
            lowest = std::min(lowest, rows[i].bottom);
        }
        return widest;
    }

    std::unique_ptr<SdlScreen> screen;
};

TEST_F(VictoryScreensTest, doubling_the_chest_reward_closes_the_rows_up_without_a_blank_band) {
    ASSERT_NE(screen->sdl, nullptr);
    WinLevel1();
    Step(2);
    VictoryDialog* dialog = Victory();
    ASSERT_NE(dialog, nullptr);
    screen->Shoot("victory_offer");
    std::string where;
    // A row's own margins, never a band a row could fill.
    constexpr float kMostBlank = 80;
    EXPECT_LE(WidestGap(*dialog, &where), kMostBlank) << where;

    EventMgr::Emit(LevelChestView::DoubleRewardKey);
    Step(0.5);
    screen->Shoot("victory_doubled");
    EXPECT_FALSE(dialog->adButton->Owner().ActiveInHierarchy());
    EXPECT_TRUE(dialog->nextButton->Owner().ActiveInHierarchy());
    EXPECT_LE(WidestGap(*dialog, &where), kMostBlank) << where;
}

} // namespace
