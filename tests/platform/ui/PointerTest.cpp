/*
 * Checks which object receives a pointer's events and in what order. Tests post phases at canvas
 * positions and run a frame, which dispatches them; recorder components write "tag.Event" lines
 * into the shared log, and Take() hands over what came since the last call. The cases go from taps
 * and drags through cancelling and several pointers to stacked buttons under canvas groups, nested
 * canvases and destroyed targets. Two of them also compare with the draw list, as hit testing is
 * meant to follow what is on top.
 */
#include "UiFixture.h"

#include "platform/ui/CanvasGroup.h"

namespace {

using pk::PointerPhase;
using Lines = std::vector<std::string>;

class PointerTest : public UiFixture {
protected:
    // A 200x100 button at the canvas centre that records its events.
    pk::SceneObject& Button(const std::string& tag, pk::SceneObject& parent, pk::Vector2 at = {0, 0}) {
        auto& image = MakeImage(tag, parent, at, {200, 100});
        image.Owner().AddComponent<PointerRecorder>(log, tag);
        return image.Owner();
    }
};

TEST_F(PointerTest, tap_gives_down_up_click_in_that_order) {
    // Down, Up and Click arrive within one tap, with the click last.
    auto& canvas = MakeCanvas();
    Button("b", canvas.Owner());
    Tap(At(0, 0));
    EXPECT_EQ(log.Take(), (Lines{"b.Down", "b.Up", "b.Click"}));
}

TEST_F(PointerTest, release_off_the_object_is_up_without_click) {
    auto& canvas = MakeCanvas();
    Button("b", canvas.Owner());
    events.SetDragThreshold(1000);  // no drag, to see the click rule alone
    Post(PointerPhase::Down, At(0, 0));
    // The button reaches only 50 up from the centre, so this release is outside. The pressed
    // object is still told of the Up, but gets no Click.
    Post(PointerPhase::Up, At(0, 300));
    Frame();
    EXPECT_EQ(log.Take(), (Lines{"b.Down", "b.Up"}));
}

TEST_F(PointerTest, moving_past_the_threshold_drags_and_ends_without_click) {
    auto& canvas = MakeCanvas();
    Button("b", canvas.Owner());
    Post(PointerPhase::Down, At(0, 0));
    Post(PointerPhase::Move, At(9, 0));  // under the 10-pixel threshold
    Frame();
    EXPECT_EQ(log.Take(), (Lines{"b.Down"}));
    // Reaching the threshold exactly is enough. This one move gives both BeginDrag and the first
    // Drag.
    Post(PointerPhase::Move, At(10, 0));
    Post(PointerPhase::Move, At(20, 0));
    // Released where the last move ended, so no third Drag follows. The point is still on the 200
    // wide button, which shows that the drag alone rules out the click.
    Post(PointerPhase::Up, At(20, 0));
    Frame();
    EXPECT_EQ(log.Take(), (Lines{"b.BeginDrag", "b.Drag", "b.Drag", "b.Up", "b.EndDrag"}));
}

// Drags only, as a scroll list does.
class DragRecorder : public pk::Component, public pk::IBeginDragHandler, public pk::IDragHandler, public pk::IEndDragHandler {
public:
    explicit DragRecorder(CallLog& log) : _log(log) {}
    void OnBeginDrag(const pk::PointerEventData&) override { _log.lines.push_back("list.BeginDrag"); }
    void OnDrag(const pk::PointerEventData&) override { _log.lines.push_back("list.Drag"); }
    void OnEndDrag(const pk::PointerEventData&) override { _log.lines.push_back("list.EndDrag"); }

private:
    // The same log the other recorders write to, so that the order of events across objects can be
    // compared.
    CallLog& _log;
};

TEST_F(PointerTest, a_drag_taken_by_an_ancestor_lets_go_of_the_pressed_child) {
    auto& canvas = MakeCanvas();
    auto& list = MakeImage("list", canvas.Owner(), {0, 0}, {600, 600});
    list.Owner().AddComponent<DragRecorder>(log);
    // The row takes presses but no drags, so a press stops here while a drag climbs to the list.
    MakeImage("row", list.Owner(), {0, 0}, {200, 100}).Owner().AddComponent<PressRecorder>(log, "row");

    Post(PointerPhase::Down, At(0, 0));
    Post(PointerPhase::Move, At(0, 50));
    // The release is 50 away from the last move and so counts as movement too: it gives the second
    // list.Drag before EndDrag. It is also back on the row, where a click would follow if the row
    // had not been let go.
    Post(PointerPhase::Up, At(0, 0));
    Frame();
    // The row lets go as soon as the list starts dragging: no second up, no click.
    EXPECT_EQ(log.Take(), (Lines{"row.Down", "list.BeginDrag", "row.Up", "list.Drag", "list.Drag", "list.EndDrag"}));

    // A later tap works as usual, so nothing of the drag is left behind.
    Tap(At(0, 0));
    EXPECT_EQ(log.Take(), (Lines{"row.Down", "row.Up", "row.Click"}));
}

TEST_F(PointerTest, press_goes_to_the_first_object_upwards_that_takes_it) {
    auto& canvas = MakeCanvas();
    auto& card = MakeImage("card", canvas.Owner(), {0, 0}, {600, 600});
    card.Owner().AddComponent<ClickRecorder>(log, "card");
    // It is hit first but handles nothing, so the click goes up to its parent.
    MakeImage("icon", card.Owner(), {0, 0}, {100, 100});  // a plain graphic over the card
    Tap(At(0, 0));
    EXPECT_EQ(log.Take(), (Lines{"card.Click"}));
}

TEST_F(PointerTest, cancel_replaces_the_up_and_ends_a_drag) {
    auto& canvas = MakeCanvas();
    Button("b", canvas.Owner());
    Post(PointerPhase::Down, At(0, 0));
    Post(PointerPhase::Cancel, {});
    Post(PointerPhase::Up, At(0, 0));  // nothing is down any more: ignored
    Frame();
    EXPECT_EQ(log.Take(), (Lines{"b.Down", "b.Cancel"}));

    Post(PointerPhase::Down, At(0, 0));
    Post(PointerPhase::Move, At(0, 40));
    events.PostCancelAll();  // only pointers down before this frame's dispatch
    Post(PointerPhase::Cancel, {});
    Frame();
    // The drag is closed after the Cancel, just as EndDrag follows Up in a normal release, and no
    // Up is sent.
    EXPECT_EQ(log.Take(), (Lines{"b.Down", "b.BeginDrag", "b.Drag", "b.Cancel", "b.EndDrag"}));
}

TEST_F(PointerTest, pointers_are_independent) {
    auto& canvas = MakeCanvas();
    Button("left", canvas.Owner(), {-200, 0});
    Button("right", canvas.Owner(), {200, 0});
    // The last argument tells the pointers apart. Their phases are interleaved, and events come
    // out in the order posted, each pointer keeping its own press target and click.
    Post(PointerPhase::Down, At(-200, 0), 0);
    Post(PointerPhase::Down, At(200, 0), 1);
    Post(PointerPhase::Up, At(200, 0), 1);
    Post(PointerPhase::Up, At(-200, 0), 0);
    Frame();
    EXPECT_EQ(log.Take(), (Lines{"left.Down", "right.Down", "right.Up", "right.Click", "left.Up", "left.Click"}));
}

TEST_F(PointerTest, a_press_on_nothing_and_a_second_down_are_handled) {
    auto& canvas = MakeCanvas();
    Button("b", canvas.Owner());
    Tap(At(0, 400));
    EXPECT_TRUE(log.Take().empty());
    Post(PointerPhase::Down, At(0, 0));
    // The same pointer goes down again without an Up. The first press is cancelled before the new
    // one starts, so a Down is not left without an end.
    Post(PointerPhase::Down, At(0, 0));
    Frame();
    EXPECT_EQ(log.Take(), (Lines{"b.Down", "b.Cancel", "b.Down"}));
}

// Canvas groups and raycast flags: which of two stacked buttons takes a tap.
struct BlockCase {
    const char* name;
    float topAlpha;           // the top button's own colour alpha
    float groupAlpha;
    bool groupInteractable;
    bool groupBlocks;
    bool topRaycastTarget;
    Lines expect;
};
void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

// Both buttons lie at the centre and are the same size, so the tap point is over both, and only
// the settings of the top one and its group decide who gets it.
class BlockingTest : public PointerTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(BlockingTest, tap_reaches_the_expected_button) {
    const BlockCase& c = GetParam();
    auto& canvas = MakeCanvas();
    Button("under", canvas.Owner());
    // The group sits on a panel above the button, so its settings reach "top" as a descendant and
    // leave "under" alone.
    auto& panel = MakeElement("panel", canvas.Owner(), {0, 0}, {720, 1280});
    auto& group = panel.AddComponent<pk::CanvasGroup>();
    group.SetAlpha(c.groupAlpha);
    group.SetInteractable(c.groupInteractable);
    group.SetBlocksRaycasts(c.groupBlocks);
    auto& top = Button("top", panel);
    auto* image = top.GetComponent<pk::Image>();
    image->SetAlpha(c.topAlpha);
    image->SetRaycastTarget(c.topRaycastTarget);

    Tap(At(0, 0));
    EXPECT_EQ(log.Take(), c.expect);
}

// Blocking is decided before interactability. A group that blocks but is not interactable takes
// the tap and drops it, so neither button hears of it; one that does not block lets the tap
// through whatever the other flag says. An alpha of zero, on the graphic or on the group, changes
// nothing for taps.
INSTANTIATE_TEST_SUITE_P(Table, BlockingTest,
    ::testing::Values(
        BlockCase{"visible_top_takes_it", 1, 1, true, true, true, {"top.Down", "top.Up", "top.Click"}},
        BlockCase{"alpha_zero_graphic_still_blocks", 0, 1, true, true, true, {"top.Down", "top.Up", "top.Click"}},
        BlockCase{"alpha_zero_group_still_blocks", 1, 0, true, true, true, {"top.Down", "top.Up", "top.Click"}},
        BlockCase{"no_raycast_target_passes_through", 1, 1, true, true, false, {"under.Down", "under.Up", "under.Click"}},
        BlockCase{"group_not_blocking_passes_through", 1, 1, true, false, true, {"under.Down", "under.Up", "under.Click"}},
        BlockCase{"group_not_interactable_swallows", 1, 1, false, true, true, {}},
        BlockCase{"dialog_animating_lets_taps_through", 1, 1, false, false, true, {"under.Down", "under.Up", "under.Click"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointerTest, group_alpha_multiplies_down_the_tree_into_what_is_drawn) {
    auto& canvas = MakeCanvas();
    auto& outer = MakeElement("outer", canvas.Owner(), {0, 0}, {400, 400});
    outer.AddComponent<pk::CanvasGroup>().SetAlpha(0.5f);
    auto& inner = MakeElement("inner", outer, {0, 0}, {400, 400});
    inner.AddComponent<pk::CanvasGroup>().SetAlpha(0.5f);
    auto& image = MakeImage("image", inner, {0, 0}, {100, 100});
    image.SetColor({1, 0, 0, 0.8f});
    auto& hidden = MakeImage("hidden", canvas.Owner(), {0, 0}, {100, 100});
    hidden.SetAlpha(0);
    Frame();
    ASSERT_EQ(Drawn().Size(), 1u);  // an invisible graphic adds nothing
    // Both groups count: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(Drawn().Entries()[0].color.a, 0.8f * 0.25f);
    EXPECT_EQ(Drawn().Entries()[0].source, image.Id());
}

TEST_F(PointerTest, hit_testing_follows_draw_order_across_nested_canvases) {
    // Drawn, bottom to top: back (root order 0), high (nested, order 5) over
    // late (a later sibling in the root canvas); a second root canvas at
    // order 2 sits between the root canvas's elements and the nested one.
    auto& root = MakeCanvas("Root");
    auto& nested = engine.CreateObject("Nested", &root.Owner());
    pk::RectTransform::Of(nested).SetSizeDelta({720, 1280});
    auto& nestedCanvas = nested.AddComponent<pk::Canvas>();
    // Without the override the nested canvas would not be sorted by its own order 5, which is what
    // lifts it above the other root canvas at 2.
    nestedCanvas.SetOverrideSorting(true);
    nestedCanvas.SetSortingOrder(5);
    Button("high", nested);
    Button("late", root.Owner());
    auto& other = MakeCanvas("Other");
    other.SetSortingOrder(2);
    Button("middle", other.Owner());
    Frame();

    // The frontmost graphic comes first, the reverse of the draw list below.
    const auto hits = events.RaycastAll(At(0, 0));
    Lines order;
    for (auto* g : hits) order.push_back(g->Owner().Name());
    EXPECT_EQ(order, (Lines{"high", "middle", "late"}));

    // The draw list says the same, from the bottom.
    Lines drawn;
    // An entry's source is the id of the graphic that drew it. The objects are still alive, so the
    // lookup finds them, and the cast holds because graphics are components.
    for (const auto& e : Drawn().Entries()) drawn.push_back(static_cast<pk::Component*>(pk::EngineObject::Lookup(e.source))->Owner().Name());
    EXPECT_EQ(drawn, (Lines{"late", "middle", "high"}));

    Tap(At(0, 0));
    EXPECT_EQ(log.Take(), (Lines{"high.Down", "high.Up", "high.Click"}));
    // Now below the second root canvas at 2, so "middle" becomes the front one. The next tap has
    // to follow the new order.
    nestedCanvas.SetSortingOrder(1);
    Tap(At(0, 0));
    EXPECT_EQ(log.Take(), (Lines{"middle.Down", "middle.Up", "middle.Click"}));
}

TEST_F(PointerTest, a_destroyed_press_target_gets_nothing_more) {
    auto& canvas = MakeCanvas();
    auto& b = Button("b", canvas.Owner());
    Post(PointerPhase::Down, At(0, 0));
    // The press has to be dispatched before the object is destroyed; otherwise there would be no
    // press target to lose.
    Frame();
    // From here on b must not be used, as the reference may outlive its object.
    pk::Destroy(b);
    Post(PointerPhase::Up, At(0, 0));
    Frame();
    // One more frame, to catch an event that would arrive late.
    Frame();
    EXPECT_EQ(log.Take(), (Lines{"b.Down"}));
}

} // namespace
