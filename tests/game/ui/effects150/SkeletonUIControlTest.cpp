/*
 * Steps a SkeletonUIControl through plays, skins, flips and speed changes, and checks the
 * callbacks, the track time and the quads that reach the frame. The fixture puts a SkeletonGraphic
 * with in-memory data and the control on one Chest object under a canvas. Callbacks write into the
 * shared calls list, and Take empties it, so each expectation sees only what happened since the
 * last one. The final test stands apart from the fixture and builds a control from asset files
 * with its own engine.
 */
#include "EffectsFixture.h"

#include "game/ui/effects/SkeletonUIControl.h"
#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <memory>

namespace {

// Only the lid moves: "open" lifts it from (1, 0) to (1, 1) in 0.5 s. Both skins override the
// palette entry "body", which the lid does not use. "flat" lasts 0 s, for the case where a share
// of the duration is a share of nothing.
const char* const kChest = R"({
  "palette": { "body": "#808080" },
  "parts": [
    { "name": "body", "sprite": "Sprites/cell", "size": [2, 1], "color": "body" },
    { "name": "lid", "sprite": "Sprites/cell", "size": [1, 1], "position": [1, 0] }
  ],
  "skins": { "6": { "body": "#FF0000" }, "gold": { "body": "#FFFF00" } },
  "animations": {
    "open": { "duration": 0.5, "parts": { "lid": { "position": [[0, [1, 0]], [0.5, [1, 1]]] } } },
    "open-idle": { "duration": 1, "parts": { "lid": { "rotation": [[0, 0], [1, 10]] } } },
    "flat": { "duration": 0 }
  }
})";

class SkeletonUIControlTest : public EffectsTest {
protected:
    SkeletonUIControlTest() {
        auto& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<pk::Canvas>();
        chest = &engine.CreateObject("Chest", &canvas);
        pk::RectTransform::Of(*chest).SetSizeDelta({200, 200});
        graphic = &chest->AddComponent<SkeletonGraphic>(pk::SkeletonData::Parse(kChest, "chest"));
        control = &chest->AddComponent<SkeletonUIControl>();
    }
    // The tag is captured by copy because the callback outlives this call; the recorded line is
    // the tag, a colon and the animation's name, as in "once:open".
    SkeletonUIControl::NameCallback Record(const std::string& tag) {
        return [this, tag](std::string name) { calls.lines.push_back(tag + ":" + name); };
    }
    // Dereferences the current entry unchecked, so the track must be playing something; the test
    // of the idle track 3 asks the animation state directly instead.
    const pk::TrackEntry& Track(int track = 0) { return *graphic->AnimationState().Current(track); }

    pk::SceneObject* chest = nullptr;
    SkeletonGraphic* graphic = nullptr;
    SkeletonUIControl* control = nullptr;
    Calls calls;
};

TEST_F(SkeletonUIControlTest, the_once_callback_answers_the_first_end_only_and_the_persistent_one_every_end) {
    control->SetEventComplete(Record("every"));
    chest->SetActive(false);
    // Playing has to wake the inactive object, and the looping "open-idle" waits in the queue
    // until "open" ends.
    control->Play("open", Record("once")).Add("open-idle", true);
    EXPECT_TRUE(chest->ActiveSelf());
    EXPECT_EQ(control->PlayName, "open");
    EXPECT_FALSE(Track().loop);

    // Stops one step short of the 0.5 s end, so the next single step is the one that must fire
    // both callbacks.
    Run(0.5 - kStep);
    EXPECT_TRUE(calls.lines.empty());
    Run(kStep);
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"once:open", "every:open"}));
    EXPECT_EQ(control->PlayName, "open-idle");
    Run(1);
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"every:open-idle"}));
    Run(1);
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"every:open-idle"}));

    // The loop would end again within the next second, so an empty list shows that the persistent
    // callback is gone.
    control->ClearFunc();
    Run(1);
    EXPECT_TRUE(calls.Take().empty());
}

TEST_F(SkeletonUIControlTest, dead_targets_are_skipped_and_b_destroy_removes_the_object_after_the_end) {
    auto& screen = engine.CreateObject("Screen");
    control->bDestroy = true;
    control->SetEventComplete(Record("every"));
    // The callback is tied to the screen, which is destroyed before "open" ends; "dead" must then
    // stay unrecorded while the persistent callback still runs.
    control->Play("open", SkeletonUIControl::NameCallback(pk::Ref<pk::SceneObject>(screen), [this](std::string) {
                      calls.lines.push_back("dead");
                  }));
    engine.Destroy(screen);
    // A Ref turns false once its object is destroyed, whereas the raw chest pointer could not be
    // checked after that.
    const pk::Ref<pk::SceneObject> object(*chest);
    Run(0.5 - kStep);
    EXPECT_TRUE(object);
    Run(kStep);
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"every:open"}));
    EXPECT_FALSE(object);
}

TEST_F(SkeletonUIControlTest, an_animation_the_data_lacks_keeps_the_callback_of_the_one_playing) {
    pk::Log::Capture log;
    control->Play("open", Record("open"));
    control->Play("nope", true, Record("nope"));
    EXPECT_TRUE(log.Contains("\"nope\"", pk::LogLevel::Error));
    Run(0.5);
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"open:open"}));
}

TEST_F(SkeletonUIControlTest, frames_shares_and_speed_move_the_track_time) {
    // Frame 15 lands on 0.5 s, which means 30 frames to the second.
    control->PlayFrame("open-idle", true, 15);
    EXPECT_FLOAT_EQ(Track().trackTime, 0.5f);

    // Goes back to time 0 and holds there: a full second of running leaves the track where it was.
    control->FrameStart();
    Run(1);
    EXPECT_FLOAT_EQ(Track().trackTime, 0);

    // The argument is a share of the duration, here 0.25 of 1 s. Setting a speed lets the held
    // track run again: 0.25 + 0.25 s at double speed gives 0.75.
    control->SetFrame(0.25f);
    EXPECT_FLOAT_EQ(Track().trackTime, 0.25f);
    control->Speed(2);
    Run(0.25);
    EXPECT_FLOAT_EQ(Track().trackTime, 0.75f);

    // Play sets the speed back to 1.
    control->Play("open-idle", true);
    Run(0.25);
    EXPECT_FLOAT_EQ(Track().trackTime, 0.25f);

    // A zero-length animation, and a track playing nothing, take a share safely.
    control->PlayFrame("flat", false, 0, 1);
    control->SetFrame(0.5f, 1);
    EXPECT_FLOAT_EQ(Track(1).trackTime, 0);
    control->SetFrame(0.5f, 3);
    EXPECT_EQ(graphic->AnimationState().Current(3), nullptr);
}

TEST_F(SkeletonUIControlTest, skins_flips_and_mixes_reach_the_graphic_and_it_paints_in_local_units) {
    pk::Log::Capture log;
    control->Skin("gold");
    control->Skin("missing");
    EXPECT_EQ(control->SkinName(), "gold");
    EXPECT_TRUE(log.Contains("\"missing\"", pk::LogLevel::Error));
    control->Skin("6");
    control->Mix("open", "open-idle", 0.2f);
    EXPECT_FLOAT_EQ(graphic->AnimationState().Mix("open", "open-idle"), 0.2f);

    // Picks this graphic's quads out of the last frame, in the order of the data's parts: body
    // first, then lid. Vertices 0 and 2 are opposite corners, so their mean is the centre of the
    // quad.
    const auto lidCentre = [this] {
        std::vector<pk::DrawEntry> mine;
        for (const auto& e : backend.LastFrame().Entries())
            if (e.source == graphic->Id()) mine.push_back(e);
        EXPECT_EQ(mine.size(), 2u);
        EXPECT_EQ(mine.at(0).color, (pk::Color{1, 0, 0, 1})) << "the body takes skin 6's colour";
        const auto v = backend.LastFrame().VerticesOf(mine.at(1));
        return (v[0].position + v[2].position) * 0.5f;
    };
    control->Play("open");
    Run(0.25);
    // Half way through "open" the lid is at (1, 0.5) skeleton units: 100 local units each.
    const pk::Vector2 centre = lidCentre();
    // The chest sits at (360, 640), and the lid's (1, 0.5) adds 100 and 50.
    EXPECT_NEAR(centre.x, 360 + 100, 1e-3f);
    EXPECT_NEAR(centre.y, 640 + 50, 1e-3f);

    control->FlipX(true);
    control->FlipY(true);
    // Speed 0 keeps the lid at the half-way point while one more step repaints it, so only the
    // flips can change its position.
    control->Speed(0);
    Run(kStep);
    const pk::Vector2 flipped = lidCentre();
    EXPECT_NEAR(flipped.x, 360 - 100, 1e-3f);
    EXPECT_NEAR(flipped.y, 640 - 50, 1e-3f);
}

TEST(SkeletonUIControlCreateTest, create_names_the_object_after_the_path_and_refuses_missing_data) {
    pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
    pk::ManualClock clock;
    pk::Engine engine{clock};
    pk::Log::Capture log;
    EXPECT_EQ(SkeletonUIControl::Create("Chests/NoSuchChest"), nullptr);
    EXPECT_TRUE(log.Contains("Chests/NoSuchChest", pk::LogLevel::Error));
    // A refused Create must not leave an empty object behind.
    EXPECT_EQ(engine.RootCount(), 0u);

    SkeletonUIControl* control = SkeletonUIControl::Create("Skeletons/Skin1");
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Owner().Name(), "Skin1");
    EXPECT_EQ(control->Skeleton(), control->GetComponent<SkeletonGraphic>());
    control->Play("idle_up", true);
    EXPECT_EQ(control->PlayName, "idle_up") << "heard from the first play on";
}

} // namespace
