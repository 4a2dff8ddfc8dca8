/*
 * Tests how a value stored under a string key reaches the screen. VMManager keeps the sources and
 * listeners of each key; a label listening to one writes the value as text and passes it to a
 * comparison, whose result shows or hides an object. The comparison is first tested alone against
 * a table of operators, then together with a label and a badge built from a template. A label
 * reads its source when it starts, in the first frame, and later follows the changes it is told
 * of. The manager's state is static, so the fixture resets it after each test.
 */
#include "game/core/bindings/VMComparisonInt.h"
#include "game/core/bindings/VMManager.h"
#include "game/core/bindings/VMShowHide.h"
#include "game/ui/bindings/VMLabelInt.h"
#include "game/ui/controls/MText.h"
#include "tests/game/ui/controls/ControlsFixture.h"

#include <gtest/gtest.h>

#include <any>
#include <ostream>
#include <set>
#include <string>

namespace {

// One comparison to judge. The value stands on the left of the operator and nValue on the right,
// so ">" with nValue 3 and value 4 asks whether 4 > 3.
struct JudgeCase {
    const char* name;
    const char* kType;
    int nValue;
    int value;
    bool expected;
};
// GoogleTest finds this by name and prints the case's name in its messages instead of the raw
// bytes of the struct.
void PrintTo(const JudgeCase& c, std::ostream* os) { *os << c.name; }

class ComparisonJudge : public ::testing::TestWithParam<JudgeCase> {};

TEST_P(ComparisonJudge, ByOperator) {
    VMComparisonInt comparison;
    comparison.kType = GetParam().kType;
    comparison.nValue = GetParam().nValue;
    EXPECT_EQ(comparison.Judge(GetParam().value), GetParam().expected);
}

// Each operator is tried on a value that passes and one that fails, mostly at the limit of 3. The
// last two cases have equal numbers and still give false, so an operator that is not recognised
// never passes. The names become part of the test names and therefore have to be unique and free
// of spaces and symbols.
INSTANTIATE_TEST_SUITE_P(Cases, ComparisonJudge,
                         ::testing::Values(JudgeCase{"AtLeastEqual", ">=", 3, 3, true},
                                           JudgeCase{"AtLeastBelow", ">=", 3, 2, false},
                                           JudgeCase{"EqualHit", "==", 3, 3, true},
                                           JudgeCase{"EqualMiss", "==", 3, 4, false},
                                           JudgeCase{"Above", ">", 3, 4, true},
                                           JudgeCase{"AboveEqual", ">", 3, 3, false},
                                           JudgeCase{"Below", "<", 3, 2, true},
                                           JudgeCase{"BelowEqual", "<", 3, 3, false},
                                           JudgeCase{"AtMostEqual", "<=", 3, 3, true},
                                           JudgeCase{"AtMostAbove", "<=", 3, 4, false},
                                           JudgeCase{"NotEqualHit", "!=", 3, 4, true},
                                           JudgeCase{"NotEqualMiss", "!=", 3, 3, false},
                                           JudgeCase{"UnknownOperator", "=>", 3, 3, false},
                                           JudgeCase{"NoOperator", "", 0, 0, false}),
                         [](const ::testing::TestParamInfo<JudgeCase>& info) { return std::string(info.param.name); });

// A label bound to "gold" whose badge shows while the value is at least 4.
class BindingsTest : public ControlsFixture {
protected:
    // Drops the listeners and sources a test leaves behind, so that they cannot reach the next
    // test through the shared manager.
    ~BindingsTest() override { VMManager::Reset(); }

    // Registers a template and instantiates it at once, which runs the builder and fills text,
    // badge and label before this returns. The label has then joined its key but not started yet;
    // that takes a Frame, so a test can still change the text in between.
    void BuildLabel(const std::string& format = "", bool initSet = true) {
        engine.Templates().Register("Test/GoldLabel", [this, format, initSet](pk::SceneObject& root) {
            pk::RectTransform::Of(root);
            text = &root.AddComponent<MText>("", 20, pk::Color::White());
            badge = &MakeElement("Badge", root, {0, 0}, {10, 10});
            // The badge starts hidden, so seeing it later proves that a comparison passed.
            badge->SetActive(false);
            auto& comparison = root.AddComponent<VMComparisonInt>();
            comparison.kType = ">=";
            comparison.nValue = 4;
            // Points the component at the badge; left unset, it would show and hide the root, and
            // the label with it.
            root.AddComponent<VMShowHide>().tfRoot = pk::Ref<pk::SceneObject>(*badge);
            label = &root.AddComponent<VMLabelInt>();
            label->_key = "gold";
            label->_InitSet = initSet;
            label->format = format;
        });
        engine.Instantiate("Test/GoldLabel", &MakeCanvas().Owner());
    }

    // These are null until BuildLabel has run, and the scene owns what they point to.
    MText* text = nullptr;
    pk::SceneObject* badge = nullptr;
    VMLabelInt* label = nullptr;
};

// The text is overwritten between building and the first frame, so the "0" can only have been
// written by the label as it started.
TEST_F(BindingsTest, LabelWithoutSourceShowsZeroWhenItStarts) {
    BuildLabel();
    EXPECT_EQ(VMManager::ListenerCount("gold"), 1u);
    text->SetText("unset");
    Frame();
    EXPECT_EQ(text->GetText(), "0");
    EXPECT_FALSE(badge->ActiveSelf());  // 0 >= 4 is false
}

// The source is in place before the label starts, so 7 is read in the first frame, and 7 >= 4
// shows the badge.
TEST_F(BindingsTest, LabelShowsItsSourceThroughTheFormat) {
    VMManager::SetSource("gold", [] { return std::any(7); });
    BuildLabel("level");
    Frame();
    EXPECT_EQ(text->GetText(), "Level 7");
    EXPECT_TRUE(badge->ActiveSelf());
}

// No conversion is tried: a string "7" asked for as an int gives 0, just like a key with no
// source.
TEST_F(BindingsTest, SourceOfAnotherTypeGivesTheEmptyValue) {
    VMManager::SetSource("gold", [] { return std::any(std::string("7")); });
    EXPECT_EQ(VMManager::Get<int>("gold"), 0);
    EXPECT_EQ(VMManager::Get<std::string>("gold"), "7");
    EXPECT_EQ(VMManager::Get<int>("silver"), 0);
    VMManager::RemoveSource("gold");
    EXPECT_EQ(VMManager::Get<std::string>("gold"), "");
}

TEST_F(BindingsTest, LabelWithoutInitSetLeavesItsText) {
    BuildLabel("", false);
    text->SetText("unset");
    Frame();
    EXPECT_EQ(text->GetText(), "unset");
}

// With old and new value equal there is nothing to count through, so the text and the badge are
// right without another frame.
TEST_F(BindingsTest, EqualChangeShowsAtOnce) {
    BuildLabel();
    Frame();
    label->OnValueChanged(5, 5);
    EXPECT_EQ(text->GetText(), "5");
    EXPECT_TRUE(badge->ActiveSelf());
}

// The badge is judged on the new value, 4 >= 4, before any frame passes, while the text counts up
// from the old value. The 30 frames make 0.3 s, long enough for the count to end, and the set
// shows that each whole number from 1 to 4 appeared and nothing else, not even the 0 shown at the
// start.
TEST_F(BindingsTest, ChangeCountsThroughTheFormatAndJudgesAtOnce) {
    BuildLabel("level");
    Frame();
    VMManager::Changed<int, int>("gold", 1, 4);
    EXPECT_TRUE(badge->ActiveSelf());  // judged before the count ends
    std::set<std::string> seen;
    for (int i = 0; i < 30; ++i) {
        Frame(0.01);
        seen.insert(text->GetText());
    }
    EXPECT_EQ(text->GetText(), "Level 4");
    EXPECT_EQ(seen, (std::set<std::string>{"Level 1", "Level 2", "Level 3", "Level 4"}));

    // Listeners of another kind under the key do not hear an int change.
    VMManager::Changed<float, float>("gold", 1.0f, 2.0f);
    Frame();
    EXPECT_EQ(text->GetText(), "Level 4");
}

TEST_F(BindingsTest, ListenerStandsOnceAndLeavesWithItsComponent) {
    BuildLabel();
    // Equal to the listener the label registered itself, although it is a separate object: what
    // counts is the target and the method. Adding it again therefore leaves the count at 1, and
    // removing it takes the label's own entry away. The cast is there because the method belongs
    // to the base class.
    const VMMethod<int, int> again(static_cast<VMBase<int>*>(label), &VMBase<int>::OnValueChanged);
    VMManager::On("gold", again);
    EXPECT_EQ(VMManager::ListenerCount("gold"), 1u);
    VMManager::Off("gold", again);
    EXPECT_FALSE(VMManager::HasKey("gold"));

    // Registers the label once more, since Off has just emptied the key; otherwise the check after
    // Destroy would prove nothing.
    VMManager::On("gold", again);
    pk::Destroy(*label);
    Frame();
    EXPECT_FALSE(VMManager::HasKey("gold"));
}

// The first half passes if JudgeResult simply returns with no other component to ask. In the
// second half tfRoot is left unset, so the component acts on its own object, and True brings that
// object back even though it is inactive by then.
TEST_F(BindingsTest, ConditionWithoutResultDoesNothingAndShowHideDefaultsToItsObject) {
    pk::SceneObject& o = MakeElement("Lonely", MakeCanvas().Owner(), {0, 0}, {10, 10});
    auto& condition = o.AddComponent<VMConditionInt>();
    condition.JudgeResult(3);  // no comparison, no result

    pk::SceneObject& shown = MakeElement("Shown", o, {0, 0}, {10, 10});
    auto& showHide = shown.AddComponent<VMShowHide>();
    showHide.False("");
    EXPECT_FALSE(shown.ActiveSelf());
    showHide.True("");
    EXPECT_TRUE(shown.ActiveSelf());
}

} // namespace
