/*
 * Checks how a number is laid out over a row of sprite renderers, and how long the sprites looked
 * up for it are kept. Sprite files are written to a temporary folder that serves as the resource
 * root, so a test decides which characters have a sprite and can take one away. The map of sprites
 * and the count of live views are static and shared by the views, which is why the second test
 * follows both as views are destroyed.
 */
#include "EffectsFixture.h"

#include "game/ui/effects/NumberView.h"
#include "platform/storage/Resources.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A quarter is exact in binary, so the multiples used as positions carry no rounding.
constexpr float kUnit = 0.25f;

// Digit sprites 0-9 under a resource folder of the test's own; "-" has none.
class NumberViewTest : public EffectsTest {
protected:
    // The name of a file matters here, not its content. The names match the path given in Make,
    // where the character to show takes the place of {0}.
    NumberViewTest() {
        fs::create_directories(root / "Digits");
        for (char c = '0'; c <= '9'; ++c) std::ofstream(root / "Digits" / (std::string("num_") + c + ".svg")) << "<svg/>";
        pk::Resources::SetRoot(root);
    }
    // The root is static, so it goes back to the built-in assets before the folder is deleted. The
    // error_code form keeps a failed delete from throwing out of a destructor.
    ~NumberViewTest() override {
        pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // The renderers are created first and in order as the object's children, so Digit can find
    // renderer i as child i.
    NumberView& Make(const char* name, int renderers) {
        auto& o = engine.CreateObject(name);
        std::vector<pk::Ref<pk::SpriteRenderer>> slots;
        for (int i = 0; i < renderers; ++i)
            slots.emplace_back(&engine.CreateObject("Digit" + std::to_string(i), &o).AddComponent<pk::SpriteRenderer>());
        auto& view = o.AddComponent<NumberView>();
        view.SetRenderers(std::move(slots));
        view.SetPath("Digits/num_{0}");
        view.SetUnitWidth(kUnit);
        return view;
    }
    static pk::SpriteRenderer& Digit(const NumberView& view, std::size_t i) {
        return *view.Owner().Child(i).GetComponent<pk::SpriteRenderer>();
    }

    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders.
    const fs::path root = fs::temp_directory_path() /
                          ("pk_numbers_" + std::to_string(::getpid()) + "_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// Character i of n stands at (2 * i - (n - 1)) * kUnit. For 12 that is -0.25 and 0.25. For 1234 it
// is -0.75, -0.25 and 0.25, with no renderer left for the fourth at 0.75. One view goes through
// the cases in turn, so renderers hidden for 7 have to come back for 12 and 905.
TEST_F(NumberViewTest, digits_are_centred_two_unit_widths_apart_and_extra_renderers_hide) {
    struct Shown {
        std::string sprite;
        float x;
    };
    struct Case {
        int value;
        std::vector<Shown> shown;  // the rest of the three renderers hide
    };
    const Case cases[] = {
        {7, {{"Digits/num_7", 0}}},
        {12, {{"Digits/num_1", -kUnit}, {"Digits/num_2", kUnit}}},
        {-5, {{"", -kUnit}, {"Digits/num_5", kUnit}}},  // no sprite for "-": shown empty
        {905, {{"Digits/num_9", -2 * kUnit}, {"Digits/num_0", 0}, {"Digits/num_5", 2 * kUnit}}},
        // Too long: the first three, placed as if all four were shown.
        {1234, {{"Digits/num_1", -3 * kUnit}, {"Digits/num_2", -kUnit}, {"Digits/num_3", kUnit}}},
    };
    NumberView& view = Make("Lock", 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        view.SetValue(c.value);
        for (std::size_t i = 0; i < 3; ++i) {
            const pk::SpriteRenderer& digit = Digit(view, i);
            ASSERT_EQ(digit.Owner().ActiveSelf(), i < c.shown.size()) << "renderer " << i;
            if (i >= c.shown.size()) continue;
            EXPECT_EQ(digit.Sprite(), c.shown[i].sprite);
            EXPECT_FLOAT_EQ(digit.GetTransform().LocalPosition().x, c.shown[i].x);
            EXPECT_FLOAT_EQ(digit.GetTransform().LocalPosition().y, 0);
        }
    }
    // An entry without a value means the character was looked up and nothing found, unlike a
    // character with no entry, which has not been looked up.
    EXPECT_EQ(NumberView::NumberSprites().at('-'), std::nullopt) << "a missing sprite is remembered as none";
}

TEST_F(NumberViewTest, the_shared_sprites_go_with_the_last_live_view) {
    NumberView& a = Make("A", 2);
    NumberView& b = Make("B", 2);
    EXPECT_EQ(NumberView::InstanceCount(), 2);
    a.SetValue(42);
    // One entry per character: 4 and 2.
    EXPECT_EQ(NumberView::NumberSprites().size(), 2u);

    // The second view reads from the shared map, sprites missing on disk
    // since the first view loaded them included.
    fs::remove(root / "Digits" / "num_4.svg");
    b.SetValue(4);
    EXPECT_EQ(Digit(b, 0).Sprite(), "Digits/num_4");

    engine.Destroy(a.Owner());
    // Destroying takes effect with the frame, so one has to pass before the count is read. The map
    // stays whole while b lives and is emptied when the count reaches 0.
    Run(kStep);
    EXPECT_EQ(NumberView::InstanceCount(), 1);
    EXPECT_EQ(NumberView::NumberSprites().size(), 2u);
    engine.Destroy(b.Owner());
    Run(kStep);
    EXPECT_EQ(NumberView::InstanceCount(), 0);
    EXPECT_TRUE(NumberView::NumberSprites().empty());
}

} // namespace
