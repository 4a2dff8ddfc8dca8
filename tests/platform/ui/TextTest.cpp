/*
 * Tests text layout in two ways. Some tests call TextLayout::Build directly through Lay, with a
 * fixed-width measurer, so every expected width and height can be worked out by hand. Others add a
 * Text component to an element on a canvas, run one frame and read the result from the component
 * or from the null backend's draw list. The frame has to come after the setters and before the
 * checks, since the drawn entries come from the last frame. Case tables feed the parameterised
 * tests, and the PrintTo overloads let a failure show the case's name.
 */
#include "UiFixture.h"

#include "platform/ui/FontTable.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/TextMeasurer.h"

namespace {

using Lines = std::vector<std::string>;

// The stand-in measurer: every character is half the size wide, a line the size high.
pk::TextLayout Lay(std::string_view text, float width, float size = 10, pk::HorizontalWrapMode wrap = pk::HorizontalWrapMode::Wrap) {
    // Leaves richText at its default, under which tags are parsed. With the default size of 10, a
    // width of 20 holds four characters.
    pk::TextSettings s;
    s.fontSize = size;
    s.width = width;
    s.horizontalOverflow = wrap;
    pk::FixedWidthMeasurer measurer;
    return pk::TextLayout::Build(text, s, measurer, pk::FontTable::Current());
}

// Joins the pieces of each line, so a change of style within a line does not show here. A line
// without pieces gives an empty string and still counts as a line.
Lines Texts(const pk::TextLayout& layout) {
    Lines out;
    for (const auto& line : layout.lines) {
        std::string t;
        for (const auto& p : line.pieces) t += p.text;
        out.push_back(t);
    }
    return out;
}

struct BreakCase {
    const char* name;
    const char* text;
    float width;  // 5 per character at size 10
    Lines expect;
};
void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class LineBreakTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreakTest, breaks_where_expected) {
    EXPECT_EQ(Texts(Lay(GetParam().text, GetParam().width)), GetParam().expect);
}

// Widths are tested at their edges: "one two" is 7 * 5 = 35 and still fits a width of 35. At 40
// adding " three" would make 65, so the break comes before that word, and the space at the break
// is in neither line. The CJK case has three bytes to a character, yet a width of 10 takes two
// characters, so the measure must count characters and not bytes.
INSTANTIATE_TEST_SUITE_P(Table, LineBreakTest,
    ::testing::Values(
        BreakCase{"fits", "one two", 35, {"one two"}},
        BreakCase{"wraps_before_the_word_that_passes", "one two three", 40, {"one two", "three"}},
        BreakCase{"newline_always_breaks", "a\nb", 100, {"a", "b"}},
        BreakCase{"empty_line_kept", "a\n\nb", 100, {"a", "", "b"}},
        BreakCase{"a_word_wider_than_a_line_stays_whole", "abcdefghij", 20, {"abcdefghij"}},
        BreakCase{"a_long_word_between_short_ones_gets_its_own_line", "ab abcdefghij cd", 20, {"ab", "abcdefghij", "cd"}},
        BreakCase{"trailing_spaces_dropped", "ab   \ncd", 100, {"ab", "cd"}},
        BreakCase{"cjk_breaks_between_characters", "\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xb8\x96\xe7\x95\x8c", 10,
                  {"\xe4\xbd\xa0\xe5\xa5\xbd", "\xe4\xb8\x96\xe7\x95\x8c"}},
        BreakCase{"no_width_no_wrap", "one two three", 0, {"one two three"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The width of 20 passed in would hold four characters. The first line keeps all 13 and gives the
// layout its width of 65; two lines of 10 make the height.
TEST(TextLayoutTest, overflow_mode_never_wraps_and_width_is_the_widest_line) {
    const auto layout = Lay("one two three\nfour", 20, 10, pk::HorizontalWrapMode::Overflow);
    EXPECT_EQ(Texts(layout), (Lines{"one two three", "four"}));
    EXPECT_FLOAT_EQ(layout.width, 13 * 5);
    EXPECT_FLOAT_EQ(layout.height, 20);
}

TEST(TextLayoutTest, rich_text_styles_pieces_and_leaves_unknown_tags_as_written) {
    // The width is far beyond the text, so each split between pieces comes from a tag and none
    // from wrapping.
    const auto layout = Lay("a<color=#ff0000>b<b>c</b></color><size=20>d</size><i>e</i></b>", 1000);
    ASSERT_EQ(layout.lines.size(), 1u);
    const auto& p = layout.lines[0].pieces;
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].text, "a");
    // Outside a color tag the piece's colour stays unset, which differs from being set to some
    // default.
    EXPECT_FALSE(p[0].color.has_value());
    EXPECT_EQ(p[1].text, "b");
    EXPECT_EQ(*p[1].color, (pk::Color{1, 0, 0, 1}));
    EXPECT_EQ(p[2].text, "c");
    EXPECT_EQ(p[2].fontFile, pk::FontTable::Current().Resolve("DejaVuSans", true));
    EXPECT_EQ(p[3].text, "d");
    EXPECT_FLOAT_EQ(p[3].size, 20);
    // Three characters of size 10 stand before this piece, each 5 wide, so it starts at 15; its
    // own larger size affects what follows it.
    EXPECT_FLOAT_EQ(p[3].x, 15);
    // The last </b> has no open <b> left to close, so it stays in the text just like the unknown
    // <i> tags, and all of it forms one piece.
    EXPECT_EQ(p[4].text, "<i>e</i></b>");
    // The taller piece sets the line; smaller ones share its baseline.
    EXPECT_FLOAT_EQ(layout.lines[0].height, 20);
    // The ascent is 0.8 of the line's height: 0.8 * 20 = 16.
    EXPECT_FLOAT_EQ(layout.lines[0].ascent, 16);
}

// Builds the layout without Lay, because Lay offers no way to turn richText off.
TEST(TextLayoutTest, plain_mode_shows_tags) {
    pk::TextSettings s;
    s.richText = false;
    pk::FixedWidthMeasurer m;
    EXPECT_EQ(Texts(pk::TextLayout::Build("<b>x</b>", s, m, pk::FontTable::Current())), (Lines{"<b>x</b>"}));
}

struct AlignCase {
    const char* name;
    pk::TextAnchor anchor;
    pk::Vector2 expectTopLeft;  // of the first line, in canvas units from the rect's centre
};
void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }

// Takes the parameter through WithParamInterface because UiFixture already derives from
// ::testing::Test; TestWithParam would bring in a second Test base.
class TextAlignTest : public UiFixture, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTest, lines_sit_where_the_alignment_puts_them) {
    auto& canvas = MakeCanvas();
    // A 200x100 rect at the centre; "abcd" at size 20 is 40 wide, 20 high.
    auto& o = MakeElement("label", canvas.Owner(), {0, 0}, {200, 100});
    auto& text = o.AddComponent<pk::Text>("abcd", 20.0f);
    text.SetAlignment(GetParam().anchor);
    Frame();
    ASSERT_EQ(Drawn().Size(), 1u);
    const pk::TextRun* run = Drawn().TextOf(Drawn().Entries()[0]);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->text, "abcd");
    // At turns the offset from the centre into screen pixels with y pointing up, so {-100, 50}
    // becomes (260, 690).
    EXPECT_EQ(run->topLeft, At(GetParam().expectTopLeft.x, GetParam().expectTopLeft.y));
    EXPECT_FLOAT_EQ(run->pixelSize, 20);
}

// The rect reaches from -100 to 100 across and from -50 to 50 up. For lower_right the 40 by 20
// line must end at x 100 and y -50, so its top left is {100 - 40, -50 + 20} = {60, -30}.
INSTANTIATE_TEST_SUITE_P(Table, TextAlignTest,
    ::testing::Values(
        AlignCase{"upper_left", pk::TextAnchor::UpperLeft, {-100, 50}},
        AlignCase{"middle_center", pk::TextAnchor::MiddleCenter, {-20, 10}},
        AlignCase{"lower_right", pk::TextAnchor::LowerRight, {60, -30}}),
    [](const auto& info) { return std::string(info.param.name); });

struct FitCase {
    const char* name;
    const char* text;
    pk::Vector2 box;
    float min;  // 0: half the font size
    bool bestFit;
    float expectSize;
    Lines expectLines;
    bool fits;
    float preferredHeight;  // the lines at the full size and the box's width
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class BestFitTest : public UiFixture, public ::testing::WithParamInterface<FitCase> {};

// At size 20 a character is 10 wide and a line 20 high.
TEST_P(BestFitTest, the_size_shrinks_until_the_lines_fit_the_box) {
    const FitCase& c = GetParam();
    auto& canvas = MakeCanvas();
    auto& text = MakeElement("label", canvas.Owner(), {0, 0}, c.box).AddComponent<pk::Text>(c.text, 20.0f);
    text.SetBestFit(c.bestFit);
    text.SetBestFitMinSize(c.min);
    Frame();
    EXPECT_FLOAT_EQ(text.ShownFontSize(), c.expectSize);
    EXPECT_EQ(Texts(text.Layout()), c.expectLines);
    EXPECT_EQ(text.Layout().FitsIn(c.box.x, c.box.y), c.fits);
    EXPECT_FLOAT_EQ(text.FontSize(), 20) << "the font size asked for is kept";
    // A fitter sizing the box by the shrunk lines would never let them grow back.
    for (const auto mode : {pk::VerticalWrapMode::Overflow, pk::VerticalWrapMode::Truncate}) {
        // Changed after the frame, so the preferred height is asked for while the shown size is
        // still the shrunk one.
        text.SetVerticalOverflow(mode);
        EXPECT_FLOAT_EQ(text.PreferredSize(1), c.preferredHeight) << static_cast<int>(mode);
    }
}

// Expected sizes are whole numbers: "one two" has 7 characters, so size 14 makes it 49 wide in a
// box of 50, while 15 would make 52.5. "one two three" would fit 70 on one line at size 10, but
// two lines at the full 20 are expected instead. In the box 30 high those two lines need size 15,
// as 2 * 15 = 30.
INSTANTIATE_TEST_SUITE_P(Table, BestFitTest,
    ::testing::Values(
        FitCase{"fits_at_full_size", "abcd", {200, 100}, 0, true, 20, {"abcd"}, true, 20},
        FitCase{"a_long_line_shrinks_to_the_width", "abcdefghij", {80, 30}, 0, true, 16, {"abcdefghij"}, true, 20},
        FitCase{"shrinks_before_wrapping_where_one_line_fits_the_box", "one two", {50, 24}, 0, true, 14, {"one two"}, true, 40},
        FitCase{"shrinks_rather_than_wrapping_where_two_lines_fit_too", "one two", {50, 45}, 0, true, 14, {"one two"}, true, 40},
        FitCase{"wraps_at_full_size_where_one_line_needs_too_small_a_size", "one two three", {70, 45}, 0, true, 20,
                {"one two", "three"}, true, 40},
        FitCase{"wraps_at_a_smaller_size_where_full_size_lines_overflow", "one two three", {70, 30}, 0, true, 15,
                {"one two", "three"}, true, 40},
        FitCase{"a_long_word_shrinks_rather_than_breaking", "ab abcdefghij", {60, 60}, 0, true, 12, {"ab", "abcdefghij"}, true, 40},
        FitCase{"held_at_half_the_size_when_nothing_fits", "abcdefghij", {10, 10}, 0, true, 10, {"abcdefghij"}, false, 20},
        FitCase{"held_at_the_minimum_asked_for", "abcdefghij", {10, 10}, 4, true, 4, {"abcdefghij"}, false, 20},
        FitCase{"off_keeps_the_size_and_passes_the_box", "abcdefghij", {80, 30}, 0, false, 20, {"abcdefghij"}, false, 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, an_underline_runs_under_each_laid_out_line_as_long_as_its_letters) {
    auto& canvas = MakeCanvas();
    // "one" and "three" on two lines of 20 at size 20, centred in the box.
    auto& text = MakeElement("label", canvas.Owner(), {0, 0}, {60, 100}).AddComponent<pk::Text>("one three", 20.0f);
    text.SetAlignment(pk::TextAnchor::MiddleCenter);
    text.SetUnderline(true);
    Frame();
    std::vector<std::pair<float, float>> spans;  // left and right of each underline, in screen pixels
    std::vector<float> tops;
    for (const pk::DrawEntry& e : Drawn().Entries()) {
        // The text runs are in the same list as the underlines; the underlines are the quads.
        if (e.kind != pk::DrawKind::Quad) continue;
        const auto v = Drawn().VerticesOf(e);
        ASSERT_EQ(v.size(), 4u);
        spans.emplace_back(v[0].position.x, v[1].position.x);
        tops.push_back(v[0].position.y);
    }
    ASSERT_EQ(spans.size(), 2u);
    // "one" is 30 wide and "three" 50, each centred on its own, so the spans end at 15 and 25 on
    // either side of the centre.
    EXPECT_FLOAT_EQ(spans[0].first, At(-15, 0).x);
    EXPECT_FLOAT_EQ(spans[0].second, At(15, 0).x);
    EXPECT_FLOAT_EQ(spans[1].first, At(-25, 0).x);
    EXPECT_FLOAT_EQ(spans[1].second, At(25, 0).x);
    // Each just under its own line's baseline (0.8 of the line down).
    EXPECT_NEAR(tops[0], At(0, 20 - 16).y - 2, 1);
    // The two lines together reach from 20 down to -20, so the second starts at 0 and its baseline
    // lies 16 lower.
    EXPECT_NEAR(tops[1], At(0, 0 - 16).y - 2, 1);
}

TEST_F(UiFixture, text_scales_with_the_canvas_and_draws_its_effects_underneath) {
    // Twice the fixture's 720x1280 in both directions, which gives the canvas a scale of 2. At
    // assumes scale 1, so the positions below are compared with each other instead.
    ui.SetScreenSize({1440, 2560});
    auto& canvas = MakeCanvas();
    auto& o = MakeElement("label", canvas.Owner(), {0, 0}, {200, 100});
    auto& text = o.AddComponent<pk::Text>("<color=#00ff00>hi</color>", 20.0f, pk::Color{1, 1, 1, 0.5f});
    auto& shadow = o.AddComponent<pk::Shadow>();
    shadow.SetEffectColor({0, 0, 0, 1});
    shadow.SetEffectDistance({2, -2});
    o.AddComponent<pk::Outline>().SetEffectColor({0, 0, 1, 1});
    (void)text;
    Frame();
    // One shadow copy, four outline copies and the text itself. The list is in drawing order, so
    // the text at index 5 lies over its effects.
    ASSERT_EQ(Drawn().Size(), 1u + 4u + 1u);
    const auto entries = Drawn().Entries();
    const pk::TextRun* shadowRun = Drawn().TextOf(entries[0]);
    const pk::TextRun* mainRun = Drawn().TextOf(entries[5]);
    EXPECT_FLOAT_EQ(mainRun->pixelSize, 40);
    EXPECT_EQ(entries[0].color, (pk::Color{0, 0, 0, 0.5f}));   // effect colour, the text's alpha
    EXPECT_EQ(entries[1].color, (pk::Color{0, 0, 1, 0.5f}));
    EXPECT_EQ(entries[5].color, (pk::Color{0, 1, 0, 0.5f}));   // the tag's colour, the text's alpha
    EXPECT_FLOAT_EQ(shadowRun->topLeft.x - mainRun->topLeft.x, 4);  // 2 units at scale 2
    EXPECT_FLOAT_EQ(shadowRun->topLeft.y - mainRun->topLeft.y, -4);
}

} // namespace
