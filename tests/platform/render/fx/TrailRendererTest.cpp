/*
 * Drives one trail along x on a simulated clock and checks which samples it holds after each frame
 * and what strip it draws. The fixture gives the trail a lifetime of 0.5 s and a minimum distance
 * of 0.1, which the expected lists rely on. A test moves the object first and steps the clock
 * next, since the step is what takes samples; the strip is then looked up after a separate render
 * call.
 */
#include "FxFixture.h"

#include "platform/render/TrailRenderer.h"

#include <vector>

namespace {
class TrailTest : public FxTest {
protected:
    TrailTest() {
        auto& o = engine.CreateObject("Arrow");
        trail = &o.AddComponent<pk::TrailRenderer>();
        trail->SetTime(0.5f);
        trail->SetMinVertexDistance(0.1f);
        trail->SetStartWidth(0.2f);
        trail->SetEndWidth(0);
    }
    void MoveTo(float x) { trail->GetTransform().SetLocalPosition({x, 0, 0}); }
    std::vector<float> SampleXs() const {
        std::vector<float> xs;
        for (const auto& s : trail->Samples()) xs.push_back(s.position.x);
        return xs;
    }
    pk::TrailRenderer* trail = nullptr;
};

TEST_F(TrailTest, samples_when_moved_far_enough_and_expires_them_after_their_time) {
    struct Row {
        double advance;
        float x;
        bool emitting;
        std::vector<float> samples;  // oldest first, after the frame
    };
    // The steps are multiples of 0.125, which binary floating point holds exactly, so an age of
    // exactly 0.5 s counts as expired without rounding doubt. The sample at x 0.2 is taken at t
    // 0.375 and is therefore gone at t 0.875, the second row without emission.
    const std::vector<Row> rows = {
        {0.125, 0.0f, true, {0}},             // t 0.125: the first sample
        {0.125, 0.05f, true, {0}},            // closer than the minimum distance
        {0.125, 0.2f, true, {0, 0.2f}},
        {0.125, 0.25f, true, {0, 0.2f}},
        {0.125, 0.4f, true, {0.2f, 0.4f}},    // t 0.625: the first is 0.5 s old
        {0.125, 0.6f, false, {0.2f, 0.4f}},   // not emitting: nothing new
        {0.125, 0.8f, false, {0.4f}},
        {0.25, 0.8f, false, {}},              // all expired
        {0.125, 1.0f, true, {1.0f}},          // emitting again starts afresh
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        trail->SetEmitting(rows[i].emitting);
        MoveTo(rows[i].x);
        Step(rows[i].advance);
        EXPECT_EQ(SampleXs(), rows[i].samples);
    }
}

TEST_F(TrailTest, draws_one_strip_from_the_object_narrowing_and_fading_to_the_oldest_sample) {
    trail->SetStartColor({1, 0, 0, 1});
    trail->SetEndColor({1, 0, 0, 0});
    trail->SetSortingLayer(3);
    trail->SetSortingOrder(7);
    // Samples fall at t 0.125 to 0.625, so the one at x 0 reaches 0.5 s in the last step and drops
    // out. Four stay, and with the head they make five points of two vertices each.
    for (int i = 0; i <= 4; ++i) {
        MoveTo(0.5f * static_cast<float>(i));
        Step(0.125);
    }
    MoveTo(2.25f);  // moved since the last frame's sampling: the head follows the object
    renderSystem.RenderFrame();

    const auto entries = EntriesOf(*trail);
    ASSERT_EQ(entries.size(), 1u);
    const auto& e = entries[0];
    EXPECT_EQ(e.kind, pk::DrawKind::Strip);
    EXPECT_EQ(e.key, (pk::SortKey{3, 7}));
    const auto v = Frame().VerticesOf(e);
    // Head at the object, then samples at x = 2, 1.5, 1, 0.5 (ages 0 to 0.375 s).
    ASSERT_EQ(v.size(), 10u);
    const pk::Vector2 head = (v[0].position + v[1].position) * 0.5f;
    EXPECT_NEAR(head.x, 50 + 22.5f, 1e-3f);
    EXPECT_NEAR(head.y, 100, 1e-3f);
    EXPECT_NEAR(Distance(v[0].position, v[1].position), 2.0f, 1e-3f);  // 0.2 units at 10 px per unit
    EXPECT_EQ(v[0].color, (pk::Color{1, 0, 0, 1}));
    // The oldest point has used 0.375 of its 0.5 s, so a quarter is left: 0.5 px of width and an
    // alpha of 0.25.
    EXPECT_NEAR(Distance(v[8].position, v[9].position), 2.0f * (1 - 0.375f / 0.5f), 1e-3f);
    EXPECT_NEAR(v[8].color.a, 1 - 0.375f / 0.5f, 1e-4f);
    EXPECT_NEAR((v[8].position.x + v[9].position.x) * 0.5f, 50 + 5.0f, 1e-3f);
}

TEST_F(TrailTest, clear_and_disable_forget_the_samples_and_scaled_time_keeps_them) {
    for (float x : {0.0f, 1.0f, 2.0f}) {
        MoveTo(x);
        Step(0.125);
    }
    ASSERT_EQ(trail->Samples().size(), 3u);
    clock.SetTimeScale(0);
    Step(2.0);  // game time stands still: nothing expires
    EXPECT_EQ(trail->Samples().size(), 3u);
    clock.SetTimeScale(1);

    trail->Clear();
    EXPECT_TRUE(trail->Samples().empty());
    // With no samples held, the minimum distance has nothing to measure from, so x 2 is sampled
    // again although the object has not moved.
    Step(0.125);
    EXPECT_EQ(SampleXs(), (std::vector<float>{2.0f}));
    renderSystem.RenderFrame();
    EXPECT_TRUE(EntriesOf(*trail).empty());  // one point makes no strip

    MoveTo(3);
    Step(0.125);
    // The samples are read after enabling again, which shows that they are dropped and not just
    // hidden while disabled.
    trail->SetEnabled(false);
    trail->SetEnabled(true);
    EXPECT_TRUE(trail->Samples().empty());
}

TEST_F(TrailTest, a_negative_time_is_refused) {
    trail->SetTime(-1);
    EXPECT_FLOAT_EQ(trail->Time(), 0.5f);
}
} // namespace
