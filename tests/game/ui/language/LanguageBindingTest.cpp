/*
 * Tests how language bindings follow LanguageManager. A binding with bAwake resolves its key and
 * subscribes when it wakes; after that a language change runs either its OnSet or the handler that
 * replaced it. The manager is shared static state, so the fixture clears it before and after each
 * test to keep subscriptions from leaking between them.
 */
#include "LanguageFixture.h"

#include "game/ui/language/LanguageBase.h"
#include "game/ui/language/LanguageTemplate.h"

#include <string>
#include <vector>

namespace {

// Records what its key resolved to at every re-resolution.
class RecordingLanguage final : public LanguageBase {
public:
    std::vector<std::string> shown;
    void OnSet() override { shown.push_back(LanguageManager::Instance().GetTextOrKey(key)); }
};

class LanguageBindingTest : public LanguageFixture {
protected:
    LanguageBindingTest() { LanguageManager::Clear(); }
    ~LanguageBindingTest() override { LanguageManager::Clear(); }

    // A binding whose key is set before it wakes, as a template sets it.
    RecordingLanguage& Bound(const std::string& key, bool bAwake = true) {
        // The name is built from the key, so a test should bind each key only once. Both values
        // are captured by copy because the builder runs at Instantiate.
        engine.Templates().Register("Label_" + key, [key, bAwake](pk::SceneObject& root) {
            auto& binding = root.AddComponent<RecordingLanguage>();
            binding.key = key;
            binding.bAwake = bAwake;
        });
        return *engine.Instantiate("Label_" + key)->GetComponent<RecordingLanguage>();
    }
};

TEST_F(LanguageBindingTest, binding_resolves_when_it_wakes_and_follows_every_change) {
    RecordingLanguage& label = Bound("hello");
    RecordingLanguage& quiet = Bound("missing", false);
    EXPECT_EQ(label.shown, std::vector<std::string>{"Hello"});

    LanguageManager::Instance().Language("German");
    EXPECT_EQ(label.shown, (std::vector<std::string>{"Hello", "Hallo"}));
    EXPECT_TRUE(quiet.shown.empty()) << "without bAwake it neither resolves nor subscribes";

    label.SetContents("missing");
    // SetContents resolves at once, and a key without an entry shows as itself.
    EXPECT_EQ(label.shown.back(), "missing");
}

TEST_F(LanguageBindingTest, a_screen_handler_replaces_the_re_resolution) {
    RecordingLanguage& label = Bound("hello");
    int formatted = 0;
    label.SetEventFunc([&formatted] { ++formatted; });
    LanguageManager::Instance().Language("German");
    EXPECT_EQ(formatted, 1);
    // The single entry dates from the wake, before the handler was set; the language change did
    // not reach OnSet.
    EXPECT_EQ(label.shown.size(), 1u);
    label.ExecuteEventFunc();
    EXPECT_EQ(formatted, 2);
}

TEST_F(LanguageBindingTest, a_destroyed_binding_is_unsubscribed) {
    RecordingLanguage& label = Bound("hello");
    int formatted = 0;
    label.SetEventFunc([&formatted] { ++formatted; });  // a free handler: only the unsubscription stops it
    pk::DestroyImmediate(label.Owner());
    LanguageManager::Instance().Language("German");
    EXPECT_EQ(formatted, 0);
}

TEST_F(LanguageBindingTest, template_binding_swaps_its_target_for_the_languages_template) {
    WriteTable("English", R"({"banner": "Banner_en"})");
    // "broken" has an entry, but no template is registered under "Nowhere", so the lookup succeeds
    // and the loading fails.
    WriteTable("German", R"({"banner": "Banner_de", "broken": "Nowhere"})");
    LanguageManager::Clear();
    for (const char* name : {"Banner_en", "Banner_de"})
        engine.Templates().Register(std::string("Language/Template/") + name, [](pk::SceneObject&) {});

    pk::SceneObject& holder = engine.CreateObject("holder");
    pk::SceneObject& placeholder = engine.CreateObject("placeholder", &holder);
    auto& binding = holder.AddComponent<LanguageTemplate>();  // wakes without a key: nothing to swap yet
    ASSERT_EQ(holder.ChildCount(), 1u);
    // The target must be set before the key, since SetContents swaps it immediately.
    binding.targetTransform = pk::Ref<pk::SceneObject>(placeholder);
    binding.SetContents("banner");
    ASSERT_EQ(holder.ChildCount(), 1u);
    EXPECT_EQ(holder.Child(0).Name(), "Banner_en");

    LanguageManager::Instance().Language("German");
    ASSERT_EQ(holder.ChildCount(), 1u);
    EXPECT_EQ(holder.Child(0).Name(), "Banner_de");
    // The binding now points at the copy it made, so the next change replaces that one instead of
    // the long-gone placeholder.
    EXPECT_EQ(binding.targetTransform.Get(), &holder.Child(0));

    binding.SetContents("broken");  // names no template: the current one stays
    ASSERT_EQ(holder.ChildCount(), 1u);
    EXPECT_EQ(holder.Child(0).Name(), "Banner_de");
}

} // namespace
