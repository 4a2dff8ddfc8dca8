/*
 * Tests Lang's two lookups: inline texts of "language=text" parts joined by "|", and a table
 * addressed by numeric id. Both depend on the static langString, so the fixture resets it around
 * each test.
 */
#include "game/ui/language/Lang.h"

#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"

#include <gtest/gtest.h>

namespace {

class LangTest : public ::testing::Test {
protected:
    LangTest() {
        pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
        Lang::Reset();
    }
    ~LangTest() override { Lang::Reset(); }
};

TEST_F(LangTest, picks_the_current_language_then_english) {
    struct Case {
        const char* current;  // nullptr: unset
        const char* text;
        const char* expected;
    };
    // The last two rows fix the parsing: a part is split at its first "=" and the first match
    // wins, giving "a=b", and an empty Chinese text counts as found, so English is not used.
    const Case cases[] = {
        {nullptr, "English=Come back!|Chinese=回来吧！", "Come back!"},
        {"Chinese", "English=Come back!|Chinese=回来吧！", "回来吧！"},
        {"German", "Chinese=回来吧！|English=Come back!", "Come back!"},
        {nullptr, "English=a=b|English=c", "a=b"},
        {"Chinese", "Chinese=|English=x", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.current)
            Lang::langString = c.current;
        else
            Lang::langString.reset();
        EXPECT_EQ(Lang::GetStringLang(c.text), c.expected);
    }
}

TEST_F(LangTest, a_text_without_the_language_or_english_is_reported) {
    pk::Log::Capture log;
    EXPECT_EQ(Lang::GetStringLang("Chinese=回来吧！"), "GetStringLang: no cfg:Chinese=回来吧！");
    EXPECT_EQ(Lang::GetStringLang(""), "GetStringLang: no cfg:");
    EXPECT_TRUE(log.Contains("GetStringLang: no cfg:", pk::LogLevel::Error));
}

TEST_F(LangTest, numeric_table_falls_back_to_english_and_reports_unknown_ids) {
    EXPECT_EQ(Lang::Get(2), "Tap to continue") << "no language set: English";
    // The lookup itself stored the default, so langString is no longer unset.
    EXPECT_EQ(Lang::langString, "English");
    Lang::langString = "German";
    EXPECT_EQ(Lang::Get(2), "Tippen, um fortzufahren");
    EXPECT_EQ(Lang::Get(999), "CFG NO ID:999");
}

} // namespace
