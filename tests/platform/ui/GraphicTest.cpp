/*
 * Checks the vertices, colours and order of the draw entries that UI images produce, without
 * looking at pixels. A test builds images on a canvas, runs a frame and reads the entries back
 * from Drawn. MeshProbe components stand in the middle of that path: they note the mesh they are
 * given and then change it, which shows in what order modifiers, shadows and group alpha act.
 * Quads list their vertices from the top left clockwise, so indices 2 and 3 are the bottom edge.
 */
#include "UiFixture.h"

#include "platform/engine/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/IMeshModifier.h"
#include "platform/ui/Shadow.h"
#include "platform/storage/Resources.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace {
using pk::Color;
using Mesh = std::vector<pk::Vertex>;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};

// A mesh modifier doing whatever the test asks, noting the positions it saw.
class MeshProbe : public pk::Component, public pk::IMeshModifier {
public:
    explicit MeshProbe(std::function<void(Mesh&)> change) : _change(std::move(change)) {}
    void ModifyMesh(Mesh& vertices) override {
        // Cleared on each call, so it describes the latest mesh only. The positions are noted
        // before the change, but include what earlier modifiers did.
        seen.clear();
        for (const pk::Vertex& v : vertices) seen.push_back(v.position);
        _change(vertices);
    }
    std::vector<pk::Vector2> seen;

private:
    std::function<void(Mesh&)> _change;
};

std::function<void(Mesh&)> PaintAll(Color color) {
    return [color](Mesh& mesh) {
        // Replaces the alpha as well as the colour, which the tests on group alpha and shadows
        // rely on.
        for (pk::Vertex& v : mesh) v.color = color;
    };
}

std::function<void(Mesh&)> PaintBottom(Color color) {
    return [color](Mesh& mesh) {
        // On an empty mesh min_element returns the end, which must not be dereferenced.
        if (mesh.empty()) return;
        const float low = std::min_element(mesh.begin(), mesh.end(), [](const auto& a, const auto& b) {
                              return a.position.y < b.position.y;
                          })->position.y;
        // Exact comparison of floats works here because low is a copy of one of these very values.
        // For the bar it is -25, which picks vertices 2 and 3.
        for (pk::Vertex& v : mesh)
            if (v.position.y == low) v.color = color;
    };
}

std::vector<Color> ColoursOf(const pk::DrawList& list, const pk::DrawEntry& entry) {
    std::vector<Color> colours;
    for (const pk::Vertex& v : list.VerticesOf(entry)) colours.push_back(v.color);
    return colours;
}

class GraphicTest : public UiFixture {
protected:
    // Centred and 100 by 50, so its local corners lie at 50 and 25 either side of zero. Each call
    // makes a canvas of its own.
    pk::Image& MakeBar() { return MakeImage("bar", MakeCanvas().Owner(), {0, 0}, {100, 50}); }
};

TEST_F(GraphicTest, greyscale_images_ask_the_draw_list_for_grey_without_a_warning) {
    pk::Log::Capture log;
    auto& canvas = MakeCanvas();
    auto& plain = MakeImage("plain", canvas.Owner(), {-100, 0}, {50, 50});
    auto& grey = MakeImage("grey", canvas.Owner(), {100, 0}, {50, 50});
    grey.SetSprite("Sprites/cell");
    grey.SetGreyscale(true);
    grey.SetType(pk::Image::Type::Filled);
    grey.SetFillAmount(0.6f);  // a radial fill: several entries, all grey
    Frame();

    // One entry for the plain image and at least two for the radial fill.
    ASSERT_GE(Drawn().Size(), 3u);
    for (const pk::DrawEntry& e : Drawn().Entries())
        EXPECT_EQ(e.greyscale, e.source == grey.Id()) << "entry " << e.sequence;
    EXPECT_EQ(Drawn().Entries()[0].source, plain.Id());
    EXPECT_FALSE(log.Contains("greyscale", pk::LogLevel::Warning));
}

TEST_F(GraphicTest, a_modifier_recolours_vertices_given_in_local_units_before_group_alpha) {
    auto& image = MakeBar();
    image.Owner().AddComponent<pk::CanvasGroup>().SetAlpha(0.5f);
    auto& probe = image.Owner().AddComponent<MeshProbe>(PaintBottom(kRed));
    Frame();

    ASSERT_EQ(Drawn().Size(), 1u);
    const pk::DrawEntry& e = Drawn().Entries()[0];
    // The probe writes red with alpha 1 and the entry has 0.5, so the group's alpha is applied
    // afterwards; applied before, it would have been overwritten.
    EXPECT_EQ(ColoursOf(Drawn(), e), (std::vector<Color>{{1, 1, 1, 0.5f}, {1, 1, 1, 0.5f}, {1, 0, 0, 0.5f}, {1, 0, 0, 0.5f}}));
    EXPECT_EQ(probe.seen, (std::vector<pk::Vector2>{{-50, 25}, {50, 25}, {50, -25}, {-50, -25}}));
    EXPECT_EQ(Drawn().VerticesOf(e)[2].position, At(50, -25));
}

TEST_F(GraphicTest, modifiers_run_in_component_order_while_enabled_and_shadows_take_the_changed_mesh) {
    auto& image = MakeBar();
    auto& o = image.Owner();
    // Added ahead of the probes on purpose: the shadow must still copy the mesh as they leave it.
    auto& shadow = o.AddComponent<pk::Shadow>();
    shadow.SetEffectColor({0, 0, 0, 0.5f});
    o.AddComponent<MeshProbe>(PaintAll(kRed));
    o.AddComponent<MeshProbe>(PaintBottom({0, 0, 1, 0.5f}));
    o.AddComponent<MeshProbe>(PaintAll(kGreen)).SetEnabled(false);
    Frame();

    ASSERT_EQ(Drawn().Size(), 2u);
    const auto entries = Drawn().Entries();
    // Red everywhere, then blue at the bottom. In the opposite order all four would be red, and
    // with the disabled probe running all would be green.
    EXPECT_EQ(ColoursOf(Drawn(), entries[1]), (std::vector<Color>{kRed, kRed, {0, 0, 1, 0.5f}, {0, 0, 1, 0.5f}}));
    // The shadow keeps its own colour, with the changed vertices' alpha.
    EXPECT_EQ(ColoursOf(Drawn(), entries[0]),
              (std::vector<Color>{{0, 0, 0, 0.5f}, {0, 0, 0, 0.5f}, {0, 0, 0, 0.25f}, {0, 0, 0, 0.25f}}));
}

TEST_F(GraphicTest, a_modifier_that_changes_the_vertex_count_is_ignored_and_logged_once) {
    pk::Log::Capture log;
    auto& image = MakeBar();
    // The extra vertex makes five out of four. The whole result is dropped, blue included, so the
    // next probe starts from the white mesh and the top edge stays white.
    image.Owner().AddComponent<MeshProbe>([](Mesh& mesh) {
        for (pk::Vertex& v : mesh) v.color = kBlue;
        mesh.push_back(mesh.front());
    });
    auto& after = image.Owner().AddComponent<MeshProbe>(PaintBottom(kRed));
    Frame();
    // A second frame, after which the count must still be one error.
    Frame();

    ASSERT_EQ(Drawn().Size(), 1u);
    EXPECT_EQ(ColoursOf(Drawn(), Drawn().Entries()[0]), (std::vector<Color>{Color::White(), Color::White(), kRed, kRed}));
    EXPECT_EQ(after.seen.size(), 4u);
    EXPECT_EQ(log.Count("\"bar\"", pk::LogLevel::Error), 1);
}

} // namespace

// Sprites/cell is 128 px square; a 32 px border keeps the corners 32 units
// wide at any size, and the middle takes the rest of the texture.
TEST_F(GraphicTest, a_sliced_image_keeps_its_corners_and_stretches_its_middle) {
    pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
    auto& image = MakeImage("panel", MakeCanvas().Owner(), {0, 0}, {400, 100});
    image.SetSprite("Sprites/cell");
    image.Sliced({32, 32, 32, 32});
    Frame();

    // Three rows of three, starting at the bottom left, so entry 4 is the middle.
    ASSERT_EQ(Drawn().Size(), 9u);
    const auto corner = Drawn().VerticesOf(Drawn().Entries()[0]);  // bottom-left
    EXPECT_EQ(corner[3].position, At(-200, -50));
    EXPECT_EQ(corner[1].position, At(-168, -18));
    EXPECT_EQ(corner[3].uv, (pk::Vector2{0, 1}));
    // 32 of 128 px is 0.25 of the texture. V runs downwards, from 1 at the bottom edge, so the
    // corner's upper side is at 1 - 0.25 = 0.75.
    EXPECT_EQ(corner[1].uv, (pk::Vector2{0.25f, 0.75f}));
    const auto middle = Drawn().VerticesOf(Drawn().Entries()[4]);
    // The middle takes what the borders leave: 400 - 64 = 336 wide and 100 - 64 = 36 high.
    EXPECT_EQ(middle[0].position, At(-168, 18));
    EXPECT_EQ(middle[2].position, At(168, -18));

    // Narrower than both borders: the corners shrink alike and meet.
    pk::RectTransform::Of(image.Owner()).SetSizeDelta({40, 100});
    Frame();
    const auto left = Drawn().VerticesOf(Drawn().Entries()[0]);
    // The two borders want 64 units of a width of 40, so each gets 20: the left corner runs from
    // -20 to 0 and ends at the centre.
    EXPECT_EQ(left[1].position.x, At(0, 0).x);
}
