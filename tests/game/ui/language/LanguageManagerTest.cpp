/*
 * Checks how the manager picks its starting language, looks up texts, changes language and
 * notifies its subscribers, all on the fixture's small files. A test first writes its files and
 * stored choice, then constructs a manager, then reads texts or sets a language and compares the
 * result. Most use a local manager; the last one works on the shared instance and clears it before
 * and after, because that instance outlives a single test.
 */
#include "LanguageFixture.h"

#include "platform/engine/Log.h"

#include <optional>
#include <vector>

namespace {

class LanguageManagerTest : public LanguageFixture {};

TEST_F(LanguageManagerTest, starting_language_is_the_stored_choice_then_the_device_then_the_default) {
    struct Case {
        const char* what;
        const char* stored;  // nullptr: nothing stored
        const char* device;
        const char* config;  // nullptr: the fixture's list
        const char* expected;
    };
    // With "Klingon" as device and the rows English 1, Spanish 0, German 0, the device is not
    // listed, so the first row of index 0 wins: Spanish. The last case shows that a stored name
    // the list lacks does not fall through to the device: German is listed, yet English is the
    // result.
    const Case cases[] = {
        {"stored choice wins", "Spanish", "German", nullptr, "Spanish"},
        {"device language in the list", nullptr, "German", nullptr, "German"},
        {"device language not listed", nullptr, "Klingon", nullptr, "English"},
        {"no device language", nullptr, "", nullptr, "English"},
        {"first row of index 0", nullptr, "Klingon",
         R"([{"index": 1, "name": "English"}, {"index": 0, "name": "Spanish"}, {"index": 0, "name": "German"}])",
         "Spanish"},
        {"no row of index 0", nullptr, "", R"([{"index": 1, "name": "German"}])", "English"},
        {"stored name not listed", "Klingon", "German", nullptr, "English"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A choice stored by the previous case would win over the device language of this one.
        prefs.DeleteAll();
        if (c.stored) prefs.SetString(LanguageManager::LanguageIdentify, c.stored);
        if (c.config) WriteConfig(c.config);
        LanguageManager::SystemLanguage = [device = std::string(c.device)] { return device; };

        LanguageManager manager;
        EXPECT_EQ(manager.Language(), c.expected);
        // Choosing a start language must leave the store as it was: an empty text when nothing was
        // stored, even if the device decided.
        EXPECT_EQ(prefs.GetString(LanguageManager::LanguageIdentify), c.stored ? c.stored : "")
            << "the choice is stored only by the settings screen";
        // Puts the three names back for the next case; describe is left out because nothing here
        // reads it.
        if (c.config) WriteConfig(R"([{"index": 0, "name": "English"}, {"index": 1, "name": "German"},
                                     {"index": 2, "name": "Spanish"}])");
    }
}

TEST_F(LanguageManagerTest, missing_key_gives_none_and_callers_show_the_key) {
    LanguageManager manager;
    EXPECT_EQ(manager.GetLanguageDataByKey("hello"), "Hello");
    EXPECT_EQ(manager.GetLanguageDataByKey("Tip99"), std::nullopt);
    EXPECT_EQ(manager.GetTextOrKey("Tip99"), "Tip99");
    // The German table holds only "hello", so "lines" is missing there although English has it.
    manager.Language("German");
    EXPECT_EQ(manager.GetTextOrKey("lines"), "lines") << "no fallback to another language's table";
}

TEST_F(LanguageManagerTest, written_escapes_become_a_line_break_and_the_ideographic_space) {
    LanguageManager manager;
    EXPECT_EQ(manager.GetLanguageDataByKey("lines"), "one\ntwo");
    // The literal is split because a hex escape takes every hex digit that follows, and b is one.
    EXPECT_EQ(manager.GetLanguageDataByKey("wide"), "a\xE3\x80\x80" "b");
}

TEST_F(LanguageManagerTest, setting_the_current_language_neither_reloads_nor_notifies) {
    LanguageManager manager;
    int calls = 0;
    manager.AddEventHandler([&calls] { ++calls; });
    // The file changes behind the manager's back, so a reload would show up as "changed" in the
    // check below.
    WriteTable("English", R"({"hello": "changed"})");

    manager.Language("English");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(manager.GetLanguageDataByKey("hello"), "Hello");

    manager.Language("German");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(manager.GetLanguageDataByKey("hello"), "Hallo");
}

TEST_F(LanguageManagerTest, a_name_the_list_lacks_loads_english_and_notifies) {
    // Starts the manager in German, so that falling back to English is a real change and has to
    // notify.
    prefs.SetString(LanguageManager::LanguageIdentify, "German");
    LanguageManager manager;
    int calls = 0;
    manager.AddEventHandler([&calls] { ++calls; });
    manager.Language("Klingon");
    EXPECT_EQ(manager.Language(), "English");
    EXPECT_EQ(manager.GetLanguageDataByKey("hello"), "Hello");
    EXPECT_EQ(calls, 1);
}

class Listener : public pk::Component {
public:
    std::vector<int>* calls = nullptr;
    void Heard() { calls->push_back(2); }
};

TEST_F(LanguageManagerTest, handlers_run_in_order_and_those_of_destroyed_objects_are_skipped) {
    LanguageManager manager;
    std::vector<int> calls;
    auto& listener = engine.CreateObject("listener").AddComponent<Listener>();
    listener.calls = &calls;
    // Declared before the first handler because that one captures it by reference; the value is
    // filled in when the third handler is added.
    LanguageManager::HandlerId third = 0;
    manager.AddEventHandler([&] {
        calls.push_back(1);
        manager.RemoveEventHandler(third);  // removed during the notification: not called
    });
    // Binds the handler to a component, which lets the manager skip it once that component's
    // object is destroyed.
    manager.AddEventHandler(LanguageManager::EventFunc(&listener, &Listener::Heard));
    third = manager.AddEventHandler([&] { calls.push_back(3); });
    manager.AddEventHandler([&] { calls.push_back(4); });

    manager.Language("German");
    // Handler 1 removes handler 3 while the notification is running, so 3 is passed over and 4,
    // added after it, still gets its turn.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 4}));

    calls.clear();
    // Destroys the object without removing its handler first; the next notification must skip 2
    // and not call into the dead component.
    pk::DestroyImmediate(listener.Owner());
    manager.Language("Spanish");
    EXPECT_EQ(calls, (std::vector<int>{1, 4}));
}

TEST_F(LanguageManagerTest, list_keeps_file_order_and_a_repeated_name_replaces_its_row_in_place) {
    // The third row repeats "Spanish", so it overwrites the first row's description and keeps its
    // position: two rows remain, with Castellano in front.
    WriteConfig(R"([{"index": 0, "name": "Spanish", "describe": "Español"},
                    {"index": 1, "name": "English", "describe": "English"},
                    {"index": 2, "name": "Spanish", "describe": "Castellano"}])");
    LanguageManager manager;
    EXPECT_EQ(manager.GetLanguagesName(), (std::vector<std::string>{"Spanish", "English"}));
    EXPECT_EQ(manager.GetLanguagesDescribe(), (std::vector<std::string>{"Castellano", "English"}));
    EXPECT_EQ(manager.GetLanguageName(1), "English");
    // Index 7 is past the two rows, and the answer is then the fixed text "en", not an empty one.
    EXPECT_EQ(manager.GetLanguageName(7), "en");
}

TEST_F(LanguageManagerTest, language_names_that_would_leave_the_tables_folder_are_refused) {
    // These two files lie exactly where the refused names lead: "../secret" climbs from Languages
    // to Json/Other, and "Deep/../../../secret" ends in Json. If either name were followed,
    // "hello" would read "outside".
    Write("Json/Other/secret.json", R"({"hello": "outside"})");
    Write("Json/secret.json", R"({"hello": "outside"})");
    WriteConfig(R"([{"index": 0, "name": "../secret"}, {"index": 0, "name": "Deep/../../../secret"},
                    {"index": 0, "name": "/tmp/secret"}, {"index": 1, "name": "German"}])");
    prefs.SetString(LanguageManager::LanguageIdentify, "../secret");
    pk::Log::Capture log;
    LanguageManager manager;
    EXPECT_TRUE(log.Contains("refused language name", pk::LogLevel::Error));
    EXPECT_EQ(manager.GetLanguagesName(), std::vector<std::string>{"German"});
    // Only German is left and its index is 1, so there is no default row, and the stored name was
    // refused too; English is loaded although the list lacks it.
    EXPECT_EQ(manager.Language(), "English");
    EXPECT_EQ(manager.GetLanguageDataByKey("hello"), "Hello");
}

TEST_F(LanguageManagerTest, downloaded_tables_come_first_and_a_bad_one_gives_way) {
    Write("data/1.0.0/Json/Other/Languages/German.json", R"({"hello": "Servus"})");
    // The value is a number where a text is needed, so the downloaded table is refused and the
    // packaged one supplies "Hola".
    Write("data/1.0.0/Json/Other/Languages/Spanish.json", R"({"hello": 7})");
    LanguageManager manager;
    manager.Language("German");
    EXPECT_EQ(manager.GetLanguageDataByKey("hello"), "Servus");
    // Opened after the German load, so the error found below can only come from the Spanish one.
    pk::Log::Capture log;
    manager.Language("Spanish");
    EXPECT_EQ(manager.GetLanguageDataByKey("hello"), "Hola");
    EXPECT_TRUE(log.Contains("downloaded file refused", pk::LogLevel::Error));
}

TEST_F(LanguageManagerTest, missing_list_and_table_leave_every_key_showing_itself) {
    // Takes away the list and all tables at once; construction still has to succeed, with English
    // as the language.
    std::filesystem::remove_all(root / "Json");
    pk::Log::Capture log;
    LanguageManager manager;
    EXPECT_EQ(manager.Language(), "English");
    EXPECT_EQ(manager.GetTextOrKey("hello"), "hello");
    EXPECT_TRUE(log.Contains("no language list", pk::LogLevel::Error));
    EXPECT_TRUE(log.Contains("no language table", pk::LogLevel::Error));
}

TEST_F(LanguageManagerTest, clear_builds_a_new_instance_without_the_old_subscribers) {
    // An earlier user may have left an instance that read other files, so this test begins with a
    // new one.
    LanguageManager::Clear();
    int calls = 0;
    LanguageManager::Instance().AddEventHandler([&calls] {
        ++calls;
        LanguageManager::Clear();  // from inside a handler of the instance being replaced
    });
    LanguageManager::Instance().Language("German");
    EXPECT_EQ(calls, 1);
    // The new instance has no handlers, so this change goes unheard and the count stays at 1.
    LanguageManager::Instance().Language("Spanish");
    EXPECT_EQ(calls, 1);
    // Keeps this test's Spanish instance from later users of the shared one.
    LanguageManager::Clear();
}

} // namespace
