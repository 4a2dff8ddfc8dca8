/*
 * Checks two effects on UI graphics: one swaps an image's material for a shared grey one and back,
 * the other recolours mesh vertices along a gradient. Both are called directly and their results
 * read at once, so no frames are run beyond the one in the fixture. The grey tests follow which
 * material an image holds through repeated switches and a template. The gradient tests hand in
 * small quads and compare the colour at each corner.
 */
#include "EffectsFixture.h"

#include "game/ui/effects/UIGradientColor.h"
#include "game/ui/effects/UIGrayscaleImage.h"
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <memory>

namespace {

// --- UIGrayscaleImage --------------------------------------------------------

class UIGrayscaleImageTest : public EffectsTest {
protected:
    // RectTransform::Of is called for its effect on the object and its result dropped; it comes
    // before the image, which is a UI element.
    UIGrayscaleImage& Make(const char* name) {
        auto& o = engine.CreateObject(name);
        pk::RectTransform::Of(o);
        return o.AddComponent<UIGrayscaleImage>();
    }
};

TEST_F(UIGrayscaleImageTest, greying_remembers_the_first_material_and_un_greying_restores_it) {
    UIGrayscaleImage& heart = Make("Heart");
    // A material unlike both the grey and the default one, so that restoring it cannot be mistaken
    // for a reset.
    const auto glow = std::make_shared<const UIMaterial>(UIMaterial{"UI/Glow", {}});
    heart.SetMaterial(glow);

    heart.SetGrayscale(true);
    const UIGrayscaleImage::Material& grey = UIGrayscaleImage::GrayscaleMaterial();
    EXPECT_EQ(heart.GetMaterial(), grey);
    EXPECT_EQ(grey->shader, "UI/SpriteGrayscale");
    EXPECT_EQ(grey->floats.at("_EffectAmount"), 1);
    EXPECT_TRUE(heart.Greyscale()) << "the platform's image draws it grey";

    // Greying twice must not remember the grey material as the image's own. Otherwise the switch
    // back on the next line would restore grey instead of the glow.
    heart.SetGrayscale(true);
    heart.SetGrayscale(false);
    EXPECT_EQ(heart.GetMaterial(), glow);
    EXPECT_FALSE(heart.Greyscale());

    // Without a material of its own it goes back to the default one.
    UIGrayscaleImage& prop = Make("Prop");
    prop.SetGrayscale(true);
    EXPECT_EQ(prop.GetMaterial(), grey) << "one grey material for every image";
    prop.SetGrayscale(false);
    EXPECT_EQ(prop.GetMaterial(), nullptr);
}

// Here greying is asked for while the template is still being built. The copy must come out grey
// from Instantiate without another call and without a frame.
TEST_F(UIGrayscaleImageTest, a_template_greyed_image_is_grey_once_it_wakes) {
    engine.Templates().Register("Skins/Locked", [](pk::SceneObject& o) {
        pk::RectTransform::Of(o);
        o.AddComponent<UIGrayscaleImage>().SetGrayscale(true);
    });
    auto* locked = engine.Instantiate("Skins/Locked")->GetComponent<UIGrayscaleImage>();
    EXPECT_EQ(locked->GetMaterial(), UIGrayscaleImage::GrayscaleMaterial());
    EXPECT_TRUE(locked->Greyscale());
}

// --- UIGradientColor ---------------------------------------------------------

class UIGradientColorTest : public EffectsTest {
protected:
    // Red at 0 and blue at 1, so a colour tells where the gradient was read: purple is 0.5, and
    // three parts red to one part blue is 0.25.
    UIGradientColorTest() {
        effect = &engine.CreateObject("Title").AddComponent<UIGradientColor>();
        effect->gradient = pk::Keyframes<pk::Color>({{0, red}, {1, blue}});
    }
    // Corners run clockwise from the top left with y pointing up, the order in which the cases
    // list their colours. The starting grey is not on the gradient, so an untouched corner stands
    // out.
    static std::vector<pk::Vertex> Quad(float x0, float y0, float x1, float y1) {
        const pk::Color grey{0.5f, 0.5f, 0.5f, 1};
        return {{{x0, y1}, {}, grey}, {{x1, y1}, {}, grey}, {{x1, y0}, {}, grey}, {{x0, y0}, {}, grey}};
    }
    static void ExpectColor(pk::Color actual, pk::Color expected) {
        EXPECT_NEAR(actual.r, expected.r, 1e-5f);
        EXPECT_NEAR(actual.g, expected.g, 1e-5f);
        EXPECT_NEAR(actual.b, expected.b, 1e-5f);
        EXPECT_NEAR(actual.a, expected.a, 1e-5f);
    }

    const pk::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, purple{0.5f, 0, 0.5f, 1};
    UIGradientColor* effect = nullptr;
};

// A corner's place is its distance from the lower edge divided by the height, or from the left
// edge by the width, minus the offset; beyond 0 and 1 the end colours hold. Offset 0.5 puts the
// top at 1 - 0.5 = 0.5, purple, and the bottom at -0.5, red. Offset -0.25 puts the top at 1.25,
// blue, and the bottom at 0.25. A flat quad counts as place 0, so offset -0.5 gives 0.5, purple.
TEST_F(UIGradientColorTest, colours_replace_the_element_colour_along_the_chosen_axis_shifted_by_the_offset) {
    using Type = UIGradientColor::Type;
    struct Case {
        const char* name;
        Type type;
        float offset;
        std::vector<pk::Vertex> mesh;
        std::vector<pk::Color> expected;  // top-left, top-right, bottom-right, bottom-left
    };
    const pk::Color quarter{0.75f, 0, 0.25f, 1};
    const std::vector<Case> cases = {
        {"vertical", Type::Vertical, 0, Quad(-10, -20, 10, 20), {blue, blue, red, red}},
        {"horizontal", Type::Horizontal, 0, Quad(-10, -20, 10, 20), {red, blue, blue, red}},
        {"offset holds the start below 0", Type::Vertical, 0.5f, Quad(0, 0, 10, 100), {purple, purple, red, red}},
        {"negative offset", Type::Vertical, -0.25f, Quad(0, 0, 10, 100), {blue, blue, quarter, quarter}},
        // A flat element has no height to divide by: it takes the start.
        {"zero height", Type::Vertical, 0, Quad(0, 5, 10, 5), {red, red, red, red}},
        {"zero height with offset", Type::Vertical, -0.5f, Quad(0, 5, 10, 5), {purple, purple, purple, purple}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        effect->GradientType = c.type;
        effect->Offset = c.offset;
        // ModifyMesh works in place, so each case changes a copy and keeps its own mesh to compare
        // positions with.
        std::vector<pk::Vertex> mesh = c.mesh;
        effect->ModifyMesh(mesh);
        ASSERT_EQ(mesh.size(), c.expected.size());
        for (std::size_t i = 0; i < mesh.size(); ++i) {
            ExpectColor(mesh[i].color, c.expected[i]);
            EXPECT_EQ(mesh[i].position, c.mesh[i].position);
        }
    }
}

// An empty mesh has no first vertex to measure from and must come back empty.
TEST_F(UIGradientColorTest, an_inactive_effect_or_an_empty_mesh_is_left_alone) {
    std::vector<pk::Vertex> empty;
    effect->ModifyMesh(empty);
    EXPECT_TRUE(empty.empty());

    const std::vector<pk::Vertex> original = Quad(0, 0, 10, 10);
    std::vector<pk::Vertex> mesh = original;
    effect->SetEnabled(false);
    effect->ModifyMesh(mesh);
    EXPECT_EQ(mesh[0].color, original[0].color);
    // Switched on again before the object is hidden, so the last check rests on the object's state
    // alone.
    effect->SetEnabled(true);
    effect->Owner().SetActive(false);
    effect->ModifyMesh(mesh);
    EXPECT_EQ(mesh[0].color, original[0].color);
}

} // namespace
