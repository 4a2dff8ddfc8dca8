/*
 * Covers skeletal animation in three layers: the playback state with its tracks, queues and
 * announcements, the drawing of posed and coloured parts, and the parsing of the JSON that
 * describes them. The state tests need no engine: they call Update with chosen times and compare
 * the recorded events. The drawing tests attach the same small skeleton to a scene and read
 * entries from the last frame, so a frame must be rendered after each change. The last tests feed
 * in malformed data and load the real skeleton files.
 */
#include "FxFixture.h"

#include "platform/engine/Log.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/storage/JsonMap.h"
#include "platform/storage/Resources.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {
// Two parts in drawing order, body first. The times used by the tests follow from this data: idle
// lasts 1 s and moves the mark from x 1 to 2, spin lasts 0.5 s, and out gives no duration, so it
// ends with its last key at 0.5 s.
const char* const kSkeleton = R"({
  "palette": { "body": "#808080", "mark": "#FFFFFF" },
  "parts": [
    { "name": "body", "sprite": "Sprites/cell", "size": [1, 0.5], "color": "body" },
    { "name": "mark", "sprite": "Sprites/arrow", "size": [0.5, 0.5], "position": [1, 0], "color": "mark", "tint": "#FFFFFF80" }
  ],
  "skins": { "red": { "body": "#FF0000" }, "blue": { "body": "#0000FF", "mark": "#00FF00" } },
  "animations": {
    "idle": { "duration": 1, "parts": { "mark": { "position": [[0, [1, 0]], [1, [2, 0]]] } } },
    "out": { "parts": { "body": { "alpha": [[0, 1], [0.5, 0]] },
                        "mark": { "sprite": [[0, "Sprites/arrow"], [0.25, "Sprites/saw"]] } } },
    "spin": { "duration": 0.5, "parts": { "mark": { "rotation": [[0, 0], [0.5, 90]] } } }
  }
})";

std::shared_ptr<const pk::SkeletonData> Data() { return pk::SkeletonData::Parse(kSkeleton, "test"); }

// Records announcements as "start idle@0" / "complete out@1".
struct Recorder {
    // The listeners keep this object's address, so a recorder must not be moved or copied and has
    // to outlive the state's last Update.
    explicit Recorder(pk::SkeletonAnimationState& state) {
        state.AddStartListener([this](const pk::AnimationEvent& e) { log.push_back("start " + e.animation + "@" + std::to_string(e.track)); });
        state.AddCompleteListener([this](const pk::AnimationEvent& e) { log.push_back("complete " + e.animation + "@" + std::to_string(e.track)); });
    }
    // Hands over the log and empties it, so each check sees only what was announced since the one
    // before.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST(SkeletonStateTest, start_and_complete_come_in_order_for_loops_single_plays_and_queues) {
    pk::SkeletonAnimationState state(Data());
    Recorder rec(state);

    ASSERT_TRUE(state.SetAnimation(0, "idle", true));
    // The start is announced by SetAnimation itself, before any time has passed.
    EXPECT_EQ(rec.Take(), (Log{"start idle@0"}));
    // 5 * 0.5 = 2.5 s, which passes the end of the 1 s loop twice and leaves the third round
    // unfinished.
    for (int i = 0; i < 5; ++i) state.Update(0.5f);
    EXPECT_EQ(rec.Take(), (Log{"complete idle@0", "complete idle@0"}));  // at 1 s and 2 s

    // Replaced: the loop never completes again.
    state.SetAnimation(0, "out", false);
    state.Update(0.25f);
    EXPECT_EQ(rec.Take(), (Log{"start out@0"}));
    state.Update(0.25f);
    // Running on past the end of a single play must not announce its completion again.
    state.Update(1);
    EXPECT_EQ(rec.Take(), (Log{"complete out@0"}));  // once
    EXPECT_EQ(state.Current(0)->Name(), "out");
    EXPECT_FLOAT_EQ(state.Current(0)->AnimationTime(), 0.5f);  // holds its end

    // Queued after a loop: starts at the end of the round in progress,
    // keeping the time beyond it.
    state.SetAnimation(0, "idle", true);
    state.AddAnimation(0, "spin", false);
    state.Update(0.6f);
    // The two updates make 1.2 s. Idle's round ends at 1 s, where spin takes over with the
    // remaining 0.2 s already played.
    state.Update(0.6f);
    EXPECT_EQ(rec.Take(), (Log{"start idle@0", "complete idle@0", "start spin@0"}));
    EXPECT_NEAR(state.Current(0)->trackTime, 0.2f, 1e-5f);

    // On an empty track, a delay counts from now.
    state.AddAnimation(1, "spin", false, 0.5f);
    // Spin on track 0 reaches 0.2 + 0.4 = 0.6 s and passes its 0.5 s end. Track 1 has waited 0.4 s
    // of its 0.5 s delay, so it stays silent until the next update.
    state.Update(0.4f);
    EXPECT_EQ(rec.Take(), (Log{"complete spin@0"}));
    state.Update(0.2f);
    EXPECT_EQ(rec.Take(), (Log{"start spin@1"}));
}

TEST(SkeletonStateTest, a_listener_may_set_the_next_animation_and_its_start_follows_the_complete) {
    pk::SkeletonAnimationState state(Data());
    Recorder rec(state);
    state.AddCompleteListener([&](const pk::AnimationEvent& e) {
        // The check on the name matters: without it, the end of each idle round would start idle
        // anew.
        if (e.animation == "out") state.SetAnimation(0, "idle", true);
    });
    state.SetAnimation(0, "out", false);
    // Exactly the length of out, so the complete, the listener's change and the new start fall
    // within this one update.
    state.Update(0.5f);
    EXPECT_EQ(rec.Take(), (Log{"start out@0", "complete out@0", "start idle@0"}));
    EXPECT_EQ(state.Current(0)->Name(), "idle");
}

TEST(SkeletonStateTest, replacing_a_track_drops_its_queue_and_bad_requests_change_nothing) {
    pk::Log::Capture log;
    pk::SkeletonAnimationState state(Data());
    Recorder rec(state);
    state.SetAnimation(0, "idle", true);
    state.AddAnimation(0, "spin", false);
    state.SetAnimation(0, "out", false);
    // Long enough for out to finish and for a queued spin to begin. None does, since setting out
    // threw the queue away. Idle still has its start in the log because that was announced at
    // once, before it was replaced.
    state.Update(3);
    EXPECT_EQ(rec.Take(), (Log{"start idle@0", "start out@0", "complete out@0"}));

    EXPECT_FALSE(state.SetAnimation(0, "dance", true));
    // Tracks count from 0, so -1 lies just below the range and kMaxTracks just above it.
    EXPECT_FALSE(state.SetAnimation(-1, "idle", true));
    EXPECT_FALSE(state.AddAnimation(pk::SkeletonAnimationState::kMaxTracks, "idle", true));
    // A refused request must leave the playing animation in place and, as the empty log below
    // shows, announce nothing.
    EXPECT_EQ(state.Current(0)->Name(), "out");
    EXPECT_TRUE(log.Contains("\"dance\"", pk::LogLevel::Error));
    EXPECT_TRUE(rec.Take().empty());

    state.ClearTrack(0);
    EXPECT_EQ(state.Current(0), nullptr);
}

TEST(SkeletonStateTest, time_scales_of_the_state_and_the_track_multiply) {
    pk::SkeletonAnimationState state(Data());
    state.SetAnimation(0, "idle", true);
    state.SetTimeScale(2);
    // 0.125 * 2 = 0.25 s. With the track at 0.5 the next update adds 0.125 * 2 * 0.5 = 0.125,
    // giving 0.375 s. A track scale of 0 then holds the time still however long the update.
    state.Update(0.125f);
    EXPECT_FLOAT_EQ(state.Current(0)->trackTime, 0.25f);
    state.SetTrackTimeScale(0, 0.5f);
    state.Update(0.125f);
    EXPECT_FLOAT_EQ(state.Current(0)->trackTime, 0.375f);
    state.SetTrackTimeScale(0, 0);
    state.Update(10);
    EXPECT_FLOAT_EQ(state.Current(0)->trackTime, 0.375f);

    // Jumps announce nothing for the time skipped.
    Recorder rec(state);
    state.SetTimeScale(1);
    state.SetTrackTimeScale(0, 1);
    // The jump passes the ends of several rounds in silence, and the update goes from 5.5 to 5.75
    // s without crossing another. The time within the 1 s loop is then 0.75.
    state.SetTrackTime(0, 5.5f);
    state.Update(0.25f);
    EXPECT_TRUE(rec.Take().empty());
    EXPECT_FLOAT_EQ(state.Current(0)->AnimationTime(), 0.75f);

    state.SetMix("idle", "out", 0.2f);
    // The default serves pairs without a time of their own. It leaves the pair set before it
    // alone, and a pair counts in one direction only: out to idle still gets the default.
    state.SetDefaultMix(0.1f);
    EXPECT_FLOAT_EQ(state.Mix("idle", "out"), 0.2f);
    EXPECT_FLOAT_EQ(state.Mix("out", "idle"), 0.1f);
}

// Puts the test skeleton at the origin of the fixture's scene. One unit is 10 pixels and the
// origin is at pixel x 50, which the expected centres below build on.
class SkeletonDrawTest : public FxTest {
protected:
    SkeletonDrawTest() {
        auto& o = engine.CreateObject("Piece");
        skeleton = &o.AddComponent<pk::SkeletonAnimation>(Data());
        skeleton->SetSortingOrder(5);
    }
    // Renders again without moving the clock, so a change of skin or colour shows while the pose
    // stays the same. The colours come in part order, body then mark.
    std::vector<pk::Color> Colors() {
        renderSystem.RenderFrame();
        std::vector<pk::Color> colors;
        for (const auto& e : EntriesOf(*skeleton)) colors.push_back(e.color);
        return colors;
    }
    // Reads the last rendered frame, so a render has to come first. The middle of two opposite
    // corners is the centre even when the part is turned or mirrored; at() throws if the part was
    // not drawn.
    pk::Vector2 Centre(std::size_t part) {
        const auto v = Frame().VerticesOf(EntriesOf(*skeleton).at(part));
        return (v[0].position + v[2].position) * 0.5f;
    }
    pk::SkeletonAnimation* skeleton = nullptr;
};

TEST_F(SkeletonDrawTest, skins_colour_the_parts_by_palette_and_a_missing_skin_keeps_the_last) {
    // Hex 80 is 128 of 255, a little over one half, so 0.5 would not compare equal. It is both the
    // grey of the body and the alpha of the mark's tint.
    constexpr float kHalf = 128.0f / 255;
    struct Row {
        const char* skin;  // nullptr: the default palette
        bool accepted;
        std::vector<pk::Color> colors;  // body, mark
    };
    const std::vector<Row> rows = {
        {nullptr, true, {{kHalf, kHalf, kHalf, 1}, {1, 1, 1, kHalf}}},
        {"blue", true, {{0, 0, 1, 1}, {0, 1, 0, kHalf}}},
        {"red", true, {{1, 0, 0, 1}, {1, 1, 1, kHalf}}},  // entries a skin leaves out keep their default
        {"purple", false, {{1, 0, 0, 1}, {1, 1, 1, kHalf}}},
    };
    pk::Log::Capture log;
    // The rows build on each other, since one skeleton goes through them in turn. The refused
    // purple row must therefore show red's colours again, while the red row after blue proves that
    // blue's green mark does not linger.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.skin ? row.skin : "default");
        // The first row sets no skin, so it sees the skeleton as it was created.
        if (row.skin) {
            EXPECT_EQ(skeleton->SetSkin(row.skin), row.accepted);
        }
        EXPECT_EQ(Colors(), row.colors);
    }
    EXPECT_EQ(skeleton->SkinName(), "red");
    EXPECT_TRUE(log.Contains("\"purple\"", pk::LogLevel::Error));

    skeleton->SetColor({1, 1, 1, 0.5f});
    // The skeleton's colour is multiplied into the part's own: the body's alpha of 1 becomes 0.5.
    EXPECT_FLOAT_EQ(Colors()[0].a, 0.5f);
}

TEST_F(SkeletonDrawTest, parts_draw_in_order_posed_by_the_animation_and_mirrored_by_flips) {
    skeleton->State().SetAnimation(0, "idle", true);
    Step(0.5);
    renderSystem.RenderFrame();
    const auto entries = EntriesOf(*skeleton);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(Frame().TextureOf(entries[0]), "Sprites/cell");
    EXPECT_EQ(Frame().TextureOf(entries[1]), "Sprites/arrow");
    EXPECT_EQ(entries[0].key, (pk::SortKey{pk::SortingLayers::Default, 5}));
    EXPECT_LT(entries[0].sequence, entries[1].sequence);
    const auto body = Frame().VerticesOf(entries[0]);
    // The body is 1 by 0.5 units, so 10 by 5 pixels.
    EXPECT_NEAR(Distance(body[0].position, body[1].position), 10, 1e-3f);
    EXPECT_NEAR(Distance(body[1].position, body[2].position), 5, 1e-3f);
    EXPECT_NEAR(Centre(1).x, 50 + 15, 1e-3f);  // half way from x 1 to 2

    // Mirrors the whole pose about the skeleton's origin, so the mark moves from 15 pixels right
    // of it to 15 left. No time needs to pass for this.
    skeleton->SetFlipX(true);
    renderSystem.RenderFrame();
    EXPECT_NEAR(Centre(1).x, 50 - 15, 1e-3f);

    // A second track goes over the first; the flipbook steps its sprite.
    skeleton->SetFlipX(false);
    skeleton->State().SetAnimation(1, "out", false);
    clock.SetTimeScale(0.5f);  // the frame's scaled time drives the skeleton
    // 0.6 s at half speed is 0.3 s for both tracks. Out is then past its sprite key at 0.25 s, and
    // its alpha has fallen to 1 - 0.3 / 0.5 = 0.4.
    Step(0.6);
    renderSystem.RenderFrame();
    EXPECT_NEAR(skeleton->State().Current(1)->trackTime, 0.3f, 1e-5f);
    EXPECT_EQ(Frame().TextureOf(EntriesOf(*skeleton).at(1)), "Sprites/saw");
    EXPECT_NEAR(EntriesOf(*skeleton).at(0).color.a, 0.4f, 1e-4f);
    // Out sets no position for the mark, so idle on the lower track still decides it: 0.5 + 0.3 =
    // 0.8 s gives x 1.8, or 18 pixels.
    EXPECT_NEAR(Centre(1).x, 50 + 18, 1e-3f);  // idle at 0.8 s still moves the mark
}

TEST(SkeletonDataTest, malformed_data_names_the_file_and_the_field) {
    struct Case {
        const char* text;
        const char* field;
    };
    // Each text has one mistake, paired with the path or message the error must contain. The two
    // huge numbers fail differently: 1e300 fits a double, so it parses and is refused for its
    // field's range, while 1e999 is too large even for that and fails as JSON.
    const std::vector<Case> cases = {
        {R"({"parts": []})", "'parts'"},
        {R"({"parts": [{"name": "a"}]})", "'parts[0].sprite'"},
        {R"({"parts": [{"name": "a", "sprite": "s", "color": "body"}]})", "'parts[0].color'"},
        {R"({"palette": {"body": "red"}, "parts": [{"name": "a", "sprite": "s"}]})", "'palette.body'"},
        {R"({"parts": [{"name": "a", "sprite": "s"}, {"name": "a", "sprite": "s"}]})", "'parts[1].name'"},
        {R"({"parts": [{"name": "a", "sprite": "s"}], "skins": {"red": {"body": "#FF0000"}}})", "'skins.red.body'"},
        {R"({"parts": [{"name": "a", "sprite": "s"}], "animations": {"x": {"parts": {"b": {}}}}})", "'animations.x.parts.b'"},
        {R"({"parts": [{"name": "a", "sprite": "s"}], "animations": {"x": {"parts": {"a": {"alpha": [[-1, 0]]}}}}})",
         "'animations.x.parts.a.alpha[0][0]'"},
        {R"({"parts": [{"name": "a", "sprite": "s", "size": [1]}]})", "'parts[0].size'"},
        {R"({"parts": )", "not valid JSON"},
        {R"({"parts": [{"name": "a", "sprite": "s", "size": [1, 1e300]}]})", "'parts[0].size[1]': number out of range"},
        {R"({"parts": [{"name": "a", "sprite": "s", "size": [1e999, 1]}]})", "'parts[0].size[0]': not valid JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Reaching the line after Parse means the bad text was accepted. An exception of another
        // type is not caught here and fails the test through GoogleTest.
        try {
            pk::SkeletonData::Parse(c.text, "Skeletons/Bad");
            ADD_FAILURE() << "accepted";
        } catch (const pk::JsonMapError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr("Skeletons/Bad"));
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.field));
        }
    }
    pk::Log::Capture log;
    // Unlike Parse, Load does not throw: a missing file comes back as null with an error in the
    // log.
    EXPECT_EQ(pk::SkeletonData::Load("Skeletons/NoSuchSkin"), nullptr);
    EXPECT_TRUE(log.Contains("Skeletons/NoSuchSkin", pk::LogLevel::Error));
}

TEST(SkeletonDataTest, every_piece_skin_has_the_colour_keys_and_the_animations_the_pieces_play) {
    // Resource paths are resolved from this folder, which the build passes in as a macro, so the
    // test reads the game's own skeleton files.
    pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
    for (int id = 1; id <= 6; ++id) {
        const std::string path = "Skeletons/Skin" + std::to_string(id);
        SCOPED_TRACE(path);
        // Captured afresh for each file, so that a failed load can print its own last log message
        // below.
        pk::Log::Capture log;
        const auto data = pk::SkeletonData::Load(path);
        ASSERT_NE(data, nullptr) << (log.Entries().empty() ? "" : log.Entries().back().text);
        // A missing skin is noted and the loop goes on, so one run lists each colour a file lacks.
        for (const char* key : {"red", "blue", "green", "yellow"}) EXPECT_NE(data->FindSkin(key), nullptr) << key;
        for (const char* direction : {"left", "right", "up", "down"}) {
            for (const char* prefix : {"idle_", "out_"}) {
                const auto* animation = data->FindAnimation(std::string(prefix) + direction);
                // Must end the test on null, because the duration is read through the pointer on
                // the next line.
                ASSERT_NE(animation, nullptr) << prefix << direction;
                EXPECT_GT(animation->duration, 0);
            }
        }
    }
}
} // namespace
