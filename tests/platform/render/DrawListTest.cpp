/*
 * Exercises the list that collects quads, strips and text for one frame and sorts them for
 * drawing. Tests add items with a sort key, sort where order matters, and read back entries,
 * through which the list finds vertices, texture names, clips and text. An entry's sequence number
 * records when it was added, so it serves both as the tie-breaker and as the way to tell which
 * item ended up where.
 */
#include "platform/render/DrawList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
using pk::DrawList;
using pk::SortKey;

// Corners run top-left, top-right, bottom-right, bottom-left with y pointing up, and tests index
// vertices by that order. Without a texture name the quad is a solid colour.
pk::Quad UnitQuad(std::string_view texture = {}) {
    pk::Quad q;
    q.corners = {pk::Vector2{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    q.texture = texture;
    return q;
}

struct SortCase {
    const char* name;
    std::vector<SortKey> added;          // in hierarchy order
    std::vector<std::uint32_t> drawn;    // positions in `added`, in drawing order
};
// GoogleTest finds this by its name and argument types and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

class DrawListSortTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(DrawListSortTest, draws_by_layer_then_order_then_hierarchy) {
    DrawList list;
    // Adding in the order of the table gives the entries sequences 0, 1, 2 and so on, which is why
    // the expected results can be written as positions in that table.
    for (SortKey key : GetParam().added) list.AddQuad(key, UnitQuad());
    list.Sort();
    std::vector<std::uint32_t> drawn;
    for (const auto& e : list.Entries()) drawn.push_back(e.sequence);
    EXPECT_EQ(drawn, GetParam().drawn);
}

// Hammer mode puts a canvas at OrderLayerConst - 1 and lifts pieces above it.
constexpr int kLift = 100;

// In ties_keep_hierarchy_order the orders are 1, 0, 1, 0, 1: positions 1 and 3 share order 0 and
// come first, then 0, 2 and 4. In canvas_between_sprites the orders are 1, 99, 101, 2, so the
// canvas at 99 follows both resting sprites and stays below the lifted one: 0, 3, 1, 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawListSortTest,
    ::testing::Values(
        SortCase{"layer_beats_order", {{1, 0}, {0, 50}, {-1, 99}}, {2, 1, 0}},
        SortCase{"order_within_a_layer", {{0, 3}, {0, -2}, {0, 1}}, {1, 2, 0}},
        SortCase{"ties_keep_hierarchy_order", {{0, 1}, {0, 0}, {0, 1}, {0, 0}, {0, 1}}, {1, 3, 0, 2, 4}},
        SortCase{"canvas_between_sprites", {{0, 1}, {0, kLift - 1}, {0, kLift + 1}, {0, 2}}, {0, 3, 1, 2}},
        SortCase{"overlay_above_every_world_layer",
                 {{pk::SortingLayers::Overlay, -5}, {1000, 1000}, {pk::SortingLayers::Default, 0}}, {2, 1, 0}},
        SortCase{"already_in_order", {{0, 0}, {0, 1}, {1, 0}}, {0, 1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawListTest, entries_carry_geometry_texture_clip_and_source) {
    DrawList list;
    pk::Quad q = UnitQuad("Sprites/cell");
    q.color = {1, 0, 0, 0.5f};
    q.clip = pk::Rect{0, 0, 10, 20};
    list.AddQuad({0, 4}, q, pk::ObjectId{7, 1});
    list.AddQuad({0, 5}, UnitQuad());

    ASSERT_EQ(list.Size(), 2u);
    const auto& tinted = list.Entries()[0];
    EXPECT_EQ(list.TextureOf(tinted), "Sprites/cell");
    EXPECT_EQ(list.ClipOf(tinted), (pk::Rect{0, 0, 10, 20}));
    EXPECT_EQ(tinted.source, (pk::ObjectId{7, 1}));
    ASSERT_EQ(list.VerticesOf(tinted).size(), 4u);
    EXPECT_EQ(list.VerticesOf(tinted)[2].position, (pk::Vector2{1, 0}));
    // Vertex 2 is the bottom right corner: its y is 0 but its texture v is 1, because v runs
    // downwards from the top of the image.
    EXPECT_EQ(list.VerticesOf(tinted)[2].uv, (pk::Vector2{1, 1}));
    EXPECT_EQ(list.VerticesOf(tinted)[2].color, (pk::Color{1, 0, 0, 0.5f}));

    const auto& solid = list.Entries()[1];
    EXPECT_EQ(list.TextureOf(solid), "");
    // The first quad's clip must not carry over to the one added after it.
    EXPECT_FALSE(list.ClipOf(solid));
}

TEST(DrawListTest, quads_carry_greyscale_and_colours_per_corner) {
    DrawList list;
    pk::Quad grey = UnitQuad("Sprites/cell");
    grey.greyscale = true;
    pk::Quad shaded = UnitQuad();
    shaded.color = pk::Color::Magenta();  // unused once corners have their own
    shaded.cornerColors = {{pk::Color::White(), pk::Color::White(), pk::Color::Black(), pk::Color::Clear()}};
    list.AddQuad({}, grey);
    list.AddQuad({}, shaded);

    // The flag belongs to the entry and not to the list, so a grey quad does not turn its
    // neighbour grey.
    EXPECT_TRUE(list.Entries()[0].greyscale);
    EXPECT_FALSE(list.Entries()[1].greyscale);
    const auto v = list.VerticesOf(list.Entries()[1]);
    EXPECT_EQ(v[0].color, pk::Color::White());
    EXPECT_EQ(v[2].color, pk::Color::Black());
    EXPECT_EQ(v[3].color, pk::Color::Clear());
    EXPECT_EQ(list.Entries()[1].color, pk::Color::White());  // the first corner's, as for strips
}

// A texture gets its number when its name is first added: a is 0 and b is 1. Clear drops the
// entries but keeps the names, so the reversed second frame reads 1, 0; numbering afresh would
// give 0, 1. Sequences do restart at 0.
TEST(DrawListTest, texture_numbers_last_across_frames) {
    DrawList list;
    list.AddQuad({}, UnitQuad("Sprites/a"));
    list.AddQuad({}, UnitQuad("Sprites/b"));
    list.Clear();
    list.AddQuad({}, UnitQuad("Sprites/b"));
    list.AddQuad({}, UnitQuad("Sprites/a"));
    EXPECT_EQ(list.TextureCount(), 2u);
    EXPECT_EQ(list.Entries()[0].texture, 1u);
    EXPECT_EQ(list.Entries()[1].texture, 0u);
    EXPECT_EQ(list.Entries()[0].sequence, 0u);
}

TEST(DrawListTest, strip_has_a_pair_of_vertices_per_point_across_its_width) {
    DrawList list;
    const pk::StripPoint points[] = {{{0, 0}, 4, {1, 1, 1, 1}},
                                     {{0, 0}, 4, {1, 1, 1, 1}},  // on top of the first: dropped
                                     {{10, 0}, 4, {1, 1, 1, 0.5f}},
                                     {{30, 0}, 2, {1, 1, 1, 0}}};
    // Four points go in, one is dropped as a duplicate, and the remaining three give two vertices
    // each, left then right.
    list.AddStrip({0, 0}, points);
    ASSERT_EQ(list.Size(), 1u);
    const auto v = list.VerticesOf(list.Entries()[0]);
    ASSERT_EQ(v.size(), 6u);
    // Along +x the left side is +y.
    EXPECT_EQ(v[0].position, (pk::Vector2{0, 2}));
    EXPECT_EQ(v[1].position, (pk::Vector2{0, -2}));
    // The width of 2 at the last point puts its sides 1 above and 1 below the line; the first
    // point's width of 4 gives 2 on either side.
    EXPECT_EQ(v[5].position, (pk::Vector2{30, -1}));
    // The u coordinate follows the length covered so far, 10 of 30, and not the point's index,
    // which would give 1/2. The v coordinate is 1 on the right side.
    EXPECT_FLOAT_EQ(v[2].uv.x, 1.0f / 3);
    EXPECT_FLOAT_EQ(v[4].uv.x, 1.0f);
    EXPECT_FLOAT_EQ(v[3].uv.y, 1.0f);
    EXPECT_FLOAT_EQ(v[4].color.a, 0.0f);
}

// A direction needs two points that differ. Coinciding points and an empty span must both leave
// the list without even an empty entry.
TEST(DrawListTest, strip_without_two_distinct_points_adds_nothing) {
    DrawList list;
    const pk::StripPoint same[] = {{{5, 5}, 1, {}}, {{5, 5}, 1, {}}};
    list.AddStrip({}, same);
    list.AddStrip({}, std::span<const pk::StripPoint>{});
    EXPECT_EQ(list.Size(), 0u);
}

TEST(DrawListTest, text_runs_are_kept_as_data) {
    DrawList list;
    list.AddText({pk::SortingLayers::Overlay, 2}, {"DejaVuSans.ttf", 24, "Level 12", {10, 100}}, pk::Color::Black(),
                 pk::Rect{0, 0, 50, 200});
    const auto& e = list.Entries()[0];
    // A null here ends the test, since the checks below read through the pointer.
    ASSERT_NE(list.TextOf(e), nullptr);
    EXPECT_EQ(e.kind, pk::DrawKind::Text);
    EXPECT_EQ(list.TextOf(e)->text, "Level 12");
    EXPECT_EQ(list.TextOf(e)->topLeft, (pk::Vector2{10, 100}));
    EXPECT_EQ(e.color, pk::Color::Black());
    EXPECT_TRUE(list.ClipOf(e));
}
// Long lists sort in runs that are merged; ties must keep the hierarchy order
// across the runs' seams too, and a second sort of the same list (its scratch
// memory reused) must agree.
TEST(DrawListLongSortTest, a_long_list_sorts_as_a_stable_sort_would) {
    std::vector<SortKey> keys;
    // The two remainders give 3 * 5 = 15 different keys for 300 entries, so each key occurs 20
    // times, spread over the whole list. That puts many equal keys far apart.
    for (std::uint32_t i = 0; i < 300; ++i) keys.push_back({static_cast<std::int32_t>(i % 3), static_cast<std::int32_t>((i * 7) % 5)});
    std::vector<std::uint32_t> expected(keys.size());
    for (std::uint32_t i = 0; i < expected.size(); ++i) expected[i] = i;
    // Sorts indices instead of keys: equal keys keep rising indices, which are the sequences the
    // list hands out, so the two results compare directly.
    std::stable_sort(expected.begin(), expected.end(), [&](std::uint32_t a, std::uint32_t b) {
        return keys[a].layer != keys[b].layer ? keys[a].layer < keys[b].layer : keys[a].order < keys[b].order;
    });
    DrawList list;
    for (int round = 0; round < 2; ++round) {
        // Clearing restarts the sequences at 0, so the second round can be held against the same
        // expected order.
        list.Clear();
        for (SortKey key : keys) list.AddQuad(key, UnitQuad());
        list.Sort();
        std::vector<std::uint32_t> drawn;
        for (const auto& e : list.Entries()) drawn.push_back(e.sequence);
        EXPECT_EQ(drawn, expected) << "round " << round;
    }
}

} // namespace
