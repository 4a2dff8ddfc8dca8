/*
 * Checks that pointer scripts are parsed with errors naming the line at fault, and that a parsed
 * script plays its steps in the right frames as real clicks on a canvas.
 */
#include "UiFixture.h"

#include "platform/engine/PrintableText.h"
#include "platform/ui/ScriptedPointerSource.h"

namespace {

TEST(PointerScriptTest, malformed_lines_are_named) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The text is split after \x7f because a hex escape swallows every hex digit after it, and the
    // E of ELF is one.
    for (const Case& c : {Case{"down mouse 1", "line 1: \"down\" needs ID X Y"},
                          Case{"# ok\nfly 0 1 2", "line 2: unknown step \"fly\""},
                          Case{"down -3 1 2", "line 1: pointer id must be"},
                          Case{"frames 0", "line 1: \"frames\" needs one whole number of at least 1"},
                          Case{"up 0 1 x", "line 1: X and Y must be numbers"},
                          Case{"\x7f" "ELF\x02\x01\x01\x1b[2J", "line 1: unknown step \"\\x7fELF\\x02\\x01\\x01\\x1b[2J\""},
                          Case{"down \x01\x02 1 2", "pointer id must be \"mouse\" or a touch number from 0, not \"\\x01\\x02\""}}) {
        std::string error;
        EXPECT_FALSE(pk::PointerScript::Parse(c.text, error).has_value()) << pk::PrintableText(c.text);
        // Looks for a part of the message, so wording around it may change.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST_F(UiFixture, script_posts_its_steps_in_the_frames_it_names) {
    auto& canvas = MakeCanvas();
    MakeImage("b", canvas.Owner(), {0, 0}, {200, 100}).Owner().AddComponent<PointerRecorder>(log, "b");
    std::string error;
    auto script = pk::PointerScript::Parse("down mouse 360 640  # centre\nframes 2\nup mouse 360 640\n", error);
    ASSERT_TRUE(script) << error;
    pk::ScriptedPointerSource source(engine, events, std::move(*script));
    Frame();
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"b.Down"}));
    // "frames 2" puts the release two frames after the press: down in the first, nothing in this
    // one, up and click in the third.
    Frame();
    EXPECT_TRUE(log.Take().empty());
    EXPECT_FALSE(source.Finished());
    Frame();
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"b.Up", "b.Click"}));
    EXPECT_TRUE(source.Finished());
}

} // namespace
