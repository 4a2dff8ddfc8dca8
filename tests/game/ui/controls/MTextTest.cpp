/*
 * Checks what a label shows when it gets its text from a language key, from values put into
 * placeholders, or from a binding that follows the current language. The language is held by one
 * shared manager, and changing it refreshes the bound labels at once, without a frame. Some tests
 * leave it on German while others expect English from their first line, so each test has to start
 * in English.
 */
#include "game/ui/controls/LanguageText.h"
#include "game/ui/controls/MText.h"
#include "tests/game/ui/controls/ControlsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class MTextTest : public ControlsFixture {
protected:
    MText& MakeLabel() { return engine.CreateObject("Label").AddComponent<MText>(); }
    // The label comes first and the binding second; setting the key fills in the text straight
    // away, so callers can read it without running a frame.
    MText& MakeBound(const std::string& key) {
        pk::SceneObject& o = engine.CreateObject("Bound");
        MText& text = o.AddComponent<MText>();
        auto& binding = o.AddComponent<LanguageText>();
        binding.SetContents(key);
        return text;
    }
};

struct SetByCase {
    const char* key;
    std::vector<std::string> params;
    const char* shown;
};

TEST_F(MTextTest, set_by_shows_the_keys_text_formatted_by_our_own_placeholders) {
    // Placeholders are numbered from 0, so "pair" with {"3", "5"} puts 3 at {0} and 5 at {1}. A
    // key without a text stands in for its own text and is formatted in the same way.
    const SetByCase cases[] = {
        {"hello", {}, "Hello"},
        {"missing.key", {}, "missing.key"},
        {"missing {0}", {"x"}, "missing x"},  // the key itself is the format
        {"pair", {"3", "5"}, "3 of 5"},
        {"pair", {"3"}, "3 of {1}"},          // a placeholder without a value stays
        {"percent", {"x"}, "100%s x"},        // never read as a C format
        {"level", {}, "Level {0}"},           // no parameters: shown as it is
    };
    MText& label = MakeLabel();
    for (const auto& c : cases) {
        label.SetBy(c.key, c.params);
        EXPECT_EQ(label.GetText(), c.shown) << c.key;
    }
    // The variadic form turns numbers into text itself, and 2.5 gets no trailing zeros.
    label.SetBy("pair", 1, 2.5);
    EXPECT_EQ(label.GetText(), "1 of 2.5");
}

TEST_F(MTextTest, set_formats_the_bindings_text_or_zero_placeholder_without_binding) {
    MText& plain = MakeLabel();
    // Without a binding the format is a bare "{0}": no argument leaves it visible, and 42 replaces
    // it whole.
    plain.Set();
    EXPECT_EQ(plain.GetText(), "{0}");
    plain.Set(42);
    EXPECT_EQ(plain.GetText(), "42");

    MText& bound = MakeBound("level");
    EXPECT_EQ(bound.GetText(), "Level {0}");
    bound.Set(7);
    EXPECT_EQ(bound.GetText(), "Level 7");
    MText& unknown = MakeBound("no.such.key");
    // An unknown key is shown as it is, so a missing text can be spotted on the screen.
    unknown.Set();
    EXPECT_EQ(unknown.GetText(), "no.such.key");
}

TEST_F(MTextTest, a_change_of_language_refreshes_bound_labels) {
    MText& hello = MakeBound("hello");
    MText& missing = MakeBound("only.key");
    EXPECT_EQ(hello.GetText(), "Hello");

    LanguageManager::Instance().Language("German");
    EXPECT_EQ(hello.GetText(), "Hallo");
    // Neither language has this key, so the refresh must fall back to the key again instead of
    // clearing the label.
    EXPECT_EQ(missing.GetText(), "only.key");
    LanguageManager::Instance().Language("English");
    EXPECT_EQ(hello.GetText(), "Hello");
}

TEST_F(MTextTest, set_event_func_replaces_the_refresh_with_the_screens_own_formatting) {
    MText& level = MakeBound("level");
    // The function captures the label by reference, which works because the engine's object
    // outlives the calls made here.
    level.SetEventFunc([&level] { level.Set(12); });
    level.ExecuteEventFunc();
    EXPECT_EQ(level.GetText(), "Level 12");
    // The change of language runs the stored function instead of the plain refresh. Set(12) then
    // formats the new language's text, not the string on show, so "Level 12" becomes "Stufe 12"
    // and not "Stufe {0}".
    LanguageManager::Instance().Language("German");
    EXPECT_EQ(level.GetText(), "Stufe 12");

    // Without a binding there is nothing to replace or run.
    MText& plain = MakeLabel();
    plain.SetText("kept");
    plain.SetEventFunc([&plain] { plain.SetText("changed"); });
    plain.ExecuteEventFunc();
    LanguageManager::Instance().Language("English");
    EXPECT_EQ(plain.GetText(), "kept");
}

TEST_F(MTextTest, a_destroyed_label_is_no_longer_refreshed) {
    MText& hello = MakeBound("hello");
    pk::Destroy(hello.Owner());
    Frame();
    // If the destroyed label were still registered, this change would call into a dead object. The
    // fresh label below proves that the language really did change.
    LanguageManager::Instance().Language("German");
    MText& fresh = MakeBound("hello");
    EXPECT_EQ(fresh.GetText(), "Hallo");
}

} // namespace
