/*
 * Exercises the older language system, in which Lang holds the chosen language, a numeric text
 * table, and pictures and skeletons in a Chinese and an English folder. It also covers the
 * components and helpers that use language data: tags that follow Lang, and labels and images that
 * resolve keys through LanguageManager. Lang and the shared manager are static, so the fixture
 * resets both before and after each test. A test that rewrites a table has to clear the manager
 * afterwards, so that the next use reads the new file.
 */
#include "LanguageFixture.h"

#include "game/ui/controls/LangTag.h"
#include "game/ui/controls/LanguageExtendRichText.h"
#include "game/ui/controls/LanguageText.h"
#include "game/ui/controls/MText.h"
#include "game/ui/language/FontManager.h"
#include "game/ui/language/Lang.h"
#include "game/ui/language/LanguageExtendText.h"
#include "platform/engine/Log.h"
#include "platform/ui/FontTable.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <optional>
#include <string>

namespace {

// Width and height differ, so a size check on this picture would notice the two being swapped.
constexpr const char* kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32"></svg>)";

// The older system on files of the test's own: a numeric table, pictures
// and skeletons in a Chinese and an English folder.
class OlderLanguageTest : public LanguageFixture {
protected:
    OlderLanguageTest() {
        Lang::Reset();
        LanguageManager::Clear();
        Write("Json/cf_lang.json", R"([{"id": "2", "English": "Tap to continue", "Chinese": "点击继续"}])");
        Write("_LangImages/Chinese/title.svg", kSvg);
        Write("_LangImages/English/title.svg", kSvg);
        Write("_LangImages/English/only_en.svg", kSvg);
        // The villain exists only in the English folder, so asking for it in Chinese takes the
        // fallback path.
        for (const char* path : {"_LangSkeletons/Chinese/hero", "_LangSkeletons/English/hero",
                                 "_LangSkeletons/English/villain"}) {
            // The pointer is captured by value and refers to a string literal, so it stays valid
            // when the template runs long after this loop.
            engine.Templates().Register(path, [path](pk::SceneObject& root) {
                root.GetEngine().CreateObject(path, &root);  // says where it came from
            });
        }
    }
    ~OlderLanguageTest() override {
        Lang::Reset();
        LanguageManager::Clear();
    }

    // The first child's name is the path its template was registered under, so it tells which
    // folder served the copy.
    static std::string From(const pk::SceneObject* copy) { return copy ? copy->Child(0).Name() : "none"; }
    void Frame() {
        clock.Advance(1.0 / 60);
        engine.Frame();
    }
};

TEST_F(OlderLanguageTest, the_device_language_picks_chinese_or_english) {
    const struct {
        const char* device;
        const char* chosen;
        bool chinese;
    } cases[] = {
        {"ChineseSimplified", "Chinese", true},
        {"ChineseTraditional", "Chinese", true},
        {"German", "English", false},
        {"", "English", false},
    };
    // Before any SetL there is no language at all, and that state counts as not Chinese.
    EXPECT_FALSE(Lang::L().has_value());
    EXPECT_FALSE(Lang::IsNowChinese());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        // Goes back to having no language, so each case starts alike and none is taken for a
        // repeat of the value already held.
        Lang::Reset();
        Lang::SetL(c.device);
        EXPECT_EQ(Lang::L(), c.chosen);
        EXPECT_EQ(Lang::langString, c.chosen);
        EXPECT_EQ(Lang::IsNowChinese(), c.chinese);
        // The row's id is the text "2" in the JSON, yet it is found by the number 2.
        EXPECT_EQ(Lang::Get(2), c.chinese ? "点击继续" : "Tap to continue");
    }
}

TEST_F(OlderLanguageTest, language_images_come_from_the_current_folder_else_the_english_one) {
    pk::Log::Capture log;
    Lang::SetL("German");
    EXPECT_EQ(Lang::GetLangImage("title"), std::nullopt) << "English needs no special picture";
    // The second argument asks for the English picture even though the current language is
    // English.
    EXPECT_EQ(Lang::GetLangImage("title", true), "_LangImages/English/title");

    Lang::SetL("ChineseSimplified");
    EXPECT_EQ(Lang::GetLangImage("title"), "_LangImages/Chinese/title");
    EXPECT_FALSE(log.Contains("GetLangImage", pk::LogLevel::Error));
    // The Chinese folder lacks this picture, so the English one is returned and the miss is logged
    // as an error.
    EXPECT_EQ(Lang::GetLangImage("only_en"), "_LangImages/English/only_en");
    EXPECT_TRUE(log.Contains("Lang GetLangImage is null,only_en", pk::LogLevel::Error));
    // Neither folder has it, so the result is empty and not a path that leads nowhere.
    EXPECT_EQ(Lang::GetLangImage("nowhere"), std::nullopt);

    Lang::Reset();
    EXPECT_EQ(Lang::GetLangImage("title"), "_LangImages/English/title") << "no language yet: English";
}

TEST_F(OlderLanguageTest, language_skeletons_are_copied_from_the_current_folder_else_the_english_one) {
    pk::Log::Capture log;
    Lang::SetL("ChineseTraditional");
    EXPECT_EQ(From(Lang::GetLangSkeleton("hero")), "_LangSkeletons/Chinese/hero");
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(From(Lang::GetLangSkeleton("villain")), "_LangSkeletons/English/villain");
    EXPECT_TRUE(log.Contains("Lang GetLangSkeleton is null,villain,langStringChinese", pk::LogLevel::Error));
    // Removes the villain's entry, so that the count below covers the ghost alone.
    log.Clear();
    EXPECT_EQ(Lang::GetLangSkeleton("ghost"), nullptr);
    // One entry comes from the Chinese folder and one from the English folder tried after it.
    EXPECT_EQ(log.Entries().size(), 2u) << "each folder tried is reported";

    Lang::SetL("French");
    EXPECT_EQ(From(Lang::GetLangSkeleton("hero")), "_LangSkeletons/English/hero");
}

TEST_F(OlderLanguageTest, tags_show_the_current_language_and_follow_every_change_while_they_live) {
    pk::SceneObject& label = engine.CreateObject("Label");
    auto& text = label.AddComponent<pk::Text>("");
    label.AddComponent<LangTag>().id = 2;
    pk::SceneObject& picture = engine.CreateObject("Picture");
    auto& image = picture.AddComponent<pk::Image>("Sprites/title");
    // No picture name is given to the tag: it comes from the last part of the sprite's path, so
    // "Sprites/title" leads to "title".
    picture.AddComponent<LangTag>().tp = LangTag::TagType::Image;
    // The tags' id and type are assigned after AddComponent, so the frame is run only once both
    // are set.
    Frame();
    EXPECT_EQ(text.GetText(), "Tap to continue");
    EXPECT_EQ(image.Sprite(), "_LangImages/English/title") << "no language yet: the English picture";
    EXPECT_EQ(Lang::langTags.size(), 2u);

    Lang::SetL("ChineseSimplified");
    EXPECT_EQ(text.GetText(), "点击继续");
    EXPECT_EQ(image.Sprite(), "_LangImages/Chinese/title");

    // Puts in a text that no table holds; a refresh by the next call would overwrite it.
    text.SetText("changed");
    Lang::SetL("Chinese");  // the value held: nothing happens
    EXPECT_EQ(text.GetText(), "changed");

    // The destroyed label's tag must leave the static list, or the next language change would
    // reach a dead component.
    engine.DestroyImmediate(label);
    EXPECT_EQ(Lang::langTags.size(), 1u);
    Lang::SetL("German");
    // With English set, the image lookup gives nothing, and the tag then leaves the sprite alone.
    EXPECT_EQ(image.Sprite(), "_LangImages/Chinese/title") << "English keeps the picture it has";
}

TEST_F(OlderLanguageTest, a_tag_without_its_component_is_reported) {
    pk::Log::Capture log;
    // Neither object has an image or text component; the second tag keeps the default type, which
    // looks for a text.
    engine.CreateObject("Empty").AddComponent<LangTag>().tp = LangTag::TagType::RawImage;
    engine.CreateObject("Empty").AddComponent<LangTag>();
    Frame();
    EXPECT_TRUE(log.Contains("LangTag rawImage is null", pk::LogLevel::Error));
    EXPECT_TRUE(log.Contains("LangTag myText is null", pk::LogLevel::Error));
}

TEST_F(OlderLanguageTest, rich_text_short_hands_work_through_the_labels_binding) {
    WriteTable("English", R"({"hello": "Hello", "greet": "Hi {0}, {1}", "pic": "title"})");
    // The shared instance may hold the old table, so it is cleared after the file is written and
    // before a label asks for a text.
    LanguageManager::Clear();
    engine.Templates().Register("Test/Label", [](pk::SceneObject& root) {
        root.AddComponent<MText>("");
        root.AddComponent<LanguageText>().key = "hello";
    });
    // The key was set inside the template, so the label shows its text as soon as Instantiate
    // returns, without a frame.
    MText& label = *engine.Instantiate("Test/Label")->GetComponent<MText>();
    EXPECT_EQ(label.GetText(), "Hello");

    // This changes only the key in the binding; the visible text waits for the next resolution.
    LanguageExtendRichText::SetLBaseKey(label, "greet");
    EXPECT_EQ(label.Binding()->key, "greet");
    EXPECT_EQ(label.GetText(), "Hello") << "not resolved yet";

    // Resolves at once: "Hi {0}, {1}" with "Ann" and 3 becomes "Hi Ann, 3".
    LanguageExtendRichText::SetLMsg(label, "greet", "Ann", 3);
    EXPECT_EQ(label.GetText(), "Hi Ann, 3");
    LanguageExtendRichText::SetLMsg(label, "missing");
    EXPECT_EQ(label.GetText(), "missing");

    int calls = 0;
    // Once a handler is set, a language change runs it and no longer resolves the key, so the
    // handler is responsible for the text.
    LanguageExtendRichText::SetLEvent(label, [&calls] { ++calls; });
    LanguageManager::Instance().Language("German");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(label.GetText(), "missing") << "the handler replaced the re-resolution";
    // Runs the same handler directly, with no language change, which brings the count from 1 to 2.
    LanguageExtendRichText::ExecuteLEvent(label);
    EXPECT_EQ(calls, 2);

    // Without a binding, nothing happens.
    MText& bare = engine.CreateObject("Bare").AddComponent<MText>("x");
    LanguageExtendRichText::SetLBaseKey(bare, "hello");
    LanguageExtendRichText::SetLEvent(bare, [&calls] { ++calls; });
    LanguageExtendRichText::ExecuteLEvent(bare);
    EXPECT_EQ(calls, 2);
}

TEST_F(OlderLanguageTest, an_image_takes_the_picture_its_key_names) {
    WriteTable("English", R"({"pic": "title"})");
    Write("Language/Picture/title.svg", kSvg);
    LanguageManager::Clear();
    pk::SceneObject& o = engine.CreateObject("Badge");
    pk::RectTransform::Of(o);
    auto& image = o.AddComponent<pk::Image>("Sprites/old");
    // A key without a text leaves the sprite as it is; the key itself is not used as a picture
    // name.
    LanguageExtendText::SetLBy(image, "missing");
    EXPECT_EQ(image.Sprite(), "Sprites/old");
    // The key gives "title", which is looked up below Language/Picture, and the rectangle takes
    // the picture's own size of 64 by 32.
    LanguageExtendText::SetLBy(image, "pic");
    EXPECT_EQ(image.Sprite(), "Language/Picture/title");
    EXPECT_EQ(pk::RectTransform::Of(o).SizeDelta(), (pk::Vector2{64, 32}));
}

// Needs no fixture, as it reads the shipped fonts; the root is set here because another test may
// have moved it.
TEST(FontManagerTest, loads_the_listed_fonts_from_the_font_table) {
    pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
    pk::ManualClock clock;
    pk::Engine engine{clock};
    pk::Log::Capture log;
    auto& fonts = engine.CreateObject("Fonts").AddComponent<FontManager>();
    ASSERT_EQ(fonts.GetFont(0), "_Fonts/BalooBhaijaan-Regular");
    EXPECT_TRUE(pk::FontTable::Current().Has("_Fonts/BalooBhaijaan-Regular"));
    // The listed name is an alias: it resolves to a file whose name contains DejaVuSans.
    EXPECT_NE(pk::FontTable::Current().Resolve("_Fonts/BalooBhaijaan-Regular", false).find("DejaVuSans"),
              std::string::npos);
    EXPECT_EQ(fonts.GetFont(1), std::nullopt);
    EXPECT_EQ(fonts.GetFont(-1), std::nullopt);
    EXPECT_TRUE(log.Entries().empty());

    // A font that fails to load keeps its place in the list: index 0 is then empty and index 1
    // still gives the second name, so indexes do not shift.
    fonts.fontNames = {"Missing", "BalooBhaijaan-Regular"};
    fonts.Load();
    EXPECT_TRUE(log.Contains("no font at _Fonts/Missing", pk::LogLevel::Error));
    EXPECT_EQ(fonts.GetFont(0), std::nullopt);
    EXPECT_EQ(fonts.GetFont(1), "_Fonts/BalooBhaijaan-Regular");
}

} // namespace
