/*
 * Drives toggles, a scroll view and an input field through posted pointer and text events, as a
 * user would. Events are queued and take effect when a frame runs, so the tests post, run a frame
 * and then read the state. Changes are checked twice over where it matters: in the control itself
 * and in what its listeners recorded.
 */
#include "UiFixture.h"

#include "platform/ui/InputField.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"

namespace {

using pk::PointerPhase;

// Three toggles in one group, side by side at x = -200, 0 and 200, each with a check mark image
// that the toggle shows or hides.
class ToggleTest : public UiFixture {
protected:
    pk::Toggle& MakeToggle(const std::string& name, float x, pk::ToggleGroup* group) {
        auto& image = MakeImage(name, canvas->Owner(), {x, 0}, {100, 100});
        auto& toggle = image.Owner().AddComponent<pk::Toggle>();
        auto& check = MakeImage("check", image.Owner(), {0, 0}, {50, 50});
        checks.push_back(&check);
        // The mark lies on top of the toggle's own image; if it took raycasts, it would be hit in
        // place of the toggle.
        check.SetRaycastTarget(false);
        toggle.SetGraphic(&check);
        toggle.SetGroup(group);
        // The name is captured by value, since the listener outlives this call.
        toggle.onValueChanged.AddListener([this, name](bool on) {
            std::string line = name;
            line += on ? ".on" : ".off";
            log.lines.push_back(line);
        });
        return toggle;
    }
    std::vector<bool> States() const {
        std::vector<bool> s;
        for (auto* t : toggles) s.push_back(t->IsOn());
        return s;
    }
    void SetUp() override {
        canvas = &MakeCanvas();
        group = &canvas->Owner().AddComponent<pk::ToggleGroup>();
        // The position is worked out before the new pointer is pushed, so size() is still the
        // index of the toggle being made.
        for (const char* name : {"t0", "t1", "t2"}) toggles.push_back(&MakeToggle(name, -200.0f + 200.0f * static_cast<float>(toggles.size()), group));
    }
    pk::Canvas* canvas = nullptr;
    pk::ToggleGroup* group = nullptr;
    std::vector<pk::Toggle*> toggles;
    std::vector<pk::Image*> checks;
};

TEST_F(ToggleTest, group_keeps_exactly_one_on) {
    Frame();  // the group starts: the first toggle comes on
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"t0.on"}));

    Tap(At(200, 0));
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    // The toggle that loses its place reports before the one that takes it.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"t0.off", "t2.on"}));
    EXPECT_FALSE(checks[0]->Enabled());
    EXPECT_TRUE(checks[2]->Enabled());

    Tap(At(200, 0));  // the last one on cannot be clicked off
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(log.Take().empty());

    toggles[1]->SetIsOn(true);  // from code too
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
}

TEST_F(ToggleTest, switch_off_allowed_and_non_interactable_toggle_ignores_clicks) {
    // Has to come before the first frame, in which the group would otherwise turn the first toggle
    // on.
    group->SetAllowSwitchOff(true);
    Frame();
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    Tap(At(0, 0));
    Tap(At(0, 0));
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"t1.on", "t1.off"}));
    toggles[1]->SetInteractable(false);
    Tap(At(0, 0));
    EXPECT_FALSE(toggles[1]->IsOn());
}

TEST_F(UiFixture, scroll_view_drags_its_content_and_stops_at_the_ends) {
    auto& canvas = MakeCanvas();
    auto& view = MakeImage("view", canvas.Owner(), {0, 0}, {200, 300});
    view.Owner().AddComponent<pk::RectMask>();
    auto& scroll = view.Owner().AddComponent<pk::ScrollRect>();
    scroll.SetHorizontal(false);
    // Without inertia the content rests where the pointer left it, so exact positions can be
    // checked.
    scroll.SetInertia(false);
    // 900 high, its top at the view's top.
    auto& content = pk::RectTransform::Of(engine.CreateObject("content", &view.Owner()));
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 900});
    content.SetAnchoredPosition({0, 0});
    auto& row = MakeImage("row", content.Owner(), {0, 0}, {200, 100});
    row.GetRectTransform().SetAnchors({0.5f, 1}, {0.5f, 1});
    row.GetRectTransform().SetAnchoredPosition({0, -400});  // y -300..-200: below the view, masked
    scroll.SetContent(&content.Owner());
    Frame();
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition().y, 1);
    EXPECT_EQ(events.Raycast(At(0, -250)), nullptr);  // the row is there but masked

    // Dragging up by 200 moves the content up by 200. The scroll range is 900 - 300 = 600, so the
    // normalized position falls from 1 to 1 - 200 / 600. The row now spans -100 to 0, inside the
    // view, and can be hit.
    Post(PointerPhase::Down, At(0, -100));
    Post(PointerPhase::Move, At(0, 100));
    Post(PointerPhase::Up, At(0, 100));
    Frame();
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 200);
    EXPECT_NEAR(scroll.NormalizedPosition().y, 1 - 200.0f / 600, 1e-5);
    EXPECT_EQ(events.Raycast(At(0, -50)), &row.Owner());

    Post(PointerPhase::Down, At(0, -100));
    // Far outside the view and far beyond the range: the drag still counts, and the content is
    // held at 600.
    Post(PointerPhase::Move, At(0, 2000));
    Post(PointerPhase::Up, At(0, 2000));
    Frame();
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 600);  // the bottom end reached the view's bottom
    scroll.SetNormalizedPosition({0, 1});
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 0);
}

TEST_F(UiFixture, input_field_takes_typing_while_selected) {
    auto& canvas = MakeCanvas();
    auto& box = MakeImage("box", canvas.Owner(), {0, 0}, {300, 60});
    auto& field = box.Owner().AddComponent<pk::InputField>();
    auto& shown = MakeElement("text", box.Owner(), {0, 0}, {300, 60}).AddComponent<pk::Text>();
    shown.SetRaycastTarget(false);
    auto& placeholder = MakeElement("placeholder", box.Owner(), {0, 0}, {300, 60});
    field.SetTextComponent(&shown);
    field.SetPlaceholder(&placeholder);
    field.SetCharacterLimit(4);
    // Returning 0 drops the character; any other result is what gets inserted.
    field.onValidateInput = [](const std::string&, std::size_t, char32_t c) { return c == U'!' ? char32_t{0} : c; };
    std::vector<std::string> changes, ends;
    field.onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    field.onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });

    // Text posted without a focused field is lost, not kept for the field that is selected next.
    events.PostText("no");  // not selected yet
    Frame();
    EXPECT_EQ(field.GetText(), "");
    EXPECT_TRUE(placeholder.ActiveSelf());

    Tap(At(0, 0));
    EXPECT_TRUE(field.IsFocused());
    // The two escaped bytes are one UTF-8 character, and the exclamation mark is dropped by the
    // validator, which leaves two characters.
    events.PostText("a!\xc3\xa9");
    // Room for two more under the limit of 4, so z is refused. The limit counts characters: the
    // text is already five bytes long by then.
    events.PostText("xyz");
    events.PostEditKey(pk::EditKey::Backspace);
    Frame();
    EXPECT_EQ(field.GetText(), "a\xc3\xa9x");
    EXPECT_EQ(shown.GetText(), "a\xc3\xa9x");
    EXPECT_FALSE(placeholder.ActiveSelf());
    // One notification per posted event, not per character. The third comes from the backspace,
    // which removes y.
    EXPECT_EQ(changes, (std::vector<std::string>{"a\xc3\xa9", "a\xc3\xa9xy", "a\xc3\xa9x"}));

    Tap(At(0, 400));  // elsewhere: editing ends
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"a\xc3\xa9x"}));
}

} // namespace
