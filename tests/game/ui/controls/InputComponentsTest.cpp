/*
 * Checks the components that turn raw input into game events or filter it: touch and wheel
 * listening, two text filters on an input field, the gyroscope, and the outline of the camera's
 * view. The touch tests post pointer phases, run a frame for each, and compare the text log that
 * the listeners filled with the expected lines in order. The text filters are tested both directly
 * and through a live input field, whose label must follow the filtered text. The last tests
 * compare rotations and drawn vertices with values worked out from the device attitude and the
 * camera's geometry.
 */
#include "game/ui/controls/DrawViewport.h"
#include "game/ui/controls/FingerTouchRaycastListening.h"
#include "game/ui/controls/GyroscopeComponent.h"
#include "game/ui/controls/InputDelEmoji.h"
#include "game/ui/controls/LimitStringLengthByByteCount.h"
#include "game/ui/controls/MouseTouchListening.h"
#include "platform/device/Gyroscope.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/InputField.h"
#include "tests/platform/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Repeats whole byte sequences, so a multi-byte character passed as s stays intact. A count of
// zero or less gives an empty string.
std::string Repeat(std::string_view s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// A full-screen touch area that writes its events down as text.
class MouseTouchTest : public UiFixture {
protected:
    // Hooks a listener to each of the five events and lets them all write into the one log, so a
    // test can check the order across event kinds as well as the values. The closing frame lets
    // the new objects settle before input is posted.
    MouseTouchTest() {
        pk::SceneObject& c = MakeCanvas().Owner();
        area = &MakeImage("Area", c, {0, 0}, {720, 1280}).Owner();
        listening = &area->AddComponent<MouseTouchListening>();
        listening->FunTouchOptDown.AddListener([this](pk::Vector3 p) { Write("Down", p); });
        listening->FunTouchOptUp.AddListener([this](pk::Vector3 p) { Write("Up", p); });
        listening->FunTouchOptClick.AddListener([this](pk::Vector3 p) { Write("Click", p); });
        listening->FunTouchOptMove.AddListener([this](pk::Vector3 p, pk::Vector3 d) {
            std::ostringstream s;
            s << "Move " << p.x << "," << p.y << " by " << d.x << "," << d.y;
            log.lines.push_back(s.str());
        });
        listening->FunTouchOptScale.AddListener([this](pk::Vector3 centre, float amount) {
            std::ostringstream s;
            s << "Scale " << centre.x << "," << centre.y << " " << amount;
            log.lines.push_back(s.str());
        });
        Frame();
    }
    // Down, Up and Click share this writer, which also checks that their positions stay in the
    // screen plane, with z at 0.
    void Write(const char* what, pk::Vector3 p) {
        std::ostringstream s;
        s << what << " " << p.x << "," << p.y;
        EXPECT_EQ(p.z, 0);
        log.lines.push_back(s.str());
    }
    // One frame per event makes the component see the phases one after another. Finger tests pass
    // their own ids, since the default is the mouse pointer.
    void Step(pk::PointerPhase phase, pk::Vector2 at, pk::PointerId id = pk::kMousePointer) {
        Post(phase, at, id);
        Frame();
    }

    pk::SceneObject* area = nullptr;
    MouseTouchListening* listening = nullptr;
};

using Lines = std::vector<std::string>;
using pk::PointerPhase;

TEST_F(MouseTouchTest, UsesOneEventTriggerOnItsObject) {
    auto* trigger = area->GetComponent<pk::EventTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(area->GetComponents<pk::EventTrigger>().size(), 1u);
    // One PointerDown entry means the component registered once. No PointerClick entry is
    // expected, although clicks are reported: they must come from the component's own handling of
    // the press and release.
    EXPECT_EQ(trigger->CountOf(pk::EventTriggerType::PointerDown), 1u);
    EXPECT_EQ(trigger->CountOf(pk::EventTriggerType::PointerClick), 0u);
}

// The click is reported before the release, so a listener for Up can rely on Click having run
// already.
TEST_F(MouseTouchTest, TapGivesDownClickUp) {
    Tap({100, 200});
    EXPECT_EQ(log.Take(), (Lines{"Down 100,200", "Click 100,200", "Up 100,200"}));
}

// Each delta is measured from the previous position, not from the press: 130 - 100 = 30, then 140
// - 130 = 10. Once the pointer has moved, the release gives Up without Click.
TEST_F(MouseTouchTest, DragGivesMovesAndNoClick) {
    Step(PointerPhase::Down, {100, 100});
    Step(PointerPhase::Move, {130, 100});
    Step(PointerPhase::Move, {140, 110});
    Step(PointerPhase::Up, {140, 110});
    EXPECT_EQ(log.Take(), (Lines{"Down 100,100", "Move 130,100 by 30,0", "Move 140,110 by 10,10", "Up 140,110"}));
    // The flag outlives the release. The press that follows has to reset it, or the tap below
    // would lose its click.
    EXPECT_TRUE(listening->Moved());
    // The next press starts afresh.
    Tap({5, 5});
    EXPECT_EQ(log.Take(), (Lines{"Down 5,5", "Click 5,5", "Up 5,5"}));
}

// The amount is the old distance minus the new one, so 100 to 150 gives -50 and 170 to 120 gives
// 50. The centre is the midpoint before the move: with fingers at 300 and 400 it is 350, although
// the second has just gone to 450. The second press gives no Down, and Up comes only when the last
// finger leaves.
TEST_F(MouseTouchTest, PinchScalesNegativeApartPositiveTogether) {
    Step(PointerPhase::Down, {300, 600}, 0);
    Step(PointerPhase::Down, {400, 600}, 1);
    Step(PointerPhase::Move, {450, 600}, 1);  // apart: 100 -> 150
    Step(PointerPhase::Move, {280, 600}, 0);  // apart: 150 -> 170
    Step(PointerPhase::Move, {400, 600}, 1);  // together: 170 -> 120
    Step(PointerPhase::Up, {280, 600}, 0);
    Step(PointerPhase::Up, {400, 600}, 1);
    EXPECT_EQ(log.Take(), (Lines{"Down 300,600", "Scale 350,600 -50", "Scale 375,600 -20", "Scale 365,600 50",
                                 "Up 400,600"}));
    EXPECT_EQ(listening->TouchCount(), 0u);
}

// With three fingers held, a move yields neither Move nor Scale, yet all three are still counted.
TEST_F(MouseTouchTest, ThreeFingersOnlyRecord) {
    Step(PointerPhase::Down, {100, 100}, 0);
    Step(PointerPhase::Down, {200, 100}, 1);
    Step(PointerPhase::Down, {300, 100}, 2);
    Step(PointerPhase::Move, {350, 100}, 2);
    EXPECT_EQ(log.Take(), (Lines{"Down 100,100"}));
    EXPECT_EQ(listening->TouchCount(), 3u);
}

// A scroll of 0.1 becomes a scale of -50 centred on 0,0. The second frame shows that one scroll
// isn't reported twice. A cancel without movement ends in Click and Up, as a tap does, and leaves
// no touch counted.
TEST_F(MouseTouchTest, WheelScalesAndCancelEndsLikeARelease) {
    events.PostScroll(0.1f);
    Frame();
    Frame();
    EXPECT_EQ(log.Take(), (Lines{"Scale 0,0 -50"}));

    Step(PointerPhase::Down, {10, 20});
    events.PostCancelAll();
    Frame();
    EXPECT_EQ(log.Take(), (Lines{"Down 10,20", "Click 10,20", "Up 10,20"}));
    EXPECT_EQ(listening->TouchCount(), 0u);
}

// Calling the three touch methods directly must reach no listener and record no touch.
TEST_F(MouseTouchTest, RaycastPlaceholderDoesNothing) {
    auto& finger = area->AddComponent<FingerTouchRaycastListening>();
    int heard = 0;
    finger.FunTouchOptDown.AddListener([&](const RaycastHit&) { ++heard; });
    finger.TouchDown({});
    finger.TouchMove({});
    finger.TouchUp({});
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(finger.TouchCount(), 0u);
}

// --- text filters

struct LimitCase {
    // Becomes the suffix of the test's name, where GoogleTest allows only letters, digits and
    // underscores.
    const char* name;
    std::string typed;
    std::string kept;
};
// GoogleTest finds this by argument-dependent lookup and prints the short name instead of the raw
// bytes of the strings.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class ByteCountLimit : public ::testing::TestWithParam<LimitCase> {};

// The budget is 79. A one-byte character weighs 1, a two- or three-byte one 2 and a four-byte one
// 4.
TEST_P(ByteCountLimit, KeepsWholeCharactersWithinTheWeight) {
    EXPECT_EQ(LimitStringLengthByByteCount::Limit(GetParam().typed, 79), GetParam().kept);
}

// The Chinese cases turn on the odd budget: 39 characters weigh 78 and stay, while a 40th would
// make 80. In FourByteFits 75 + 4 uses up all 79, so the b is dropped. LeadingSpacesGo includes
// the three-byte ideographic space, which must be trimmed like a blank or tab.
INSTANTIATE_TEST_SUITE_P(
    Cases, ByteCountLimit,
    ::testing::Values(LimitCase{"Latin79Stay", Repeat("a", 79), Repeat("a", 79)},
                      LimitCase{"Latin80thDropped", Repeat("a", 80), Repeat("a", 79)},
                      LimitCase{"Chinese39Stay", Repeat("\xE4\xB8\xAD", 39), Repeat("\xE4\xB8\xAD", 39)},
                      LimitCase{"Chinese40thDropped", Repeat("\xE4\xB8\xAD", 40), Repeat("\xE4\xB8\xAD", 39)},
                      LimitCase{"LeadingSpacesGo", "  \t\xE3\x80\x80hi there", "hi there"},
                      LimitCase{"OnlySpaces", "   ", ""},
                      // 78 letters leave 1: a 2-byte letter (weight 2) does not fit and is not split.
                      LimitCase{"TwoByteNotSplit", Repeat("a", 78) + "\xC3\xA9", Repeat("a", 78)},
                      // 76 letters leave 3: a 4-byte emoji weighs 4 and goes whole, and all after it.
                      LimitCase{"FourByteNotSplit", Repeat("a", 76) + "\xF0\x9F\x98\x80" + "b", Repeat("a", 76)},
                      LimitCase{"FourByteFits", Repeat("a", 75) + "\xF0\x9F\x98\x80" + "b", Repeat("a", 75) + "\xF0\x9F\x98\x80"},
                      // After a 3-byte character (weight 2) exactly 77 letters fit.
                      LimitCase{"ThreeByteWeighsTwo", "\xE4\xB8\xAD" + Repeat("a", 80), "\xE4\xB8\xAD" + Repeat("a", 77)}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

class InputFilterTest : public UiFixture {
protected:
    // The field gets its label and is selected before a test adds a filter, so each filter
    // attaches to a field that already works.
    InputFilterTest() {
        pk::SceneObject& c = MakeCanvas().Owner();
        fieldObject = &MakeImage("Field", c, {0, 0}, {400, 80}).Owner();
        text = &MakeElement("Text", *fieldObject, {0, 0}, {400, 80}).AddComponent<pk::Text>();
        field = &fieldObject->AddComponent<pk::InputField>();
        field->SetTextComponent(text);
        field->OnSelect();
    }
    pk::SceneObject* fieldObject = nullptr;
    pk::Text* text = nullptr;
    pk::InputField* field = nullptr;
};

TEST_F(InputFilterTest, ByteCountLimitTrimsTheFieldAsItChanges) {
    auto& limit = fieldObject->AddComponent<LimitStringLengthByByteCount>();
    // Leading blanks go first, leaving "ab" with weight 2. The next input is judged on the whole
    // text, not on the new part alone, which would weigh only 4 and fit.
    limit.maxLen = 5;
    field->OnTextInput("  ab");
    EXPECT_EQ(field->GetText(), "ab");
    // The literal is split because c and d are hex digits and would otherwise be read as part of
    // the \xAD escape.
    field->OnTextInput("\xE4\xB8\xAD" "cd");  // weights 2 + 2 + 1 + 1: the d does not fit
    EXPECT_EQ(field->GetText(), "ab\xE4\xB8\xAD" "c");
    EXPECT_EQ(text->GetText(), field->GetText());
}

TEST_F(InputFilterTest, EmojiFilterRefusesDingbatsPrivateUseAndUnassigned) {
    auto& filter = fieldObject->AddComponent<InputDelEmoji>();
    EXPECT_EQ(filter.Patterns(), (std::vector<std::string>{R"(\p{Cs})", R"(\p{Co})", R"(\p{Cn})", R"([\u2702-\u27B0])"}));
    struct Case {
        char32_t c;
        bool accepted;
    };
    const Case cases[] = {
        {U'a', true},      {U'Z', true},       {U'7', true},      {U'\u00E9', true},  {U'\u4E2D', true},
        {U'\u2701', true}, {U'\u2702', false}, {U'\u2764', false}, {U'\u27B0', false}, {U'\u27B1', true},
        {0xE000, false},   {0xF8FF, false},    {0x10FFFD, false},  {0xD800, false},    {0x0378, false},  // unassigned
        {0x1F600, true},  // assigned emoji outside the dingbats pass, as the patterns say
    };
    for (const Case& c : cases) EXPECT_EQ(filter.Accepts(c.c), c.accepted) << std::hex << static_cast<unsigned>(c.c);

    // Only the refused character is left out; the text before and after it in the same input is
    // kept.
    field->OnTextInput("ok\xE2\x9C\x82!");  // U+2702 scissors in between
    EXPECT_EQ(field->GetText(), "ok!");
    EXPECT_EQ(text->GetText(), "ok!");
}

// --- gyroscope and viewport

TEST_F(UiFixture, GyroscopeLeavesTheObjectAloneWithoutOne) {
    pk::SceneObject& o = engine.CreateObject("Tilted");
    o.GetTransform().SetLocalRotation(15);
    auto& gyro = o.AddComponent<GyroscopeComponent>();
    Frame();
    EXPECT_FALSE(gyro.HasGyroscope());
    EXPECT_FLOAT_EQ(o.GetTransform().Rotation(), 15);
}

TEST_F(UiFixture, GyroscopeTurnsTheObjectWithTheAttitude) {
    pk::Gyroscope device;
    // Set before the component is added, because HasGyroscope is checked without a frame in
    // between.
    pk::Gyroscope::SetDevice(&device);
    pk::SceneObject& o = engine.CreateObject("Tilted");
    auto& gyro = o.AddComponent<GyroscopeComponent>();
    EXPECT_TRUE(gyro.HasGyroscope());
    Frame();
    EXPECT_TRUE(device.enabled);
    EXPECT_FLOAT_EQ(device.updateInterval, 0.1f);
    // The absolute value is compared because 180 and -180 are the same turn.
    EXPECT_NEAR(std::abs(o.GetTransform().Rotation()), 180, 1e-3);  // level device: a half turn
    const float s = std::sin(std::numbers::pi_v<float> / 4);
    // Sine and cosine of 45 degrees are equal, so s serves as both z and w of the quaternion. The
    // quarter turn adds to the half turn of the level device: 180 + 90 = 270, which reads as -90.
    device.attitude = {0, 0, s, s};  // a quarter turn about z
    Frame();
    EXPECT_NEAR(o.GetTransform().Rotation(), -90, 1e-3);
    // The device is a local object, so the global pointer to it must be cleared before it goes out
    // of scope.
    pk::Gyroscope::SetDevice(nullptr);
}

TEST_F(UiFixture, ViewportOutlineIsFourYellowLinesOnTop) {
    pk::Camera* camera = pk::Camera::Main();
    auto& outline = camera->Owner().AddComponent<DrawViewport>();
    outline.zValue = 15;
    Frame();
    std::vector<const pk::DrawEntry*> lines;
    for (const pk::DrawEntry& e : Drawn().Entries())
        if (e.kind == pk::DrawKind::Strip && e.source == outline.Id()) lines.push_back(&e);
    ASSERT_EQ(lines.size(), 4u);
    // 15 ahead with a 60 degree view: half height 15 tan 30, half width that times 720/1280;
    // the camera shows 128 pixels a unit about the screen's centre.
    const float h = 15 * std::tan(std::numbers::pi_v<float> / 6) * 128, w = h * 720 / 1280;
    // Clockwise from the upper left, with y pointing up. h is about 1108.5 and w about 623.5, so
    // the corners lie outside the 720 x 1280 screen.
    const pk::Vector2 corners[] = {{360 - w, 640 + h}, {360 + w, 640 + h}, {360 + w, 640 - h}, {360 - w, 640 - h}};
    for (std::size_t i = 0; i < 4; ++i) {
        const pk::DrawEntry& e = *lines[i];
        EXPECT_EQ(e.key.layer, pk::SortingLayers::Overlay);
        EXPECT_GT(e.color.r, 0.9f);
        EXPECT_GT(e.color.g, 0.9f);
        EXPECT_LT(e.color.b, 0.1f);
        const auto v = Drawn().VerticesOf(e);
        ASSERT_FALSE(v.empty());
        // The strip's vertices straddle its line: their mean is its middle.
        pk::Vector2 mean{0, 0};
        for (const pk::Vertex& x : v) mean = mean + x.position * (1.0f / static_cast<float>(v.size()));
        // The modulo closes the loop: edge 3 runs from the lower left corner back to the upper
        // left.
        const pk::Vector2 a = corners[i], b = corners[(i + 1) % 4];
        EXPECT_NEAR(mean.x, (a.x + b.x) / 2, 0.5) << "edge " << i;
        EXPECT_NEAR(mean.y, (a.y + b.y) / 2, 0.5) << "edge " << i;
    }
}

} // namespace
